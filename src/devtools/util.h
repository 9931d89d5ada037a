#pragma once
// Util.ListRandom: shuffles a list of texts in place, every order equally likely.

#include <string>
#include <vector>

namespace gd {
class Random;
}

namespace gd::devtools {

struct Util {
  // A uniform Fisher-Yates shuffle; a list of fewer than two entries comes back as it was.
  // Returns the same list.
  static std::vector<std::string>& ListRandom(std::vector<std::string>& list, Random& random);
};

}  // namespace gd::devtools

#include "devtools/util.h"

#include <utility>

#include "platform/random.h"

namespace gd::devtools {

std::vector<std::string>& Util::ListRandom(std::vector<std::string>& list, Random& random) {
  // Each place from the end takes one of the entries not yet placed, itself included, so each
  // of the n! orders comes out with the same chance.
  for (std::size_t i = list.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(random.range(0, static_cast<int>(i) - 1));
    if (j != i - 1) std::swap(list[i - 1], list[j]);
  }
  return list;
}

}  // namespace gd::devtools

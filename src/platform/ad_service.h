#pragma once
// AdService: a rewarded-video advertising service. It tells whether a video of a placement is
// ready and plays one, calling back once with how the showing ended.

#include <functional>
#include <string_view>

namespace gd {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdService {
 public:
  using ShowCallback = std::function<void(ShowResult)>;

  virtual ~AdService() = default;
  virtual bool isReady(std::string_view placement) const = 0;
  virtual bool isReady() const = 0;  // the service's default placement
  virtual void show(std::string_view placement, ShowCallback done) = 0;
  virtual void show(ShowCallback done) = 0;
};

}  // namespace gd

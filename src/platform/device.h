#pragma once
// Device odds and ends: keeping the screen awake, closing the game, opening a web address,
// sharing a text, the system's wish for less motion.
// The front end (window or headless driver) reads the requests and acts on them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gd {

class Log;

class Device {
 public:
  explicit Device(Log& log) : log_(log) {}

  // The screen-sleep timeout set to never sleep; counted so tests can see it happen.
  void keepAwake() { ++keepAwakeCalls_; }
  uint64_t keepAwakeCalls() const { return keepAwakeCalls_; }

  // The system asks for less motion (a browser's prefers-reduced-motion, the desktop's
  // animations switched off); set by the front end before the first frame.
  void setReducedMotion(bool on) { reducedMotion_ = on; }
  bool reducedMotion() const { return reducedMotion_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens an http(s) address with the front end's opener (never through a shell). Empty or
  // other addresses open nothing.
  void openUrl(std::string_view url);
  void setUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  // How a text was shared, for the player to be told: the system's share sheet took it, it
  // was copied to the clipboard, that failed, or no front end shares (it is only kept).
  enum class Shared { Sheet, Copied, Failed, Kept };
  // Shares `text` with the front end's sharer (the web page's Web Share API or clipboard, the
  // desktop's clipboard); the last text shared stays readable for the driver and tests.
  Shared share(const std::string& text);
  void setSharer(std::function<Shared(const std::string&)> sharer) { sharer_ = std::move(sharer); }
  const std::string& lastShared() const { return lastShared_; }
  // The game's page, where a shared replay link points: the web page's own address, set by the
  // page; empty elsewhere (a shared text then carries the replay code itself).
  void setShareAddress(std::string address) { shareAddress_ = std::move(address); }
  const std::string& shareAddress() const { return shareAddress_; }

 private:
  Log& log_;
  uint64_t keepAwakeCalls_ = 0;
  bool quitRequested_ = false;
  bool reducedMotion_ = false;
  std::function<void(const std::string&)> opener_;
  std::function<Shared(const std::string&)> sharer_;
  std::string lastShared_;
  std::string shareAddress_;
};

}  // namespace gd

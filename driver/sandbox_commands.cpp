/*
 * Turns `sandbox WHAT ARG` into settings and queued answers on the offline score services, store,
 * ads and game pad. The runner finds the row in the table, checks the argument where the row lists
 * only fixed words, and calls the handler. Handlers lean on that check: their last alternative is
 * whatever word remains. Those whose argument is free or holds a placeholder check it themselves.
 */
#include "driver/sandbox_commands.h"

#include <algorithm>
#include <cstdio>

#include "devtools/sandbox_pad_device.h"

#include "economy/economy_services.h"
#include "economy/shop_settings.h"
#include "progression/sandbox_score_services.h"

namespace gd {
namespace {

// Whether arg is one of the alternatives "a|b|c".
bool oneOf(std::string_view alternatives, std::string_view arg) {
  // Compares whole words between bars. For "fail" in "ok|fail" the first pass compares "ok" and
  // moves to 3; the second finds no bar, so substr runs to the end and matches. "fa" matches
  // nothing.
  for (std::size_t at = 0;;) {
    const std::size_t bar = alternatives.find('|', at);
    if (alternatives.substr(at, bar - at) == arg) return true;
    if (bar == std::string_view::npos) return false;
    at = bar + 1;
  }
}

std::string signIn(Engine& engine, const std::string& arg) {
  using Answer = SandboxScoreServices::Answer;
  // "hold" is the case left over, since the row lets only three words through.
  const Answer answer = arg == "succeed" ? Answer::Succeed
                        : arg == "fail"  ? Answer::Fail
                                         : Answer::Hold;
  engine.services().get<SandboxScoreServices>().scriptSignIns({answer});
  return "";
}

std::string signInFinish(Engine& engine, const std::string& arg) {
  engine.services().get<SandboxScoreServices>().finishHeldSignIns(arg == "ok");
  return "";
}

std::string purchase(Engine& engine, const std::string& arg) {
  economy::EconomyServices* economy = economy::services(engine);
  if (!economy) return "no store in this build";
  using Answer = economy::SandboxPurchaseStore::Answer;
  // "lost" is the remaining word; a new alternative in the row needs its own case here, or it
  // would be taken as Lost.
  economy->sandboxStore.queueAnswer(arg == "success"   ? Answer::Success
                                    : arg == "failure" ? Answer::Failure
                                    : arg == "twice"   ? Answer::Twice
                                                       : Answer::Lost);
  return "";
}

// The row's argument is one free word that the runner does not check, so this search through the
// coin packs is the check: a product outside them is refused and nothing is granted.
std::string owned(Engine& engine, const std::string& arg) {
  economy::EconomyServices* economy = economy::services(engine);
  if (!economy) return "no store in this build";
  for (const economy::CoinPack& pack : economy::kCoinPacks) {
    if (pack.product == arg) {
      economy->sandboxStore.grantOwned(arg);
      return "";
    }
  }
  return "no product " + arg;
}

std::string video(Engine& engine, const std::string& arg) {
  economy::EconomyServices* economy = economy::services(engine);
  if (!economy) return "no store in this build";
  // Two kinds of setting share this command: the first two words switch readiness, the other three
  // queue how a showing ends. Queuing an outcome does not itself call setReady.
  if (arg == "ready" || arg == "unready") {
    economy->sandboxAds.setReady(arg == "ready");
  } else {
    economy->sandboxAds.queueOutcome(arg == "finish" ? ShowResult::Finished
                                     : arg == "skip" ? ShowResult::Skipped
                                                     : ShowResult::Failed);
  }
  return "";
}

devtools::SandboxPadDevice* sandboxPad(Engine& engine) {
  // Null when the session's pad is of another kind or there is none, so each caller tests it
  // before use.
  return dynamic_cast<devtools::SandboxPadDevice*>(engine.platform().pad);
}

// "WxH" or "X,Y": two numbers of at most a million around a separator.
bool twoNumbers(const std::string& arg, char separator, float& a, float& b) {
  // The final %c catches trailing text: "640x480" converts two values and passes, "640x480px"
  // converts three and fails. The bounds also reject nan, as its comparisons are false. a and b
  // may have been written even when the result is false, so use them only on true.
  const std::string format = std::string("%f") + separator + "%f%c";
  char extra = 0;
  return std::sscanf(arg.c_str(), format.c_str(), &a, &b, &extra) == 2 && a >= 0 && b >= 0 &&
         a <= 1e6f && b <= 1e6f;
}

std::string cover(Engine& engine, const std::string& arg) {
  devtools::SandboxPadDevice* pad = sandboxPad(engine);
  if (!pad) return "no sandbox pad device in this session";
  // Both settings are written on every call, so a later "none" also ends an earlier "fail".
  pad->setConfigurationFails(arg == "fail");
  pad->setNavigationHidden(arg == "out" ? 1 : arg == "covered" ? 2 : 0);
  return "";
}

std::string rearPad(Engine& engine, const std::string& arg) {
  devtools::SandboxPadDevice* pad = sandboxPad(engine);
  if (!pad) return "no sandbox pad device in this session";
  float w = 0, h = 0;
  if (arg == "off") {
    // A size of zero by zero stands for no rear pad.
    pad->setRearPad(0, 0);
  } else if (twoNumbers(arg, 'x', w, h)) {
    pad->setRearPad(w, h);
  } else {
    return "rearpad takes WxH or off";
  }
  return "";
}

std::string rearTouch(Engine& engine, const std::string& arg) {
  devtools::SandboxPadDevice* pad = sandboxPad(engine);
  if (!pad) return "no sandbox pad device in this session";
  float x = 0, y = 0;
  // Works on a copy of the present touches because setRearTouches takes the whole list. "10,20"
  // followed by "30,40" therefore leaves two touches, and "none" hands over an empty list.
  std::vector<ScreenPoint> touches = pad->rearPad().touches;
  if (arg == "none") {
    touches.clear();
  } else if (twoNumbers(arg, ',', x, y)) {
    touches.push_back({x, y});
  } else {
    return "reartouch takes X,Y or none";
  }
  pad->setRearTouches(std::move(touches));
  return "";
}

// The args text is read by the runner as well as shown in the help, so its bars and capitals
// matter: a capital letter in any alternative turns the fixed-word check off for the whole row.
constexpr SandboxCommand kSandboxCommands[] = {
    {"signin", "succeed|fail|hold", "the next sign-in succeeds, fails or waits", signIn},
    {"signin-finish", "ok|fail", "end the sign-ins that wait", signInFinish},
    {"purchase", "success|failure|twice|lost", "the app store's answer to the next purchase",
     purchase},
    {"owned", "PRODUCT", "the app store holds PRODUCT as bought earlier", owned},
    {"video", "ready|unready|finish|skip|fail",
     "whether a rewarded video is ready, and how the next one ends", video},
    {"cover", "none|out|covered|fail",
     "the device configuration's game pad cover (\"navigationHidden\" 0, 1, 2), or no "
     "configuration at all; the input test reads it when it opens",
     cover},
    {"rearpad", "WxH|off", "a rear touch pad of W x H pixels, or none", rearPad},
    {"reartouch", "X,Y|none", "one more touch on the rear pad at (X, Y), or none", rearTouch},
};

}  // namespace

std::span<const SandboxCommand> sandboxCommands() {
  // The table has static storage, so the span stays valid for the whole run.
  return kSandboxCommands;
}

std::string runSandboxCommand(Engine& engine, const std::vector<std::string>& words) {
  if (words.size() != 3) return "usage: sandbox WHAT ARG";
  for (const SandboxCommand& command : kSandboxCommands) {
    // "ok|fail" counts as a choice; "WxH|off" does not because of its capitals, nor does
    // "PRODUCT", which has no bar.
    if (command.what != words[1]) continue;
    // Fixed words only: "WxH|off" holds a placeholder, which its handler reads.
    const bool choice = command.args.find('|') != std::string_view::npos &&
                        std::none_of(command.args.begin(), command.args.end(),
                                     [](char c) { return c >= 'A' && c <= 'Z'; });
    if (choice && !oneOf(command.args, words[2]))
      return std::string(command.what) + " takes " + std::string(command.args);
    return command.run(engine, words[2]);
  }
  return "unknown sandbox " + words[1];
}

}  // namespace gd

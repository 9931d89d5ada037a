#include "driver/sandbox_commands.h"

#include "economy/economy_services.h"
#include "economy/shop_settings.h"
#include "progression/sandbox_score_services.h"

namespace gd {

std::string runSandboxCommand(Engine& engine, const std::vector<std::string>& w) {
  const std::string what = w.size() >= 2 ? w[1] : "";
  const std::string arg = w.size() == 3 ? w[2] : "";
  if (w.size() != 3) return "usage: sandbox signin|signin-finish|purchase|owned|video ARG";

  if (what == "signin" || what == "signin-finish") {
    SandboxScoreServices& s = sandboxScoreServices();
    if (what == "signin-finish") {
      if (arg != "ok" && arg != "fail") return "signin-finish takes ok or fail";
      s.finishHeldSignIns(arg == "ok");
      return "";
    }
    using A = SandboxScoreServices::Answer;
    if (arg == "succeed")
      s.scriptSignIns({A::Succeed});
    else if (arg == "fail")
      s.scriptSignIns({A::Fail});
    else if (arg == "hold")
      s.scriptSignIns({A::Hold});
    else
      return "signin takes succeed, fail or hold";
    return "";
  }

  economy::EconomyServices* e = economy::services(engine);
  if (!e) return "no store in this build";
  if (what == "purchase") {
    using A = economy::SandboxPurchaseStore::Answer;
    if (arg == "success")
      e->sandboxStore.queueAnswer(A::Success);
    else if (arg == "failure")
      e->sandboxStore.queueAnswer(A::Failure);
    else if (arg == "twice")
      e->sandboxStore.queueAnswer(A::Twice);
    else if (arg == "lost")
      e->sandboxStore.queueAnswer(A::Lost);
    else
      return "purchase takes success, failure, twice or lost";
    return "";
  }
  if (what == "owned") {
    for (const economy::CoinPack& pack : economy::kCoinPacks) {
      if (pack.product == arg) {
        e->sandboxStore.grantOwned(arg);
        return "";
      }
    }
    return "no product " + arg;
  }
  if (what == "video") {
    if (arg == "ready" || arg == "unready")
      e->sandboxAds.setReady(arg == "ready");
    else if (arg == "finish")
      e->sandboxAds.queueOutcome(ShowResult::Finished);
    else if (arg == "skip")
      e->sandboxAds.queueOutcome(ShowResult::Skipped);
    else if (arg == "fail")
      e->sandboxAds.queueOutcome(ShowResult::Failed);
    else
      return "video takes ready, unready, finish, skip or fail";
    return "";
  }
  return "unknown sandbox " + what;
}

}  // namespace gd

#pragma once
// SandboxPurchaseStore: the store of the default build. It works offline, charges nothing and
// says so while it answers. It keeps its receipts for the run of the program, answers after a
// short real-time delay like a store round trip, and can be scripted by tests and the driver.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/purchase_store.h"

namespace gd::economy {

class SandboxPurchaseStore : public PurchaseStore {
 public:
  static constexpr std::string_view kNotice = "Sandbox store: no real money is charged";
  static constexpr std::string_view kHolderView = "sandboxStore";

  // How the sandbox answers the next purchase.
  enum class Answer {
    Success,
    Failure,
    Twice,  // reports the same success twice
    Lost,   // takes the purchase and never answers, as if the game died before the answer
  };

  explicit SandboxPurchaseStore(Engine& engine);

  void initialise(std::vector<StoreProduct> products, InitCallback done) override;
  void buy(std::string_view productName, BuyCallback done) override;
  std::string localizedPrice(std::string_view productName) const override;
  void consume(std::string_view receipt) override;
  std::string notice() const override { return std::string(kNotice); }

  // Scripting. Answers are used in order; with none queued a purchase succeeds.
  void queueAnswer(Answer answer) { answers_.push_back(answer); }
  void failInitialise(bool fail) { failInitialise_ = fail; }
  void setDelay(double seconds) { delay_ = seconds; }
  // An owned receipt, as left by a purchase whose credit never happened; returns its id.
  std::string grantOwned(std::string_view productName);
  // The product of each receipt still owned, by receipt.
  const std::map<std::string, std::string, std::less<>>& owned() const { return owned_; }
  int charges() const { return charges_; }  // purchases taken

 private:
  // Runs `fn` after the answer delay, on a view that survives scene changes.
  void later(std::function<void()> fn);
  ProductRecord record(const std::string& name) const;
  std::string newReceipt();

  Engine& engine_;
  std::vector<StoreProduct> products_;
  std::map<std::string, std::string, std::less<>> owned_;  // receipt -> product name
  std::deque<Answer> answers_;
  bool initialised_ = false;
  bool failInitialise_ = false;
  double delay_;
  int charges_ = 0;
  int pendingAnswers_ = 0;
  uint64_t serial_ = 0;
  std::string runTag_;  // tells this run's receipts from those of earlier runs
};

}  // namespace gd::economy

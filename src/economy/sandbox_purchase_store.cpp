/*
 * Plays a store in memory: a purchase becomes an entry in a map from receipt to product, and
 * results reach the caller's callback through later(), which waits on a persistent view and keeps
 * the notice up meanwhile. Purchases are refused until initialise() has answered, since that fills
 * the product list. A receipt then stays owned, blocking another purchase of its product, until
 * consume() removes it.
 */
#include "economy/sandbox_purchase_store.h"

#include <algorithm>
#include <chrono>

#include "economy/shop_settings.h"
#include "platform/log.h"

namespace gd::economy {

namespace {

constexpr int kNoticeOrder = 320;

std::string_view sandboxPrice(std::string_view product) {
  for (const CoinPack& p : kCoinPacks) {
    if (p.product == product) return p.sandboxPrice;
  }
  return PurchaseStore::kNoPrice;
}

}  // namespace

SandboxPurchaseStore::SandboxPurchaseStore(Engine& engine)
    : engine_(engine),
      delay_(kSandboxStoreSeconds),
      runTag_(std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count())) {}

void SandboxPurchaseStore::later(std::function<void()> fn) {
  ViewId holder = engine_.find(kHolderView);
  if (!holder) {
    holder = engine_.views().create(kHolderView);
    engine_.markPersistent(holder);
    View* v = engine_.get(holder);
    v->label.present = true;
    v->label.text = std::string(kNotice);
    v->label.size = 0.22f;
    v->label.order = kNoticeOrder;
    v->label.color = {1, 0.86f, 0.45f, 1};
    v->position = {0, -4.6f, 0};
  }
  // The notice shows while the sandbox is answering.
  ++pendingAnswers_;
  engine_.get(holder)->label.shown = true;
  engine_.scheduler().wait(
      holder, delay_,
      [this, holder, fn = std::move(fn)] {
        // Waits can overlap, so they are counted: with two answers outstanding the first takes the
        // count from 2 to 1 and the notice stays up.
        if (--pendingAnswers_ == 0) {
          if (View* v = engine_.get(holder)) v->label.shown = false;
        }
        // Runs after the count is settled, so a callback that makes another request through
        // later() shows the notice again.
        fn();
      },
      Clock::Real);
}

void SandboxPurchaseStore::initialise(std::vector<StoreProduct> products, InitCallback done) {
  later([this, products = std::move(products), done = std::move(done)]() mutable {
    // Read when the answer is due, not when initialise() is called, so a change during the delay
    // still counts. A failure leaves the earlier product list and state as they were.
    if (failInitialise_) {
      done(StoreStatus::Failure, "sandbox store: initialisation scripted to fail", {});
      return;
    }
    products_ = std::move(products);
    initialised_ = true;
    std::vector<ProductRecord> records;
    for (const StoreProduct& p : products_) records.push_back(record(p.name));
    done(StoreStatus::Success, "", records);
  });
}

ProductRecord SandboxPurchaseStore::record(const std::string& name) const {
  ProductRecord r{name, false, std::string(sandboxPrice(name)), ""};
  // The map is ordered by receipt, so if a product has several receipts the first in that order is
  // reported.
  for (const auto& [receipt, product] : owned_) {
    if (product == name) {
      r.owned = true;
      r.receipt = receipt;
      break;
    }
  }
  return r;
}

std::string SandboxPurchaseStore::newReceipt() {
  return "sandbox-" + runTag_ + "-" + std::to_string(++serial_);
}

std::string SandboxPurchaseStore::grantOwned(std::string_view productName) {
  std::string receipt = newReceipt();
  owned_[receipt] = std::string(productName);
  return receipt;
}

void SandboxPurchaseStore::buy(std::string_view productName, BuyCallback done) {
  const std::string name(productName);
  const bool known = std::any_of(products_.begin(), products_.end(),
                                 [&](const StoreProduct& p) { return p.name == name; });
  std::string refusal;
  if (!initialised_) refusal = "sandbox store: not initialised";
  if (initialised_ && !known) refusal = "sandbox store: unknown product " + name;
  if (refusal.empty() && record(name).owned) {
    refusal = "sandbox store: " + name + " is still owned";
  }
  Answer answer = Answer::Success;
  // A queued answer is used up even by a purchase that is refused.
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (refusal.empty() && answer == Answer::Failure) refusal = "sandbox store: scripted failure";
  if (!refusal.empty()) {
    later([done = std::move(done), name, refusal] {
      done(StoreStatus::Failure, refusal, ProductRecord{name, false, "", ""});
    });
    return;
  }
  ++charges_;
  const std::string receipt = grantOwned(name);
  engine_.log().info("sandbox store: " + name + " taken, receipt " + receipt);
  // The receipt is already in owned_, so the product stays blocked and a later successful
  // initialise() reports it as owned.
  if (answer == Answer::Lost) return;
  // Both reports carry the same receipt, which lets the receiver tell a repeat from a new
  // purchase.
  const int reports = answer == Answer::Twice ? 2 : 1;
  later([done = std::move(done), name, receipt, reports] {
    ProductRecord r{name, true, std::string(sandboxPrice(name)), receipt};
    for (int i = 0; i < reports; ++i) done(StoreStatus::Success, "", r);
  });
}

std::string SandboxPurchaseStore::localizedPrice(std::string_view productName) const {
  if (!initialised_) return std::string(kNoPrice);
  return std::string(sandboxPrice(productName));
}

void SandboxPurchaseStore::consume(std::string_view receipt) {
  // An unknown or already consumed receipt is ignored.
  if (auto it = owned_.find(receipt); it != owned_.end()) owned_.erase(it);
}

}  // namespace gd::economy

/*
 * Answers store requests from config_, with sign-in results and completed payments posted to the
 * engine's event queue. Prices take two steps: products are queued, then a commit marks them
 * known, and only then do the price lookups answer.
 */
#include "engine/sdk/store.h"

#include "engine/core/engine.h"

namespace engine {

void StoreSdk::Answer(const StoreSignInResult& result, ResultFn fn) {
  // The result is copied at the request, so later changes to the configuration don't alter an
  // answer already on its way.
  engine_.events().Post([this, result, fn = std::move(fn)] {
    // The token is stored before the callback runs, so the callback can already read it through
    // Token. A failed sign-in keeps the old token.
    if (result.code == 0) token_ = result.token;
    if (fn) engine_.Call("store_sdk", [&] { fn(result); });
  });
}

bool StoreSdk::SilentSignIn(ResultFn fn) {
  calls_.push_back("SilentSignIn");
  Answer(config_.silent, std::move(fn));
  return true;
}

bool StoreSdk::SignIn(ResultFn fn) {
  calls_.push_back("SignIn");
  Answer(config_.with_ui, std::move(fn));
  return true;
}

void StoreSdk::SignOut() {
  calls_.push_back("SignOut");
  token_.clear();
}

void StoreSdk::SetRoleId(const std::string& role_id) {
  calls_.push_back("SetRoleId");
  role_id_ = role_id;
}

void StoreSdk::RequestProductInfo(const std::string& product_id) {
  calls_.push_back("RequestProductInfo " + product_id);
  queued_.push_back(product_id);
}

void StoreSdk::CommitProductInfoRequests() {
  calls_.push_back("CommitProductInfoRequests");
  for (const std::string& id : queued_) known_[id] = true;
  queued_.clear();
}

std::optional<std::string> StoreSdk::PriceText(const std::string& product_id) const {
  auto it = config_.products.find(product_id);
  // A product needs both a configured entry and a committed request; committing an unconfigured id
  // still gives no price.
  if (it == config_.products.end() || !known_.count(product_id)) return std::nullopt;
  return it->second.price_text;
}

std::optional<int64_t> StoreSdk::PriceIntMul100(const std::string& product_id) const {
  auto it = config_.products.find(product_id);
  if (it == config_.products.end() || !known_.count(product_id)) return std::nullopt;
  return it->second.price_mul100;
}

int StoreSdk::UnfinishedPurchases(const std::string& product_id) const {
  auto it = config_.unfinished.find(product_id);
  return it == config_.unfinished.end() ? 0 : it->second;
}

void StoreSdk::Purchase(const StorePurchase& purchase) {
  calls_.push_back("Purchase " + purchase.product_id);
  purchases_.push_back(purchase);
  // A cancelled purchase stays in the records but makes no paid callback.
  if (config_.outcome != StorePurchaseOutcome::Complete) return;
  engine_.events().Post([this, status = config_.paid_status, product = purchase.product_id] {
    if (paid_) engine_.Call("store_sdk", [&] { paid_(status, product); });
  });
}

}  // namespace engine

// The platform store SDK as a stand-in: the store account (silent sign-in, sign-in with its own
// screen, sign-out, the current token) and paid purchases (product information, prices,
// unfinished purchases, the purchase itself). Results are configured and arrive after the engine
// call that asked; the call log never holds an order id or custom info.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct StoreSignInResult {
  int code = 1;  // 0: signed in
  std::string uid;
  std::string token;
  std::string nickname;
  std::string unused;
  std::string email;
};

// The thirteen purchase arguments, in the order the game passes them.
struct StorePurchase {
  std::string order_id;
  std::string custom_info;
  std::string product_id;
  int64_t price_mul100 = 0;
  int quantity = 1;
  std::string role_name;
  std::string role_id;
  int role_level = 0;
  int server_id = 0;
  std::string server_name;
  int reserved = 0;
  int vip_level = 0;
  std::string extra;
};

enum class StorePurchaseOutcome { Complete, Cancel };

class StoreSdk {
 public:
  using ResultFn = std::function<void(const StoreSignInResult&)>;
  // A completed payment: the store's status code and the store product id.
  using PaidFn = std::function<void(int status, const std::string& product_id)>;
  struct Product {
    std::string price_text;  // localized amount with currency
    int64_t price_mul100 = 0;  // hundredths of the currency unit
  };
  struct Config {
    StoreSignInResult silent;  // answer of the silent sign-in
    StoreSignInResult with_ui;  // answer of the sign-in with the store's screen
    // Products the store knows by store product id; their prices are known once requested
    // and committed.
    std::map<std::string, Product> products;
    std::map<std::string, int> unfinished;  // unfinished purchases per store product id
    StorePurchaseOutcome outcome = StorePurchaseOutcome::Complete;
    int paid_status = 1;  // status of a completed payment (1 and 20 mean paid)
  };

  explicit StoreSdk(Engine& engine) : engine_(engine) {}

  Config& config() { return config_; }
  // Each gives true when the request was started.
  bool SilentSignIn(ResultFn fn);
  bool SignIn(ResultFn fn);
  void SignOut();
  // The token of the signed-in account, "" when signed out.
  const std::string& Token() const { return token_; }

  // The role whose unfinished purchases the store restores.
  void SetRoleId(const std::string& role_id);
  // Queued until committed; a commit makes the queued products' prices known.
  void RequestProductInfo(const std::string& product_id);
  void CommitProductInfoRequests();
  std::optional<std::string> PriceText(const std::string& product_id) const;
  std::optional<int64_t> PriceIntMul100(const std::string& product_id) const;
  int UnfinishedPurchases(const std::string& product_id) const;
  // Runs the store's payment dialog; a completion reaches the paid callback after the call.
  void Purchase(const StorePurchase& purchase);
  void SetPaidCallback(PaidFn fn) { paid_ = std::move(fn); }
  // The purchases asked for, oldest first (tests only: they hold the order data).
  const std::vector<StorePurchase>& Purchases() const { return purchases_; }

  // "SilentSignIn", "SignIn", "SignOut", "SetRoleId", "RequestProductInfo <id>",
  // "CommitProductInfoRequests", "Purchase <product id>", oldest first.
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  void Answer(const StoreSignInResult& result, ResultFn fn);

  Engine& engine_;
  Config config_;
  std::string token_;
  std::string role_id_;
  std::vector<std::string> queued_;
  std::map<std::string, bool> known_;
  std::vector<StorePurchase> purchases_;
  PaidFn paid_;
  std::vector<std::string> calls_;
};

}  // namespace engine

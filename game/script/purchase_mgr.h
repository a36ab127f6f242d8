// The store purchase flow: the product list of "recharge.wov" with the server's purchase counts,
// the order request, the hand-over to the platform store and the server's verdict.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct CProtoS2CRechargeDataSyn;
struct CProtoS2CPreparePayResp;
struct CProtoS2CNotifyPayResult;
struct CProtoS2CNotifyAfterRecharge;

// Product ids with their own meaning.
inline constexpr int32_t kGrowUpFundProductId = 10000;
inline constexpr int32_t kMonthFundProductId = 2001, kQuarterFundProductId = 2002, kYearFundProductId = 2003;
inline constexpr int32_t kLastDiamondProductId = 2000;

class CPurchaseItem {
 public:
  explicit CPurchaseItem(int32_t product_id) : id(product_id) {}

  int32_t Getpurchase_count() const { return purchase_count; }
  // The row's store product id; none without a row.
  std::optional<std::string> GetSku() const;
  // The store's price text; "" without a row or before the store knows it.
  std::string GetPrice_TextWithCurrency() const;
  // The store's price in hundredths; 0 when unknown.
  int64_t GetPrice_IntMul100() const;
  // The diamonds a purchase with the held count gives: Number and the bonus that count earns.
  int64_t DiamondsOfPurchase() const;

  int32_t id;
  int32_t purchase_count = 0;
};

class CPurchaseMgr {
 public:
  using ProductMap = std::map<int32_t, std::unique_ptr<CPurchaseItem>>;

  CPurchaseMgr();

  void InitFromGameMessage(const CProtoS2CRechargeDataSyn& sync);
  void InitRechargeWov();
  void SyncPurchaseLimit(const CProtoS2CRechargeDataSyn* record, int id = 0);
  void NotifyAfterRecharge(const CProtoS2CNotifyAfterRecharge* record, int id = 0);
  const ProductMap& GetPurchaseItems() const { return product_map; }
  bool QueryServerOrder(int32_t product_id);
  void HandleServerOrderResp(const CProtoS2CPreparePayResp* record, int id = 0);
  void HandleServerOrderCut(const CProtoS2CPreparePayResp* record, int id = 0);
  void HandleServerPayResultResp(const CProtoS2CNotifyPayResult* record, int id = 0);
  void HandleRechatgeSuccess(int32_t product_id);

  // Told of each product the server has answered for (the answer's own and every product of its
  // store id), before the verdict is raised: the fund pages, above the store, hand it down at
  // their module load so that they may order the product again.
  using PayAnswered = void (*)(int64_t product_id);
  static void SetPayAnswered(PayAnswered forget);

 private:
  ProductMap product_map;
  // The product whose order awaits its reply: a verdict on it that comes first ends that wait.
  std::optional<int32_t> ordering;
};

namespace purchase_mgr {
// The module load: puts the purchase manager on the game client and has the store's completed
// payments raised as USER_PAID_SUCCESS.
void Init();
}  // namespace purchase_mgr

}  // namespace game

// The paid, time-limited offers: the client's copy of every offer the server announced, the
// growth fund and the three cycle funds, the buy and pick requests, and the first-recharge
// reward. The server decides every outcome; RECHARGE_ACTIVITY_UPDATE follows every change.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

struct CProtoRechargeActivityInfo;
struct CProtoActiveFundData;
struct CProtoActiveFundList;
struct CProtoGrowUpFundData;
struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CProtoS2CSynRechargeAcList;
struct CProtoS2CBuyRechargeGiftResp;
struct CProtoS2CNotifyGrowUpFundBuyStatus;
struct CProtoS2CPickGrowUpFundResp;
struct CProtoS2CSynActiveFundList;
struct CProtoS2CPickActiveFundResp;
struct CProtoS2CPickRechargeRewardResp;
class CBonus;
class CHeroInfo;

// Offer kinds: the server's Tid and the row ids of the offer table.
#define ENUM_ERechargeActivity(X)                                                                  \
  X(FirstRecharge, 1000) X(RechargeFund, 1001) X(HeroSmallGift, 1003) X(HeroBigGift, 1004)         \
  X(DevelopFund, 1005) X(SpeedGift, 1006) X(SoldierGift, 1007) X(HeroMediumGift, 1008)             \
  X(HeroMediumBuy, 1009) X(HeroBigBuy, 1010)
GAME_DECLARE_ENUM(ERechargeActivity, ENUM_ERechargeActivity)

#define ENUM_ERechargeFund(X) X(Month, 1) X(Quarter, 2) X(Year, 3)
GAME_DECLARE_ENUM(ERechargeFund, ENUM_ERechargeFund)

#define ENUM_ERechargeAcErr(X)                                                                      \
  X(NoErr, 0) X(PlayerErr, 1) X(NotOpen, 2) X(GrowUpFundHasPicked, 3) X(ParmErr, 4)                 \
  X(GrowUpFundNotFin, 5) X(HeroChestErr, 6) X(HeroDiaNotEnough, 7) X(WOVErr, 8) X(NoActiveFund, 9)  \
  X(ActiveFundNotBuy, 10) X(ActiveFundHasPicked, 11) X(ActiveFundOverdue, 12)                       \
  X(RewardNoRecharge, 13) X(RewardHasPicked, 14) X(GrowUpFundNotBuy, 15)
GAME_DECLARE_ENUM(ERechargeAcErr, ENUM_ERechargeAcErr)

// One level of the growth fund; `level` is a command-post level.
class CDevelopItemFund {
 public:
  explicit CDevelopItemFund(int64_t level);
  bool HasGot() const { return has_got != 0; }
  bool HasReached() const;
  int64_t GetRewardNum() const;

  int64_t level;
  WovRecordPtr recharge_fund_wov;
  int32_t has_got = 0;
};

class CDevelopFund {
 public:
  // One unpicked level for every row of the fund table.
  explicit CDevelopFund(int64_t recharge_id);
  bool HasBought() const { return has_bought != 0; }
  // None for a level without a row.
  CDevelopItemFund* GetItemInfo(int64_t level);
  const CDevelopItemFund* GetItemInfo(int64_t level) const;

  int64_t recharge_id;
  int32_t has_bought = 0;
  std::map<int64_t, CDevelopItemFund> arr_has_got;
};

class CRechargeActivity {
 public:
  explicit CRechargeActivity(const CProtoRechargeActivityInfo& info);

  int32_t GetId() const { return tid; }
  std::string GetName() const;
  // None without a chest row.
  CBonus* GetBonus() const;
  CHeroInfo* GetHeroInfo() const;
  int64_t GetRemainTime() const;
  int64_t GetStartTime() const { return start_time; }
  // "" without a chest row.
  std::string GetRechargePrice() const;
  std::string GetPercent() const;
  std::string GetTatalValue() const;
  // The diamond price as a number; none without a chest row.
  std::optional<int64_t> RechargePriceValue() const;
  // The chest row's Chest_Group; none without a row.
  std::optional<int64_t> ChestGroup() const;
  bool IsStart() const;
  // True while a level remains to be picked (true for every kind but the growth fund).
  bool DevelopFundIsOver() const;
  bool IsDevelopFundBuy() const { return DevelopFundHasBought(); }
  bool DevelopFundHasBought() const { return recharge_info && recharge_info->HasBought(); }
  const CDevelopItemFund* GetDevelopFundItemInfo(int64_t level) const;
  // Adds the chest's shown bonus slots to the reward tip.
  void SetRewardItem() const;
  // (slot, bonus) pairs by item type, Battle to HeroMaterial.
  using SlotList = std::vector<std::pair<int, CBonus*>>;
  std::array<SlotList, 5> GetSpeedOrSoldierGiftOrderBonusArr() const;

  // Fields present in the record replace the held ones; the fund record stays.
  void SynMsg(const CProtoRechargeActivityInfo& info);
  void UpdateHeroRechargeInfo(int32_t kind, int32_t chest);
  void UpdateDevelopFundBuyInfo(int32_t value);
  void UpdateDevelopFundGetInfo(int64_t level);

  int32_t tid = 0;
  int32_t is_open = 0;
  int64_t start_time = 0, end_time = 0;
  int32_t chest_id = 0;
  WovRecordPtr chest_wov;
  std::unique_ptr<CDevelopFund> recharge_info;

 private:
  void LookUpChest();
};

class CRechargeFund {
 public:
  explicit CRechargeFund(int32_t cycle_id);
  bool HasBought() const { return has_bought != 0; }
  bool HasGot() const { return has_got != 0; }
  int32_t GetLeftDays() const { return left_days; }
  int64_t DayGetDiamond() const;
  int64_t GetTime() const;
  std::string GetPercent() const;
  int64_t GetVipPoint() const;
  // The store recharge id the fund is bought and priced by: the cycle row's Recharge_ID.
  int64_t RechargeId() const;
  std::string GetBuyStr() const;
  void UpdateInfo(const CProtoActiveFundData& data);

  int32_t cycle_id;
  WovRecordPtr recharge_cycle_wov;
  WovRecordPtr recharge_android_wov;
  int32_t has_bought = 0, has_got = 0, left_days = 0;
};

class CRechargeActivityManager {
 public:
  using ActivityMap = std::map<int32_t, std::unique_ptr<CRechargeActivity>>;
  CRechargeActivityManager();

  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  const ActivityMap& GetAllRechargeActivities() const { return recharge_activity_list; }
  // Live offers in kind order.
  std::vector<CRechargeActivity*> GetCurrentRechargeActivities() const;
  CRechargeActivity* GetActivityInfo(int32_t kind) const;
  std::map<int32_t, CRechargeFund>& GetAllRechargeCycleInfoArr() { return recharge_fund_info; }
  bool IsShowDiamondTip() const { return diamond_tip; }
  void ChangeDiamondTipSetting(bool value) { diamond_tip = value; }
  void SendBuyHeroGift(int32_t kind, int32_t chest_id);
  void SendGetDevelopFund(int64_t level);
  // on_picked runs when the server grants the pick (its reply's Result 0), once.
  void SendGetRechargeFund(int32_t cycle_id, std::function<void()> on_picked = {});
  // Asks the server for an offer's hero gift; no reply handler, as nothing reads the answer.
  void SendGetHeroGift(int32_t tid);

  void HandleSynActivity(const CProtoS2CSynRechargeAcList* record, int id = 0);
  void HandleBuyGift(const CProtoS2CBuyRechargeGiftResp* record, int id = 0);
  void HandleGrowUpFundBuyStatus(const CProtoS2CNotifyGrowUpFundBuyStatus* record, int id = 0);
  void HandlePickGrowUpFund(const CProtoS2CPickGrowUpFundResp* record, int id = 0);
  void HandleSynActiveFundList(const CProtoS2CSynActiveFundList* record, int id = 0);
  void HandlePickActiveFund(const CProtoS2CPickActiveFundResp* record, int id = 0);

  ActivityMap recharge_activity_list;
  std::map<int32_t, CRechargeFund> recharge_fund_info;
  // Store recharge ids whose payment the store reported and the server has not yet answered.
  std::map<int64_t, int> wait_pay_success;
  bool diamond_tip = true;

 private:
  std::map<int32_t, std::function<void()>> fund_picked_;
  void SyncFunds(const CProtoActiveFundList& list);
  void SetGrowUpBought(int32_t value);
};

class CFirstRechargeMgr {
 public:
  CFirstRechargeMgr();
  void SetPickStatus(int64_t value) { has_picked = value == 1; }
  bool HasPicked() const { return has_picked; }
  void SendPickRechargeReward();
  void HandlePickReward(const CProtoS2CPickRechargeRewardResp* record, int id = 0);

  bool has_picked = false;
};

namespace recharge_activity_mgr {
// The module load: puts both managers on the game client.
void Init();
}  // namespace recharge_activity_mgr

}  // namespace game

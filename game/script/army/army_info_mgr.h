// The player's world-map armies as the server reports them, their statuses, the soldier records
// with the player's bonuses, and the edit copy the barracks screens change until one save sends
// every changed army.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

struct CProtoArmyData;
struct CProtoArmyHero;
struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CProtoS2CArmyEditResp;
struct CProtoS2CArmyDataUpdate;
struct CProtoS2CArmyStatusNotify;
struct CProtoMessageN32;
class CHeroInfo;

namespace EArmyAttribute {
inline constexpr int MaxArmyNum = 7, MaxHeroInArmy = 5;
}
#define ENUM_ECheckArmyInfoSource(X) X(CheckCollection, 1) X(March, 2) X(AllianceWar, 3)
GAME_DECLARE_ENUM(ECheckArmyInfoSource, ENUM_ECheckArmyInfoSource)
#define ENUM_EMapArmyStatus(X)                                                                           \
  X(No, 0) X(March, 1) X(Collection, 2) X(DefenseBattle, 3) X(Attack, 4) X(Rally_Response, 5) \
  X(Rally_Support, 6) X(Rally_March, 7)
GAME_DECLARE_ENUM(EMapArmyStatus, ENUM_EMapArmyStatus)
#define ENUM_EMapArmyStatusErr(X)                                                                          \
  X(NoErr, 0) X(ParamError, 1) X(NoHero, 2) X(HeroBusy, 3) X(SoldierLvBig, 4) X(ResNotEnough, 5) \
  X(DiamondNotEnough, 6) X(ArmyBusy, 7)
GAME_DECLARE_ENUM(EMapArmyStatusErr, ENUM_EMapArmyStatusErr)

// One soldier kind at one level, with its stats under the player's bonuses as they stood when it
// was built.
class CSoldierInfo {
 public:
  explicit CSoldierInfo(int64_t actor_id);
  int64_t GetActorId() const { return actor_id; }
  int64_t GetTypeId() const { return type_id; }
  struct Images {
    std::string icon, level, bg;
  };
  Images GetSoliderLvImageList() const;

  int64_t actor_id = 0;
  int64_t type_id = 0;
  int64_t level = 0;
  std::string name, desc;
  int64_t cost_1 = 0, cost_2 = 0, cost_3 = 0, cost_4 = 0;
  int64_t battle_point = 0;
  std::string icon, bg;
  int64_t weight = 0;
  int64_t atk = 0, hp = 0, atk_spd = 0, atk_range = 0, move_spd = 0;
};
using SoldierPtr = std::shared_ptr<const CSoldierInfo>;

// One hero slot of an army.
class CArmyHeroInfo {
 public:
  CArmyHeroInfo() = default;
  CArmyHeroInfo(int64_t hero, SoldierPtr soldier, int64_t count)
      : hero_id(hero), soldier_info(std::move(soldier)), soldier_num(count) {}
  CArmyHeroInfo Clone() const { return *this; }
  int64_t GetHeroId() const { return hero_id; }
  const SoldierPtr& GetSoldierInfo() const { return soldier_info; }
  int64_t GetSoldierNum() const { return soldier_num; }
  void SetSoldieInfo(SoldierPtr soldier) { soldier_info = std::move(soldier); }
  void SetSoldieNum(int64_t count) { soldier_num = count; }
  bool HaveHero() const { return hero_id != 0; }
  // The count property of the slot's soldier kind; 0 without a soldier record.
  int64_t GetMaxSoldierNum() const;

  int64_t hero_id = 0;
  SoldierPtr soldier_info;
  int64_t soldier_num = 0;
};

// Where a hero sits in the edit copy.
struct CArmyHeroSlotInfo {
  int64_t army_id = 0;
  int slot = 0;
  int64_t GetArmyId() const { return army_id; }
};

struct SArmyInfo {
  int64_t army_id = 0;
  std::map<int, CArmyHeroInfo> army_hero;
  int64_t battle_point = 0;
  int auto_supply = 0;
  std::optional<int64_t> weight_collection, weight_loot;
};

struct SAdjustArmy {
  int64_t army_id = 0;
  int auto_supply = 0;
  std::map<int, CArmyHeroInfo> army_hero;
};

class CArmyInfoMgr {
 public:
  // Registers the edit reply, the data, status and tag pushes.
  CArmyInfoMgr();

  std::map<int64_t, SArmyInfo> arr_army_info;
  std::map<int64_t, int> arr_army_status;
  std::map<int64_t, SAdjustArmy> arr_adjust_army_info;
  std::map<int64_t, CArmyHeroSlotInfo> arr_adjust_army_hero_slot;
  // By ECurrencyType: what the edit adds to the armies' cost (negative: handed back).
  std::map<int, int64_t> arr_adjust_army_res;
  std::map<int64_t, int64_t> cur_army_change;
  bool cur_army_auto_supply = false;
  // A uniform draw from [lo, hi]: the cosmetic generator unless a test puts its own.
  std::function<int64_t(int64_t, int64_t)> draw;

  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  void HandleArmyEdit(const CProtoS2CArmyEditResp* reply, int message_id);
  void HandleArmyEditCut(const CProtoS2CArmyEditResp* reply, int message_id);
  void HandleArmyDataUpdate(const CProtoS2CArmyDataUpdate* push, int message_id);
  void HandleArmyDataUpdateCut(const CProtoS2CArmyDataUpdate* push, int message_id);
  void HandleArmyStatus(const CProtoS2CArmyStatusNotify* push, int message_id);
  void HandleArmyTag(const CProtoMessageN32* push, int message_id);

  // The server's armies.
  const std::map<int64_t, SArmyInfo>& GetArmyInfo() const { return arr_army_info; }
  const SArmyInfo* GetArmyInfoById(int64_t army_id) const;
  const CArmyHeroInfo* GetArmyHeroInfoBySlotAndArmy(int64_t army_id, int slot) const;
  bool CheckArmyIsEmpty(int64_t army_id) const;
  bool CheckSoldierIsEmpty(int64_t army_id) const;
  bool CheckHasArmy() const;
  bool CheckArmyIsMarching(int64_t army_id) const;
  std::vector<const SArmyInfo*> GetArmyInfoSorted() const;
  std::vector<int64_t> GetEmptyArmy() const;
  // (army id, battle point); none without an army record.
  std::optional<std::pair<int64_t, int64_t>> GetHighestBattlePointArmy() const;
  static std::map<int, CArmyHeroInfo> CreateArmyHeroInfo(const game::msgproto::List<CProtoArmyHero>& list);
  static SoldierPtr GetSoldierInfoById(int64_t actor_id) { return std::make_shared<const CSoldierInfo>(actor_id); }
  int64_t GetMaxSoldierNum(int64_t hero_id) const;
  int64_t GetCurSoldierLevel(int64_t hero_id) const;
  // The hero ids of an army's slots 1 to 5, 0 for an empty slot.
  static std::vector<int64_t> SlotHeroes(const std::map<int, CArmyHeroInfo>& slots);

  // The edit copy.
  void CreatAdjustArmyInfo();
  void ClearAdjustArmyInfo();
  const SAdjustArmy* GetAdjustArmyInfoById(int64_t army_id) const;
  const CArmyHeroInfo* GetAdjustArmyHeroInfoByArmyIdAndSlot(int64_t army_id, int slot) const;
  const CArmyHeroSlotInfo* GetAdjustHeroSlotInfoById(int64_t hero_id) const;
  int GetAdjustAutoSupplyById(int64_t army_id) const;
  void ChangeAdjustArmyAutoSupply(int64_t army_id, int value);
  void ChangeAdjustArmyInfo(int64_t army_id, int slot, int64_t hero_id);
  void ChangeAdjustArmySoldierInfo(int64_t army_id, int slot, int64_t level);
  void ClearOneAdjustArmyInfo(int64_t army_id, int slot);
  void ChangeResAddOrLessBySoldierNumAndSoldierInfo(int64_t count, const CSoldierInfo& soldier);
  int64_t GetResAddOrLessByType(int currency) const;
  int64_t GetCurSurplusResByTypeInBackpack(int resource_kind) const;
  // Clamped to 0 and the hero's maximum.
  int64_t GetUseMaxSoldierNum(int64_t hero_id, const CSoldierInfo& soldier) const;
  // (first group, its count, second group, its count), 0 for a missing group.
  std::tuple<int64_t, int, int64_t, int> GetAdjustGroupNameAndNumByArmyId(int64_t army_id) const;
  std::vector<std::vector<CHeroInfo*>> GetAdjustDifferentSituationtHeroArr() const;
  std::vector<std::vector<CHeroInfo*>> GetDifferentSituationtHeroArr() const {
    return GetAdjustDifferentSituationtHeroArr();
  }

  // Requests; false when nothing was sent.
  bool SendArmyEdit(int64_t diamonds, int64_t army_id);
  bool SendAutoSupply();
  bool SendArmyTag();

 private:
  void StoreArmies(const game::msgproto::List<CProtoArmyData>& list);
  SAdjustArmy* AdjustArmy(int64_t army_id);
  CArmyHeroInfo* AdjustSlot(int64_t army_id, int slot);
  int64_t ChooseSoundKind();
};

namespace army_info_mgr {
// The module's load: puts the army manager on the game client.
void Init();
}  // namespace army_info_mgr

}  // namespace game

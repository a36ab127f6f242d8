// Alliance gifts: the member's waiting gifts, the alliance's gift experience and the box level it
// gives, the two gift requests and the pushes that grant gifts and move the experience.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/abstract_item.h"

namespace game {

#define ENUM_EAllianceGiftType(X) X(Item, 1) X(Gold, 2) X(Diamond, 3)
GAME_DECLARE_ENUM(EAllianceGiftType, ENUM_EAllianceGiftType)
#define ENUM_EAllianceGiftErr(X) X(NoErr, 0) X(PlayerErr, 1) X(NoAlliance, 2) X(Invalid, 3) X(NoGift, 4) X(VipLimit, 5)
GAME_DECLARE_ENUM(EAllianceGiftErr, ENUM_EAllianceGiftErr)

// A text colour and its outline, 0 to 255 each.
struct GiftNameColors {
  int text[3];
  int outline[3];
};

// One box level, from its level row.
class CGiftBoxLvInfo {
 public:
  explicit CGiftBoxLvInfo(const CWovRecord* row);
  int64_t GetNextExp() const { return next_exp; }
  const std::string& GetBoxImage() const { return icon; }
  // (icon, description) of each filled slot of the level's gift row, in slot order.
  std::vector<std::pair<std::string, std::string>> GetAllGiftImageAndDescInBox() const;

  int64_t level = 0;
  std::string icon;
  int64_t gift_id = 0;
  int64_t next_exp = 0;
  WovRecordPtr gift_wov;
};

// One waiting gift.
class CAllianceGift {
 public:
  explicit CAllianceGift(const CProtoAllianceGiftData* record);
  std::string GetDesc() const;
  void AddReward() const;
  const std::optional<CAbstractItem>& GetRewardInfo() const { return reward_info; }
  std::string GetTypeTitle() const;
  GiftNameColors GetNameColorRGBArr() const;
  int32_t GetIdx() const { return idx; }

  CProtoAllianceGiftData record;
  int32_t idx = 0;
  int32_t type = 0;
  int32_t sub_type = 0;
  int32_t count = 0;
  int64_t grant_time = 0;
  int32_t gift_id = 0;
  WovRecordPtr gift_wov;
  std::optional<CAbstractItem> reward_info;
};

class CAllianceGiftMgr {
 public:
  CAllianceGiftMgr();

  void InitFromGameMessage(const CProtoAllianceGiftList* gift_list);
  // Newest grant first, equal times by the lower key.
  std::vector<const CAllianceGift*> GetGiftList() const;
  bool CheckHasGift() const { return !arr_alliance_gift.empty(); }
  void ClearAllianceGift();
  // (experience within the level, level) for exp, or for the alliance's own experience.
  std::pair<int64_t, int32_t> GetCurGiftExpAndLevelAndNextExp(std::optional<int64_t> exp = std::nullopt) const;
  const CGiftBoxLvInfo* GetCurGiftLevelInfo(int32_t level) const;
  int64_t GetBoxAccumulateTime() const;
  void SendGetAllianceGiftInfo();
  void SendPickAllianceGiftInfo(int32_t idx);

  void HandleGiftInfo(const CProtoS2CGetAllianceGiftInfoResp* reply, int id);
  void HandlePick(const CProtoS2CPickAllianceGiftResp* reply, int id);
  void HandleExp(const CProtoS2CUpdateAllianceGiftExp* push, int id);
  void HandleGrant(const CProtoS2CSynGrantGift* push, int id);

  std::map<int32_t, std::unique_ptr<CAllianceGift>> arr_alliance_gift;
  int64_t alliance_gift_exp = 0;
  int64_t alliance_create_time = 0;
  std::vector<CGiftBoxLvInfo> arr_lv_box;

 private:
  CErrCheckFunc check_;
};

namespace alliance_gift_mgr {
// The module load: puts the gift manager on the game client.
void Init();
}  // namespace alliance_gift_mgr

}  // namespace game

// The fortresses of the world map: one info per placed fort with its restricted zone of rings,
// the season's war status and end times, the player's join and move cooldowns, occupation, the
// fort check and the lord alliance's notice. The title and war-rank objects hang on it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <array>

#include "engine/gui/control.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CChatExParm;
class CBuffInfo;
class CAllianceFortTitle;
class CAllianceFortRank;
class CAllianceFortContributeRank;

#define ENUM_EFortType(X) X(Fort, 1) X(CentralFort, 2)
GAME_DECLARE_ENUM(EFortType, ENUM_EFortType)
#define ENUM_EFortWarStatus(X) X(Close, 0) X(Open, 1)
GAME_DECLARE_ENUM(EFortWarStatus, ENUM_EFortWarStatus)
#define ENUM_EFortStatus(X) X(Close, 0) X(Open, 1) X(BattleEnd, 2)
GAME_DECLARE_ENUM(EFortStatus, ENUM_EFortStatus)
#define ENUM_EFortErr(X) X(NoErr, 0) X(PlayerErr, 1) X(FortressIdErr, 2)
GAME_DECLARE_ENUM(EFortErr, ENUM_EFortErr)
#define ENUM_EFortMoveErr(X)                                                                           \
  X(NoErr, 0) X(PlayerErr, 1) X(NotStart, 2) X(NoArmy, 3) X(NotZone, 4) X(ArmyPowerLow, 5) X(CanNotOccupy, 6) \
  X(HasBeOccupied, 7) X(InJoinCD, 8) X(InMoveCD, 9) X(NoAlliance, 10)
GAME_DECLARE_ENUM(EFortMoveErr, ENUM_EFortMoveErr)
#define ENUM_ELordFortressErr(X)                                                                           \
  X(NoErr, 0) X(PlayerErr, 1) X(FortressIdErr, 2) X(NoticeLengthErr, 3) X(NoOccupation, 4) X(NoChairman, 5) \
  X(NoAllianceSame, 6) X(TitleErr, 7) X(AppointCD, 8)
GAME_DECLARE_ENUM(ELordFortressErr, ENUM_ELordFortressErr)

// The central fort's building id.
inline constexpr int64_t kCentralFortBuildingId = 1000;

class CAllianceFortInfo {
 public:
  CAllianceFortInfo(int64_t building_id, std::string function_id);
  virtual ~CAllianceFortInfo();
  // A central fort info for CentralFort, a plain one otherwise.
  static std::unique_ptr<CAllianceFortInfo> Create(int64_t building_id, std::string function_id, EFortType type);

  std::string GetFortName() const;
  CChatExParm GetShareNameLink() const;
  int64_t GetBuildingId() const { return wov_building_id; }
  const std::string& GetFunctionId() const { return function_id; }
  const std::optional<std::string>& GetAllianceId() const { return alliance_id; }
  const std::optional<std::string>& GetChairmanId() const { return chairman_id; }
  int64_t GetArea() const;
  // Coordinate split at ","; none when the row or its text is missing or not two integers.
  std::optional<std::pair<int, int>> GetPosition() const;
  const CBuffInfo* GetBuff() const;
  // The soldier icon a buff target names, or "".
  static std::string GetBuffSoldierIcon(int64_t property_id);
  // Seconds until open_time, never below 0; 0 while there is none.
  int64_t GetCountdown() const;
  void InitInfo(const CProtoS2CCheckFortressResp& reply);

  EFortType type = EFortType::Fort;
  int64_t wov_building_id = 0;
  std::string function_id;
  WovRecordPtr wov;
  std::optional<int64_t> open_time;
  std::optional<std::string> alliance_id;
  std::optional<std::string> chairman_id;
};

class CAllianceCentralFortInfo final : public CAllianceFortInfo {
 public:
  CAllianceCentralFortInfo(int64_t building_id, std::string function_id);
  ~CAllianceCentralFortInfo() override;
  std::shared_ptr<CAllianceFortContributeRank> contribute_rank;
};

struct SFortCd {
  int64_t left = 0;
  bool running = false;
  int64_t total = 0;
  friend bool operator==(const SFortCd&, const SFortCd&) = default;
};

class CAllianceFortMgr {
 public:
  CAllianceFortMgr();
  ~CAllianceFortMgr();

  void InitFort(int64_t building_id, const std::string& spot_uid, EFortType type);
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  void SendCheckFortress(const std::string& fortress_id);
  void SendFortOccupy(int x, int y);
  void QueryFortNotice();
  // Sends only a text whose width is within the limit; a wider one shows the length tooltip.
  void EditNotice(const std::string& text);
  const std::string& GetNotice() const { return lord_allian_notice; }

  CAllianceFortInfo* GetFortInfo(int64_t building_id) const;
  std::optional<EFortWarStatus> GetFortWarStatus() const { return fort_war_status; }
  int64_t GetFortWarEndTime() const { return fort_war_end_time; }
  std::pair<int64_t, int64_t> GetBattleEndTime() const { return {battle_notify.end_time, battle_notify.fort_id}; }
  // (ring, building id) of the first zone holding the grid.
  std::optional<std::pair<int, int64_t>> GetPositionRing(int x, int y) const;
  int64_t GetRestrictedZonePoint(int x, int y) const;
  bool CheckRestrictedZoneCanOccupy(int x, int y) const;
  // Whether the grid (the player's base grid without one) is restricted-zone map content.
  bool CheckPlayerAtRestrictedZone(std::optional<std::pair<int, int>> grid = std::nullopt) const;
  SFortCd GetCd() const;
  int64_t GetJoinCdTotalTime() const;
  std::optional<std::string> GetStatusIcon() const;
  std::optional<std::pair<engine::Color, engine::Color>> GetStatusTextColor() const;
  // The number of rings of every zone.
  static int64_t RingCount();
  // Cube offsets of the ring of radius r around a grid.
  static std::vector<std::array<int, 3>> GetSingleRing(int r);
  // The grids at distance 1.
  static std::vector<std::pair<int, int>> Neighbours(int x, int y);

  void HandleCheck(const CProtoS2CCheckFortressResp* reply, int id);
  void HandleCheckCut(const CProtoS2CCheckFortressResp* reply, int id);
  void HandleOccupy(const CProtoS2CFortressOccupyResp* reply, int id);
  void HandleMoveData(const CProtoS2CSynPlayerFortressMoveData* push, int id);
  void HandleStatus(const CProtoS2CFortressStatusNotify* push, int id);
  void HandleEndTime(const CProtoS2CFortressEndTimeNotify* push, int id);
  void HandleWarEndTime(const CProtoS2CFortressWarEndTimeNotify* push, int id);
  void HandleNotice(const CProtoS2CFortressNoticeResp* reply, int id);
  void HandleNoticeEdit(const CProtoS2CFortressNoticeEditResp* reply, int id);

  std::map<int64_t, std::string> map_fort_id;
  std::map<int64_t, std::unique_ptr<CAllianceFortInfo>> fort_info;
  std::map<int64_t, std::unordered_map<int64_t, int>> restricted_zone_info;
  std::optional<EFortWarStatus> fort_war_status;
  int64_t fort_war_end_time = 0;
  struct {
    int64_t end_time = 0;
    int64_t fort_id = 0;
  } battle_notify;
  int64_t join_cd = 0;
  int64_t move_cd = 0;
  int32_t join_time = 0;
  std::string lord_allian_notice;
  std::unique_ptr<CAllianceFortTitle> title;
  std::unique_ptr<CAllianceFortRank> rank;

 private:
  void TakeMoveData(const CProtoFortressMoveData& data);
  CErrCheckFunc fort_check_;
  CErrCheckFunc move_check_;
  CErrCheckFunc lord_check_;
};

namespace alliance_fort_mgr {
// The module load: puts the fortress manager on the game client.
void Init();
}  // namespace alliance_fort_mgr

}  // namespace game

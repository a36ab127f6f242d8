// Alliance war: the rallies of the player's alliance by side (own attacks, enemy attacks on it),
// kept from the enter reply, the list replies and the pushes; the three rally roles that collect
// a choice and send the sponsor, respond and support requests; and a rally's scout report.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/game_enum.h"

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct COtherPlayerRoleInfo;
class CHexaTerritoryObject;
class CReportMailMsg;
class CBattleLog;

#define ENUM_ERallyTargetType(X) X(Player, 0) X(Territory, 1)
GAME_DECLARE_ENUM(ERallyTargetType, ENUM_ERallyTargetType)
#define ENUM_EAllianceWarRallyType(X) X(Attack, 0) X(Defense, 1)
GAME_DECLARE_ENUM(EAllianceWarRallyType, ENUM_EAllianceWarRallyType)
#define ENUM_ERallyStatus(X) X(WaitResponse, 1) X(WaitArmy, 2) X(Marching, 3) X(Attacking, 4)
GAME_DECLARE_ENUM(ERallyStatus, ENUM_ERallyStatus)
#define ENUM_ERallyRoleType(X) X(Sponsor, 0) X(Responder, 1) X(NotInvolved, 2)
GAME_DECLARE_ENUM(ERallyRoleType, ENUM_ERallyRoleType)
#define ENUM_EAssembleErr(X)                                                                              \
  X(NoErr, 0) X(AllianceErr, 1) X(ArmyIdErr, 2) X(UseTimeErr, 3) X(LimitPowerErr, 4) X(TargetErr, 5)      \
  X(RallyNotFindErr, 6) X(RallyStatusErr, 7) X(NotSameAlliance, 8) X(PowerLessErr, 9) X(Battleing, 10)   \
  X(AlreadyResponded, 11) X(AlreadySupported, 12) X(NotBelong, 13) X(NotWaitResponse, 14)                \
  X(NoSupportSelf, 15) X(EnergyShield, 16) X(SameAlliance, 17) X(TerritoryMax, 18) X(OutOfRange, 19)     \
  X(SupportedMaxNum, 20) X(HaveRoleHostilityErr, 21) X(NotRoleHostilityErr, 22) X(ObjIsNovice, 23)
GAME_DECLARE_ENUM(EAssembleErr, ENUM_EAssembleErr)
#define ENUM_ERallyLookupSpyReport(X) \
  X(NoErr, 0) X(ParamErr, 1) X(SelfNoAlliance, 2) X(NoRallyData, 3) X(AllianceError, 4) X(NoReport, 5)
GAME_DECLARE_ENUM(ERallyLookupSpyReport, ENUM_ERallyLookupSpyReport)

class CAllianceWarEntry;

// The part of a rally that a role prepares and sends.
class CRallyMember {
 public:
  CRallyMember();
  virtual ~CRallyMember() = default;

  virtual void VirtualCancelOperation();
  virtual void VirtualTroopSelected(int64_t army_id) { (void)army_id; }
  // A rally id for the sponsor, a march id for the others.
  virtual void VirtualDismissOperation(const std::string& id) { (void)id; }
  std::optional<std::string> VirtualGetTargetName() const;
  std::optional<std::string> VirtualGetTargetIcon() const;
  std::optional<std::string> VirtualGetTargetPower() const;
  std::optional<std::pair<int, int>> VirtualGetTargetGridPosition() const;
  // Offset-grid distance from the player's base; 0 without a base or a target grid.
  double VirtualGetTargetDistance() const;
  // Whole seconds at the displayed march speed; 0 without a speed.
  int64_t VirtualGetMarchTime() const;

  std::optional<ERallyTargetType> type;
  std::shared_ptr<const COtherPlayerRoleInfo> target_role;
  std::shared_ptr<const CHexaTerritoryObject> target_territory;
  std::optional<int> target_grid_x, target_grid_y;
  std::optional<int64_t> army_id;
  std::optional<std::string> rally_id;
  std::optional<int64_t> troop_count, troop_limit;
  // Only the sponsor and the responder use these.
  std::optional<int64_t> power_limit;
  std::optional<int32_t> hostility;

 protected:
  CErrCheckFunc check_;
};

class CRallySponsor final : public CRallyMember {
 public:
  CRallySponsor();
  // Prepares a rally on the world map's selected object and raises ASSEMBLE_OPEN (for a player
  // target once the owner's info is known). False when no rally screen is on its way.
  bool SponsorEnemyPlayer(ERallyTargetType target_type);
  void ConfirmOperation(int64_t time_limit, int64_t power_limit, int32_t hostility);
  void VirtualCancelOperation() override;
  void VirtualTroopSelected(int64_t army_id) override;
  void VirtualDismissOperation(const std::string& rally_id) override;
  // False (and nothing sent) when the target is missing or of the wrong kind.
  bool SendSponsorMessageToServer();
  void SendDismissMessageToServer();
  void HandleSponsorResp(const CProtoS2CRallyResp* reply, int id);
  void HandleDismissResp(const CProtoS2CCancelRallyResp* reply, int id);

  std::optional<int64_t> time_limit;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A member that joins a rally with one army, and dismisses by recalling its march.
class CRallyJoiner : public CRallyMember {
 public:
  void VirtualDismissOperation(const std::string& march_id) override;

 protected:
  // Takes the rally of the entry towards the grid with the troops counted so far.
  void Join(const CAllianceWarEntry& entry, std::shared_ptr<const COtherPlayerRoleInfo> role, int x, int y,
            int64_t troops);
  // Sends the picked army as a request of record class Rec.
  template <class Rec>
  void SendArmy(int id, int64_t army);
};

class CRallyResponder final : public CRallyJoiner {
 public:
  CRallyResponder();
  void ConfirmOperation(const CAllianceWarEntry& entry, std::shared_ptr<const COtherPlayerRoleInfo> sponsor_role);
  void VirtualTroopSelected(int64_t army_id) override;
  void HandleJoinRallyResp(const CProtoS2CRallyResponseResp* reply, int id);
};

class CRallySupport final : public CRallyJoiner {
 public:
  CRallySupport();
  // The role info is absent for a collection-point target.
  void ConfirmOperation(const CAllianceWarEntry& entry, std::shared_ptr<const COtherPlayerRoleInfo> target_role);
  void VirtualTroopSelected(int64_t army_id) override;
  void HandleRallySupport(const CProtoS2CRallySupportResp* reply, int id);
};

// One troop of a rally.
struct CRallyTroop {
  std::string role_id;
  std::string march_id;
  int64_t start_time = 0;
  int64_t end_time = 0;
  msgproto::List<CProtoFullArmyHero> hero_list;
  int64_t power_val = 0;
};

struct CRallyResponders {
  std::optional<CRallyTroop> sponsor, target, me, player_troop;
  std::vector<CRallyTroop> allies;
};

using SpyReportCallback = std::function<void(std::shared_ptr<CReportMailMsg>)>;

// One rally as the server reports it.
class CAllianceWarEntry {
 public:
  void InitFromMsg(const CProtoRallyInfo& record);

  const std::optional<CRallyTroop>& GetPlayerTroop() const { return responders.player_troop; }
  const std::string& GetSponsorId() const { return sponsor_id; }
  const std::string& GetTargetId() const { return target_id; }
  const std::string& GetRallyId() const { return rally_id; }
  EAllianceWarRallyType GetWarType() const { return war_type; }
  ERallyRoleType GetRoleType() const { return role_type; }
  int32_t GetRallyStatus() const { return status; }
  std::pair<int64_t, int64_t> GetRallyTime() const { return {start_time, end_time}; }
  std::pair<int, int> GetGridPosFrom() const { return {from_x, from_y}; }
  std::pair<int, int> GetGridPosTo() const { return {to_x, to_y}; }
  // (count, limit): the sponsor on attack, the allies and the own troop.
  std::pair<int64_t, int64_t> GetTroopCount() const;
  // (arrived, limit): as above, counting only troops that have arrived.
  std::pair<int64_t, int64_t> GetTroopCountArrived() const;
  // A responder whose march the world map still holds.
  bool AmIMarching() const;
  bool IsWaiting() const;
  bool ShowSpyReport() const { return show_spy_report == 1; }
  bool ShowEarlyWarning() const { return show_early_warning == 1; }
  void QuerySpyReport() const;
  // Calls back at once with nothing without a report; otherwise once the lookup reply arrives.
  void GetSpyReportAsyn(SpyReportCallback callback);
  ECorner ShowCorner() const { return corner == 1 ? ECorner::New : ECorner::None; }

  EAllianceWarRallyType war_type = EAllianceWarRallyType::Attack;
  std::string rally_id;
  int32_t status = 0;
  std::string sponsor_id, target_id, alliance_id;
  int32_t corner = 0;
  std::optional<ERallyTargetType> target_type;
  int64_t start_time = 0, end_time = 0;
  int from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  int64_t limit_power = 0, limit_count = 0;
  int32_t show_spy_report = 0, show_early_warning = 0, hostility = 0;
  CRallyResponders responders;
  ERallyRoleType role_type = ERallyRoleType::NotInvolved;
  std::vector<SpyReportCallback> map_callback;
};

class CAllianceWarMgr {
 public:
  using EntryMap = std::map<std::string, std::shared_ptr<CAllianceWarEntry>>;
  CAllianceWarMgr();
  ~CAllianceWarMgr();
  CAllianceWarMgr(const CAllianceWarMgr&) = delete;
  CAllianceWarMgr& operator=(const CAllianceWarMgr&) = delete;

  // Emptied first, then filled from the reply's rallies.
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  // With masked false the wait for the reply blocks no input (the war tab's once-a-second refresh).
  void RequestRallyInfo(int32_t side, bool masked = true);
  // Nothing for a side other than Attack and Defense.
  const EntryMap* GetRallyInfoSync(int32_t side) const;
  // The attack side first.
  std::shared_ptr<CAllianceWarEntry> GetRallyEntry(const std::string& rally_id) const;
  std::vector<std::shared_ptr<CAllianceWarEntry>> GetPlayerRelavant() const;
  void SendStopUpdateSignal();

  void HandleCheckRallyResp(const CProtoS2CRallyCheckResp* reply, int id);
  void HandleRallyInfoUpdate(const CProtoS2CRallyNotify* push, int id);
  void HandleSpyReportResp(const CProtoS2CRallyLookupSpyReportResp* reply, int id);
  void HandleSpyReportRespCut(const CProtoS2CRallyLookupSpyReportResp* reply, int id);
  void AnswerSpyReport(CAllianceWarEntry& entry, const std::shared_ptr<CReportMailMsg>& report);

  EntryMap table_war_entry[2];
  std::unique_ptr<CRallySponsor> rally_sponsor;
  std::unique_ptr<CRallyResponder> rally_responder;
  std::unique_ptr<CRallySupport> rally_support;
  std::unique_ptr<CBattleLog> battle_log;

 private:
  // Ignored unless SeeType is a side; true when filed.
  bool CreateRallyEntry(const CProtoRallyInfo& record);
  CErrCheckFunc spy_check_;
};

// The war manager's sponsor preparing a rally on the selected object; false without a manager.
bool CRallySponsor_SponsorEnemyPlayer(ERallyTargetType target_type);

namespace alliance_war_mgr {
// The module load: puts the war manager on the game client.
void Init();
}  // namespace alliance_war_mgr

}  // namespace game

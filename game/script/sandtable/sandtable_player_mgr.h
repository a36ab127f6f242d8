// The player's world-map manager: the marches, gatherings, scouting runs, transports, scouting
// cooldowns, warnings and nest of the player, filled from the enter reply and kept by the
// server's pushes; the one place that sends the world-map action requests. Beside it the map's
// sounds and icons, the peace-shield confirmation and the jump to the nest.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/sandtable/sandtable_march_info.h"

namespace game {

enum class ESandtableSound : int {
  NewMarch = 1,
  SelectMarch = 2,
  Arrived = 3,
  ScoutArrived = 4,
  TransportArrived = 5,
  Delivery = 6,
  AttackArrived = 7,
  SelectObject = 8,
};
// The files of a sound: one, or for SelectObject four of which each play picks one.
const std::vector<std::string>& g_map_sandtable_sound(ESandtableSound sound);
// Plays the sound on the shared channel.
void g_fnPlaySandtableSound(ESandtableSound sound);

enum class ESandtableIcon : int {
  Destiny = 1, Move, Time, Weight, Spy, Gather, Collect, AlianceArmy, Transport, Attack, Recall, Enter,
  Delivery, ArmyInfo, Accelerate, Development, PowerValue, EnemyKilled, Rally, Resource1, Resource2,
  Resource3, ResourceReserve, CollectSpeed,
};
// The image of an icon; "" for a number outside the table.
std::string g_fnGetSandtableIcon(int icon);
// The icon of a resource kind (EResourceInBackpackType): Res1 to Res3, any other the reserve.
ESandtableIcon g_fnGetResourceIconEnum(int resource_type);
// Asks before an act that takes the peace shield off while it is up; runs the action at once
// otherwise. no_need_take_off: the act leaves the shield on.
void g_fnSheildDialog(std::function<void()> action, bool no_need_take_off = false);
// Moves the world map's camera to the nest and selects it one second later, entering the world
// map first when another state runs.
void g_fnGotoNest();

#define ENUM_ECollectionErr(X) \
  X(NoErr, 0) X(PlayerError, 1) X(CollectionIdError, 2) X(CollectionStatusError, 3) X(ArmyIdError, 4) \
  X(NotSelfOwn, 5) X(OutOfRange, 6) X(AllianceSame, 7) X(HaveRoleHostilityErr, 8) X(NotRoleHostilityErr, 9)
GAME_DECLARE_ENUM(ECollectionErr, ENUM_ECollectionErr)
#define ENUM_EAttackErr(X) \
  X(NoErr, 0) X(PlayerError, 1) X(ArmyIdError, 2) X(OutOfRange, 3) X(BaseSpotError, 4) X(AllianceSame, 5) \
  X(EnergyShield, 6) X(ObjIsNovice, 7)
GAME_DECLARE_ENUM(EAttackErr, ENUM_EAttackErr)
#define ENUM_EMarchErr(X) \
  X(NoErr, 0) X(MarchIdError, 1) X(NotSelfOwn, 2) X(ItemIdTypeError, 3) X(DiamondNotEnough, 5) X(NoRecall, 6)
GAME_DECLARE_ENUM(EMarchErr, ENUM_EMarchErr)
#define ENUM_ESpyErr(X) \
  X(NoErr, 0) X(PlayerErr, 1) X(SpyObjInCd, 2) X(PointErr, 3) X(FunctionIdErr, 4) X(DistanceErr, 5) \
  X(PlayerInSpy, 6) X(AllianceErr, 7) X(AlliancePointErr, 8) X(ObjIsNovice, 9)
GAME_DECLARE_ENUM(ESpyErr, ENUM_ESpyErr)
#define ENUM_ETransportErr(X) \
  X(NoErr, 0) X(PlayerError, 1) X(HasLaunched, 2) X(NotInAlliance, 3) X(NotSameAlliance, 4) X(PosErr, 5) \
  X(TargetNoBase, 6) X(PosNotSame, 7) X(ResCountInvail, 8) X(OverMax, 9) X(ResNotEnough, 10) \
  X(NoTargetRole, 11) X(UnknowError, 12)
GAME_DECLARE_ENUM(ETransportErr, ENUM_ETransportErr)
#define ENUM_EnumLookupEarlyWarningErr(X) \
  X(NoErr, 0) X(ParamError, 1) X(NoMarchData, 2) X(MarchTypeError, 3) X(Unknow, 4) X(NoPrivilege, 5)
GAME_DECLARE_ENUM(EnumLookupEarlyWarningErr, ENUM_EnumLookupEarlyWarningErr)
#define ENUM_EAttackNestErr(X) \
  X(NoErr, 0) X(PlayerErr, 1) X(CreateMarchErr, 2) X(ArmyIdErr, 3) X(ParmErr, 4) X(NoEnemy, 5) X(Max, 6) \
  X(InBattle, 7) X(EnemyPosErr, 8)
GAME_DECLARE_ENUM(EAttackNestErr, ENUM_EAttackNestErr)
#define ENUM_EEarlyWarningType(X) X(March, 0) X(Rally, 1)
GAME_DECLARE_ENUM(EEarlyWarningType, ENUM_EEarlyWarningType)
#define ENUM_EDeliveryErr(X) \
  X(NoErr, 0) X(UnknowErr, 1) X(PositionErr, 2) X(PointTypeCantDelivery, 3) X(ItemNotEnough, 4) X(LueDuoTime, 5) \
  X(ArmyOut, 6) X(PlayerError, 7) X(RandomError, 8) X(DiamondNotEnough, 9) X(NoBase, 10) X(BaseInBattle, 11) \
  X(InWarFanaticism, 12)
GAME_DECLARE_ENUM(EDeliveryErr, ENUM_EDeliveryErr)

// The tooltip key of a result of one of the tables above ("" for 0 and for a code without one).
// The first five tables have their own keys; the last two use "<enum>.<member>".
std::string g_fnSandtableResultKey(std::string_view table, int code);

// What a transport request carries.
struct STransportTarget {
  std::string role_id;
  int32_t x = 0, y = 0;
  int32_t res_1 = 0, res_2 = 0, res_3 = 0;
};

class CSandtablePlayerMgr {
 public:
  using MarchPtr = std::shared_ptr<CSandtablePlayerMarchInfo>;
  using CollectionPtr = std::shared_ptr<CSandtablePlayerCollection>;
  using ScoutPtr = std::shared_ptr<CSandtableScoutInfo>;
  using TransportPtr = std::shared_ptr<CSandtableTransportInfo>;
  using WarningPtr = std::shared_ptr<CSandtableEarlyWarning>;
  using DetailsPtr = std::shared_ptr<CEarlyWarningDetails>;

  // Registers every reply and push it handles.
  CSandtablePlayerMgr();
  ~CSandtablePlayerMgr();

  // The enter reply: marches, gatherings, scouting runs, transports, cooldowns, warnings and the
  // nest, without sound or event. A reply cut off part-way changes nothing.
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);

  // Requests; each awaits its reply under the waiting mask.
  void SendCheckCollection(uint64_t point_id);
  void SendStartCollection(uint64_t point_id, int32_t army_id, int32_t hostility);
  void SendStopCollection(uint64_t point_id);
  void SendMarchAccelerate(const std::string& march_id, int32_t item_id);
  void SendMarchRecall(const std::string& march_id);
  void SendStartBaseBattle(const std::string& function_id, int32_t x, int32_t y, int32_t army_id);
  void SendPlayerSpy(int32_t point_type, const std::string& function_id, int32_t x, int32_t y);
  void SendTransport(const STransportTarget& target);
  void SendAttackNest(int32_t army_id, int32_t tid, int32_t x, int32_t y);
  void LookupEarlyWarning(int32_t type, const std::string& uid);
  // Plays the departure effect at the base and asks to move the base to (x, y).
  void SendDeliveryPos(int32_t x, int32_t y);

  // Whether a teleport with the item may start now: the code and, for a lacking item, what
  // offers it.
  struct SDeliveryCheck {
    EDeliveryErr code = EDeliveryErr::NoErr;
    std::function<void()> action;
  };
  SDeliveryCheck CheckDelivery(int32_t item_id) const;
  // The text of a code; none for a code without a key.
  std::optional<std::string> GetDeliveryErrMsg(int code) const;

  // Lookups.
  std::vector<MarchPtr> GetPlayerMarchInfoArray() const;
  const std::map<std::string, MarchPtr>& GetRoleMarchTable() const { return table_march_info; }
  MarchPtr GetMarchInfoById(const std::string& id) const;
  std::shared_ptr<CSandtableMarchInfo> GetMarchInfoByIdFromAll(const std::string& id) const;
  // An own march, scouting run or transport, or a march the player is warned of.
  bool IsNecessaryMarch(const std::string& id) const;
  const std::map<uint64_t, CollectionPtr>& GetCollectionInfo() const { return collection_info; }
  CollectionPtr GetCollectionInfoById(std::string_view point_id) const;
  const CollectionPtr& GetCheckCollection() const { return check_collection; }
  // active_only: neither Invalid nor Completed.
  std::vector<ScoutPtr> GetScoutInfoArray(bool active_only = true) const;
  std::vector<ScoutPtr> GetPlayerScoutInfoArray() const;
  bool ScoutAvailable() const { return GetPlayerScoutInfoArray().empty(); }
  bool CanScoutRole(const std::string& role_id) const;
  std::vector<TransportPtr> GetTransportInfoArray(bool active_only = true) const;
  std::vector<TransportPtr> GetPlayerTransportInfoArray() const;
  bool TransportAvailable() const { return GetPlayerTransportInfoArray().empty(); }
  // Any march, gathering, scouting run or transport of the player under way.
  bool AnyArmyUnderWay() const;
  const std::map<std::string, WarningPtr>& GetEarlyWarningInfoTable() const { return table_early_warning; }
  WarningPtr GetEarlyWarningInfo(const std::string& key) const;
  DetailsPtr GetEarlyWarningDetails(const std::string& key) const;
  bool MyEarlyWarningUnlock() const;
  const std::shared_ptr<CNestInfo>& GetNestInfo() const { return nest_info; }
  // Whole seconds from the base grid to (x, y) for Transport, Scout or Attack; 0 when the speed
  // is unknown.
  int64_t GetMarchTime(EMapMarchType march_type, int32_t x, int32_t y) const;
  // The map object belongs to a novice (base level at most 1); false while its owner is unknown.
  bool TargetIsNovice(const std::string& uid) const;
  // Every spot update: refreshes the looked-at point's details.
  void UpdateCheckCollection(const std::string& point_id);

  static std::string CombineEarlyWarningId(int32_t type, std::string_view uid);

  // Handlers.
  void HandleCheckCollection(const CProtoS2CCheckCollectionResp* reply, int id);
  void HandleMarchNotify(const CProtoS2CMarchNotify* push, int id);
  void HandleCollectionNotify(const CProtoS2CCollectionNotify* push, int id);
  void HandleSpyNotify(const CProtoS2CSpySyn* push, int id);
  void HandleSynScoutCooldownMsg(const CProtoS2CSpyCd* push, int id);
  void HandleTransport(const CProtoS2CLaunchTransportResp* reply, int id);
  void HandleTransportLaunch(const CProtoS2CNotifyTransportLaunch* push, int id);
  void HandleTransportUpdate(const CProtoS2CUpdateTransport* push, int id);
  void HandleDelTransport(const CProtoS2CDelTransport* push, int id);
  void HandleAddEarlyWarning(const CProtoS2CAddEarlyWarning* push, int id);
  void HandleDelEarlyWarning(const CProtoS2CDelEarlyWarning* push, int id);
  void HandleLookupEarlyWarning(const CProtoS2CLookupEarlyWarningResp* reply, int id);
  void HandleAttackNest(const CProtoS2CAttackMapEnemyResp* reply, int id);
  void UpdateNest(const CProtoS2CSynMapEnemyInfo* push, int id);
  void HandleDeliveryPos(const CProtoS2CDeliveryToPositionResp* reply, int id);
  void HandleDeliveryRandom(const CProtoS2CActiveRandomDeliveryResp* reply, int id);

  std::map<std::string, MarchPtr> table_march_info;
  std::map<uint64_t, CollectionPtr> collection_info;
  std::map<std::string, ScoutPtr> table_scout_info;
  std::map<std::string, TransportPtr> table_transport_info;
  std::map<std::string, uint64_t> table_scout_start_time;
  std::map<std::string, WarningPtr> table_early_warning;
  std::map<std::string, DetailsPtr> map_early_warning_details;
  CollectionPtr check_collection;
  std::shared_ptr<CNestInfo> nest_info;

 private:
  void ProcessScoutMsg(const CProtoS2CSpySyn& run);
  void ProcessTranspotMsg(const CProtoTransportData& data);
  void AddEarlyWarning(const CProtoEarlyWarningInfo& info);
  void SetNestInfo(const CProtoMapEnemy& enemy);
  void TransportNotify(const CProtoTransportData& data);
  void DeliveryResult(int result);
};

namespace sandtable_player_mgr {
// The module load: attaches the manager to the game client.
void Init();
}  // namespace sandtable_player_mgr

}  // namespace game

/*
 * Turns server messages about world-map activity into records and answers countdown questions
 * about them on demand. Constructors and the two fill methods copy the message fields, putting 0
 * or empty text in place of missing ones, and work out distances, travel times and table rows at
 * once. Nothing here ticks: the time queries compare those stored values with the server clock at
 * each call, so a result is only as fresh as the call. The moving kinds share a course and its
 * one-way distance, which must be set before a travel time is derived from it. Where the player's
 * base, a table row or a manager is absent, the queries fall back to a neutral result.
 */
#include "game/script/sandtable/sandtable_march_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/world_record_value.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map.h"

namespace game {

namespace {

int64_t Now() { return Eng().server_clock().Now(); }

std::string Id(const msgproto::Scalar<engine::WireKind::U64>& id) { return std::string(world_record::U64Text(id)); }

// Reads the leading decimal number of the text. Empty, non-numeric or out-of-range text leaves the
// initial 0, and trailing characters are ignored, so "12ab" gives 12.
int64_t Signed(const std::string& text) {
  int64_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

int64_t Parameter(int id) { return g_fnGetParameterValue(id, 0).AsInt(); }

// None until the player's attributes exist and both coordinates are known. The test is for
// presence, not value, so a base at coordinate 0 still counts.
std::optional<std::pair<int32_t, int32_t>> BaseGrid() {
  if (!g_game_client || !g_game_client->player_attribute) return std::nullopt;
  const auto [x, y] = g_game_client->player_attribute->GetBaseGrid();
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

}  // namespace

void CSandtableMarchInfo::SetCourse(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
  from_x = fx, from_y = fy, to_x = tx, to_y = ty;
  one_way_distance = g_fnCalcHexagonMapOffsetGridDistance(fx, fy, tx, ty);
}

// ---- Own march ----

CSandtablePlayerMarchInfo::CSandtablePlayerMarchInfo(const CProtoMarchDetails& details) {
  const CProtoMarchBaseInfo& base = details.MarchBaseInfo;
  uid = Id(base.ID);
  SetCourse(base.FromX.value_or(0), base.FromY.value_or(0), base.ToX.value_or(0), base.ToY.value_or(0));
  // The march's owner as the routes read it; the message's RoleId is not used.
  role_id = function_id = Id(base.FunctionId);
  role_name = base.FunctionName.value_or("");
  alliance_id = Id(base.AllianceId);
  speed = base.MarchSpeed.value_or(0);
  change_time = base.ChangeTime.value_or(0);
  past_path = base.PastPath.value_or(0);
  march_type = base.MarchType.value_or(0);
  army_hero = CArmyInfoMgr::CreateArmyHeroInfo(details.ArmyHero);
}

double CSandtablePlayerMarchInfo::GetTotalTime() const {
  return world_record::TravelTime(one_way_distance, speed);
}

// Distance, path already covered, speed and the time of the last change give one arrival time, and
// the rest is a comparison with the clock. With an arrival at 1000, a query at 997 gives 3 seconds
// left and one at 1000 gives Completed. The method is not const because it records that the
// arrival sound was played.
std::pair<double, EMarchState> CSandtablePlayerMarchInfo::GetLeftTime() {
  const std::optional<double> end = world_record::MarchArrivalTime(one_way_distance, past_path, speed, change_time);
  // Without speed the time is unknown: nothing left to show, the march not ended.
  if (!end) return {0, EMarchState::Forward};
  const double now = static_cast<double>(Now());
  if (now >= *end) return {0, EMarchState::Completed};
  const double left = *end - now;
  // The Completed return above comes first, so an attack that is first queried at or after its
  // arrival makes no sound. The flag is set before playing, which keeps a screen that polls the
  // countdown from repeating the sound.
  if (left < 4 && march_type == static_cast<int>(EMapMarchType::Attack) && !audio_played) {
    audio_played = true;
    g_audio.fnStopSfx(CAudio::kSharedChannel);
    g_fnPlaySandtableSound(ESandtableSound::AttackArrived);
  }
  return {left, march_type == static_cast<int>(EMapMarchType::ReturnBase) ? EMarchState::Returning
                                                                          : EMarchState::Forward};
}

// ---- Scouting run ----

CSandtableScoutInfo::CSandtableScoutInfo(const CProtoS2CSpySyn& run) {
  uid = Id(run.GUID);
  SetCourse(run.FromX.value_or(0), run.FromY.value_or(0), run.ToX.value_or(0), run.ToY.value_or(0));
  role_id = Id(run.RoleId);
  alliance_id = Id(run.AllianceId);
  // The end time arrives as an unsigned 64-bit number. It is capped at the signed maximum before
  // the cast, since a larger value would turn negative and make the run look finished. A value
  // that cannot be read counts as 0, which is long past.
  const uint64_t end = world_record::U64Value(world_record::U64Text(run.SpyEndTime)).value_or(0);
  end_time = static_cast<int64_t>(std::min<uint64_t>(end, INT64_MAX));
  march_type = static_cast<int>(EMapMarchType::Scout);
  speed = Parameter(ZParameterIndex::VANO_PARM_ID_SPY_SPEED);
  // Depends on the distance from SetCourse and on the speed parameter, so both have to be in place
  // by now.
  one_way_time = world_record::TravelTime(one_way_distance, speed);
}

// Only the homecoming time is known, so the turning point is found by going back one leg from it.
// With an end at 1000 and a leg of 100, a query at 850 gives 50 seconds Forward, one at 900 gives
// 100 seconds Returning, and one at 1000 gives Completed. The seconds left refer to the current
// leg, which matches the one-way total of GetTotalTime.
std::pair<double, EMarchState> CSandtableScoutInfo::GetLeftTime() {
  const double now = static_cast<double>(Now());
  const double end = static_cast<double>(end_time);
  if (end - now > one_way_time) return {end - one_way_time - now, EMarchState::Forward};
  if (now < end) return {end - now, EMarchState::Returning};
  return {0, EMarchState::Completed};
}

// ---- Transport ----

CSandtableTransportInfo::CSandtableTransportInfo(const CProtoTransportData& data) {
  uid = Id(data.TransportUid);
  SetCourse(data.FromPosX.value_or(0), data.FromPosY.value_or(0), data.TarPosX.value_or(0), data.TarPosY.value_or(0));
  launch_role = Id(data.LaunchRole);
  launch_role_alliance_id = Id(data.LaunchRoleAllianceUid);
  target_role = Id(data.TargetRole);
  target_role_alliance_id = Id(data.TargetRoleAllianceUid);
  resource = {data.Res1.value_or(0), data.Res2.value_or(0), data.Res3.value_or(0)};
  scale_val = data.ScaleVal.value_or(0);
  efficiency_val = data.EfficiencyVal.value_or(0);
  end_time = data.FinishTime.value_or(0);
  march_type = static_cast<int>(EMapMarchType::Transport);
  speed = Parameter(ZParameterIndex::VANO_PARM_ID_TRANSPORT_SPEED);
  one_way_time = world_record::TravelTime(one_way_distance, speed);
}

// An unknown base compares unequal to every grid, so the leg then counts as outbound.
bool CSandtableTransportInfo::IsWayBack() const { return BaseGrid() == std::pair{to_x, to_y}; }

// The exact end second is a case of its own. With an end at 500, a query at 499 gives 1 second
// left; at 500 a leg to the base is Completed while an outbound one is still Forward with 0 left;
// from 501 on both are Invalid. A caller that polls less often than once a second can therefore
// miss Completed.
std::pair<double, EMarchState> CSandtableTransportInfo::GetLeftTime() {
  const int64_t now = Now();
  if (now < end_time)
    return {static_cast<double>(end_time - now), IsWayBack() ? EMarchState::Returning : EMarchState::Forward};
  if (now == end_time) return {0, IsWayBack() ? EMarchState::Completed : EMarchState::Forward};
  return {0, EMarchState::Invalid};
}

// ---- Gathering ----

std::optional<SResourceInfo> g_fnGetResourceInfoWOV(int64_t tid) {
  const WovRecordPtr row = wov_hexa_resource ? wov_hexa_resource->GetDataSafe(tid) : nullptr;
  if (!row) return std::nullopt;
  // A column that is absent or empty in the row reads as 0 here and as empty text below.
  auto i = [&](std::string_view c) { return row->GetInt(c).value_or(0); };
  auto s = [&](std::string_view c) { return std::string(row->GetString(c).value_or("")); };
  SResourceInfo info;
  info.id = i("ID");
  info.level = i("Level");
  info.name = s("Name");
  info.desc = s("Desce");
  info.art = s("Art");
  info.is_alliance = i("Is_alliance");
  info.resource_speed = i("resource_speed");
  info.resource_buff = i("resource_buff");
  info.resource_weight = i("resource_weight");
  info.reborn = i("Reborn");
  info.reborn_area = i("Reborn_area");
  // The type comes from the tid and not from a column: tid 3005 gives 3.
  info.res_type = common_function::FloorDiv(tid, 1000);
  return info;
}

// Keeps the whole message as well as the unpacked fields, because the progress and time queries
// work from the message. Changing an unpacked field such as cur_weight does not change their
// results.
CSandtablePlayerCollection::CSandtablePlayerCollection(const CProtoCollectionDetails& d) : details(d) {
  resource_weight = d.ResourceWeight.value_or(0);
  role_id = Id(d.RoleId);
  alliance_id = Id(d.AllianceId);
  role_name = d.RoleName.value_or("");
  // Thousandths become units a second, so 2500 gives 2.5. The division is by a double to keep the
  // fraction.
  speed = d.Speed.value_or(0) / 1000.0;
  start_time = d.StartTime.value_or(0);
  cur_weight = d.CurWeight.value_or(0);
  total_weight = d.TotalWeight.value_or(0);
  collection_id = world_record::U64Value(d.MapInfo.FunctionID.value_or("")).value_or(0);
  type_id = d.MapInfo.TypeID.value_or(0);
  resource_id = d.MapInfo.Tid.value_or(0);
  x = d.MapInfo.X.value_or(0);
  y = d.MapInfo.Y.value_or(0);
  army_hero = CArmyInfoMgr::CreateArmyHeroInfo(d.ArmyHero);
  // Looks up the row by the resource_id set above. It stays empty for an unknown tid, and the
  // getters that read it then return 0 or empty text.
  resource_info = g_fnGetResourceInfoWOV(resource_id);
}

std::string CSandtablePlayerCollection::GetName() const {
  return resource_info ? g_fnStringFormat(resource_info->name, resource_info->level) : "";
}

std::optional<std::pair<double, double>> CSandtablePlayerCollection::GetWolrdPosition() const {
  const CGameStateMain* main = g_fnGetMainState();
  if (!main || !main->hexa_map) return std::nullopt;
  return main->hexa_map->OffsetToWorld(x, y);
}

// This and the following progress queries each read the clock anew, so two values taken in a row
// may belong to different seconds.
int64_t CSandtablePlayerCollection::GetCurResource() const { return world_record::CollectionGathered(details, Now()); }
bool CSandtablePlayerCollection::IsFinished() const { return world_record::CollectionFull(details, Now()); }
int64_t CSandtablePlayerCollection::GetResourceWeight() const { return world_record::CollectionLeft(details, Now()); }
std::optional<int64_t> CSandtablePlayerCollection::GetResourceCanTake() const {
  return world_record::CollectionCanTake(details, Now());
}
int64_t CSandtablePlayerCollection::GetCollectionTime() const { return world_record::CollectionDuration(details); }
int64_t CSandtablePlayerCollection::GetLeftTime() const { return world_record::CollectionTimeLeft(details, Now()); }

// The gathering bonus is a percentage on top of the march speed: a speed of 2 with a bonus of 50
// gives 3, and a distance of 10 then takes 3.33 seconds, rounded up to 4. An unknown base also
// gives 0.
int64_t CSandtablePlayerCollection::GetMarchTime() const {
  const std::optional<std::pair<int32_t, int32_t>> base = BaseGrid();
  if (!base || !g_game_client || !g_game_client->player_attribute) return 0;
  const CPlayerAttribute& player = *g_game_client->player_attribute;
  const double march = player.GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::march_speed);
  const double bonus = player.GetPropertiesValById(ZPlayerProperties::speed_buff_collect);
  const double speed = march * (1 + bonus / 100);
  // Written as a negation so that a speed that is not a number is caught along with zero and
  // negative ones, before the division.
  if (!(speed > 0)) return 0;
  return static_cast<int64_t>(std::ceil(g_fnCalcHexagonMapOffsetGridDistance(base->first, base->second, x, y) / speed));
}

// An unknown base counts as in range, so a point is not ruled out before the base is loaded.
bool CSandtablePlayerCollection::CheckOutOfRange() const {
  const std::optional<std::pair<int32_t, int32_t>> base = BaseGrid();
  if (!base) return false;
  const double most = static_cast<double>(Parameter(ZParameterIndex::VANO_PARM_ID_MARCH_MAX_DISTANCE));
  return g_fnCalcHexagonMapOffsetGridDistance(base->first, base->second, x, y) > most;
}

// ---- Warnings ----

void CSandtableEarlyWarning::InitFromMsg(const CProtoEarlyWarningInfo& m) {
  info = m;
  type = m.Type.value_or(0);
  uid = Id(m.Uid);
  off_role_id = Id(m.OffRoleId);
  off_role_name = m.OffRoleName.value_or("");
  time = m.Time.value_or(0);
  total_time = m.TotalTime.value_or(0);
  // The moment this message was taken in. GetLeftTime counts the seconds elapsed from here, so
  // each refill has to restart it along with the new times in info.
  time_base = Now();
  offence_x = m.X.value_or(0);
  offence_y = m.Y.value_or(0);
  march_type = m.MarchType.value_or(0);
}

// Passes the stored message and the seconds since it was filled in: filled at 1000 and asked at
// 1007, 7 seconds have passed. The first figure is not clamped at 0.
std::pair<int64_t, int64_t> CSandtableEarlyWarning::GetLeftTime() const {
  const std::optional<int64_t> due = world_record::EarlyWarningDue(info, Now() - time_base);
  if (!due) return {0, 0};
  return {*due, total_time};
}

CEarlyWarningArmyHero::CEarlyWarningArmyHero(int32_t level, const CProtoEarlyWarningHero& hero) {
  // A slot that is not to be shown keeps data_valid false and no hero record. The getters below
  // test data_valid before they touch the record, so the two must be set together.
  if (!world_record::EarlyWarningSlotShown(hero)) return;
  data_valid = true;
  CMailContentObjectFullArmyHero record(level);
  CProtoHeroBaseData base;
  base.HeroId = hero.HeroTid.value_or(0);
  base.Level = hero.HeroLevel.value_or(0);
  base.Quality = hero.HeroQuality.value_or(0);
  base.StrengthenLv = hero.HeroStrengthenLv.value_or(0);
  base.Exp = hero.HeroStrExp.value_or(0);
  record.hero_info = CHeroInfo(base);
  record.soldier_info = CArmyInfoMgr::GetSoldierInfoById(hero.SoldierTid.value_or(0));
  record.soldier_num = hero.SoldierNum.value_or(0);
  record.max_soldier_num = hero.MaxSoldierNum.value_or(0);
  army_hero_info = std::move(record);
}

std::optional<std::string> CEarlyWarningArmyHero::GetHeroName() const {
  if (!data_valid) return std::nullopt;
  return army_hero_info->GetHeroName();
}
std::optional<int64_t> CEarlyWarningArmyHero::GetHeroLevel() const {
  return data_valid ? army_hero_info->GetHeroLevel() : std::nullopt;
}
std::optional<int64_t> CEarlyWarningArmyHero::GetHeroStrengthenLevel() const {
  return data_valid ? army_hero_info->GetHeroStrengthenLevel() : std::nullopt;
}
std::optional<std::pair<std::string, std::string>> CEarlyWarningArmyHero::GetHeroIconWithQualityFrame() const {
  return data_valid ? army_hero_info->GetHeroIconWithQualityFrame() : std::nullopt;
}
std::optional<std::pair<std::string, std::string>> CEarlyWarningArmyHero::GetSoldierIconWithBg() const {
  return data_valid ? army_hero_info->GetSoldierIconWithBg() : std::nullopt;
}
std::optional<std::pair<int64_t, int64_t>> CEarlyWarningArmyHero::GetSoldierNumber() const {
  return data_valid ? army_hero_info->GetSoldierNumber() : std::nullopt;
}
std::optional<int64_t> CEarlyWarningArmyHero::GetSodierLevel() const {
  return data_valid ? army_hero_info->GetSodierLevel() : std::nullopt;
}

CEarlyWarningArmy::CEarlyWarningArmy(int32_t level, const CProtoEarlyWarningArmy& army)
    : warning_level(level),
      role_id(Id(army.RoleId)),
      role_name(army.RoleName.value_or("")),
      bind_name(army.BindName.value_or(0)),
      power(Signed(army.ArmyPowerVal.value_or("0"))) {
  // Hidden slots are added too, so positions in hero_array match the message and the front entry
  // is its first slot.
  for (const CProtoEarlyWarningHero& hero : army.EarlyWarningHero) hero_array.emplace_back(level, hero);
}

std::string CEarlyWarningArmy::GetRoleName() const { return g_fnMakeRoleName(role_name, bind_name); }

// Only the first slot is considered: if it is hidden the result is empty, even when later slots
// are shown.
std::string CEarlyWarningArmy::GetCaptainName() const {
  if (warning_level < 2) return g_fnStringFormat("mail_report_scout_unknown_hero_name");
  if (hero_array.empty() || !hero_array.front().data_valid) return "";
  return *hero_array.front().GetHeroName();
}

// Can be called again on the same object. The armies are cleared first, otherwise those of an
// earlier reply would stay in the list. One level from the reply applies to each army, and a
// missing level counts as 0, which hides the captain's name.
void CEarlyWarningDetails::SetData(const CProtoS2CLookupEarlyWarningResp& reply) {
  type = reply.Type.value_or(0);
  uid = Id(reply.Uid);
  offence_x = reply.X.value_or(0);
  offence_y = reply.Y.value_or(0);
  off_role_id = Id(reply.OffRoleId);
  off_role_name = reply.OffRoleName.value_or("");
  off_bind_name = reply.OffBindName.value_or(0);
  army_array.clear();
  for (const CProtoEarlyWarningArmy& army : reply.EarlyWarningArmy) army_array.emplace_back(reply.Level.value_or(0), army);
}

std::pair<std::string, std::string> CEarlyWarningDetails::GetSponsorNameId() const {
  return {g_fnMakeRoleName(off_role_name, off_bind_name), off_role_id};
}

// ---- Nest ----

CNestInfo::CNestInfo(const CProtoMapEnemy& enemy)
    : tid(enemy.Tid.value_or(0)), x(enemy.PosX.value_or(0)), y(enemy.PosY.value_or(0)) {
  // Without the table, row stays null and the level and buff id read as 0.
  if (!wov_nest) return;
  if (tid != 0) row = wov_nest->GetDataSafe(tid);
  // Reached for tid 0 as well as for a tid without a row. In a table of 30 rows it asks for row
  // 30. The tid itself is left as received, so test GetTid, not row, to learn whether there is a
  // nest.
  if (!row)
    if (const std::optional<int> count = wov_nest->GetRowCount(); count && *count > 0)
      row = wov_nest->GetRowDataSafe(*count);
}

int64_t CNestInfo::GetLevel() const { return row ? row->GetInt("level").value_or(0) : 0; }
int64_t CNestInfo::GetBuffId() const { return row ? row->GetInt("Buff_name").value_or(0) : 0; }
// Null without the game client or its buff manager, so callers have to check the result.
CBuffInfo* CNestInfo::GetBuffInfo() const {
  CBuffMgr* buffs = g_game_client ? g_game_client->mgr_buff.get() : nullptr;
  return buffs ? buffs->GetBuffById(GetBuffId()) : nullptr;
}
std::string CNestInfo::GetName() const { return g_fnStringFormat("The_predator", GetLevel()); }

}  // namespace game

/*
 * Holds the campaign as difficulties, stages and missions, together with how far the player has
 * come. At login the tree is built from the mission table, and then the last passed mission's id
 * unlocks everything up to the mission after it; a won battle moves that point forward through
 * MissionPassed. The manager owns the missions, the stages only point to them, and a mission finds
 * its neighbours, its stage and its passed state by asking the manager through the game client.
 * Sweeps and mission details are requested here, and their replies update the mission before an
 * event is raised.
 */
#include "game/script/pve/pve_mgr.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/common/common_dialog.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/hero/hero_ways.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// Built on the first check and kept for all later ones.
const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EMissionErr", EMissionErr_members);
  return check;
}


// A null row and a missing cell both read as 0, so the getters below need no test of their own.
int64_t IntOf(const WovRecordPtr& row, const char* column) { return row ? row->GetInt(column).value_or(0) : 0; }

std::string TextOf(const WovRecordPtr& row, const char* column) {
  if (!row) return {};
  const auto text = row->GetString(column);
  return text ? std::string(*text) : std::string();
}


// Looked up on each call, so a changed parameter takes effect the next time it is asked for.
int64_t Param(const char* key) { return game_client::Client().parameter[key].AsInt(); }

// The difficulty's stages numbered 1, 2 ... up to the first number it lacks; none without the
// difficulty.
std::vector<CPveStage*> StagesInOrder(const std::map<int32_t, std::unique_ptr<CPveDifficulty>>& difficulties,
                                      int32_t difficulty) {
  std::vector<CPveStage*> out;
  const auto it = difficulties.find(difficulty);
  if (it == difficulties.end()) return out;
  for (int32_t n = 1;; ++n) {
    CPveStage* s = it->second->GetStageAt(n);
    if (!s) break;
    out.push_back(s);
  }
  return out;
}

}  // namespace

// The battle manager checks its start and end replies here too, so campaign replies share one set
// of error codes.
bool g_fnCheckPveMsg(int64_t code) { return ErrCheck()(static_cast<int>(code)); }

// Counts the seconds to the next daily reset from any one reset time, past or future. With a reset
// at 18000 and now at 100000, 82000 seconds of the day have gone and 4400 are left. At the very
// moment of a reset the answer is the full 86400, so it is never 0.
int64_t g_fnPveSweepTimeRecoverLeft(int64_t day_pass_time, int64_t now) {
  constexpr int64_t kDay = 86400;
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again: 100 seconds before the reset gives -100, then 86300, which leaves 100.
  const int64_t into = ((now - day_pass_time) % kDay + kDay) % kDay;
  return kDay - into;
}

// ---- CPveMission

CPveMission::CPveMission(WovRecordPtr row, WovRecordPtr battle_row, std::optional<int32_t> last_id,
                         std::optional<int32_t> next_id)
    : row_(std::move(row)), battle_row_(std::move(battle_row)), last_id_(last_id), next_id_(next_id) {
  // The mission row must not be null, as it is read here at once. The battle row may be null; the
  // getters that use it then give 0 or empty text.
  id_ = static_cast<int32_t>(row_->id());
}

// This is the battle's difficulty value, not the key of the difficulty map: Build files the
// mission under GetDifficulty instead.
int64_t CPveMission::GetDifficultyVal() const { return IntOf(row_, "Difficulty"); }
int32_t CPveMission::GetStageId() const { return static_cast<int32_t>(IntOf(row_, "Stage")); }
int32_t CPveMission::GetNum() const { return static_cast<int32_t>(IntOf(row_, "Num")); }

// Looked up by id on each call, so a mission holds no pointer to its stage.
CPveStage* CPveMission::GetStage() const {
  const CPveMgr* mgr = game_client::Find(&CGameClient::mgr_pve);
  return mgr ? mgr->GetStage(GetDifficultyStageId()) : nullptr;
}

// Stage and number joined: mission 5 of stage 3 reads "3-5".
std::string CPveMission::GetTitle() const { return std::to_string(GetStageId()) + "-" + std::to_string(GetNum()); }
std::string CPveMission::GetName() const { return g_fnStringFormat(TextOf(battle_row_, "Type")); }
std::string CPveMission::GetIcon() const { return TextOf(row_, "Icon"); }
std::pair<int64_t, int64_t> CPveMission::GetCoordinate() const {
  return {IntOf(row_, "Coordinate_X"), IntOf(row_, "Coordinate_Y")};
}
int64_t CPveMission::GetTili() const { return IntOf(row_, "Vitality"); }

// The first-pass bonus is given until the mission is passed and the regular one from then on, so
// the answer changes as soon as MissionPassed has run.
CBonus* CPveMission::GetBonus() const {
  CBonusMgr* bonus = game_client::Find(&CGameClient::mgr_bonus);
  if (!bonus) return nullptr;
  return bonus->GetBonus(IntOf(row_, IsPassed() ? "Bonus_ID" : "First_Bonus_ID"));
}

// Only the latest passed id is kept, so this relies on ids rising in campaign order: with 12
// passed, each mission up to 12 counts as passed.
bool CPveMission::IsPassed() const {
  const CPveMgr* mgr = game_client::Find(&CGameClient::mgr_pve);
  return mgr && id_ <= mgr->GetLatestPassedMissionId();
}

// The neighbours are the rows before and after in the table. The first mission has no last one and
// the final mission no next one, and both cases give null.
CPveMission* CPveMission::GetLastMission() const {
  const CPveMgr* mgr = game_client::Find(&CGameClient::mgr_pve);
  return mgr && last_id_ ? mgr->GetMission(*last_id_) : nullptr;
}

CPveMission* CPveMission::GetNextMission() const {
  const CPveMgr* mgr = game_client::Find(&CGameClient::mgr_pve);
  return mgr && next_id_ ? mgr->GetMission(*next_id_) : nullptr;
}

// The limit comes from the player's VIP state and is the same for all missions; without a player
// it is 0.
int64_t CPveMission::GetMaxPassTimes() const {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetVipSweepTimes() : 0;
}

// Tests the passes left today first and the vitality second. The first test that fails shows its
// own message and gives false, so a caller needs no message of its own.
bool CPveMission::CheckCanEnter(int64_t times) const {
  CPlayerAttribute& player = game_client::Player();
  if (GetLeftPassTimes() <= 0) {
    // At the highest VIP level there are no more passes to gain by buying, so a plain tip takes
    // the place of the dialog that leads to the VIP page.
    if (player.IsVipLevelMax()) {
      g_fnToolTipTitle(2, g_fnStringFormat("EMissionErr.LeftTimesNotEnough"));
    } else {
      // Given to the dialog as a function, so the time left is worked out when the text is asked
      // for and not once beforehand.
      auto text = [] {
        const CPveMgr* mgr = game_client::Find(&CGameClient::mgr_pve);
        const int64_t left = mgr ? mgr->GetSweepTimeRecoverLeft() : 0;
        return g_fnStringFormat("pve_sweep_fail_context", g_convert_time_to_str(static_cast<double>(left)));
      };
      g_fnCommonDialog(g_fnStringFormat("pve_sweep_fail"), std::nullopt, g_fnStringFormat("pve_sweep_fail_btn"),
                       [] { Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::VIP)); }, text);
    }
    return false;
  }
  // A count below 1 is priced as one entry, so the dialog has a cost to name: 3 entries at 6
  // vitality need 18, and 0 entries are shown as 6.
  const int64_t need = std::max<int64_t>(times, 1) * GetTili();
  // A count of 0 or less is turned away even when the vitality would be enough for one entry.
  if (times <= 0 || need > player.GetTili().whole) {
    // Copies the need, because the dialog calls this after the method has returned. The player's
    // vitality is read afresh each time: needing 18 with 10 in hand, it names 8 as missing, and
    // fewer once some has come back.
    auto text = [need] {
      CPlayerAttribute& p = game_client::Player();
      const int64_t short_by = need - p.GetTili().whole;
      const int64_t wait = p.GetTiliRecoveryTime(need).value_or(0);
      return g_fnStringFormat("tili_buy_time_context", short_by, g_convert_time_to_str(static_cast<double>(wait)),
                              Param("VANO_PARM_ID_TILI_NUM_PER_BUY"));
    };
    g_fnCommonDialog(g_fnStringFormat("tili_buy"), std::nullopt,
                     g_fnStringFormat("tili_buy_time_goto", Param("VANO_PARM_ID_TILI_DIAMOND_PER_BUY")),
                     [] { game_client::Player().SendTiliBuy(); }, text);
    return false;
  }
  return true;
}

// Counts from 1, so sweep 1 is element 0 of the list. Before the first sweep reply there is no
// list and nothing is returned.
std::optional<CBonusReward> CPveMission::GetLastSweepBonus(int i) const {
  const bool ok = sweep_bonus_ && i >= 1 && i <= static_cast<int>(sweep_bonus_->size());
  g_fnDebugAssert(ok, "CPveMission_GetLastSweepBonus: no sweep " + std::to_string(i));
  if (!ok) return std::nullopt;
  return CBonusReward((*sweep_bonus_)[i - 1]);
}

// An empty cell and a "0" both count as no file. Only the scene gets a folder put before it;
// GetLogicFile returns its cell as it is.
std::string CPveMission::GetSceneFile() const {
  const std::string file = TextOf(battle_row_, "Scene_File");
  g_fnDebugAssert(!file.empty() && file != "0", "invalid scene_file!!!!!");
  return "/scene_config/" + file;
}

std::string CPveMission::GetLogicFile() const {
  const std::string file = TextOf(battle_row_, "Object_File");
  g_fnDebugAssert(!file.empty() && file != "0", "invalid logic_file!!!!!");
  return file;
}

double CPveMission::GetTime() const {
  return battle_row_ ? battle_row_->GetFloat("Time").value_or(0) : 0;
}

// Adds up the quality of all heroes the player has, not just the chosen ones. With a base of 100,
// a factor of 5 and two heroes of quality 3 and 4 the battle starts with 100 + 7 * 5 = 135.
int64_t CPveMission::GetEnergyInit() const {
  int64_t quality = 0;
  if (const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info))
    for (const CHeroInfo* hero : heroes->GetMyAllHeroHaveGot()) quality += hero->GetQuality();
  return Param("VANO_PARM_ID_PVE_ENERGY_BASE") + quality * Param("VANO_PARM_ID_PVE_ENERGY_HERO_STRENGTHEN_LV");
}

int64_t CPveMission::GetBattleId() const { return battle_row_ ? battle_row_->id() : 0; }

// Fills everything except the battle's table id and difficulty, which CPveBattleMgr::MakeContext
// adds. The object is new on each call, so a caller may change it freely.
std::shared_ptr<SBattleInitData> CPveMission::GetBattlePreviewData() const {
  auto d = std::make_shared<SBattleInitData>();
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  d->player_id = player ? player->GetRoleIdString() : std::string("0");
  d->scene_file = GetSceneFile();
  d->logic_file = GetLogicFile();
  d->forbidden_file = GetForbiddenFile();
  d->forbidden_show = IsForbiddenShow();
  d->time_init = GetTime();
  d->time_send_army_init = static_cast<double>(Param("VANO_PARM_ID_PVE_TIME_BEFORE_START"));
  d->energy_init = GetEnergyInit();
  // The three values for energy over time are 0, which leaves energy_init as the only energy this
  // data gives.
  d->add_energy_interal = 0;
  d->per_time_add_energy = 0;
  d->time_add_energy_max = 0;
  d->can_timeout_end = true;
  d->can_alldead_end = true;
  d->can_campdead_end = false;
  d->type = EBattleType::Pve;
  return d;
}

// ---- CPveStage and CPveDifficulty

int64_t CPveStage::GetDifficulty() const { return row_ ? IntOf(row_, "Mode") : id_ / 10 + 1; }

std::string CPveStage::GetName() const { return g_fnStringFormat("pve_stage", GetStageOrder()); }

CPveMission* CPveStage::GetMissionAt(int32_t n) const {
  const auto it = array_mission_.find(n);
  return it == array_mission_.end() ? nullptr : it->second;
}

// The stage only borrows the mission; the manager's table owns it. A second mission with the same
// number takes the first one's place in the stage, though both can still be found by id.
void CPveStage::SetMission(CPveMission* mission) { array_mission_[mission->GetNum()] = mission; }

std::string CPveDifficulty::GetName() const { return g_fnStringFormat("pve_diff_" + std::to_string(diff_)); }

// Takes the stage's number within this difficulty, counted from 1, not the combined stage id that
// GetStage of the manager takes.
CPveStage* CPveDifficulty::GetStageAt(int32_t number) const {
  const auto it = table_stage_.find(number);
  return it == table_stage_.end() ? nullptr : it->second.get();
}

// ---- CPveMgr

CPveMgr::CPveMgr() {
  // Both handlers get this manager's address, and the client is used without a test, so the
  // manager may only be built once the client exists.
  g_game_client->RegNetMessage<&CPveMgr::OnMissionInfo>(MSGID::S2C_PVE_GET_MISSION_INFO_RESP, this,
                                                               Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CPveMgr::OnSweep>(MSGID::S2C_PVE_SWEEP_RESP, this, Refuse::Incomplete, false);
}

// The tree must stand before the progress is applied, since unlocking looks the missions up in it.
// A reply without a last passed mission is handed on as -1.
void CPveMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  Build();
  ApplyLatestPassed(reply.LastPassPveMissionId.value_or(-1));
}

void CPveMgr::Build() {
  // This destroys the old missions and stages, so no pointer got from the manager before may be
  // used after a rebuild.
  table_mission_.clear();
  map_difficult_.clear();
  // Without the mission table the campaign stays empty and the lookups give null.
  if (!wov_pve_mission) return;
  const int rows = wov_pve_mission->GetRowCount().value_or(0);
  for (int i = 1; i <= rows; ++i) {
    WovRecordPtr row = wov_pve_mission->GetRowDataSafe(i);
    if (!row) continue;
    std::optional<int32_t> last, next;
    // Rows count from 1, and the neighbours follow the table's order rather than id plus or minus
    // one, so gaps between ids do no harm.
    if (i > 1) last = static_cast<int32_t>(wov_pve_mission->GetRowId(i - 1).value_or(0));
    if (i < rows) next = static_cast<int32_t>(wov_pve_mission->GetRowId(i + 1).value_or(0));
    const std::optional<int64_t> battle_id = row->GetInt("Battle_ID");
    // The id is tested before the row is fetched. A mission whose battle cannot be found is still
    // listed, with a null battle row.
    WovRecordPtr battle =
        wov_pve_battle && battle_id && wov_pve_battle->IsDataValid(*battle_id) ? wov_pve_battle->GetDataSafe(*battle_id) : nullptr;
    auto mission = std::make_unique<CPveMission>(row, battle, last, next);
    const int32_t d = mission->GetDifficulty();
    // The lookup adds an empty entry for a new difficulty, and the next line has to fill it before
    // it is used.
    auto& difficulty = map_difficult_[d];
    if (!difficulty) difficulty = std::make_unique<CPveDifficulty>(d);
    const int32_t number = mission->GetStageId();
    CPveStage* stage = difficulty->GetStageAt(number);
    if (!stage) {
      // Packs difficulty and number into one id: stage 3 of difficulty 2 is 3 + (2 - 1) * 10 = 13.
      // GetStage takes it apart again.
      const int32_t stage_id = number + (d - 1) * 10;
      WovRecordPtr stage_row =
          wov_pve_stage && wov_pve_stage->IsDataValid(stage_id) ? wov_pve_stage->GetDataSafe(stage_id) : nullptr;
      difficulty->SetStage(number, std::make_unique<CPveStage>(stage_id, stage_row));
      // Fetched back from the difficulty, because the stage now belongs to it.
      stage = difficulty->GetStageAt(number);
    }
    // Must come before the mission is moved into the table, which empties the local pointer. The
    // mission itself stays at its address, so the stage's pointer remains good.
    stage->SetMission(mission.get());
    table_mission_[mission->GetId()] = std::move(mission);
  }
}

void CPveMgr::ApplyLatestPassed(int32_t passed) {
  // Progress only goes forward: winning an older mission again changes nothing here.
  if (passed <= latest_passed_mission_id_) return;
  latest_passed_mission_id_ = passed;
  CPveMission* frontier = nullptr;
  if (CPveMission* p = GetMission(passed)) {
    // The furthest open mission is the one after the passed one, or the passed one itself at the
    // campaign's end. An id that no mission has, such as -1, opens the first mission of stage 1
    // instead.
    frontier = p->GetNextMission() ? p->GetNextMission() : p;
  } else if (CPveStage* first = GetStage(1)) {
    frontier = first->GetMissionAt(1);
  }
  if (!frontier) return;
  // Walks back until it meets an unlocked mission, so a normal win touches one mission and a login
  // all of them. This holds because everything before an unlocked mission is unlocked too.
  for (CPveMission* m = frontier; m && !m->IsUnlocked(); m = m->GetLastMission()) m->Unlock();
  latest_unlocked_mission_id_ = frontier->GetId();
  // -1 when the final mission itself is passed, as nothing newer is open; NewestOrPassed then
  // falls back to the passed one.
  newest_mission_id_ = frontier->GetId() != passed ? frontier->GetId() : -1;
  const int32_t fd = frontier->GetDifficulty();
  for (int32_t d = fd; d >= 1; --d) {
    const auto it = map_difficult_.find(d);
    if (it == map_difficult_.end()) continue;
    // The furthest difficulty opens only up to the current stage, the easier ones completely. At
    // stage 3 of difficulty 2 that is stages 3, 2 and 1 there and all of difficulty 1. The number
    // of stages serves as the highest stage number, which needs them numbered without gaps.
    const int32_t top = d == fd ? frontier->GetStageId() : static_cast<int32_t>(it->second->GetStage().size());
    for (int32_t n = top; n >= 1; --n)
      if (CPveStage* s = it->second->GetStageAt(n)) s->Unlock();
    it->second->Unlock();
  }
}

CPveMission* CPveMgr::GetMission(int64_t id) const {
  const auto it = table_mission_.find(id);
  return it == table_mission_.end() ? nullptr : it->second.get();
}

// Undoes the packing in Build: 13 gives difficulty 13 / 10 + 1 = 2 and stage 13 % 10 = 3. Stage
// numbers have to stay within 1 to 9, as a 10 would be read as stage 0 of the next difficulty.
CPveStage* CPveMgr::GetStage(int64_t stage_id) const {
  const auto it = map_difficult_.find(static_cast<int32_t>(stage_id / 10 + 1));
  return it == map_difficult_.end() ? nullptr : it->second->GetStageAt(static_cast<int32_t>(stage_id % 10));
}

bool CPveMgr::GetDifficultyUnlocked(int32_t difficulty) const {
  const auto it = map_difficult_.find(difficulty);
  return it != map_difficult_.end() && it->second->IsUnlocked();
}

std::vector<CPveStage*> CPveMgr::GetUnlockedStage(int32_t difficulty) const {
  std::vector<CPveStage*> out = StagesInOrder(map_difficult_, difficulty);
  // The unlocked ones up to the first locked stage.
  out.erase(std::find_if(out.begin(), out.end(), [](const CPveStage* s) { return !s->IsUnlocked(); }), out.end());
  return out;
}

std::vector<CPveStage*> CPveMgr::GetLockedStage(int32_t difficulty) const {
  std::vector<CPveStage*> out = StagesInOrder(map_difficult_, difficulty);
  // Takes out the unlocked stages wherever they stand, while GetUnlockedStage cuts the list at the
  // first locked one.
  std::erase_if(out, [](const CPveStage* s) { return s->IsUnlocked(); });
  return out;
}

// With the campaign finished there is no newest mission and the last passed one is used. Null when
// neither id is in the table.
CPveMission* CPveMgr::NewestOrPassed() const {
  if (CPveMission* m = GetMission(newest_mission_id_)) return m;
  return GetMission(latest_passed_mission_id_);
}

CPveDifficulty* CPveMgr::GetNewestDifficulty() const {
  const CPveMission* m = NewestOrPassed();
  if (!m) return nullptr;
  const auto it = map_difficult_.find(m->GetDifficulty());
  return it == map_difficult_.end() ? nullptr : it->second.get();
}

CPveStage* CPveMgr::GetNewestStage() const {
  const CPveMission* m = NewestOrPassed();
  return m ? GetStage(m->GetDifficultyStageId()) : nullptr;
}

// Measured on the server's clock, so the device's own time does not shift the countdown. Without a
// player the reset time counts as 0.
int64_t CPveMgr::GetSweepTimeRecoverLeft() const {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return g_fnPveSweepTimeRecoverLeft(player ? player->GetDayPassTime() : 0, Eng().server_clock().Now());
}

// Compares the furthest open mission before and after, so the event comes only when a new one
// opens. If 50 is the final mission, passing 49 opens it and raises the event; passing 50 leaves
// it the furthest and raises nothing.
void CPveMgr::MissionPassed(int32_t mission_id) {
  const int32_t before = latest_unlocked_mission_id_;
  ApplyLatestPassed(mission_id);
  if (latest_unlocked_mission_id_ != before) Raise(EVTID::PVE_MISSION_UNLOCKED);
}

void CPveMgr::SendRequestMissionDetail(const CPveMission& mission) {
  // For a mission not yet passed nothing is sent, so a caller must not wait for PVE_MISSION_DETAIL
  // in that case.
  if (!mission.IsPassed()) return;
  game_client::SendOneField(MSGID::C2S_PVE_GET_MISSION_INFO, &CProtoC2SPveGetMissionInfo::MissionId, mission.GetId());
}

// Sends what it is told: passes and vitality are judged in CheckCanEnter, and the pass count
// changes only when OnSweep gets the answer.
void CPveMgr::SendSweepMission(const CPveMission& mission, int32_t times) {
  CProtoC2SPveSweep request;
  request.MissionId = mission.GetId();
  request.Times = times;
  game_client::Client().SendNetMessage(MSGID::C2S_PVE_SWEEP, request);
}

void CPveMgr::OnMissionInfo(const CProtoS2CPveGetMissionInfoResp* reply, int) {
  if (!reply) return;
  if (!g_fnCheckPveMsg(reply->Result.value_or(1))) return;
  const int32_t id = reply->PvePassMissionBaseData.MissionId.value_or(-1);
  CPveMission* mission = GetMission(id);
  if (!mission) return;
  // The reply holds the whole count of the day and replaces the held one, while OnSweep adds just
  // the passes of its own sweep.
  mission->SetPassTimes(reply->PvePassMissionBaseData.TodayPassTime.value_or(0));
  Raise(EVTID::PVE_MISSION_DETAIL, id);
}

void CPveMgr::OnSweep(const CProtoS2CPveSweepResp* reply, int) {
  if (!reply) return;
  if (!g_fnCheckPveMsg(reply->Result.value_or(1))) return;
  const int32_t id = reply->MissionId.value_or(-1);
  CPveMission* mission = GetMission(id);
  if (!mission) return;
  mission->AddPassTimes(reply->Times.value_or(0));
  std::vector<msgproto::List<CProtoBonusItem>> bonus;
  // One list per sweep in the reply's order, which is what lets GetLastSweepBonus(2) give the
  // second sweep's reward.
  for (const CProtoOnePveSweepReward& one : reply->OnePveSweepReward) bonus.push_back(one.BonusItem);
  mission->SetSweepBonus(std::move(bonus));
  // Raised last, so whoever opens the reward finds the new pass count and the bonus lists already
  // in the mission.
  Raise(EVTID::PVE_SWEEP_REWARD_OPEN, id);
}

namespace pve_mgr {
void Init() {
  // The function looks the manager up on each call, so it can be handed over before the manager
  // exists and gives nothing until then.
  hero_ways::HandDownMissions([](int64_t id) -> std::optional<hero_ways::SMission> {
    const CPveMgr* missions = game_client::Find(&CGameClient::mgr_pve);
    const CPveMission* mission = missions ? missions->GetMission(id) : nullptr;
    if (!mission) return std::nullopt;
    // Copies the state of the moment: after a new unlock the mission has to be asked for again.
    return hero_ways::SMission{mission->GetIcon(), mission->GetTitle(), mission->IsUnlocked()};
  });
  if (g_game_client) g_game_client->mgr_pve.reset(std::make_unique<CPveMgr>());
}
}  // namespace pve_mgr

}  // namespace game

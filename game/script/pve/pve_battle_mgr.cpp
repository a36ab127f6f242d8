/*
 * Carries a campaign battle from a mission id to its shown result. StartBattle notes the mission
 * and enters the battle state with a context whose callbacks lead back here: the manual start
 * sends the request, the server's reply hands the units to the waiting battle, and the battle's
 * outcome goes out as the end request. The end's reply moves the campaign progress on through
 * CPveMgr and is then raised as BATTLE_END. The heroes chosen per slot live in one table, filled
 * at login and by the prepare screen, and the start request reads it. A reply that is refused or
 * never comes goes down the same path as a cut one.
 */
#include "game/script/pve/pve_battle_mgr.h"

#include <utility>

#include <cstdio>
#include <ctime>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/record_text.h"
#include "game/login_res/common/value.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle_record.h"
#include "game/script/common/common_dialog.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

// Read only when the battle ends, so switching it on in the middle of a battle still records that
// battle.
bool g_pve_record = false;

namespace {


// The test of ownership for the whole manager: null when the player does not have the hero, and
// also while there is no hero manager.
CHeroInfo* OwnedHero(int64_t id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroInfoHaveGotById(id) : nullptr;
}

// Falls back to "0" without a player, as GetBattlePreviewData does for player_id, so the units'
// owner and the context's player agree in that case too.
std::string RoleId() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : std::string("0");
}

}  // namespace

// Builds the line from "key = value | " pieces in a fixed order. A value that cannot be found is
// written as a placeholder, so a line has the same keys whatever is missing.
std::string g_fnPveDeveloperLogLine(int32_t mission_id) {
  std::string line;
  const auto add = [&line](const char* key, const std::string& value) {
    line += std::string(key) + " = " + value + " | ";
  };
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char time_text[64] = {};
  std::strftime(time_text, sizeof time_text, "%c", &local);
  add("time", time_text);
  add("mission_id", std::to_string(mission_id));
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  // An unknown mission reads as offset 0 and so logs the table's first factor, not "0%".
  const int64_t offset = mission ? mission->GetDifficultyVal() : 0;
  const auto& table = g_developer_pve_difficulty_table();
  // The difficulty comes from the mission's row and indexes the table directly, so a negative or
  // too large value has to be caught first; it is logged as "0%".
  const bool listed = offset >= 0 && offset < static_cast<int64_t>(table.size());
  add("difficulty_factor", (listed ? std::to_string(table[static_cast<std::size_t>(offset)]) : std::string("0")) + "%");
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  for (int position : {1, 2}) {
    // Without a battle field or a unit at this position the id is logged as -1 and the factor
    // stays "0".
    const CBattleUnitData* unit = field ? field->GetUnitDataByIndex(field->GetPlayerId(), position) : nullptr;
    const std::string n = std::to_string(position);
    add(("hero" + n + "_id").c_str(), unit ? std::to_string(unit->GetHeroId()) : std::string("-1"));
    std::string factor = "0";
    if (unit) {
      // Integer division drops the last three digits and 1 is added: actor 12034 gives 12000 and
      // then row 12001, the row its strength is measured against.
      const int64_t row = unit->GetActorId() / 1000 * 1000 + 1;
      const WovRecordPtr base = wov_actor && wov_actor->IsDataValid(row) ? wov_actor->GetDataSafe(row) : nullptr;
      const int64_t hp = base ? base->GetInt("Hp").value_or(0) : 0;
      const auto attrs = unit->GetBattleAttrArray();
      const auto max_hp = attrs.find(engine::battle::kAttrMaxHpBase);
      // A missing base row is named in the line itself. A row with Hp 0 leaves the factor at "0",
      // which avoids the division. Otherwise the factor is a ratio: 1500 max HP against a base of
      // 1000 is 1.5.
      if (!base)
        factor = "error:actor " + std::to_string(row) + " inexist!";
      else if (hp != 0)
        factor = NumberText((max_hp == attrs.end() ? 0.0 : max_hp->second) / static_cast<double>(hp));
    }
    add(("hero" + n + "_difficulty_factor").c_str(), factor);
  }
  return line + "\n";
}

void g_fnWritePveDeveloperLog(int32_t mission_id) {
  if (!kPveDeveloperLog) return;
  // Opened for appending and closed again for each line, so earlier battles stay in the file. If
  // it cannot be opened the line is dropped and the battle goes on.
  if (std::FILE* file = std::fopen("pve_developer_log.txt", "a")) {
    const std::string line = g_fnPveDeveloperLogLine(mission_id);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

// Chooses between three looks: green, yellow and red for facilities and the first player team,
// blue for the second player team, purple for the rest. An actor without logic data, or one
// created while there is no battle field, also ends up purple.
void g_fnOnActorCreated(CActorObject& object) {
  const CLogicActor* actor = object.GetLogicActor();
  using Image = EActorHealthBarImage;
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const CLogicObject* container = actor ? actor->GetContainer() : nullptr;
  bool three = false, blue = false;
  // Facilities are settled by their container type before any team is compared, so they get the
  // three-colour bar whichever side they stand on.
  if (actor && actor->GetContainerType() == engine::battle::ContainerType::Facility) {
    three = true;
  } else if (container && field) {
    // Teams are recognised by address: the actor's container must be the very team object the
    // field holds at that index.
    three = container == field->GetPlayerTeamByIndex(1);
    blue = !three && container == field->GetPlayerTeamByIndex(2);
  }
  if (three)
    object.SetStateBar<CActorHealthBar>(engine::battle::kAttrHp, Image::Green, Image::Yellow, Image::Red);
  else
    object.SetStateBar<CActorHealthBar>(engine::battle::kAttrHp, blue ? Image::Blue : Image::Purple);
}

void g_fnOnPveTeamCreated(CTeamObject& object) {
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const CLogicTeam* team = object.GetLogicTeam();
  // The callback runs for the other teams as well, and they must not raise the event or move the
  // camera. The null test on the team comes first, since a field without a first team would
  // otherwise match a null team.
  if (!field || !team || team != field->GetPlayerTeamByIndex(1)) return;
  Raise(EVTID::PVE_PLAYER_TEAM_CREATED);
  CTeamScopeDisplayer::Create(object, "/image/range_green.png", 600, 0);
  g_fnBattleSetBattleStartCamera();
}

// Each reply gets two handlers, one for a whole message and one for a cut one. The client is used
// without a test here, which is why Init builds the manager only when there is one.
CPveBattleMgr::CPveBattleMgr() {
  g_game_client->RegNetMessage<&CPveBattleMgr::OnStart>(MSGID::S2C_PVE_BATTLE_START_RESP, this,
                                                        &CPveBattleMgr::OnStartCut, false);
  g_game_client->RegNetMessage<&CPveBattleMgr::OnEnd>(MSGID::S2C_PVE_BATTLE_END_RESP, this, &CPveBattleMgr::OnEndCut,
                                                      false);
}

// The callbacks below hold this manager's address, so it has to outlive the context and the battle
// that runs on it.
BattleContextPtr CPveBattleMgr::MakeContext(int32_t mission_id) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  g_fnDebugAssert(mission && mission->HasBattle(), "CPveBattleMgr: mission " + std::to_string(mission_id) + " has no battle");
  // Tested again after the assert, so that null goes back to StartBattle, which then stays in the
  // current state.
  if (!mission || !mission->HasBattle()) return nullptr;
  auto context = std::make_shared<CBattleContext>();
  context->battle_data = mission->GetBattlePreviewData();
  context->func_manual_start = [this] { return SendStart(); };
  // Takes the mission id by value: the callback runs later, when the battle has loaded, and must
  // not depend on what current_mission_id_ holds by then.
  context->func_load_callback = [mission_id] {
    Raise(EVTID::PVE_MISSION_START, mission_id);
    // The log waits for the start action because its line reads the player's units, and those
    // arrive only with the server's start reply.
    if (CBattleFieldInstance* field = g_fnGetBattleFieldInstance())
      field->AddStartAction([mission_id] { g_fnWritePveDeveloperLog(mission_id); });
  };
  context->result_callback = [this] { SendEnd(); };
  context->actor_creating_callback = g_fnOnActorCreated;
  context->team_creating_callback = g_fnOnPveTeamCreated;
  // GetBattlePreviewData leaves the battle id and the difficulty unset. Both are written to the
  // context and to its data in one statement so that the two copies cannot differ.
  context->battle_wov_id = context->battle_data->battle_wov_id = mission->GetBattleId();
  context->difficulty = context->battle_data->difficulty = mission->GetDifficultyVal();
  return context;
}

void CPveBattleMgr::StartBattle(int32_t mission_id) {
  // Noted before the state changes, because SendStart and the reopened prepare screen read the
  // mission from here.
  current_mission_id_ = mission_id;
  BattleContextPtr context = MakeContext(mission_id);
  if (!context) return;
  game_client::Client().EnterGameState(EGameState::Battle, context, true);
}

// Gives false without sending when slot 1 is empty. Slot 2 is optional.
bool CPveBattleMgr::SendStart() {
  const auto slot_1 = table_selected_hero_id_.find(1);
  g_fnDebugAssert(slot_1 != table_selected_hero_id_.end(), "CPveBattleMgr: the start needs a slot-1 hero");
  if (slot_1 == table_selected_hero_id_.end()) return false;
  CProtoC2SPveBattleStart request;
  request.MissionId = current_mission_id_.value_or(0);
  // The entries carry no slot number, so their order has to tell it: slot 1 is added first. Heroes
  // 501 and 502 in slots 1 and 2 go out as 501, 502; with slot 2 empty only 501 is sent.
  for (int slot : {1, 2}) {
    const auto it = table_selected_hero_id_.find(slot);
    if (it == table_selected_hero_id_.end()) continue;
    CProtoMessageN32& entry = request.AddMessageN32();
    entry.Value = static_cast<int32_t>(it->second);
  }
  // Without an answer the battle still waits for its start, as after a refusal; an answer that
  // comes after the wait ran out still starts it.
  return game_client::Client().SendNetMessage(MSGID::C2S_PVE_BATTLE_START, request, [this] {
    g_fnTipNoAnswer();
    OnStartCut(nullptr, MSGID::S2C_PVE_BATTLE_START_RESP);
  });
}

// Neither argument is read, so the wait that ran out in SendStart can call this with null.
void CPveBattleMgr::OnStartCut(const CProtoS2CPveBattleStartResp*, int) {
  // The prepare screen opens again for another try.
  Raise(EVTID::PVE_MISSION_START, current_mission_id_.value_or(0));
}

void CPveBattleMgr::OnStart(const CProtoS2CPveBattleStartResp* reply, int id) {
  if (!reply) return OnStartCut(reply, id);
  // A reply without a result code is checked as code 1, so a missing code is not taken for 0.
  if (!g_fnCheckPveMsg(reply->Result.value_or(1))) {
    // The battle still waits for a start: the prepare screen opens again.
    Raise(EVTID::PVE_MISSION_START, current_mission_id_.value_or(0));
    return;
  }
  CGameStateBattle* state = g_fnGetBattleState();
  // The reply may come after the player has left the battle, when there is no state or field to
  // take the units.
  if (!state || !state->GetBattleField()) {
    Eng().console().Line("CPveBattleMgr: a battle-start reply without a waiting battle is ignored");
    return;
  }
  // Copied because the reply is const and each unit still needs its owner and camp before it is
  // handed on.
  msgproto::List<CProtoBattleSoldier> units = reply->BattleSoldier;
  std::vector<SFieldSkillInit> skills;
  const std::string role = RoleId();
  int i = 0;
  for (CProtoBattleSoldier& unit : units) {
    ++i;
    unit.PlayerId = role;
    // The first unit forms camp 1 and all later ones camp 2: three units get camps 1, 2, 2 and
    // skill slots 1, 2, 3.
    unit.CampId = i == 1 ? 1 : 2;
    SFieldSkillInit skill;
    // A unit without a skill still adds an entry, with id 0, so the entry's slot keeps matching
    // the unit's place in the list.
    skill.SkillId = unit.SkillId.value_or(0);
    skill.SlotId = i;
    skills.push_back(skill);
  }
  // Set up before the battle starts, since the start call hands over the callback that feeds this
  // handler. SendEnd cleans it again.
  input_handler_.Init();
  // The mission id is held at 0 or above before it becomes unsigned; a -1 would otherwise turn
  // into 18446744073709551615.
  state->ManualStartBattleResp(std::move(units), {}, std::move(skills), reply->RandSeed.value_or(0),
                               reply->InitEnergy.value_or(0), static_cast<uint64_t>(std::max(reply->MissionId.value_or(0), 0)),
                               [this](int kind, int action, int button, double x, double y) {
                                 return input_handler_.HandleInput(kind, action, button, x, y);
                               });
}

void CPveBattleMgr::SendEnd() {
  if (g_pve_record) g_fnRecordCurrentBattle();
  input_handler_.Clean();
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  // A battle without a field or without a result is reported as lost.
  const bool won = field && field->GetBattleResult().value_or(false);
  CProtoC2SPveBattleEnd request;
  // 0 means won and 1 lost, the same coding OnEnd reads in the reply.
  request.BattleResult = won ? 0 : 1;
  // Cleared for each request, so that a wait that ran out in an earlier battle cannot hide this
  // one's result.
  end_ran_out_ = false;
  game_client::Client().SendNetMessage(MSGID::C2S_PVE_BATTLE_END, request, [this] {
    // OnEndCut returns without touching this flag, so it stays set until an accepted answer
    // reaches OnEnd.
    end_ran_out_ = true;
    g_fnTipNoAnswer();
    OnEndCut(nullptr, MSGID::S2C_PVE_BATTLE_END_RESP);
  });
}

// The reply is dropped on purpose: null sends OnEnd to its failure dialog, so a partly read result
// is never shown or counted.
void CPveBattleMgr::OnEndCut(const CProtoS2CPveBattleEndResp*, int id) { OnEnd(nullptr, id); }

void CPveBattleMgr::OnEnd(const CProtoS2CPveBattleEndResp* reply, int) {
  if (!reply || !g_fnCheckPveMsg(reply->Result.value_or(1))) {
    // No result to show: the player is offered the way back.
    g_fnCommonDialog(g_fnStringFormat("pve_battle_end_fail"), g_fnStringFormat("pve_battle_end_fail_context"),
                     g_fnStringFormat("battle_return"), [] {
                       // The dialog may be answered much later, so the state is looked at again;
                       // outside a battle a return would leave the wrong state.
                       if (g_fnCurrentGameState() == EGameState::Battle) game_client::Client().ReturnLastGameState();
                     });
    return;
  }
  const int32_t mission = reply->MissionId.value_or(0);
  // A missing battle result counts as 1, not won, so it cannot pass the mission.
  const int32_t result = reply->BattleResult.value_or(1);
  Value bonus = Value::Table();
  for (const CProtoBonusItem& item : reply->BonusItem)
    bonus.AsTable()->Append(Value::Table({{"type", static_cast<int64_t>(item.BonusType.value_or(0))},
                                          {"id", static_cast<int64_t>(item.SubItemId.value_or(0))},
                                          {"num", static_cast<int64_t>(item.Num.value_or(0))}}));
  Value record = Value::Table({{"type", static_cast<int64_t>(EBattleType::Pve)},
                               {"mission", static_cast<int64_t>(mission)},
                               {"result", static_cast<int64_t>(result)}});
  record.AsTable()->Set("bonus_items", std::move(bonus));
  // Done before the test for a late answer, so a win that arrives after the player left still
  // counts. It also comes before BATTLE_END, so listeners find the progress already moved on.
  if (result == 0)
    if (CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve)) pve->MissionPassed(mission);
  // An answer that comes after its wait ran out and the player took the way back shows no result.
  if (std::exchange(end_ran_out_, false) && g_fnCurrentGameState() != EGameState::Battle) {
    Eng().console().Line("CPveBattleMgr: the end of mission " + std::to_string(mission) + " came after the battle was left");
    return;
  }
  // The record travels as text, so listeners have to read type, mission, result and bonus_items
  // back out of the serialized table.
  Raise(EVTID::BATTLE_END, engine::EventArgs{static_cast<int>(EBattleType::Pve), 0, {serialize_table(record)}});
  // The battle's end gives the battle display its input back (a tutorial step may have held it).
  g_fnGetBattleDisplay().SetInputCaptured(false);
}

// Heroes the player does not have are dropped here, so the hero manager must already hold its
// heroes when this runs.
void CPveBattleMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  table_selected_hero_id_.clear();
  for (const CProtoPveSelectedHero& entry : reply.PveSelectedHero) {
    if (!entry.SlotId.has_value() || !entry.HeroId.has_value()) continue;
    if (OwnedHero(entry.HeroId.value())) table_selected_hero_id_[entry.SlotId.value()] = entry.HeroId.value();
  }
  // Slot 2 belongs to the sub army; a hero the server still remembers for it is forgotten while
  // that ability is off.
  if (!g_fnAbilityEnabled(EAbility::SubArmy)) table_selected_hero_id_.erase(2);
}

// Ownership is tested on each call, so a stored hero the player no longer has reads as none
// although its entry stays.
CHeroInfo* CPveBattleMgr::GetSelectedHero(int slot) const {
  const auto it = table_selected_hero_id_.find(slot);
  return it == table_selected_hero_id_.end() ? nullptr : OwnedHero(it->second);
}

std::optional<int64_t> CPveBattleMgr::GetSelectedHeroId(int slot) const {
  const CHeroInfo* hero = GetSelectedHero(slot);
  if (!hero) return std::nullopt;
  return hero->GetId();
}

// No id, or a hero the player does not have, empties the slot. The refresh is raised either way,
// even when nothing changed.
void CPveBattleMgr::SetSelectedHeroId(int slot, std::optional<int64_t> hero_id) {
  if (hero_id && OwnedHero(*hero_id))
    table_selected_hero_id_[slot] = *hero_id;
  else
    table_selected_hero_id_.erase(slot);
  Raise(EVTID::BATTLE_PREPARE_SELECT_REFRESH);
}

bool CPveBattleMgr::IsHeroIdSelected(std::optional<int64_t> hero_id) const { return GetSlotByHeroId(hero_id).has_value(); }

// Compares the stored ids alone, without testing ownership. Slot 1 is looked at first and wins if
// both slots hold the hero.
std::optional<int> CPveBattleMgr::GetSlotByHeroId(std::optional<int64_t> hero_id) const {
  if (!hero_id) return std::nullopt;
  for (int slot : {1, 2}) {
    const auto it = table_selected_hero_id_.find(slot);
    if (it != table_selected_hero_id_.end() && it->second == *hero_id) return slot;
  }
  return std::nullopt;
}

// Gives either nothing, when the mission has no row, or exactly two entries. A missing id becomes
// 0 and a missing image "".
std::vector<SRecommendSoldier> CPveBattleMgr::GetRecommendSoldierInfo(int64_t mission_id) const {
  std::vector<SRecommendSoldier> out;
  if (!wov_pve_fail || !wov_pve_fail->IsDataValid(mission_id)) return out;
  const WovRecordPtr row = wov_pve_fail->GetDataSafe(mission_id);
  if (!row) return out;
  const auto text = [&](const char* column) {
    const auto v = row->GetString(column);
    return v ? std::string(*v) : std::string();
  };
  // The order matters: index 0 is compared with slot 1 and index 1 with slot 2 in
  // IsRecommendSoldierSameWithSelected.
  out.push_back({row->GetInt("Main_force").value_or(0), text("Image")});
  out.push_back({row->GetInt("Reinforcements").value_or(0), text("Image2")});
  return out;
}

// The slots must match in order: with 11 and 12 recommended, 12 and 11 chosen is not the same. A
// mission without a recommendation gives true, as there is nothing to differ from.
bool CPveBattleMgr::IsRecommendSoldierSameWithSelected(int64_t mission_id) const {
  const std::vector<SRecommendSoldier> list = GetRecommendSoldierInfo(mission_id);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto it = table_selected_hero_id_.find(static_cast<int>(i + 1));
    if (it == table_selected_hero_id_.end() || it->second != list[i].id) return false;
  }
  return true;
}

namespace pve_battle_mgr {
// Does nothing without a game client, because the constructor registers its handlers on it.
void Init() {
  if (g_game_client) g_game_client->pve_battle_mgr.reset(std::make_unique<CPveBattleMgr>());
}
}  // namespace pve_battle_mgr

}  // namespace game

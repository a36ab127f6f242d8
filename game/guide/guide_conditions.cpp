/*
 * Answers the tutorial's questions about a battle by reading the battle field and managers afresh
 * on each call. The two checks go through PveField and so hold only in a campaign battle, while
 * the text getters go through Running and accept a battle of any type. A missing field, unit or
 * manager gives false or an empty string.
 */
#include "game/guide/guide_conditions.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pve/pve_battle_mgr.h"

namespace game {

namespace {

constexpr int kFirstSubArmyMission = 3;

// The battle field of a running campaign battle, or none.
CBattleFieldInstance* PveField() {
  // The game state is tested first, so a field that exists outside the battle state does not
  // count.
  if (Eng().states().Current() != static_cast<int>(EGameState::Battle)) return nullptr;
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  return field && field->GetBattleType() == EBattleType::Pve ? field : nullptr;
}

// The field of any running battle, with its first player unit and field-skill manager.
struct Battle {
  CBattleFieldInstance* field = nullptr;
  CBattleUnitData* unit = nullptr;
  CBattleSkillDataMgr* skills = nullptr;
};
// Members stay null where a part is missing, so each getter must test the one it uses.
Battle Running() {
  Battle b;
  b.field = g_fnGetBattleFieldInstance();
  if (!b.field) return b;
  b.unit = b.field->GetPlayerUnitDataByIndex(1);
  b.skills = b.field->mgr_fieldskill.get();
  return b;
}

}  // namespace

// Multiplying both sides keeps the 7/8 test in whole numbers. Of 100 soldiers, 87 alive is due
// (696 <= 700) and 88 is not (704 > 700). A unit with none alive is never due.
bool g_guideSupplyDue(int64_t alive, int64_t initial, bool affordable) {
  return initial > 0 && alive > 0 && alive < initial && alive * 8 <= initial * 7 && affordable;
}

bool g_guideFuncCheckSupplyArmy() {
  CBattleFieldInstance* field = PveField();
  if (!field || !field->mgr_fieldskill) return false;
  return g_guideSupplyDue(field->GetPlayerUnitAliveCountByIndex(1), field->GetPlayerUnitInitCountByIndex(1),
                          field->mgr_fieldskill->CheckAddSoldierEnergy());
}

bool g_guideFuncCheckSubArmy() {
  if (!PveField()) return false;
  const CPveBattleMgr* battle = game_client::Find(&CGameClient::pve_battle_mgr);
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!battle || !heroes) return false;
  const auto mission = battle->GetCurrentMissionId();
  // The mission id is tested for presence before it is read.
  return mission && *mission >= kFirstSubArmyMission && heroes->GetMyAllHeroHaveGot().size() >= 2 &&
         battle->GetSelectedHeroId(1).has_value() && !g_guideFuncCheckUIVisible("CLoadingUI");
}

std::string g_guideFuncGetSoldierTypeName() {
  const Battle b = Running();
  return b.unit ? b.unit->GetSoldierName() : std::string();
}

std::string g_guideFuncGetSoldierEnergyComsume() {
  const Battle b = Running();
  return b.skills ? std::to_string(b.skills->GetFixSkillConsumeEnergy()) : std::string();
}

std::string g_guideFuncGetHealSkillEnergyComsume() {
  const Battle b = Running();
  // The list must be known to have a first slot before front() is called.
  if (!b.skills || b.skills->GetSkillSlotList().empty() || !b.skills->GetSkillSlotList().front()) return {};
  return std::to_string(b.skills->GetSkillSlotList().front()->GetConsumePoint());
}

}  // namespace game

// The campaign entered as the enter reply fills it, and a campaign battle started as its battle
// manager starts it, for tests: the battle state's loading run until the manager asks the server
// for the start, and, once the test has answered, the clock run until the battle has begun.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "support/raised_count.h"

namespace test_support {

// The enter reply's campaign part into the campaign and its battle manager: the latest passed
// mission and the heroes of the army slots (slot, hero).
inline void EnterCampaign(engine::Engine& eng, int32_t last_passed,
                          const std::vector<std::pair<int32_t, int32_t>>& slots = {}) {
  game::CProtoLogic2ClientPickRoleEnterGameResp reply;
  reply.LastPassPveMissionId = last_passed;
  for (auto [slot, hero] : slots) {
    game::CProtoPveSelectedHero& entry = reply.AddPveSelectedHero();
    entry.SlotId = slot;
    entry.HeroId = hero;
  }
  eng.Call("enter", [&] {
    game::g_game_client->mgr_pve->InitFromGameMessage(reply);
    game::g_game_client->pve_battle_mgr->InitFromGameMessage(reply);
  });
}

// Enters the mission's battle; true once the manager has asked for the start (PVE_MISSION_START).
inline bool AwaitCampaignStartRequest(engine::Engine& eng, int32_t mission) {
  const auto asks = [&] { return RaisedCount(eng.events(), game::EVTID::PVE_MISSION_START); };
  const int before = asks();
  eng.Call("start", [&] { game::g_game_client->pve_battle_mgr->StartBattle(mission); });
  for (int i = 0; i < 200 && asks() == before; ++i) eng.Advance(0.05);
  return asks() == before + 1;
}

// Runs the clock until the battle field has begun; true once it has.
inline bool AwaitBattleStarted(engine::Engine& eng) {
  const auto started = [] {
    const game::CBattleFieldInstance* field = game::g_fnGetBattleFieldInstance();
    return field && field->IsBattleStarted();
  };
  for (int i = 0; i < 200 && !started(); ++i) eng.Advance(0.05);
  return started();
}

}  // namespace test_support

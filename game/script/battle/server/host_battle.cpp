/*
 * Plays one battle to its settlement or frame limit in a single blocking call. It opens the data
 * tables if needed, builds a temporary field, steps its logic until the result callback has fired,
 * then puts the previous field back.
 */
#include "game/script/battle/server/host_battle.h"

#include <exception>
#include <memory>

#include "game/script/battle/server/battle_glue_server.h"
#include "game/script/battle/server/server_fill_battle_data.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {
void CloseTables() {
  game_wov::Release();
  CWovAccessorFinder::Get().Clear();
}
}  // namespace

SHostBattleResult g_fnRunHostBattle(const CProtoS2SBattleDataReq& request, int64_t max_frames) {
  return g_fnRunHostBattle(g_fnServerFillBattleData(request), max_frames);
}

SHostBattleResult g_fnRunHostBattle(std::shared_ptr<SBattleInitData> init_data, int64_t max_frames) {
  SHostBattleResult result;
  // Remembers who opened the tables, so that tables already open for the caller stay open
  // afterwards.
  const bool open_here = wov_actor == nullptr;
  if (open_here) {
    try {
      game_wov::Init();
    } catch (const std::exception&) {
      // Init may have failed halfway, so whatever it did open is released here.
      CloseTables();
      result.error = "the data tables do not open";
      return result;
    }
  }
  // The inner block destroys the temporary field before the old one is reinstalled and before the
  // tables close.
  CBattleLogicScene* running = g_fnGetBattleField();
  {
    CBattleFieldInstance field(std::make_unique<CBattleGlueServer>(), nullptr, nullptr);
    g_fnSetBattleField(&field);
    g_fnBattleFieldLoadData(field, std::move(init_data), [&result, &field](bool win) {
      result.win = win;
      result.frame = field.logic().Frame();
      result.end_seed = field.logic().Random().Seed();
      result.hash = field.logic().StateHash();
    });
    // Tests whether win has a value, not the value itself, so a lost battle also ends the loop.
    // With the default limit it runs up to 901 * 30 = 27030 frames.
    while (!result.win && field.logic().Frame() < max_frames && field.logic().Step()) {
    }
  }
  g_fnSetBattleField(running);
  if (open_here) CloseTables();
  return result;
}

}  // namespace game

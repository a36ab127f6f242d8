// PvP battles end to end: the local server plays each battle of its account on the server host
// when it loads the account and logs its end; the client fetches the battles over TCP and plays
// them in its own process through the host's side, to the same end. Seen from the second army
// (every camp negated) the same battle ends mirrored, in the same frame, with the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/battle/server/battle_glue_server.h"
#include "game/script/battle/server/host_battle.h"
#include "game/script/battle/server/server_fill_battle_data.h"
#include "game/script/game_client.h"
#include "support/loopback_road.h"
#include "tools/devserver/devserver.h"

namespace {

using namespace game;

std::string LogLine(const std::string& id, const SHostBattleResult& r) {
  char hash[24];
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(r.hash));
  return "pvp battle " + id + (r.win.value_or(false) ? " won" : " lost") + " frame " + std::to_string(r.frame) +
         " seed " + std::to_string(r.end_seed) + " hash " + hash;
}

class PvpBattleRoad : public test_support::LoopbackRoad {
 protected:
  PvpBattleRoad() : LoopbackRoad("UTC") {}

  CProtoS2CGetPvpBattleDataResp Fetch(const std::string& id) {
    std::optional<CProtoS2CGetPvpBattleDataResp> reply;
    g_game_client->RegNetMessage<CProtoS2CGetPvpBattleDataResp>(
        MSGID::S2C_GET_PVP_BATTLE_DATA_RESP, "TestHandler", [&](const CProtoS2CGetPvpBattleDataResp* r, int) { reply = *r; }, game::Refuse::Incomplete, false);
    CProtoC2SGetPvpBattleData request;
    request.BattleId = id;
    EXPECT_TRUE(g_game_client->SendNetMessage(MSGID::C2S_GET_PVP_BATTLE_DATA, request));
    EXPECT_TRUE(Pump([&] { return reply.has_value(); })) << Ids();
    return reply.value_or(CProtoS2CGetPvpBattleDataResp{});
  }
};

// One battle played on a field of the test's own, to see inside it: the casts of the battle log
// ("<frame> cast <handle> <skill>") by actors of the actor id, and the lowest hit points that an
// actor of the other id had at any frame.
struct SInsideView {
  std::vector<int64_t> casts;
  int64_t lowest_hp = 0;
};
SInsideView PlayInside(const CProtoS2SBattleDataReq& request, int64_t caster_actor_id, int64_t watched_actor_id) {
  SInsideView view;
  CBattleLogicScene* running = g_fnGetBattleField();
  CBattleFieldInstance field(std::make_unique<CBattleGlueServer>(), nullptr, nullptr);
  g_fnSetBattleField(&field);
  bool settled = false;
  g_fnBattleFieldLoadData(field, g_fnServerFillBattleData(request), [&](bool) { settled = true; });
  engine::battle::LogicScene& logic = field.logic();
  view.lowest_hp = INT64_MAX;
  while (!settled && logic.Frame() < 300 * 30 && logic.Step())
    for (engine::battle::Handle h : logic.LiveActors())
      if (logic.FindActor(h)->actor_id == watched_actor_id)
        view.lowest_hp = std::min(view.lowest_hp, logic.Attr(h, engine::battle::kAttrHp));
  for (const std::string& line : logic.BattleLog()) {
    std::istringstream in(line);
    int64_t frame = 0, handle = 0, skill = 0;
    std::string what;
    if (!(in >> frame >> what >> handle >> skill) || what != "cast") continue;
    if (const auto* a = logic.FindActor(handle); a && a->actor_id == caster_actor_id) view.casts.push_back(skill);
  }
  g_fnSetBattleField(running);
  return view;
}

// The devserver's end of each sample battle, the same on every build: all are decided long
// before the 900-second limit, the first won by the first army, the second lost, the third won
// by the first army's archer, whose blows summon dash vehicles.
struct SPinnedEnd {
  const char* id;
  const char* line;
};
constexpr SPinnedEnd kPinnedEnds[] = {
    {"900001", "pvp battle 900001 won frame 510 seed 2128634632 hash 0x8216e7458679f763"},
    {"900002", "pvp battle 900002 lost frame 494 seed 863568522 hash 0xfdc2f808a0175531"},
    {"900003", "pvp battle 900003 won frame 1178 seed 819973810 hash 0x299e7de51f8b8dc5"},
};
constexpr int64_t kDecidedWithin = 300 * 30;

TEST_F(PvpBattleRoad, TheClientPlaysEachServerBattleToTheServersEndAndItsMirror) {
  StartServer(Account("pvp_battles.json"));
  std::vector<std::string> logged;
  for (const std::string& line : server_->log())
    if (line.rfind("pvp battle ", 0) == 0) logged.push_back(line);
  ASSERT_EQ(logged.size(), std::size(kPinnedEnds)) << ::testing::PrintToString(server_->log());
  EnterTheGame();
  for (std::size_t index = 0; index < std::size(kPinnedEnds); ++index) {
    const std::string id = kPinnedEnds[index].id;
    SCOPED_TRACE(id);
    EXPECT_EQ(logged[index], kPinnedEnds[index].line);
    const CProtoS2CGetPvpBattleDataResp reply = Fetch(id);
    ASSERT_EQ(reply.Result, 0);
    ASSERT_EQ(reply.BattleStartData.size(), 1u);
    CProtoS2SBattleDataReq request;
    request.BattleId = id;
    request.BattleStartData = reply.BattleStartData[0];
    const SHostBattleResult mine = g_fnRunHostBattle(request);
    ASSERT_TRUE(mine.error.empty()) << mine.error;
    ASSERT_TRUE(mine.win.has_value());
    EXPECT_EQ(LogLine(id, mine), logged[index]);
    std::printf("%s\n", LogLine(id, mine).c_str());
    EXPECT_LT(mine.frame, kDecidedWithin) << "decided by a side wiped out, not by the time limit";

    // The second army's view: the same armies in the same order, its role the local one.
    auto mirrored = g_fnServerFillBattleData(request);
    const auto& armies = request.BattleStartData.BattleStartArmy;
    ASSERT_GE(armies.size(), 2u);
    mirrored->player_id = armies[1].RoleId.value();
    SParsedBattleActorData parsed = g_fnParseBattleActorData(armies, mirrored->player_id);
    mirrored->unit_data_init = parsed.unit_data;
    mirrored->unit_instance_init = parsed.unit_instance;
    const SHostBattleResult theirs = g_fnRunHostBattle(mirrored);
    ASSERT_TRUE(theirs.win.has_value());
    EXPECT_NE(*theirs.win, *mine.win) << "one army's win is the other's loss";
    EXPECT_EQ(theirs.frame, mine.frame);
    EXPECT_EQ(theirs.end_seed, mine.end_seed);
    if (id != "900003") continue;

    // Inside the third: the first vehicle, summoned where the archer's first blow fell, drives
    // down to the foe's tower and strikes it once with its inactive skill, 40006 (300), and no
    // vehicle casts anything else.
    const SInsideView inside = PlayInside(request, 12001, 30001);
    EXPECT_THAT(inside.casts, ::testing::ElementsAre(40006));
    EXPECT_EQ(inside.lowest_hp, 5000 - 300);
  }
}

}  // namespace

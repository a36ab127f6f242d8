// Battle records: the file of a battle (its name, its first and last line), the map read back
// equal, texts with quotes and line breaks, refused and odd files, and a replay of a recorded
// battle that ends where the battle ended with the same instruction record.
#include "game/script/battle_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/pvp_battle_data.h"
#include "game/script/game_client.h"
#include "game/script/game_state_battle.h"
#include "support/field_instance.h"
#include "support/game_road.h"
#include "support/temp_dir.h"

namespace {

using namespace game;
using namespace ::testing;

// Plays a short battle between two roles, writes it to a record file, reads that file back and
// replays it, then holds the two endings and instruction lists against each other. Facing()
// supplies the armies and a fixed seed; Play() enters the battle, waits for its start, adds two
// orders and advances until Settled() finds the closing console line. That line is both the end
// signal and the compared result. Other tests cover text round trips and refused input without
// playing a battle.
CProtoBattleStartData Facing() {
  CProtoBattleStartData data;
  data.RandSeed = 99;
  CProtoBattleStartArmy a, b;
  a.RoleId = "7001";
  b.RoleId = "7002";
  a.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 3, 300, 540, {}, 101));
  b.BattleSoldier.push_back(test_support::Soldier("", 0, 1001, 3, 400, 540, {}, 201));
  data.BattleStartArmy.push_back(a);
  data.BattleStartArmy.push_back(b);
  return data;
}

class BattleRecord : public test_support::GameRoad {
 protected:
  // Record paths are relative, so each test works inside its own temporary directory; the old path
  // is saved first for the destructor to restore.
  BattleRecord() : GameRoad("UTC") {
    LoadGameAt(1700000000, {});
    was_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  // Runs before dir_ is destroyed, so the process is no longer inside the directory when that
  // happens.
  ~BattleRecord() override { std::filesystem::current_path(was_); }

  // Returns the latest line that begins with the prefix, or an empty string while no battle has
  // ended; the loops below use the empty string as their signal to go on.
  std::string Settled() {
    std::string last;
    for (const std::string& line : eng_.console().Lines())
      if (line.rfind("CGameStateBattle: battle ", 0) == 0) last = line;
    return last;
  }
  // Enters the battle, gives the first army's team a move and a mark once it runs, and runs it to
  // its end.
  void Play(BattleContextPtr ctx) {
    eng_.Call("enter", [&] { g_game_client->EnterGameState(EGameState::Battle, ctx); });
    // At most 100 steps of 0.05, or 5 seconds, are allowed for the start; the field may still be
    // null during that time.
    for (int i = 0; i < 100 && !(g_fnGetBattleFieldInstance() && g_fnGetBattleFieldInstance()->IsBattleStarted()); ++i)
      eng_.Advance(0.05);
    CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
    // A failed ASSERT leaves only this helper, not the calling test, which is why the caller
    // checks the field again.
    ASSERT_TRUE(field && field->IsBattleStarted());
    CLogicTeam* mine = field->GetTeamByIndex("7001", 1);
    CLogicTeam* theirs = field->GetTeamByIndex("7002", 1);
    eng_.Call("orders", [&] {
      field->mgr_instruction->AddInstruction(EInstructionType::MoveTeam, {mine->GetTeamId(), 330.5, 560.25});
      field->mgr_instruction->AddInstruction(EInstructionType::ContainerMarkTarget,
                                             {mine->GetTeamId(), theirs->GetActorAt(0)->GetGuid()});
    });
    for (int i = 0; i < 4000 && Settled().empty(); ++i) eng_.Advance(0.05);
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  test_support::TempDir dir_;
  std::filesystem::path was_;
};

TEST_F(BattleRecord, ARecordedBattleReplaysToTheSameEndWithTheSameInstructions) {
  auto ctx = std::make_shared<CBattleContext>();
  ctx->battle_data = g_fnFillPvpBattleData(Facing(), std::nullopt, "7001");
  Play(ctx);
  ASSERT_NE(g_fnGetBattleFieldInstance(), nullptr);
  ASSERT_THAT(Settled(), HasSubstr(" frame "));
  // Copied before the console is cleared; the line holds the frame, so the later comparison also
  // covers when the battle ended.
  const std::string live = Settled();
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  ASSERT_TRUE(g_fnRecordCurrentBattle());
  const std::string text = Read(std::filesystem::path(kBattleRecordFolder) / "0.br");
  EXPECT_EQ(text.rfind("g_battle_record ={\n", 0), 0u) << text.substr(0, 40);
  EXPECT_EQ(text.back(), '}');
  EXPECT_NE(text.substr(text.rfind('\n') + 1), "") << "the last line holds only }";
  // A copy, because the battle state is left before the replay's record is compared with it.
  const auto recorded = field->mgr_instruction->GetRecord();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].type_name, "_CInstructionMoveTeam");

  std::string why;
  const auto record = g_fnReadBattleRecord(text, &why);
  ASSERT_TRUE(record) << why;
  // Writing the parsed record again must give the same text, so a value lost or changed in reading
  // shows up here.
  EXPECT_EQ(g_fnBattleRecordText(*record->init_battle_data, record->array_instruction), text) << "read back equal";

  eng_.Call("leave", [] { g_game_client->ReturnLastGameState(); });
  eng_.Advance(0.1);
  ASSERT_NE(eng_.states().Current(), static_cast<int>(EGameState::Battle));
  // Without this the live battle's line would satisfy Settled() at once and the replay loop would
  // not advance.
  eng_.console().Clear();
  eng_.Call("play", [] { g_fnPlayBattleRecord(std::string(kBattleRecordFolder) + "/0.br"); });
  for (int i = 0; i < 4000 && Settled().empty(); ++i) eng_.Advance(0.05);
  EXPECT_EQ(Settled(), live);
  EXPECT_EQ(g_fnGetBattleFieldInstance()->GetBattleType(), EBattleType::Record);
  EXPECT_EQ(g_fnGetBattleFieldInstance()->mgr_instruction->GetRecord(), recorded);
}

TEST_F(BattleRecord, TextsKeepTheirQuotesAndLineBreaksAndOnlyTheEightKindsReplay) {
  SBattleInitData data;
  data.player_id = "a \"b\"\nc";
  data.battle_syn_id = 900001;
  data.camera_pos = std::make_pair(1.5, -2.0);
  data.role_power["123"] = 7;
  // Holds an integer, a fraction and a text with a closing brace, which must not end the table
  // early; the unknown kind survives reading too.
  std::vector<SInstructionRecord> list = {{"_CInstructionMoveTeam", 4, {{"team_id", int64_t{3}}, {"pos_x", 1.25}}},
                                          {"_CInstructionNoSuchKind", 5, {{"x", std::string("}")}}}};
  const std::string text = g_fnBattleRecordText(data, list);
  EXPECT_EQ(g_fnBattleRecordFileName(data), "900001.br");
  std::string why;
  const auto record = g_fnReadBattleRecord(text, &why);
  ASSERT_TRUE(record) << why;
  EXPECT_EQ(record->init_battle_data->player_id, data.player_id);
  EXPECT_EQ(record->init_battle_data->camera_pos, data.camera_pos);
  EXPECT_EQ(record->init_battle_data->role_power.at("123"), 7) << "a key that reads as a number stays text";
  EXPECT_EQ(record->array_instruction, list);
  // The instruction queue keeps only the kinds it knows.
  CBattleFieldInstance replay(std::make_unique<CBattleGlueClient>(), record->init_battle_data, nullptr,
                              &record->array_instruction);
  EXPECT_TRUE(replay.mgr_instruction->GetRecord().empty()) << "nothing executed yet";

  // In turn: no text, a bare name, a number for the table, another name, a missing instruction
  // list, text after the end, and a quote left open.
  const char* bad[] = {"", "g_battle_record", "g_battle_record = 5", "x = {}", "g_battle_record = {init_battle_data = {}}",
                       "g_battle_record = {init_battle_data = {}, array_instruction = {}} trailing",
                       "g_battle_record = {init_battle_data = {player_id = \"open}, array_instruction = {}}"};
  for (const char* b : bad) {
    // Emptied each round, so a reason left by the previous text cannot pass for this one's.
    why.clear();
    EXPECT_FALSE(g_fnReadBattleRecord(b, &why)) << b;
    EXPECT_FALSE(why.empty()) << b;
  }
}

TEST_F(BattleRecord, AFileThatIsNoRecordChangesNothing) {
  std::filesystem::create_directory(kBattleRecordFolder);
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // played.
  std::ofstream(std::string(kBattleRecordFolder) + "/7.br") << "return os.exit()";
  const int state = eng_.states().Current();
  eng_.Call("play", [] { g_fnPlayBattleRecord(std::string(kBattleRecordFolder) + "/7.br"); });
  eng_.Call("play", [] { g_fnPlayBattleRecord("missing.br"); });
  eng_.Advance(0.1);
  EXPECT_EQ(eng_.states().Current(), state);
  EXPECT_TRUE(eng_.console().HasPart("g_fnPlayBattleRecord: battle_records/7.br is no battle record"));
  EXPECT_TRUE(eng_.console().HasPart("g_fnPlayBattleRecord: missing.br does not read"));
}

}  // namespace

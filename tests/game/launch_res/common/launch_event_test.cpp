/*
 * Follows the event ids, object message ids and enumerations as the launch, login and game stages
 * register them one after another. The fixture runs the launch stage, and each test calls the
 * later Init functions it needs, in that order. Names are looked up in the game's shared tables,
 * and event ids are also checked against the engine's own id-to-name record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/core/engine.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/common/launch_event.h"
#include "game/launch_res/launch.h"
#include "game/login_res/login_enum.h"
#include "game/login_res/login_event.h"
#include "game/script/common/common_const.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/game_message.h"
#include "support/temp_assets.h"

namespace {

// The engine takes its resource root from assets_, so assets_ must be declared before eng_. The
// destructor body runs Reset while the engine still exists. The tables are reached through global
// functions, and names left from an earlier test would break the checks that expect nullopt.
class EventIdsTest : public ::testing::Test {
 protected:
  EventIdsTest() : eng_({.resource_root = assets_.root()}) { game::launch::Run(); }
  ~EventIdsTest() override { game::launch::Reset(); }
  std::optional<int> Id(std::string_view name) { return game::g_EVTID().Find(name); }

  test_support::TempAssets assets_;
  engine::Engine eng_;
};

// A name is unknown until its stage has run, and later stages must not move ids already given:
// LOGIN_PROGRESS_CHANGED is 101 at the start and still 101 at the end.
TEST_F(EventIdsTest, BlocksBecomeKnownStageByStage) {
  EXPECT_EQ(Id("LOGIN_PROGRESS_CHANGED"), 101);
  EXPECT_EQ(Id("LOGIN_PROGRESS_NOTICE"), 102);
  EXPECT_EQ(Id("GE_GAME_STATE_ENTER"), 4);
  EXPECT_EQ(Id("GE_IOS_PHONE_DISCONNECTED"), 18);
  EXPECT_EQ(Id("GE_BUILDIN_MAX"), 100);
  EXPECT_EQ(Id("COMMAND_BEGIN"), std::nullopt);
  EXPECT_EQ(Id("ACHIEVEMENT_MAIN_COLSE"), std::nullopt);

  game::login_event::Init();
  EXPECT_EQ(Id("COMMAND_BEGIN"), 403);
  EXPECT_EQ(Id("COMMON_TIP_OPEN"), 401);
  EXPECT_EQ(Id("UI_RESTORE_STACK"), 421);
  EXPECT_EQ(Id("ACHIEVEMENT_MAIN_COLSE"), std::nullopt);

  game::game_event::Init();
  EXPECT_EQ(Id("ACCOUNT_MGR_GAME_PLATFORM_LOGIN_RESULT"), 501);
  EXPECT_EQ(Id("ACHIEVEMENT_MAIN_COLSE"), 504);
  EXPECT_EQ(Id("ALLIANCE_ACT_PICK_CONFIRM_OPEN"), 572);
  EXPECT_EQ(Id("LOGIN_PROGRESS_CHANGED"), 101);
}

TEST_F(EventIdsTest, ConstantsAgreeWithTheTableAndTheEngine) {
  game::login_event::Init();
  game::game_event::Init();
  // Goes both ways for every name in the three lists: name to id in the game's table, then id back
  // to the same name in the engine. The spans give arrays of different lengths one type for the
  // loop.
  auto& events = eng_.events();
  for (auto names : {std::span<const std::string_view>(game::launch_event::kNames),
                     std::span<const std::string_view>(game::EVT_LOGIN_NAMES),
                     std::span<const std::string_view>(game::game_event::kNames)}) {
    for (std::string_view name : names) {
      auto id = Id(name);
      ASSERT_TRUE(id) << name;
      EXPECT_EQ(events.NameOf(*id), std::string(name));
    }
  }
  EXPECT_EQ(game::EVTID::COMMAND_BEGIN, 403);
  EXPECT_EQ(game::EVTID::ALLIANCE_ACT_PICK_CONFIRM_OPEN, 572);
  EXPECT_EQ(Id("GAME_LANGUAGE_CHANGED"), game::EVTID::GAME_LANGUAGE_CHANGED);
}

TEST_F(EventIdsTest, GameBlockIsUniqueAboveTheFixedNamesWithTestBattleStartLast) {
  game::game_event::Init();
  const auto& names = game::game_event::kNames;
  int highest = 0;
  std::set<int> ids;
  for (std::string_view name : names) {
    int id = *Id(name);
    // insert reports false for an id already in the set, so a failure names the second event that
    // uses it.
    EXPECT_TRUE(ids.insert(id).second) << name;
    highest = std::max(highest, id);
  }
  EXPECT_EQ(std::size(names), ids.size());
  EXPECT_EQ(names[std::size(names) - 1], "TEST_BATTLE_START");
  EXPECT_EQ(highest, *Id("TEST_BATTLE_START"));
  EXPECT_GT(*Id("ALLIANCE_ACT_ABORT_CONFIRM_CLOSE"), 572);
}

TEST_F(EventIdsTest, DefiningANameAgainTakesTheNewIdAndTellsTheEngineBothPairs) {
  const std::string_view ab[] = {"A", "B"};
  const std::string_view a[] = {"A"};
  // Ids start one above the given base: 700 makes A 701 and B 702. Defining A again from 800 moves
  // its lookup to 801, while the engine still resolves the old 701 to A, so both numbers lead to
  // the same name. B, absent from the second call, keeps 702.
  game::g_EVTID().fnDefineGameEvent(ab, 700);
  EXPECT_EQ(Id("A"), 701);
  EXPECT_EQ(Id("B"), 702);
  game::g_EVTID().fnDefineGameEvent(a, 800);
  EXPECT_EQ(Id("A"), 801);
  EXPECT_EQ(eng_.events().NameOf(701), "A");
  EXPECT_EQ(eng_.events().NameOf(801), "A");
  EXPECT_EQ(eng_.events().NameOf(702), "B");
}

TEST_F(EventIdsTest, ObjectMessagesCountFromFiveHundredAcrossDefinitions) {
  game::game_message::Init();
  EXPECT_EQ(game::g_OBJMSGID().Find("TEAM_APPEND_ACTOR"), 500);
  EXPECT_EQ(game::g_OBJMSGID().Find("BATTLE_START"), 501);
  EXPECT_EQ(game::OBJMSGID::BATTLE_START, 501);
  const std::string_view more[] = {"EXTRA"};
  // No base is passed: the counter carries on after the two messages defined by Init, so EXTRA
  // gets 502. Unlike events, the first message takes 500 itself. Numbers can therefore coincide,
  // as 501 is both BATTLE_START here and a game event.
  game::g_fnDefineObjectMessage(more);
  EXPECT_EQ(game::g_OBJMSGID().Find("EXTRA"), 502);
  // Object messages are not game events.
  EXPECT_NE(eng_.events().NameOf(500), "TEAM_APPEND_ACTOR");
}

// Each stage may define an enumeration again with other members. MainBase is missing from
// EGameState until the login stage, and Gate is missing from ECommandLoadingType until the game
// stage. An unknown member gives nullopt, which keeps it apart from real values such as 0 and -1.
TEST_F(EventIdsTest, EnumerationsAreReplacedWholeStageByStage) {
  auto& enums = game::g_enums();
  EXPECT_EQ(enums.Value("EGameState", "Main"), 4);
  EXPECT_EQ(enums.Value("EGameState", "MainBase"), std::nullopt);
  EXPECT_EQ(enums.Value("EInputType", "Move"), 2);
  EXPECT_FALSE(enums.Has("ECommandLoadingType"));

  game::login_enum::Init();
  EXPECT_EQ(enums.Value("EGameState", "None"), -1);
  EXPECT_EQ(enums.Value("EGameState", "Count"), 13);
  EXPECT_EQ(enums.Value("EGameState", "MainBase"), 6);
  EXPECT_EQ(enums.Value("ECommandLoadingType", "Common"), 0);
  EXPECT_EQ(enums.Value("ECommandLoadingType", "Gate"), std::nullopt);
  EXPECT_EQ(enums.Value("E3rdPfCode", "GooglePlay"), 2);

  game::game_enum::Init();
  EXPECT_EQ(enums.Value("ECommandLoadingType", "Gate"), 1);
  // Two member names may share one value, so a value does not always lead back to a single name.
  EXPECT_EQ(enums.Value("EHexaObjectType", "Other"), enums.Value("EHexaObjectType", "None"));
  EXPECT_EQ(enums.Value("ERoleRelation", "Unknown"), enums.Value("ERoleRelation", "None"));
  EXPECT_EQ(enums.Value("EMapMarchType", "Guide"), 100);
  EXPECT_EQ(enums.Value("ECurrencyType", "Diamond_Sys"), 1000);
  EXPECT_EQ(enums.Value("EBuildingType", "NoSuchMember"), std::nullopt);
  for (std::string_view name : game::game_enum::kNames) EXPECT_TRUE(enums.Has(name)) << name;
}

// Needs no fixture because it reads compiled types, not the tables filled at run time. These
// values must match those looked up by name, such as EGameState None at -1 and Count at 13.
TEST(Enumerations, CppTypesCarryTheSameValues) {
  EXPECT_EQ(static_cast<int>(game::EGameState::None), -1);
  EXPECT_EQ(static_cast<int>(game::EGameState::Count), 13);
  EXPECT_EQ(game::EHexaObjectType::Other, game::EHexaObjectType::None);
  EXPECT_EQ(static_cast<int>(game::EbstractItemType::VIP), 10);
  EXPECT_EQ(static_cast<int>(game::ECommandLoadingType::BattleStart), 3);
  // The square of a rounded root need not be exactly 3, so the comparison allows a few units in
  // the last place.
  EXPECT_DOUBLE_EQ(game::g_const_sqrt_3 * game::g_const_sqrt_3, 3.0);
}

}  // namespace

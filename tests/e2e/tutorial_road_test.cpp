// The tutorial over TCP with the local server: an account stopped mid-tutorial resumes at its next
// guide and the server logs each start and finish with its id; an account with the tutorial done
// starts none; a recommended task's go button plays its guide once, then goes to the feature.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/guide/ui_guide_indicator.h"
#include "game/script/player/player_attribute.h"
#include "support/loopback_road.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;

class TutorialRoad : public test_support::LoopbackRoad {
 protected:
  TutorialRoad() : LoopbackRoad("UTC") {}
  void SetUp() override { eng_.device().guide_enabled = true; }

  // The guide messages the server logged, as "START 10" or "FINISH 10", in order.
  std::vector<std::string> GuideLog() {
    const std::regex message(R"(recv \d+ C2S_SET_GUIDE_(START|FINISH) [^}]*Value=(\d+))");
    std::vector<std::string> out;
    std::smatch m;
    for (const std::string& line : server_->log())
      if (std::regex_search(line, m, message)) out.push_back(m[1].str() + " " + m[2].str());
    return out;
  }
  CGuideMgr& Guide() { return *g_game_client->mgr_guide; }
  // The guide of the step file that follows the tutorial battle 170, where the sample stopped.
  static std::string NextGuide() {
    std::ifstream in(std::string(CLIENT_ASSETS_DIR) + "/guide.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string all = text.str();
    return std::regex_search(all, m, std::regex(R"re(<guide id="(\d+)" after="170")re")) ? m[1].str() : "";
  }
};

TEST_F(TutorialRoad, AnAccountStoppedMidTutorialResumesAtItsNextGuide) {
  StartServer(Account("tutorial_resume.json"));
  EnterTheGame();
  const std::string next = NextGuide();
  ASSERT_FALSE(next.empty());
  // The next guide plays on the world map (180: the ship sails home, which takes the clock).
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    const std::vector<std::string> log = GuideLog();
    return std::find(log.begin(), log.end(), "FINISH " + next) != log.end();
  }, std::chrono::seconds(10)));
  Settle();
  EXPECT_TRUE(Guide().IsGuideInfoFinished(10)) << "the opening, finished before";
  const std::vector<std::string> log = GuideLog();
  const auto first_start = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("START", 0) == 0; });
  ASSERT_NE(first_start, log.end());
  EXPECT_EQ(*first_start, "START " + next) << "the opening is not played again";
  // A started guide's finish comes after its start; a recommended task the account has already
  // done (409: it is in an alliance) is only reported finished.
  for (std::size_t k = 0; k < log.size(); ++k)
    if (log[k].rfind("FINISH ", 0) == 0) {
      const auto start = std::find(log.begin(), log.end(), "START " + log[k].substr(7));
      if (start != log.end()) { EXPECT_LT(start - log.begin(), static_cast<long>(k)) << log[k]; }
    }
  // Right after the last guide, the bar is built again (190) so that the heroes' button shows.
  if (next == "180") {
    EXPECT_THAT(log, ElementsAre("FINISH 409", "START 180", "FINISH 180", "START 190", "FINISH 190"));
  }
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(TutorialRoad, AnAccountWithTheTutorialDoneStartsNoGuide) {
  StartServer(Account("existing_role.json"));
  EnterTheGame();
  Settle();
  EXPECT_EQ(Guide().GetCurrentGuideInfoId(), -1);
  EXPECT_TRUE(Guide().IsAllGuideInfoFinished());
  for (const std::string& line : GuideLog()) EXPECT_EQ(line.rfind("START", 0), std::string::npos) << line;
}

// A recommended guide starts only while no other runs: here the main tutorial is done.
TEST_F(TutorialRoad, TheRecommendedTasksGoButtonPlaysItsGuideOnceThenOpensTheHeroes) {
  StartServer(Account("tutorial_resume.json", [](nlohmann::json& d) {
    d["enter"]["reply"]["GuideProcessBitArray"] = "0000000000000000000000000000000000000000000001";
  }));
  EnterTheGame();
  ASSERT_TRUE(Guide().IsAllGuideInfoFinished());
  const std::string go = "CTaskMainUI/CTaskPrefab/CTaskCategoryPrefab_1/CTaskItemPrefab_1_1000004/7";
  auto press = [&] {
    eng_.Call("open", [] { game::Raise(EVTID::TASK_MAIN_OPEN, 1); });
    EXPECT_TRUE(Pump([&] { return test_support::ControlShows(go); })) << "the task's go button";
    EXPECT_TRUE(ui_touch::Touch(go));
    Settle();
  };
  eng_.events().ClearHistory();
  press();
  EXPECT_EQ(RaisedCount(EVTID::FIRST_OPEN_RECOMMEND_TASK_1000004), 1);
  EXPECT_EQ(Guide().GetCurrentGuideInfoId(), 404) << "it highlights the hero button";
  EXPECT_EQ(eng_.settings().GetString("recommend_task_1000004", ""), "first_open");
  // The bar folds out, its hero button flies to the middle of the screen and back, then is
  // highlighted.
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return test_support::ScreenShows(eng_, "CGuideIndicatorUI");
  }));
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_PARTICLE_PLAY), 1);
  EXPECT_EQ(RaisedCount(EVTID::GUIDE_FLY_END), 1);
  // The highlighted button opens the heroes; the guide is removed at its last action, unfinished.
  ASSERT_TRUE(ui_touch::Touch("CMainRightDownFunUI/CMainDownFunPrefab/hero/0"));
  ASSERT_TRUE(Pump([&] { return test_support::ScreenShows(eng_, "CHeroMainUI"); }));
  Settle();
  EXPECT_EQ(Guide().GetCurrentGuideInfoId(), -1);
  EXPECT_FALSE(Guide().IsGuideInfoFinished(404));
  EXPECT_FALSE(test_support::ScreenShows(eng_, "CGuideIndicatorUI")) << "the highlight went with its action";
  eng_.Call("back", [] { CUIManage::Singleton().CloseStack(); });
  // The second press goes straight to the heroes.
  eng_.events().ClearHistory();
  press();
  EXPECT_EQ(RaisedCount(EVTID::FIRST_OPEN_RECOMMEND_TASK_1000004), 0) << "played once";
  EXPECT_EQ(RaisedCount(EVTID::HERO_MAIN_OPEN), 1);
  const std::vector<std::string> log = GuideLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "START 404"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "FINISH 404"), 0);
}

// Guide 409 highlights the bottom bar's alliance button for a player outside any alliance and
// lets the highlight go once the recommended alliances show.
TEST_F(TutorialRoad, TheAllianceTasksGuideLetsItsHighlightGoOnceTheAllianceListShows) {
  StartServer(Account("tutorial_resume.json", [](nlohmann::json& d) {
    nlohmann::json& enter = d["enter"]["reply"];
    enter["GuideProcessBitArray"] = "0000000000000000000000000000000000000000000001";
    enter.erase("S2CSynPlayerAlliance");
    enter["TaskList"]["Task"] = nlohmann::json::array({{{"TaskID", 1000009}, {"Status", 1}, {"Progress", 0}}});
    d["rules"].push_back({{"on", "C2S_GET_RECOMMEND_ALLIANCE_LIST"},
                          {"send", nlohmann::json::array({{{"record",
                                                            {{"Result", 0},
                                                             {"AllianceBaseData",
                                                              nlohmann::json::array({{{"AllianceUid", "6001"},
                                                                                      {"FlagId", 20907},
                                                                                      {"LangId", 1},
                                                                                      {"Name", "Falcons"},
                                                                                      {"MemberNum", 30},
                                                                                      {"JoinType", 1}}})}}}}})}});
  }));
  EnterTheGame();
  ASSERT_TRUE(Guide().IsAllGuideInfoFinished());
  ASSERT_FALSE(g_game_client->player_attribute->HasInAlliance());
  const std::string go = "CTaskMainUI/CTaskPrefab/CTaskCategoryPrefab_1/CTaskItemPrefab_1_1000009/7";
  eng_.Call("open", [] { game::Raise(EVTID::TASK_MAIN_OPEN, 1); });
  ASSERT_TRUE(Pump([&] { return test_support::ControlShows(go); })) << "the task's go button";
  ASSERT_TRUE(ui_touch::Touch(go));
  Settle();
  EXPECT_EQ(Guide().GetCurrentGuideInfoId(), 409);
  ASSERT_TRUE(test_support::ScreenShows(eng_, "CGuideIndicatorUI"));
  const std::string button = "CMainRightDownFunUI/CMainDownFunPrefab/alliance/0";
  ASSERT_TRUE(ui_touch::Touch(button));
  ASSERT_TRUE(Pump([&] { return test_support::ScreenShows(eng_, "CAllianceListUI"); }));
  EXPECT_TRUE(Pump([&] { return Guide().GetCurrentGuideInfoId() == -1; })) << "the guide ends with the list";
  Settle();
  EXPECT_FALSE(test_support::ScreenShows(eng_, "CGuideIndicatorUI")) << "the highlight went with the list";
  EXPECT_TRUE(test_support::ScreenShows(eng_, "CAllianceListUI"));
  const std::vector<std::string> log = GuideLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "START 409"), 1);
  EXPECT_TRUE(server_->failures().empty());
}


// The recommended tasks that lead into the city or onto the world map: the go button's first
// press plays the guide, which switches to the scene, highlights the building or the nearest map
// object, and lets go once a touch at the highlight opens the task's screen.
struct RecommendedCase {
  int task, guide;
  const char* screen;
};

class RecommendedGuideRoad : public TutorialRoad, public ::testing::WithParamInterface<RecommendedCase> {};

TEST_P(RecommendedGuideRoad, ItsGuideLeadsToTheFeatureOnTheFirstPress) {
  const RecommendedCase c = GetParam();
  StartServer(Account("map_popups.json", [&](nlohmann::json& d) {
    d["enter"]["reply"]["TaskList"]["Task"] = nlohmann::json::array({{{"TaskID", c.task}, {"Status", 1}, {"Progress", 0}}});
  }));
  EnterTheGame();
  Settle();
  ASSERT_EQ(Guide().GetCurrentGuideInfoId(), -1);
  const std::string go = "CTaskMainUI/CTaskPrefab/CTaskCategoryPrefab_1/CTaskItemPrefab_1_" + std::to_string(c.task) + "/7";
  eng_.Call("open", [] { game::Raise(EVTID::TASK_MAIN_OPEN, 1); });
  ASSERT_TRUE(Pump([&] { return test_support::ControlShows(go); })) << "the task's go button";
  ASSERT_TRUE(ui_touch::Touch(go));
  // The scene loads; the highlight settles on its target.
  const auto* indicator =
      dynamic_cast<const CGuideIndicatorUI*>(CUIManage::Singleton().GetUIController(CGuideIndicatorUI::kTypeName));
  ASSERT_NE(indicator, nullptr);
  const auto highlighted = [&] {
    return indicator->IsShowing() && indicator->ui_main->mask_info && indicator->ui_main->mask_info->w > 0;
  };
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return Guide().GetCurrentGuideInfoId() == c.guide && highlighted();
  }, std::chrono::seconds(10)))
      << "guide " << Guide().GetCurrentGuideInfoId() << ":" << eng_.guide().CurrentActionIndex() << " " << Ids();
  EXPECT_FALSE(test_support::ScreenShows(eng_, c.screen));
  const CGuideMaskInfo m = *indicator->ui_main->mask_info;
  // A touch of the scene beside the highlight is caught; one at its centre opens the screen.
  eng_.console().Clear();
  const double bx = m.x + m.w + 40 < 1280 ? m.x + m.w + 40 : m.x - 40;
  eng_.Call("beside", [&] {
    eng_.states().Input(1, 0, 0, bx, m.y + m.h / 2);
    eng_.states().Input(1, 1, 0, bx, m.y + m.h / 2);
  });
  EXPECT_THAT(eng_.console().Lines(), ::testing::Contains(::testing::HasSubstr("the tutorial's highlight catches")));
  eng_.Call("centre", [&] {
    eng_.states().Input(1, 0, 0, m.x + m.w / 2, m.y + m.h / 2);
    eng_.states().Input(1, 1, 0, m.x + m.w / 2, m.y + m.h / 2);
  });
  ASSERT_TRUE(Pump([&] {
    eng_.Advance(0.05);
    return test_support::ScreenShows(eng_, c.screen);
  }, std::chrono::seconds(10)))
      << Ids();
  ASSERT_TRUE(Pump([&] { return Guide().GetCurrentGuideInfoId() == -1; })) << "removed at its last action";
  EXPECT_FALSE(Guide().IsGuideInfoFinished(c.guide));
  Settle();
  EXPECT_FALSE(test_support::ScreenShows(eng_, "CGuideIndicatorUI"));
  EXPECT_TRUE(server_->failures().empty());
}

INSTANTIATE_TEST_SUITE_P(CityAndMap, RecommendedGuideRoad,
                         ::testing::Values(RecommendedCase{1000005, 405, "CPveMainUI"},
                                           RecommendedCase{1000006, 406, "CBuildingArmyMainUI"},
                                           RecommendedCase{1000007, 407, "CTechMainUI"},
                                           RecommendedCase{1000008, 408, "CBuildingHeadquarterMainUI"},
                                           RecommendedCase{1000010, 410, "CSandtableMainBaseUI"},
                                           RecommendedCase{1000011, 411, "CSandtableResourcePointUI"}));

}  // namespace

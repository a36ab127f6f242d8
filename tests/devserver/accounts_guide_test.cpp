// Every sample account but those that play the tutorial holds a finished main tutorial (guide 180,
// which the client takes for the guides it follows, the opening and the battle) with every guarded
// ability's guide finished, so its plays run with the tutorial on as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace {

// What the local server lays under every enter reply that does not set the field.
constexpr const char* kServerDefault =
    "000000040000000100000000000000000000000000000100000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000c";

TEST(SampleAccounts, HoldAFinishedMainTutorialExceptTheTutorialPlays) {
  // The new role, the one stopped mid-tutorial, and the one whose campaign battles teach the abilities.
  const std::set<std::string> plays_tutorial = {"new_role.json", "tutorial_resume.json", "first_campaign.json"};
  engine::Engine eng({});
  int walked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DEVSERVER_ACCOUNTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json account = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(account.is_discarded()) << entry.path();
    std::string progress = kServerDefault;
    if (account.contains("enter") && account["enter"].contains("reply") &&
        account["enter"]["reply"].contains("GuideProcessBitArray"))
      progress = account["enter"]["reply"]["GuideProcessBitArray"].get<std::string>();
    engine::GuideRunner& runner = eng.guide();
    ASSERT_TRUE(runner.LoadState("0" + progress)) << entry.path();
    runner.SetLastGuide(180);
    const std::string name = entry.path().filename().string();
    const bool finished = runner.IsFinished(180) && runner.IsFinished(30) && runner.IsFinished(60) &&
                          runner.IsFinished(550) && runner.IsFinished(551);
    EXPECT_EQ(finished, plays_tutorial.count(name) == 0) << name;
    ++walked;
  }
  EXPECT_GT(walked, 10);
}

}  // namespace

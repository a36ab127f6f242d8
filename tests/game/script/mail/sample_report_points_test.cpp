// Every report mail of the sample account descriptions points to a grid of the world map: its
// point is a spot id (the packing the client decodes), never another kind of id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/script/common/common_function.h"
#include "game/script/mail/mail_msg.h"

namespace {

using nlohmann::json;

// The world map's grids lie within this distance of the origin on both axes.
constexpr int64_t kMapReach = 320;

void EachObject(const json& value, const std::function<void(const json&)>& visit) {
  if (value.is_object()) visit(value);
  if (value.is_structured())
    for (const json& child : value) EachObject(child, visit);
}

TEST(SampleReportPoints, EveryReportOfEveryAccountLiesOnTheMap) {
  int reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DEVSERVER_ACCOUNTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream bytes;
    bytes << in.rdbuf();
    const json account = json::parse(bytes.str());
    EachObject(account, [&](const json& mail) {
      const auto function = mail.find("FunctionId");
      const auto point = mail.find("ParamU64_1");
      if (function == mail.end() || point == mail.end() || !function->is_number_integer() || !point->is_string()) return;
      const auto id = function->get<int64_t>();
      if (id <= static_cast<int64_t>(game::EMailFunctionId::System_LeagueInvite) ||
          id >= static_cast<int64_t>(game::EMailFunctionId::League_Normal))
        return;
      ++reports;
      const std::string text = point->get<std::string>();
      const std::optional<game::GridMapXY> at = game::g_fnSpotIdToGridMapXY(text);
      ASSERT_TRUE(at) << entry.path().filename() << ": " << text;
      EXPECT_LE(std::abs(at->x), kMapReach) << entry.path().filename() << " mail " << mail.value("MailId", "") << ": "
                                            << text;
      EXPECT_LE(std::abs(at->y), kMapReach) << entry.path().filename() << " mail " << mail.value("MailId", "") << ": "
                                            << text;
    });
  }
  EXPECT_GT(reports, 0);
}

}  // namespace

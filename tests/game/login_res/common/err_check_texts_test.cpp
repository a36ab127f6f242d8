// Every refusal a result checker can show has a text in the sample dictionary that a player can
// read: a sentence, never the key, the enumeration or a member's name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/loading/load_scripts.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/backpack/item_one.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/ranking_list/ranking_list_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/mail/mail_msg.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/points_activity.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/sandtable/sandtable_map_mgr.h"
#include "game/script/shop/shop_mgr.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/task/task_daily.h"
#include "game/script/task/task_list.h"
#include "game/script/tech/tech_item.h"
#include "game/script/alliance/alliance_war_mgr.h"

namespace {

using game::EnumMember;

// The checkers the game makes, by the name each is made with.
const std::map<std::string, std::span<const EnumMember>>& Checkers() {
  // Each key is the name passed when the checker is made, which is also the prefix of its
  // dictionary keys. It need not match the enumeration: "EFortressErr" goes with EFortErr_members.
  // A new checker needs a row here, or the comparison with the sources fails.
  static const std::map<std::string, std::span<const EnumMember>> checkers = {
      {"EBuffErr", game::EBuffErr_members},
      {"ETechTreeErr", game::ETechTreeErr_members},
      {"ETaskErr", game::ETaskErr_members},
      {"EDailyTaskChangeStatusErr", game::EDailyTaskChangeStatusErr_members},
      {"EDailyTaskRefreshErr", game::EDailyTaskRefreshErr_members},
      {"EHeroErr", game::EHeroErr_members},
      {"EBuildingErr", game::EBuildingErr_members},
      {"EPackageErr", game::EPackageErr_members},
      {"EItemComposeErr", game::EItemComposeErr_members},
      {"ESupplyResErr", game::ESupplyResErr_members},
      {"EItemUseErr", game::EItemUseErr_members},
      {"EMapArmyStatusErr", game::EMapArmyStatusErr_members},
      {"EAllianceGiftErr", game::EAllianceGiftErr_members},
      {"ESetAllianceRelationErr", game::ESetAllianceRelationErr_members},
      {"ESearchAllianceErr", game::ESearchAllianceErr_members},
      {"EAllianceTerritoryErr", game::EAllianceTerritoryErr_members},
      {"EMailErr", game::EMailErr_members},
      {"EChatErr", game::EChatErr_members},
      {"EPointsActBonusErr", game::EPointsActBonusErr_members},
      {"EAllianceFestErr", game::EAllianceFestErr_members},
      {"EPlayerShopErr", game::EPlayerShopErr_members},
      {"EMissionErr", game::EMissionErr_members},
      {"ERechargeAcErr", game::ERechargeAcErr_members},
      {"ECoordinateOperationErr", game::ECoordinateOperationErr_members},
      {"EFriendAddErr", game::EFriendAddErr_members},
      {"EFriendDelEr", game::EFriendDelEr_members},
      {"EFriendApplyErr", game::EFriendApplyErr_members},
      {"ERankingListErr", game::ERankingListErr_members},
      {"EFortressErr", game::EFortErr_members},
      {"EFortMoveErr", game::EFortMoveErr_members},
      {"ELordFortressErr", game::ELordFortressErr_members},
      {"EAssembleErr", game::EAssembleErr_members},
      {"ERallyLookupSpyReport", game::ERallyLookupSpyReport_members},
  };
  return checkers;
}

// The names that the game's sources make checkers with.
std::set<std::string> NamesInTheSources() {
  std::set<std::string> names;
  // The whitespace class also matches line breaks, so a call whose name stands on the next line is
  // found. Only a literal name directly after the parenthesis is captured; one passed through a
  // variable would be missed.
  const std::regex made(R"(g_fnCreateErrCheckFunc\(\s*"(\w+)\")");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(CLIENT_SOURCE_DIR) + "/game")) {
    // Headers are skipped, so a checker made in one would not be counted.
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators point into this string, so it must be a named object that outlives the
    // loop; iterating over a temporary from str() would leave them dangling.
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), made), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

// Why a text is no sentence a player reads, or "" when it is one.
std::string NotASentence(const std::string& text, const std::string& enum_name, std::string_view member) {
  // The checks run in order and the first failure gives the reason. The cast is needed because
  // isupper is undefined for negative char values, which bytes of UTF-8 text can be.
  if (text.empty() || !std::isupper(static_cast<unsigned char>(text.front()))) return "it does not begin a sentence";
  if (text.find(' ') == std::string::npos) return "it is one word";
  if (text.find(enum_name) != std::string::npos) return "it names the enumeration";
  // This is a plain, case-sensitive substring search, so a member named with an ordinary word also
  // rules out that word, spelled the same way, in its own text.
  if (text.find(member) != std::string::npos) return "it names the member";
  // An identifier: a capital inside a word, an underscore, or a point between letters.
  static const std::regex identifier(R"([a-z][A-Z]|[A-Z]{2}[a-z]|_|[A-Za-z]\.[A-Za-z])");
  // "WOVErr" is caught through "VEr", two capitals before a small letter. A word wholly in
  // capitals passes, and so does a full stop followed by a space, since the point must have
  // letters on both sides.
  if (std::regex_search(text, identifier)) return "it holds an identifier";
  return "";
}

TEST(ErrCheckTexts, TheCheckersListedAreTheOnesTheGameMakes) {
  std::set<std::string> listed;
  for (const auto& [name, members] : Checkers()) listed.insert(name);
  // Equality works both ways: a checker missing from the table fails, and so does a row whose
  // checker is no longer made.
  EXPECT_EQ(NamesInTheSources(), listed);
}

TEST(ErrCheckTexts, EveryKeyOfEveryCheckerHasASentenceInTheSampleDictionary) {
  engine::Engine eng({.resource_root = CLIENT_ASSETS_DIR});
  // The files must be loaded before the loop, which looks up each key in this one English
  // dictionary.
  for (std::string_view path : game::load_scripts::kDictionaries) eng.dictionary().Load(path, "EN");
  for (std::string_view path : {"/language/lang_common_messagebox.xml", "/language/lang_login.xml"})
    eng.dictionary().Load(path, "EN");
  int keys = 0;
  for (const auto& [name, members] : Checkers()) {
    const game::CErrCheckFunc check = game::g_fnCreateErrCheckFunc(name, members);
    for (const EnumMember& m : members) {
      // The value 0 is not counted as a refusal and needs no text.
      if (m.value == 0) continue;
      // The key joins the checker's name and the member's name with a point, as in
      // "ESupplyResErr.DiamondNotEnough".
      const std::string key = name + "." + std::string(m.name);
      SCOPED_TRACE(key);
      ++keys;
      EXPECT_FALSE(check.Key(m.value).empty());
      // Translate gives back the key itself when there is no text, so absence has to be ruled out
      // first. The ASSERT ends the whole test at the first missing key, and the trace above names
      // it.
      ASSERT_TRUE(eng.dictionary().Has(key)) << "no text";
      const std::string text = eng.dictionary().Translate(key);
      EXPECT_EQ(NotASentence(text, name, m.name), "") << text;
    }
  }
  // Without this floor, empty member lists would let the loop pass without checking anything.
  EXPECT_GT(keys, 100);
}

TEST(ErrCheckTexts, TheSentenceCheckRefusesWhatOnlyRestatesTheKey) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"Buff error: PlayerErr", "it names the member"},
      {"Item error: ESupplyResErr.DiamondNotEnough", "it names the enumeration"},
      {"Item error: WOVErr", "it holds an identifier"},
      {"not enough diamonds", "it does not begin a sentence"},
      {"Refused", "it is one word"},
      {"Error item_err", "it holds an identifier"},
      {"You do not have enough diamonds.", ""},
  };
  // The enumeration and member names stay fixed, so each text reaches the rule it is meant for:
  // "WOVErr" contains neither name and gets as far as the identifier rule.
  for (const auto& c : cases) EXPECT_EQ(NotASentence(c.text, "ESupplyResErr", "PlayerErr"), c.why) << c.text;
}

}  // namespace

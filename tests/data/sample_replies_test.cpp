// The single replies of the sample accounts agree with what their screens show. An attribute push
// after a spend or a gain moves its figure by that change, worked out as the client works out the
// figure it shows (the shop's price, the pack's price, the fund's daily
// diamonds, the product's diamonds, the mission's stamina, a resource pack's use value, a sale's
// gold, a collected invitation income, a claimed VIP level's gold, a festival's or a phase's
// reward, a task's or an alliance gift's reward, the price of stamina or of a new name); a ranking
// lists its entries by the
// figure it ranks, each as the player's or alliance's summary gives it; and each resource
// building and resource point names the resource it yields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_enum.h"
#include "game/script/pve/ui_battle_result_pve.h"
#include "game/script/purchase_mgr.h"
#include "support/game_road.h"
#include "tools/devserver/account.h"
#include "tools/devserver/record_json.h"
#include "tools/devserver/values.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;
using nlohmann::json;
namespace MSGID = game::MSGID;

devserver::Account Load(const std::string& name) {
  std::string error;
  std::optional<devserver::Account> account = devserver::LoadAccount(fs::path(DEVSERVER_ACCOUNTS_DIR) / name, &error);
  EXPECT_TRUE(account) << name << ": " << error;
  return account.value_or(devserver::Account{});
}

// A whole number of a record, written as a number or as decimal text; 0 when absent.
int64_t Number(const json& record, const std::string& field) {
  const auto it = record.find(field);
  if (it == record.end()) return 0;
  if (it->is_number_integer()) return it->get<int64_t>();
  int64_t value = 0;
  if (it->is_string()) std::from_chars(it->get_ref<const std::string&>().data(),
                                       it->get_ref<const std::string&>().data() + it->get_ref<const std::string&>().size(), value);
  return value;
}

// The first rule of the request whose match is the given one.
const devserver::Rule* RuleOf(const devserver::Account& account, int on, const json& match) {
  for (const devserver::Rule& rule : account.rules)
    if (rule.on == on && rule.match == match) return &rule;
  return nullptr;
}

const json* SentOf(const devserver::Rule& rule, int id) {
  for (const devserver::Message& m : rule.send)
    if (m.id == id) return &m.record;
  return nullptr;
}

// The fields a figure of the attributes is made of.
struct Figure {
  const char* name;
  std::vector<const char*> fields;
};
const Figure kDiamonds{"diamonds", {"DiamondSys", "DiamondBuy"}};
const Figure kGold{"gold", {"Gold"}};
const Figure kStamina{"stamina", {"TiliVal"}};
const Figure kCrystal{"crystal", {"Res1"}};

int64_t Sum(const json& record, const Figure& figure) {
  int64_t sum = 0;
  for (const char* field : figure.fields) sum += Number(record, field);
  return sum;
}

class SampleReplies : public test_support::GameRoad {
 protected:
  void SetUp() override { LoadGameWith({}); }
};

// A rule's attribute push, laid with the values as the rule leaves them, moves its figure from
// what the enter reply names by what the client works out for that change; every other attribute
// it names is the enter reply's as the rule leaves it, so that the next entry agrees. The nth rule
// of a request and match follows the earlier ones, as a second purchase follows the first.
TEST_F(SampleReplies, APushAfterASpendOrAGainMovesItsFigureByWhatTheClientShowsAndNamesTheRestAsTheEntryDoes) {
  // What a rule's messages name once its changes are made.
  struct After {
    const devserver::Rule& rule;
    devserver::NamedValues values;
    json Laid(const char* cls, const json& record) const {
      devserver::NamedValues copy = values;
      devserver::SendTimes times(1700000100);
      times.values = &copy;
      std::string why;
      auto normal = devserver::NormalFields(cls, {&record, "record"}, times, &why);
      EXPECT_TRUE(normal) << why;
      return normal.value_or(json::object());
    }
  };
  struct Case {
    const char* account;
    int on;
    json match;
    int nth;
    Figure figure;
    std::function<int64_t(const devserver::Account&, const After&)> change;  // as the client shows it
    std::vector<std::pair<int, json>> first = {};  // requests answered before, by their first rule
    json request = nullptr;                         // the request's fields, when more than the match
  };
  const auto product = [](const devserver::Account& account, const After& after, int32_t id) -> int64_t {
    for (const json& wov : account.enter_reply["GameWovArray"]["GameWov"]) {
      if (wov.value("WovFileName", "") == "recharge.wov") {
        EXPECT_TRUE(game::wov_recharge->LoadMessageBaseData("recharge.wov", wov.value("WovData", "")));
      }
    }
    // The client counts the bonus with the count of purchases it holds at the verdict: the last
    // one named before it, by the enter reply or by the rule's own sync.
    game::CPurchaseItem item(id);
    const auto count_of = [&](const json& sync) {
      for (const json& data : sync.value("RechargeData", json::array()))
        if (Number(data, "Id") == id) item.purchase_count = static_cast<int32_t>(Number(data, "LimitCount"));
    };
    count_of(after.Laid("CProtoS2CRechargeDataSyn", account.enter_reply["S2CRechargeDataSyn"]));
    for (const devserver::Message& m : after.rule.send) {
      if (m.id == MSGID::S2C_NOTIFY_PAY_RESULT) break;
      if (m.id == MSGID::S2C_RECHARGE_DATA_SYN) count_of(after.Laid("CProtoS2CRechargeDataSyn", m.record));
    }
    return item.DiamondsOfPurchase();
  };
  const auto shop = [](int32_t item, int64_t count) {
    const game::CItemOne one(item, 0, game::wov_item->GetDataSafe(item));
    return -count * one.GetDiscountUnitPrice(static_cast<int>(game::EPriceType::Gold)).value_or(0);
  };
  const auto pack = [](int32_t tid, int32_t chest) {
    game::CProtoRechargeActivityInfo info;
    info.Tid = tid;
    info.ChestId = chest;
    return -game::CRechargeActivity(info).RechargePriceValue().value_or(0);
  };
  // The income the invitations list showed the invitee waiting with, before it was collected.
  const auto income = [](const devserver::Account& account, const std::string& invitee) -> int64_t {
    for (const devserver::Rule& list : account.rules) {
      if (list.on != MSGID::C2S_GET_INVITEES_LIST) continue;
      const json* reply = SentOf(list, MSGID::S2C_GET_INVITEES_LIST_RESP);
      if (!reply) continue;
      const json laid = After{list, account.values}.Laid("CProtoS2CGetInviteesListResp", *reply);
      for (const json& row : laid.value("InviteesInfo", json::array()))
        if (row.value("RoleId", "") == invitee) return Number(row, "CurIncome");
    }
    return 0;
  };
  const auto item = [](int32_t id) { return game::CItemOne(id, 0, game::wov_item->GetDataSafe(id)); };
  const auto vip_gold = [](int64_t level) { return game::wov_vip->GetDataSafe(level)->GetInt("Gold").value_or(0); };
  // The gold a won battle's reply lists, as the result screen kinds its bonuses.
  const auto battle_gold = [](const After& after) {
    int64_t sum = 0;
    if (const json* end = SentOf(after.rule, MSGID::S2C_PVE_BATTLE_END_RESP))
      for (const json& bonus : end->value("BonusItem", json::array()))
        if (game::g_fnPveBonusKind(Number(bonus, "BonusType"), Number(bonus, "SubItemId")) ==
            static_cast<int>(game::EbstractItemType::GOLD))
          sum += Number(bonus, "Num");
    return sum;
  };
  // The amount of one kind a listed reward brings, as its notice names it: the first reply to
  // `list`, laid, followed down `path` (a field, a list or one record, and the key its records
  // are chosen by), `count` summed over the items at its end whose Type is `kind`.
  struct Step {
    const char* list;
    const char* key = nullptr;
    int64_t at = 0;
  };
  const auto listed = [](const devserver::Account& account, int list, const char* cls, std::vector<Step> path,
                         int64_t kind, const char* count) {
    for (const devserver::Rule& r : account.rules) {
      if (r.on != list || r.send.empty()) continue;
      std::vector<json> level = {After{r, account.values}.Laid(cls, r.send.front().record)};
      for (const Step& step : path) {
        std::vector<json> next;
        for (const json& record : level)
          if (const auto it = record.find(step.list); it != record.end())
            for (const json& row : it->is_array() ? *it : json::array({*it}))
              if (!step.key || Number(row, step.key) == step.at) next.push_back(row);
        level = std::move(next);
      }
      int64_t sum = 0;
      for (const json& reward : level)
        if (Number(reward, "Type") == kind) sum += Number(reward, count);
      return sum;
    }
    return int64_t{0};
  };
  const auto stamina = [](int32_t mission, int64_t plays) {
    return -plays * game::wov_pve_mission->GetDataSafe(mission)->GetInt("Vitality").value_or(0);
  };
  const auto parameter = [](int id) { return game::g_fnGetParameterValue(id, 0).AsInt(); };
  // The diamonds the entry's gift list shows on the gift of that index.
  const auto gift = [](const devserver::Account& account, const After& after, int32_t idx) -> int64_t {
    const json laid = After{after.rule, account.values}.Laid("CProtoAllianceGiftList", account.enter_reply["AllianceGiftList"]);
    for (const json& row : laid.value("AllianceGiftData", json::array())) {
      if (Number(row, "Idx") != idx) continue;
      game::CProtoAllianceGiftData data;
      data.Idx = idx;
      data.Type = static_cast<int32_t>(Number(row, "Type"));
      data.SubType = static_cast<int32_t>(Number(row, "SubType"));
      data.Count = static_cast<int32_t>(Number(row, "Count"));
      const game::CAllianceGift shown(&data);
      if (shown.type != static_cast<int32_t>(game::EAllianceGiftType::Diamond) || !shown.GetRewardInfo()) return 0;
      return shown.GetRewardInfo()->GetNum();
    }
    return 0;
  };
  using Account = const devserver::Account&;
  const Case cases[] = {
      {"purchase.json", MSGID::C2S_PREPARE_PAY, {{"Index", 1}}, 0, kDiamonds,
       [&](Account a, const After& after) { return product(a, after, 1); }},
      {"purchase.json", MSGID::C2S_PREPARE_PAY, {{"Index", 1}}, 1, kDiamonds,
       [&](Account a, const After& after) { return product(a, after, 1); }},
      {"purchase.json", MSGID::C2S_BUY_RECHARGE_GIFT, {{"Tid", 1006}, {"ChestId", 6}}, 0, kDiamonds,
       [&](Account, const After&) { return pack(1006, 6); }},
      {"purchase.json", MSGID::C2S_BUY_RECHARGE_GIFT, {{"Tid", 1006}, {"ChestId", 7}}, 0, kDiamonds,
       [&](Account, const After&) { return pack(1006, 7); }, {{MSGID::C2S_PREPARE_PAY, {{"Index", 1}}}}},
      {"purchase.json", MSGID::C2S_PICK_ACTIVE_FUND, {{"CycleTid", 1}}, 0, kDiamonds,
       [](Account, const After&) { return game::CRechargeFund(1).DayGetDiamond(); }},
      {"purchase.json", MSGID::C2S_BUY_ITEM_FORM_SHOP, {{"SellType", 1}, {"ItemTid", 102}}, 0, kGold,
       [&](Account, const After&) { return shop(102, 2); }},
      {"existing_role.json", MSGID::C2S_BUY_ITEM_FORM_SHOP, {{"SellType", 1}, {"ItemTid", 102}, {"Count", 1}}, 0, kGold,
       [&](Account, const After&) { return shop(102, 1); }},
      // A pack adds its use value a pack; a sale brings the gold the notice names.
      {"existing_role.json", MSGID::C2S_SUPPLEMENT_RESOURCE, {{"SupplyType", 1}, {"ItemTid", 2001}}, 0, kCrystal,
       [&](Account, const After&) { return item(2001).GetUseValue() * 2; }, {},
       {{"ResType", 3}, {"ResCount", 2000}, {"SupplyType", 1}, {"ItemTid", 2001}, {"Amount", 2}}},
      {"existing_role.json", MSGID::CLIENT_2_LOGIC_SELL_ITEM, {{"TableID", 2001}, {"StackNum", 3}}, 0, kGold,
       [&](Account, const After&) { return item(2001).CalcShopValue(static_cast<int>(game::EPriceType::Gold), 3).value_or(0); }},
      {"friends.json", MSGID::C2S_RECEIVE_INVITEES, {{"RoleId", "1970324836976594"}}, 0, kDiamonds,
       [&](Account a, const After&) { return income(a, "1970324836976594"); }},
      // A play costs its stamina when it starts; a sweep after the play that passed the mission
      // costs its own plays from what that play left.
      {"campaign.json", MSGID::C2S_PVE_BATTLE_START, {{"MissionId", 101}, {"MessageN32", {{{"Value", 1}}, {{"Value", 2}}}}},
       0, kStamina, [&](Account, const After&) { return stamina(101, 1); }},
      {"campaign.json", MSGID::C2S_PVE_BATTLE_START, {{"MissionId", 102}, {"MessageN32", {{{"Value", 1}}, {{"Value", 2}}}}},
       0, kStamina, [&](Account, const After&) { return stamina(102, 1); },
       {{MSGID::C2S_PVE_BATTLE_START, {{"MissionId", 101}, {"MessageN32", {{{"Value", 1}}, {{"Value", 2}}}}}}}},
      {"campaign.json", MSGID::C2S_PVE_SWEEP, {{"MissionId", 101}, {"Times", 4}}, 0, kStamina,
       [&](Account, const After&) { return stamina(101, 4); },
       {{MSGID::C2S_PVE_BATTLE_START, {{"MissionId", 101}, {"MessageN32", {{{"Value", 1}}, {{"Value", 2}}}}}}}},
      {"new_role.json", MSGID::C2S_PVE_BATTLE_START, {{"MissionId", 101}, {"MessageN32", {{{"Value", 1}}}}}, 0, kStamina,
       [&](Account, const After&) { return stamina(101, 1); }},
      // A claimed task brings the reward its row names.
      {"new_role.json", MSGID::C2S_PICK_TASK_AWARD, {{"TaskID", 102}}, 0, kDiamonds,
       [](Account, const After&) { return game::wov_task_details->GetDataSafe(102)->GetInt("Gold").value_or(0); }},
      // A claimed VIP reward brings the gold its level's row names, onto what the role holds.
      {"campaign.json", MSGID::C2S_RECEIVE_VIP_REWARD, {{"VipLv", 2}}, 0, kGold,
       [&](Account, const After&) { return vip_gold(2); }},
      {"campaign.json", MSGID::C2S_RECEIVE_VIP_REWARD, {{"VipLv", 1}}, 0, kGold,
       [&](Account, const After&) { return vip_gold(1); }, {{MSGID::C2S_PVE_SWEEP, {{"MissionId", 101}, {"Times", 4}}}}},
      {"first_campaign.json", MSGID::C2S_RECEIVE_VIP_REWARD, {{"VipLv", 2}}, 0, kGold,
       [&](Account, const After&) { return vip_gold(2); }},
      // A won battle brings the gold its result screen lists, each of the three lessons' missions.
      {"first_campaign.json", MSGID::C2S_PVE_BATTLE_END, {{"BattleResult", 0}}, 0, kGold,
       [&](Account, const After& after) { return battle_gold(after); }},
      {"first_campaign.json", MSGID::C2S_PVE_BATTLE_END, {{"BattleResult", 0}}, 2, kGold,
       [&](Account, const After& after) { return battle_gold(after); }},
      // A picked festival stage brings the diamonds its reward lists; a received activity phase its gold.
      {"activities.json", MSGID::C2S_PICK_FEST_REWARD, {{"StageId", 2}}, 0, kDiamonds,
       [&](Account a, const After&) {
         return listed(a, MSGID::C2S_QUERY_FEST_REWARD, "CProtoS2CQueryFestRewardResp",
                       {{"FestReward", "StageId", 2}, {"RewardData"}},
                       static_cast<int64_t>(game::EAllianceActRewardType::Diamond), "Count");
       }},
      {"activities.json", MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS, {{"ID", 1001}, {"Phase", 1}}, 0, kGold,
       [&](Account a, const After&) {
         return listed(a, MSGID::C2S_ACTIVITY_REFRESH, "CProtoS2CActivityRefreshResp",
                       {{"S2CActivityInfo", "ID", 1001}, {"ActivityPhase", "Phase", 1}, {"AbstractItemArray"}, {"AbstractItem"}},
                       static_cast<int64_t>(game::EbstractItemType::GOLD), "Num");
       }},
      {"mailbox.json", MSGID::C2S_PICK_TASK_AWARD, {{"TaskID", 102}}, 0, kDiamonds,
       [](Account, const After&) { return game::wov_task_details->GetDataSafe(102)->GetInt("Gold").value_or(0); },
       {{MSGID::C2S_BUY_TILI, json::object()}}},
      // A stamina purchase and a bound name's change cost the diamonds the client asks for them.
      {"mailbox.json", MSGID::C2S_BUY_TILI, json::object(), 0, kDiamonds,
       [&](Account, const After&) { return -parameter(game::ZParameterIndex::VANO_PARM_ID_TILI_DIAMOND_PER_BUY); }},
      {"mailbox.json", MSGID::C2S_PLAYER_CHANGE_NAME, {{"NewName", "Paladin"}}, 0, kDiamonds,
       [&](Account, const After&) { return -parameter(game::ZParameterIndex::VANO_PARM_ID_CHANGE_NAME_CONSUME); }},
      // An alliance gift brings the diamonds its row in the gift list shows.
      {"alliance_officer.json", MSGID::C2S_PICK_ALLIANCE_GIFT, {{"Idx", 2}}, 0, kDiamonds,
       [&](Account a, const After& after) { return gift(a, after, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " " + c.match.dump() + " #" + std::to_string(c.nth));
    const devserver::Account account = Load(c.account);
    // The rule, after those of the same request and match before it have answered; a request of
    // the shop's match buys two.
    json request = c.request.is_null() ? c.match : c.request;
    if (c.on == MSGID::C2S_BUY_ITEM_FORM_SHOP && !request.contains("Count")) request["Count"] = 2;
    devserver::NamedValues values = account.values, before = values;
    for (const auto& [on, match] : c.first) {
      const devserver::Rule* earlier = RuleOf(account, on, match);
      ASSERT_NE(earlier, nullptr);
      std::string said;
      ASSERT_TRUE(devserver::ApplyChanges(earlier->changes, devserver::RequestOf(*earlier, match), 1700000100, values, &said));
    }
    const devserver::Rule* rule = nullptr;
    int seen = 0;
    for (const devserver::Rule& r : account.rules) {
      if (r.on != c.on || r.match != c.match) continue;
      before = values;
      std::string said;
      ASSERT_TRUE(devserver::ApplyChanges(r.changes, devserver::RequestOf(r, request), 1700000100, values, &said))
          << said;
      if (seen++ == c.nth) {
        rule = &r;
        break;
      }
    }
    ASSERT_NE(rule, nullptr) << "no such rule with that match";
    const json* pushed = SentOf(*rule, MSGID::S2C_PLAYER_ATTR_SYN);
    ASSERT_NE(pushed, nullptr) << "the rule pushes no attributes";
    const After after{*rule, values};
    // The enter reply goes out over its default of a bound name (docs/formats.md), with the values
    // as they stood before the rule and as it leaves them.
    json attribute = {{"BindName", 1}};
    attribute.update(account.enter_reply["Attribute"]);
    const json entered = After{*rule, before}.Laid("CProtoAttribute", attribute);
    const json now_entered = after.Laid("CProtoAttribute", attribute);
    const json push = after.Laid("CProtoAttribute", *pushed);
    const int64_t change = c.change(account, after);
    EXPECT_NE(change, 0);
    EXPECT_EQ(Sum(push, c.figure) - Sum(entered, c.figure), change) << c.figure.name;
    // Nothing else differs from what the role's next entry names.
    json rest = push, was = now_entered;
    for (const char* field : c.figure.fields) rest.erase(field), was.erase(field);
    EXPECT_EQ(rest, was);
  }
}

// A campaign battle casts the field skill the server gives each army, and its item and the
// tutorial's talk show the cost of the hero's own field skill: the two are one skill.
TEST_F(SampleReplies, ABattleStartGivesEachHeroTheFieldSkillItsItemShows) {
  int skills = 0;
  for (const auto& entry : fs::directory_iterator(DEVSERVER_ACCOUNTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const devserver::Account account = Load(entry.path().filename().string());
    for (const devserver::Rule& rule : account.rules) {
      if (rule.on != MSGID::C2S_PVE_BATTLE_START) continue;
      const json* start = SentOf(rule, MSGID::S2C_PVE_BATTLE_START_RESP);
      if (!start) continue;
      for (const json& soldier : start->value("BattleSoldier", json::array())) {
        const int64_t skill = Number(soldier, "SkillId");
        if (skill == 0) continue;
        ++skills;
        const int64_t hero = Number(soldier, "HeroTid");
        SCOPED_TRACE(entry.path().filename().string() + ": hero " + std::to_string(hero));
        const auto hero_row = game::wov_hero->GetDataSafe(hero);
        ASSERT_TRUE(hero_row);
        const auto skill_row = game::wov_hero_skill->GetDataSafe(hero_row->GetInt("Hero_Skill1").value_or(0));
        ASSERT_TRUE(skill_row);
        EXPECT_EQ(skill_row->GetInt("Parameter1_1").value_or(0), skill);
      }
    }
  }
  EXPECT_GT(skills, 0) << "no sample battle start gives a field skill";
}

// The mission information counts each won play and each sweep of the mission: the first rule of
// each request that fits answers, as the server picks it.
TEST_F(SampleReplies, TheMissionInfoCountsEveryWonPlayAndSweepOfItsMission) {
  const devserver::Account account = Load("campaign.json");
  devserver::NamedValues values = account.values;
  const auto answer = [&](int on, const json& request) -> const devserver::Rule* {
    for (const devserver::Rule& rule : account.rules) {
      if (rule.on != on || !devserver::Fits(rule.match, request)) continue;
      std::string said;
      if (devserver::ApplyChanges(rule.changes, devserver::RequestOf(rule, request), 1700000100, values, &said)) return &rule;
    }
    return nullptr;
  };
  const auto plays = [&](int32_t mission) {
    const devserver::Rule* rule = answer(MSGID::C2S_PVE_GET_MISSION_INFO, {{"MissionId", mission}});
    EXPECT_NE(rule, nullptr);
    if (!rule || rule->send.empty()) return int64_t{-1};
    devserver::SendTimes times(1700000100);
    times.values = &values;
    std::string why;
    const auto laid = devserver::NormalFields("CProtoS2CPveGetMissionInfoResp", {&rule->send.front().record, "record"}, times, &why);
    EXPECT_TRUE(laid) << why;
    return laid ? Number((*laid)["PvePassMissionBaseData"], "TodayPassTime") : int64_t{-1};
  };
  const json lineup = {{{"Value", 1}}, {{"Value", 2}}};
  const auto win = [&](int32_t mission) {
    ASSERT_NE(answer(MSGID::C2S_PVE_BATTLE_START, {{"MissionId", mission}, {"MessageN32", lineup}}), nullptr);
    ASSERT_NE(answer(MSGID::C2S_PVE_BATTLE_END, {{"BattleResult", 0}}), nullptr);
  };
  win(101);
  EXPECT_EQ(plays(101), 1) << "the tip asks for it only once the mission is passed, which one won play does";
  win(102);
  win(101);
  EXPECT_EQ(plays(101), 2);
  EXPECT_EQ(plays(102), 1);
  ASSERT_NE(answer(MSGID::C2S_PVE_SWEEP, {{"MissionId", 101}, {"Times", 3}}), nullptr);
  EXPECT_EQ(plays(101), 5);
  EXPECT_EQ(plays(102), 1);
}

// Every ranking a sample account answers lists its entries by the figure it ranks, each figure
// as the summary of that player or alliance gives it, and the own values as the role entered
// with them.
TEST(SampleRankings, EachListIsInTheOrderOfItsFigureAndAgreesWithTheSummaries) {
  // The figure of a ranking type in a rank unit and in a summary.
  struct Ranked {
    const char* unit;
    const char* player;
    const char* alliance;
  };
  const std::map<int64_t, Ranked> by_type = {
      {1, {"Dev", nullptr, "DevelopVal"}}, {2, {"Power", nullptr, "AtkPower"}}, {3, {"Kill", nullptr, "KillVal"}},
      {4, {"Dev", "DevelopmentVal", nullptr}}, {5, {"Power", "PowerVal", nullptr}}, {6, {"Kill", "KillEnemyCount", nullptr}},
  };
  int lists = 0;
  for (const auto& entry : fs::directory_iterator(DEVSERVER_ACCOUNTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const devserver::Account account = Load(entry.path().filename().string());
    std::map<std::string, std::map<std::string, json>> summaries;  // collection, id, summary
    for (const devserver::Rule& rule : account.rules)
      if (rule.each)
        for (const auto& [id, layer] : rule.each->layers) summaries[rule.each->from].emplace(id, layer);
    const std::string own = account.enter_reply.value("RoleID", "");
    std::vector<json> answered;  // a rule after one of the same match never answers
    for (const devserver::Rule& rule : account.rules) {
      if (rule.on != MSGID::C2S_RANK_REFRESH || rule.send.empty()) continue;
      if (std::find(answered.begin(), answered.end(), rule.match) != answered.end()) continue;
      answered.push_back(rule.match);
      const json& reply = rule.send.front().record;
      const auto type = by_type.find(Number(reply, "Type"));
      if (Number(reply, "Result") != 0 || type == by_type.end()) continue;
      SCOPED_TRACE(entry.path().filename().string() + " ranking " + std::to_string(type->first));
      ++lists;
      const Ranked& ranked = type->second;
      const json units = reply.value("RankUnit", json::array());
      for (std::size_t i = 1; i < units.size(); ++i)
        EXPECT_GE(Number(units[i - 1], ranked.unit), Number(units[i], ranked.unit)) << units[i].dump();
      const char* field = ranked.player ? ranked.player : ranked.alliance;
      const std::map<std::string, json>& known = summaries[ranked.player ? "players" : "alliances"];
      for (const json& unit : units) {
        const auto summary = known.find(unit.value("Id", ""));
        if (summary != known.end() && summary->second.contains(field)) {
          EXPECT_EQ(Number(unit, ranked.unit), Number(summary->second, field)) << unit.dump();
        }
        if (ranked.player && unit.value("Id", "") == own) {
          for (const char* figure : {"Dev", "Kill", "Power"})
            EXPECT_EQ(Number(unit, figure), Number(reply, figure)) << "the own entry and the own values beneath the list";
        }
      }
      if (ranked.player) {
        for (const auto& [figure, attribute] : {std::pair{"Dev", "DevelopmentVal"}, {"Kill", "KillEnemyCount"}, {"Power", "PowerVal"}})
          EXPECT_EQ(Number(reply, figure), Number(account.enter_reply["Attribute"], attribute)) << "the role's own " << attribute;
      }
    }
  }
  EXPECT_GT(lists, 20);
}

// The resources are crystal, gas and metal (resource kinds 1, 2 and 3): the building of each kind
// (31, 32, 33), its shortfall and each resource point (its kind the thousands of its id) name it.
TEST_F(SampleReplies, EachResourceBuildingAndPointNamesTheResourceItYields) {
  for (const char* file : {"/language/lang_buildings.xml", "/language/lang_map.xml", "/language/lang_techs.xml"})
    game::CLanguageMgr::Get().AddFileByResource(file);
  const std::map<int, std::string> resource = {{1, "crystal"}, {2, "gas"}, {3, "metal"}};
  const auto names = [](const std::string& text, const std::string& what) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(what) != std::string::npos;
  };
  for (const auto& [kind, name] : resource) {
    SCOPED_TRACE(name);
    for (const std::string& key : {"building_name_3" + std::to_string(kind), "building_desc_3" + std::to_string(kind),
                                  "EBuildingErr.Res" + std::to_string(kind) + "NotEnough",
                                  "ETechTreeErr.Res" + std::to_string(kind) + "NotEnough"})
      EXPECT_TRUE(names(game::g_fnStringFormat(key), name)) << key << ": " << game::g_fnStringFormat(key);
  }
  int points = 0;
  for (int row = 1; row <= game::wov_hexa_resource->GetRowCount().value_or(0); ++row) {
    const game::WovRecordPtr point = game::wov_hexa_resource->GetRowDataSafe(row);
    ASSERT_TRUE(point);
    const int64_t id = point->GetInt("ID").value_or(0);
    const std::string text = game::g_fnStringFormat(std::string(point->GetString("Name").value_or("")));
    ASSERT_TRUE(resource.count(static_cast<int>(id / 1000))) << id;
    EXPECT_TRUE(names(text, resource.at(static_cast<int>(id / 1000)))) << id << ": " << text;
    ++points;
  }
  EXPECT_GT(points, 0);
}

}  // namespace

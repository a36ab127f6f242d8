/*
 * The tests feed property lists and attribute records to the player and check the numbers and
 * texts derived from them. Property values are the inputs, and displays compute their own value
 * from a formula that names properties as <id>, so changing one property can change several
 * displays. Production displays take their rate from the attribute record instead, while the
 * storage display caps the growth of that resource. The last test needs no loaded game, as it
 * checks only the mapping between soldier types, slots and property ids.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "support/game_road.h"

namespace {

using namespace game;

// The sample tables: storage 1 is <1112> * (1000 + <1114>) / 1000, protection <1201> in "%",
// march speed <2100> in "0.1%".
class PlayerProperties : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    LoadGame();
    player_ = g_game_client->player_attribute.get();
    // Both lists must be filled before a test sets a value: a pushed id without a property is
    // skipped, and the tests look displays up by id.
    player_->GetPlayerPropertiesWOV();
    player_->GetPlayerPropertiesDisplayWOV();
  }
  static CProtoPlayerPropertiesList List(std::initializer_list<std::pair<int, const char*>> values) {
    CProtoPlayerPropertiesList list;
    for (const auto& [id, val] : values) {
      CProtoPlayerProperties& entry = list.AddPlayerProperties();
      entry.PropertyId = id;
      entry.Val = val;
    }
    return list;
  }
  CPlayerAttribute* player_ = nullptr;
};

TEST_F(PlayerProperties, APushSetsItsIdsLeavesTheRestRecomputesAndRaisesItsUpdate) {
  // The display becomes 5000 * (1000 + 250) / 1000 = 6250. The next push changes only <1114> to
  // 500, and the 7500 it gives proves that the recomputation uses the kept 5000.
  Arrive(MSGID::S2C_SYN_PLAYER_PROPERTIES_INFO, List({{1112, "5000"}, {1114, "250"}, {1201, "15"}, {9999, "1"}}));
  EXPECT_EQ(player_->GetPropertiesValById(1112), 5000);
  EXPECT_EQ(player_->GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::actual_storage_1_production), 6250);
  EXPECT_EQ(player_->GetPropertiesInfoById(9999), nullptr) << "an id without a property is skipped";

  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_SYN_PLAYER_PROPERTIES_INFO, List({{1114, "500"}}));
  EXPECT_EQ(player_->GetPropertiesValById(1112), 5000) << "left as it was";
  EXPECT_EQ(player_->GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::actual_storage_1_production), 7500);
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_UPDATE), 1);

  eng_.events().ClearHistory();
  eng_.Call("message", [&] { player_->HandleSynProperties(nullptr); });
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_UPDATE), 1) << "also without a list";

  // An entry whose value did not arrive keeps the property's value.
  CProtoPlayerPropertiesList cut = List({{1112, "1"}});
  // The id is present but its value is empty. Treating that as 0, or as the "1" given above, would
  // overwrite the 5000.
  cut.PlayerProperties[0].Val.reset();
  player_->SetProperties(cut);
  EXPECT_EQ(player_->GetPropertiesValById(1112), 5000);
}

TEST_F(PlayerProperties, ProductionDisplaysFollowTheAttributeRecordAndTheCapLimitsGrowth) {
  // Property 1111 is set to 777 so that a rate taken from the formula could not be mistaken for
  // the record's 3600. The storage display is 1000 here.
  player_->SetProperties(List({{1111, "777"}, {1112, "1000"}}));
  CProtoAttribute record;
  record.Res1Inc = 3600;
  record.Res1 = "990";
  record.Res1TimeOffset = eng_.server_clock().Now();
  player_->HandleInitAttribute(record);
  EXPECT_EQ(player_->GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::actual_resource_1_production), 3600)
      << "the rate of the record, not the formula";
  // 3600 an hour is one a second, so 990 would grow to 1050 in this minute. The storage display
  // stops it at 1000.
  eng_.Advance(60);
  EXPECT_EQ(player_->GetResource(static_cast<int>(EResourceInBackpackType::Res1)), 1000) << "the display cap";
}

TEST_F(PlayerProperties, FormulaResultsRoundHalfUpAndFaultsGiveZeroWithALine) {
  player_->SetProperties(List({{1112, "5"}, {1114, "-500"}}));
  struct Case {
    const char* formula;
    double value;
    bool line;
  };
  // Halves go towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2. With <1112> = 5 and
  // <1114> = -500 the third formula is 5 * 500 / 1000 = 2.5, and the divisor of the fourth is 0.
  const Case cases[] = {
      {"5 / 2", 3, false},
      {"-5 / 2", -2, false},
      {"<1112> * (1000 + <1114>) / 1000", 3, false},  // 2.5
      {"<1112> / (<1114> + 500)", 0, true},           // division by zero
      {"<4242>", 0, true},                            // no such property
      {"<1112", 0, true},
      {"os.exit()", 0, true},
      {"1e400", 0, true},
  };
  CPlayerPropertiesDisplay& display =
      *player_->arr_player_properties_display.at(ZPlayerPropertiesDisplay::actual_storage_1_production);
  for (const Case& c : cases) {
    eng_.console().Clear();
    // The 99 stands for an old result. A faulty formula has to overwrite it with 0, so a value
    // left untouched would fail the test.
    display.val = 99;
    display.calculation = c.formula;
    display.CalculateValue();
    EXPECT_EQ(display.GetValue(), c.value) << c.formula;
    EXPECT_EQ(eng_.console().HasPart("CPlayerPropertiesDisplay 2: the formula"), c.line) << c.formula;
  }
}

TEST_F(PlayerProperties, UnitsShowTheirValuesAndGiveTheirCoefficients) {
  struct Shown {
    const char* unit;
    double value;
    const char* text;
  };
  // The scaled units divide by 10 and drop an empty decimal, so 120 shows as "12". Only the empty
  // unit groups thousands, and an unknown unit shows the bare number.
  const Shown shown[] = {
      {"%", 15, "15%"}, {"0.1%", 125, "12.5%"}, {"0.1", 125, "12.5"}, {"", 12345, "12,345"}, {"x", 7, "7"}, {"0.1", 120, "12"},
  };
  for (const Shown& c : shown) EXPECT_EQ(g_fnPropertyUnitText(c.unit, c.value), c.text) << c.unit;
  player_->SetProperties(List({{1201, "15"}}));
  EXPECT_EQ(player_->GetPropertiesDisplayUnitValById(ZPlayerPropertiesDisplay::protection), "15%");

  struct Coe {
    const char* unit;
    bool percent;
    std::optional<std::pair<double, std::string>> coe;
  };
  // With the flag set, a percent unit keeps its "%" and scales the number only to percent. Without
  // it the factor gives a plain fraction, so 15 in "%" becomes 15 * 0.01 = 0.15. The flag makes no
  // difference to "0.1", and the empty unit has no coefficient.
  const Coe coes[] = {
      {"0.1", true, std::pair{0.1, ""}},    {"0.1", false, std::pair{0.1, ""}},
      {"%", true, std::pair{1.0, "%"}},     {"%", false, std::pair{0.01, ""}},
      {"0.1%", true, std::pair{0.1, "%"}},  {"0.1%", false, std::pair{0.001, ""}},
      {"", true, std::nullopt},
  };
  CPlayerPropertiesInfo info(1201);
  EXPECT_EQ(info.GetUnit(), "%") << "read from the table";
  EXPECT_EQ(info.GetMaxValue(), 100);
  for (const Coe& c : coes) {
    info.unit = c.unit;
    EXPECT_EQ(info.GetUnitCoe(c.percent), c.coe) << c.unit << " " << c.percent;
  }
}

TEST(PlayerPropertiesSoldiers, SoldierTypesReadTheirSlotsProperties) {
  struct Case {
    int type;
    std::optional<int> slot, count;
  };
  // Types and slots are numbered differently, and the property id follows the slot: type 1 is slot
  // 4, so its count is 3030 + 4 = 3034. Types 0 and 7 lie outside the range and have neither.
  const Case cases[] = {
      {1, 4, 3034}, {2, 3, 3033}, {3, 6, 3036}, {4, 5, 3035}, {5, 1, 3031}, {6, 2, 3032}, {0, {}, {}}, {7, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ESoldierId(c.type), c.slot) << c.type;
    EXPECT_EQ(g_fnSoldierPropertyId(ZPlayerProperties::soldier_count, c.type), c.count) << c.type;
    if (c.slot) {
      EXPECT_EQ(ESoldierIdReverse(*c.slot), c.type);
    }
  }
  EXPECT_EQ(ESoldierIdReverse(0), std::nullopt);
}

}  // namespace

// The building manager: the enter fill, the building push, the six requests and what their
// replies change, the queries over the sample tables, and the notifications of a running upgrade,
// driven through the dispatcher as the server would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/common/ui_tip_upgrade.h"
#include "game/script/notify_data.h"
#include "support/building_screens.h"

namespace {

using namespace game;
using namespace ::testing;

using test_support::BuildingRec;

// Shared ground for the tests below: the helpers turn the engine's event, audio and notification
// logs into short lists that a matcher can compare whole. Because whole lists are compared, a test
// first clears the log it is about to read, or the city's own set-up would count as a result.
class BuildingInfoMgrTest : public test_support::BuildingScreens {
 protected:
  void SetUp() override {
    // The clock starts at kNow, so a finish time of kNow + 600 reads as 600 seconds left until a
    // test moves the clock.
    LoadGameAt(kNow, {"/language/lang_buildings.xml", "/language/lang_materials.xml", "/language/lang_information_push.xml"});
  }
  using BuildingScreens::City;
  // The sample city: three base buildings and resource buildings in slots 1, 2 and 4.
  static void City() {
    // Record ids are the kind times 100 plus the level: 1105 is kind 11 at level 5, and 3103 in
    // slot 1 is kind 31 at level 3. The other two arguments are the finish time and the slot. This
    // call reaches the inherited overload, which the using-declaration keeps visible beside the
    // one without arguments.
    City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 1), BuildingRec(3102, 0, 2),
          BuildingRec(3201, 0, 4)});
  }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  std::vector<std::string> InfoUpdates() { return RaisedLines(EVTID::BUILDING_INFO_UPDATE); }
  // Keeps stops of channel 2 and starts on any channel, in call order. A start keeps its channel
  // number in the text, so a sound on the wrong channel still fails the comparison. The cut at "
  // once" drops the tail of a play call; a line without that word is kept whole, since rfind then
  // returns npos.
  std::vector<std::string> Channel2() {
    std::vector<std::string> out;
    for (const std::string& c : eng_.audio().Calls())
      if (c == "StopChannel 2" || c.rfind("Play ", 0) == 0) out.push_back(c.substr(0, c.rfind(" once")));
    return out;
  }
  CUpgradeEffectMgr& Popups() { return *g_game_client->mgr_upgrade_effect; }
  // The delay of a pending local notification, by its id.
  std::optional<int64_t> Notice(const std::string& id) {
    // An empty result means that nothing is pending under the id, which keeps a cancelled notice
    // apart from one with a delay of 0.
    const auto& pending = eng_.local_notifications().PendingById();
    const auto it = pending.find(id);
    return it == pending.end() ? std::nullopt : std::optional<int64_t>(it->second.delay);
  }
};

TEST_F(BuildingInfoMgrTest, TheEnterListFillsTheCityQuietlyAndTheCommandPostGivesThePlayerLevel) {
  // Cleared before the fill, so that whatever SetUp raised cannot hide an event or sound made by
  // the fill itself.
  eng_.events().ClearHistory();
  eng_.audio().ClearCalls();
  City();
  EXPECT_THAT(eng_.events().History(), IsEmpty());
  EXPECT_THAT(Channel2(), IsEmpty());
  // The level comes from the record 1105, the building of kind 11; nothing else in the test sets
  // it.
  EXPECT_EQ(g_game_client->player_attribute->GetLevel(), 5);
  const BuildingPtr barracks = Buildings().GetBuildingInfoById(static_cast<int>(EBuildingType::Army));
  ASSERT_TRUE(barracks);
  EXPECT_EQ(barracks->GetName(), "Barracks");
  EXPECT_EQ(barracks->GetLevel(), 3);
  EXPECT_EQ(barracks->GetPosition(), 0);
  EXPECT_EQ(barracks->effect_lang_id_2, "building_22_effect_2");

  // Slots 3 and 6 are valid but empty, and the last row asks with no slot at all; the three share
  // the answer -1.
  struct Case {
    std::optional<int32_t> slot;
    int32_t kind;
  } cases[] = {{1, 31}, {2, 31}, {4, 32}, {3, -1}, {6, -1}, {std::nullopt, -1}};
  for (const Case& c : cases) EXPECT_EQ(Buildings().GetResBuildingIdByPosition(c.slot), c.kind) << c.slot.value_or(-1);
  // A slot names the resource building there whatever kind is asked.
  EXPECT_EQ(Buildings().GetBuildingInfoById(11, 4)->GetLevelId(), 3201);
  // An empty slot gives null even though the city has other buildings of kind 31, so callers must
  // check the pointer before using it.
  EXPECT_EQ(Buildings().GetBuildingInfoById(31, 3), nullptr);
  EXPECT_EQ(Buildings().GetBuildingInfoArr().size(), 6u);
  // Slot 1 holds level 3 and slot 2 level 2, so slot 1 wins. A kind with no building in the city
  // gives null.
  EXPECT_EQ(Buildings().GetHighestLvResourceBuilding(31)->GetPosition(), 1);
  EXPECT_EQ(Buildings().GetHighestLvResourceBuilding(33), nullptr);
  // The sum over both buildings of the kind: 3000 + 2000 for the output and 30000 + 20000 for the
  // capacity.
  EXPECT_EQ(Buildings().GetResBuildingOutAndCapacityById(31), std::make_pair(int64_t{5000}, int64_t{50000}));
}

// The same record arrives twice. The first raises slot 1 from level 3 to 4; the second finds level
// 4 already there, so it must refresh the screens without a second sound stop or popup.
TEST_F(BuildingInfoMgrTest, APushThatRaisesALevelStopsChannelTwoReportsTheGainAndQueuesOnePopup) {
  City();
  eng_.events().ClearHistory();
  eng_.audio().ClearCalls();
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3104, 0, 1));
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3104, 0, 1));
  // The fields are kind, slot and gain. The gain 4 - 3 = 1 is there for the first push only; a
  // listener can tell a level-up from a plain refresh by whether the third field exists.
  EXPECT_THAT(InfoUpdates(), ElementsAre("31 1 1", "31 1"));
  EXPECT_THAT(Channel2(), ElementsAre("StopChannel 2"));
  ASSERT_EQ(Popups().arr_upgrade_effect.size(), 1u);
  EXPECT_EQ(Popups().arr_upgrade_effect[0].upgrade_type, static_cast<int>(ETipUpgradeType::Building));
  // Kind, slot and the new level as text, then two blanks. The popup shows the level reached, 4,
  // and not the gain.
  EXPECT_THAT(Popups().arr_upgrade_effect[0].values, ElementsAre("31", "1", "4", "", ""));
  EXPECT_EQ(Buildings().GetBuildingInfoById(31, 1)->GetLevel(), 4);
}

// The reply set up here carries only a result, so the manager has to remember from the request
// which kind goes into which slot. The placeholder it then puts there stands in until the
// building's own push comes.
TEST_F(BuildingInfoMgrTest, ACreateFillsTheSlotWithAPlaceholderAndItsPushIsNoGain) {
  City();
  eng_.events().ClearHistory();
  eng_.audio().ClearCalls();
  Call([&] { Buildings().SendBuildResBuilding(33, 3); });
  EXPECT_EQ(Buildings().handle_building_type, 33);
  CProtoS2CCreateBuildingResp ok;
  ok.Result = 0;
  Arrive(MSGID::S2C_CREATE_BUILDING_RESP, ok);
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(3), 33);
  // Found by slot with kind 0. The placeholder already has level 1, which is why the push of 3301
  // below counts as 1 - 1 = 0 levels gained and brings neither a third field nor a popup.
  EXPECT_EQ(Buildings().GetBuildingInfoById(0, 3)->GetLevel(), 1);
  // Both remembered values have to go once the reply is handled, or a later reply could be applied
  // to this finished request.
  EXPECT_FALSE(Buildings().handle_building_type || Buildings().handle_position);
  // The stop comes first; the other way round it would silence the sound just started on the same
  // channel.
  EXPECT_THAT(Channel2(), ElementsAre("StopChannel 2", "Play /sound/building_outside_01.wav 2"));
  EXPECT_THAT(RaisedIds({EVTID::BUILDING_BUILD_TIP_CLOSE, EVTID::BUILDING_INFO_UPDATE}),
              ElementsAre(EVTID::BUILDING_BUILD_TIP_CLOSE, EVTID::BUILDING_INFO_UPDATE));

  eng_.events().ClearHistory();
  // The real record replaces the placeholder in slot 3. The update line has two fields, as for any
  // push without a gain.
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3301, 0, 3));
  EXPECT_THAT(InfoUpdates(), ElementsAre("33 3"));
  EXPECT_THAT(Popups().arr_upgrade_effect, IsEmpty());
}

// Slots run from 1 to 6: a create the server allows at either end fills it, one past either end
// changes nothing.
TEST_F(BuildingInfoMgrTest, ACreateReplyFillsTheFirstAndLastSlotAndNoneBeyond) {
  // Slots 1 and 6 are left empty here, so that both ends of the range can be built on.
  City({BuildingRec(1105), BuildingRec(2104), BuildingRec(2203), BuildingRec(3102, 0, 2)});
  struct Case {
    int32_t slot;
    bool filled;
  } cases[] = {{1, true}, {6, true}, {0, false}, {7, false}};
  // The rows share one city and build on each other: slots 1 and 6 stay filled while 0 and 7 are
  // tried, which the count after the loop relies on.
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    eng_.console().Clear();
    Call([&] { Buildings().SendBuildResBuilding(33, c.slot); });
    CProtoS2CCreateBuildingResp ok;
    // Success is reported for slots 0 and 7 as well, so it is the manager's own range rule, and
    // not the server's answer, that keeps them from being filled.
    ok.Result = 0;
    Arrive(MSGID::S2C_CREATE_BUILDING_RESP, ok);
    EXPECT_EQ(Buildings().GetResBuildingIdByPosition(c.slot), c.filled ? 33 : -1) << c.slot;
    EXPECT_EQ(RaisedCount(EVTID::BUILDING_BUILD_TIP_CLOSE), c.filled ? 1 : 0) << c.slot;
    // The line must show up for the refused slots and stay away for the filled ones. The console
    // is cleared in each round, so a line from an earlier row cannot count.
    EXPECT_EQ(eng_.console().HasPart(
                  "CBuildingInfoMgr_HandleBuildResBuilding: no create request of a slot is in flight; nothing changes"),
              !c.filled)
        << c.slot;
  }
  // 3 base buildings + slot 2 + slots 1 and 6 = 6; a stray entry for slot 0 or 7 would make it
  // more.
  EXPECT_EQ(Buildings().GetBuildingInfoArr().size(), 6u) << "the three base buildings, slot 2 and the two created";
}

// Each row pairs a request with the reply that refuses it. After a refusal the city must be as
// before and the remembered kind and slot gone, so that the next request starts afresh.
TEST_F(BuildingInfoMgrTest, RefusedCreatesAndDeletesShowTheirTooltipAndForgetTheRequest) {
  City();
  struct Case {
    const char* name;
    std::function<void()> send;
    std::function<void()> reply;
    const char* key;
  } cases[] = {
      {"create on a taken place", [&] { Buildings().SendBuildResBuilding(31, 3); },
       [&] {
         CProtoS2CCreateBuildingResp r;
         r.Result = static_cast<int>(EBuildingErr::PosHasBuilding);
         Arrive(MSGID::S2C_CREATE_BUILDING_RESP, r);
       },
       "EBuildingErr.PosHasBuilding"},
      {"delete of a missing building", [&] { Buildings().SendDelResBuilding(3201, 4); },
       [&] {
         CProtoS2CDeleteBuildingResp r;
         r.Result = static_cast<int>(EBuildingErr::BuildingNotExist);
         Arrive(MSGID::S2C_DELETE_BUILDING_RESP, r);
       },
       "EBuildingErr.BuildingNotExist"},
  };
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    Call(c.send);
    c.reply();
    EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat(c.key))) << c.name;
    // Guards the check above it: a lookup that only gave back its key would make both sides equal
    // without any real text being shown.
    EXPECT_NE(g_fnStringFormat(c.key), c.key) << c.name;
    EXPECT_FALSE(Buildings().handle_building_type || Buildings().handle_position) << c.name;
    EXPECT_THAT(InfoUpdates(), IsEmpty()) << c.name;
  }
  // Slot 3 was not filled by the refused create, and slot 4 still holds kind 32 after the refused
  // delete.
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(3), -1);
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(4), 32);

  // A delete the server allows empties the slot.
  eng_.events().ClearHistory();
  // The same delete as the refused one, sent again because the refusal dropped the remembered
  // slot.
  Call([&] { Buildings().SendDelResBuilding(3201, 4); });
  CProtoS2CDeleteBuildingResp ok;
  ok.Result = 0;
  Arrive(MSGID::S2C_DELETE_BUILDING_RESP, ok);
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(4), -1);
  // Only the kind is named; the update after a delete has no slot field, unlike the one after a
  // push.
  EXPECT_THAT(InfoUpdates(), ElementsAre("32"));
  EXPECT_EQ(RaisedCount(EVTID::BUILDING_RESOURCE_CLOSE), 1);
}

// No request is sent here: this reply names its building itself through BuildingTid and Pos,
// unlike the create and delete replies, which lean on remembered values. The one reply object is
// changed step by step, so fields that a later step does not set keep their earlier values.
TEST_F(BuildingInfoMgrTest, AnUpgradeReplySetsTheFinishTimeOrShowsItsErrorAndAnUnknownBuildingChangesNothing) {
  City();
  CProtoS2CBuildingUpgradeResp reply;
  reply.Result = 0;
  reply.BuildingTid = 2203;
  reply.Pos = 0;
  reply.FinishTime = static_cast<uint32_t>(kNow + 600);
  eng_.events().ClearHistory();
  eng_.audio().ClearCalls();
  Arrive(MSGID::S2C_BUILDING_UPGRADE_RESP, reply);
  EXPECT_THAT(Channel2(), ElementsAre("StopChannel 2", "Play /sound/environment_outside_built_01.wav 2"));
  const BuildingPtr barracks = Buildings().GetBuildingInfoById(22);
  EXPECT_EQ(barracks->GetFinishTime(), kNow + 600);
  // Finish time minus the clock: kNow + 600 - kNow = 600.
  EXPECT_EQ(barracks->GetRemainTime(), 600);
  // The upgrade window is told to close before the screens are told to refresh.
  EXPECT_THAT(RaisedIds({EVTID::BUILDING_UPGRADE_CLOSE, EVTID::BUILDING_INFO_UPDATE}),
              ElementsAre(EVTID::BUILDING_UPGRADE_CLOSE, EVTID::BUILDING_INFO_UPDATE));
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::BUILDING_UPGRADE_CLOSE) {
      EXPECT_EQ(r.args.i, 0);
      EXPECT_THAT(r.args.texts, ElementsAre("22", "0"));
    }
  EXPECT_THAT(InfoUpdates(), ElementsAre("22"));
  // The same shared object, not a copy, so a pointer taken before the reply sees the new finish
  // time.
  EXPECT_EQ(Buildings().GetExpediteBuilding(), barracks);
  EXPECT_EQ(Buildings().GetUpgradingBuilding().size(), 1u);

  // Refused: the tooltip, and the update still goes out.
  reply.Result = static_cast<int>(EBuildingErr::QueueIsBusy);
  // FinishTime still holds kNow + 600 from the first reply. That slot 1 keeps a finish time of 0
  // below shows that a refusal does not apply the time it carries.
  reply.BuildingTid = 3103;
  reply.Pos = 1;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_BUILDING_UPGRADE_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("Another building is upgrading"));
  EXPECT_THAT(InfoUpdates(), ElementsAre("31"));
  EXPECT_EQ(Buildings().GetBuildingInfoById(31, 1)->GetFinishTime(), 0);

  // A slot the city does not hold.
  reply.Result = 0;
  // Slot 5 is within the range but empty. Even a successful reply must not start a sound, raise an
  // event or create a building there.
  reply.Pos = 5;
  eng_.events().ClearHistory();
  eng_.audio().ClearCalls();
  Arrive(MSGID::S2C_BUILDING_UPGRADE_RESP, reply);
  EXPECT_TRUE(eng_.console().HasPart("the reply names slot 5, which the city does not hold; nothing changes"));
  EXPECT_THAT(eng_.events().History(), IsEmpty());
  EXPECT_THAT(Channel2(), IsEmpty());
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(5), -1);
}

// A refused push has to leave no trace but its console line: no event, no changed level, no new
// entry. The two slot rows lie just outside the ends, at -1 and 7; slot 0 is the one the base
// buildings use.
TEST_F(BuildingInfoMgrTest, APushCutShortOrNamingNoBuildingOfTheCityIsRefused) {
  City();
  struct Case {
    const char* name;
    // The record of the cut row is valid in itself. Had it been read, kind 22 would stand at level
    // 4, so the level 3 checked after the loop shows that nothing of it was applied.
    CProtoBuildingData record;
    bool cut;
    const char* line;
  } cases[] = {
      {"cut", BuildingRec(2204, 0, 0), true, "CBuildingInfoMgr::HandleSynChanged refuses the incomplete"},
      {"unknown kind", BuildingRec(4501, 0, 0), false, "building 4501 in slot 0 is no building of the city; refused"},
      {"slot out of range", BuildingRec(3101, 0, 7), false, "building 3101 in slot 7 is no building of the city; refused"},
      {"slot below range", BuildingRec(3101, 0, -1), false, "building 3101 in slot -1 is no building of the city; refused"},
  };
  for (const Case& c : cases) {
    eng_.events().ClearHistory();
    Arrive(MSGID::S2C_BUILDING_SYN, c.record, c.cut);
    EXPECT_TRUE(eng_.console().HasPart(c.line)) << c.name;
    // Screens redraw on events, so a refused push must not raise one.
    EXPECT_THAT(eng_.events().History(), IsEmpty()) << c.name;
  }
  EXPECT_EQ(Buildings().GetBuildingInfoById(22)->GetLevel(), 3);
  EXPECT_EQ(Buildings().GetBuildingInfoArr().size(), 6u);
  // The last slot is the city's.
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3101, 0, 6));
  EXPECT_EQ(Buildings().GetResBuildingIdByPosition(6), 31);
}

// Levels 1 to 30 read their rows; a level past either end keeps the rows of the level before.
TEST_F(BuildingInfoMgrTest, APushReadsTheTablesForLevelsOneToThirtyOnly) {
  City({BuildingRec(1105), BuildingRec(3102, 0, 1)});
  // The order of the rows matters, because a level without rows keeps what the push before it
  // loaded: 3131 follows 3130 and shows 30000, while 3100 follows 3101 and shows 1000.
  struct Case {
    int32_t level_id;
    int32_t rows_of;
    const char* output;
  } cases[] = {
      {3101, 3101, "1000"}, {3130, 3130, "30000"}, {3131, 3130, "30000"}, {3101, 3101, "1000"}, {3100, 3101, "1000"},
  };
  for (const Case& c : cases) {
    eng_.console().Clear();
    Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(c.level_id, 0, 1));
    // The range is checked before the tables are read, so a level outside it does not even produce
    // the missing-rows line.
    EXPECT_FALSE(eng_.console().HasPart("has no rows in the building tables")) << c.level_id << " is not looked up";
    const BuildingPtr building = Buildings().GetBuildingInfoById(31, 1);
    // The building does take the new level id, 3131 for instance, while its rows stay at 3130.
    // Code that needs the two to agree cannot assume it outside levels 1 to 30.
    EXPECT_EQ(building->GetLevelId(), c.level_id);
    ASSERT_TRUE(building->upgrades) << c.level_id;
    EXPECT_EQ(building->upgrades->level_id, c.rows_of) << c.level_id;
    EXPECT_EQ(building->upgrades->effect_1, c.output) << c.level_id;
  }
}

TEST_F(BuildingInfoMgrTest, RequestsCarryTheCurrentLevelAndWaitWithModeMinusOne) {
  City();
  // Each row gives a call, the message it must send and the reply it must wait for. A new request
  // of the manager belongs in this list.
  const ManagerRequest requests[] = {
      {"create", [&] { return Buildings().SendBuildResBuilding(31, 3); }, MSGID::C2S_CREATE_BUILDING,
       MSGID::S2C_CREATE_BUILDING_RESP},
      {"delete", [&] { return Buildings().SendDelResBuilding(3201, 4); }, MSGID::C2S_DELETE_BUILDING,
       MSGID::S2C_DELETE_BUILDING_RESP},
      {"upgrade", [&] { return Buildings().SendBuildingUpgrade(2203, 0); }, MSGID::C2S_BUILDING_UPGRADE,
       MSGID::S2C_BUILDING_UPGRADE_RESP},
      {"at once", [&] { return Buildings().SendUpgradeImmediately(2203, 0, 40); }, MSGID::C2S_BUILDING_UPGRADE_IMMEDIATELY,
       MSGID::S2C_BUILDING_UPGRADE_IMMEDIATELY_RESP},
      {"diamond finish", [&] { return Buildings().SendJewelUpgrade(2203, 0); }, MSGID::C2S_BUILDING_QUICK_UPGRADE_DIAMOND,
       MSGID::S2C_BUILDING_QUICK_UPGRADE_DIAMOND_RESP},
      {"items", [&] { return Buildings().SendUseExpediteItem(2203, 0, 3001, 2); }, MSGID::C2S_BUILDING_QUICK_UPGRADE_ITEM,
       MSGID::S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP},
  };
  ExpectEachSendsAndWaits(requests, -1);
  // Left by the delete of 3201. The calls for 2203 do not touch the field, or it would read 22.
  // The item id below comes from the last row.
  EXPECT_EQ(Buildings().handle_building_type, 32);
  EXPECT_EQ(Buildings().expedite_item_id, 3001);
}

// One request gets two replies in turn. The refusal keeps the item and its amount, so the success
// that follows can still name them without a new send.
TEST_F(BuildingInfoMgrTest, AnItemSpeedUpNamesTheItemOnSuccessAndKeepsItOnARefusal) {
  City();
  CProtoS2CBuildingQuickUpgradeItemResp reply;
  reply.Result = static_cast<int>(EBuildingErr::IsNotUpgrading);
  Call([&] { Buildings().SendUseExpediteItem(2203, 0, 102, 2); });
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre("The building is not upgrading"));
  EXPECT_EQ(Buildings().expedite_item_id, 102);
  reply.Result = 0;
  reply.FinishTime = static_cast<uint32_t>(kNow + 5);
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_BUILDING_QUICK_UPGRADE_ITEM_RESP, reply);
  // Item 102 and amount 2 come from the remembered request; the reply set up here holds only a
  // result and a finish time.
  EXPECT_THAT(Tooltips(), ElementsAre("Used Metal pack x2"));
  EXPECT_FALSE(Buildings().expedite_item_id || Buildings().expedite_item_amount);
  EXPECT_EQ(Buildings().GetBuildingInfoById(22)->GetFinishTime(), 0) << "the reply's finish time waits for the push";
}

TEST_F(BuildingInfoMgrTest, TheHighestLevelNeedsNothingAndTheCityIsAtItsMaximumOnlyWithEverySlotFull) {
  // Kind and level in every record are at level 30, and slots 1 to 5 are taken. Slot 6 is left
  // open, as the one thing that stands between this city and its maximum.
  City({BuildingRec(1130), BuildingRec(2130), BuildingRec(2230), BuildingRec(3130, 0, 1), BuildingRec(3230, 0, 2), BuildingRec(3330, 0, 3), BuildingRec(3130, 0, 4),
        BuildingRec(3230, 0, 5)});
  const BuildingPtr post = Buildings().GetBuildingInfoById(11);
  EXPECT_TRUE(post->IsMaxLevel());
  EXPECT_THAT(post->GetNeedBuilding(), IsEmpty());
  EXPECT_THAT(post->GetNeedResourse(), IsEmpty());
  // No value at all rather than 0, so a caller has to test for it before showing a number.
  EXPECT_EQ(post->GetDevelopment(), std::nullopt);
  EXPECT_FALSE(Buildings().IsAllBuildingReachMax()) << "slot 6 is empty";
  // Level 29 fills the last slot, which separates the two conditions: every slot taken is not
  // enough while one building is below 30.
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3329, 0, 6));
  EXPECT_FALSE(Buildings().IsAllBuildingReachMax()) << "slot 6 is below the maximum";
  Arrive(MSGID::S2C_BUILDING_SYN, BuildingRec(3330, 0, 6));
  EXPECT_TRUE(Buildings().IsAllBuildingReachMax());
  post->Upgrade();
  EXPECT_EQ(post->GetLevel(), 30) << "no step past the maximum";
}

// A requirement is met by comparing level ids, not levels. The first city has no building of kind
// 31, so its placeholder at level 0 stands in, and its id 3101 satisfies the needed 3101.
TEST_F(BuildingInfoMgrTest, RequirementsOfTheNextLevelAreMetByTheBestBuildingOrItsKindsPlaceholder) {
  City({BuildingRec(1101), BuildingRec(2101), BuildingRec(2201)});
  const std::vector<CNeedBuildingInfo> needs = Buildings().GetBuildingInfoById(11)->GetNeedBuilding();
  ASSERT_EQ(needs.size(), 2u);
  EXPECT_EQ(needs[0].need_id, "2101");
  EXPECT_TRUE(needs[0].IsMet());
  EXPECT_EQ(needs[1].need_id, "3101");
  EXPECT_EQ(needs[1].building_info->GetLevel(), 0) << "the kind's placeholder";
  EXPECT_TRUE(needs[1].IsMet()) << "a placeholder keeps the level id of level 1";

  // At level 5 the post asks for 2105 and 3105. Two buildings of kind 31 are present, and the one
  // at level 4 in slot 2 is compared rather than the one at level 2 in slot 5; both needs still
  // fall one or more levels short.
  City({BuildingRec(1105), BuildingRec(2103), BuildingRec(3104, 0, 2), BuildingRec(3102, 0, 5)});
  const std::vector<CNeedBuildingInfo> later = Buildings().GetBuildingInfoById(11)->GetNeedBuilding();
  ASSERT_EQ(later.size(), 2u);
  EXPECT_FALSE(later[0].IsMet()) << "2105 against the lab at 2103";
  EXPECT_EQ(later[1].building_info->GetPosition(), 2) << "the best metal mine";
  EXPECT_FALSE(later[1].IsMet()) << "3105 against 3104";
}

TEST_F(BuildingInfoMgrTest, CostsPricesAndEffectsComeFromTheLevelRows) {
  City({BuildingRec(1110), BuildingRec(2104), BuildingRec(2203), BuildingRec(3103, 0, 1)});
  const BuildingPtr post = Buildings().GetBuildingInfoById(11);
  EXPECT_EQ(post->GetNeedItemNum(), 2);
  // Only missing items are priced: with none in stock (2 - 0) * 4 = 8, with one (2 - 1) * 4 = 4. A
  // stock of 3 is more than the need and gives 0, not a negative price.
  EXPECT_EQ(post->GetRealNeedItemDiamondNum(), 8) << "two building kits at 4 diamonds";
  g_game_client->mgr_back_pack->UpdateOneItem(kBuildingLevelItemId, 1);
  EXPECT_EQ(post->GetRealNeedItemDiamondNum(), 4);
  g_game_client->mgr_back_pack->UpdateOneItem(kBuildingLevelItemId, 3);
  EXPECT_EQ(post->GetRealNeedItemDiamondNum(), 0);
  // The numbers belong to the step from level 10 to 11: 60 * 121 = 7260 seconds, and the costs are
  // 300, 240 and 150 times 121.
  EXPECT_EQ(post->GetTimeInNeed(), 60 * 11 * 11);
  EXPECT_THAT(post->GetNeedResourse(), ElementsAre(36300, 29040, 18150));
  EXPECT_EQ(post->GetDevelopment(), 330);
  EXPECT_FALSE(post->IsSimple());
  // A fill updates the buildings it names in place. The pointer taken before it now shows level
  // 29, and the mine and the barracks from the first fill are still there for the checks below.
  City({BuildingRec(1129)});
  EXPECT_TRUE(post->IsSimple()) << "the last level costs more than ten billion metal";

  // With kind 0 the slot alone picks the building.
  const BuildingPtr mine = Buildings().GetBuildingInfoById(0, 1);
  EXPECT_EQ(mine->GetResourseNum(), std::make_pair(int64_t{3000}, int64_t{30000}));
  // A building that produces nothing gives a pair of zeros, so callers can add it up without a
  // special case.
  EXPECT_EQ(Buildings().GetBuildingInfoById(22)->GetResourseNum(), std::make_pair(int64_t{0}, int64_t{0}));
  EXPECT_EQ(mine->GetEffectDesc(), "Output per hour: 3,000\nCapacity: 30,000");
  EXPECT_THAT(mine->GetEffectTitle(), ElementsAre("building_res_title_1", "building_res_title_2", "", ""));
  EXPECT_THAT(Buildings().GetBuildingInfoById(22)->GetCurEffectDescArr(),
              ElementsAre(CBuildingEffectDesc{"building_22_effect_1", "3000"}, CBuildingEffectDesc{"building_22_effect_2", "3"},
                          CBuildingEffectDesc{"building_22_effect_3", "6"}));
  // This effect has a name but no number, which the empty value keeps apart from a value of 0.
  EXPECT_THAT(post->GetCurEffectDescArr(), ElementsAre(CBuildingEffectDesc{"building_11_effect_0", std::nullopt}));
  EXPECT_THAT(post->upgrades->GetEffectArrById(), ElementsAre("29", "", "", "building_11_extra"));
  EXPECT_EQ(Buildings().GetBuildingUpgradesByBid(21).size(), 30u);
  // The rows are keyed by level starting at 1: at(7) is 2107, where a list counted from 0 would
  // give 2108.
  EXPECT_EQ(Buildings().GetBuildingUpgradesByBid(21).at(7).level_id, 2107);
  // Without a level the placeholder carries the level id of level 1; the third argument sets the
  // level.
  EXPECT_EQ(Buildings().GetNullResBuildingInfo(32, 3)->GetLevelId(), 3201);
  EXPECT_EQ(Buildings().GetNullResBuildingInfo(32, 3, 2)->GetLevel(), 2);
}

TEST_F(BuildingInfoMgrTest, ARunningUpgradeSchedulesItsNotificationsAndTheVipFreeOneOnlyWhenItFitsBefore) {
  City();
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.vip_level = 2;  // 900 free seconds
  player.vip_active = 1;
  const BuildingPtr lab = Buildings().GetBuildingInfoById(21);
  // Setting the finish time is what schedules the notices. The building's is due after 3600
  // seconds and the free one 900 seconds earlier, 3600 - 900 = 2700.
  lab->SetFinishTime(kNow + 3600);
  EXPECT_EQ(Notice("Notify_Building"), 3600);
  EXPECT_EQ(Notice("Notify_VipFree2"), 2700);
  EXPECT_EQ(eng_.local_notifications().PendingById().at("Notify_VipFree2").body,
            "Research Lab can now be finished for free");
  EXPECT_EQ(lab->GetUseVipRemainTime(), 2700);
  // 3600 seconds are left, more than the 900 that may be skipped for free.
  EXPECT_FALSE(lab->GetUseVipCanFree());

  // The kind's interval puts the free reminder at the finish or later: it is dropped again.
  lab->SetFinishTime(kNow + 3000);
  EXPECT_EQ(Notice("Notify_Building"), 4200) << "600 s after the one before";
  EXPECT_EQ(Notice("Notify_VipFree2"), std::nullopt);

  // The clock is now 500 seconds past the finish time, so what is left lies within the free time.
  eng_.server_clock().Set(kNow + 3500);
  EXPECT_TRUE(lab->GetUseVipCanFree());
  // A finish time of 0 means that no upgrade is running, and the pending notice must go with it.
  lab->SetFinishTime(0);
  EXPECT_EQ(Notice("Notify_Building"), std::nullopt);

  // Without VIP only the building notification goes.
  player.vip_active = 0;
  eng_.local_notifications().ClearCalls();
  // The delay counts from the moved clock: 7200 - 3500 = 3700.
  lab->SetFinishTime(kNow + 7200);
  EXPECT_EQ(Notice("Notify_Building"), 3700);
  // The whole call list is compared: the old notice is cancelled before the new one is scheduled,
  // and there is no call for the free notice at all.
  EXPECT_THAT(eng_.local_notifications().Calls(),
              ElementsAre("cancel Notify_Building", ::testing::StartsWith("schedule Notify_Building 3700 ")));
}

}  // namespace

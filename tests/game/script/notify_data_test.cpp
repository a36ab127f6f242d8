// Local reminders and notification switches: the interval rule of the worked example, the saved
// times, the categories that gate a kind, and the switch exchange with the server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "game/script/notify_data.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

// Builds one switch record as the server would send it, with the category and the flag narrowed to
// the message's integer types.
CProtoNotificationSwitch Entry(ENotifyType type, int open) {
  CProtoNotificationSwitch e;
  e.BelongType = static_cast<int32_t>(type);
  e.IsOpen = static_cast<int8_t>(open);
  return e;
}

class NotifyDataTest : public test_support::GameRoad {
 protected:
  void SetUp() override {
    BootToLogin();
    // Before the game load: the settings screen translates its on and off labels at its load.
    CLanguageMgr::Get().AddFileByResource("/language/lang_information_push.xml");
    LoadGame();
  }
  CNotifyDataMgr& Mgr() { return *g_game_client->mgr_notify_data; }
  CNotifyData& Kind(ENotifyData kind) { return *Mgr().GetNotifyData(static_cast<int>(kind)); }
  engine::LocalNotifications& Service() { return eng_.local_notifications(); }
  // A result of -1 means that nothing is stored under the key, which keeps it apart from a stored
  // 0.
  int64_t Saved(const std::string& key) { return eng_.settings().GetInt(key, -1); }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
};

TEST_F(NotifyDataTest, TheWorkedExampleHoldsExactly) {
  CNotifyData& building = Kind(ENotifyData::Building);
  ASSERT_EQ(building.min_time_interval, 600);
  eng_.server_clock().Set(9000);
  // Nothing has been saved, so the due time stands, and the service gets it as a delay from now:
  // 10000 - 9000 = 1000.
  EXPECT_EQ(building.OnNotifyTriggered(10000), 10000);
  EXPECT_THAT(Service().Calls(),
              ElementsAre("schedule Notify_Building 1000 Sandtable Client | A building upgrade is complete"));
  EXPECT_EQ(Saved("LastNotifyTime_Building"), 10000);

  Service().ClearCalls();
  eng_.server_clock().Set(9200);
  // The last reminder was set for 10000, so the next may come at 10600 at the earliest. The due
  // time of 9500 is pushed back to that, a delay of 10600 - 9200 = 1400. The pending reminder is
  // cancelled first, but without a rewind; otherwise the saved time would fall to 9400 and the
  // result would be 10000.
  EXPECT_EQ(building.OnNotifyTriggered(9500), 10600);
  EXPECT_THAT(Service().Calls(), ElementsAre("cancel Notify_Building",
                                             "schedule Notify_Building 1400 Sandtable Client | A building upgrade is complete"));
  EXPECT_EQ(Saved("LastNotifyTime_Building"), 10600);

  Service().ClearCalls();
  eng_.server_clock().Set(10700);
  building.CancelNotify();
  EXPECT_THAT(Service().Calls(), IsEmpty());
  EXPECT_EQ(Saved("LastNotifyTime_Building"), 10600) << "nothing is rewound once the time has passed";
}

TEST_F(NotifyDataTest, TheIntervalAndTheRewindAtTheirEdges) {
  // The scheduled time is the later of the due time and the saved time plus 600. A saved 4400 just
  // allows 5000, while 4500 moves 4800 to 5100. The row with nothing saved has to stay first,
  // because later rows leave a value under the key.
  struct Case {
    const char* name;
    int64_t saved;  // under the bare key; -1 none
    int64_t now;
    int64_t due;
    int64_t scheduled;
    int64_t saved_after;
  } cases[] = {
      {"nothing saved", -1, 100, 5000, 5000, 5000},
      {"exactly the interval after the last", 4400, 100, 5000, 5000, 5000},
      {"inside the interval", 4500, 100, 4800, 5100, 5100},
      {"a pending time still ahead", 300, 100, 200, 900, 900},
  };
  for (const Case& c : cases) {
    if (c.saved >= 0) eng_.settings().SetInt("LastNotifyTime_Tech", c.saved);
    eng_.server_clock().Set(c.now);
    EXPECT_EQ(Kind(ENotifyData::Tech).OnNotifyTriggered(c.due), c.scheduled) << c.name;
    EXPECT_EQ(Saved("LastNotifyTime_Tech"), c.saved_after) << c.name;
    EXPECT_EQ(Service().PendingById().at("Notify_Tech").delay, c.scheduled - c.now) << c.name;
    // The saved time is still ahead of the clock here, so cancelling takes back the interval that
    // the reminder had used up. It also leaves nothing pending for the next row.
    Kind(ENotifyData::Tech).CancelNotify();
    EXPECT_EQ(Service().PendingById().count("Notify_Tech"), 0u) << c.name;
    EXPECT_EQ(Saved("LastNotifyTime_Tech"), c.saved_after - 600) << c.name;
  }
  // The clock still reads 100 from the last row, so 300 counts as ahead and is rewound; 300 - 600
  // would be negative and is held at 0. No reminder needs to be pending for this.
  eng_.settings().SetInt("LastNotifyTime_Tech", 300);
  Kind(ENotifyData::Tech).CancelNotify();
  EXPECT_EQ(Saved("LastNotifyTime_Tech"), 0) << "a rewind never goes below 0";
}

TEST_F(NotifyDataTest, TwoFreeRemindersReadTheLaterSavedTimeAndAKindOffSchedulesNothing) {
  CNotifyData& vip = Kind(ENotifyData::VipFree);
  eng_.server_clock().Set(1000);
  EXPECT_EQ(vip.OnNotifyTriggered(3000, 2, "Barracks"), 3000);
  // The two sub-ids share one interval: the later saved time is 3000, and 5000 lies beyond 3600,
  // so it is not moved.
  EXPECT_EQ(vip.OnNotifyTriggered(5000, 3, "Field Command"), 5000);
  EXPECT_EQ(Service().PendingById().at("Notify_VipFree2").body, "Barracks can now be finished for free");
  EXPECT_THAT(vip.id, ElementsAre(2, 3));
  // Cancelling sub-id 2 reads the later time of sub-id 3 and saves it, less the interval, under 2.
  eng_.server_clock().Set(4000);
  Service().ClearCalls();
  // At 4000 the time saved for sub-id 2 itself, 3000, has passed. Cancelling still goes ahead
  // because the shared later time of 5000 is in the future, and 5000 - 600 = 4400 is what gets
  // stored.
  vip.CancelNotify(2);
  EXPECT_THAT(Service().Calls(), ElementsAre("cancel Notify_VipFree2"));
  EXPECT_EQ(Saved("LastNotifyTime_VipFree2"), 4400);
  EXPECT_THAT(vip.id, ElementsAre(3));

  // The Update category gates the free reminder: off, it schedules, cancels and saves nothing.
  Call([&] { Mgr().Switch(static_cast<int>(ENotifyType::Update)); });
  Service().ClearCalls();
  // An empty result tells the caller that the kind is switched off, as distinct from a time that
  // was moved. The list of sub-ids must not gain 2 either, since nothing was scheduled for it.
  EXPECT_EQ(vip.OnNotifyTriggered(9000, 2, "Barracks"), std::nullopt);
  EXPECT_THAT(Service().Calls(), IsEmpty());
  EXPECT_EQ(Saved("LastNotifyTime_VipFree2"), 4400);
  EXPECT_THAT(vip.id, ElementsAre(3));
  EXPECT_EQ(Service().PendingById().count("Notify_VipFree3"), 1u) << "a reminder scheduled before still fires";
}

TEST_F(NotifyDataTest, TheEnterListSendsOneSwitchPerCategoryItTurnsOff) {
  struct Case {
    const char* name;
    game::msgproto::List<CProtoNotificationSwitch> list;
    size_t sent;
    std::vector<bool> open;  // Product to Update
  } cases[] = {
      {"every category on", {Entry(ENotifyType::Product, 1), Entry(ENotifyType::Daily, 1)}, 0,
       {true, true, true, true, true, true}},
      {"two off and an unknown one", {Entry(ENotifyType::Warning, 0), Entry(ENotifyType::Social, 0),
                                      [] { auto e = Entry(ENotifyType::Product, 0); e.BelongType = 9; return e; }()},
       2, {true, false, true, true, false, true}},
  };
  for (const Case& c : cases) {
    eng_.net().ClearCalls();
    // Puts the categories back on, because the list of an earlier row may have turned some off.
    // Requests this sends are cleared on the next line, so that only those caused by the list are
    // counted.
    Call([&] { Mgr().SwitchAll(true); });
    eng_.net().ClearCalls();
    Call([&] { Mgr().InitFromGameMessage(c.list); });
    // An entry that matches the present state sends nothing, nor does category 9, which does not
    // exist. The second row thus sends 2 requests for its 3 entries.
    EXPECT_EQ(Sent().size(), c.sent) << c.name;
    std::vector<bool> open;
    for (int t = 1; t <= 6; ++t) open.push_back(Mgr().GetIsOpen(t));
    EXPECT_EQ(open, c.open) << c.name;
  }
}

TEST_F(NotifyDataTest, AToggleSendsItsSwitchAndARefusalPutsItBack) {
  const int daily = static_cast<int>(ENotifyType::Daily);
  EXPECT_EQ(Mgr().GetNotifyCategory(daily)->GetName(), "Daily");
  // The number of updates tells the two replies apart. The toggle raises one at once; a grant
  // confirms what is already shown and adds none, while a refusal changes the value back and
  // raises a second.
  struct Case {
    const char* name;
    int32_t result;
    bool open_after;
    int updates;
  } cases[] = {{"granted", 0, false, 1}, {"refused", 1, true, 2}};
  for (const Case& c : cases) {
    // The granted row leaves the category off, and another toggle would then turn it on, so both
    // rows start again from on.
    Call([&] { Mgr().SwitchAll(true); });
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Call([&] { Mgr().Switch(daily); });
    EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SET_NOTIFICATION_SWITCH))) << c.name;
    EXPECT_FALSE(Mgr().GetIsOpen(daily)) << c.name << ": the toggle shows at once";
    CProtoS2CSetNotificationSwitchResp reply;
    reply.Result = c.result;
    if (c.result == 0) reply.NotificationSwitch = {Entry(ENotifyType::Daily, 0)};
    Arrive(MSGID::S2C_SET_NOTIFICATION_SWITCH_RESP, reply);
    EXPECT_EQ(Mgr().GetIsOpen(daily), c.open_after) << c.name;
    EXPECT_EQ(RaisedCount(EVTID::SETTING_NOTIFY_DATA_UPDATE), c.updates) << c.name;
    // Putting the switch back must be done locally. If it went through the ordinary toggle it
    // would send another request for a change the server has just refused.
    EXPECT_EQ(Sent().size(), 1u) << c.name << ": no request follows the reply";
  }
}

}  // namespace

namespace {

constexpr const char* kScreen = "CSettingNotifyUI/CSettingNotifyPrefab/";

TEST_F(NotifyDataTest, TheSettingsScreenSwitchesACategoryAndShowsARefusalPutBack) {
  eng_.Call("open", [] { engine::Engine::Get().events().Raise(EVTID::SETTING_NOTIFY_DATA_OPEN); });
  // The control that shows a category's state is numbered 20 plus its type. Its label is a
  // separate control, looked up below as 14.
  const std::string daily = std::string(kScreen) + std::to_string(20 + static_cast<int>(ENotifyType::Daily));
  ASSERT_NE(ui_touch::Lookup(daily), nullptr);
  EXPECT_EQ(ui_touch::Lookup(std::string(kScreen) + "14")->text, "Daily");
  EXPECT_EQ(ui_touch::Lookup(daily)->text, "On");
  struct Case {
    const char* name;
    int32_t result;
    const char* shown;
  } cases[] = {{"refused", 1, "On"}, {"granted", 0, "Off"}};
  for (const Case& c : cases) {
    eng_.net().ClearCalls();
    ASSERT_TRUE(ui_touch::Touch(daily)) << c.name;
    EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_SET_NOTIFICATION_SWITCH))) << c.name;
    // The screen follows the local value before any reply has arrived, so a refusal has to reach
    // the text again through the update, not just the stored switch.
    EXPECT_EQ(ui_touch::Lookup(daily)->text, "Off") << c.name << ": the toggle shows at once";
    CProtoS2CSetNotificationSwitchResp reply;
    reply.Result = c.result;
    if (c.result == 0) reply.NotificationSwitch = {Entry(ENotifyType::Daily, 0)};
    Arrive(MSGID::S2C_SET_NOTIFICATION_SWITCH_RESP, reply);
    EXPECT_EQ(ui_touch::Lookup(daily)->text, c.shown) << c.name;
  }
}

}  // namespace

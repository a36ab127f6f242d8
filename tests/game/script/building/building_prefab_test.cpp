// The building screen bases: the top section's looks, level-up effect, upgrade action and work
// sound over a test layout, the item order of the job lists, and the shared layouts' controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/building_prefab.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"
#include "support/building_screens.h"
#include "support/temp_assets.h"

namespace {

using namespace game;
using namespace ::testing;

// The fixture writes this layout itself before any prefab loads it, so the positions and ids the
// tests rely on do not change with the game's real screens.
constexpr const char* kTopLayout = "/gui/test_building_top.gui";

// A minimal screen on top of the base under test. It loads the small layout and adds the two
// things set per screen here, the badge for the maximum level and the kind of building.
class TestTopPrefab : public CBuildingBasicsPrefab {
 public:
  TestTopPrefab(engine::Scene* scene, int32_t kind) : CBuildingBasicsPrefab("TestTopPrefab") {
    Load(scene, kTopLayout);
    // Id 10 has to match the badge in the layout text below.
    img_building_max = GetImage(10);
    building_id = kind;
  }
};

using test_support::BuildingRec;

// A base class and not a member, because bases are built in the order they are listed and before
// any member. The folder must exist when BuildingScreens is constructed with its path; as a member
// of the fixture it would come too late.
struct OwnAssets {
  test_support::TempAssets assets;
};

class BuildingPrefabTest : public OwnAssets, public test_support::BuildingScreens {
 protected:
  BuildingPrefabTest() : BuildingScreens(assets.root()) {}
  void SetUp() override {
    // Control ids are what the code looks up, so they must stay in step with the prefab. The
    // particle and the badge start hidden, which lets a test see that something has shown them.
    assets.Write(kTopLayout, R"(<?xml version="1.0" encoding="UTF-8"?>
<layout width="600" height="560">
  <control id="1" kind="button" name="info"/>
  <control id="2" kind="image" name="icon"/>
  <control id="3" kind="label" name="name"/>
  <control id="4" kind="label" name="level"/>
  <control id="5" kind="progress" name="bar"/>
  <control id="6" kind="image" name="bar_bg"/>
  <control id="7" kind="label" name="countdown"/>
  <control id="8" kind="button" name="up" x="300" y="10"/>
  <control id="9" kind="particle" name="lvup" visible="false"/>
  <control id="10" kind="image" name="max" visible="false"/>
</layout>)");
    LoadGameAt(kNow, {"/language/lang_buildings.xml"});
    scene_ = eng_.gui().CreateScene("BuildingPrefabTest");
  }
  // The building is attached after construction, since the constructor gets only the kind. Without
  // a slot the lookup is for a base building. The building may be null if the city lacks it, so
  // the city has to be filled first.
  std::unique_ptr<TestTopPrefab> Top(int32_t kind, std::optional<int32_t> slot = std::nullopt) {
    auto top = std::make_unique<TestTopPrefab>(scene_, kind);
    top->building_info = Buildings().GetBuildingInfoById(kind, slot);
    return top;
  }
  void Call(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  engine::Scene* scene_ = nullptr;
};

TEST_F(BuildingPrefabTest, TheUpgradeSectionTakesTheLookOfTheBuildingsState) {
  // One row for each look of the section. A null text_key expects an empty caption, and a progress
  // of -1 skips the exact bar check, which the countdown test covers. The finish time kNow leaves
  // 0 seconds, so the bar is full at 1, whereas a finish time of 0 means no upgrade at all.
  struct Case {
    const char* name;
    int32_t tid;
    int64_t finish;
    const char* text_key;
    const char* image;
    GuiColor effect;
    bool bar;
    double y;
    double progress;
    bool max_badge;
  } cases[] = {
      {"idle", 2203, 0, "building_upgrade", "/image/gui_2/button_04_lan.png", EColorType::Rgb255(90, 191, 200), false, 456, 0,
       false},
      {"upgrading", 2203, kNow + 36000, "building_expedite", "/image/gui_2/button_04_lv.png", EColorType::Rgb255(183, 234, 8), true,
       470, -1, false},
      {"within the free time", 2203, kNow, "tech_upgrade_vip_finish", "/image/gui_2/button_04_huang.png",
       EColorType::Rgb255(240, 218, 60), true, 470, 1, false},
      {"at the maximum level", 2230, 0, nullptr, "/image/gui_2/button_04_lan.png", EColorType::Rgb255(90, 191, 200), false, 456,
       0, true},
  };
  for (const Case& c : cases) {
    // Each round overwrites the same building of kind 22, so a finish time from the row before
    // does not carry over.
    City({BuildingRec(c.tid, static_cast<uint32_t>(c.finish))});
    auto top = Top(22);
    top->CBuildingBasicsPrefab_ControllerInit();
    top->CBuildingBasicsPrefab_UpdateLvUp();
    top->CBuildingBasicsPrefab_UpdateUpgradeButton();
    engine::Control& up = *top->btn_building_up;
    EXPECT_EQ(top->lb_building_name->text, "Barracks") << c.name;
    EXPECT_EQ(top->img_building_icon->image, top->building_info->GetImage()) << c.name;
    EXPECT_EQ(up.text, c.text_key ? g_fnStringFormat(c.text_key) : "") << c.name;
    EXPECT_EQ(up.image, c.image) << c.name;
    EXPECT_EQ(up.pressed_image, c.image) << c.name;
    ASSERT_TRUE(up.effect_color) << c.name;
    // Green alone is enough to tell the three colours apart: 191, 234 and 218.
    EXPECT_DOUBLE_EQ(up.effect_color->g, c.effect[1]) << c.name;
    EXPECT_TRUE(up.enabled) << c.name;
    // The update may move the button up or down between 456 and 470, but must leave the layout's x
    // of 300 alone.
    EXPECT_EQ(up.x, 300) << c.name;
    EXPECT_EQ(up.y, c.y) << c.name;
    EXPECT_EQ(top->pro_time->visible, c.bar) << c.name;
    EXPECT_EQ(top->img_pro_bg->visible, c.bar) << c.name;
    EXPECT_EQ(top->lb_building_up->visible, c.bar) << c.name;
    if (c.progress >= 0) {
      EXPECT_DOUBLE_EQ(top->pro_time->progress, c.progress) << c.name;
    }
    EXPECT_EQ(top->img_building_max->visible, c.max_badge) << c.name;
    // The badge takes the button's place: exactly one of the two is visible in every state.
    EXPECT_EQ(up.visible, !c.max_badge) << c.name;
  }
}

TEST_F(BuildingPrefabTest, TheCountdownAndBarFollowTheRemainingTime) {
  City({BuildingRec(2203, static_cast<uint32_t>(kNow + 100))});
  auto top = Top(22);
  const int64_t duration = top->building_info->GetTimeInNeed();
  // Keeps the test meaningful: with a duration of 100 or less, the expected share would be zero or
  // negative.
  ASSERT_GT(duration, 100);
  top->CBuildingBasicsPrefab_UpdateLvUp();
  EXPECT_EQ(top->lb_building_up->text, g_convert_time_to_str(100));
  // The bar shows the time already spent, not the time left. With a duration of 1000 seconds, for
  // example, 100 left would give (1000 - 100) / 1000 = 0.9.
  EXPECT_DOUBLE_EQ(top->pro_time->progress, static_cast<double>(duration - 100) / duration);
}

// An event reaches every open screen, so each one has to check that it is meant. A resource
// building compares kind and slot, a base building only its kind, and neither fires without a
// gained level.
TEST_F(BuildingPrefabTest, TheLevelUpEffectFiresOnlyForTheBuildingTheEventNames) {
  City({BuildingRec(2203), BuildingRec(3102, 0, 2), BuildingRec(3201, 0, 4)});
  struct Case {
    const char* name;
    int32_t kind;
    std::optional<int32_t> slot;
    std::optional<std::string> gained;
    int32_t event_kind;
    // The slot travels as text, as in the event. It has to be a number as a whole: "2x" must not
    // pass for slot 2.
    std::string event_slot;
    bool fired;
  } cases[] = {
      {"resource slot 2, event of slot 2", 31, 2, "1", 31, "2", true},
      {"resource slot 4, event of slot 2", 32, 4, "1", 31, "2", false},
      {"resource slot 4, same kind other slot", 31, 2, "1", 31, "4", false},
      {"resource slot 2, no level gained", 31, 2, std::nullopt, 31, "2", false},
      {"resource slot 2, a slot that is no number", 31, 2, "1", 31, "2x", false},
      {"barracks, any slot", 22, std::nullopt, "1", 22, "0", true},
      {"barracks, another kind", 22, std::nullopt, "1", 11, "0", false},
  };
  for (const Case& c : cases) {
    // A new prefab for each row, because the fired flag of an effect would otherwise still be set
    // from the row before.
    auto top = Top(c.kind, c.slot);
    ASSERT_TRUE(top->building_info) << c.name;
    // The three arguments are the event's gain, kind and slot. An empty gain stands for a plain
    // refresh.
    top->CBuildingBasicsPrefab_UpdateLvUp(c.gained, c.event_kind, c.event_slot);
    EXPECT_EQ(top->par_level_up->fired, c.fired) << c.name;
    EXPECT_EQ(top->par_level_up->visible, c.fired) << c.name;
  }
}

// One button has four outcomes: open the upgrade, open the speed-up, finish at once by a message,
// or do nothing at the maximum level. The checks cover both windows and the network in each row,
// so a click that did two things would fail.
TEST_F(BuildingPrefabTest, TheUpgradeButtonOpensTheUpgradeOrTheSpeedUpOrFinishesFree) {
  struct Case {
    const char* name;
    CProtoBuildingData rec;
    int32_t kind;
    std::optional<int32_t> slot;
    // Expected lines are kind and slot; a base building is named with slot 0.
    std::vector<std::string> raised_upgrade, raised_expedite;
    // The free finish goes out as the same message as the diamond one, and no window opens for it.
    bool sends_free;
  } cases[] = {
      {"idle base building", BuildingRec(2203), 22, std::nullopt, {"22 0"}, {}, false},
      {"idle resource building", BuildingRec(3102, 0, 2), 31, 2, {"31 2"}, {}, false},
      {"upgrading", BuildingRec(2203, kNow + 36000), 22, std::nullopt, {}, {"22 0"}, false},
      {"upgrading resource building", BuildingRec(3102, kNow + 36000, 2), 31, 2, {}, {"31 2"}, false},
      {"within the free time", BuildingRec(2203, kNow), 22, std::nullopt, {}, {}, true},
      {"at the maximum level", BuildingRec(2230), 22, std::nullopt, {}, {}, false},
  };
  for (const Case& c : cases) {
    City({c.rec});
    auto top = Top(c.kind, c.slot);
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
    Call([&] { top->CBuildingBasicsPrefab_OnLvUpClick(); });
    EXPECT_EQ(RaisedLines(EVTID::BUILDING_UPGRADE_OPEN), c.raised_upgrade) << c.name;
    EXPECT_EQ(RaisedLines(EVTID::BUILDING_EXPEDITE_ITEM_OPEN), c.raised_expedite) << c.name;
    if (c.sends_free)
      EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_BUILDING_QUICK_UPGRADE_DIAMOND))) << c.name;
    else
      EXPECT_THAT(Sent(), IsEmpty()) << c.name;
  }
  // The last row left the building at level 30, so it is set back before the details button is
  // tried.
  City({BuildingRec(2203)});
  auto top = Top(22);
  eng_.events().ClearHistory();
  Call([&] { top->CBuildingBasicsPrefab_OnDetailsClick(); });
  EXPECT_THAT(RaisedLines(EVTID::BUILDING_DETAILS_OPEN), ElementsAre("22"));
}

// A counter handed in takes the place of the running one, which makes the random moment
// predictable. When the moment comes, the count starts again at 0 even if a busy channel keeps the
// sound from playing, so the wait begins anew instead of retrying on the next call.
TEST_F(BuildingPrefabTest, TheWorkSoundStartsWhenTheCounterReachesTheDrawUnlessTheChannelIsBusy) {
  const std::string build = CBuildingBasicsPrefab::kBuildSound;
  struct Case {
    const char* name;
    int64_t finish;
    std::optional<int> counter;
    // With no counter handed in, the call counts on from this value: 3 becomes 4. If the building
    // sound is still playing, the count starts over and ends at 1. When nothing is upgrading, the
    // counter handed in is stored but not reset, hence 12.
    int start_timer;
    std::optional<std::string> busy;
    bool plays;
    int timer_after;
  } cases[] = {
      {"opening", kNow + 60, 12, 0, std::nullopt, true, 0},
      {"opening, skill sound on the channel", kNow + 60, 12, 0, CBuildingBasicsPrefab::kSkillSound, false, 0},
      {"opening, soldiers moving", kNow + 60, 12, 0, "/sound/soldier_moved/1_5.wav", false, 0},
      {"below any draw", kNow + 60, std::nullopt, 3, std::nullopt, false, 4},
      {"below any draw, building sound playing", kNow + 60, std::nullopt, 3, build, false, 1},
      {"not upgrading", 0, 12, 0, std::nullopt, false, 12},
  };
  for (const Case& c : cases) {
    City({BuildingRec(2203, static_cast<uint32_t>(c.finish))});
    auto top = Top(22);
    top->sound_timer = c.start_timer;
    // The channel keeps its state between rows, so it is emptied first and then occupied only if
    // the row asks for it.
    g_audio.fnStopSfx(kBuildingSoundChannel);
    if (c.busy) g_audio.fnPlaySfx(*c.busy, kBuildingSoundChannel);
    // Cleared after the channel is set up; otherwise the row that starts the building sound itself
    // would be counted as played by the prefab.
    eng_.audio().ClearCalls();
    Call([&] { top->CBuildingBasicsPrefab_UpdateUpgradSound(c.counter); });
    bool played = false;
    for (const std::string& call : eng_.audio().Calls())
      if (call.rfind("Play " + build + " 2", 0) == 0) played = true;
    EXPECT_EQ(played, c.plays) << c.name;
    EXPECT_EQ(top->sound_timer, c.timer_after) << c.name;
  }
}

// The column line of the table that the sorting test swaps in. Each row there must supply these 14
// columns in this order, separated by tabs.
constexpr const char* kItemHeader =
    "wov 1\nId:INT\tType:STRING\tUse:INT\tBuff_ID:INT\tSale:INT\tParameter:INT\tValue:INT\tValue_diamonds:INT\t"
    "Shop_mult:STRING\tIcon:STRING\tName:STRING\tDesc:STRING\tGet:STRING\tDisplay_num:INT\n";

TEST_F(BuildingPrefabTest, JobListsPutOwnedItemsFirstEachByUseValueThenId) {
  // The rows differ only in Id and Parameter, the sixth column, with 300, 3600, 60 and 300. Items
  // 3001 and 3004 share a value on purpose, to bring the tie rule into play.
  ASSERT_TRUE(CWovAccessorFinder::Get().ReplaceFromServer(
      "item.wov", std::string(kItemHeader) +
                      "3001\t3,1\t1\t0\t1\t300\t1\t1\t1,1\ti\tn\td\tg\t1\n"
                      "3002\t3,1\t1\t0\t1\t3600\t1\t1\t1,1\ti\tn\td\tg\t1\n"
                      "3003\t3,1\t1\t0\t1\t60\t1\t1\t1,1\ti\tn\td\tg\t1\n"
                      "3004\t3,1\t1\t0\t1\t300\t1\t1\t1,1\ti\tn\td\tg\t1\n"
                      "end\n"));
  // A count of 0 makes an item that is listed but not owned, which is what splits the two lists.
  auto item = [](int32_t id, int32_t count) {
    return std::make_shared<CItemOne>(id, count, CWovAccessorFinder::Get().GetWov("item.wov")->GetData(id));
  };
  auto ids = [](const std::vector<ItemPtr>& items) {
    std::vector<int32_t> out;
    for (const ItemPtr& i : items) out.push_back(i->GetItemId());
    return out;
  };
  // Both lists run downwards, by value and then by id: 3600 comes before 300, and of the equal
  // pair 3004 comes before 3001. The unowned list follows the same value order, so 3001 with 300
  // precedes 3003 with 60.
  struct Case {
    const char* name;
    std::vector<ItemPtr> items;
    std::vector<int32_t> have, none;
  } cases[] = {
      {"by use value", {item(3001, 2), item(3003, 0), item(3002, 1)}, {3002, 3001}, {3003}},
      {"equal values by id", {item(3001, 1), item(3004, 1)}, {3004, 3001}, {}},
      {"none owned", {item(3003, 0), item(3001, 0)}, {}, {3001, 3003}},
      {"empty", {}, {}, {}},
  };
  for (const Case& c : cases) {
    // A static call on plain items, so this order can be checked without a scene or a layout.
    const auto [have, none] = CBuildingUseItemMainPrefab::CBuildingUseItemMainPrefab_GetHaveArrAndNoHaveArr(c.items);
    EXPECT_EQ(ids(have), c.have) << c.name;
    EXPECT_EQ(ids(none), c.none) << c.name;
  }
}

class TestUseItemMain : public CBuildingUseItemMainPrefab {
 public:
  explicit TestUseItemMain(engine::Scene* scene) : CBuildingUseItemMainPrefab("TestUseItemMain", scene) {}
};
// Gives the two count methods trivial bodies, since the test only looks at the controls and does
// not pick an amount.
class TestUseTip : public CBuildingUseTipPrefab {
 public:
  explicit TestUseTip(engine::Scene* scene) : CBuildingUseTipPrefab("TestUseTip", scene, 0) {}

 protected:
  int64_t MaxCount() const override { return 0; }
  void RedrawCount() override {}
};

// Controls are found in the layout files at run time, so one renamed or removed there would only
// show up as a null pointer in use. The loops go on after a failure, so a single run reports all
// that are gone.
TEST_F(BuildingPrefabTest, TheSharedLayoutsHoldEveryControlTheBasesTake) {
  TestUseItemMain main(scene_);
  for (engine::Control* c : {main.scl_item, main.lb_building, main.lb_time, main.pro_time, main.img_pro_time_bg,
                             main.btn_finish, main.lb_finish, main.lb_free, main.lb_jewel_num, main.img_jewel,
                             main.img_item, main.img_bg, main.lb_item_num})
    EXPECT_NE(c, nullptr);
  TestUseTip tip(scene_);
  for (engine::Control* c : {tip.btn_no, tip.btn_yes, tip.btn_add, tip.btn_less, tip.btn_roll, tip.pro_remain_time,
                             tip.img_remain_time_bg, tip.lb_remain_time_desc, tip.lb_remain_time, tip.lb_use_value,
                             tip.img_item, tip.lb_item_num, tip.lb_real_num, tip.btn_materials, tip.lb_title})
    EXPECT_NE(c, nullptr);
  // Stops the test here if the list is missing, because the next line dereferences it.
  ASSERT_NE(main.scl_item, nullptr);
  // The list builds its entries from template 0, so the layout has to supply it along with the
  // list.
  EXPECT_TRUE(main.scl_item->list()->HasTemplate(0));
}

}  // namespace

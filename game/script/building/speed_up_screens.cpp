/*
 * The list and the tip ask the derived class for the job (Job, Time) on every draw and keep no
 * copy, so each redraw works from its present time. The tip holds just the chosen item and count,
 * and fits the count to the time left at every redraw. The tip's buttons and the back action of
 * the list's frame raise close events, and the screens' handlers do the closing. An open event
 * goes through Take first, and the screen shows only if Take accepts it.
 */
#include "game/script/building/speed_up_screens.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/script/backpack/item_one.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_enum.h"
#include "game/script/utils/utils_gui.h"

namespace game {

void CSpeedUpItemRowPrefab::Use() { list_.UseItem(*item_info); }

CSpeedUpListPrefab::CSpeedUpListPrefab(std::string_view type_name, engine::Scene* scene, const char* finish_key)
    : CBuildingUseItemMainPrefab(type_name, scene), finish_key_(finish_key) {
  for (engine::Control* c : {img_item, img_bg, lb_item_num}) c->visible = false;
  SetButton(btn_finish, [this](const engine::ControlInput&) { OnClickFinish(); }, EBtnSoundType::Normal);
}

void CSpeedUpListPrefab::UpdateAll() {
  Update();
  UpdateScl();
}

// Without a job the controls keep what they last showed, unless NoJob changes them.
void CSpeedUpListPrefab::Update() {
  const std::optional<CSpeedUpJob> job = Job();
  if (!job) {
    NoJob();
    return;
  }
  lb_building->text = job->title;
  const CSpeedUpTime& time = job->time;
  for (engine::Control* c : {lb_time, pro_time, img_pro_time_bg}) c->visible = time.running;
  if (time.running) {
    lb_time->text = g_convert_time_to_str(static_cast<double>(time.remain));
    // The bar shows the part already done: 30 of 120 seconds left gives 0.75. A full time of 0
    // counts as done instead of being divided by, and the clamp covers a remaining time above the
    // full one.
    pro_time->progress =
        time.full > 0 ? std::clamp(1.0 - static_cast<double>(time.remain) / static_cast<double>(time.full), 0.0, 1.0)
                      : 1.0;
  }
  lb_free->visible = job->free;
  lb_finish->visible = !job->free;
  lb_jewel_num->visible = !job->free;
  img_jewel->visible = !job->free;
  if (job->free) {
    lb_free->text = g_fnStringFormat("tech_upgrade_vip_finish");
    g_fnUtilsGuiSetBackgroundColor(lb_free, EColorType::Rgb255(240, 218, 60));
    g_fnUtilsGuiSetButtonImage(btn_finish, "/image/gui_2/button_01_huang.png");
  } else {
    lb_finish->text = g_fnStringFormat(finish_key_);
    g_fnUtilsGuiSetButtonImage(btn_finish, "/image/gui_2/button_01_lv.png");
  }
  // A missing price shows as a dash and a negative one as 0.
  lb_jewel_num->text = job->price ? g_fnConvertUnitByDigit(std::max<int64_t>(0, *job->price), 6) : std::string("-");
}

// The old rows go before the job is checked, so a list without a job ends up empty.
void CSpeedUpListPrefab::UpdateScl() {
  ClearScrollList(scl_item);
  const std::optional<CSpeedUpJob> job = Job();
  if (!job) return;
  for (const ItemPtr& item : OfferedSpeedItems(job->time.beyond)) AddItemRow(item);
}

void CSpeedUpListPrefab::ItemUseUpdate() {
  // Read before UpdateScl clears the rows, so that the player's place can be put back afterwards.
  const double offset = scl_item->list()->offset;
  UpdateScl();
  scl_item->list()->offset = offset;
}

CSpeedUpTipPrefab::CSpeedUpTipPrefab(std::string_view type_name, engine::Scene* scene, int close_event,
                                     int list_close_event)
    : CBuildingUseTipPrefab(type_name, scene, close_event),
      close_event_(close_event),
      list_close_event_(list_close_event) {
  lb_real_num->visible = false;
  btn_materials->visible = false;
  SetButton(btn_no, [this](const engine::ControlInput&) { Raise(close_event_); }, EBtnSoundType::Normal);
  SetButton(btn_yes, [this](const engine::ControlInput&) { OnUseClick(); }, EBtnSoundType::Normal);
}

bool CSpeedUpTipPrefab::UsedAtOnce(int64_t owned, int64_t value, int64_t beyond) {
  // The value is tested before it divides. With a value of 60, 150 seconds past the free time give
  // 2 and the item is used at once; 59 seconds give 0 and the tip is needed.
  return owned == 1 && value > 0 && beyond / value > 0;
}

void CSpeedUpTipPrefab::Open(int32_t item) {
  // The item must be set first, because the proposed count is worked out from its value and owned
  // count.
  item_id = item;
  item_use_num = GetRecommendUseItem();
  DrawItem();
  RedrawCount();
}

int64_t CSpeedUpTipPrefab::GetRecommendUseItem() const {
  const std::optional<CSpeedUpTime> time = Time();
  return time ? RecommendCount(time->beyond, ItemValue(), ItemOwned()) : 0;
}

int64_t CSpeedUpTipPrefab::GetMaxUseItem() const {
  const std::optional<CSpeedUpTime> time = Time();
  return time ? MaxUseCount(time->remain, ItemValue(), ItemOwned()) : 0;
}

int64_t CSpeedUpTipPrefab::GetAfterUseItemTime() const {
  const std::optional<CSpeedUpTime> time = Time();
  // Overshoot counts as no time left: 100 seconds less two items of 60 gives 0, not -20.
  return time ? std::max<int64_t>(0, time->remain - item_use_num * ItemValue()) : 0;
}

void CSpeedUpTipPrefab::RedrawCount() {
  const std::optional<CSpeedUpTime> time = Time();
  if (!time) return;
  const int64_t max = GetMaxUseItem();
  // The maximum shrinks as the job runs, so the count is fitted again before the time after use is
  // computed from it.
  item_use_num = std::clamp<int64_t>(item_use_num, 0, max);
  const int64_t after = GetAfterUseItemTime();
  DrawCount(max, after, time->full);
  if (time->running) {
    lb_remain_time->text = g_convert_time_to_str(static_cast<double>(after));
  } else {
    // The time is up, so the tip closes and then the list. A job that is gone altogether returns
    // above and raises neither event.
    Raise(close_event_);
    Raise(list_close_event_);
  }
}

void CSpeedUpTipPrefab::OnUseClick() {
  // A count of 0 uses nothing, yet the tip still closes.
  if (item_use_num > 0) UseItems(static_cast<int32_t>(item_use_num));
  Raise(close_event_);
}

CSpeedUpListUI::CSpeedUpListUI(std::string name, int open_event, int close_event)
    : CBuildingFramedScreen(std::move(name), [close_event] { Raise(close_event); }) {
  SetEventCallback(open_event, [this](const engine::EventArgs& args) {
    // Take comes before Init because showing the screen draws the list from the job taken.
    if (Take(args)) Init();
  });
  SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
  g_fnFollowHeldCounts(*this, [this](int32_t) { list_->ItemUseUpdate(); });
}

std::string CSpeedUpListUI::Title() const { return g_fnStringFormat("expedite_item_use"); }

void CSpeedUpListUI::Redraw() { list_->UpdateAll(); }

// Only the job part is redrawn each second; the item rows wait for the next show or a change in
// held counts.
void CSpeedUpListUI::Tick() { list_->Update(); }

CSpeedUpTipUI::CSpeedUpTipUI(std::string name, int open_event, int close_event) : CBuildingUseTipUI(std::move(name)) {
  SetEventCallback(open_event, [this](const engine::EventArgs& args) {
    if (Take(args)) Init();
  });
  SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
}

}  // namespace game

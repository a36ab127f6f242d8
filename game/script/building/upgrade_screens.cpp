/*
 * Draws the condition rows of upgrade screens and connects those screens to their events. A list
 * object empties its control when made, then puts separators between sections as rows are added.
 * The drawing functions fill a row's text and icon, and those for resources and items also return
 * whether the player is short. The screen's constructor only forwards events: the derived class
 * decides which ones concern its subject.
 */
#include "game/script/building/upgrade_screens.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

const char* ConditionKey(bool met) { return met ? "tech_precondition_resource" : "tech_precondition_resource_invalid"; }

}  // namespace

void CBuildingContentDescPrefab::VirtualScrollListInitFinish() { lb_desc->text = desc; }

void CUpgradeConditionList::SetTemplates(engine::Control* list, const char* caption, const char* condition,
                                         const char* line) {
  list->list()->SetTemplate(kCaptionRow, caption);
  list->list()->SetTemplate(kConditionRow, condition);
  list->list()->SetTemplate(kLineRow, line);
}

// Clearing here matches the two flags, which start false. A second object on the same list would
// wipe the rows of the first, so one object serves a whole fill.
CUpgradeConditionList::CUpgradeConditionList(CPrefabGui& piece, engine::Control* list) : piece_(piece), list_(list) {
  piece_.ClearScrollList(list_);
}

// Runs before each row. The very first row gets no line; after NextSection the next row gets one
// and sets the flag again, so later rows of that section do not. A section left without rows adds
// no line.
void CUpgradeConditionList::Separate() {
  if (!section_has_rows_ && any_rows_) piece_.AddScrollListNode<CBuildingComLinePrefab>(list_, kLineRow);
  section_has_rows_ = true;
  any_rows_ = true;
}

// Without a building the icon keeps its image and the name is empty, but the level is still
// written.
void g_fnDrawBuildingCondition(const CBuildingInfo* building, int64_t level, bool met, engine::Control* text,
                               engine::Control* icon) {
  if (building) icon->image = building->GetImage();
  text->text = g_fnStringFormat(met ? "tech_precondition_building" : "tech_precondition_building_invalid",
                                building ? building->GetName() : std::string(), std::to_string(level));
}

bool g_fnDrawResourceCondition(const CResourceCost& cost, int64_t short_from, engine::Control* text,
                               engine::Control* icon) {
  const CPlayerAttribute& player = game_client::Player();
  const auto held = [&player](int kind) { return player.GetResource(kind).value_or(0); };
  bool large = false;
  // Index i holds the cost of kind i + 1. With costs {500, 0, 200} and short_from 100000, holding
  // 100000 of kind 1 also shortens the row of kind 3, which keeps the rows alike; kind 2 costs
  // nothing and is not looked at.
  for (std::size_t i = 0; i < cost.costs.size(); ++i)
    if (cost.costs[i] > 0 && held(static_cast<int>(i) + 1) >= short_from) large = true;
  const int64_t have = held(cost.kind);
  // Holding exactly the needed amount counts as met.
  const bool short_of = have < cost.need;
  text->text = g_fnStringFormat(ConditionKey(!short_of), large ? convertUnit(have) : g_fnConvertUnitByDigit(have, 10),
                                cost.simple ? convertUnit(cost.need) : g_fnConvertUnitByDigit(cost.need, 10));
  icon->image = std::string(CPlayerAttribute::GetResourceIcon(cost.kind).value_or(""));
  return short_of;
}

bool g_fnDrawItemCondition(int32_t item_id, int64_t need, engine::Control* text, engine::Control* icon) {
  // An item not found in the backpack counts as 0 held, and the icon is left as it was.
  const ItemPtr item = game_client::Pack().FindItemById(item_id);
  const int64_t held = item ? item->GetItemNum() : 0;
  text->text = g_fnStringFormat(ConditionKey(held >= need), convertUnit(held), convertUnit(need));
  if (item) icon->image = item->GetItemIcon();
  return held < need;
}

std::string g_fnRunningConditionText(const std::string& next_level, int64_t remain) {
  return g_fnStringFormat("tech_precondition_upgrading", next_level,
                          g_convert_time_to_str(static_cast<double>(remain)));
}

CUpgradeScreenUI::CUpgradeScreenUI(std::string name, int open_event, int close_event,
                                   std::initializer_list<int> update_events)
    : CBuildingFramedScreen(std::move(name), [] { CUIManage::Singleton().Return(); }) {
  // The virtual calls sit inside lambdas because the derived part does not exist yet during this
  // constructor; they reach the overrides when an event arrives.
  SetEventCallback(open_event, [this](const engine::EventArgs& args) { OnOpen(args); });
  SetEventCallback(close_event, [this](const engine::EventArgs& args) {
    // Screens for different subjects can listen to the same close event, so each one asks first
    // whether it is meant.
    if (ClosedBy(args)) Close();
  }, false);
  for (int event : update_events)
    SetEventCallback(event, [this](const engine::EventArgs& args) { OnUpdate(args); }, false);
  // The conditions show the held count of the level item.
  g_fnFollowHeldCounts(*this, [this](int32_t) { Redraw(); });
}

}  // namespace game

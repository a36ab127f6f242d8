/*
 * Lets the player choose an army for a march to a map target, and separately shows the heroes of
 * an army. The open event picks one panel by target kind, hands it the grid, target id and
 * hostility flag, and then shows the screen. The panel lists the armies on the left; choosing one
 * raises an event that comes back through the screen to UpdateRight, which rebuilds the right side
 * and the weight that the march button checks. OnMarch guards the common conditions, and the panel
 * for the kind then sends its own request. The row classes here only draw and raise events, while
 * the chosen army lives in the panel.
 */
#include "game/script/sandtable/ui_sandtable_army.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_screen.h"
#include "game/script/army/ui_building_army_main.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

namespace sandtable_army {

namespace {
// Rounds towards plus infinity for either sign, where plain integer division cuts towards zero:
// 7/2 gives 4 and -7/2 gives -3. The divisor must not be zero.
int64_t CeilDiv(int64_t a, int64_t b) { return a / b + ((a % b != 0) && ((a > 0) == (b > 0)) ? 1 : 0); }
// Rounds towards minus infinity: 7/2 gives 3 and -7/2 gives -4.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a > 0) != (b > 0)) ? 1 : 0); }
// The product of (100 + p) and the matching power of 100.
std::pair<int64_t, int64_t> Product(std::initializer_list<int64_t> percents) {
  // Keeping numerator and denominator apart avoids floating-point error, so rounding happens once,
  // in the caller. For {10, 20} the result is 13200 over 10000. Each further percent multiplies
  // both by about a hundred, so long lists or huge percents would overflow.
  int64_t num = 1, den = 1;
  for (int64_t p : percents) {
    num *= 100 + p;
    den *= 100;
  }
  return {num, den};
}
}  // namespace

// The combined bonus as a whole percent, rounded up. The bonuses multiply and do not add: {10, 20}
// gives 32, and {5, 5} gives 10.25, shown as 11.
int64_t ShownPercent(std::initializer_list<int64_t> percents) {
  const auto [num, den] = Product(percents);
  return CeilDiv(num * 100 - den * 100, den);
}

// Applies the same multiplied bonuses to an amount but rounds down, so the result never exceeds
// the exact value: 999 with {5, 5} is 1101.3975 and becomes 1101.
int64_t Scaled(int64_t w, std::initializer_list<int64_t> percents) {
  const auto [num, den] = Product(percents);
  return FloorDiv(w * num, den);
}

// Shortens a time by a speed bonus, rounding up: 100 at 30 percent is 10000/130, or 76.9, and
// becomes 77.
int64_t ShownTime(int64_t t, int64_t group_percent) {
  // At -100 or below the divisor would be zero or negative, so the time is returned unchanged.
  if (group_percent <= -100) return t;
  return CeilDiv(t * 100, 100 + group_percent);
}

}  // namespace sandtable_army

namespace {

std::string Big(int64_t v) { return g_fnConvertUnitByDigit(v, 10); }

}  // namespace

// ---- Army row ----

CSandtableArmyLeftPrefab::CSandtableArmyLeftPrefab(CGameRadioBoxManager* group, const SArmyInfo* army,
                                                   std::optional<int64_t> empty)
    : CGameRadioBox(kTypeName, group), empty_index(empty) {
  // The row keeps its own copy of the record, so it does not depend on the pointer it was built
  // from.
  if (army) army_info = *army;
  // Selection input stays off until the widgets have been filled; VirtualScrollListInitFinish
  // turns it on as its last step.
  SetSelectedCanHandleInput(false);
}

bool CSandtableArmyLeftPrefab::IsMarching() const {
  return army_info && game_client::Armies().CheckArmyIsMarching(army_info->army_id);
}

// Fills the row once its widgets exist. A marching army gets a touch that only explains why it
// can't be chosen and loses its adjust button; another row's touch selects it.
void CSandtableArmyLeftPrefab::VirtualScrollListInitFinish() {
  scl_slot->list()->SetTemplate(0, kSlotLayout);
  btn_adjust->text = g_fnStringFormat("army_change");
  img_auto_supply->visible = false;
  lb_marching->visible = lb_marching_2->visible = false;
  lb_marching->text = lb_marching_2->text = g_fnStringFormat("marching");
  if (IsMarching()) {
    lb_marching->visible = true;
    btn_adjust->visible = false;
    SetButton(
        btn_row, [](const engine::ControlInput&) { Tip(g_fnStringFormat("sandtable_army_in_move")); },
        EBtnSoundType::Normal);
  } else {
    SetButton(btn_row, [this](const engine::ControlInput&) { OnSelected(); }, EBtnSoundType::Normal);
  }
  const bool supply = army_info && army_info->auto_supply == 1;
  img_auto_supply->visible = supply;
  if (!supply) {
    // Without the supply badge, the power icon and number move left by its width to close the gap.
    img_power->x -= img_auto_supply->width;
    lb_power->x -= img_auto_supply->width;
  }
  img_highlight->visible = IsSelected();
  lb_power->text = Big(army_info ? army_info->battle_point : 0);
  UpdateScrollList();
  SetButton(btn_adjust, [this](const engine::ControlInput&) { OnAdjust(); }, EBtnSoundType::Normal);
  SetSelectedCanHandleInput(true);
}

// Builds a cell for every slot, numbered from 1 to the maximum inclusive, so that a hero stays at
// its own position and an unfilled slot appears as an empty cell.
void CSandtableArmyLeftPrefab::UpdateScrollList() {
  ClearScrollList(scl_slot);
  for (int slot = 1; slot <= EArmyAttribute::MaxHeroInArmy; ++slot) {
    const CArmyHeroInfo* hero = nullptr;
    if (army_info) {
      // A slot may be absent from the map or present without a hero; both count as empty.
      const auto it = army_info->army_hero.find(slot);
      if (it != army_info->army_hero.end() && it->second.HaveHero()) hero = &it->second;
    }
    if (hero) AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_slot, 0, slot, true, *hero);
    else AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_slot, 0, slot, false);
  }
}

void CSandtableArmyLeftPrefab::OnAdjust() {
  game_client::Armies().CreatAdjustArmyInfo();
  // A row without an army passes its empty index, or 0 if it has none, so the army editor still
  // gets a number.
  const int64_t id = army_info ? army_info->army_id : empty_index.value_or(0);
  Raise(EVTID::BUILDING_ARMY_MANAGE_OPEN, static_cast<int>(id));
}

void CSandtableArmyLeftPrefab::VirtualOnSelected() {
  img_highlight->visible = true;
  // The screen passes this id to the current panel's UpdateRight, where 0 means that no army is
  // chosen.
  Raise(EVTID::SANDTABLE_ARMY_SELECT_CHANGE, static_cast<int>(army_info ? army_info->army_id : 0));
}

void CSandtableArmyLeftPrefab::VirtualOnUnSelected() { img_highlight->visible = false; }

// ---- Right row ----

void CSandtableArmyRight::VirtualScrollListInitFinish() {
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  // A title switches the row to two stacked labels; without one, the single label carries the
  // text.
  const bool both = title.has_value();
  lb_title->visible = lb_text->visible = both;
  lb_single->visible = !both;
  if (both) {
    lb_title->text = *title;
    lb_text->text = text;
    // The design height is kept before it is overwritten, because the icon shift below needs the
    // difference.
    const double before = lb_title->height;
    lb_title->height = metrics.TextHeight(*lb_title);
    // The row grows with a wrapped title: a title of 40 and a text of 20 give a height of 65.
    if (ctrl_list) ctrl_list->SetSize(ctrl_list->width(), lb_title->height + lb_text->height + 5);
    lb_text->y = lb_title->y + lb_title->height;
    // Moves the icon by half the growth to keep it centred on a wrapped title: from 20 to 40 it
    // goes down by 10.
    if (metrics.LineCount(*lb_title) > 1) img_icon->y += (lb_title->height - before) / 2;
  } else {
    lb_single->text = text;
  }
  if (image) img_icon->image = *image;
  for (engine::Control* c : {img_icon, lb_title, lb_text, lb_single}) c->x += offset_x;
}

// ---- The shared prefab ----

CSandtableArmyPrefab::CSandtableArmyPrefab(std::string_view type_name, engine::Scene* scene) : CPrefabGui(type_name) {
  Load(scene, kLayout, std::string(type_name));
  scl_left->list()->SetTemplate(0, "/gui/sandtable_main_item02.gui");
  scl_left->list()->SetTemplate(1, "/gui/sandtable_main_item04.gui");
  scl_right->list()->SetTemplate(0, "/gui/sandtable_main_item01.gui");
  SetButton(btn_march, [this](const engine::ControlInput&) { OnMarch(); }, EBtnSoundType::Normal);
}

// Must run before the panel is shown, since the rows and the march request read these fields. The
// kind's own hook comes last so that it can rely on them.
void CSandtableArmyPrefab::InitInfo(int x, int y, std::string target_id, int hostility_flag) {
  grid_x = x;
  grid_y = y;
  function_id = std::move(target_id);
  hostility = hostility_flag;
  const CGameStateMain* main = g_fnGetMainState();
  // Held weakly, so the panel does not keep a map object alive; the user must lock it and accept
  // that it may be gone.
  selected_object = main ? main->selected_hexa_object : std::weak_ptr<CHexaObject>();
  VirtualInitInfo();
}

void CSandtableArmyPrefab::VirtualShowed() { Init(); }

void CSandtableArmyPrefab::Init() {
  army_info.reset();
  btn_march->text = g_fnStringFormat("march");
  lb_des_title->text = g_fnStringFormat("destination");
  UpdateLeft();
}

// Rebuilds the list with the armies that can leave now, skipping marching and empty ones, and ends
// it with at most one extra row.
void CSandtableArmyPrefab::UpdateLeft() {
  ClearScrollList(scl_left);
  CArmyInfoMgr& armies = game_client::Armies();
  const std::vector<const SArmyInfo*> sorted = armies.GetArmyInfoSorted();
  int added = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const SArmyInfo* army = sorted[i];
    if (armies.CheckArmyIsMarching(army->army_id) || armies.CheckArmyIsEmpty(army->army_id)) continue;
    // The index is the army's place in the sorted list counted from 1, skipped armies included, so
    // it can differ from the row number.
    AddScrollListNode<CSandtableArmyLeftPrefab>(scl_left, 0, &box_army_manager, army, static_cast<int64_t>(i + 1));
    ++added;
  }
  if (added > 0) {
    box_army_manager.Select(1);
    // The first row can be read without a null check because the rows added above all hold an
    // army.
    UpdateRight(static_cast<const CSandtableArmyLeftPrefab*>(GetScrollListItem(scl_left, 0))->army_info->army_id);
  }
  const army_ui::ListCount count = army_ui::CountOf(ZPlayerProperties::army_count, 0);
  // The last row depends on free places: with 3 armies allowed out of a possible 5, 2 listed rows
  // lead to the edit row and 3 to the research row. With 5 of 5 listed, neither is added.
  if (added < count.value) {
    UpdateRight(0);
    AddScrollListNode<CBuildingArmyUnlockItemPrefab>(scl_left, 1, EArmyUnlockItemType::EditArmy);
  } else if (count.value < count.max) {
    UpdateRight(0);
    AddScrollListNode<CBuildingArmyUnlockItemPrefab>(scl_left, 1, EArmyUnlockItemType::Research);
  }
}

// Makes the given army the chosen one and rebuilds everything derived from it. An id of 0 or one
// with no record clears the choice, and the hook is then passed 0, so kinds need to test only for
// that.
void CSandtableArmyPrefab::UpdateRight(int64_t army_id) {
  const SArmyInfo* record = army_id != 0 ? game_client::Armies().GetArmyInfoById(army_id) : nullptr;
  if (record) army_info = *record;
  else army_info.reset();
  ClearScrollList(scl_right);
  army_weight = 0;
  // Stays 0 until AddMarchRows sets it, which makes OnMarch refuse an army whose march rows were
  // not built.
  kept_weight = 0;
  table_group_buff.clear();
  if (record) {
    for (const auto& [slot, hero] : record->army_hero)
      if (hero.HaveHero() && hero.soldier_info) army_weight += hero.soldier_info->weight * hero.soldier_num;
    if (const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info))
      table_group_buff = heroes->GetGroupSkillsPropertiesId(CArmyInfoMgr::SlotHeroes(record->army_hero));
  }
  VirtualUpdateRight(record ? army_id : 0);
}

int64_t CSandtableArmyPrefab::P(int property) const { return game_client::Player().GetPropertiesValById(property); }

// The chosen army's group-skill bonus, rounded to a whole percent for the integer arithmetic; a
// property without an entry counts as 0.
int64_t CSandtableArmyPrefab::G(int property) const {
  const auto it = table_group_buff.find(property);
  return it == table_group_buff.end() ? 0 : std::llround(it->second);
}

void CSandtableArmyPrefab::AddRight(std::optional<std::string> title, std::string text, std::optional<std::string> image) {
  AddScrollListNode<CSandtableArmyRight>(scl_right, 0, std::move(title), std::move(text), std::move(image));
}

void CSandtableArmyPrefab::SetDestination(const std::string& name) {
  lb_des_name->text = name;
  lb_des_pos->text = "X: " + std::to_string(grid_x) + "  " + "Y: " + std::to_string(grid_y);
}

// Adds the rows that depend on the chosen army and sets kept_weight, so a kind must call it before
// its march can pass OnMarch. The collection flag selects gathering bonuses over looting ones, and
// load decides whether a capacity row appears.
void CSandtableArmyPrefab::AddMarchRows(int64_t march_time, bool collection, bool load) {
  namespace P_ = ZPlayerProperties;
  using sandtable_army::ShownPercent;
  using sandtable_army::Scaled;
  if (load) {
    const int property = collection ? P_::collect_capacity : P_::capacity_loot;
    // Player and group bonuses multiply: a weight of 1000 with 10 and 20 percent carries 1320,
    // shown beside 32%.
    kept_weight = Scaled(army_weight, {P(property), G(property)});
    AddRight(g_fnStringFormat("army_weight", std::to_string(ShownPercent({P(property), G(property)})) + "%"),
             Big(kept_weight), g_fnGetSandtableIcon(static_cast<int>(ESandtableIcon::Weight)));
  } else {
    // Without a capacity row the plain weight is kept, so the empty-army check in OnMarch still
    // works.
    kept_weight = army_weight;
  }
  const int64_t speed = collection
                            ? ShownPercent({P(P_::speed_buff_collect), P(P_::march_speed_buff), G(P_::march_speed_buff)})
                            : ShownPercent({P(P_::march_speed_buff), G(P_::march_speed_buff)});
  // Only the group bonus is applied to the time here, although the percent shown beside it also
  // includes the player's own bonuses.
  const int64_t shown = sandtable_army::ShownTime(march_time, G(P_::march_speed_buff));
  AddRight(g_fnStringFormat("march_buff", std::to_string(speed) + "%"), g_convert_time_to_str(static_cast<double>(shown)),
           g_fnGetSandtableIcon(static_cast<int>(ESandtableIcon::Move)));
}

// These two checks are what allows the kinds to read army_info without testing it: VirtualOnMarch
// is reached only with an army chosen and a positive weight.
void CSandtableArmyPrefab::OnMarch() {
  if (!army_info) return Tip(g_fnStringFormat("select_army"));
  if (kept_weight <= 0) return Tip(g_fnStringFormat("empty_army"));
  VirtualOnMarch();
}

// ---- The kinds ----

void CSandtableArmyResourcePrefab::VirtualInitInfo() {
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  check_collection = mgr ? mgr->GetCheckCollection() : nullptr;
}

// Shows the point and what it holds even with no army chosen; the march rows are added only for a
// real army.
void CSandtableArmyResourcePrefab::VirtualUpdateRight(int64_t army_id) {
  if (!check_collection) return SetDestination("");
  // The point's own coordinates replace those from the open event when it has them. This must come
  // before SetDestination, which prints them.
  grid_x = check_collection->details.MapInfo.X.value_or(grid_x);
  grid_y = check_collection->details.MapInfo.Y.value_or(grid_y);
  SetDestination(check_collection->GetName());
  const int resource_type = check_collection->resource_info ? static_cast<int>(check_collection->resource_info->res_type) : 0;
  const std::optional<std::string_view> icon = CPlayerAttribute::GetResourceIcon(resource_type);
  // Passing no title gives the single-label form, and passing no icon leaves the layout's image in
  // place.
  AddRight(std::nullopt, Big(check_collection->resource_weight),
           icon ? std::optional<std::string>(std::string(*icon)) : std::nullopt);
  if (army_id == 0) return;
  AddMarchRows(check_collection->GetMarchTime(), true, true);
}

void CSandtableArmyResourcePrefab::VirtualOnMarch() {
  if (!check_collection) return;
  const auto selected = selected_object.lock();
  // With no selected object, or one that is gone, the relation is None and the point is treated
  // like an own or allied one below.
  const ERoleRelation relation = selected ? selected->VirtualGetRelation() : ERoleRelation::None;
  const uint64_t point = check_collection->GetUid();
  const int64_t army = army_info->army_id;
  // Point and army are copied, so choosing another army later does not change the request.
  // Hostility is read from the panel when the callback runs, which is why it is set before the
  // dialog is opened.
  auto send = [this, point, army] {
    if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
      mgr->SendStartCollection(point, static_cast<int32_t>(army), hostility);
    CUIManage::Singleton().CloseStack();
  };
  // For a neutral, own or allied point the request goes straight out, unless the screen was opened
  // as hostile; then the flag is cleared and the dialog comes first.
  if (relation == ERoleRelation::None || relation == ERoleRelation::Self || relation == ERoleRelation::SameAlliance) {
    if (hostility == 1) {
      hostility = 0;
      g_fnSheildDialog(send, true);
    } else {
      send();
    }
    return;
  }
  // Another relation always makes the march hostile, whatever flag the screen was opened with.
  hostility = 1;
  g_fnSheildDialog(send);
}

// The target id serves here as a role id. If that role's record is not at hand, the name is left
// blank while the coordinates are still shown.
void CSandtableArmyBasePrefab::VirtualUpdateRight(int64_t army_id) {
  COtherPlayerRoleInfoMgr* roles = game_client::Find(&CGameClient::mgr_other_role_info);
  const auto info = roles ? roles->GetInfo(function_id) : nullptr;
  SetDestination(info ? info->GetRoleName() : "");
  if (army_id == 0) return;
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  AddMarchRows(mgr ? mgr->GetMarchTime(EMapMarchType::Attack, grid_x, grid_y) : 0, false, true);
}

// Goes through the shield dialog every time. The army id is copied, but target and grid are read
// from the panel when the callback runs.
void CSandtableArmyBasePrefab::VirtualOnMarch() {
  const int64_t army = army_info->army_id;
  g_fnSheildDialog([this, army] {
    if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
      mgr->SendStartBaseBattle(function_id, grid_x, grid_y, static_cast<int32_t>(army));
    CUIManage::Singleton().CloseStack();
  });
}

void CSandtableArmyNestPrefab::VirtualUpdateRight(int64_t army_id) {
  const CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player);
  SetDestination(mgr && mgr->GetNestInfo() ? mgr->GetNestInfo()->GetName() : "");
  if (army_id == 0) return;
  // Passing false for load leaves out the capacity row, so this panel shows only speed and time.
  AddMarchRows(mgr ? mgr->GetMarchTime(EMapMarchType::Attack, grid_x, grid_y) : 0, false, false);
}

// Sends at once, with no shield dialog. The target id must be a whole number; other text is sent
// as 0.
void CSandtableArmyNestPrefab::VirtualOnMarch() {
  if (CSandtablePlayerMgr* mgr = game_client::Find(&CGameClient::mgr_sandtable_player))
    mgr->SendAttackNest(static_cast<int32_t>(army_info->army_id), static_cast<int32_t>(WholeNumber(function_id).value_or(0)),
                        grid_x, grid_y);
  Raise(EVTID::SANDTABLE_POPUP_CLOSE);
  CUIManage::Singleton().CloseStack();
}

// ---- The screen ----

CSandtableArmyUI::CSandtableArmyUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = Raising(EVTID::SANDTABLE_ARMY_CLOSE), .title = "sandtable_army",
             .hidden = true});
  // These keys decide which targets can be marched on; a new kind needs its panel here.
  ui_main[EHexaObjectType::CollectionPoint] = CreatePrefab<CSandtableArmyResourcePrefab>(gui_scene);
  ui_main[EHexaObjectType::MainBase] = CreatePrefab<CSandtableArmyBasePrefab>(gui_scene);
  ui_main[EHexaObjectType::Nest] = CreatePrefab<CSandtableArmyNestPrefab>(gui_scene);
  for (auto& [kind, prefab] : ui_main) prefab->Visible(false);
  SetEventCallback(EVTID::SANDTABLE_ARMY_OPEN, [this](const engine::EventArgs& args) {
    const auto kind = static_cast<EHexaObjectType>(args.i);
    const auto it = ui_main.find(kind);
    // An unknown kind is ignored before des_type changes, so the screen keeps its current panel.
    if (it == ui_main.end()) return;
    des_type = kind;
    auto whole = [](const std::string& text) { return static_cast<int>(WholeNumber(text).value_or(0)); };
    // The texts are x, y, target id and hostility in that order, as the popup buttons send them; a
    // number that can't be parsed becomes 0. InitInfo precedes Init so that the panel has its
    // target before the screen opens.
    it->second->InitInfo(whole(args.Text(1)), whole(args.Text(2)), args.Text(3), whole(args.Text(4)));
    Init();
  });
  SetEventCallback(EVTID::SANDTABLE_ARMY_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::SANDTABLE_ARMY_SELECT_CHANGE, [this](const engine::EventArgs& args) {
    if (CSandtableArmyPrefab* prefab = Current()) prefab->UpdateRight(args.i);
  }, false);
  // Any of these can change which armies exist or are free, so the list is rebuilt.
  for (int refresh : {EVTID::BUILDING_ARMY_CLOSE, EVTID::SANDTABLE_ARMY_UPDATE, EVTID::BUILDING_ARMY_MANAGE_CLOSE,
                      EVTID::BUILDING_ARMY_UPDATE})
    SetEventCallback(refresh, [this](const engine::EventArgs&) {
      if (CSandtableArmyPrefab* prefab = Current()) {
        prefab->UpdateLeft();
        prefab->UpdateRight(0);
      }
    }, false);
}

// Null when the current kind has no panel, which is why the callers test it.
CSandtableArmyPrefab* CSandtableArmyUI::Current() const {
  const auto it = ui_main.find(des_type);
  return it == ui_main.end() ? nullptr : it->second;
}

void CSandtableArmyUI::VirtualShow() {
  ShowFrame();
  if (CSandtableArmyPrefab* prefab = Current()) prefab->Visible(true, true);
}

void CSandtableArmyUI::VirtualHide() {
  HideFrame();
  // Hides every panel and not just the current one, so that none is left over when the next
  // opening picks another kind.
  for (auto& [kind, prefab] : ui_main) prefab->Visible(false);
}

// ---- Army detail ----

CSandtableArmyInfoPrefab::CSandtableArmyInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_heroes->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_confirm, [](const engine::ControlInput&) { Raise(EVTID::SANDTABLE_ARMY_INFO_CLOSE); },
            EBtnSoundType::Normal);
}

// Clears the list first, as the same prefab serves every opening. Slots without a hero are left
// out, unlike in the army rows of the march screen, which show them as empty cells.
void CSandtableArmyInfoPrefab::OpenWithHeroList(const std::map<int, CArmyHeroInfo>& heroes) {
  lb_title->text = g_fnStringFormat("army_info");
  btn_confirm->text = g_fnStringFormat("confirm");
  ClearScrollList(scl_heroes);
  for (const auto& [slot, hero] : heroes)
    if (hero.HaveHero()) AddScrollListNode<CBuildingArmyMainItemPrefab>(scl_heroes, 0, slot, true, hero);
}

CSandtableArmyInfoUI::CSandtableArmyInfoUI(std::string name)
    : CSandtableFramedUI(std::move(name), EVTID::SANDTABLE_ARMY_INFO_CLOSE) {
  unique_no_manage = true;
  SetEventCallback(EVTID::SANDTABLE_ARMY_INFO_OPEN, [this](const engine::EventArgs&) { OnOpen(); });
}

// Called directly by the army button, since a hero map is passed here and the open event's handler
// reads no arguments. Does nothing if the screen can't be obtained; otherwise the list is filled
// before the screen opens.
void CSandtableArmyInfoUI::OpenWithArmyInfo(const std::map<int, CArmyHeroInfo>& heroes) {
  auto* screen = static_cast<CSandtableArmyInfoUI*>(CUIManage::Singleton().GetUIController(kTypeName));
  if (!screen) return;
  screen->ui_main->OpenWithHeroList(heroes);
  screen->Init();
}

SCREEN_MODULE_SETUP(ui_sandtable_army, CSandtableArmyUI, CSandtableArmyInfoUI)

}  // namespace game

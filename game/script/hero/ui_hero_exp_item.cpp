/*
 * Takes the player from a list of owned experience items to a popup that chooses how many pieces
 * one hero uses. A row raises the event that opens the popup, or leads to the hero selection when
 * the list was opened without a hero. In the popup, the buttons, the slider and held-count changes
 * all end in one update, which clamps the chosen count, moves the slider and previews the
 * resulting level. The limits come from the hero's remaining experience room and the owned pieces,
 * and they are computed anew each time instead of being stored.
 */
#include "game/script/hero/ui_hero_exp_item.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Gives two decimals, such as "33.33" for 1 of 3, and "0.00" for a whole of 0, where the division
// would have no meaning.
std::string Percent(int64_t part, int64_t whole) {
  return fmt::format("{:.2f}", whole != 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
}

}  // namespace

void g_fnHeroOpenCommandPostTip() {
  Raise(EVTID::GOTO_BUILDING_TIP_OPEN,
        engine::Args(0, std::to_string(static_cast<int>(EBuildingType::CommandPost)), "",
                     "hero_to_upgrade_building_title", "hero_to_upgrade_building_desc"));
}

// Room is the experience still missing to the hero's current maximum, so zero already counts as
// full.
bool g_fnHeroRoomIsFull(const CHeroInfo& hero) { return hero.GetExpNumToCurMax() <= 0; }

// ---------------------------------------------------------------- item screen

CHeroUseExpItemPrefab::CHeroUseExpItemPrefab(ItemPtr item, std::optional<int64_t> hero)
    : CPrefabGui(kTypeName), item_info(std::move(item)), hero_id(hero) {
  // The item id keeps the names of rows apart. It is read from the member because the parameter
  // has been moved from; the item itself must not be null.
  SetName(std::string(kTypeName) + "_" + std::to_string(item_info->GetItemId()));
}

// The constructor sets no more than the name; the row's controls are filled and its button wired
// in this hook.
void CHeroUseExpItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = item_info->GetItemIcon();
  lb_name->text = item_info->GetItemName() + "  " + g_fnHeldCountText(item_info->GetItemNum());
  lb_desc->text = item_info->GetItemDesc();
  btn_use->text = g_fnStringFormat("tech_quicken_use_item");
  SetButton(btn_use, [this](const engine::ControlInput&) { UseItem(); }, EBtnSoundType::Normal);
}

void CHeroUseExpItemPrefab::UseItem() {
  // Without a chosen hero, the item id is handed to the hero selection instead.
  if (!hero_id) {
    Raise(EVTID::HERO_SELECT_OPEN, item_info->GetItemId());
    return;
  }
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  // The hero is looked up at the press, so ownership and room are judged on its current record and
  // not on the one from when the row was built.
  const CHeroInfo* hero = heroes ? heroes->GetHeroInfoHaveGotById(*hero_id) : nullptr;
  if (!hero) {
    Eng().console().Line("CHeroUseExpItemPrefab_UseItem: hero " + std::to_string(*hero_id) + " is not owned");
    return;
  }
  // Checked before the popup opens: with no room left it could offer no more than 0 pieces, so the
  // command post tip is raised instead.
  if (g_fnHeroRoomIsFull(*hero)) {
    g_fnHeroOpenCommandPostTip();
    return;
  }
  // The popup's handler expects the hero id as the number and the item id as text 1.
  Raise(EVTID::HERO_USE_EXP_OPEN, engine::Args(static_cast<int>(*hero_id), std::to_string(item_info->GetItemId())));
}

CHeroExpUseMainPrefab::CHeroExpUseMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Registers the row layout as template 0, the index under which Init adds its rows, so this must
  // come first.
  scl_item->list()->SetTemplate(0, kRowLayout);
}

// Leaves out null entries and items with no pieces, then sorts by experience value, smallest
// first. Equal values are ordered by id, which keeps rows from changing places between rebuilds:
// ids 7 and 5 worth 100 and id 3 worth 500 come out as 5, 7, 3.
std::vector<ItemPtr> CHeroExpUseMainPrefab::GetOrderUseItemArr(const std::map<int32_t, ItemPtr>& items) {
  std::vector<ItemPtr> out;
  for (const auto& [id, item] : items)
    if (item && item->GetItemNum() > 0) out.push_back(item);
  std::sort(out.begin(), out.end(), [](const ItemPtr& a, const ItemPtr& b) {
    if (a->GetUseValue() != b->GetUseValue()) return a->GetUseValue() < b->GetUseValue();
    return a->GetItemId() < b->GetItemId();
  });
  return out;
}

void CHeroExpUseMainPrefab::Init(std::optional<int64_t> hero_id) {
  // Cleared first because this also runs on each held-count change; otherwise the rows would pile
  // up. Without a backpack the list stays empty.
  ClearScrollList(scl_item);
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!pack) return;
  for (const ItemPtr& item : GetOrderUseItemArr(
           pack->GetAllTypeItemList(static_cast<int>(EItemType::HeroMaterial), EItemSubType::Hero_Exp)))
    AddScrollListNode<CHeroUseExpItemPrefab>(scl_item, 0, item, hero_id);
}

CHeroExpItemUI::CHeroExpItemUI(std::string name) : CFramedScreen(std::move(name)) {
  com_bg = MakeFrame({.kind = EBgPrefabType::Big,
                      .close = CloseStack(),
                      .back = Raising(EVTID::HERO_EXPEDITE_ITEM_CLOSE),
                      .back_shown = BackButton::WhileReturnable,
                      .title = "hero_exp_item_use",
                      .hidden = true});
  hero_exp_main = CreateFramed<CHeroExpUseMainPrefab>(gui_scene);
  SetEventCallback(EVTID::HERO_EXPEDITE_ITEM_OPEN, [this](const engine::EventArgs& args) {
    // A number of 0 means no hero: the context is then made without "hero_id", and the rows lead
    // to the hero selection.
    Init(args.i != 0 ? UIContext::Make({{"hero_id", Value(static_cast<int64_t>(args.i))}}) : UIContext::Make());
  });
  SetEventCallback(EVTID::HERO_EXPEDITE_ITEM_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // The whole list is rebuilt, since an item whose last piece was used has to drop out.
  g_fnFollowHeldCounts(*this, [this](int32_t) { hero_exp_main->Init(HeroOfContext()); });
}

// The hero lives in the screen's context and not in a member, so showing and refreshing read the
// same source.
std::optional<int64_t> CHeroExpItemUI::HeroOfContext() const { return table_context->Get("hero_id").AsInt(); }

void CHeroExpItemUI::VirtualShow() {
  ShowFrame();
  hero_exp_main->Init(HeroOfContext());
}

// ---------------------------------------------------------------- use tip

CHeroExpTipPrefab::CHeroExpTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  back_btn = CPimBackBtnPrefab::Closing(scene, prefab_name, EVTID::HERO_USE_EXP_CLOSE);
  SetButton(btn_cancel, [this](const engine::ControlInput&) { OnCloseClick(); }, EBtnSoundType::Normal);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { OnUseClick(); }, EBtnSoundType::Normal);
  SetButton(btn_add, [this](const engine::ControlInput&) { OnAddClick(); }, EBtnSoundType::Normal);
  SetButton(btn_less, [this](const engine::ControlInput&) { OnLessClick(); }, EBtnSoundType::Normal);
  DragCtrl(btn_drag->id, img_track->id);
}

CHeroExpTipPrefab::~CHeroExpTipPrefab() = default;

// Experience per piece; 0 without a backpack, which in turn makes both count limits 0.
int64_t CHeroExpTipPrefab::Value() const {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return pack ? pack->GetUseValueById(item_id) : 0;
}

int64_t CHeroExpTipPrefab::Room() const { return hero_info ? hero_info->GetExpNumToCurMax() : 0; }

// Returns false before changing any field if the hero is not owned, and the caller then leaves the
// popup unopened.
bool CHeroExpTipPrefab::Init(int32_t item, int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  const CHeroInfo* hero = heroes ? heroes->GetHeroInfoHaveGotById(hero_id) : nullptr;
  if (!hero) {
    Eng().console().Line("CHeroExpTipPrefab_Init: hero " + std::to_string(hero_id) + " is not owned");
    return false;
  }
  item_id = item;
  hero_info = hero;
  lb_name->text = hero->GetName();
  img_head->image = hero->GetHeadImg();
  img_border->image = "/image/gui_2/xcz_icon_di" + std::to_string(hero->GetQuality()) + ".png";
  lb_title->text = g_fnStringFormat("hero_exp_up_title");
  btn_cancel->text = g_fnStringFormat("cancel");
  btn_confirm->text = g_fnStringFormat("confirm");
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  img_item->image = pack ? pack->GetItemImgById(item) : std::string();
  // The item and hero must be stored before this, as the recommendation reads both. The update
  // that follows fills in the slider, count and preview.
  item_use_num = GetRecommendUseItem();
  UpdateSellNum();
  return true;
}

// The most pieces worth using, with the last one allowed to run over the cap. For a room of 1000
// and 300 per piece, (1000 + 299) / 300 gives 4, unless fewer are owned. The early return also
// guards the division against a value of 0.
int64_t CHeroExpTipPrefab::GetMaxUseItem() const {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const int64_t owned = pack ? pack->GetItemCountById(item_id) : 0;
  const int64_t v = Value(), room = Room();
  if (v <= 0 || room <= 0) return 0;
  return std::min(owned, (room + v - 1) / v);
}

// Rounds down where the maximum rounds up, so the starting choice wastes nothing: a room of 1000
// at 300 per piece gives 3, and a room of 200 gives 0 although one piece could still be used.
int64_t CHeroExpTipPrefab::GetRecommendUseItem() const {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  const int64_t owned = pack ? pack->GetItemCountById(item_id) : 0;
  const int64_t v = Value(), room = Room();
  if (v <= 0 || room <= 0) return 0;
  return std::min(owned, room / v);
}

// The single place where the count is brought into range; callers may set it freely and must call
// this afterwards.
void CHeroExpTipPrefab::UpdateSellNum() {
  const int64_t max = GetMaxUseItem();
  item_use_num = std::clamp<int64_t>(item_use_num, 0, max);
  // Puts the slider exactly on the chosen count; a maximum of 0 parks it at the start instead of
  // dividing by zero.
  SetDragCtrlProgress(btn_drag->id, max > 0 ? static_cast<double>(item_use_num) / static_cast<double>(max) : 0.0,
                      std::nullopt);
  lb_count->text = g_fnStringFormat("tech_precondition_resource", item_use_num, max);
  UpdateAfterLevel();
}

// Spends the gain level by level and returns the level reached with the experience held there. The
// held experience stays a separate addend, so the gain itself may turn negative: with 40 held, a
// gain of 70 and 100 needed, the level rises by one, the gain becomes -30 and 10 is held.
std::pair<int64_t, int64_t> CHeroExpTipPrefab::GetAfterLevel(int64_t level, int64_t gain) const {
  const int64_t exp = hero_info ? hero_info->GetEXP() : 0;
  while (level < kHeroMaxLevel) {
    const int64_t need = hero_info ? hero_info->GetUpLevelExp(level) : 0;
    // With a gain of 0 the level is left as it is, so choosing no pieces previews the current
    // state.
    if (gain == 0 || need > gain + exp) break;
    ++level;
    gain -= need;
  }
  return {level, gain + exp};
}

void CHeroExpTipPrefab::UpdateAfterLevel() {
  if (!hero_info) return;
  const int64_t level = hero_info->GetLevel();
  lb_cur_level->text =
      g_fnHeroLevelText(level) + "(" + Percent(hero_info->GetEXP(), hero_info->GetUpLevelExp()) + "%)";
  const int64_t gain = Value() * item_use_num, room = Room();
  // Below the cap the reached level and its percentage are shown. With a room of 1000, three
  // pieces of 300 land here; four give 1200 and fall through to the cap text.
  if (gain < room) {
    const auto [after, held] = GetAfterLevel(level, gain);
    lb_after_level->text = g_fnHeroLevelText(after);
    lb_after_pct->visible = true;
    lb_after_pct->text = "(" + Percent(held, hero_info->GetUpLevelExp(after)) + "%)";
    g_fnUtilsGuiSetForegroundColor(lb_after_pct, EColorType::Rgb255(25, 255, 0));
    lb_cap->visible = false;
    return;
  }
  // At or past the cap the level is simply the hero's current maximum. Four pieces of 250 fill a
  // room of 1000 exactly and read "reach_max"; anything above reads "over_max".
  lb_after_level->text = g_fnHeroLevelText(hero_info->GetMaxLv());
  lb_after_pct->visible = false;
  lb_cap->visible = true;
  lb_cap->text = "(" + g_fnStringFormat(gain == room ? "reach_max" : "over_max") + ")";
  g_fnUtilsGuiSetForegroundColor(lb_cap, EColorType::Rgb255(255, 60, 60));
}

void CHeroExpTipPrefab::OnAddClick() {
  ++item_use_num;
  UpdateSellNum();
}

// May step to -1 for a moment; the update clamps it back to 0, just as it stops adding at the
// maximum.
void CHeroExpTipPrefab::OnLessClick() {
  --item_use_num;
  UpdateSellNum();
}

void CHeroExpTipPrefab::VirtualDrageCtrlProgress(int button_id, double progress_x, double) {
  if (button_id != btn_drag->id) return;
  // Rounds down, so the maximum needs the slider at its very end: with a maximum of 4, a progress
  // of 0.6 gives 2, and the update then moves the slider back to 0.5.
  item_use_num = static_cast<int64_t>(std::floor(std::clamp(progress_x, 0.0, 1.0) * static_cast<double>(GetMaxUseItem())));
  UpdateSellNum();
}

void CHeroExpTipPrefab::OnUseClick() {
  CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  // A count of 0 sends nothing, yet the popup still closes as after a normal use.
  if (heroes && hero_info && item_use_num > 0)
    heroes->SendUseExpItem({{item_id, item_use_num}}, hero_info->GetId(), true);
  OnCloseClick();
}

void CHeroExpTipPrefab::OnCloseClick() { Raise(EVTID::HERO_USE_EXP_CLOSE); }

CHeroUseExpItemUI::CHeroUseExpItemUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::HERO_USE_EXP_CLOSE) {
  ui_exp_tip = CreatePopupPiece<CHeroExpTipPrefab>();
  ui_bg->Visible(false);
  ui_exp_tip->Visible(false);
  SetEventCallback(EVTID::HERO_USE_EXP_OPEN, [this](const engine::EventArgs& args) {
    const std::optional<int64_t> item = WholeNumber(args.Text(1));
    // An item id that is not a number is logged and the popup stays as it was.
    if (!item) {
      Eng().console().Line("CHeroUseExpItemUI: HERO_USE_EXP_OPEN without an item id (\"" + args.Text(1) + "\")");
      return;
    }
    if (ui_exp_tip->Init(static_cast<int32_t>(*item), args.i)) Init();
  });
  // Clamps the choice again when pieces disappear: 5 chosen with 3 left becomes 3, and slider and
  // preview follow.
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_exp_tip->UpdateSellNum(); });
}

void CHeroUseExpItemUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  // The back button is enabled after the base has shown the popup; hiding mirrors this and
  // disables it before the base hides.
  ui_exp_tip->back_btn->EnableThis();
  ui_exp_tip->UpdateAfterLevel();
}

void CHeroUseExpItemUI::VirtualHide() {
  ui_exp_tip->back_btn->DisableThis();
  CCommonPopupUI::VirtualHide();
}

SCREEN_MODULE_SETUP(ui_hero_exp_item, CHeroExpItemUI, CHeroUseExpItemUI)

}  // namespace game

/*
 * Drives three popups that lead to one another through events: a slot item is shown with its gains
 * and needed level, and its main button puts the item in or raises the event that opens the
 * compose or get tip. Each screen's constructor creates a hidden piece and registers an open
 * handler, which decodes the event's arguments, fills the piece and then calls the popup's Init. A
 * piece is reused from one opening to the next, so a refresh must also reset what an earlier item
 * left on the controls. Owned counts are read from the backpack at each refresh, and the
 * held-count callbacks simply run the refresh again.
 */
#include "game/script/hero/ui_hero_develop_tip.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/common/held_counts.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_details.h"
#include "game/script/hero/hero_ways.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

std::string Have(int64_t item) {
  return g_fnStringFormat("hero_item_have_num", std::to_string(game_client::Pack().GetItemCountById(item)));
}
// Takes u hundredths of a and rounds up: 250 at 15 gives 3750, and (3750 + 99) / 100 is 38 for the
// exact 37.5.
int64_t CeilHundredth(int64_t a, int64_t u) {
  const int64_t p = a * u;
  // Integer division truncates toward zero, which already rounds a negative product up (-150 / 100
  // is -1), so the 99 is added to non-negative products alone.
  return p >= 0 ? (p + 99) / 100 : p / 100;
}

}  // namespace

// ---------------------------------------------------------------- equip tip

CHeroGetEquipPrefab::CHeroGetEquipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_OnClose(); }, EBtnSoundType::Close);
}

// The record must not be null, because the level check dereferences it; the open handler returns
// early without one. An unknown item is tolerated and shows an empty icon and title.
void CHeroGetEquipPrefab::CHeroGetEquipPrefab_Init(int64_t item, int slot, HeroPtr record, int view) {
  item_id = item;
  inventory_id = slot;
  hero_info = std::move(record);
  // Looked up once per opening. Later refreshes reuse this item record and read just the owned
  // count anew.
  item_info = game_client::Pack().FindItemById(item);
  sign = view;
  CHeroGetEquipPrefab_InitEquip();
}

// The lookup key packs the equip level and the slot into one number: level 3 and slot 2 give 32.
// This keeps keys distinct as long as the slot is a single digit.
int64_t CHeroGetEquipPrefab::NeedLevel() const {
  return CHeroInfo::GetEquipLevelById(hero_info->GetEquipStrengthenLv() * 10 + inventory_id);
}

// Serves both the first fill and each held-count refresh, so it reads the stored fields and takes
// no arguments.
void CHeroGetEquipPrefab::CHeroGetEquipPrefab_InitEquip() {
  img_item->image = item_info ? item_info->GetItemIcon() : std::string();
  lb_title->text = item_info ? item_info->GetItemName() : std::string();
  const int64_t u = hero_info->GetEquipUpNumByInventoryId(inventory_id);
  const auto [hp_up, atk_up] = hero_info->GetBasicsUpHpAndAtk();
  lb_hp_up->text = g_fnStringFormat("hero_equip_hp_up", std::to_string(CeilHundredth(hp_up, u)));
  lb_atk_up->text = g_fnStringFormat("hero_equip_atk_up", std::to_string(CeilHundredth(atk_up, u)));
  lb_have->text = Have(item_id);
  const int64_t need = NeedLevel();
  // An equal level counts as reached, the same rule the button and the put request use. Just one
  // of the two labels is visible, and the text goes to that one.
  const bool reached = need <= hero_info->GetLevel();
  lb_level->visible = reached;
  lb_level_red->visible = !reached;
  (reached ? lb_level : lb_level_red)->text = g_fnStringFormat("hero_equip_level", std::to_string(need));
  // Must follow on every refresh: when the first piece arrives while the tip is open, the button
  // has to change from getting the item to putting it in.
  CHeroGetEquipPrefab_InitEquipButton();
}

// Picks the button's role in a fixed order: view mode first, then no piece owned, then the level
// check. View mode comes first so that it offers neither getting nor putting in, whatever the
// backpack holds.
void CHeroGetEquipPrefab::CHeroGetEquipPrefab_InitEquipButton() {
  // Back to green first, since an earlier run may have left the same button gray and the branches
  // below change the look just for a hero of too low a level.
  g_fnUtilsGuiSetButtonImage(btn_main, "/image/gui_2/button_01_lv.png");
  g_fnUtilsGuiSetButtonEnable(EColorType::GREEN, btn_main, EBtnSoundType::Normal);
  if (sign == 1) {
    btn_close->visible = false;
    btn_main->text = g_fnStringFormat("confirm");
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_OnClose(); }, EBtnSoundType::Normal);
    return;
  }
  btn_close->visible = true;
  if (game_client::Pack().GetItemCountById(item_id) <= 0) {
    btn_main->text = g_fnStringFormat("hero_equip_get");
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_GetEquip(); }, EBtnSoundType::Normal);
    return;
  }
  btn_main->text = g_fnStringFormat("hero_equip_put");
  if (NeedLevel() <= hero_info->GetLevel()) {
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_PutEquip(); }, EBtnSoundType::Empty);
  } else {
    g_fnUtilsGuiSetButtonImage(btn_main, "/image/gui_2/button_01_hui.png");
    g_fnUtilsGuiSetButtonEnable(EColorType::GRAY2, btn_main, EBtnSoundType::Normal);
    // The gray button keeps the put handler; a press ends at that handler's own level check, so
    // nothing is sent and the tip stays open.
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_PutEquip(); }, EBtnSoundType::Normal);
  }
}

// Compares the level again at the press, which is what makes the gray button harmless. The tip
// closes right after the request is sent, without waiting for an answer.
void CHeroGetEquipPrefab::CHeroGetEquipPrefab_PutEquip() {
  if (NeedLevel() > hero_info->GetLevel()) return;
  game_client::Heroes().SendPutStrengthenItem(item_id, hero_info->GetId(), inventory_id);
  CHeroGetEquipPrefab_OnClose();
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_GetEquip() {
  const std::string source = item_info ? item_info->GetItemGet() : std::string();
  // The first character of the source text decides the way; an empty text becomes '\0' and matches
  // neither case, so the tip just closes.
  const char kind = source.empty() ? '\0' : source.front();
  if (kind == '1') {
    Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, static_cast<int>(item_id));
  } else if (kind == '3') {
    // The order matters to the compose screen's handler: item id as the number, then hero id as
    // text 1 and slot as text 2.
    Raise(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN,
          engine::Args(static_cast<int>(item_id), std::to_string(hero_info->GetId()),
                       std::to_string(inventory_id)));
  }
  CHeroGetEquipPrefab_OnClose();
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_OnClose() { Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_CLOSE); }

CHeroDevelopEquipTipUI::CHeroDevelopEquipTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::HERO_DEVELOP_EQUIP_TIP_CLOSE) {
  ui_equip_tip = CreatePopupPiece<CHeroGetEquipPrefab>();
  ui_equip_tip->Visible(false);
  ui_bg->Visible(false);
  // Expects the item id as the number, then as texts the slot (1), the hero id (2), "1" for view
  // mode (3) and "1" for the hero's record at maximum values (4). A slot or hero id that is not a
  // number becomes 0.
  SetEventCallback(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, [this](const engine::EventArgs& args) {
    const int64_t hero = WholeNumber(args.Text(2)).value_or(0);
    HeroPtr record = g_fnHeroRecord(hero, args.Text(4) == "1");
    // Without a record the event is dropped before the piece is touched, so the popup is not
    // opened.
    if (!record) return;
    ui_equip_tip->CHeroGetEquipPrefab_Init(args.i, static_cast<int>(WholeNumber(args.Text(1)).value_or(0)),
                                           std::move(record), args.Text(3) == "1" ? 1 : 0);
    Init();
  });
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_equip_tip->CHeroGetEquipPrefab_InitEquip(); });
}

// ---------------------------------------------------------------- compose tip

CHeroDevelopComposeTipPrefab::CHeroDevelopComposeTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_compose, [this](const engine::ControlInput&) { OnConfirm(); }, EBtnSoundType::Normal);
  SetButton(btn_close, [this](const engine::ControlInput&) { OnClose(); }, EBtnSoundType::Close);
  // The handlers are set once and capture just the button's index. The recipe is looked up at the
  // press, so they follow whichever item the tip shows by then, and an index past its recipe does
  // nothing.
  for (std::size_t i = 0; i < btn_part.size(); ++i)
    SetButton(btn_part[i], [this, i](const engine::ControlInput&) {
      const ItemPtr item = game_client::Pack().FindItemById(item_id);
      const auto recipe = item ? item->GetItemComposeList() : std::vector<std::pair<int32_t, int32_t>>{};
      if (i < recipe.size()) Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, recipe[i].first);
    }, EBtnSoundType::Normal);
}

void CHeroDevelopComposeTipPrefab::CHeroDevelopComposeTipPrefab_Init(int64_t item, int64_t hero, int slot) {
  item_id = item;
  hero_id = hero;
  inventory_id = slot;
  CHeroDevelopComposeTipPrefab_Update();
}

// Rebuilds everything from the stored item id, so a count change needs no new opening event.
void CHeroDevelopComposeTipPrefab::CHeroDevelopComposeTipPrefab_Update() {
  lb_title->text = g_fnStringFormat("item_compose_title");
  img_item->image = game_client::Pack().GetItemImgById(item_id);
  lb_have->text = Have(item_id);
  // Shown first, then hidden by the first ingredient that falls short; without this reset it would
  // stay hidden after the missing pieces arrive.
  btn_compose->visible = true;
  const ItemPtr item = game_client::Pack().FindItemById(item_id);
  const auto recipe = item ? item->GetItemComposeList() : std::vector<std::pair<int32_t, int32_t>>{};
  for (std::size_t i = 0; i < btn_part.size(); ++i) {
    engine::Control* icon = btn_part[i];
    engine::Control* label = lb_part[i];
    // Set both ways, so a two-part recipe also hides the third pair left from a three-part one.
    icon->visible = label->visible = i < recipe.size();
    if (i >= recipe.size()) continue;
    const auto [part, need] = recipe[i];
    const int64_t owned = game_client::Pack().GetItemCountById(part);
    icon->image = game_client::Pack().GetItemImgById(part);
    label->text = std::to_string(owned) + g_fnStringFormat("lang_common_slash") + std::to_string(need);
    // Owning exactly the needed number is enough: 5 of 5 stays white, 4 of 5 turns red and hides
    // the compose button.
    const bool short_of = owned < need;
    g_fnUtilsGuiSetForegroundColor(label, short_of ? EColorType::RED2 : EColorType::WHITE);
    if (short_of) btn_compose->visible = false;
  }
}

void CHeroDevelopComposeTipPrefab::OnConfirm() {
  // Fetches the hero's own record at the press rather than at opening, so the marching check sees
  // the current state.
  const HeroPtr hero = g_fnHeroRecord(hero_id, false);
  // A marching hero takes no item: nothing is composed for it.
  if (!hero || hero->IsMarching()) {
    // A marching hero gets a message, a hero without a record gets none; in both cases the tip
    // stays open.
    if (hero) g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("hero_is_maeching_can_develop"));
    return;
  }
  // Copied into locals so that the callback does not depend on this piece, whose fields change if
  // the tip is opened for another item before the callback runs.
  const int64_t item = item_id, id = hero_id;
  const int slot = inventory_id;
  game_client::Pack().SendItemCompose(static_cast<int32_t>(item_id),
                                      [item, id, slot] { game_client::Heroes().SendPutStrengthenItem(item, id, slot); });
  OnClose();
}

void CHeroDevelopComposeTipPrefab::OnClose() { Raise(EVTID::HERO_DEVELOP_COMPOSE_TIP_CLOSE); }

CHeroDevelopComposeTipUI::CHeroDevelopComposeTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::HERO_DEVELOP_COMPOSE_TIP_CLOSE) {
  ui_get_tip = CreatePopupPiece<CHeroDevelopComposeTipPrefab>();
  ui_get_tip->Visible(false);
  ui_bg->Visible(false);
  // The hero id is not checked here; a bad one becomes 0 and shows when composing is confirmed.
  SetEventCallback(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN, [this](const engine::EventArgs& args) {
    ui_get_tip->CHeroDevelopComposeTipPrefab_Init(args.i, WholeNumber(args.Text(1)).value_or(0),
                                                  static_cast<int>(WholeNumber(args.Text(2)).value_or(0)));
    Init();
  });
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_get_tip->CHeroDevelopComposeTipPrefab_Update(); });
}

// ---------------------------------------------------------------- get tip

CHeroGetPropsPrefab::CHeroGetPropsPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [this](const engine::ControlInput&) { CHeroGetPropsPrefab_OnClose(); }, EBtnSoundType::Close);
}

void CHeroGetPropsPrefab::CHeroGetPropsPrefab_Init(int64_t item) {
  item_id = item;
  img_item->image = game_client::Pack().GetItemImgById(item);
  CHeroGetPropsPrefab_UpdateHave();
  lb_title->text = g_fnStringFormat("hero_get_title");
  // Groups the four controls of a row, so that one loop can fill or hide a row as a whole.
  struct MissionRow {
    engine::Control* icon;
    engine::Control* title;
    engine::Control* go;
    engine::Control* decoration;
  };
  const MissionRow rows[] = {{img_mission_1, lb_mission_1, btn_go_1, img_row_1},
                             {img_mission_2, lb_mission_2, btn_go_2, img_row_2},
                             {img_mission_3, lb_mission_3, btn_go_3, img_row_3}};
  int n = 0;
  for (const MissionRow& row : rows) {
    // Mission orders count from 1, hence the increment before the call. No mission reads as 0 and
    // hides the row: with missions for orders 1 and 2 alone, the third row disappears.
    const int64_t m = game_client::Pack().GetItemMissionByOrder(item, ++n).value_or(0);
    for (engine::Control* c : {row.icon, row.title, row.go, row.decoration}) c->visible = m > 0;
    if (m <= 0) continue;
    const std::optional<hero_ways::SMission> mission = hero_ways::Mission(m);
    row.title->text = mission ? mission->title : std::string();
    // The mission id is captured by value, so each button keeps its own row's mission. It works
    // even where no mission record was found and the title is empty.
    SetButton(row.go, [this, m](const engine::ControlInput&) { CHeroGetPropsPrefab_ToPve(m); }, EBtnSoundType::Normal);
  }
}

// Kept apart from the full fill so that a count change leaves the mission rows and their handlers
// alone.
void CHeroGetPropsPrefab::CHeroGetPropsPrefab_UpdateHave() { lb_have->text = Have(item_id); }

void CHeroGetPropsPrefab::CHeroGetPropsPrefab_ToPve(int64_t mission) {
  Raise(EVTID::PVE_MAIN_OPEN, static_cast<int>(mission));
}

void CHeroGetPropsPrefab::CHeroGetPropsPrefab_OnClose() { Raise(EVTID::HERO_DEVELOP_GET_TIP_CLOSE); }

CHeroDevelopGetTipUI::CHeroDevelopGetTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::HERO_DEVELOP_GET_TIP_CLOSE) {
  ui_get_tip = CreatePopupPiece<CHeroGetPropsPrefab>();
  ui_get_tip->Visible(false);
  ui_bg->Visible(false);
  SetEventCallback(EVTID::HERO_DEVELOP_GET_TIP_OPEN, [this](const engine::EventArgs& args) {
    const ItemPtr item = game_client::Pack().FindItemById(args.i);
    // The whole source text must be "1" here. The check also covers ingredients opened from the
    // compose tip, which may come from elsewhere; they get a message instead of a list of
    // missions.
    if (!item || item->GetItemGet() != "1") {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("bonus_mission_without_item"));
      return;
    }
    ui_get_tip->CHeroGetPropsPrefab_Init(args.i);
    Init();
  });
  g_fnFollowHeldCounts(*this, [this](int32_t) { ui_get_tip->CHeroGetPropsPrefab_UpdateHave(); });
}

SCREEN_MODULE_SETUP(ui_hero_develop_tip, CHeroDevelopEquipTipUI, CHeroDevelopComposeTipUI, CHeroDevelopGetTipUI)

}  // namespace game

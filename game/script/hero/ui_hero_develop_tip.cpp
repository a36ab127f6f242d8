#include "game/script/hero/ui_hero_develop_tip.h"

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/ui_hero_details.h"
#include "game/script/stand_ins/battle.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

engine::Engine& Eng() { return engine::Engine::Get(); }
CBackPack& Pack() { return game_client::Need(game_client::Client().mgr_back_pack, "mgr_back_pack"); }
CHeroInfoMgr& Heroes() { return game_client::Need(game_client::Client().mgr_hero_info, "mgr_hero_info"); }
std::string Have(int64_t item) { return g_fnStringFormat("hero_item_have_num", std::to_string(Pack().GetItemCountById(item))); }
int64_t CeilHundredth(int64_t a, int64_t u) {
  const int64_t p = a * u;
  return p >= 0 ? (p + 99) / 100 : p / 100;
}
void SetLook(engine::Control* button, const char* image) {
  g_fnUtilsGuiSetButtonImage(button, image);
  button->pressed_image = image;
}

}  // namespace

// ---------------------------------------------------------------- equip tip

CHeroGetEquipPrefab::CHeroGetEquipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  img_item = GetImage(1);
  lb_hp_up = GetLabel(2);
  lb_atk_up = GetLabel(3);
  lb_have = GetLabel(4);
  lb_level = GetLabel(5);
  lb_level_red = GetLabel(6);
  lb_title = GetLabel(7);
  btn_main = GetButton(8);
  btn_close = GetButton(9);
  SetButton(btn_close, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_OnClose(); }, EBtnSoundType::Close);
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_Init(int64_t item, int slot, HeroPtr record, int view) {
  item_id = item;
  inventory_id = slot;
  hero_info = std::move(record);
  item_info = Pack().FindItemById(item);
  sign = view;
  CHeroGetEquipPrefab_InitEquip();
}

int64_t CHeroGetEquipPrefab::NeedLevel() const {
  return CHeroInfo::GetEquipLevelById(hero_info->GetEquipStrengthenLv() * 10 + inventory_id);
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_InitEquip() {
  img_item->image = item_info ? item_info->GetItemIcon() : std::string();
  lb_title->text = item_info ? item_info->GetItemName() : std::string();
  const int64_t u = hero_info->GetEquipUpNumByInventoryId(inventory_id);
  const auto [hp_up, atk_up] = hero_info->GetBasicsUpHpAndAtk();
  lb_hp_up->text = g_fnStringFormat("hero_equip_hp_up", std::to_string(CeilHundredth(hp_up, u)));
  lb_atk_up->text = g_fnStringFormat("hero_equip_atk_up", std::to_string(CeilHundredth(atk_up, u)));
  lb_have->text = Have(item_id);
  const int64_t need = NeedLevel();
  const bool reached = need <= hero_info->GetLevel();
  lb_level->visible = reached;
  lb_level_red->visible = !reached;
  (reached ? lb_level : lb_level_red)->text = g_fnStringFormat("hero_equip_level", std::to_string(need));
  CHeroGetEquipPrefab_InitEquipButton();
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_InitEquipButton() {
  SetLook(btn_main, "/image/gui_2/button_01_lv.png");
  g_fnUtilsGuiSetButtonEnable(EColorType::GREEN, btn_main, EBtnSoundType::Normal);
  if (sign == 1) {
    btn_close->visible = false;
    btn_main->text = g_fnStringFormat("confirm");
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_OnClose(); }, EBtnSoundType::Normal);
    return;
  }
  btn_close->visible = true;
  if (Pack().GetItemCountById(item_id) <= 0) {
    btn_main->text = g_fnStringFormat("hero_equip_get");
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_GetEquip(); }, EBtnSoundType::Normal);
    return;
  }
  btn_main->text = g_fnStringFormat("hero_equip_put");
  if (NeedLevel() <= hero_info->GetLevel()) {
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_PutEquip(); }, EBtnSoundType::Empty);
  } else {
    SetLook(btn_main, "/image/gui_2/button_01_hui.png");
    g_fnUtilsGuiSetButtonEnable(EColorType::GRAY2, btn_main, EBtnSoundType::Normal);
    SetButton(btn_main, [this](const engine::ControlInput&) { CHeroGetEquipPrefab_PutEquip(); }, EBtnSoundType::Normal);
  }
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_PutEquip() {
  if (NeedLevel() > hero_info->GetLevel()) return;
  Heroes().SendPutStrengthenItem(item_id, hero_info->GetId(), inventory_id);
  CHeroGetEquipPrefab_OnClose();
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_GetEquip() {
  const std::string source = item_info ? item_info->GetItemGet() : std::string();
  const char kind = source.empty() ? '\0' : source.front();
  if (kind == '1') {
    Eng().events().Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, static_cast<int>(item_id));
  } else if (kind == '3') {
    Eng().events().Raise(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN,
                         engine::Args(static_cast<int>(item_id), std::to_string(hero_info->GetId()),
                                      std::to_string(inventory_id)));
  }
  CHeroGetEquipPrefab_OnClose();
}

void CHeroGetEquipPrefab::CHeroGetEquipPrefab_OnClose() { Eng().events().Raise(EVTID::HERO_DEVELOP_EQUIP_TIP_CLOSE); }

CHeroDevelopEquipTipUI::CHeroDevelopEquipTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::HERO_DEVELOP_EQUIP_TIP_CLOSE) {
  ui_equip_tip = CreatePrefab<CHeroGetEquipPrefab>(gui_scene);
  popup_piece = ui_equip_tip;
  ui_equip_tip->Visible(false);
  ui_bg->Visible(false);
  SetEventCallback(EVTID::HERO_DEVELOP_EQUIP_TIP_OPEN, [this](const engine::EventArgs& args) {
    const int64_t hero = WholeNumber(args.Text(2)).value_or(0);
    HeroPtr record = g_fnHeroRecord(hero, args.Text(4) == "1");
    if (!record) return;
    ui_equip_tip->CHeroGetEquipPrefab_Init(args.i, static_cast<int>(WholeNumber(args.Text(1)).value_or(0)),
                                           std::move(record), args.Text(3) == "1" ? 1 : 0);
    Init();
  });
}

// ---------------------------------------------------------------- compose tip

CHeroDevelopComposeTipPrefab::CHeroDevelopComposeTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  img_item = GetImage(1);
  lb_have = GetLabel(2);
  lb_title = GetLabel(3);
  btn_compose = GetButton(4);
  btn_close = GetButton(5);
  SetButton(btn_compose, [this](const engine::ControlInput&) { OnConfirm(); }, EBtnSoundType::Normal);
  SetButton(btn_close, [this](const engine::ControlInput&) { OnClose(); }, EBtnSoundType::Close);
  for (int i = 0; i < 3; ++i)
    SetButton(GetButton(kFirstIngredientImage + i), [this, i](const engine::ControlInput&) {
      const ItemPtr item = Pack().FindItemById(item_id);
      const auto recipe = item ? item->GetItemComposeList() : std::vector<std::pair<int32_t, int32_t>>{};
      if (static_cast<std::size_t>(i) < recipe.size())
        Eng().events().Raise(EVTID::HERO_DEVELOP_GET_TIP_OPEN, recipe[static_cast<std::size_t>(i)].first);
    }, EBtnSoundType::Normal);
}

void CHeroDevelopComposeTipPrefab::CHeroDevelopComposeTipPrefab_Init(int64_t item, int64_t hero, int slot) {
  item_id = item;
  hero_id = hero;
  inventory_id = slot;
  CHeroDevelopComposeTipPrefab_Update();
}

void CHeroDevelopComposeTipPrefab::CHeroDevelopComposeTipPrefab_Update() {
  lb_title->text = g_fnStringFormat("item_compose_title");
  img_item->image = Pack().GetItemImgById(item_id);
  lb_have->text = Have(item_id);
  btn_compose->visible = true;
  const ItemPtr item = Pack().FindItemById(item_id);
  const auto recipe = item ? item->GetItemComposeList() : std::vector<std::pair<int32_t, int32_t>>{};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Control* icon = GetButton(kFirstIngredientImage + static_cast<int>(i));
    engine::Control* label = GetLabel(kFirstIngredientLabel + static_cast<int>(i));
    icon->visible = label->visible = i < recipe.size();
    if (i >= recipe.size()) continue;
    const auto [part, need] = recipe[i];
    const int64_t owned = Pack().GetItemCountById(part);
    icon->image = Pack().GetItemImgById(part);
    label->text = std::to_string(owned) + g_fnStringFormat("lang_common_slash") + std::to_string(need);
    const bool short_of = owned < need;
    g_fnUtilsGuiSetForegroundColor(label, short_of ? EColorType::RED2 : EColorType::WHITE);
    if (short_of) btn_compose->visible = false;
  }
}

void CHeroDevelopComposeTipPrefab::OnConfirm() {
  const HeroPtr hero = g_fnHeroRecord(hero_id, false);
  // A marching hero takes no item: nothing is composed for it.
  if (!hero || hero->IsMarching()) {
    if (hero) g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("hero_is_maeching_can_develop"));
    return;
  }
  const int64_t item = item_id, id = hero_id;
  const int slot = inventory_id;
  Pack().SendItemCompose(static_cast<int32_t>(item_id),
                         [item, id, slot] { Heroes().SendPutStrengthenItem(item, id, slot); });
  OnClose();
}

void CHeroDevelopComposeTipPrefab::OnClose() { Eng().events().Raise(EVTID::HERO_DEVELOP_COMPOSE_TIP_CLOSE); }

CHeroDevelopComposeTipUI::CHeroDevelopComposeTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::HERO_DEVELOP_COMPOSE_TIP_CLOSE) {
  ui_get_tip = CreatePrefab<CHeroDevelopComposeTipPrefab>(gui_scene);
  popup_piece = ui_get_tip;
  ui_get_tip->Visible(false);
  ui_bg->Visible(false);
  SetEventCallback(EVTID::HERO_DEVELOP_COMPOSE_TIP_OPEN, [this](const engine::EventArgs& args) {
    ui_get_tip->CHeroDevelopComposeTipPrefab_Init(args.i, WholeNumber(args.Text(1)).value_or(0),
                                                  static_cast<int>(WholeNumber(args.Text(2)).value_or(0)));
    Init();
  });
  SetEventCallback(EVTID::BACKPACK_ITEM_UPDATE,
                   [this](const engine::EventArgs&) { ui_get_tip->CHeroDevelopComposeTipPrefab_Update(); }, false);
}

// ---------------------------------------------------------------- get tip

CHeroGetPropsPrefab::CHeroGetPropsPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  img_item = GetImage(1);
  lb_have = GetLabel(2);
  lb_title = GetLabel(3);
  btn_close = GetButton(4);
  SetButton(btn_close, [this](const engine::ControlInput&) { CHeroGetPropsPrefab_OnClose(); }, EBtnSoundType::Close);
}

void CHeroGetPropsPrefab::CHeroGetPropsPrefab_Init(int64_t item) {
  item_id = item;
  img_item->image = Pack().GetItemImgById(item);
  lb_have->text = Have(item);
  lb_title->text = g_fnStringFormat("hero_get_title");
  for (int n = 1; n <= 3; ++n) {
    const int64_t m = Pack().GetItemMissionByOrder(item, n).value_or(0);
    for (int k = 1; k <= 4; ++k) GetControl(10 * n + k)->visible = m > 0;
    if (m <= 0) continue;
    // The campaign stand-in answers a mission's stage and number only: no icon and no lock.
    const std::optional<std::pair<int32_t, int32_t>> mission = stand_ins::CPveMgr_GetMission(static_cast<int32_t>(m));
    GetLabel(10 * n + 2)->text =
        mission ? std::to_string(mission->first) + "-" + std::to_string(mission->second) : std::string();
    SetButton(GetButton(10 * n + 3), [this, m](const engine::ControlInput&) { CHeroGetPropsPrefab_ToPve(m); },
              EBtnSoundType::Normal);
  }
}

void CHeroGetPropsPrefab::CHeroGetPropsPrefab_ToPve(int64_t mission) {
  Eng().events().Raise(EVTID::PVE_MAIN_OPEN, static_cast<int>(mission));
}

void CHeroGetPropsPrefab::CHeroGetPropsPrefab_OnClose() { Eng().events().Raise(EVTID::HERO_DEVELOP_GET_TIP_CLOSE); }

CHeroDevelopGetTipUI::CHeroDevelopGetTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::HERO_DEVELOP_GET_TIP_CLOSE) {
  ui_get_tip = CreatePrefab<CHeroGetPropsPrefab>(gui_scene);
  popup_piece = ui_get_tip;
  ui_get_tip->Visible(false);
  ui_bg->Visible(false);
  SetEventCallback(EVTID::HERO_DEVELOP_GET_TIP_OPEN, [this](const engine::EventArgs& args) {
    const ItemPtr item = Pack().FindItemById(args.i);
    if (!item || item->GetItemGet() != "1") {
      g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("bonus_mission_without_item"));
      return;
    }
    ui_get_tip->CHeroGetPropsPrefab_Init(args.i);
    Init();
  });
}

namespace ui_hero_develop_tip {
void Init() {
  g_fnCheckCallUI<CHeroDevelopEquipTipUI>();
  g_fnCheckCallUI<CHeroDevelopComposeTipUI>();
  g_fnCheckCallUI<CHeroDevelopGetTipUI>();
}
}  // namespace ui_hero_develop_tip

}  // namespace game

#include "game/script/tech/ui_tech_expedite.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/tech/tech_ui_common.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

TechPtr Named(const std::string& text) {
  const std::optional<int64_t> id = WholeNumber(text);
  return id ? game_client::Research().GetItem(static_cast<int32_t>(*id)) : nullptr;
}

}  // namespace

void CTechUseExpediteItemPrefab::Use() {
  if (!tech) return;
  Raise(EVTID::TECH_EXPEDITE_ITEM_USE_OPEN, engine::Args(item_info->GetItemId(), std::to_string(tech->GetId())));
}

CTechComUsePrefab::CTechComUsePrefab(engine::Scene* scene) : CBuildingUseItemMainPrefab(kTypeName, scene) {
  for (engine::Control* c : {img_item, img_bg, lb_item_num}) c->visible = false;
  SetButton(btn_finish, [this](const engine::ControlInput&) { CTechComUsePrefab_OnClickFinish(); },
            EBtnSoundType::Normal);
}

void CTechComUsePrefab::CTechComUsePrefab_UpdateAll() {
  CTechComUsePrefab_Update();
  CTechComUsePrefab_UpdateScl();
}

void CTechComUsePrefab::CTechComUsePrefab_Update() {
  if (!tech) return;
  lb_building->text = g_fnTechNextLevelTitle(*tech);
  const bool running = tech->IsUpgrading();
  for (engine::Control* c : {lb_time, pro_time, img_pro_time_bg}) c->visible = running;
  if (running) {
    const int64_t remain = tech->GetUpgradeTimeNeed();
    const int64_t full = tech->GetUpgradeTimeMax();
    lb_time->text = g_convert_time_to_str(static_cast<double>(remain));
    pro_time->progress =
        full > 0 ? std::clamp(1.0 - static_cast<double>(remain) / static_cast<double>(full), 0.0, 1.0) : 1.0;
  }
  const int64_t price = tech->GetUpgradeDiamondNeed();
  const bool free = price <= 0;
  lb_free->visible = free;
  lb_finish->visible = !free;
  lb_jewel_num->visible = !free;
  img_jewel->visible = !free;
  if (free) {
    lb_free->text = g_fnStringFormat("tech_upgrade_vip_finish");
    g_fnUtilsGuiSetBackgroundColor(lb_free, EColorType::Rgb255(240, 218, 60));
    g_fnUtilsGuiSetButtonImage(btn_finish, "/image/gui_2/button_01_huang.png");
  } else {
    lb_finish->text = g_fnStringFormat("tech_upgrade_diamond");
    g_fnUtilsGuiSetButtonImage(btn_finish, "/image/gui_2/button_01_lv.png");
  }
  lb_jewel_num->text = g_fnConvertUnitByDigit(std::max<int64_t>(0, price), 6);
}

void CTechComUsePrefab::CTechComUsePrefab_UpdateScl() {
  ClearScrollList(scl_item);
  if (!tech) return;
  for (const ItemPtr& item : OfferedSpeedItems(tech->GetUseVipRemainTime()))
    AddScrollListNode<CTechUseExpediteItemPrefab>(scl_item, 0, item, tech);
}

void CTechComUsePrefab::CTechComUsePrefab_ItemUseUpdate() {
  const double offset = scl_item->list()->offset;
  CTechComUsePrefab_UpdateScl();
  scl_item->list()->offset = offset;
}

void CTechComUsePrefab::CTechComUsePrefab_OnClickFinish() {
  if (tech) game_client::Research().SendQuickDiamondUpgrade(*tech);
}

CTechExpediteItemUI::CTechExpediteItemUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { Raise(EVTID::TECH_EXPEDITE_ITEM_CLOSE); }) {
  tech_expedite_item = CreatePrefab<CTechComUsePrefab>(gui_scene);
  SetPanel(tech_expedite_item);
  SetEventCallback(EVTID::TECH_EXPEDITE_ITEM_OPEN, [this](const engine::EventArgs& args) {
    const TechPtr tech = game_client::Research().GetItem(args.i);
    if (!tech) {
      Eng().console().Line("CTechExpediteItemUI: technology " + std::to_string(args.i) + " does not exist; not opened");
      return;
    }
    tech_expedite_item->tech = tech;
    Init();
  });
  SetEventCallback(EVTID::TECH_EXPEDITE_ITEM_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::TECH_ITEM_UPDATE, [this](const engine::EventArgs& args) {
    const TechPtr& shown = tech_expedite_item->tech;
    if (shown && args.i == shown->GetId() && !shown->IsUpgrading()) Raise(EVTID::TECH_EXPEDITE_ITEM_CLOSE);
  }, false);
  SetEventCallback(EVTID::BACKPACK_ITEM_UPDATE, [this](const engine::EventArgs&) {
    tech_expedite_item->CTechComUsePrefab_ItemUseUpdate();
  }, false);
}

std::string CTechExpediteItemUI::Title() const { return g_fnStringFormat("expedite_item_use"); }

void CTechExpediteItemUI::Redraw() { tech_expedite_item->CTechComUsePrefab_UpdateAll(); }

void CTechExpediteItemUI::Tick() { tech_expedite_item->CTechComUsePrefab_Update(); }

CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab(engine::Scene* scene)
    : CBuildingUseTipPrefab(kTypeName, scene, EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE) {
  lb_real_num->visible = false;
  btn_materials->visible = false;
  SetButton(btn_no, [](const engine::ControlInput&) { Raise(EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE); }, EBtnSoundType::Normal);
  SetButton(btn_yes, [this](const engine::ControlInput&) { CTechExpediteUseTipPrefab_OnUseClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_add, [this](const engine::ControlInput&) { CTechExpediteUseTipPrefab_Step(1); }, EBtnSoundType::Normal);
  SetButton(btn_less, [this](const engine::ControlInput&) { CTechExpediteUseTipPrefab_Step(-1); }, EBtnSoundType::Normal);
}

void CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_Init(int32_t item, TechPtr research) {
  item_id = item;
  tech = std::move(research);
  item_use_num = CTechExpediteUseTipPrefab_GetRecommendUseItem();
  DrawItem();
  CTechExpediteUseTipPrefab_Refresh();
}

void CTechExpediteUseTipPrefab::ShowControls() {
  ShowTexts();
  back_btn->EnableThis();
}

int64_t CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_GetRecommendUseItem() const {
  return tech ? RecommendCount(tech->GetUseVipRemainTime(), ItemValue(), ItemOwned()) : 0;
}

int64_t CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_GetMaxUseItem() const {
  return tech ? MaxUseCount(tech->GetUpgradeTimeNeed(), ItemValue(), ItemOwned()) : 0;
}

int64_t CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_GetAfterUseItemTime() const {
  return tech ? std::max<int64_t>(0, tech->GetUpgradeTimeNeed() - item_use_num * ItemValue()) : 0;
}

void CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_Refresh() {
  if (!tech) return;
  const int64_t max = CTechExpediteUseTipPrefab_GetMaxUseItem();
  item_use_num = std::clamp<int64_t>(item_use_num, 0, max);
  const int64_t after = CTechExpediteUseTipPrefab_GetAfterUseItemTime();
  DrawCount(max, after, tech->GetUpgradeTimeMax());
  if (tech->IsUpgrading()) {
    lb_remain_time->text = g_convert_time_to_str(static_cast<double>(after));
  } else {
    Raise(EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE);
    Raise(EVTID::TECH_EXPEDITE_ITEM_CLOSE);
  }
}

void CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_Step(int delta) {
  item_use_num += delta;
  CTechExpediteUseTipPrefab_Refresh();
}

void CTechExpediteUseTipPrefab::CTechExpediteUseTipPrefab_OnUseClick() {
  if (item_use_num > 0 && tech)
    game_client::Research().SendQuickItemUpgrade(*tech, item_id, static_cast<int32_t>(item_use_num));
  Raise(EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE);
}

CTechExpediteItemUseUI::CTechExpediteItemUseUI(std::string name) : CBuildingUseTipUI(std::move(name)) {
  tech_expedite_item_use = CreatePrefab<CTechExpediteUseTipPrefab>(gui_scene);
  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, EBgPrefabType::None);
  SetTip(tech_expedite_item_use);
  SetEventCallback(EVTID::TECH_EXPEDITE_ITEM_USE_OPEN, [this](const engine::EventArgs& args) {
    const TechPtr tech = Named(args.Text(1));
    if (!tech) {
      Eng().console().Line("CTechExpediteItemUseUI: '" + args.Text(1) + "' names no technology; not opened");
      return;
    }
    CTechExpediteUseTipPrefab& tip = *tech_expedite_item_use;
    tip.item_id = args.i;
    tip.tech = tech;
    // One owned item that does not reach into the free time is used at once.
    const int64_t value = tip.ItemValue();
    if (tip.ItemOwned() == 1 && value > 0 && tech->GetUseVipRemainTime() / value > 0) {
      game_client::Research().SendQuickItemUpgrade(*tech, args.i, 1);
      return;
    }
    tip.CTechExpediteUseTipPrefab_Init(args.i, tech);
    Init();
  });
  SetEventCallback(EVTID::TECH_EXPEDITE_ITEM_USE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

namespace ui_tech_expedite {
void Init() {
  g_fnCheckCallUI<CTechExpediteItemUI>();
  g_fnCheckCallUI<CTechExpediteItemUseUI>();
}
}  // namespace ui_tech_expedite

}  // namespace game

#include "game/script/building/ui_building_expedite.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/diamond_cost.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

BuildingPtr Named(const engine::EventArgs& args, int kind, int slot_text) {
  const std::optional<int64_t> slot = WholeNumber(args.Text(slot_text));
  return game_client::Buildings().GetBuildingInfoById(
      kind, slot ? std::optional<int32_t>(static_cast<int32_t>(*slot)) : std::nullopt);
}

}  // namespace

void CBuildingUseExpediteItemPrefab::Use() {
  if (!building_info) return;
  const int64_t value = item_info->GetUseValue();
  const int64_t n = value > 0 ? building_info->GetUseVipRemainTime() / value : 0;
  if (item_info->GetItemNum() == 1 && n > 0) {
    game_client::Buildings().SendUseExpediteItem(building_info->GetLevelId(), building_info->GetPosition(),
                                                 item_info->GetItemId(), 1);
    return;
  }
  Raise(EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN,
        engine::Args(item_info->GetItemId(), std::to_string(building_info->GetId()),
                     std::to_string(building_info->GetPosition())));
}

CBuildingComUsePrefab::CBuildingComUsePrefab(engine::Scene* scene) : CBuildingUseItemMainPrefab(kTypeName, scene) {
  for (engine::Control* c : {img_item, img_bg, lb_item_num}) c->visible = false;
  SetButton(btn_finish, [this](const engine::ControlInput&) { CBuildingComUsePrefab_OnClickFinish(); },
            EBtnSoundType::Normal);
}

void CBuildingComUsePrefab::CBuildingComUsePrefab_UpdateAll(BuildingPtr building) {
  if (building && building != building_info) building_info = std::move(building);
  CBuildingComUsePrefab_Update();
  CBuildingComUsePrefab_UpdateScl();
}

std::optional<int64_t> CBuildingComUsePrefab::Price() const {
  return building_info ? g_fnCalcDiamondNeed(building_info->GetRemainTime()) : std::nullopt;
}

void CBuildingComUsePrefab::CBuildingComUsePrefab_Update() {
  if (!building_info || !building_info->IsUpgrading()) {
    Raise(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE);
    return;
  }
  lb_building->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel() + 1) + "  " +
                      building_info->GetName();
  const int64_t remain = building_info->GetRemainTime();
  const int64_t full = building_info->GetNeedTime();
  lb_time->text = g_convert_time_to_str(static_cast<double>(remain));
  pro_time->progress = full > 0 ? std::clamp(1.0 - static_cast<double>(remain) / static_cast<double>(full), 0.0, 1.0) : 1.0;
  const bool free = building_info->GetUseVipCanFree();
  lb_free->visible = free;
  lb_finish->visible = !free;
  lb_jewel_num->visible = !free;
  img_jewel->visible = !free;
  if (free) {
    lb_free->text = g_fnStringFormat("tech_upgrade_vip_finish");
    g_fnUtilsGuiSetBackgroundColor(lb_free, EColorType::Rgb255(240, 218, 60));
    g_fnUtilsGuiSetButtonImage(btn_finish, "/image/gui_2/button_01_huang.png");
  } else {
    lb_finish->text = g_fnStringFormat("building_finish_now");
    g_fnUtilsGuiSetButtonImage(btn_finish, "/image/gui_2/button_01_lv.png");
  }
  CBuildingComUsePrefab_UpdateJewelNum();
}

void CBuildingComUsePrefab::CBuildingComUsePrefab_UpdateJewelNum() {
  const std::optional<int64_t> price = Price();
  lb_jewel_num->text = price ? g_fnConvertUnitByDigit(*price, 6) : std::string("-");
}

void CBuildingComUsePrefab::CBuildingComUsePrefab_UpdateScl() {
  ClearScrollList(scl_item);
  if (!building_info || !building_info->IsUpgrading()) return;
  for (const ItemPtr& item : OfferedSpeedItems(building_info->GetUseVipRemainTime()))
    AddScrollListNode<CBuildingUseExpediteItemPrefab>(scl_item, 0, item, building_info);
}

void CBuildingComUsePrefab::CBuildingComUsePrefab_ItemUseUpdate() {
  const double offset = scl_item->list()->offset;
  CBuildingComUsePrefab_UpdateAll();
  scl_item->list()->offset = offset;
}

void CBuildingComUsePrefab::CBuildingComUsePrefab_OnClickFinish() {
  const std::optional<int64_t> price = Price();
  if (!price || !building_info) return;
  if (*price <= game_client::Player().GetDiamond())
    game_client::Buildings().SendJewelUpgrade(building_info->GetLevelId(), building_info->GetPosition());
  else
    Raise(EVTID::GET_DIAMOND_TIP_OPEN);
}

CBuildingExpediteItemUI::CBuildingExpediteItemUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { Raise(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE); }) {
  building_expedite_item = CreatePrefab<CBuildingComUsePrefab>(gui_scene);
  SetPanel(building_expedite_item);
  SetEventCallback(EVTID::BUILDING_EXPEDITE_ITEM_OPEN, [this](const engine::EventArgs& args) {
    building_expedite_item->building_info = Named(args, args.i, 1);
    Init();
  });
  SetEventCallback(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::BUILDING_INFO_UPDATE, [this](const engine::EventArgs& args) {
    const BuildingPtr named = Named(args, args.i, 1);
    const BuildingPtr& shown = building_expedite_item->building_info;
    // Only an update of the building being sped up concerns this list.
    if (named && shown && named != shown) return;
    if (!named || !named->IsUpgrading()) {
      Raise(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE);
      return;
    }
    building_expedite_item->CBuildingComUsePrefab_ItemUseUpdate();
  }, false);
}

std::string CBuildingExpediteItemUI::Title() const { return g_fnStringFormat("expedite_item_use"); }

void CBuildingExpediteItemUI::Redraw() { building_expedite_item->CBuildingComUsePrefab_UpdateAll(); }

void CBuildingExpediteItemUI::Tick() { building_expedite_item->CBuildingComUsePrefab_Update(); }

CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab(engine::Scene* scene)
    : CBuildingUseTipPrefab(kTypeName, scene, EVTID::BUILDING_EXPEDITE_ITEM_USE_CLOSE) {
  lb_real_num->visible = false;
  btn_materials->visible = false;
  SetButton(btn_no, [this](const engine::ControlInput&) { CBuildingExpediteUseTipPrefab_OnCloseClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_yes, [this](const engine::ControlInput&) { CBuildingExpediteUseTipPrefab_OnUseClick(); },
            EBtnSoundType::Normal);
}

void CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_Init(int32_t item, BuildingPtr building) {
  item_id = item;
  building_info = std::move(building);
  item_use_num = CBuildingExpediteUseTipPrefab_GetRecommendUseItem();
  DrawItem();
  CBuildingExpediteUseTipPrefab_UpdateScroll();
}

int64_t CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_GetRecommendUseItem() const {
  return building_info ? RecommendCount(building_info->GetUseVipRemainTime(), ItemValue(), ItemOwned()) : 0;
}

int64_t CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_GetMaxUseItem() const {
  return building_info ? MaxUseCount(building_info->GetRemainTime(), ItemValue(), ItemOwned()) : 0;
}

int64_t CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_GetAfterUseItemTime() const {
  if (!building_info) return 0;
  return std::max<int64_t>(0, building_info->GetRemainTime() - item_use_num * ItemValue());
}

void CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_UpdateScroll() {
  if (!building_info) return;
  const int64_t max = CBuildingExpediteUseTipPrefab_GetMaxUseItem();
  item_use_num = std::clamp<int64_t>(item_use_num, 0, max);
  const int64_t after = CBuildingExpediteUseTipPrefab_GetAfterUseItemTime();
  DrawCount(max, after, building_info->GetNeedTime());
  if (building_info->GetRemainTime() >= 1) {
    lb_remain_time->text = g_convert_time_to_str(static_cast<double>(after));
  } else {
    Raise(EVTID::BUILDING_EXPEDITE_ITEM_USE_CLOSE);
    Raise(EVTID::BUILDING_EXPEDITE_ITEM_CLOSE);
  }
}

void CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_OnUseClick() {
  if (item_use_num > 0 && building_info)
    game_client::Buildings().SendUseExpediteItem(building_info->GetLevelId(), building_info->GetPosition(), item_id,
                                    static_cast<int32_t>(item_use_num));
  CBuildingExpediteUseTipPrefab_OnCloseClick();
}

void CBuildingExpediteUseTipPrefab::CBuildingExpediteUseTipPrefab_OnCloseClick() {
  Raise(EVTID::BUILDING_EXPEDITE_ITEM_USE_CLOSE);
}

CBuildingExpediteItemUseUI::CBuildingExpediteItemUseUI(std::string name) : CBuildingUseTipUI(std::move(name)) {
  building_expedite_item_use = CreatePrefab<CBuildingExpediteUseTipPrefab>(gui_scene);
  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, EBgPrefabType::None);
  SetTip(building_expedite_item_use);
  SetEventCallback(EVTID::BUILDING_EXPEDITE_ITEM_USE_OPEN, [this](const engine::EventArgs& args) {
    const std::optional<int64_t> kind = WholeNumber(args.Text(1));
    building_expedite_item_use->CBuildingExpediteUseTipPrefab_Init(args.i, Named(args, static_cast<int>(kind.value_or(0)), 2));
    Init();
  });
  SetEventCallback(EVTID::BUILDING_EXPEDITE_ITEM_USE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

namespace ui_building_expedite {
void Init() {
  g_fnCheckCallUI<CBuildingExpediteItemUI>();
  g_fnCheckCallUI<CBuildingExpediteItemUseUI>();
}
}  // namespace ui_building_expedite

}  // namespace game

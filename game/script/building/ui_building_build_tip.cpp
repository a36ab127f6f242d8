/*
 * Offers the resource buildings that can be put on an empty city slot and sends the build request
 * for the one tapped. Both opening events lead to one check of the slot, which then fills the list
 * with a row per offered kind. Each row carries the slot, so its button needs nothing from the
 * screen.
 */
#include "game/script/building/ui_building_build_tip.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"

namespace game {

namespace {

void RaiseClose() { Raise(EVTID::BUILDING_BUILD_TIP_CLOSE); }

// The rows appear in this order.
constexpr EBuildingType kOffered[] = {EBuildingType::Resource1, EBuildingType::Resource2, EBuildingType::Resource3};

}  // namespace

CBuildingBuildItemPrefab::CBuildingBuildItemPrefab(int32_t kind, int32_t slot)
    : CPrefabGui(kTypeName),
      res_building_type(kind),
      res_building_info(CBuildingInfoMgr::GetNullResBuildingInfo(kind)),
      position(slot) {
  // Kind and slot are part of the name, so the rows of one list differ: kind 2 on slot 5 ends in
  // "_2_5".
  SetName(std::string(kTypeName) + "_" + std::to_string(kind) + "_" + std::to_string(slot));
}

void CBuildingBuildItemPrefab::VirtualScrollListInitFinish() {
  lb_name->text = res_building_info->GetName();
  lb_desc->text = res_building_info->GetDesc();
  img_icon->image = res_building_info->GetImage();
  SetButton(btn_build, [this](const engine::ControlInput&) { CBuildingBuildItemPrefab_SelectBuildingBuild(); },
            EBtnSoundType::Empty);
  // The layout's label height is kept before AdjustSize changes it, since the row grows by the
  // difference. If the label goes from 40 to 70, a row of 120 becomes 150.
  const double label_height = lb_desc->height;
  Eng().gui().metrics().AdjustSize(*lb_desc);
  const auto [width, height] = GetSize();
  const double grown = std::max(kMinHeight, height + lb_desc->height - label_height);
  SetSize(width, grown);
  // Background and button grow by the excess over kMinHeight, so their layout heights must suit a
  // row of exactly that height. The row is never lower than kMinHeight, so neither one shrinks.
  img_bg->height += grown - kMinHeight;
  btn_build->height += grown - kMinHeight;
}

// Only sends the request; the tip stays open until its close event.
void CBuildingBuildItemPrefab::CBuildingBuildItemPrefab_SelectBuildingBuild() {
  game_client::Buildings().SendBuildResBuilding(res_building_type, position);
}

CBuildingBuildMainPrefab::CBuildingBuildMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_building->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { RaiseClose(); }, EBtnSoundType::Close);
}

void CBuildingBuildMainPrefab::CBuildingBuildMainPrefab_Init(int32_t slot) {
  lb_title->text = g_fnStringFormat("building_select_build");
  // The tip may be refilled while it shows, so the rows of the former slot must go first.
  ClearScrollList(scl_building);
  for (EBuildingType kind : kOffered)
    AddScrollListNode<CBuildingBuildItemPrefab>(scl_building, 0, static_cast<int32_t>(kind), slot);
}

CBuildingBuildTipUI::CBuildingBuildTipUI(std::string name) : CFramedScreen(std::move(name)) {
  building_build_main = CreateFramed<CBuildingBuildMainPrefab>(gui_scene);
  MakeFrame({.kind = EBgPrefabType::None, .close = [] { RaiseClose(); }});
  SetEventCallback(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED,
                   [this](const engine::EventArgs& args) { CBuildingBuildTipUI_Init(args.i); });
  SetEventCallback(EVTID::BUILDING_BUILD_TIP_OPEN, [this](const engine::EventArgs& args) {
    // Here the slot arrives as text; if it is not a whole number, nothing opens.
    if (const std::optional<int64_t> slot = WholeNumber(args.Text(1))) CBuildingBuildTipUI_Init(*slot);
  }, false);
  SetEventCallback(EVTID::BUILDING_BUILD_TIP_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CBuildingBuildTipUI::CBuildingBuildTipUI_Init(int64_t slot) {
  // No slot: nothing was selected.
  if (slot == 0) return;
  // Slots run from 1 to g_building_max_position inclusive. The check is made on the 64-bit value,
  // before narrowing, because 4294967297 would otherwise turn into slot 1.
  if (slot < 1 || slot > g_building_max_position) {
    Eng().console().Line("CBuildingBuildTipUI: slot " + std::to_string(slot) + " is no resource slot of the city");
    return;
  }
  const int32_t place = static_cast<int32_t>(slot);
  // A built slot belongs to the resource building's own screen.
  if (game_client::Buildings().GetResBuildingIdByPosition(place) != -1) return;
  // Shown already (for another slot): refilled, so that the stack holds it once.
  if (!IsShowing()) Init();
  // Runs for a fresh and an already open tip alike, so the rows match the slot chosen last.
  building_build_main->CBuildingBuildMainPrefab_Init(place);
}

SCREEN_MODULE_SETUP(ui_building_build_tip, CBuildingBuildTipUI)

}  // namespace game

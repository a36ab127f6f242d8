/*
 * Runs the screen of one resource building: its level, hourly output and capacity, with buttons to
 * upgrade, demolish and show details. The screen remembers a slot and, when the open event names
 * one, a kind, and looks the building up from them at each refresh. The prefab keeps the last
 * building it was given and redraws from it. When a building update finds the slot empty, the
 * screen raises its own close event and draws nothing, which is how it goes away after a
 * demolition.
 */
#include "game/script/building/ui_building_resource.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The row kinds of scl_resource. The constructor registers a layout under each number, and a row
// has to be added with the number of the layout it is written for.
constexpr int kTextRow = 0;
constexpr int kNumberRow = 1;
constexpr int kLineRow = 2;

}  // namespace

void CBuildingNeedResItemPrefab::VirtualScrollListInitFinish() {
  // kind is the building kind, whose last decimal digit gives the resource: a kind of 23 would
  // take the icon of resource 3. A resource without an icon leaves the image empty.
  img_icon->image = std::string(CPlayerAttribute::GetResourceIcon(kind % 10).value_or(""));
  rlb_text->text = g_fnConvertUnitByDigit(num, 10);
  // The row layout is shared with the upgrade requirements. The figures here are output and
  // capacity, for which there is nothing to add or go to, so both buttons are hidden.
  btn_add->visible = false;
  btn_go->visible = false;
}

CBuildingResourceMainPrefab::CBuildingResourceMainPrefab(engine::Scene* scene) : CBuildingBasicsPrefab(kTypeName) {
  Load(scene, kLayout);
  // The hourly and capacity captions appear as rows of the list, so the fixed captions of the
  // layout are hidden.
  for (engine::Control* caption : {lb_output_caption, lb_total_caption}) caption->visible = false;
  scl_resource->list()->SetTemplate(kTextRow, CBuildingComUpgradePrefab::kCaptionLayout);
  scl_resource->list()->SetTemplate(kNumberRow, CBuildingComUpgradePrefab::kRequireLayout);
  scl_resource->list()->SetTemplate(kLineRow, CBuildingComUpgradePrefab::kLineLayout);
  SetButton(btn_building_info, [this](const engine::ControlInput&) { CBuildingResourceMainPrefab_OnDetailsClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_building_up, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnLvUpClick(); },
            EBtnSoundType::Normal);
  // There are two demolish buttons, one for use beside the upgrade button and one for the highest
  // level. They share a handler, and UpdateAll shows one of them at a time.
  for (engine::Control* button : {btn_pull_down, btn_pull_down_max})
    SetButton(button, [this](const engine::ControlInput&) { CBuildingResourceMainPrefab_OnDelClick(); },
              EBtnSoundType::Normal);
}

// Needs a building: building_info is used without a test, and UpdateAll, which calls this, returns
// before this point when there is none.
void CBuildingResourceMainPrefab::CBuildingResourceMainPrefab_UpdateResourceEffect() {
  // One call gives both figures, output first and capacity second. They feed the two labels and
  // the two number rows, so the labels and the list always agree.
  const auto [output, capacity] = building_info->GetResourseNum();
  lb_output->text = g_fnStringFormat(building_info->GetResOutPutDesc(), g_fnConvertUnitByDigit(output, 10));
  lb_total->text = g_fnStringFormat(building_info->GetResTotalDesc(), g_fnConvertUnitByDigit(capacity, 10));
  const int32_t kind = building_info->GetId();
  // The list is rebuilt as five rows: hourly caption, output, line, capacity caption, capacity.
  // Without the clearing, each update would add five more.
  ClearScrollList(scl_resource);
  AddScrollListNode<CBuildingResContentDescPrefab>(scl_resource, kTextRow, g_fnStringFormat("main_every_hour"));
  AddScrollListNode<CBuildingNeedResItemPrefab>(scl_resource, kNumberRow, kind, output);
  AddScrollListNode<CBuildingResLinePrefab>(scl_resource, kLineRow);
  AddScrollListNode<CBuildingResContentDescPrefab>(scl_resource, kTextRow, g_fnStringFormat("main_capacity"));
  AddScrollListNode<CBuildingNeedResItemPrefab>(scl_resource, kNumberRow, kind, capacity);
}

// Like the effect update, this relies on UpdateAll having made sure of a building.
void CBuildingResourceMainPrefab::CBuildingResourceMainPrefab_UpdateBuildingContent() {
  lb_building_name->text = building_info->GetName();
  lb_building_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel());
  img_building_icon->image = building_info->GetImage();
  lb_building_desc->text = building_info->GetDesc();
}

void CBuildingResourceMainPrefab::CBuildingResourceMainPrefab_UpdateAll(BuildingPtr info, std::optional<std::string> gained,
                                                                        std::optional<int32_t> kind,
                                                                        std::optional<std::string> slot) {
  // A null info keeps the building shown before, so a failed lookup does not blank the screen. If
  // there has been none yet, the next line ends the update.
  if (info && info != building_info) building_info = std::move(info);
  if (!building_info) return;
  // The base class's kind follows the shown building and is set before the upgrade section is
  // updated, so a change of building does not run that section with the former kind.
  building_id = building_info->GetId();
  CBuildingBasicsPrefab_UpdateLvUp(std::move(gained), kind, std::move(slot));
  CBuildingResourceMainPrefab_UpdateBuildingContent();
  CBuildingResourceMainPrefab_UpdateResourceEffect();
  const bool max = building_info->IsMaxLevel();
  for (engine::Control* button : {btn_pull_down, btn_pull_down_max}) {
    button->text = g_fnStringFormat("building_demolish");
    // Both demolish buttons take the height of the upgrade button, so they stay in line with it
    // wherever the upgrade section has put it.
    button->y = btn_building_up->y;
  }
  // At the highest level only btn_pull_down_max shows. Below it, the upgrade button and
  // btn_pull_down show side by side. The three lines must keep to the same condition, or both
  // demolish buttons could appear.
  btn_pull_down_max->visible = max;
  btn_building_up->visible = !max;
  btn_pull_down->visible = !max;
}

void CBuildingResourceMainPrefab::CBuildingResourceMainPrefab_OnDelClick() {
  if (!building_info) return;
  // The return percentage comes from the parameter table, with 0 when the parameter is missing,
  // and is used only in the warning text. It is not part of the request.
  const std::string percent =
      std::to_string(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_BUILDING_RETURN_PERCENT, 0).AsInt());
  // Nothing is sent by the click itself: the request goes out from the confirm callback.
  g_fnTooltipTitleOkCancel(0, g_fnStringFormat("building_del_warning_desc", percent), [this] {
    // The building shown when the player confirms, which a push may have changed meanwhile.
    if (building_info)
      game_client::Buildings().SendDelResBuilding(building_info->GetLevelId(), building_info->GetPosition());
  }, "building_del_warning_title");
}

void CBuildingResourceMainPrefab::CBuildingResourceMainPrefab_OnDetailsClick() {
  if (!building_info) return;
  // The slot goes along as text 1, which the details screen reads to look up this very building
  // and not just its kind.
  Raise(EVTID::BUILDING_DETAILS_OPEN,
        engine::Args(building_info->GetId(), std::to_string(building_info->GetPosition())));
}

CBuildingResourceMainUI::CBuildingResourceMainUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { CUIManage::Singleton().Return(); }) {
  building_resource_main = CreatePrefab<CBuildingResourceMainPrefab>(gui_scene);
  AddFramed(building_resource_main);
  SetEventCallback(EVTID::MAIN_BASE_RESOURCE_BUILDING_SELECTED, [this](const engine::EventArgs& args) {
    building_position = args.i;
    // An id of -1 means that no resource building stands in the slot, and then the screen stays
    // closed. The slot is remembered either way.
    if (game_client::Buildings().GetResBuildingIdByPosition(args.i) != -1) Open();
  });
  SetEventCallback(EVTID::BUILDING_RESOURCE_OPEN, [this](const engine::EventArgs& args) {
    // A missing text is turned into an empty string, which is no whole number and so is refused
    // below together with slots outside the range.
    const std::optional<int64_t> slot = WholeNumber(args.HasText(1) ? args.Text(1) : std::string());
    // Resource slots start at 1, so 0 is refused here, although the details screen accepts it. The
    // check comes before the narrowing to 32 bits and before either member changes, so a bad event
    // leaves the remembered building as it was.
    if (!slot || *slot < 1 || *slot > g_building_max_position) {
      Eng().console().Line("CBuildingResourceMainUI: BUILDING_RESOURCE_OPEN names no resource slot; not opened");
      return;
    }
    building_id = args.i;
    building_position = static_cast<int32_t>(*slot);
    Open();
  });
  SetEventCallback(EVTID::BUILDING_RESOURCE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::BUILDING_INFO_UPDATE, [this](const engine::EventArgs& args) {
    CBuildingResourceMainUI_UpdateUI(args.HasText(2) ? std::optional(args.Text(2)) : std::nullopt, args.i,
                                     args.HasText(1) ? std::optional(args.Text(1)) : std::nullopt);
  }, false);
}

// Init comes first and the upgrade sound is updated after it, as on the headquarters screen.
void CBuildingResourceMainUI::Open() {
  Init();
  building_resource_main->CBuildingBasicsPrefab_UpdateUpgradSound(12);
}

void CBuildingResourceMainUI::CBuildingResourceMainUI_UpdateUI(std::optional<std::string> gained,
                                                               std::optional<int32_t> kind,
                                                               std::optional<std::string> slot) {
  // Until a slot has been chosen the test is skipped. After that, an update of whichever building
  // rechecks this slot, and an empty one closes the screen before anything is drawn from the old
  // building.
  if (building_position && game_client::Buildings().GetResBuildingIdByPosition(building_position) == -1) {
    Raise(EVTID::BUILDING_RESOURCE_CLOSE);
    return;
  }
  BuildingPtr info = game_client::Buildings().GetBuildingInfoById(building_id.value_or(0), building_position);
  // The title is set before info is moved into the prefab; after the move the pointer would be
  // null. When the lookup fails, the title stays, matching the prefab, which keeps its building.
  if (info) ui_bg->SetTitle(info->GetName());
  building_resource_main->CBuildingResourceMainPrefab_UpdateAll(std::move(info), std::move(gained), kind, std::move(slot));
}

// Looks the building up itself and does not read the prefab, so it also works before the prefab
// has been given a building; without one the title is empty.
std::string CBuildingResourceMainUI::Title() const {
  const BuildingPtr info = game_client::Buildings().GetBuildingInfoById(building_id.value_or(0), building_position);
  return info ? info->GetName() : std::string();
}

// The base class does its hiding first, and only then is the building sound considered for
// stopping.
void CBuildingResourceMainUI::VirtualHide() {
  CBuildingFramedScreen::VirtualHide();
  g_fnStopBuildingSoundWhenNoScreen();
}

SCREEN_MODULE_SETUP(ui_building_resource, CBuildingResourceMainUI)

}  // namespace game

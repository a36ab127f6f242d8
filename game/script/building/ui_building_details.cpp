/*
 * Shows the table of one building kind, a header row of effect titles above one row per level. The
 * open event brings a kind and an optional slot; the slot is checked first, then the table is
 * filled, and the screen comes up only when filling succeeded, so a refused request leaves the
 * previous content alone. Each row is built from a list of cell texts, and the number of texts
 * picks the row template. The close button and the frame both raise the close event, whose handler
 * closes the screen.
 */
#include "game/script/building/ui_building_details.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"

namespace game {

namespace {

void RaiseClose() { Raise(EVTID::BUILDING_DETAILS_CLOSE); }

// The effect cells of a level: effects 1 to 3 as numbers, the fourth as its key's text; empty
// places left out.
std::vector<std::string> LevelCells(const CBuildingUpgrades& upgrades) {
  // The place in the array, not the place among the cells, decides the format. With the values "",
  // "500", "", "key" the result is two cells: 500 as a formatted number and the text of "key".
  const std::vector<std::string> values = upgrades.GetEffectArrById();
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].empty()) continue;
    cells.push_back(i < 3 ? g_fnConvertUnitByDigit(std::string_view(values[i]), 10) : g_fnStringFormat(values[i]));
  }
  return cells;
}

}  // namespace

// The members are initialised in the order of their declaration, so effect_count reads the size of
// cells before cell_texts takes the vector over. Declaring cell_texts before effect_count would
// count an emptied vector.
CBuildingDetailsItemPrefab::CBuildingDetailsItemPrefab(int32_t level, BuildingPtr building,
                                                       std::optional<CBuildingUpgrades> upgrades,
                                                       std::vector<std::string> cells)
    : CPrefabGui(kTypeName),
      index(level),
      building_info(std::move(building)),
      upgrades_info(std::move(upgrades)),
      effect_count(static_cast<int>(cells.size())),
      cell_texts(std::move(cells)) {}

// Both control arrays have kMaxColumns + 1 places: place 0 is the level column, and place i shows
// cell_texts[i - 1]. A row of one kind hides the other kind's controls, so header and level rows
// can share a template.
void CBuildingDetailsItemPrefab::VirtualScrollListInitFinish() {
  const bool header = index == 0;
  const auto& shown = header ? lb_head : lb_cell;
  const auto& hidden = header ? lb_cell : lb_head;
  for (int i = 0; i <= kMaxColumns; ++i) {
    if (engine::Control* cell = hidden[i]) cell->visible = false;
    engine::Control* cell = shown[i];
    // Either array may lack a control at this place, as the narrower templates need not hold all
    // four.
    if (!cell) continue;
    cell->visible = true;
    // For level 7 with two effects, place 0 shows "7", places 1 and 2 show the cells, and place 3,
    // if the template has it, is blanked and not read past the end of cell_texts.
    if (i == 0)
      cell->text = header ? g_fnStringFormat("level") : std::to_string(index);
    else
      cell->text = i <= effect_count ? cell_texts[i - 1] : std::string();
  }
}

CBuildingDetailsPrefab::CBuildingDetailsPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The template number is the count of effect columns, while the layout array starts at 0:
  // template 2 is kItemLayouts[1].
  for (int n = 1; n <= CBuildingDetailsItemPrefab::kMaxColumns; ++n) scl_list->list()->SetTemplate(n, kItemLayouts[n - 1]);
  SetButton(btn_close, [](const engine::ControlInput&) { RaiseClose(); }, EBtnSoundType::Close);
}

void CBuildingDetailsPrefab::AddRow(int32_t index, std::optional<CBuildingUpgrades> upgrades,
                                    std::vector<std::string> cells) {
  constexpr std::size_t kMax = CBuildingDetailsItemPrefab::kMaxColumns;
  // The line is written before the cut, so that it reports the full count. It reads building_info,
  // which therefore has to be set before the first row is added.
  if (cells.size() > kMax) {
    // No row template holds more columns: the first three show.
    Eng().console().Line("CBuildingDetailsPrefab: " + (index == 0 ? std::string("the header") : "level " + std::to_string(index)) +
                         " of building kind " + std::to_string(building_info->GetId()) + " has " +
                         std::to_string(cells.size()) + " effects; the last is not shown");
    cells.resize(kMax);
  }
  // Templates are numbered from 1, so a row without cells, such as the header of a kind without
  // titles, takes template 1. The number is worked out before the cells are moved into the row.
  const int template_number = std::max<int>(1, static_cast<int>(cells.size()));
  AddScrollListNode<CBuildingDetailsItemPrefab>(scl_list, template_number, index, building_info, std::move(upgrades),
                                                std::move(cells));
}

// The checks that can fail come before the list is cleared and before a member is changed; that is
// what keeps the old table whole when this returns false.
bool CBuildingDetailsPrefab::CBuildingDetailsPrefab_Update(int32_t kind, std::optional<int32_t> slot) {
  BuildingPtr building = game_client::Buildings().GetBuildingInfoById(kind, slot);
  if (!building) {
    // A kind the player has not built shows the kind's table over its level-1 placeholder.
    if (!wov_building_info || !wov_building_info->GetDataSafe(kind)) {
      Eng().console().Line("CBuildingDetailsUI: building kind " + std::to_string(kind) +
                           " is not in the building table; nothing is shown");
      return false;
    }
    building = CBuildingInfoMgr::GetNullResBuildingInfo(kind, slot);
  }
  ClearScrollList(scl_list);
  building_info = building;
  arr_upgrades_info = CBuildingInfoMgr::GetBuildingUpgradesByBid(building->GetId());
  lb_desc->text = building->GetDesc();
  std::vector<std::string> titles;
  // Empty titles are left out just as LevelCells leaves out empty values. Titles and values stand
  // in the same column as long as the same places are empty in both.
  for (const std::string& key : building->GetEffectTitle())
    if (!key.empty()) titles.push_back(g_fnStringFormat(key));
  AddRow(0, std::nullopt, std::move(titles));
  // The map is ordered by level, so the rows come out in rising order without sorting. A level
  // that has no effect values gets no row.
  for (const auto& [level, upgrades] : arr_upgrades_info) {
    std::vector<std::string> cells = LevelCells(upgrades);
    if (cells.empty()) continue;
    AddRow(level, upgrades, std::move(cells));
  }
  return true;
}

void CBuildingDetailsPrefab::CBuildingDetailsPrefab_Init() { lb_title->text = g_fnStringFormat("building_details"); }

CBuildingDetailsUI::CBuildingDetailsUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  building_details = CreateFramed<CBuildingDetailsPrefab>(gui_scene);
  MakeFrame({.kind = EBgPrefabType::None, .close = [] { RaiseClose(); }});
  SetEventCallback(EVTID::BUILDING_DETAILS_OPEN,
                   [this](const engine::EventArgs& args) { CBuildingDetailsUI_OnOpen(args); });
  SetEventCallback(EVTID::BUILDING_DETAILS_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CBuildingDetailsUI::CBuildingDetailsUI_OnOpen(const engine::EventArgs& args) {
  // The slot is optional: a text that gives no whole number means the kind alone is asked for. A
  // given slot is checked as a 64-bit number, before it is narrowed to 32 bits.
  const std::optional<int64_t> slot = WholeNumber(args.Text(1));
  if (slot && (*slot < 0 || *slot > g_building_max_position)) {
    Eng().console().Line("CBuildingDetailsUI: slot " + std::to_string(*slot) + " is no slot of the city; nothing is shown");
    return;
  }
  // The table is filled before Init, so a kind that cannot be shown ends here without opening the
  // screen.
  if (!building_details->CBuildingDetailsPrefab_Update(args.i, slot ? std::optional<int32_t>(static_cast<int32_t>(*slot))
                                                                   : std::nullopt))
    return;
  Init();
}

void CBuildingDetailsUI::VirtualShow() {
  ShowFrame();
  building_details->CBuildingDetailsPrefab_Init();
}

SCREEN_MODULE_SETUP(ui_building_details, CBuildingDetailsUI)

}  // namespace game

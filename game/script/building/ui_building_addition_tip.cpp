/*
 * Shows the player's bonus properties as one scroll list that mixes category title rows with bonus
 * rows. The list is rebuilt from the player's display entries when the tip opens and whenever
 * building information changes. Closing runs through the close event, which also closes the
 * building details.
 */
#include "game/script/building/ui_building_addition_tip.h"

#include <optional>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"

namespace game {

namespace {

// These numbers tie each row to its template: the same index must be used in SetTemplate and when
// a node is added.
constexpr int kCategoryRow = 0;
constexpr int kItemRow = 1;

}  // namespace

std::string_view g_fnAdditionCategoryTitleKey(int64_t category) {
  static constexpr std::string_view kKeys[] = {"Special", "headquarter_resource", "headquarter_military",
                                               "headquarter_soldier", "headquarter_hero"};
  // Category 2 gives "headquarter_military"; -1 or 5 lies outside the table and gives an empty
  // key, which leaves the title row blank.
  return category >= 0 && category < static_cast<int64_t>(std::size(kKeys)) ? kKeys[category] : std::string_view();
}

void CBuildingAdditionTipCategoryPrefab::VirtualScrollListInitFinish() {
  const std::string_view key = g_fnAdditionCategoryTitleKey(category);
  lb_title->text = key.empty() ? std::string() : g_fnStringFormat(key);
}

// Name and value are read once, when the row is made, so a changed bonus appears only after the
// list is rebuilt.
CBuildingAdditionTipItemPrefab::CBuildingAdditionTipItemPrefab(const CPlayerPropertiesDisplay& entry)
    : CPlayerStatisticTipItemPrefab(kTypeName, g_fnStringFormat(entry.GetName()), entry.GetUnitValue()) {}

CBuildingAdditionTipPrefab::CBuildingAdditionTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(kCategoryRow, CBuildingAdditionTipCategoryPrefab::kLayout);
  scl_list->list()->SetTemplate(kItemRow, kItemLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::BUILDING_ADDITION_TIP_CLOSE); },
            EBtnSoundType::Normal);
}

void CBuildingAdditionTipPrefab::CBuildingAdditionTipPrefab_Update() {
  ClearScrollList(scl_list);
  // Starts empty so that the first entry gets a title even when its category is 0.
  std::optional<int64_t> previous;
  const CPlayerAttribute& player = game_client::Player();
  for (const auto& [id, entry] : player.GetPropertiesDisplay()) {
    // Skipped before the category is compared, so an empty entry cannot bring up a title with no
    // bonus below it.
    if (!entry) continue;
    // Only the preceding entry's category is compared, so grouping relies on the entries' order:
    // categories 1, 1, 3 make two titles, while 1, 3, 1 would make three.
    if (entry->GetCategory() != previous) {
      previous = entry->GetCategory();
      AddScrollListNode<CBuildingAdditionTipCategoryPrefab>(scl_list, kCategoryRow, *previous);
    }
    AddScrollListNode<CBuildingAdditionTipItemPrefab>(scl_list, kItemRow, *entry);
  }
}

void CBuildingAdditionTipPrefab::VirtualShowed() {
  CBuildingAdditionTipPrefab_Update();
  lb_title->text = g_fnStringFormat("building_headquarter_addition");
}

CBuildingAdditionTipUI::CBuildingAdditionTipUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::BUILDING_ADDITION_TIP_CLOSE) {
  addition_tip = CreatePopupPiece<CBuildingAdditionTipPrefab>();
  SetEventCallback(EVTID::BUILDING_ADDITION_TIP_OPEN, [this](const engine::EventArgs&) {
    addition_tip->CBuildingAdditionTipPrefab_Update();
    Init();
  });
  SetEventCallback(EVTID::BUILDING_ADDITION_TIP_CLOSE, [this](const engine::EventArgs&) {
    Raise(EVTID::BUILDING_DETAILS_CLOSE);
    Close();
  }, false);
  SetEventCallback(EVTID::BUILDING_INFO_UPDATE,
                   [this](const engine::EventArgs&) { addition_tip->CBuildingAdditionTipPrefab_Update(); }, false);
}

SCREEN_MODULE_SETUP(ui_building_addition_tip, CBuildingAdditionTipUI)

}  // namespace game

/*
 * Draws the command post with its upgrade section and, below it, a list of the player's resources
 * and reserve. Opening the screen, a building update and each tick while it is visible all end in
 * the same update, which fetches the building again, redraws the section and rebuilds the list
 * from the player's present values. Nothing in the list is kept between updates, so the rows need
 * no syncing of their own. Closing by event also closes the details and the bonus tip that can be
 * opened from here.
 */
#include "game/script/building/ui_building_headquarter.h"

#include "engine/audio/audio.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"

namespace game {

namespace {

// These numbers tie a row to its layout: the constructor registers the templates under them and
// the list adds its rows with them.
constexpr int kValueRow = 0;
constexpr int kCategoryRow = 1;
constexpr int kCommandPost = static_cast<int>(EBuildingType::CommandPost);

// The cast drops any fraction of the display value.
int64_t Display(int id) { return static_cast<int64_t>(game_client::Player().GetPropertiesDisplayValById(id)); }

// A property without a display entry gives an empty name, not a failure.
std::string DisplayName(int id) {
  const CPlayerPropertiesDisplay* entry = game_client::Player().GetPropertiesDisplayInfoById(id);
  return entry ? g_fnStringFormat(entry->GetName()) : std::string();
}

// The values follow the field order of CHeadquarterValue: name, amount, capacity, hourly gain,
// icon. A resource the player has no entry for counts as 0. The icon is copied into a string
// because the row is drawn from its own record and must not depend on the view.
CHeadquarterValue EconomyRow(int kind, int capacity_id, int product_id, std::string_view icon) {
  return {DisplayName(capacity_id), game_client::Player().GetResource(kind).value_or(0), Display(capacity_id),
          Display(product_id), std::string(icon)};
}

}  // namespace

CBuildingHeadquarterMainItemPrefab::CBuildingHeadquarterMainItemPrefab(CHeadquarterValue value)
    : CPrefabGui(kTypeName), record(std::move(value)) {}

void CBuildingHeadquarterMainItemPrefab::VirtualScrollListInitFinish() {
  // Amount and capacity are shortened by the same rule and joined by the slash text. For 1200 over
  // 5000 the label holds both numbers in that order, and the gain has a label of its own.
  lb_value->text = g_fnConvertUnitByDigit(record.val, 6) + g_fnStringFormat("lang_common_slash") +
                   g_fnConvertUnitByDigit(record.max_value, 6);
  lb_product->text = g_fnStringFormat("lang_common_brace_hourly", g_fnConvertUnitByDigit(record.product, 6));
  img_icon->image = record.icon;
}

CBuildingHeadquarterMainPrefab::CBuildingHeadquarterMainPrefab(engine::Scene* scene) : CBuildingBasicsPrefab(kTypeName) {
  Load(scene, kLayout);
  // The base class works with img_building_max, while this layout names its badge img_max_badge;
  // the pointer is handed over once Load has run.
  img_building_max = img_max_badge;
  scl_Headquarter->list()->SetTemplate(kValueRow, kItemLayout);
  scl_Headquarter->list()->SetTemplate(kCategoryRow, CBuildingAdditionTipCategoryPrefab::kLayout);
  // The kind is fixed here, since this screen only shows the command post. The resource screen, in
  // contrast, sets building_id at each update.
  building_id = kCommandPost;
  SetButton(btn_building_up, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnLvUpClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_building_info, [this](const engine::ControlInput&) { CBuildingBasicsPrefab_OnDetailsClick(); },
            EBtnSoundType::Normal);
  SetButton(btn_addition, [this](const engine::ControlInput&) { CBuildingHeadquarterMainPrefab_OnAdditionClick(); },
            EBtnSoundType::Normal);
}

// Sets what does not change with each tick, such as the button text. Redraw calls it before the
// update, so the section is set up by the time values are written into it.
void CBuildingHeadquarterMainPrefab::CBuildingHeadquarterMainPrefab_Init() {
  building_info = game_client::Buildings().GetBuildingInfoById(kCommandPost);
  CBuildingBasicsPrefab_ControllerInit();
  btn_addition->text = g_fnStringFormat("building_headquarter_addition");
}

void CBuildingHeadquarterMainPrefab::CBuildingHeadquarterMainPrefab_Update(std::optional<std::string> gained,
                                                                           std::optional<int32_t> kind,
                                                                           std::optional<std::string> slot) {
  // The building is looked up at each update, so the section does not hold on to an object that
  // has since been replaced. If it is not found, the level and description keep their last texts,
  // while the list is still rebuilt.
  building_info = game_client::Buildings().GetBuildingInfoById(kCommandPost);
  if (building_info) {
    lb_building_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(building_info->GetLevel());
    lb_building_desc->text = building_info->GetDesc();
  }
  // The event's values are moved on here and are not available below this line. A tick passes none
  // of them.
  CBuildingBasicsPrefab_UpdateLvUp(std::move(gained), kind, std::move(slot));
  CBuildingHeadquarterMainPrefab_UpdateScrollList();
  CBuildingBasicsPrefab_UpdateUpgradeButton();
}

// Clears the list and adds six rows: title 1, the three resources, title 2 and the reserve.
void CBuildingHeadquarterMainPrefab::CBuildingHeadquarterMainPrefab_UpdateScrollList() {
  namespace d = ZPlayerPropertiesDisplay;
  ClearScrollList(scl_Headquarter);
  AddScrollListNode<CBuildingHeadquarterMainCategoryPrefab>(scl_Headquarter, kCategoryRow, 1);
  // Each entry pairs a resource with its own capacity and gain properties. Res2, for example,
  // shows the held amount of Res2 over actual_storage_2_production, with
  // actual_resource_2_production as the hourly gain. A mismatched entry would still compile and
  // show another resource's numbers.
  const struct {
    EResourceInBackpackType kind;
    int capacity, product;
  } resources[] = {{EResourceInBackpackType::Res1, d::actual_storage_1_production, d::actual_resource_1_production},
                   {EResourceInBackpackType::Res2, d::actual_storage_2_production, d::actual_resource_2_production},
                   {EResourceInBackpackType::Res3, d::actual_storage_3_production, d::actual_resource_3_production}};
  for (const auto& r : resources) {
    const int kind = static_cast<int>(r.kind);
    AddScrollListNode<CBuildingHeadquarterMainItemPrefab>(
        scl_Headquarter, kValueRow, EconomyRow(kind, r.capacity, r.product, CPlayerAttribute::GetResourceIcon(kind).value_or("")));
  }
  AddScrollListNode<CBuildingHeadquarterMainCategoryPrefab>(scl_Headquarter, kCategoryRow, 2);
  // The reserve uses the same row: d::reserve is the figure after the slash and d::recruit the
  // hourly one. Its icon has a getter of its own.
  AddScrollListNode<CBuildingHeadquarterMainItemPrefab>(
      scl_Headquarter, kValueRow,
      EconomyRow(static_cast<int>(EResourceInBackpackType::Reserve), d::reserve, d::recruit, CPlayerAttribute::GetReserveIcon()));
}

void CBuildingHeadquarterMainPrefab::CBuildingHeadquarterMainPrefab_OnAdditionClick() {
  Raise(EVTID::BUILDING_ADDITION_TIP_OPEN);
}

// The frame's close goes back through the screen manager, whereas the close event below closes
// this screen directly.
CBuildingHeadquarterMainUI::CBuildingHeadquarterMainUI(std::string name)
    : CBuildingFramedScreen(std::move(name), [] { CUIManage::Singleton().Return(); }) {
  Headquarter = CreatePrefab<CBuildingHeadquarterMainPrefab>(gui_scene);
  AddFramed(Headquarter);
  SetEventCallback(EVTID::BUILDING_HEADQUARTER_OPEN, [this](const engine::EventArgs&) { Open(); });
  // A tap on the headquarters in the main base leads to the same Open as the event above.
  ServeMainBaseBuilding(EMainBaseObjectType::Headquarter, [this] { Open(); });
  SetEventCallback(EVTID::BUILDING_HEADQUARTER_CLOSE, [this](const engine::EventArgs&) {
    // The two screens that the buttons here can open are closed first, so neither stays up without
    // this one.
    Raise(EVTID::BUILDING_DETAILS_CLOSE);
    Raise(EVTID::BUILDING_ADDITION_TIP_CLOSE);
    Close();
  }, false);
  // The number is the building kind, text 1 the slot and text 2 the gain; a missing text is passed
  // as none, not as an empty string. Updates of other kinds are not filtered out here, as the
  // economy rows may change with them.
  SetEventCallback(EVTID::BUILDING_INFO_UPDATE, [this](const engine::EventArgs& args) {
    Headquarter->CBuildingHeadquarterMainPrefab_Update(args.HasText(2) ? std::optional(args.Text(2)) : std::nullopt,
                                                       args.i,
                                                       args.HasText(1) ? std::optional(args.Text(1)) : std::nullopt);
  }, false);
}

void CBuildingHeadquarterMainUI::Open() {
  Init();
  Headquarter->CBuildingBasicsPrefab_UpdateUpgradSound(12);
}

std::string CBuildingHeadquarterMainUI::Title() const { return g_fnStringFormat("building_name_headquarter"); }

void CBuildingHeadquarterMainUI::Redraw() {
  Headquarter->CBuildingHeadquarterMainPrefab_Init();
  Headquarter->CBuildingHeadquarterMainPrefab_Update();
}

// A tick repeats the whole update, list included, so it is skipped while the section is hidden.
void CBuildingHeadquarterMainUI::Tick() {
  if (Headquarter->GetVisible()) Headquarter->CBuildingHeadquarterMainPrefab_TimeUpdate();
}

SCREEN_MODULE_SETUP(ui_building_headquarter, CBuildingHeadquarterMainUI)

}  // namespace game

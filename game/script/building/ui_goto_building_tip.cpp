/*
 * Shows a popup that points the player at one building and, on request, sends them to it. The open
 * event's texts go to the piece, which checks the building kind against a fixed table, and the
 * screen comes up only when that check passes. The go button looks the remembered kind up again,
 * raises the close event, then raises the selection event with the object kind from the table.
 * Both buttons leave by the one close event that the screen was built with.
 */
#include "game/script/building/ui_goto_building_tip.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"

namespace game {

// The kind is compared at 64 bits, so an oversized number is turned away here instead of wrapping
// onto a known kind. The three resource kinds differ only in picture and select the same object
// kind.
std::optional<CGotoBuildingTarget> g_fnGotoBuildingTarget(int64_t building_kind) {
  struct Row {
    EBuildingType kind;
    CGotoBuildingTarget target;
  };
  static constexpr Row kRows[] = {
      {EBuildingType::CommandPost, {"/image/icon/building/jz_01.png", static_cast<int>(EMainBaseObjectType::Headquarter)}},
      {EBuildingType::TechCenter, {"/image/icon/building/jz_02.png", static_cast<int>(EMainBaseObjectType::Research)}},
      {EBuildingType::VirtualScreen, {"/image/icon/building/jz_03.png", static_cast<int>(EMainBaseObjectType::VirtualScreen)}},
      {EBuildingType::Army, {"/image/icon/building/jz_04.png", static_cast<int>(EMainBaseObjectType::Barrack)}},
      {EBuildingType::Resource1, {"/image/icon/building/jz_05.png", static_cast<int>(EMainBaseObjectType::Resource)}},
      {EBuildingType::Resource2, {"/image/icon/building/jz_06.png", static_cast<int>(EMainBaseObjectType::Resource)}},
      {EBuildingType::Resource3, {"/image/icon/building/jz_07.png", static_cast<int>(EMainBaseObjectType::Resource)}},
  };
  for (const Row& row : kRows)
    if (static_cast<int64_t>(row.kind) == building_kind) return row.target;
  return std::nullopt;
}

// The layout is loaded before the buttons are wired, because the handlers belong to its controls.
CGotoBuildingTipPrefab::CGotoBuildingTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::GOTO_BUILDING_TIP_CLOSE); },
            EBtnSoundType::Close);
  SetButton(btn_go, [this](const engine::ControlInput&) { CGotoBuildingTipPrefab_OnClickEnter(); }, EBtnSoundType::Normal);
}

bool CGotoBuildingTipPrefab::CGotoBuildingTipPrefab_Init(const std::string& kind, const std::string& slot,
                                                         const std::string& title_key, const std::string& desc_key,
                                                         const std::optional<std::string>& argument) {
  const std::optional<int64_t> id = WholeNumber(kind);
  const std::optional<CGotoBuildingTarget> target = id ? g_fnGotoBuildingTarget(*id) : std::nullopt;
  // Leaves before a field or label is written, so a refused kind keeps the piece's earlier
  // content.
  if (!target) {
    Eng().console().Line("CGotoBuildingTipPrefab_Init: no building screen for the kind \"" + kind + "\"; not opened");
    return false;
  }
  building_id = static_cast<int32_t>(*id);
  const std::optional<int64_t> position = WholeNumber(slot);
  // Unlike the kind, a slot that does not parse is no reason to refuse: the position is just left
  // empty.
  postion = position ? std::optional<int32_t>(static_cast<int32_t>(*position)) : std::nullopt;
  lb_title->text = g_fnStringFormat(title_key);
  lb_desc->text = argument ? g_fnStringFormat(desc_key, *argument) : g_fnStringFormat(desc_key);
  g_fnUtilsGuiSetButtonImage(btn_go, target->image);
  // The pressed picture follows the target too, or a press would show another picture than the one
  // just set.
  btn_go->pressed_image = target->image;
  return true;
}

void CGotoBuildingTipPrefab::CGotoBuildingTipPrefab_OnClickEnter() {
  // Looked up before the close event goes out, so the result does not depend on what the close
  // handlers do.
  const std::optional<CGotoBuildingTarget> target = g_fnGotoBuildingTarget(building_id);
  Raise(EVTID::GOTO_BUILDING_TIP_CLOSE);
  if (target) Raise(EVTID::MAIN_BASE_BUILDING_SELECTED, target->object_kind);
}

CGotoBuildingTipUI::CGotoBuildingTipUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::GOTO_BUILDING_TIP_CLOSE) {
  goto_tip = CreatePopupPiece<CGotoBuildingTipPrefab>();
  SetEventCallback(EVTID::GOTO_BUILDING_TIP_OPEN, [this](const engine::EventArgs& args) {
    // Event texts are counted from 1 here. A missing one becomes an empty string, while a missing
    // fifth stays absent, so that the description is formatted without an argument.
    const auto text = [&args](int n) { return args.HasText(n) ? args.Text(n) : std::string(); };
    const std::optional<std::string> argument = args.HasText(5) ? std::optional<std::string>(args.Text(5)) : std::nullopt;
    if (goto_tip->CGotoBuildingTipPrefab_Init(text(1), text(2), text(3), text(4), argument)) Init();
  });
}

SCREEN_MODULE_SETUP(ui_goto_building_tip, CGotoBuildingTipUI)

}  // namespace game

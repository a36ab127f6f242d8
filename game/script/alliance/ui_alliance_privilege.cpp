/*
 * Draws the alliance's powers as rows of five position cells and lets a holder of PowerSetting
 * flip them. Each showing clears the list and the buffer, then gives every visible power a row
 * with a pointer to its own entry in the buffer. The row fills that entry from the privilege
 * manager and its cells write flips straight into it, so the done button only has to send the
 * buffer. Because rows point into the buffer, they must be cleared before it is.
 */
#include "game/script/alliance/ui_alliance_privilege.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

constexpr const char* kTicked = "/image/gui_2/xuanzhong_001.png";
constexpr const char* kTick = "/image/gui_2/duigou_2.png";
constexpr const char* kEmpty = "/image/gui_2/xuanzhong_002.png";
constexpr double kFreedHeight = 61;

}  // namespace

CAlliancePrivilegeItemPrefab::CAlliancePrivilegeItemPrefab(int32_t power, CAlliancePrivilegeMgr::PositionMap cells,
                                                           CAlliancePrivilegeMgr::PositionMap* buffer, bool may_set)
    : CPrefabGui(kTypeName), power_id(power), positions(std::move(cells)), edit(buffer), can_set(may_set) {}

void CAlliancePrivilegeItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(power_id));
  editable = CAlliancePrivilegeMgr::CanEdit(power_id);
  // The row's part of the buffer starts over from the manager's current values, so flips that were
  // never sent do not survive.
  edit->clear();
  lb_name->text = g_fnStringFormat(CAlliancePrivilegeMgr::GetPowerDesc(power_id));
  const CAlliancePrivilegeMgr* privileges = Find(&CGameClient::mgr_alliance_privilege);
  for (int i = 0; i < 5; ++i) {
    const int32_t position = kPositions[i];
    // A position the matrix does not list gets no entry. DrawCell and the click treat a missing
    // entry as not held, so the first click on it stores true.
    if (positions.count(position)) (*edit)[position] = privileges && privileges->GetPrivilege(power_id, position);
    engine::Control* cell = btn_cells[static_cast<std::size_t>(i)];
    cell->enabled = can_set && editable;
    SetButton(cell, [this, i](const engine::ControlInput&) {
      if (!can_set || !editable) return;
      const int32_t pos = kPositions[i];
      (*edit)[pos] = !(edit->count(pos) && (*edit)[pos]);
      DrawCell(i);
    });
    DrawCell(i);
  }
}

// Four cases: held and settable shows kTicked, not held and settable shows kEmpty, held but
// read-only shows the plain kTick, and not held and read-only hides the cell.
void CAlliancePrivilegeItemPrefab::DrawCell(int index) {
  engine::Control* cell = btn_cells[static_cast<std::size_t>(index)];
  const int32_t position = kPositions[index];
  const bool has = edit->count(position) && edit->at(position);
  const bool settable = can_set && editable;
  cell->visible = has || settable;
  const char* image = has ? (settable ? kTicked : kTick) : kEmpty;
  cell->image = image;
  // The pressed image follows the normal one, or a press would show the state from before the last
  // flip.
  cell->pressed_image = image;
}

CAlliancePrivilegePrefab::CAlliancePrivilegePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  layout_bg_height = img_bg->height;
  layout_list_height = scl_list->height;
  SetButton(btn_done, [this](const engine::ControlInput&) {
    if (CAlliancePrivilegeMgr* privileges = Find(&CGameClient::mgr_alliance_privilege)) privileges->SendSetPower(buffer);
  });
}

void CAlliancePrivilegePrefab::VirtualShowed() {
  // Must keep the order of kPositions in the row class, or the heads would name the wrong columns:
  // the fifth column is position 0 in both.
  const int32_t heads[5] = {1, 2, 3, 4, 0};
  for (int i = 0; i < 5; ++i) lb_heads[static_cast<std::size_t>(i)]->text = g_fnGetPostionStr(heads[i]);
  btn_done->text = g_fnStringFormat("alliance_done");
  const bool may_set = g_fnOperatorHoldsAlliancePower(EAlliancePowerID::PowerSetting);
  if (may_set) {
    g_fnUtilsGuiSetButtonEnable(EColorType::YELLOW1, btn_done);
    btn_done->enabled = true;
    btn_done->visible = true;
    img_bg->height = layout_bg_height;
    scl_list->height = layout_list_height;
  } else {
    g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn_done);
    btn_done->enabled = false;
    btn_done->visible = false;
    // With the done button hidden, background and list take over its space. Adding to the saved
    // layout height gives plus 61 on each showing, not 122 on the second.
    img_bg->height = layout_bg_height + kFreedHeight;
    scl_list->height = layout_list_height + kFreedHeight;
  }
  ClearScrollList(scl_list);
  buffer.clear();
  const CAlliancePrivilegeMgr* privileges = Find(&CGameClient::mgr_alliance_privilege);
  if (!privileges) return;
  for (const auto& [power, positions] : privileges->GetMap()) {
    // A power skipped here gets no buffer entry either, so it is not part of what the done button
    // sends.
    if (!CAlliancePrivilegeMgr::Visible(power)) continue;
    // buffer[power] creates the entry and the row keeps its address. Nothing may erase that entry
    // while the row lives.
    AddScrollListNode<CAlliancePrivilegeItemPrefab>(scl_list, 0, power, positions, &buffer[power], may_set);
  }
}

CAlliancePrivilegeUI::CAlliancePrivilegeUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(),
             .back = Raising(EVTID::ALLIANCE_PRIVILEGE_UI_CLOSE), .back_shown = BackButton::Always,
             .title = "alliance_title", .hidden = true});
  ui_main = CreateFramed<CAlliancePrivilegePrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_PRIVILEGE_UI_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::ALLIANCE_PRIVILEGE_UI_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

// The rows go first, as they hold pointers into the buffer. Unsent flips are dropped with it.
void CAlliancePrivilegeUI::VirtualHide() {
  ui_main->ClearScrollList(ui_main->scl_list);
  ui_main->buffer.clear();
  HideFrame();
}

SCREEN_MODULE_SETUP(ui_alliance_privilege, CAlliancePrivilegeUI)

}  // namespace game

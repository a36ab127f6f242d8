/*
 * Keeps at most one box of a group selected, and tells listeners which managed screen has become
 * active. Selecting a box asks its group for permission, lets the group unselect the others, then
 * sets the box's own flag and runs its hook. Group and box point at each other without ownership,
 * and each destructor cuts the link from its side. The hidden screen at the end filters the final
 * open, hide and close-until events and raises UI_ACTIVE_FINAL from them.
 */
#include "game/login_res/common/uibase/radio_box.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"

namespace game {

// Boxes that outlive the group must lose their pointer here, or their destructors would call
// DelComponent on a dead group.
CGameRadioBoxManager::~CGameRadioBoxManager() {
  for (CGameRadioBox* box : com_list) box->DropBoxManager();
  com_list.clear();
}

void CGameRadioBoxManager::AddComponent(CGameRadioBox* box) { com_list.push_back(box); }

void CGameRadioBoxManager::DelComponent(CGameRadioBox* box) {
  auto it = std::find(com_list.begin(), com_list.end(), box);
  if (it != com_list.end()) com_list.erase(it);
}

void CGameRadioBoxManager::OnBoxSelected(CGameRadioBox* box) {
  // The loop walks a copy because an unselect hook may add or remove boxes, which would invalidate
  // iterators into com_list.
  std::vector<CGameRadioBox*> boxes = com_list;
  for (CGameRadioBox* other : boxes)
    if (other != box && other->IsSelected() && std::find(com_list.begin(), com_list.end(), other) != com_list.end())
      other->OnUnSelected();
}

void CGameRadioBoxManager::Select(int index) {
  if (index < 1 || index > static_cast<int>(com_list.size())) return;
  // With three boxes, Select(3) reaches com_list[2]. OnSelected still applies its own checks, so a
  // muted group ignores this call too.
  com_list[static_cast<std::size_t>(index - 1)]->OnSelected();
}

CGameRadioBox::CGameRadioBox(std::string_view type_name, CGameRadioBoxManager* group)
    : CPrefabGui(type_name), BoxManager(group) {
  if (BoxManager) BoxManager->AddComponent(this);
}

CGameRadioBox::~CGameRadioBox() {
  if (BoxManager) BoxManager->DelComponent(this);
  BoxManager = nullptr;
}

void CGameRadioBox::OnSelected() {
  if (BoxManager && !BoxManager->IsResp()) return;
  // Selecting a selected box again does nothing unless SelectedCanHandleInput is set; then the
  // hook runs once more.
  if (Selected && !SelectedCanHandleInput) return;
  // The others are unselected first, so this box's hook runs after theirs.
  if (BoxManager) BoxManager->OnBoxSelected(this);
  Selected = true;
  VirtualOnSelected();
}

// Does not consult Resp: muting a group blocks selection but not unselection.
void CGameRadioBox::OnUnSelected() {
  Selected = false;
  VirtualOnUnSelected();
}

// Toggling a selected box off selects no replacement, so the group may end up with none selected.
void CGameRadioBox::ToggleSelected() {
  if (Selected) {
    OnUnSelected();
  } else {
    OnSelected();
  }
}

void CGameRadioBox::SetBoxManagerNoResp() {
  if (BoxManager) BoxManager->SetNoResp();
}

void CGameRadioBox::SetBoxManagerResp() {
  if (BoxManager) BoxManager->SetResp();
}

void CGameRadioBox::VirtualOnSelected() { g_fnDebugAssert(false, "CGameRadioBox:Virtual_CGameRadioBox_OnSelected"); }

void CGameRadioBox::VirtualOnUnSelected() {
  g_fnDebugAssert(false, "CGameRadioBox:Virtual_CGameRadioBox_OnUnSelected");
}

namespace {
// The flag text read as an integer is 0.
bool FlagIsZero(const std::string& text) {
  std::optional<ParsedNumber> n = ParseNumber(text);
  return n && n->is_int && n->i == 0;
}
}  // namespace

CUICheckUI::CUICheckUI(std::string name) : CUIHiddenController(std::move(name)) {
  unique_no_manage = true;
  SetEventCallback(EVTID::UI_OPEN_FINAL, [this](const engine::EventArgs& a) {
    if (IsManaged(a.Text(1)) && FlagIsZero(a.Text(2))) {
      Eng().console().Line("-----UIActive---(OPEN)---:" + a.Text(1));
      UIActive(a.Text(1));
    }
  });
  // Here the first text is the hidden screen and the second the top screen left behind, which is
  // the one reported. An empty second text means there is none.
  SetEventCallback(EVTID::UI_HIDE_FINAL, [this](const engine::EventArgs& a) {
    if (IsManaged(a.Text(1)) && FlagIsZero(a.Text(3)) && !a.Text(2).empty()) {
      Eng().console().Line("-----UIActive---(HIDE)---:" + a.Text(2));
      UIActive(a.Text(2));
    }
  });
  SetEventCallback(EVTID::UI_CLOSE_UNTIL_FINAL, [this](const engine::EventArgs& a) {
    if (FlagIsZero(a.Text(2)) && IsManaged(a.Text(1))) {
      Eng().console().Line("-----UIActive---(Until)---:" + a.Text(1));
      UIActive(a.Text(1));
    }
  });
}

bool CUICheckUI::IsManaged(const std::string& name) {
  CUIBaseController* screen = CUIManage::Singleton().GetUIController(name);
  return screen && !screen->IsSubScreen();
}

void CUICheckUI::UIActive(const std::string& name) {
  Raise(EVTID::UI_ACTIVE_FINAL, engine::Args(0, name));
}

SCREEN_MODULE_SETUP(uibase, CUICheckUI)

}  // namespace game

// Radio boxes: pieces in a group where at most one is selected (side tabs, selectable rows), and
// the hidden screen that reports which managed screen became active.
#pragma once
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CGameRadioBox;

// A group of boxes in the order they joined. It does not own them.
class CGameRadioBoxManager {
 public:
  CGameRadioBoxManager() = default;
  ~CGameRadioBoxManager();
  CGameRadioBoxManager(const CGameRadioBoxManager&) = delete;
  CGameRadioBoxManager& operator=(const CGameRadioBoxManager&) = delete;

  std::vector<CGameRadioBox*> com_list;
  bool Resp = true;

  void AddComponent(CGameRadioBox* box);
  // Removes the first entry of the box.
  void DelComponent(CGameRadioBox* box);
  // Unselects every other selected box, in list order.
  void OnBoxSelected(CGameRadioBox* box);
  // 1-based; an index outside 1..count selects nothing.
  void Select(int index = 1);
  void SetNoResp() { Resp = false; }
  void SetResp() { Resp = true; }
  bool IsResp() const { return Resp; }
};

class CGameRadioBox : public CPrefabGui {
 public:
  // Joins the group; leaves it when destroyed (also when its row is removed).
  CGameRadioBox(std::string_view type_name, CGameRadioBoxManager* group);
  ~CGameRadioBox() override;

  CGameRadioBoxManager* BoxManager = nullptr;
  bool Selected = false;
  bool SelectedCanHandleInput = false;

  void OnSelected();
  void OnUnSelected();
  void ToggleSelected();
  bool IsSelected() const { return Selected; }
  void SetSelectedCanHandleInput(bool flag) { SelectedCanHandleInput = flag; }
  void SetBoxManagerNoResp();
  void SetBoxManagerResp();
  // The group is going away before the box.
  void DropBoxManager() { BoxManager = nullptr; }

 protected:
  // Every box class overrides both; the base fails its assertion.
  virtual void VirtualOnSelected();
  virtual void VirtualOnUnSelected();
};

// Always present and never opened: turns the stack's final events into UI_ACTIVE_FINAL for the
// managed screen that became active.
class CUICheckUI final : public CUIHiddenController {
  PREFAB_SCREEN(CUICheckUI)
  void UIActive(const std::string& name);

 private:
  // The registry holds a managed screen of that name.
  static bool IsManaged(const std::string& name);
};

SCREEN_MODULE(uibase)

}  // namespace game

// A list row that draws what it shows when it is inserted and again at every refresh of its
// list. A row that binds controls at its insertion overrides VirtualScrollListInitFinish and
// draws at its end.
#pragma once
#include <span>

#include "game/login_res/common/uibase/prefab_gui.h"

namespace game {

class CRedrawnRowPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;

 protected:
  void VirtualScrollListInitFinish() override { Draw(); }
  bool VirtualRefreshScrollItem(std::span<const Value>) override {
    Draw();
    return true;
  }
  virtual void Draw() {}
};

}  // namespace game

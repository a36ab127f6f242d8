// The alliance window: a frame with side tabs whose pages are sub-screens found by their class
// name and opened by the name of their open function, in the own form (four tabs) or another
// alliance's form (two tabs).
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/corner_mgr.h"

namespace game {

// The open functions of the tab pages by (class name, function name): the one way a name from a
// tab table reaches code. A pair without an entry, or a controller of another class, does nothing.
// True when the pair names a known page function and the controller is of its class.
bool g_fnCallAllianceTabPage(std::string_view class_name, std::string_view open_func, CUIBaseController& page,
                             const std::optional<std::string>& uid);

// A tab row's page is the class name of its page's controller, its open function the name of the
// controller's function that opens the page.
class CAllianceMainUI : public CFramedScreen {
 public:
  explicit CAllianceMainUI(std::string name);

  void ProcessCorner();
  void OpenSubPage(int tab);

  std::optional<int> tab_type;
  std::span<const CSideTabRow> alliance_tabs;
  std::optional<std::string> alliance_uid;
  CVanoCommonBgPrefab* alliance_main_bg = nullptr;

 protected:
  void Open(int tab, std::optional<std::string> uid, std::span<const CSideTabRow> tabs);
  void VirtualShow() override;

 private:
  const CSideTabRow* Row(int tab) const;
};

class CMyAllianceMainUI final : public CAllianceMainUI {
  PREFAB_SCREEN(CMyAllianceMainUI)
  void OnOpen(const engine::EventArgs& args);
};

class COtherAllianceMainUI final : public CAllianceMainUI {
  PREFAB_SCREEN(COtherAllianceMainUI)
  void OnOpen(const engine::EventArgs& args);
};

SCREEN_MODULE(ui_alliance_main)

}  // namespace game

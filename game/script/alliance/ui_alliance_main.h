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

// One tab of a tab table.
struct AllianceTab {
  int tab_id = 0;
  std::string_view controll_class_name;
  std::string_view open_func;
  std::string_view back_img;
  std::string_view front_img;
  std::string_view title_text;
  // Any badge, red point, new mark.
  bool (*fn_show_corner)() = nullptr;
  bool (*fn_show_point)() = nullptr;
  bool (*fn_show_new)() = nullptr;
};

// The open functions of the tab pages by (class name, function name): the one way a name from a
// tab table reaches code. A pair without an entry, or a controller of another class, does nothing.
// True when the pair names a known page function and the controller is of its class.
bool g_fnCallAllianceTabPage(std::string_view class_name, std::string_view open_func, CUIBaseController& page,
                             const std::optional<std::string>& uid);

class CAllianceMainUI : public CUIBaseController {
 public:
  explicit CAllianceMainUI(std::string name);

  void ProcessCorner();
  void OpenSubPage(int tab);

  std::optional<int> tab_type;
  std::span<const AllianceTab> alliance_tabs;
  std::optional<std::string> alliance_uid;
  CVanoCommonBgPrefab* alliance_main_bg = nullptr;

 protected:
  void Open(int tab, std::optional<std::string> uid, std::span<const AllianceTab> tabs);
  void VirtualManagerReturnableStateChanged(bool returnable) override;
  void VirtualShow() override;
  void VirtualHide() override;

 private:
  const AllianceTab* Row(int tab) const;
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

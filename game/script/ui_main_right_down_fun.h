// The main screen's bottom bar: the lower row of alliance, mail, heroes and tasks, the upper row
// that folds out, the help button, each with its badge; the tutorial may release buttons one by one.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

struct CMainFunButton {
  std::string gui_unique_name;
  std::string icon;
  std::function<void()> fnOpen;
  std::function<ECorner()> fnCorner;
  std::function<bool()> fnBorder;
  std::function<bool()> fnCheckShow;
};

class CMainScrollItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainScrollItemPrefab";
  explicit CMainScrollItemPrefab(CMainFunButton entry);

  void Refresh();

  CMainFunButton entry;
  engine::Control* btn_icon = nullptr;      // 0
  engine::Control* lb_name = nullptr;       // 1
  engine::Control* img_redpoint = nullptr;  // 2
  engine::Control* img_new = nullptr;       // 3
  engine::Control* par_border = nullptr;    // 4

 protected:
  void VirtualScrollListInitFinish() override;
};

class CMainDownFunPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainDownFunPrefab";
  static constexpr const char* kLayout = "/gui/main_down_fun.gui";
  explicit CMainDownFunPrefab(engine::Scene* scene);

  void Init();
  void InitScrollList();
  void SclShow();
  void BtnUpdateShow();
  void Update();
  void Expand(bool flag);
  void AddGuideShowButton(const std::string& name);
  void RemoveAllGuideHide() { arr_guide_show_btn.reset(); }

  bool show_list = false;
  std::optional<std::set<std::string>> arr_guide_show_btn;
  std::vector<CMainFunButton> arr_btn_down, arr_btn_up, arr_btn_top;

  engine::Control* scl_down = nullptr;    // 1
  engine::Control* scl_up = nullptr;      // 2
  engine::Control* scl_top = nullptr;     // 3
  engine::Control* btn_shrink = nullptr;  // 10
  engine::Control* btn_assist = nullptr;  // 11

 protected:
  void VirtualShowed() override { Init(); }

 private:
  void Fill(engine::Control* list, const std::vector<CMainFunButton>& table);
  void OnShrinkClicked();
};

class CMainRightDownFunUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CMainRightDownFunUI";
  explicit CMainRightDownFunUI(std::string name);

  void OnGuideUpdate();

  CMainDownFunPrefab* main_down = nullptr;

 protected:
  void VirtualShow() override { main_down->Visible(true, false); }
  void VirtualHide() override { main_down->Visible(false); }
};

// The friends badge: FriendReward unless None, else FriendApply unless None, else FriendInvitee.
ECorner g_fnMainFriendCorner(ECorner reward, ECorner apply, ECorner invitee);

namespace ui_main_right_down_fun {
// The module load: registers the bar.
void Init();
}  // namespace ui_main_right_down_fun

}  // namespace game

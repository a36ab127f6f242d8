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
#include "layouts/main_down_fun.h"
#include "layouts/main_down_item.h"

namespace game {

struct CMainFunButton {
  std::string gui_unique_name;
  std::string icon;
  std::function<void()> fnOpen;
  std::function<ECorner()> fnCorner;
  std::function<bool()> fnBorder;
  std::function<bool()> fnCheckShow;
};

#define PREFAB_CONTROLS_CMainScrollItemPrefab LAYOUT_main_down_item
class CMainScrollItemPrefab : public CPrefabGui {
  PREFAB_ROW(CMainScrollItemPrefab)
  explicit CMainScrollItemPrefab(CMainFunButton entry);

  void Refresh();

  CMainFunButton entry;
};

#define PREFAB_CONTROLS_CMainDownFunPrefab LAYOUT_main_down_fun
class CMainDownFunPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainDownFunPrefab, "/gui/main_down_fun.gui")
  static constexpr const char* kItemLayout = "/gui/main_down_item.gui";

  void Init();
  void InitScrollList();
  void SclShow();
  void BtnUpdateShow();
  void Update();
  void Expand(bool flag);
  void AddGuideShowButton(const std::string& name);
  void RemoveAllGuideHide() { arr_guide_show_btn.reset(); }

  bool show_list = false;
  // The upper row's fold curves: out (fade-in) and in (fade-out); -1 when a file did not load.
  int fold_out_curve = -1;
  int fold_in_curve = -1;
  static constexpr engine::ClipRect kUpperClip{0, 0, 636, 120};
  std::optional<std::set<std::string>> arr_guide_show_btn;
  std::vector<CMainFunButton> arr_btn_down, arr_btn_up, arr_btn_top;

 protected:
  void VirtualShowed() override { Init(); }

 private:
  void Fill(engine::Control* list, const std::vector<CMainFunButton>& table);
  void OnShrinkClicked();
};

class CMainRightDownFunUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainRightDownFunUI)

  void OnGuideUpdate();

  CMainDownFunPrefab* main_down = nullptr;

 protected:
  void VirtualShow() override { main_down->Visible(true, false); }
  void VirtualHide() override { main_down->Visible(false); }
};

// The friends badge: FriendReward unless None, else FriendApply unless None, else FriendInvitee.
ECorner g_fnMainFriendCorner(ECorner reward, ECorner apply, ECorner invitee);

// The tutorial's actions on the bottom bar: release a button (under hide-all the screen is spared),
// release every hidden one, and fold or unfold the upper row.
void g_guideFuncShowMainDownFuncBtn(const std::string& name);
void g_guideFuncRemoveAllHideMainDownFuncBtn();
void g_guideFuncRefreshDownRight(bool flag);

SCREEN_MODULE(ui_main_right_down_fun)

}  // namespace game

// Pieces that screens and popups share: the common window frame with its title, close, back and
// background buttons and side tabs, the back-button layer that closes a popup when a tap misses
// it, the mask shown while an entry animation plays, the quick-jump box, and the list rows of a
// wrapped text and of items held against items needed.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/base_class.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/value.h"
#include "game/script/common/common_side_tab.h"
#include "game/script/game_enum.h"

namespace game {

// The frame behind a screen's own layout. It knows nothing of the screen: it calls back the
// functions the screen handed it.
class CVanoCommonBgPrefab : public CPrefabGui, public CCommonSideTabOps {
 public:
  static constexpr const char* kTypeName = "CVanoCommonBgPrefab";
  static constexpr int kBtnCloseBg = 0;
  static constexpr int kImgBackBg = 90;
  static constexpr int kSclTab = 92;
  static constexpr int kBtnBack = 93;
  static constexpr int kBtnClose = 94;
  static constexpr int kLbTitle = 95;

  using ActionFn = std::function<void()>;
  using TabSelectedFn = std::function<void(const ValueKey& key)>;

  // The layout file of a frame kind.
  static const char* LayoutOf(EBgPrefabType kind);

  CVanoCommonBgPrefab(engine::Scene* scene, EBgPrefabType kind, std::optional<std::string> name = std::nullopt,
                      TabSelectedFn on_tab_selected = {}, ActionFn close = {}, ActionFn back = {},
                      bool hide_bg = false);
  ~CVanoCommonBgPrefab() override;

  ActionFn fn_close;
  ActionFn fn_back;
  engine::Control* scl_tab = nullptr;
  engine::Control* img_back_bg = nullptr;
  engine::Control* btn_back = nullptr;
  engine::Control* btn_close = nullptr;
  engine::Control* lb_title = nullptr;
  engine::Control* btn_close_bg = nullptr;
  std::unique_ptr<CCommonSideTabMgr> tab_mgr;  // none without a tab-selected function or tab list

  void SetTitle(const std::string& text);
  // Both need the back button and its background in the layout (assertion).
  void ShowBackClick(bool show);
  void SetBackBtnVisible(bool show);
  void SetBackClickByEVTID(ActionFn handler);
  void OnBackClick();
  void OnCloseClick();

 protected:
  // Side tabs (the operations of CCommonSideTabOps) do nothing on a frame without a tab manager.
  CCommonSideTabMgr* SideTabBar() override { return tab_mgr.get(); }

 private:
  // Binds a button of the frame, when the layout has it, to fn with the close sound.
  engine::Control* TakeButton(int id, std::function<void()> fn);
};

// A layer an owner lays directly beneath its own layout: a tap that misses the owner lands on
// it and runs Back_Clicked.
class CPimBackBtnPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CPimBackBtnPrefab";
  static constexpr const char* kLayout = "/gui/backbtn.gui";

  CPimBackBtnPrefab(engine::Scene* scene, std::string name);
  // The layer of the piece named owner (named after it) whose tap raises close_event; off until
  // the owner enables it.
  static std::unique_ptr<CPimBackBtnPrefab> Closing(engine::Scene* scene, const std::string& owner, int close_event);

  engine::Control* btn_bg = nullptr;
  CDelegate<void()> Back_Clicked;

  // Shows the layer in front; its Showed hook then puts it one place back, beneath the layout
  // shown just before it.
  void EnableThis();
  void DisableThis();
  void SetHandleMsg(bool enabled);
  void SetModel(bool modal);
  // Keeps the foreground's red, green and blue and sets the result as both colours.
  void SetBackGroundAlpha(double alpha);
  void SetBackGroundColor(double r, double g, double b, double a);
  void SetButtonSound(std::optional<EBtnSoundType> sound);

 protected:
  void VirtualShowed() override;
};

// A mask an owner shows directly above its own layout while an entry animation plays.
class CCommonEffectMaskPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CCommonEffectMaskPrefab";
  static constexpr const char* kLayout = "/gui/common_effect_mask_layer.gui";
  explicit CCommonEffectMaskPrefab(engine::Scene* scene, std::optional<std::string> name = std::nullopt);
  engine::Control* img_mask_layer = nullptr;
};

// A box with a title, a description and one jump button, over a modal shade.
class CVanoQuickJumpBoxPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CVanoQuickJumpBoxPrefab";
  static constexpr const char* kLayout = "/gui/tip_achievement.gui";
  using JumpFn = std::function<void()>;

  CVanoQuickJumpBoxPrefab(engine::Scene* scene, std::optional<std::string> name = std::nullopt);

  engine::Control* btn_close = nullptr;
  engine::Control* btn_jump = nullptr;
  engine::Control* lb_title = nullptr;
  engine::Control* lb_desc = nullptr;
  JumpFn fn_callback;
  std::unique_ptr<CCommonEffectMaskPrefab> modal_display;

  // The jump button shows only with a function.
  void Open(const std::string& title, const std::string& desc, JumpFn jump, const std::string& jump_image);
  void Close();
  void OnCloseClick() { Close(); }
  // Closes first, then calls the pending function.
  void OnJumpClick();
};

// A list row holding one wrapped text, as wide as its list allows.
class CDescTxtItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CDescTxtItemPrefab";
  // The leading value is not used.
  CDescTxtItemPrefab(int unused, engine::Control* list, std::string text);

  std::string desc;
  engine::Control* parent_scl = nullptr;
  engine::Control* lb_desc = nullptr;

 protected:
  void VirtualScrollListInitFinish() override;
};

// A list row of how many of an item the player holds against how many are needed; a press on
// its icon opens the item's tip and the release closes it.
class CVanoMaterialItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CVanoMaterialItemPrefab";
  // The leading value is not used.
  CVanoMaterialItemPrefab(int unused, int64_t item_tid, int64_t need_num);

  int64_t item_tid = 0;
  int64_t need_num = 0;
  engine::Control* img_icon = nullptr;
  engine::Control* rlb_num = nullptr;

 protected:
  void VirtualScrollListInitFinish() override;
};

// The same with a reduction of the need: the full need is struck out and the reduced one stands
// after it. Touch mode 1 opens the item's tip, 2 the item's sources on release.
class CVanoWelfareMaterialItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CVanoWelfareMaterialItemPrefab";
  CVanoWelfareMaterialItemPrefab(int64_t item_tid, int64_t need_num, int64_t welfare_num = 0, int mouse_type = 1);

  int64_t item_tid = 0;
  int64_t need_num = 0;
  int64_t welfare_num = 0;
  int mouse_type = 1;
  engine::Control* img_icon = nullptr;
  engine::Control* rlb_num1 = nullptr;
  engine::Control* rlb_num2 = nullptr;
  engine::Control* img_line = nullptr;

 protected:
  void VirtualScrollListInitFinish() override;
};

// A popup sub-screen over a full-screen frame of kind None: a tap beside the popup raises its
// close event, and the close event (heard only while shown) closes it. The frame shows first and
// the popup's own piece in front of it.
class CCommonPopupUI : public CUIBaseController {
 public:
  CCommonPopupUI(std::string name, int close_event);

  CVanoCommonBgPrefab* ui_bg = nullptr;

 protected:
  // The popup's own piece; the subclass makes it.
  CPrefabGui* popup_piece = nullptr;

  void VirtualShow() override;
  void VirtualHide() override;
};

}  // namespace game

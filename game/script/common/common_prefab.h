// Pieces that screens and popups share: the common window frame with its title, close, back and
// background buttons and side tabs, the back-button layer that closes a popup when a tap misses
// it, the mask shown while an entry animation plays, the quick-jump box, and the list rows of a
// wrapped text and of items held against items needed.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/login_res/common/base_class.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/login_res/common/value.h"
#include "game/script/common/common_side_tab.h"
#include "game/script/game_enum.h"
#include "layouts/tip_achievement.h"

namespace game {

// The frame behind a screen's own layout. It knows nothing of the screen: it calls back the
// functions the screen handed it. Every frame kind has the close background; the others only
// some kinds have.
#define PREFAB_CONTROLS_CVanoCommonBgPrefab(ONE, ARRAY) \
  ONE(btn_close_bg, Maybe, 0)                           \
  ONE(img_back_bg, Maybe, 90)                           \
  ONE(scl_tab, Maybe, 92)                               \
  ONE(btn_back, Maybe, 93)                              \
  ONE(btn_close, Maybe, 94)                             \
  ONE(lb_title, Maybe, 95)
class CVanoCommonBgPrefab : public CPrefabGui, public CCommonSideTabOps {
  PREFAB_PIECE(CVanoCommonBgPrefab)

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
  void TakeButton(engine::Control* button, std::function<void()> fn);
};

// A screen over the common frame. The screen makes the frame (MakeFrame) and the pieces that
// show with it (CreateFramed) where it lays them; at each show the frame takes its title and,
// when the frame says so, the back button (always, or while the screen stack can return),
// then the frame and the pieces show in front in the order taken; at each hide the pieces hide
// in the reverse order, then the frame. A piece the screen shows itself, under a condition of
// its own (one page of several), is taken apart (CreateFramedApart): it hides with the frame and
// shows only when the screen shows it. A screen with work of its own at showing or hiding
// overrides VirtualShow or VirtualHide and calls ShowFrame or HideFrame there.
class CFramedScreen : public CUIBaseController {
 public:
  using ActionFn = CVanoCommonBgPrefab::ActionFn;

  CVanoCommonBgPrefab* ui_bg = nullptr;

  // What the frame's buttons do: the close empties the screen stack, the back returns to the
  // screen beneath, or either raises an event.
  static ActionFn CloseStack();
  static ActionFn ReturnBack();
  static ActionFn Raising(int event);

 protected:
  // Whether the back button shows: as the frame was made (with a back action), while the screen
  // stack can return, or always.
  enum class BackButton { AsMade, WhileReturnable, Always };
  struct Frame {
    EBgPrefabType kind = EBgPrefabType::Big_NoTab;
    ActionFn close{};                            // none: no close button
    ActionFn back{};                             // none: no back button
    CVanoCommonBgPrefab::TabSelectedFn on_tab{}; // none: no side tabs
    BackButton back_shown = BackButton::AsMade;  // at each show and each change of the stack
    const char* title = nullptr;                 // the title's text key, set at each show
    bool hidden = false;                         // the frame and its pieces hide as they are made
    bool hide_bg = false;                        // no close background
  };

  using CUIBaseController::CUIBaseController;
  // Makes the frame, once.
  CVanoCommonBgPrefab* MakeFrame(Frame frame);
  // Whether a framed piece shows with the frame or only when the screen shows it.
  enum class Shows { WithFrame, Apart };
  // Makes a piece that shows and hides with the frame.
  template <class P, class... A>
  P* CreateFramed(A&&... args) {
    P* piece = CreatePrefab<P>(std::forward<A>(args)...);
    AddFramed(piece);
    return piece;
  }
  // Makes a piece that hides with the frame and shows when the screen shows it.
  template <class P, class... A>
  P* CreateFramedApart(A&&... args) {
    P* piece = CreatePrefab<P>(std::forward<A>(args)...);
    AddFramed(piece, Shows::Apart);
    return piece;
  }
  // Takes a piece the screen made as one that hides with the frame; the order taken is the
  // order shown.
  void AddFramed(CPrefabGui* piece, Shows shows = Shows::WithFrame);
  void ShowFrame();
  void HideFrame();

  void VirtualShow() override { ShowFrame(); }
  void VirtualHide() override { HideFrame(); }
  void VirtualManagerReturnableStateChanged(bool returnable) override;

 private:
  void ShowBack(bool returnable);

  struct Framed {
    CPrefabGui* piece;
    Shows shows;
  };
  std::vector<Framed> framed_;
  const char* title_ = nullptr;
  BackButton back_shown_ = BackButton::AsMade;
  bool frame_hidden_ = false;
};

// A screen whose one piece is made anew at each opening, for what it shows then: the piece is
// made hidden (Remake) and shows with the screen in front of the frame on a framed base, and
// hides before it.
template <class Piece, class Base = CFramedScreen>
class CRemadePieceScreen : public Base {
 public:
  std::unique_ptr<Piece> ui_main;

 protected:
  using Base::Base;
  // Closes the screen when it shows, then makes a piece of class P from args in place of the
  // last; the caller opens the screen (Init) when it is ready.
  template <class P = Piece, class... A>
  P* Remake(A&&... args) {
    if (this->IsShowing()) this->Close();
    auto piece = std::make_unique<P>(std::forward<A>(args)...);
    P* made = piece.get();
    ui_main = std::move(piece);
    ui_main->Visible(false);
    return made;
  }
  void VirtualShow() override {
    if constexpr (kFramed) this->ShowFrame();
    if (ui_main) ui_main->Visible(true, true);
  }
  void VirtualHide() override {
    if (ui_main) ui_main->Visible(false);
    if constexpr (kFramed) this->HideFrame();
  }
  CPrefabGui* VirtualFindPrefab(std::string_view name) override {
    return ui_main && ui_main->GetName() == name ? ui_main.get() : nullptr;
  }

 private:
  static constexpr bool kFramed = std::is_base_of_v<CFramedScreen, Base>;
};

// A layer an owner lays directly beneath its own layout: a tap that misses the owner lands on
// it and runs Back_Clicked.
#define PREFAB_CONTROLS_CPimBackBtnPrefab(ONE, ARRAY) \
  ONE(btn_bg, Button, 0)
class CPimBackBtnPrefab : public CPrefabGui {
  PREFAB_PIECE(CPimBackBtnPrefab, "/gui/backbtn.gui")

  CPimBackBtnPrefab(engine::Scene* scene, std::string name);
  // The layer of the piece named owner (named after it) whose tap raises close_event; off until
  // the owner enables it.
  static std::unique_ptr<CPimBackBtnPrefab> Closing(engine::Scene* scene, const std::string& owner, int close_event);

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
#define PREFAB_CONTROLS_CCommonEffectMaskPrefab(ONE, ARRAY) \
  ONE(img_mask_layer, Image, 10)
class CCommonEffectMaskPrefab : public CPrefabGui {
  PREFAB_PIECE(CCommonEffectMaskPrefab, "/gui/common_effect_mask_layer.gui")
  explicit CCommonEffectMaskPrefab(engine::Scene* scene, std::optional<std::string> name = std::nullopt);
};

// A box with a title, a description and one jump button, over a modal shade.
#define PREFAB_CONTROLS_CVanoQuickJumpBoxPrefab LAYOUT_tip_achievement
class CVanoQuickJumpBoxPrefab : public CPrefabGui {
  PREFAB_PIECE(CVanoQuickJumpBoxPrefab, "/gui/tip_achievement.gui")
  using JumpFn = std::function<void()>;

  CVanoQuickJumpBoxPrefab(engine::Scene* scene, std::optional<std::string> name = std::nullopt);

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
#define PREFAB_CONTROLS_CDescTxtItemPrefab(ONE, ARRAY) \
  ONE(lb_desc, Label, 1)
class CDescTxtItemPrefab : public CPrefabGui {
  PREFAB_ROW(CDescTxtItemPrefab)
  // The leading value is not used.
  CDescTxtItemPrefab(int unused, engine::Control* list, std::string text);

  std::string desc;
  engine::Control* parent_scl = nullptr;
};

// What the rows of an item held against an item needed share: the item, the need and the item's
// icon.
#define PREFAB_CONTROLS_CVanoMaterialRowPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 107)
class CVanoMaterialRowPrefab : public CPrefabGui {
 public:
  int64_t item_tid = 0;
  int64_t need_num = 0;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CVanoMaterialRowPrefab)

 protected:
  CVanoMaterialRowPrefab(std::string_view type_name, int64_t item_tid, int64_t need_num);
  // Shows the icon of the item, only when the item has a row; gives the number the player holds.
  int64_t ShowItemIcon();
  // A press on the icon opens the item's tip at the icon's place on the screen; the release
  // closes it.
  void BindItemTip();
};

// A list row of how many of an item the player holds against how many are needed; a press on
// its icon opens the item's tip and the release closes it.
#define PREFAB_CONTROLS_CVanoMaterialItemPrefab(ONE, ARRAY) \
  ONE(rlb_num, RichLabel, 108)
class CVanoMaterialItemPrefab : public CVanoMaterialRowPrefab {
  PREFAB_ROW(CVanoMaterialItemPrefab)
  // The leading value is not used.
  CVanoMaterialItemPrefab(int unused, int64_t item_tid, int64_t need_num);
};

// The same with a reduction of the need: the full need is struck out and the reduced one stands
// after it. Touch mode 1 opens the item's tip, 2 the item's sources on release.
#define PREFAB_CONTROLS_CVanoWelfareMaterialItemPrefab(ONE, ARRAY) \
  ONE(rlb_num1, RichLabel, 108)                                    \
  ONE(rlb_num2, RichLabel, 109)                                    \
  ONE(img_line, Image, 110)
class CVanoWelfareMaterialItemPrefab : public CVanoMaterialRowPrefab {
  PREFAB_ROW(CVanoWelfareMaterialItemPrefab)
  CVanoWelfareMaterialItemPrefab(int64_t item_tid, int64_t need_num, int64_t welfare_num = 0, int mouse_type = 1);

  int64_t welfare_num = 0;
  int mouse_type = 1;
};

// A popup sub-screen over a full-screen frame of kind None: a tap beside the popup raises its
// close event, and the close event (heard only while shown) closes it. The frame shows first and
// the popup's own piece in front of it. A popup that covers (covers_beneath) lets no touch through
// to the screens opened before it: while it shows, such a touch lands on the frame's background.
class CCommonPopupUI : public CFramedScreen {
 public:
  CCommonPopupUI(std::string name, int close_event);
  ~CCommonPopupUI() override;

 protected:
  // The popup's own piece; the subclass makes it (CreatePopupPiece).
  CPrefabGui* popup_piece = nullptr;
  bool covers_beneath = false;

  // Makes a piece of class P in the popup's scene and makes it the popup's own piece.
  template <class P, class... A>
  P* CreatePopupPiece(A&&... args) {
    P* piece = CreatePrefab<P>(gui_scene, std::forward<A>(args)...);
    popup_piece = piece;
    return piece;
  }

  SCREEN_SHOW_HIDE

 private:
  void Cover();
  void Uncover();

  int touch_cover = 0;  // 0 while hidden
};

// A popup screen of one piece, made with the screen as its popup piece.
template <class Piece>
class CPiecePopupUI : public CCommonPopupUI {
 public:
  Piece* ui_main = nullptr;

 protected:
  CPiecePopupUI(std::string name, int close_event) : CCommonPopupUI(std::move(name), close_event) {
    ui_main = CreatePopupPiece<Piece>();
  }
};

// A tip that a popup shows over a back layer, with a title and a confirm button: its close
// button and a tap beside it raise the popup's close event. What a tip is about (gold or diamonds
// that are short) is its class: it fills itself from the open event and acts on the confirm.
#define PREFAB_CONTROLS_CCommonTipPrefab(ONE, ARRAY) \
  ONE(btn_close, Button, 0)                          \
  ONE(lb_title, Label, 1)
class CCommonTipPrefab : public CPrefabGui {
 public:
  CCommonTipPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout, int close_event);

  // Fills the tip from its open event; false keeps the popup closed.
  virtual bool VirtualOpen(const engine::EventArgs& args) = 0;

  PREFAB_CONTROLS(PREFAB_CONTROLS_CCommonTipPrefab)
  // Laid beneath the tip while it shows.
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

 protected:
  // The tip's confirm button, in the layout of the tip's class; its press runs VirtualConfirm.
  void SetConfirmButton(engine::Control* button);
  virtual void VirtualConfirm() = 0;
  void VirtualShowed() override;
  void VirtualHided() override;
};

// The popup of a tip class P, which names its events (P::kOpenEvent, P::kCloseEvent): the open
// event fills the tip and opens the popup, the close event closes it.
template <class P>
class CCommonTipUI : public CCommonPopupUI {
 public:
  explicit CCommonTipUI(std::string name) : CCommonPopupUI(std::move(name), P::kCloseEvent) {
    tip = CreatePopupPiece<P>();
    SetEventCallback(P::kOpenEvent, [this](const engine::EventArgs& args) {
      if (tip->VirtualOpen(args)) Init();
    });
  }

  P* tip = nullptr;
};

}  // namespace game

/*
 * Builds the shared window pieces and runs the screens and popups that stand on them. A frame's
 * buttons call functions its screen handed over, which act on the screen stack or raise an event;
 * a popup listens for its own close event and closes there. A framed screen must make its frame
 * before it is shown, because showing and hiding go through that pointer. A covering popup also
 * registers a touch cover with the engine at each show and removes it at hide or destruction. List
 * rows keep their constructor values and fill their controls when the list finishes setting them
 * up.
 */
#include "game/script/common/common_prefab.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_wov.h"
#include "game/script/utils/utils_gui.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/game_event.h"
#include "game/script/game_client_access.h"
#include "game/script/backpack/back_pack.h"

#include <fmt/format.h>

#include <memory>

namespace game {

// ---------------------------------------------------------------- frame

const char* CVanoCommonBgPrefab::LayoutOf(EBgPrefabType kind) {
  switch (kind) {
    case EBgPrefabType::Big:
      return "/gui/t_tongyongdiban_2_2.gui";
    case EBgPrefabType::Big_NoTab:
      return "/gui/t_tongyongdiban_2.gui";
    case EBgPrefabType::None:
      break;
  }
  // Reached by None and by any value without a case of its own, so the caller gets a layout path
  // whatever the kind.
  return "/gui/t_tongyongdiban_none.gui";
}

CVanoCommonBgPrefab::CVanoCommonBgPrefab(engine::Scene* scene, EBgPrefabType kind, std::optional<std::string> name,
                                         TabSelectedFn on_tab_selected, ActionFn close, ActionFn back,
                                         bool hide_bg)
    : CPrefabGui(kTypeName), fn_close(std::move(close)), fn_back(std::move(back)) {
  Load(scene, LayoutOf(kind), std::move(name));
  gui->SetTouchThrough(true);
  TakeButton(btn_back, [this] { OnBackClick(); });
  // Controls a layout lacks are null, hence the test before each use. The back button and its
  // background start visible only when a back function was given.
  if (img_back_bg) img_back_bg->visible = static_cast<bool>(fn_back);
  if (btn_back) btn_back->visible = static_cast<bool>(fn_back);
  TakeButton(btn_close, [this] { OnCloseClick(); });
  if (btn_close) btn_close->visible = static_cast<bool>(fn_close);
  TakeButton(btn_close_bg, [this] { OnCloseClick(); });
  // Hiding the background leaves its click binding in place; only the visibility depends on
  // hide_bg.
  if (btn_close_bg) btn_close_bg->visible = fn_close && !hide_bg;
  if (on_tab_selected && scl_tab)
    tab_mgr = std::make_unique<CCommonSideTabMgr>(
        this, scl_tab, [fn = std::move(on_tab_selected)](const ValueKey& key) { fn(key); });
}

CVanoCommonBgPrefab::~CVanoCommonBgPrefab() = default;

void CVanoCommonBgPrefab::TakeButton(engine::Control* button, std::function<void()> fn) {
  if (button) SetButton(button, [fn = std::move(fn)](const engine::ControlInput&) { fn(); }, EBtnSoundType::Close);
}

void CVanoCommonBgPrefab::SetTitle(const std::string& text) {
  if (lb_title) lb_title->text = text;
}

void CVanoCommonBgPrefab::ShowBackClick(bool show) { SetBackBtnVisible(show); }

void CVanoCommonBgPrefab::SetBackBtnVisible(bool show) {
  g_fnDebugAssert(img_back_bg && btn_back, prefab_name + ": the frame has no back button");
  img_back_bg->visible = show;
  btn_back->visible = show;
}

// Binds the handler straight to the button and leaves fn_back and the visibility alone. A frame
// made without a back function therefore still needs its back button shown separately.
void CVanoCommonBgPrefab::SetBackClickByEVTID(ActionFn handler) {
  g_fnDebugAssert(btn_back != nullptr, prefab_name + ": the frame has no back button");
  SetButton(btn_back, [handler = std::move(handler)](const engine::ControlInput&) { handler(); }, EBtnSoundType::Close);
}

void CVanoCommonBgPrefab::OnBackClick() {
  // The function may delete the frame with its screen.
  if (ActionFn fn = fn_back) fn();
}

void CVanoCommonBgPrefab::OnCloseClick() {
  // Calls a local copy, which outlives fn_close if closing destroys the frame. Both the close
  // button and the close background end here.
  if (ActionFn fn = fn_close) fn();
}

// ---------------------------------------------------------------- framed screen

CFramedScreen::ActionFn CFramedScreen::CloseStack() {
  return [] { CUIManage::Singleton().CloseStack(); };
}

CFramedScreen::ActionFn CFramedScreen::ReturnBack() {
  return [] { CUIManage::Singleton().Return(); };
}

CFramedScreen::ActionFn CFramedScreen::Raising(int event) {
  return [event] { Raise(event); };
}

CVanoCommonBgPrefab* CFramedScreen::MakeFrame(Frame frame) {
  g_fnDebugAssert(ui_bg == nullptr, ui_name + ": the frame is made once");
  title_ = frame.title;
  back_shown_ = frame.back_shown;
  frame_hidden_ = frame.hidden;
  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, frame.kind, std::nullopt, std::move(frame.on_tab),
                                            std::move(frame.close), std::move(frame.back), frame.hide_bg);
  // Pieces may be taken before or after the frame is made: earlier ones are hidden here, later
  // ones in AddFramed.
  if (frame_hidden_) {
    ui_bg->Visible(false);
    for (const Framed& f : framed_) f.piece->Visible(false);
  }
  return ui_bg;
}

void CFramedScreen::AddFramed(CPrefabGui* piece, Shows shows) {
  if (frame_hidden_) piece->Visible(false);
  // The list holds plain pointers and owns nothing, so a piece must live for as long as the screen
  // can still show or hide.
  framed_.push_back({piece, shows});
}

void CFramedScreen::ShowFrame() {
  if (title_) ui_bg->SetTitle(g_fnStringFormat(title_));
  // Asks for the stack's state at each show, since it may have changed while the screen was
  // hidden.
  ShowBack(CUIManage::Singleton().GetReturnableState());
  ui_bg->Visible(true, true);
  for (const Framed& f : framed_)
    if (f.shows == Shows::WithFrame) f.piece->Visible(true, true);
}

void CFramedScreen::HideFrame() {
  // Pieces of both kinds are hidden, so a page the screen opened by itself does not stay up
  // without its frame.
  for (auto it = framed_.rbegin(); it != framed_.rend(); ++it) it->piece->Visible(false);
  ui_bg->Visible(false);
}

void CFramedScreen::VirtualManagerReturnableStateChanged(bool returnable) { ShowBack(returnable); }

void CFramedScreen::ShowBack(bool returnable) {
  // Until MakeFrame runs, the mode is AsMade, so a stack change arriving earlier does not touch
  // the null ui_bg. The other modes need a frame layout with a back button.
  if (back_shown_ != BackButton::AsMade) ui_bg->ShowBackClick(back_shown_ == BackButton::Always || returnable);
}

// ---------------------------------------------------------------- back-button layer

CPimBackBtnPrefab::CPimBackBtnPrefab(engine::Scene* scene, std::string name) : CPrefabGui(kTypeName) {
  Load(scene, kLayout, std::move(name));
  SetButton(btn_bg, [this](const engine::ControlInput&) { Back_Clicked.Run(); }, EBtnSoundType::Close);
}

std::unique_ptr<CPimBackBtnPrefab> CPimBackBtnPrefab::Closing(engine::Scene* scene, const std::string& owner,
                                                               int close_event) {
  auto layer = std::make_unique<CPimBackBtnPrefab>(scene, owner + "_" + kTypeName);
  // Captures only the event number, so the tap does not depend on the owner piece.
  layer->Back_Clicked.AddFunction(layer.get(), layer.get(), std::function<void()>([close_event] {
    Raise(close_event);
  }));
  layer->DisableThis();
  return layer;
}

void CPimBackBtnPrefab::EnableThis() { Visible(true, true); }

void CPimBackBtnPrefab::DisableThis() { Visible(false); }

void CPimBackBtnPrefab::VirtualShowed() { gui->scene().MoveOneBack(gui); }

void CPimBackBtnPrefab::SetHandleMsg(bool enabled) { btn_bg->enabled = enabled; }

void CPimBackBtnPrefab::SetModel(bool modal) { gui->SetModal(modal); }

void CPimBackBtnPrefab::SetBackGroundAlpha(double alpha) {
  // A button with no foreground starts from a default Color, of which only the alpha is then
  // replaced.
  engine::Color colour = btn_bg->foreground.value_or(engine::Color{});
  colour.a = alpha;
  btn_bg->foreground = colour;
  btn_bg->background = colour;
}

void CPimBackBtnPrefab::SetBackGroundColor(double r, double g, double b, double a) {
  // Changes the background alone; a later SetBackGroundAlpha overwrites it with the foreground's
  // colour.
  btn_bg->background = engine::Color{r, g, b, a};
}

void CPimBackBtnPrefab::SetButtonSound(std::optional<EBtnSoundType> sound) {
  // An empty value keeps the sound already bound, which is the close sound from the constructor.
  if (sound) CPrefabGui::SetButtonSound(btn_bg, *sound);
}

// ---------------------------------------------------------------- mask and quick-jump box

CCommonEffectMaskPrefab::CCommonEffectMaskPrefab(engine::Scene* scene, std::optional<std::string> name)
    : CPrefabGui(kTypeName) {
  Load(scene, kLayout, std::move(name));
}

CVanoQuickJumpBoxPrefab::CVanoQuickJumpBoxPrefab(engine::Scene* scene, std::optional<std::string> name)
    : CPrefabGui(kTypeName) {
  // The shade is a modal mask under the box's name.
  const std::string shade = name.value_or(kTypeName) + "_modal_display";
  modal_display = std::make_unique<CCommonEffectMaskPrefab>(scene, shade);
  modal_display->gui->SetModal(true);
  Load(scene, kLayout, std::move(name));
  SetButton(btn_close, [this](const engine::ControlInput&) { OnCloseClick(); }, EBtnSoundType::Close);
  SetButton(btn_jump, [this](const engine::ControlInput&) { OnJumpClick(); }, EBtnSoundType::Normal);
}

void CVanoQuickJumpBoxPrefab::Open(const std::string& title, const std::string& desc, JumpFn jump,
                                   const std::string& jump_image) {
  // The shade goes up first so that the box, brought to the front after it, lies above it.
  modal_display->Visible(true, true);
  Visible(true, true);
  lb_title->text = title;
  lb_desc->text = desc;
  g_fnUtilsGuiSetButtonImage(btn_jump, jump_image);
  // Replaces whatever an earlier opening left pending; an empty function also hides the jump
  // button.
  fn_callback = std::move(jump);
  btn_jump->visible = static_cast<bool>(fn_callback);
}

void CVanoQuickJumpBoxPrefab::Close() {
  modal_display->Visible(false);
  Visible(false);
  fn_callback = nullptr;
}

void CVanoQuickJumpBoxPrefab::OnJumpClick() {
  // Taken out before Close, which clears fn_callback. Running it after Close lets the function
  // open the box again without that opening being closed at once.
  JumpFn jump = std::exchange(fn_callback, nullptr);
  Close();
  if (jump) jump();
}

// ---------------------------------------------------------------- list rows

CDescTxtItemPrefab::CDescTxtItemPrefab(int, engine::Control* list, std::string text)
    : CPrefabGui(kTypeName), desc(std::move(text)), parent_scl(list) {}

void CDescTxtItemPrefab::VirtualScrollListInitFinish() {
  // The label needs its width and text before it is measured, because the wrapping decides the
  // height. In a list 300 wide the row is 294 wide, and a text measured 40 high makes the row 50
  // high.
  const double w = parent_scl->width - 6;
  SetSize(w, parent_scl->height);
  lb_desc->width = w;
  lb_desc->height = parent_scl->height;
  lb_desc->text = desc;
  Eng().gui().metrics().AdjustSize(*lb_desc);
  SetSize(GetSize().first, lb_desc->height + 10);
}

CVanoMaterialRowPrefab::CVanoMaterialRowPrefab(std::string_view type_name, int64_t tid, int64_t need)
    : CPrefabGui(type_name), item_tid(tid), need_num(need) {}

int64_t CVanoMaterialRowPrefab::ShowItemIcon() {
  // Without an item table or a row for the item, the icon is hidden and its image cleared, yet the
  // held count is still looked up.
  WovRecordPtr row = wov_item ? wov_item->GetDataSafe(item_tid) : nullptr;
  img_icon->visible = row != nullptr;
  img_icon->image = row ? std::string(row->GetString("Icon").value_or("")) : "";
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  // With no backpack available the count is 0, so the row reads as nothing held.
  return pack ? pack->GetItemCountById(item_tid) : 0;
}

void CVanoMaterialRowPrefab::BindItemTip() {
  Mouse(
      img_icon,
      [item_tid = item_tid](engine::Control& c, const engine::ControlInput& input) {
        if (input.action == engine::MouseAction::Down) {
          // Falls back to (0, 0) when the icon has no screen position, so the tip still opens.
          const auto [x, y] = g_fnGetControlsScreenPosition(&c).value_or(std::pair{0.0, 0.0});
          Raise(EVTID::ORDERS_ITEM_TIP_OPEN, engine::Args(static_cast<int>(ETipDialogType::Item), NumberText(x),
                                                          NumberText(y), std::to_string(item_tid)));
        } else if (input.action == engine::MouseAction::Up) {
          Raise(EVTID::ORDERS_ITEM_TIP_CLOSE);
        }
      },
      EBtnSoundType::Normal);
}

CVanoMaterialItemPrefab::CVanoMaterialItemPrefab(int, int64_t tid, int64_t need)
    : CVanoMaterialRowPrefab(kTypeName, tid, need) {}

void CVanoMaterialItemPrefab::VirtualScrollListInitFinish() {
  const int64_t held = ShowItemIcon();
  // Holding exactly the need counts as enough: 5 of 5 gives the plain "5/5", while 3 of 5 wraps
  // the 3 in label markup.
  rlb_num->text = need_num <= held ? fmt::format("{}/{}", held, need_num)
                                   : fmt::format("/l:{}/c#FF#FF#4D#35</{}", held, need_num);
  BindItemTip();
}

CVanoWelfareMaterialItemPrefab::CVanoWelfareMaterialItemPrefab(int64_t tid, int64_t need, int64_t welfare, int mouse)
    : CVanoMaterialRowPrefab(kTypeName, tid, need), welfare_num(welfare), mouse_type(mouse) {}

void CVanoWelfareMaterialItemPrefab::VirtualScrollListInitFinish() {
  const int64_t held = ShowItemIcon();
  // The reduction is capped at the need, so the result cannot drop below 0 for a need of 0 or
  // more: 10 less 3 is 7, 10 less 15 is 0. A welfare of 0 or less leaves the need unchanged.
  const int64_t reduced = welfare_num > 0 ? need_num - std::min(welfare_num, need_num) : need_num;
  std::string head = reduced <= held ? fmt::format("{}/", held) : fmt::format("/l:{}/c#FF#FF#00#00</", held);
  // Replaces the head, markup included, with a count no lower than the reduced need: 3 held
  // against 7 shows "7/".
  if (g_fnGuideIsProductionFinishedQuickly()) head = fmt::format("{}/", std::max(held, reduced));

  const engine::TextMetrics& metrics = Eng().gui().metrics();
  // Measures the text without its markup, so that only what the label displays counts towards the
  // width.
  auto width_of = [&](const std::string& text) { return metrics.TextWidth(engine::TextMetrics::PlainText(text)); };
  rlb_num1->text = head;
  const double w1 = width_of(head);
  rlb_num1->text = head + std::to_string(need_num);
  const double w2 = width_of(rlb_num1->text);
  const bool reduction = welfare_num > 0;
  rlb_num2->visible = reduction;
  img_line->visible = reduction;
  if (reduction) {
    rlb_num2->text = std::to_string(reduced);
    // Places the line over the full need, treating the text as centred in its label, with 5 to
    // spare on each side. With label x 100 and width 80, w1 20 and w2 50, the text starts at 115
    // and the need at 135; the line runs from 130 to 170 and the reduced number starts at 175.
    img_line->x = rlb_num1->x + rlb_num1->width / 2 - w2 / 2 + w1 - 5;
    img_line->width = (w2 - w1) + 10;
    rlb_num2->x = img_line->x + img_line->width + 5;
  }
  // Any mode other than 1 or 2 leaves the icon without a touch handler.
  if (mouse_type == 1) {
    BindItemTip();
  } else if (mouse_type == 2) {
    Mouse(img_icon, [tid = item_tid](engine::Control& c, const engine::ControlInput& input) {
      // The release must fall on the icon, edges included, so sliding off before letting go opens
      // nothing.
      const bool inside = input.x >= c.x && input.x <= c.x + c.width && input.y >= c.y && input.y <= c.y + c.height;
      if (input.action == engine::MouseAction::Up && inside)
        Raise(EVTID::MATERIAL_ROUTE_OPEN, static_cast<int>(tid));
    });
  }
}

// ---------------------------------------------------------------- popup

CCommonPopupUI::CCommonPopupUI(std::string name, int close_event) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(close_event)});
  // The frame's buttons only raise the event and the closing happens here, so raising the event
  // from elsewhere closes a shown popup the same way.
  SetEventCallback(close_event, [this](const engine::EventArgs&) { Close(); }, false);
}

// The cover is registered with the engine, not held by the popup, so it must also go when the
// popup is destroyed while showing.
CCommonPopupUI::~CCommonPopupUI() { Uncover(); }

void CCommonPopupUI::VirtualShow() {
  Cover();
  ShowFrame();
  // The subclass must have made its piece by now; shown after the frame, it stands in front of it.
  popup_piece->Visible(true, true);
}

void CCommonPopupUI::VirtualHide() {
  popup_piece->Visible(false);
  HideFrame();
  Uncover();
}

void CCommonPopupUI::Cover() {
  // Drops any earlier cover first, so that repeated shows leave at most one registered.
  Uncover();
  if (!covers_beneath) return;
  // The callback holds a raw pointer to the background, so it checks this token before using it;
  // the token expires with the frame.
  std::weak_ptr<const int> alive = ui_bg->Alive();
  engine::Control* background = ui_bg->btn_close_bg;
  touch_cover = Eng().gui().AddTouchCover([alive, background, order = shown_order,
                                           popup = ui_name](engine::Control& target) -> engine::Control* {
    const engine::Layout* layout = engine::LayoutOf(target);
    if (alive.expired() || !background || !layout) return nullptr;
    for (const auto& [name, screen] : CUIManage::Singleton().ui_list) {
      if (!screen || screen->gui_scene != &layout->scene()) continue;
      // Only showing screens with a lower order are covered. For a popup of order 4, a touch on
      // screen 3 is redirected, while touches on the popup itself or on screen 5 pass through.
      if (!screen->IsShowing() || screen->shown_order >= order) return nullptr;
      Eng().console().Line(fmt::format("{} covers {}: the touch lands on its background", popup, name));
      return background;
    }
    // A control whose scene belongs to no listed screen keeps its touch.
    return nullptr;
  });
}

void CCommonPopupUI::Uncover() {
  // The engine may already be gone when a popup is destroyed at shutdown, so its existence is
  // checked before it is reached.
  if (touch_cover != 0 && engine::Engine::Exists()) Eng().gui().RemoveTouchCover(touch_cover);
  touch_cover = 0;
}

// ---------------------------------------------------------------- tip

CCommonTipPrefab::CCommonTipPrefab(std::string_view type_name, engine::Scene* scene, std::string_view layout,
                                   int close_event)
    : CPrefabGui(type_name) {
  Load(scene, layout);
  SetButton(btn_close, [close_event](const engine::ControlInput&) { Raise(close_event); }, EBtnSoundType::Close);
  // The layer raises the same event as the close button; the tip never hides itself but leaves
  // that to its popup.
  back_btn = CPimBackBtnPrefab::Closing(scene, TypeName(), close_event);
}

void CCommonTipPrefab::SetConfirmButton(engine::Control* button) {
  // VirtualConfirm is looked up at the press, not here, so a subclass constructor can bind its
  // button.
  SetButton(button, [this](const engine::ControlInput&) { VirtualConfirm(); }, EBtnSoundType::Normal);
}

// The tip is already in front at this point, which the layer relies on: it comes to the front and
// then steps one place back, directly beneath the tip.
void CCommonTipPrefab::VirtualShowed() { back_btn->EnableThis(); }

void CCommonTipPrefab::VirtualHided() { back_btn->DisableThis(); }

}  // namespace game

/*
 * Shows a text dialog whose parameters live in one shared slot. g_fnCommonDialog fills the slot
 * and raises the open event; the screen then has its piece read the slot and build a single text
 * row, which a timer refreshes while the screen is shown. The button reads the slot when pressed,
 * so it runs the function of the latest request.
 */
#include "game/script/common/common_dialog.h"

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

CCommonDialogParam& g_common_dialog_param() {
  static CCommonDialogParam param;
  return param;
}

void g_fnCommonDialog(std::optional<std::string> title, std::optional<std::string> text,
                      std::optional<std::string> btn_text, CommonDialogFn btn_func,
                      CommonDialogTextFn update_context_func) {
  // The whole slot is replaced, so nothing of an earlier request remains, and this comes before
  // the event because its handler reads the slot.
  g_common_dialog_param() = {std::move(title), std::move(text), std::move(btn_text), std::move(btn_func),
                             std::move(update_context_func)};
  Raise(EVTID::COMMON_DIALOG_OPEN);
}

// ---------------------------------------------------------------- text row

CCommonDialogItemPrefab::CCommonDialogItemPrefab(std::string content_text, CommonDialogTextFn text_fn)
    : CPrefabGui(kTypeName), content(std::move(content_text)), func(std::move(text_fn)) {}

void CCommonDialogItemPrefab::VirtualScrollListInitFinish() {
  // The layout's own sizes are kept because Refresh overwrites those of the control.
  std::tie(gui_w, gui_h) = GetSize();
  lb_w = rlb_content->width;
  lb_h = rlb_content->height;
  line_spacing = rlb_content->line_spacing;
}

void CCommonDialogItemPrefab::Refresh() {
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  rlb_content->text = func ? func() : content;
  const int lines = metrics.LineCount(*rlb_content);
  // From four lines on, the spacing shrinks as lines are added: 10 becomes 5 at four lines and 4
  // at five. It starts from the saved spacing, so repeated refreshes do not shrink it further. The
  // height below is measured with the new spacing.
  if (lines >= 4) rlb_content->line_spacing = line_spacing * 2 / lines;
  const double h = metrics.TextHeight(*rlb_content);
  rlb_content->width = lb_w;
  rlb_content->height = h;
  SetSize(gui_w, h);
  std::tie(rlb_content->x, rlb_content->y) = GetPosition();
}

// ---------------------------------------------------------------- dialog

CCommonDialogPrefab::CCommonDialogPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_content->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::COMMON_DIALOG_CLOSE); }, EBtnSoundType::Normal);
  SetButton(
      btn_goto,
      [](const engine::ControlInput&) {
        // Copied out of the slot, so the function can itself call g_fnCommonDialog, which replaces
        // the slot, and still run to its end.
        if (CommonDialogFn fn = g_common_dialog_param().btn_func) fn();
        Raise(EVTID::COMMON_DIALOG_CLOSE);
      },
      EBtnSoundType::Normal);
}

void CCommonDialogPrefab::Init() {
  const CCommonDialogParam& param = g_common_dialog_param();
  lb_title->text = param.title.value_or("");
  rlb_goto->text = param.btn_text.value_or("");
  // The piece can be opened again, and without clearing, rows would pile up.
  ClearScrollList(scl_content);
  AddScrollListNode<CCommonDialogItemPrefab>(scl_content, 0, param.context.value_or(""), param.update_context_func);
  // A new row only stores its text; this first refresh puts it into the control without waiting
  // for the timer.
  Refresh();
}

void CCommonDialogPrefab::Refresh() {
  if (const auto* rows = Rows(scl_content->id))
    for (const auto& row : *rows) static_cast<CCommonDialogItemPrefab*>(row.get())->Refresh();
}

// ---------------------------------------------------------------- screen

CCommonDialogUI::CCommonDialogUI(std::string name) : CPiecePopupUI(std::move(name), EVTID::COMMON_DIALOG_CLOSE) {
  SetEventCallback(EVTID::COMMON_DIALOG_OPEN, [this](const engine::EventArgs&) {
    ui_main->Init();
    Init();
  });
}

void CCommonDialogUI::VirtualShow() {
  CCommonPopupUI::VirtualShow();
  // A second show without a hide keeps the running timer.
  if (!timer) timer = CreateTimer(1);
}

void CCommonDialogUI::VirtualHide() {
  CCommonPopupUI::VirtualHide();
  if (timer) DestroyTimer(*timer);
  // Emptied so that the next show makes a new timer.
  timer.reset();
}

void CCommonDialogUI::VirtualTimer(engine::TimerId id, double, double, double, double) {
  if (timer && id == *timer) ui_main->Refresh();
}

SCREEN_MODULE_SETUP(common_dialog, CCommonDialogUI)

}  // namespace game

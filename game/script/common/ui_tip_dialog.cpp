/*
 * Shows a text pop-up at a given position and fits its background to the text. OnOpen reads the
 * kind, position, text and format from the event, fills the body and then shows the screen. The
 * sizes taken at load are the baseline of each fit, so repeated openings do not add up.
 */
#include "game/script/common/ui_tip_dialog.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// A position text of the open event; a text that is no number fails the assertion.
double PositionOf(const engine::EventArgs& args, int n) {
  std::optional<ParsedNumber> v = ParseNumber(args.Text(n));
  g_fnDebugAssert(v.has_value(), "TIP_DIALOG_OPEN: \"" + args.Text(n) + "\" is no position");
  return v->AsDouble();
}

}  // namespace

// ---------------------------------------------------------------- body

CTipDialogPrefab::CTipDialogPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Taken right after loading, because FitToText overwrites the controls' own sizes and the loaded
  // ones could not be read back later.
  desc_w = rlb_desc->width, desc_h = rlb_desc->height;
  outer_w = img_bg_outer->width, outer_h = img_bg_outer->height;
  inner_w = img_bg_inner->width, inner_h = img_bg_inner->height;
}

void CTipDialogPrefab::Init(ETipDialogType kind, double x, double y, const std::string& text,
                            const std::string& /*title*/, std::optional<int> format) {
  g_fnDebugAssert(kind == ETipDialogType::Desc,
                  "CTipDialogPrefab_Init: tip kind " + std::to_string(static_cast<int>(kind)) + " is not shown");
  // The label may still have the size fitted to the previous text, so the loaded size is put back
  // before the new fit.
  rlb_desc->width = desc_w;
  rlb_desc->height = desc_h;
  rlb_desc->text = g_fnStringFormat(text);
  lb_extra->text = "";
  if (format) rlb_desc->format_mode = *format;
  FitToText();
  SetPosition(x, y);
}

void CTipDialogPrefab::FitToText() {
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  metrics.AdjustSize(*rlb_desc);
  // The extra label sits 5 below the description, so the description has to be fitted first.
  lb_extra->y = rlb_desc->y + rlb_desc->height + 5;
  metrics.AdjustSize(*lb_extra);
  const double h = lb_extra->y + lb_extra->height + 16;
  img_bg_inner->width = inner_w;
  img_bg_inner->height = h;
  img_bg_outer->width = outer_w;
  // The outer image grows or shrinks by as much as the inner one. With loaded heights of 120 outer
  // and 100 inner, an h of 150 makes the outer image 170 high.
  img_bg_outer->height = outer_h + (h - inner_h);
  SetSize(inner_w, h);
}

// ---------------------------------------------------------------- screen

CTipDialogUI::CTipDialogUI(std::string name) : CPiecePopupUI(std::move(name), EVTID::TIP_DIALOG_CLOSE) {
  SetEventCallback(EVTID::TIP_DIALOG_OPEN, [this](const engine::EventArgs& a) { OnOpen(a); });
}

void CTipDialogUI::OnOpen(const engine::EventArgs& args) {
  // The tip kinds start at 1, which leaves 0 free to mean Desc.
  const auto kind = args.i == 0 ? ETipDialogType::Desc : static_cast<ETipDialogType>(args.i);
  const double x = PositionOf(args, 1);
  const double y = PositionOf(args, 2);
  std::optional<int> format;
  // Unlike a position, a format text that is not a whole number is skipped without an assertion.
  if (args.HasText(5))
    if (std::optional<ParsedNumber> n = ParseNumber(args.Text(5)); n && n->is_int) format = static_cast<int>(n->i);
  ui_main->Init(kind, x, y, args.Text(3), args.Text(4), format);
  Init();
}

SCREEN_MODULE_SETUP(ui_tip_dialog, CTipDialogUI)

}  // namespace game

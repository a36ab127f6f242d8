/*
 * Shows short messages as a stack of lines that share five numbered slots. TOOLTIP_ADD_MSG makes a
 * line in a free slot, evicting the oldest when there is none, and the line sets its own go flag
 * when its entry curve ends. A shared timer then collects the finished lines and gives their slots
 * back. Each slot number is either in the free queue or held by one line in use, and every way of
 * removing a line must return it.
 */
#include "game/login_res/common/ui_tooltip.h"

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"

namespace game {

CTooltipTextPrefab::CTooltipTextPrefab(engine::Scene* scene, int slot, std::string line_text, int colour_index)
    : CPrefabGui("CTooltipTextPrefab"), unique_idx(slot), text(std::move(line_text)) {
  color_rgba_arr = CTooltipUI::ColourOf(colour_index);
  // The slot number in the name gives each slot a layout of its own, such as
  // "CTooltipTextPrefab3".
  Load(scene, kLayout, "CTooltipTextPrefab" + std::to_string(slot));
  gui->SetModal(true);
  rlb_text->text = text;
  // Read before the tint below overwrites it, so that Destroy can put it back.
  const engine::Color own = rlb_text->foreground.value_or(engine::Color{});
  text_r = own.r, text_g = own.g, text_b = own.b, text_a = own.a;
  const int anim = rlb_text->AddCurve(kCurve, engine::CurveKind::Plain);
  g_fnUtilsGuiSetForegroundColor(rlb_text, color_rgba_arr);
  Visible(true, true);
  // The callback only raises a flag: the line is removed later by VirtualTimer, not from inside
  // its own animation callback.
  SetCurveAnimCallback(rlb_text, anim, [this](int) {
    if (valid) go = true;
  });
  rlb_text->PlayCurve(anim, false, false);
}

void CTooltipTextPrefab::SetY(double y) {
  y_offset = y;
  gui->SetPosition(0, y, 0);
}

void CTooltipTextPrefab::Destroy() {
  valid = false;
  rlb_text->StopCurve();
  rlb_text->foreground = engine::Color{text_r, text_g, text_b, text_a};
  Visible(false);
}

CTooltipUI::CTooltipUI(std::string name) : CUIHiddenController(std::move(name)) {
  unique_no_manage = true;
  SetEventCallback(EVTID::TOOLTIP_ADD_MSG, [this](const engine::EventArgs& a) { OnAdd(a); });
  SetEventCallback(EVTID::TOOLTIP_CLEAR, [this](const engine::EventArgs&) { ClearLines(); });
}

CTooltipUI::~CTooltipUI() {
  // Clearing touches timers and layouts, which need a living engine.
  if (engine::Engine::Exists()) ClearLines();
}

GuiColor CTooltipUI::ColourOf(int index) {
  if (index == static_cast<int>(EToolTipColorType::Red)) return {1.0, 0.0, 0.0, 1};
  if (index == static_cast<int>(EToolTipColorType::Green)) return {91 / 255.0, 251 / 255.0, 7 / 255.0, 1};
  return {1.0, 253 / 255.0, 64 / 255.0, 1};
}

void CTooltipUI::OnAdd(const engine::EventArgs& args) {
  if (!args.HasText(1)) return;
  int colour = static_cast<int>(EToolTipColorType::Yellow);
  // A missing, unreadable or fractional second argument leaves the line yellow.
  if (std::optional<ParsedNumber> n = ParseNumber(args.Text(2)); n && n->is_int) colour = static_cast<int>(n->i);
  if (timer_id == -1) timer_id = CreateTimer(kTick);
  // Runs only when all slots are taken, and stops as soon as the oldest line has given one back.
  while (arr_text_idx.empty() && !arr_text_use.empty()) {
    std::unique_ptr<CTooltipTextPrefab> oldest = std::move(arr_text_use.front());
    arr_text_use.erase(arr_text_use.begin());
    oldest->Destroy();
    arr_text_idx.push_back(oldest->unique_idx);
  }
  // The slot leaves the queue only once its line is made: a line whose layout fails to load
  // keeps the slot free.
  auto line = std::make_unique<CTooltipTextPrefab>(gui_scene, arr_text_idx.front(), args.Text(1), colour);
  arr_text_idx.pop_front();
  arr_text_use.push_back(std::move(line));
  const int n = static_cast<int>(arr_text_use.size());
  // With three lines the heights are 204, 236 and 268: the newest is always at 268 and each older
  // one 32 less.
  for (int i = 1; i <= n; ++i) arr_text_use[static_cast<std::size_t>(i - 1)]->SetY(300 - (n - i + 1) * 32);
}

void CTooltipUI::VirtualTimer(engine::TimerId id, double, double, double, double) {
  if (id != timer_id) return;
  // Going backwards, an erase at i does not shift the lines still to be visited.
  for (int i = static_cast<int>(arr_text_use.size()) - 1; i >= 0; --i) {
    if (!arr_text_use[static_cast<std::size_t>(i)]->go) continue;
    std::unique_ptr<CTooltipTextPrefab> done = std::move(arr_text_use[static_cast<std::size_t>(i)]);
    arr_text_use.erase(arr_text_use.begin() + i);
    done->Destroy();
    arr_text_idx.push_back(done->unique_idx);
  }
  // The timer lives only while lines do; the next message makes a new one.
  if (arr_text_use.empty()) DropTimer();
}

void CTooltipUI::ClearLines() {
  for (auto& line : arr_text_use) {
    arr_text_idx.push_back(line->unique_idx);
    line->Destroy();
  }
  arr_text_use.clear();
  DropTimer();
}

void CTooltipUI::DropTimer() {
  if (timer_id == -1) return;
  DestroyTimer(timer_id);
  // -1 means no timer, so a second call does nothing and OnAdd knows to create one.
  timer_id = -1;
}

SCREEN_MODULE_SETUP(ui_tooltip, CTooltipUI)

}  // namespace game

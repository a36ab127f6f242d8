/*
 * Builds drama nodes whose numbers travel as one semicolon-separated string in the node's param.
 * Both builder classes append to their own drama_table, so nodes stand in call order.
 */
#include "game/script/effect/effect_drama_config.h"

#include <fmt/format.h>

namespace game {

// The wait comes first here but third in the node, after handle and control.
engine::DramaNode g_fnMakeDramaTableEx(double wait, uint64_t handle, int ctrl_id, std::string event, std::string param) {
  return engine::DramaNode{handle, ctrl_id, wait, std::move(event), std::move(param)};
}

engine::DramaNode g_fnMakeDramaTable() { return g_fnMakeDramaTableEx(0, 0, -1, "empty", ""); }

void CProgressBarNumDrama::AddProgressValue(uint64_t handle, int ctrl_id, double from, double to, int wraps,
                                            double time, const std::string& event_name) {
  drama_table.push_back(g_fnMakeDramaTableEx(0, handle, ctrl_id, "progressbar_moving",
                                             fmt::format("{:.6f};{:.6f};{};{:.6f};{}", from, to, wraps, time, event_name)));
}

// Counting from 10 to 25 with text "x" and no time gives "10;25;x;1.000000" at the default
// label_speed.
void CLabelNumAnimDrama::AddOneLabel(uint64_t handle, int ctrl_id, int64_t from, int64_t to, const std::string& text,
                                     std::optional<double> time) {
  drama_table.push_back(g_fnMakeDramaTableEx(0, handle, ctrl_id, "label_value",
                                             fmt::format("{};{};{};{:.6f}", from, to, text, time.value_or(label_speed))));
}

// Uses label_speed as it stands at this call; a later change does not reach nodes already added.
void CLabelNumAnimDrama::EndExpAnim() { drama_table.push_back(g_fnMakeDramaTableEx(label_speed, 0, -1, "empty", "")); }

}  // namespace game

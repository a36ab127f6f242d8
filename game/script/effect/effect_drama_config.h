// Drama nodes and the two builders of counting nodes: progress bars that run past full a
// number of times, and labels that count from one number to another.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui.h"

namespace game {

engine::DramaNode g_fnMakeDramaTableEx(double wait, uint64_t handle, int ctrl_id, std::string event, std::string param);
// Wait 0, handle 0, control -1, "empty", "".
engine::DramaNode g_fnMakeDramaTable();

class CProgressBarNumDrama {
 public:
  // A "progressbar_moving" node with wait 0: from and to as shares, wraps passes past full.
  void AddProgressValue(uint64_t handle, int ctrl_id, double from, double to, int wraps, double time,
                        const std::string& event_name);
  std::vector<engine::DramaNode> drama_table;
};

class CLabelNumAnimDrama {
 public:
  // A "label_value" node with wait 0; a missing time takes label_speed.
  void AddOneLabel(uint64_t handle, int ctrl_id, int64_t from, int64_t to, const std::string& text,
                   std::optional<double> time = {});
  // A pause of label_speed, so that the drama ends after the counting.
  void EndExpAnim();
  std::vector<engine::DramaNode> drama_table;
  double label_speed = 1;
};

}  // namespace game

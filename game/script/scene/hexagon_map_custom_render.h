// An overlay on one hexagonal map that fills a set of grids with an image in one colour; the
// world-map state's view-area overlay.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/hexmap/hex_map.h"

namespace game {

class CHexagonMap;

class CHexagonMapCustomRender {
 public:
  struct Grid {
    int x = 0;
    int y = 0;
  };
  // Made on the map's engine map; without one (a map that is gone) it draws nothing.
  CHexagonMapCustomRender(const CHexagonMap& map, std::string image, std::array<int, 4> rgba);

  // Replaces the highlighted grids.
  void SetDisplayGrid(const std::vector<Grid>& grids);
  void SetActive(bool active);
  bool GetActive() const { return active_; }
  // The engine overlay as drawn; none without a map.
  const std::optional<engine::HexCustomRender>& render() const { return render_; }

 private:
  bool active_ = true;
  std::optional<engine::HexCustomRender> render_;
};

}  // namespace game

/*
 * Forwards to an engine overlay that exists only if the map had its engine map at construction;
 * otherwise grids are ignored and just the active flag is kept.
 */
#include "game/script/scene/hexagon_map_custom_render.h"

#include "game/script/scene/hexagon_map.h"

namespace game {

CHexagonMapCustomRender::CHexagonMapCustomRender(const CHexagonMap& map, std::string image, std::array<int, 4> rgba) {
  if (!map.platform_map()) return;
  render_ = engine::HexCustomRender{std::move(image), rgba, {}, true};
}

void CHexagonMapCustomRender::SetDisplayGrid(const std::vector<Grid>& grids) {
  if (!render_) return;
  std::vector<int> flat;
  flat.reserve(grids.size() * 2);
  for (const Grid& g : grids) {
    flat.push_back(g.x);
    flat.push_back(g.y);
  }
  // The count is in grids, not numbers: (3, 4), (5, 6) pass four ints and 2.
  render_->SetDisplayGrid(flat.data(), static_cast<int>(grids.size()));
}

void CHexagonMapCustomRender::SetActive(bool active) {
  active_ = active;
  if (render_) render_->SetActive(active);
}

}  // namespace game

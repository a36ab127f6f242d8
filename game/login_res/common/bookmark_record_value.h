// Values of the coordinate bookmark records: the operations, the order the bookmark screen lists
// them in, whether a grid still holds what a bookmark saw, and the captured picture's box.
#pragma once
#include <cstdint>
#include <optional>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/bookmark.h"

namespace game {

#define ENUM_ECoordinateOperation(X) \
  X(Delete, 1) \
  X(DeleteAll, 2) \
  X(Top, 3) \
  X(CancelTop, 4)
GAME_DECLARE_ENUM(ECoordinateOperation, ENUM_ECoordinateOperation)

namespace world_record {

// The screen's order: pinned bookmarks first, newest TopTime first, then the others, newest
// CollectionTime first; the lower CoordinateID first where those tie.
bool CoordinateShownBefore(const CProtoCoordinateInfo& a, const CProtoCoordinateInfo& b);

// Whether what stands at a shared bookmark's grid now (the positioning answer) is what the
// bookmark saw: the same TypeID, and for a resource point the same Tid and RoleID, for an
// alliance resource point the same Tid and AllianceId, for a main base the same RoleID.
bool CoordinateSameOccupant(const CProtoCoordinateInfo& shared, const CProtoCoordinateInfo& now);

// A bookmark is refused before sending when the player holds the most bookmarks and the grid
// has none to replace.
bool CoordinateLimitReached(int64_t held, int64_t most, bool grid_has_bookmark);

// The grids an object occupies, as bounds.
struct GridBounds {
  int64_t min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};
struct GridBox {
  int32_t from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  friend bool operator==(const GridBox&, const GridBox&) = default;
};
// The box a bookmark at grid (x, y) captures: the object's footprint around the grid plus one
// grid on every side, or the 3 x 3 grids around it without an object.
GridBox CoordinateArtBox(int32_t x, int32_t y, const std::optional<GridBounds>& object);
// The most objects a captured picture lists.
inline constexpr int kCoordinateArtMaxItems = 50;
// A captured picture is drawn only over a box that spans grids both ways.
bool CoordinateArtDrawable(const CProtoCoordinateCollectionArt& art);
// A drawing depth as the picture carries it: times 10000, rounded down; 0 for a value that is not
// finite, and held within the N32 range.
int32_t CoordinateArtDepth(double depth);

}  // namespace world_record
}  // namespace game

// Stands in for the alliance festival: what the badges and the points activities ask of it.
// The feature that builds the alliance festival deletes this file.
#pragma once
#include <cstdint>
#include <optional>

namespace game {

namespace stand_ins {
// Until built: answers 0, as the festival is never open; the start of the alliance festival's
// current stage in server seconds.
inline int64_t AllianceFestivalStageStartTime() { return 0; }
// Until built: answers false, as the festival is never open; whether the points activities
// list the festival.
inline bool AllianceFestivalCanShow() { return false; }
// Until built: answers none; the festival's activity group.
inline std::optional<int32_t> AllianceFestivalGroupId() { return std::nullopt; }
}  // namespace stand_ins

}  // namespace game

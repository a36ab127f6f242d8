// Stands in for the world map's manager where chat hands it shares.
// The feature that builds the world map's popups (its map manager's share) deletes this file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CChatExParm;

namespace stand_ins {

// Until built (World map: tile popups ... coordinate input): answers a share by sending it at
// once through the chat manager, without the server's position check.
void SandtableShareInfo(int channel, const std::string& content, const std::vector<CChatExParm>& pieces,
                        std::optional<int64_t> system_tid, bool check_position, const std::string& position_info);

}  // namespace stand_ins

}  // namespace game

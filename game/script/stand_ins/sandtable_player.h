// Stands in for the player's world-map march manager: the nest, the marches under way, the
// gathering detail it re-checks and the move to the nest.
// The feature that builds the march manager deletes this file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::stand_ins {

// Until built: answers the fields a test sets, none by default.
struct SSandtablePlayer {
  struct Nest {
    int64_t tid = 0;
    int level = 0;
    int x = 0;
    int y = 0;
  };
  // The player's nest.
  std::optional<Nest> nest;
  // The player's marches, gatherings, scouting runs and transports under way.
  int armies_under_way = 0;
  // A scout march and a transport march of the player under way.
  bool scout_under_way = false;
  bool transport_under_way = false;
  // Recorded: moves to the nest asked, and the spots handed over for the gathering re-check.
  int nest_moves = 0;
  std::vector<std::string> check_collection;
};

SSandtablePlayer& SandtablePlayer();
// Until built: answers by forgetting every field above.
void ResetSandtablePlayer();

// Until built: each answers through the fields above.
std::optional<SSandtablePlayer::Nest> NestInfo();
bool AnyArmyUnderWay();
void GotoNest();
bool CSandtablePlayerMgr_ScoutAvailable();
bool CSandtablePlayerMgr_TransportAvailable();
void CSandtablePlayerMgr_UpdateCheckCollection(const std::string& point_id);

}  // namespace game::stand_ins

/*
 * Answers march questions from one process-wide record, which the move and re-check calls also
 * write to.
 */
#include "game/script/stand_ins/sandtable_player.h"

namespace game::stand_ins {

SSandtablePlayer& SandtablePlayer() {
  static SSandtablePlayer player;
  return player;
}

// Assigns a default record in place, so references taken earlier from SandtablePlayer stay valid
// and see the cleared values.
void ResetSandtablePlayer() { SandtablePlayer() = {}; }

std::optional<SSandtablePlayer::Nest> NestInfo() { return SandtablePlayer().nest; }

bool AnyArmyUnderWay() { return SandtablePlayer().armies_under_way > 0; }

void GotoNest() { ++SandtablePlayer().nest_moves; }

bool CSandtablePlayerMgr_ScoutAvailable() { return !SandtablePlayer().scout_under_way; }

bool CSandtablePlayerMgr_TransportAvailable() { return !SandtablePlayer().transport_under_way; }

void CSandtablePlayerMgr_UpdateCheckCollection(const std::string& point_id) {
  SandtablePlayer().check_collection.push_back(point_id);
}

}  // namespace game::stand_ins

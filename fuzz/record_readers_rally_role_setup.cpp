/*
 * Instantiates the read and fill functions for the classes of the groups RALLY to ROLE_SETUP and
 * returns them as one constant table.
 */
#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/msgprotoclass/territory.h"
#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/msgprotoclass/league.h"
#include "game/login_res/common/msgprotoclass/badge.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "game/login_res/common/msgprotoclass/tech_request.h"
#include "game/login_res/common/msgprotoclass/army.h"
#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/login_res/common/msgprotoclass/role_setup.h"

namespace fuzz_records {

// These groups are joined last, so a class added to any earlier group moves every place here up by
// one, and the seeds that store those places must be written again.
#define GROUPS(X)                                                                         \
  X(RALLY) X(TERRITORY) X(FORTRESS) X(LEAGUE) X(BADGE) X(PROFILE) X(TECH_REQUEST) X(ARMY) \
  X(BATTLE_DATA) X(ROLE_SETUP)

GROUPS(FUZZ_GROUP_READERS)

std::span<const Group> RallyToRoleSetupGroups() {
  static constexpr Group kGroups[] = {GROUPS(FUZZ_GROUP)};
  return kGroups;
}

}  // namespace fuzz_records

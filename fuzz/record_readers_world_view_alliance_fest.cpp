/*
 * Instantiates the read and fill functions for the classes of the groups WORLD_VIEW to
 * ALLIANCE_FEST and returns them as one constant table.
 */
#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/login_res/common/msgprotoclass/march.h"
#include "game/login_res/common/msgprotoclass/scout.h"
#include "game/login_res/common/msgprotoclass/warning.h"
#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_member.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"
#include "game/login_res/common/msgprotoclass/bookmark.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"

namespace fuzz_records {

// The name also makes the seed's file name: WORLD_VIEW is stored as world_view.bin, so renaming a
// group makes the check look for a new file.
#define GROUPS(X)                                                                      \
  X(WORLD_VIEW) X(MARCH) X(SCOUT) X(WARNING) X(ALLIANCE) X(ALLIANCE_MEMBER)            \
  X(ALLIANCE_ADMIN) X(ALLIANCE_HELP) X(ALLIANCE_RELATION) X(BOOKMARK) X(ALLIANCE_FEST)

GROUPS(FUZZ_GROUP_READERS)

std::span<const Group> WorldViewToAllianceFestGroups() {
  // Static because the returned span only points at the table, which must outlive the call.
  static constexpr Group kGroups[] = {GROUPS(FUZZ_GROUP)};
  return kGroups;
}

}  // namespace fuzz_records

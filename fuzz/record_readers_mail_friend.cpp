/*
 * Instantiates the read and fill functions for the classes of the groups MAIL to FRIEND and
 * returns them as one constant table.
 */
#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"
#include "game/login_res/common/msgprotoclass/pve.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/msgprotoclass/task.h"
#include "game/login_res/common/msgprotoclass/activity.h"
#include "game/login_res/common/msgprotoclass/payment.h"
#include "game/login_res/common/msgprotoclass/friend.h"

namespace fuzz_records {

// Entries take no commas: FUZZ_GROUP_READERS ends each with a semicolon and FUZZ_GROUP with a
// comma. A group added here also needs the header that defines its classes.
#define GROUPS(X)                                                                   \
  X(MAIL) X(TECH_BUILDING) X(HERO) X(BATTLE_ATTR) X(PVE) X(PLAYER_PROPERTY) X(TASK) \
  X(ACTIVITY) X(PAYMENT) X(FRIEND)

GROUPS(FUZZ_GROUP_READERS)

std::span<const Group> MailToFriendGroups() {
  static constexpr Group kGroups[] = {GROUPS(FUZZ_GROUP)};
  return kGroups;
}

}  // namespace fuzz_records

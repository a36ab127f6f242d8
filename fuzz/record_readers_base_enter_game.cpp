/*
 * Instantiates the read and fill functions for the classes of the groups BASE to ENTER_GAME and
 * returns them as one constant table.
 */
#include "fuzz/record_readers.h"

#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/recharge.h"
#include "game/login_res/common/msgprotoclass/battle_record.h"
#include "game/login_res/common/msgprotoclass/login.h"
#include "game/login_res/common/msgprotoclass/account.h"
#include "game/login_res/common/msgprotoclass/enter_game.h"

namespace fuzz_records {

// Expanded twice: X(BASE) first defines the array kReadersBASE, then becomes the entry
// Group{"BASE", kReadersBASE}, so a group listed once gets both.
#define GROUPS(X)                                                                       \
  X(BASE) X(ITEM) X(ATTRIBUTE) X(CHAT) X(RECHARGE) X(BATTLE_RECORD) X(LOGIN) X(ACCOUNT) \
  X(ENTER_GAME)

GROUPS(FUZZ_GROUP_READERS)

std::span<const Group> BaseToEnterGameGroups() {
  static constexpr Group kGroups[] = {GROUPS(FUZZ_GROUP)};
  return kGroups;
}

}  // namespace fuzz_records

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

std::span<const Reader> BaseToEnterGameReaders() {
  static constexpr Reader kReaders[] = {
      MSGPROTO_RECORDS_BASE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ITEM(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ATTRIBUTE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_CHAT(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_RECHARGE(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_BATTLE_RECORD(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_LOGIN(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ACCOUNT(FUZZ_RECORD_READER)
      MSGPROTO_RECORDS_ENTER_GAME(FUZZ_RECORD_READER)
  };
  return kReaders;
}

}  // namespace fuzz_records

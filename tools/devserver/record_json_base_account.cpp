// The JSON walks of the base, item, attribute, chat, recharge, battle record, login, account record groups.
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/login_res/common/msgprotoclass/attribute.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/login_res/common/msgprotoclass/recharge.h"
#include "game/login_res/common/msgprotoclass/battle_record.h"
#include "game/login_res/common/msgprotoclass/login.h"
#include "game/login_res/common/msgprotoclass/account.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

// Hands out the class table of eight record groups as a span over a function-local static array,
// so the view stays valid after the return and callers share one table.
std::span<const NamedOps> BaseAccountOps() {
  // Each macro line brings its own commas, hence none between them. Naming a class here is also
  // what instantiates its walks in this unit.
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_BASE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ITEM(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ATTRIBUTE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_CHAT(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_RECHARGE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_BATTLE_RECORD(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_LOGIN(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ACCOUNT(DEVSERVER_RECORD_OPS)
  };
  // The array converts to a span that carries its length.
  return kOps;
}

}  // namespace devserver::record_json_detail

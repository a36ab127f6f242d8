// The JSON walks of the mail, battle attr, pve, player property, task record groups.
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/battle_attr.h"
#include "game/login_res/common/msgprotoclass/pve.h"
#include "game/login_res/common/msgprotoclass/player_property.h"
#include "game/login_res/common/msgprotoclass/task.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> MailPveTaskOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_MAIL(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_BATTLE_ATTR(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_PVE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_PLAYER_PROPERTY(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_TASK(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

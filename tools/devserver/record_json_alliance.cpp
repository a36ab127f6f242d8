// The JSON walks of the alliance, alliance member, alliance admin, alliance help, alliance relation record groups.
#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_member.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> AllianceOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_ALLIANCE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ALLIANCE_MEMBER(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ALLIANCE_ADMIN(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ALLIANCE_HELP(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ALLIANCE_RELATION(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

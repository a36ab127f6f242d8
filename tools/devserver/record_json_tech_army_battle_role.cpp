// The JSON walks of the tech request, army, battle data, role setup record groups.
#include "game/login_res/common/msgprotoclass/tech_request.h"
#include "game/login_res/common/msgprotoclass/army.h"
#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/login_res/common/msgprotoclass/role_setup.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> TechArmyBattleRoleOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_TECH_REQUEST(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ARMY(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_BATTLE_DATA(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ROLE_SETUP(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

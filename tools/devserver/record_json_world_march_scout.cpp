// The JSON walks of the world view, march, scout, warning record groups.
#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/login_res/common/msgprotoclass/march.h"
#include "game/login_res/common/msgprotoclass/scout.h"
#include "game/login_res/common/msgprotoclass/warning.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> WorldMarchScoutOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_WORLD_VIEW(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_MARCH(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_SCOUT(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_WARNING(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

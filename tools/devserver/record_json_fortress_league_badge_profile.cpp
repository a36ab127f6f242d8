// The JSON walks of the fortress, league, badge, profile record groups.
#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/msgprotoclass/league.h"
#include "game/login_res/common/msgprotoclass/badge.h"
#include "game/login_res/common/msgprotoclass/profile.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

// The span points into static storage, so a caller may keep it.
std::span<const NamedOps> FortressLeagueBadgeProfileOps() {
  // The array takes its size from the four class lists, so a class added to one of them gets its
  // entry on the next build.
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_FORTRESS(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_LEAGUE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_BADGE(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_PROFILE(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

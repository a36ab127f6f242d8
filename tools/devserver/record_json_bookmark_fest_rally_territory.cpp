// The JSON walks of the bookmark, alliance fest, rally, territory record groups.
#include "game/login_res/common/msgprotoclass/bookmark.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"
#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/msgprotoclass/territory.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> BookmarkFestRallyTerritoryOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_BOOKMARK(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_ALLIANCE_FEST(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_RALLY(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_TERRITORY(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

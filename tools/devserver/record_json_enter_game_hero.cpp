// The JSON walks of the enter game, tech building, hero record groups.
#include "game/login_res/common/msgprotoclass/enter_game.h"
#include "game/login_res/common/msgprotoclass/tech_building.h"
#include "game/login_res/common/msgprotoclass/hero.h"
#include "tools/devserver/record_json_ops.h"

namespace devserver::record_json_detail {

std::span<const NamedOps> EnterGameHeroOps() {
  static const NamedOps kOps[] = {
      MSGPROTO_RECORDS_ENTER_GAME(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_TECH_BUILDING(DEVSERVER_RECORD_OPS)
      MSGPROTO_RECORDS_HERO(DEVSERVER_RECORD_OPS)
  };
  return kOps;
}

}  // namespace devserver::record_json_detail

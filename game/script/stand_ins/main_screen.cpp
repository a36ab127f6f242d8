#include "game/script/stand_ins/main_screen.h"

#include <memory>

#include "game/script/game_client.h"

namespace game::stand_ins {

void InitNotifyDataMgr() {
  if (g_game_client) g_game_client->mgr_notify_data.reset(std::make_unique<CNotifyDataMgr>());
}

}  // namespace game::stand_ins

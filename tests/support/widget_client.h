// A game client holding what the shared widgets use of it: the player attribute, the friend
// manager, the backpack, the role cache and the alliance managers. Made after the engine, gone
// before it.
#pragma once
#include <memory>

#include "game/game_states.h"
#include "game/script/game_client.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_applicant_list_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/guide/guide_mgr.h"

namespace test_support {

// Owns the one global client, `game::g_game_client`, for the lifetime of a test's object. The
// constructor builds the client with a fresh set of game states and then runs each manager's Init,
// so the client has to be in place before the first of them. The operators hold no pointer of
// their own and read the global at each use. One instance may live at a time, and it can't be
// copied, because the destructor of either would take the client from the other.
class WidgetClient {
 public:
  WidgetClient() {
    // The old client is destroyed before the new one is built; the assignment alone would
    // construct the new one while the old still lived.
    game::g_game_client.reset();
    game::g_game_client = std::make_unique<game::CGameClient>(game::game_states::Make());
    game::player_attribute::Init();
    game::friend_mgr::Init();
    game::back_pack::Init();
    game::other_role_info::Init();
    game::alliance_member_list_mgr::Init();
    game::alliance_applicant_list_mgr::Init();
    game::alliance_territory_mgr::Init();
    game::alliance_data_mgr::Init();
    game::alliance_privilege_mgr::Init();
    game::alliance_gift_mgr::Init();
    game::alliance_relation_mgr::Init();
    game::alliance_flag_mgr::Init();
  }
  ~WidgetClient() {
    game::g_game_client.reset();
    game::guide_mgr::Reset();
  }
  WidgetClient(const WidgetClient&) = delete;
  WidgetClient& operator=(const WidgetClient&) = delete;

  game::CGameClient& operator*() const { return *game::g_game_client; }
  game::CGameClient* operator->() const { return game::g_game_client.get(); }
};

}  // namespace test_support

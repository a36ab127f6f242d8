// A player in the loaded game, for the alliance, points-activity and world-map tests: the game
// stage loaded at the server time kNow with the dictionaries a test reads, the player kRoleId
// (in alliance kAllianceUid when it joins); and the helpers those tests share: the histories
// cleared once the set-up is done, requests counted by id, alliance powers granted, code run as
// one engine call.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/game_client.h"
#include "support/alliance_powers.h"
#include "support/game_road.h"

namespace test_support {

class PlayerInGame : public GameRoad {
 public:
  static constexpr int64_t kNow = 1'700'000'000;
  static constexpr const char* kRoleId = "1001";
  static constexpr const char* kAllianceUid = "5001";

 protected:
  using GameRoad::GameRoad;

  // The boot, the login stage and the game stage with the dictionaries, the player kRoleId.
  void EnterGame(std::initializer_list<const char*> dictionaries) {
    LoadGameAt(kNow, dictionaries);
    Player().role_id = kRoleId;
  }
  // The player in alliance kAllianceUid.
  void JoinAlliance() { Player().alliance_uid = kAllianceUid; }
  // The events raised and the net calls made so far forgotten.
  void ClearHistories() {
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }

  // The alliance powers as the server grants them: each power to the positions listed.
  void Grant(std::initializer_list<std::pair<int, std::vector<int>>> grants) {
    const game::CProtoAlliancePowerList list = PowerList(grants);
    game::g_game_client->mgr_alliance_privilege->InitFromMsg(&list);
  }
  // Runs the function as one engine call, as the engine calls the game; gives what it gives.
  template <class F>
  auto Call(F fn) {
    if constexpr (std::is_void_v<decltype(fn())>) {
      eng_.Call("test", fn);
    } else {
      decltype(fn()) out{};
      eng_.Call("test", [&] { out = fn(); });
      return out;
    }
  }
};

}  // namespace test_support

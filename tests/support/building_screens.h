// A game loaded over the sample tables for the building and research screens: the city as the
// building list sets it, the player's holdings and items put straight in, and helpers to raise
// events, find screens and touch controls.
#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/building_record.h"
#include "support/game_road.h"
#include "support/held_items.h"

namespace test_support {

class BuildingScreens : public GameRoad {
 protected:
  static constexpr int64_t kNow = 1700000000;

  BuildingScreens() = default;
  // Over another copy of the assets (a test's own tables or layouts).
  explicit BuildingScreens(std::filesystem::path root) : GameRoad("Asia/Shanghai", std::move(root)) {}

  // These buildings replace the city's, as the enter reply's building list does.
  static void City(std::initializer_list<game::CProtoBuildingData> records) {
    game::CProtoBuildingList list;
    for (const game::CProtoBuildingData& r : records) list.BuildingData.push_back(r);
    Buildings().InitFromGameMessage(list);
  }
  // The player's holdings of the three resources, and diamonds.
  static void Holds(int64_t each, int64_t diamonds = 0) {
    game::CPlayerAttribute& p = *game::g_game_client->player_attribute;
    p.res_1 = p.res_2 = p.res_3 = each;
    p.diamond_sys = diamonds;
    p.diamond_buy = 0;
  }
  static void Items(const HeldItems& held) { HoldItems(held); }
  void Raise(int id, engine::EventArgs args = {}) {
    eng_.Call("raise", [&] { eng_.events().Raise(id, std::move(args)); });
  }
  void Touch(engine::Control* c) { ASSERT_TRUE(eng_.gui().Touch(*c)); }
  void CloseAll() {
    eng_.Call("close", [] { game::CUIManage::Singleton().CloseStack(); });
  }
  // Forgets the events raised and the requests sent so far.
  void Clear() {
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  template <class T>
  static T& Screen(std::string_view name = T::kTypeName) {
    return *dynamic_cast<T*>(game::CUIManage::Singleton().GetUIController(name));
  }
  static game::CBuildingInfoMgr& Buildings() { return *game::g_game_client->mgr_building_info; }
};

}  // namespace test_support

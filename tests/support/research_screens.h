// A game loaded over the sample tables for the research screens: a research centre at a chosen
// level, the technologies' levels and running research as an enter reply sets them, and helpers
// to raise events, find screens and touch controls.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/tech/tech_mgr.h"
#include "support/building_record.h"
#include "support/game_road.h"

namespace test_support {

class ResearchScreens : public GameRoad {
 protected:
  static constexpr int64_t kNow = 1700000000;

  ResearchScreens() = default;
  // Over another copy of the assets (a test's own tables).
  explicit ResearchScreens(std::filesystem::path root) : GameRoad("Asia/Shanghai", std::move(root)) {}

  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_techs.xml", "/language/lang_buildings.xml", "/language/lang_materials.xml",
                      "/language/lang_heroes.xml", "/language/lang_common_messagebox.xml"});
    free_ = game::g_fnUpgradeVipFreeTime();
    Centre(5);
  }

  // The research centre at that level, with the other base buildings.
  void Centre(int level, uint32_t finish = 0) {
    game::CProtoBuildingList list;
    list.BuildingData = {BuildingRec(1105), BuildingRec(2100 + level, finish), BuildingRec(2203)};
    game::g_game_client->mgr_building_info->InitFromGameMessage(list);
  }
  // Level keys with their finish times, and the running ones, as an enter reply gives them.
  void Techs(const std::vector<std::pair<int32_t, int64_t>>& data, const std::vector<int32_t>& upgrading = {}) {
    game::CProtoTechTreeList list;
    for (int32_t key : upgrading) list.AddTechUpgrading().Value = key;
    for (const auto& [key, finish] : data) {
      game::CProtoTechTreeData& d = list.AddTechTreeData();
      d.Tid = key;
      d.FinishTime = static_cast<uint32_t>(finish);
    }
    Research().InitFromGameMessage(list);
  }
  // The player's holdings of the three resources and diamonds.
  void Holds(int64_t each, int64_t diamonds = 0) {
    game::CPlayerAttribute& p = *game::g_game_client->player_attribute;
    p.res_1 = p.res_2 = p.res_3 = each;
    p.diamond_sys = diamonds;
    p.diamond_buy = 0;
  }
  void Items(std::initializer_list<std::pair<int32_t, int32_t>> held) {
    game::msgproto::List<game::CProtoInventory> items;
    for (const auto& [id, count] : held) {
      game::CProtoInventory& e = items.emplace_back();
      e.TableID = id;
      e.StackNum = count;
    }
    game::g_game_client->mgr_back_pack->InitFromGameMessage(items);
  }
  void Raise(int id, engine::EventArgs args = {}) {
    eng_.Call("raise", [&] { engine::Engine::Get().events().Raise(id, std::move(args)); });
  }
  void Touch(engine::Control* c) { ASSERT_TRUE(eng_.gui().Touch(*c)); }
  void Clear() {
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  template <class T>
  static T& Screen(std::string_view name = T::kTypeName) {
    return *dynamic_cast<T*>(game::CUIManage::Singleton().GetUIController(name));
  }
  static std::size_t StackCount() { return game::CUIManage::Singleton().show_stack.Count(); }
  static game::CTechMgr& Research() { return *game::g_game_client->mgr_tech; }
  static game::CTechItem& Tech(int32_t id) { return *Research().GetItem(id); }

  int64_t free_ = 0;
};

}  // namespace test_support

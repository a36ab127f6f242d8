// A game loaded over the sample tables for the research screens: a research centre at a chosen
// level, and the technologies' levels and running research as an enter reply sets them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/building/upgrade_common.h"
#include "game/script/tech/tech_mgr.h"
#include "support/building_record.h"
#include "support/building_screens.h"

namespace test_support {

class ResearchScreens : public BuildingScreens {
 protected:
  ResearchScreens() = default;
  // Over another copy of the assets (a test's own tables).
  explicit ResearchScreens(std::filesystem::path root) : BuildingScreens(std::move(root)) {}

  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_techs.xml", "/language/lang_buildings.xml", "/language/lang_materials.xml",
                      "/language/lang_heroes.xml", "/language/lang_common_messagebox.xml"});
    free_ = game::g_fnUpgradeVipFreeTime();
    Centre(5);
  }

  // The research centre at that level, with the other base buildings.
  static void Centre(int level, uint32_t finish = 0) {
    City({BuildingRec(1105), BuildingRec(2100 + level, finish), BuildingRec(2203)});
  }
  // Level keys with their finish times, and the running ones, as an enter reply gives them.
  static void Techs(const std::vector<std::pair<int32_t, int64_t>>& data, const std::vector<int32_t>& upgrading = {}) {
    game::CProtoTechTreeList list;
    for (int32_t key : upgrading) list.AddTechUpgrading().Value = key;
    for (const auto& [key, finish] : data) {
      game::CProtoTechTreeData& d = list.AddTechTreeData();
      d.Tid = key;
      d.FinishTime = static_cast<uint32_t>(finish);
    }
    Research().InitFromGameMessage(list);
  }
  static std::size_t StackCount() { return game::CUIManage::Singleton().show_stack.Count(); }
  static game::CTechMgr& Research() { return *game::g_game_client->mgr_tech; }
  static game::CTechItem& Tech(int32_t id) { return *Research().GetItem(id); }

  int64_t free_ = 0;
};

}  // namespace test_support

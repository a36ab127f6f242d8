// The rows of an army pick's army list as tests name them: "army N", "goto_barrack" or
// "research_more_army".
#pragma once
#include <string>
#include <vector>

#include "game/script/army/ui_building_army_main.h"
#include "game/script/sandtable/ui_sandtable_army.h"

namespace test_support {

inline std::vector<std::string> ArmyPickRows(game::CSandtableArmyPrefab& page) {
  std::vector<std::string> out;
  for (int i = 0; i < page.GetScrollListItemCount(page.scl_left); ++i) {
    game::CPrefabGui* row = page.GetScrollListItem(page.scl_left, i);
    if (auto* army = dynamic_cast<game::CSandtableArmyLeftPrefab*>(row))
      out.push_back("army " + std::to_string(army->army_info->army_id));
    else if (auto* unlock = dynamic_cast<game::CBuildingArmyUnlockItemPrefab*>(row))
      out.push_back(unlock->btn_type == game::EArmyUnlockItemType::EditArmy ? "goto_barrack" : "research_more_army");
  }
  return out;
}

}  // namespace test_support

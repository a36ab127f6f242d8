// An alliance power matrix as the server sends it: each power granted to the positions listed.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance_admin.h"

namespace test_support {

inline game::CProtoAlliancePowerList PowerList(std::initializer_list<std::pair<int, std::vector<int>>> grants) {
  game::CProtoAlliancePowerList list;
  for (const auto& [power, positions] : grants) {
    game::CProtoAlliancePower& row = list.AddAlliancePower();
    row.PowerId = power;
    for (int position : positions) {
      game::CProtoAlliancePos2Has& cell = row.AddAlliancePos2Has();
      cell.Position = position;
      cell.HasPower = 1;
    }
  }
  return list;
}

}  // namespace test_support

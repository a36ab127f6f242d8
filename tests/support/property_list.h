// A player property list as the server sends it, from (property id, value) pairs.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/login_res/common/msgprotoclass/player_property.h"

namespace test_support {

template <class Pairs>
game::CProtoPlayerPropertiesList PropertyList(const Pairs& values) {
  game::CProtoPlayerPropertiesList list;
  for (const auto& [id, value] : values) {
    game::CProtoPlayerProperties& p = list.AddPlayerProperties();
    p.PropertyId = id;
    p.Val = std::to_string(value);
  }
  return list;
}

inline game::CProtoPlayerPropertiesList PropertyList(std::initializer_list<std::pair<int32_t, int64_t>> values) {
  return PropertyList<std::initializer_list<std::pair<int32_t, int64_t>>>(values);
}

}  // namespace test_support

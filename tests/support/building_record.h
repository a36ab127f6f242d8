// A building record as the server sends it: level id, finish time and slot.
#pragma once
#include <cstdint>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace test_support {

inline game::CProtoBuildingData BuildingRec(int32_t tid, uint32_t finish = 0, int32_t pos = 0) {
  game::CProtoBuildingData r;
  r.BuildingTid = tid;
  r.FinishTime = finish;
  r.Position = pos;
  return r;
}

}  // namespace test_support

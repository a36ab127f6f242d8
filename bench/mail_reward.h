// One attached item reward of a sample mail, every field set, for the benchmarks' mail boxes.
#pragma once
#include <cstdint>

#include "game/login_res/common/msgprotoclass/item.h"

namespace bench {

inline void FillItemReward(game::CProtoAbstractItem& item, int32_t table_id, int64_t count) {
  item.Type = 3;
  item.TableID = table_id;
  item.Num = count;
  item.IsHero2Item = 0;
  item.Parm1 = 0;
  item.Parm2 = 0;
  item.Parm3 = 0;
  item.Parm4 = 0;
  item.Parm5 = 0;
}

}  // namespace bench

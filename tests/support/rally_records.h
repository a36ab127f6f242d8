// Rally records for tests: a rally of a side and status between a sponsor and a target role, and
// one troop of it.
#pragma once
#include <vector>

#include "game/login_res/common/msgprotoclass/rally.h"

namespace test_support {

inline game::CProtoRallyMarchInfo RallyTroop(const char* role, const char* march, int32_t start, int32_t end) {
  game::CProtoRallyMarchInfo t;
  t.RoleId = role;
  t.MarchId = march;
  t.StartTime = start;
  t.EndTime = end;
  t.PowerVal = "1200";
  return t;
}

// Waiting from 10 s before to 100 s after 1700000000, for 5 troops, on a main base.
inline game::CProtoRallyInfo RallyRec(const char* id, int side, int status, const char* sponsor, const char* target,
                                      std::vector<game::CProtoRallyMarchInfo> troops = {}) {
  game::CProtoRallyInfo r;
  r.SeeType = side;
  r.RallyId = id;
  r.Status = status;
  r.RoleId = sponsor;
  r.TargetId = target;
  r.TargetSpotType = 1;
  r.LimitCount = 5;
  r.LimitPower = 100;
  r.StartTime = 1700000000 - 10;
  r.EndTime = 1700000000 + 100;
  r.FormX = 4;
  r.FormY = 5;
  r.ToX = 8;
  r.ToY = 9;
  r.AllianceId = "0";
  for (auto& t : troops) r.RallyMarchInfo.push_back(t);
  return r;
}

}  // namespace test_support

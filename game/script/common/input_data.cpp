/*
 * Measures how far a touch has strayed from its start and holds the touches in progress by key in
 * a map that owns them.
 */
#include "game/script/common/input_data.h"

#include "game/launch_res/debug/launch_debug.h"

namespace game {

bool CInputMsgData::CheckInFaultTolerantLen(double x, double y, double limit) const {
  const double dx = x - start_pos_x;
  const double dy = y - start_pos_y;
  // With the limit 300, an offset of (10, 14) gives 296 and passes, while (10, 15) gives 325 and
  // fails.
  return dx * dx + dy * dy < limit;
}

bool CInputMsgData::CheckBattleInFaultTolerantLen(double x, double y) const {
  return CheckInFaultTolerantLen(x, y, kBattleTolerance);
}

bool CInputMsgData::CheckNormalInFaultTolerantLen(double x, double y) const {
  return CheckInFaultTolerantLen(x, y, kNormalTolerance);
}

void CInputMsgMgr::AddData(std::unique_ptr<CInputMsgData> data) {
  g_fnDebugAssert(data != nullptr, "CInputMsgMgr_AddData: no touch");
  const int64_t key = data->key;
  // emplace would keep an existing entry, so the old touch is erased first, which ends pointers to
  // it from GetDataByKey.
  map_input_data.erase(key);
  map_input_data.emplace(key, std::move(data));
}

CInputMsgData* CInputMsgMgr::GetDataByKey(int64_t key) const {
  auto it = map_input_data.find(key);
  return it == map_input_data.end() ? nullptr : it->second.get();
}

void CInputMsgMgr::SetCurPosByKey(int64_t key, double x, double y) {
  if (CInputMsgData* data = GetDataByKey(key)) data->SetCurPos(x, y);
}

}  // namespace game

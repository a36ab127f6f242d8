// The touches in progress, each with where it began and where it is now, and whether a touch
// has stayed close enough to its start to count as a tap.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace game {

class CInputMsgData {
 public:
  // Squared distances in screen units.
  static constexpr double kBattleTolerance = 8000;
  static constexpr double kNormalTolerance = 300;

  CInputMsgData(int64_t key, double x, double y)
      : key(key), start_pos_x(x), start_pos_y(y), cur_pos_x(x), cur_pos_y(y) {}

  std::pair<double, double> GetStartPos() const { return {start_pos_x, start_pos_y}; }
  std::pair<double, double> GetCurPos() const { return {cur_pos_x, cur_pos_y}; }
  void SetCurPos(double x, double y) {
    cur_pos_x = x;
    cur_pos_y = y;
  }
  // Whether (x, y) lies less than the squared distance limit from the start.
  bool CheckInFaultTolerantLen(double x, double y, double limit) const;
  bool CheckBattleInFaultTolerantLen(double x, double y) const;
  bool CheckNormalInFaultTolerantLen(double x, double y) const;

  int64_t key;
  double start_pos_x, start_pos_y;
  double cur_pos_x, cur_pos_y;
};

class CInputMsgMgr {
 public:
  using Map = std::map<int64_t, std::unique_ptr<CInputMsgData>>;

  void CleanInputData() { map_input_data.clear(); }
  void DeleteDataByKey(int64_t key) { map_input_data.erase(key); }
  // Replaces any touch of the same key; a missing touch fails the assertion.
  void AddData(std::unique_ptr<CInputMsgData> data);
  CInputMsgData* GetDataByKey(int64_t key) const;
  const Map& GetInputMap() const { return map_input_data; }
  // Nothing for a key that is not held.
  void SetCurPosByKey(int64_t key, double x, double y);
  bool CheckIsEmpty() const { return map_input_data.empty(); }
  std::size_t GetInputNum() const { return map_input_data.size(); }

  Map map_input_data;
};

}  // namespace game

// The tutorial manager: the bridge to the engine's step runner. It loads the saved progress at
// entry, reports guide starts and finishes to the server, keeps the talk and highlight queues
// the overlays pop, runs the actions' timers, finds the nearest other base and resource point,
// and drives the recommended-task guides.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "engine/event/events.h"
#include "game/script/game_enum.h"

namespace game {

class CHexaObject;

struct CGuideTalkInfo {
  bool is_lefttalk = false;
  double start_time = 0;
  std::string charname;
  std::string talk_content;
  bool left_show = false;
  bool play_left_in_ani = false;
  bool play_left_out_ani = false;
  std::string image_left;
  double left_scale_x = 1;
  bool right_show = false;
  bool play_right_in_ani = false;
  bool play_right_out_ani = false;
  std::string image_right;
  double right_scale_x = 1;

  // From the fields a step gives (texts); a missing or unreadable field keeps its default.
  static CGuideTalkInfo FromFields(const std::vector<std::pair<std::string, std::string>>& fields);
};

// One screen rectangle to highlight, recomputed from its source.
class CGuideMaskInfo {
 public:
  enum class Source { UIPath, ResBuilding, Building, HexaObject, BattleArea };
  static CGuideMaskInfo CreateByPath(std::string path);
  static CGuideMaskInfo CreateByResBuilding(int slot);
  static CGuideMaskInfo CreateByBuilding(int kind, int slot);
  static CGuideMaskInfo CreateByHexaObject(std::weak_ptr<CHexaObject> object);
  static CGuideMaskInfo CreateByBattleArea(double x, double y, double w, double h);

  // Recomputes the rectangle; a source that does not resolve leaves it as it was.
  void Update();
  // Whether the source resolves now: its control shows, its building or map object stands, or a
  // battle's camera is there. A highlight of a target that is gone keeps nothing out.
  bool Present() const;

  double x = 0, y = 0, w = 0, h = 0;
  Source source = Source::UIPath;
  std::string path;
  int kind = 0, slot = 0;
  std::weak_ptr<CHexaObject> object;
  double ax = 0, ay = 0, aw = 0, ah = 0;  // the battle area

 private:
  void Project(double px, double py, double minx, double miny, double maxx, double maxy,
               const std::function<std::pair<double, double>(double, double)>& to_screen);
};

class CGuideMgr {
 public:
  struct RecommendTask {
    int64_t task_id = 0;
    int guide_info_id = 0;
    bool first_open = true;
    int first_open_trigger = 0;
    std::function<void()> second_open_trigger;
    std::vector<int> complete_triggers;
    std::function<bool(int event, const engine::EventArgs& args)> complete_check_func;
  };

  static constexpr int kLastGuideInfoId = 180;

  CGuideMgr();
  ~CGuideMgr();
  CGuideMgr(const CGuideMgr&) = delete;
  CGuideMgr& operator=(const CGuideMgr&) = delete;

  void InitGuideFromGameMessage(const std::string& progress);
  int GetCurrentGuideInfoId() const;
  bool IsInGuide() const { return GetCurrentGuideInfoId() != -1; }
  bool IsGuideInfoFinished(int guide_info_id) const;
  bool IsAllGuideInfoFinished() const { return IsGuideInfoFinished(last_guide_info_id); }
  double GetMaskDelayOnOpenUI() const;

  engine::TimerId CreateTimer(std::function<void(engine::TimerId)> fn, double interval, int count = -1,
                              bool flag = false);
  void DestroyTimer(engine::TimerId timer);
  void Wait(double seconds);

  void ClearGuideTalk() { queue_guide_talk_info.clear(); }
  void PushbackGuideTalkInfo(CGuideTalkInfo info) { queue_guide_talk_info.push_back(std::move(info)); }
  std::optional<CGuideTalkInfo> PopupGuideTalkInfo();
  void PushbackGuideMaskInfoByUIPath(std::string path);
  void PushbackGuideMaskInfoOfResBuilding(int slot);
  void PushbackGuideMaskInfoOfBuilding(int kind, int slot);
  void PushbackGuideMaskInfoOfHexaObject(std::weak_ptr<CHexaObject> object);
  void PushbackGuideMaskInfoOfBattleArea(double x, double y, double w, double h);
  std::optional<CGuideMaskInfo> PopupGuideMaskInfo();

  std::shared_ptr<CHexaObject> GetNearestOtherbase() const { return nearest_other_base.lock(); }
  std::shared_ptr<CHexaObject> GetNearestResPoint() const { return nearest_res_point.lock(); }

  bool CheckRecommendTask(int64_t task_id) const;
  bool IsRecommendTaskInGuide(int64_t task_id);
  const RecommendTask* FindRecommendTask(int64_t task_id) const;

  std::map<int64_t, RecommendTask> recommend_task_map;
  std::optional<engine::TimerId> guide_wait_timer;
  std::map<engine::TimerId, std::function<void(engine::TimerId)>> guide_timer_func_map;
  int last_guide_info_id = kLastGuideInfoId;
  std::deque<CGuideTalkInfo> queue_guide_talk_info;
  std::deque<CGuideMaskInfo> queue_guide_mask_info;

 private:
  void OnEvent(int id, const engine::EventArgs& args);
  void OnTimer(engine::TimerId timer);
  void SendGuide(int msg_id, const char* name, int guide_info_id);
  void CheckNearest();
  void OnMissionStart(int64_t task_id);
  void OnActionStart(int index);
  void CheckComplete(int id, const engine::EventArgs& args);
  bool RefreshFirstOpen(RecommendTask& task);

  std::weak_ptr<CHexaObject> nearest_other_base, nearest_res_point;
};

namespace guide_mgr {
// The module's load, once game/guide/guide_registry has handed the runner its registry: puts
// CGuideMgr on the game client. Reset forgets the runner's guides and switches it off.
void Init();
void Reset();
}  // namespace guide_mgr

}  // namespace game

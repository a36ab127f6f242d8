// Stands in for the main screen and settings: the local notifications, the fly screen and the
// resource bar.
// The feature that builds the main screen and settings deletes this file.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

// Until built: answers by recording what is scheduled and cancelled, under the id plus a sub-kind
// (0: none); one local-notification entry. A schedule answers the moment asked for, or `earliest`
// when that is later, as the notification service keeps its minimum interval.
class CNotifyData {
 public:
  std::optional<int64_t> OnNotifyTriggered(int64_t server_time, int sub_kind = 0, const std::string& argument = "") {
    const int64_t moment = earliest && *earliest > server_time ? *earliest : server_time;
    log.push_back("schedule " + std::to_string(moment) + Suffix(sub_kind, argument));
    if (sub_kind == 0) pending = moment;
    else pending_sub[sub_kind] = moment;
    return moment;
  }
  void CancelNotify(int sub_kind = 0) {
    log.push_back("cancel" + Suffix(sub_kind, ""));
    if (sub_kind == 0) pending.reset();
    else pending_sub.erase(sub_kind);
  }
  std::optional<int64_t> earliest;
  std::optional<int64_t> pending;
  std::map<int, int64_t> pending_sub;
  std::vector<std::string> log;

 private:
  static std::string Suffix(int sub_kind, const std::string& argument) {
    if (sub_kind == 0 && argument.empty()) return "";
    return " sub " + std::to_string(sub_kind) + (argument.empty() ? "" : " " + argument);
  }
};

// Until built: answers one recording entry per kind of ENotifyData (Tili is 5).
class CNotifyDataMgr {
 public:
  static constexpr int kTili = 5;
  CNotifyData& GetNotifyData(int kind) { return entries[kind]; }
  std::map<int, CNotifyData> entries;
};

// Until built: answers what the fly screen is handed of one flying piece.
struct CFlyPiece {
  double start_x = 0, start_y = 0;
  double target_x = 0, target_y = 0;
  double time = 0;
  int kind = 0;  // EFlyItemType: Gold 1, Diamond 2
  int64_t item_id = 0;
  bool short_brake = false;
  int direction = 1;  // EFlyItemDirection
  std::string end_text;
  double start_scale = 0.55, end_scale = 0.55;
};

// Until built: answers the burst piece, shown at its point with its icon hidden and its particle
// fired; the latest burst is the one piece.
class CControlFlyStartPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CControlFlyStartPrefab";
  static constexpr const char* kLayout = "/gui/fly_ui.gui";
  explicit CControlFlyStartPrefab(engine::Scene* scene);
  engine::Control* img_icon = nullptr;  // 1
  engine::Control* par_fly = nullptr;   // 2
};

// Until built: answers the burst, and each piece landing at its target once 0.98 of its time has
// passed, without drawing its way: MAIN_COIN_FIRE for gold, MAIN_DIAMOND_FIRE for diamonds, then
// its end action, when given, once with the end text. The burst hides when no piece is left in
// flight. The main screen's fly screen.
class CControlFlyUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CControlFlyUI";
  static constexpr double kLandsAt = 0.98;
  using EndFn = std::function<void(const std::string& end_text)>;
  explicit CControlFlyUI(std::string name);

  void StartNewStartPos(double x, double y);
  void StartNewFly(const CFlyPiece& piece, EndFn end);

  CControlFlyStartPrefab* start_piece = nullptr;
  std::vector<CFlyPiece> started;
  std::vector<CFlyPiece> landed;
  int flying = 0;

 protected:
  void VirtualShow() override {}
  void VirtualHide() override {}

 private:
  void Land(const CFlyPiece& piece, const EndFn& end);
  // Landings still due when the screen goes find it gone.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Until built: answers the resource bar's layout alone, with its coin and diamond images, as
// nothing fills the counters.
class CMainBaseInfoPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainBaseInfoPrefab";
  static constexpr const char* kLayout = "/gui/main_base_info.gui";
  explicit CMainBaseInfoPrefab(engine::Scene* scene);
  engine::Control* img_coin = nullptr;     // 402
  engine::Control* img_diamond = nullptr;  // 502
};

// Until built: answers the bar piece alone; the main screen's resource bar.
class CMainBaseInfoUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CMainBaseInfoUI";
  explicit CMainBaseInfoUI(std::string name);
  CMainBaseInfoPrefab* main_base_info = nullptr;

 protected:
  void VirtualShow() override {}
  void VirtualHide() override {}
};

namespace stand_ins {
// Until built: answers the module set-up by putting a recording notification manager on the game
// client and registering the fly screen and the resource bar.
void InitMainScreen();
}  // namespace stand_ins

}  // namespace game

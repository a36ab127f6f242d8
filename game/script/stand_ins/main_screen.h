// Stands in for the main screen's flying rewards: the fly screen.
// The feature that builds the flying rewards deletes this file.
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
#define PREFAB_CONTROLS_CControlFlyStartPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                                  \
  ONE(par_fly, Particle, 2)
class CControlFlyStartPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CControlFlyStartPrefab";
  static constexpr const char* kLayout = "/gui/fly_ui.gui";
  explicit CControlFlyStartPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CControlFlyStartPrefab)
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

namespace stand_ins {
// Until built: answers the module set-up by registering the fly screen.
void InitMainScreen();
}  // namespace stand_ins

}  // namespace game

// The city view: a game state of its own that builds the city's scene objects from the scene
// configuration, keeps them current every tick, and turns a tap on a building into the event
// that opens its screen.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_state.h"
#include "game/script/input_click_judge.h"
#include "game/script/main_base/main_base_object.h"
#include "game/script/main_camera.h"
#include "game/script/scene/scene.h"

namespace game {

class CGameStateMainBase : public CGameState {
 public:
  static constexpr const char* kSceneConfig = "/new_scene_content/main_base";

  CGameStateMainBase();
  ~CGameStateMainBase() override;

  bool VirtualIsLoadStateEnd() override { return load_state_end_; }

  // The first object of the kind and slot; none while the scene is not loaded.
  std::shared_ptr<CMainBaseObject> GetObject(EMainBaseObjectType type, int slot) const;
  void LockCameraInput();
  void UnlockCameraInput();

  // Parsed on the first entry and kept.
  std::optional<SSceneConfig> scene_content_data;
  // The city's camera while the scene is loaded; the tutorial reads it.
  std::unique_ptr<CMainCamera> camera;
  std::vector<std::shared_ptr<CMainBaseObject>> array_object;
  std::vector<std::shared_ptr<CActionalObject>> array_decoration;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;
  void VirtualHandleInput(int kind, int action, int button, double x, double y) override;
  void VirtualTick() override;

 private:
  void LoadSceneContentData();
  void AddProloadActionalCommand();
  void LoadScene();
  void CleanScene();
  bool PickGraphics(double x, double y);

  bool load_state_end_ = false;
  std::unique_ptr<CInputClickJudge> click_judge_;
  CStateReturnRecord return_record_;
};

// The city view state of the game client; none before the game loads.
CGameStateMainBase* g_fnGetMainBaseState();

}  // namespace game

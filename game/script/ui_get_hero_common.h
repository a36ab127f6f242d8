// The pop-up that presents heroes the player has just obtained: a queue of owned heroes shown one
// after another, each a full-screen reveal of its bust and name that a touch dismisses.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/hero/hero_info_mgr.h"
#include "layouts/hero_composing_result_hero.h"

namespace game {

// Raises GET_HERO_COMMON_ADD once per id, in order.
void g_fnOpenGetHeroArrays(const std::vector<int64_t>& hero_ids);

// The reveal: the hero's image and name with arrows, particles and a title, over its own opaque
// full-screen back button.
#define PREFAB_CONTROLS_CDiscoveryResultLeaderBigIconPrefab LAYOUT_hero_composing_result_hero
class CDiscoveryResultLeaderBigIconPrefab : public CPrefabGui {
  PREFAB_PIECE(CDiscoveryResultLeaderBigIconPrefab, "/gui/hero_composing_result_hero.gui")
  static constexpr const char* kSoundStart = "/sound/gethero_bgl.wav";
  static constexpr const char* kSoundName = "/sound/gethero_showname.wav";

  CDiscoveryResultLeaderBigIconPrefab(engine::Scene* scene, std::string name);

  void ShowContent(const std::string& image, const std::string& name, int64_t id);
  void StartDisplay();

  int64_t hero_id = 0;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;

 private:
  std::vector<engine::Control*> Content() const;
  std::vector<int> sound_calls_;
};

class CGetHeroCommonPrefab final : public CDiscoveryResultLeaderBigIconPrefab {
 public:
  explicit CGetHeroCommonPrefab(engine::Scene* scene);

 protected:
  void VirtualShowed() override;
};

class CGetHeroCommonUI final : public CUIBaseController {
  PREFAB_SCREEN(CGetHeroCommonUI)

  std::deque<HeroPtr> arr_hero;
  bool playing = false;
  engine::TimerId play_timer = -1;
  CGetHeroCommonPrefab* hero_prefab = nullptr;

 protected:
  SCREEN_SHOW_HIDE
  void VirtualTimer(engine::TimerId timer_id, double v1, double elapsed, double v3, double v4) override;

 private:
  void Next();
};

SCREEN_MODULE(ui_get_hero_common)

}  // namespace game

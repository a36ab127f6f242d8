// The level-up queue and the level-up tip: level-ups of buildings, technologies, heroes and the
// VIP rank wait in the queue and are shown one at a time as a full-screen timed celebration.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"

namespace game {

// Raises UPGRADE_SUC_DETAIL_OPEN with the kind and the five values.
void g_fnOpenUpgradeDetailUI(int kind, const std::array<std::string, 5>& values);

// The kinds of the level-up popup.
#define ENUM_ETipUpgradeType(X) \
  X(Building, 1)                \
  X(Tech, 2)                    \
  X(Hero, 3)                    \
  X(Vip, 4)
GAME_DECLARE_ENUM(ETipUpgradeType, ENUM_ETipUpgradeType)

// What the level-up tips show of a building and of a technology. The buildings and the
// technologies stand above the common screens and each hands its reader down at its module load.
namespace tip_upgrade {
struct SBuildingShown {
  std::string name;
  std::optional<std::string> image;  // none without the building in the city
};
// The building of a kind at a position, or the kind's name alone when the city lacks it.
using BuildingReader = SBuildingShown (*)(int64_t type_id, int64_t position);
struct STechShown {
  std::string name;
  bool hide_level = false;
  int64_t level = 0;
  std::string image;
};
// None for an id that names no technology.
using TechReader = std::optional<STechShown> (*)(int64_t id);
void HandDownBuildings(BuildingReader read);
void HandDownTechs(TechReader read);
}  // namespace tip_upgrade

// One queued level-up: a kind of ETipUpgradeType and its five values ("" where the kind has none).
struct CUpgradeEffectInfo {
  int upgrade_type = 0;
  std::array<std::string, 5> values;
};

class CUpgradeEffectMgr {
 public:
  static constexpr int kVip = 4;
  using Values = std::array<std::string, 5>;

  // Queues; plays at once when it is the only entry, the state is Main or MainBase and the
  // loading screen is not showing.
  void AddEffect(int upgrade_type, Values values);
  // Opens the head (which stays queued), or raises UPGRADE_SUC_DETAIL_CLOSE with none.
  void PlayerEffect();
  // position counts from 1; one outside the queue removes nothing.
  void RemoveEffect(int position);

  std::vector<CUpgradeEffectInfo> arr_upgrade_effect;
};

// What every tip piece shares: the close button, the drama and the end step, run once per tip.
#define PREFAB_CONTROLS_CTipUpgradePrefabBase(ONE, ARRAY) \
  ONE(btn_close, Button, 4)
class CTipUpgradePrefabBase : public CPrefabGui {
 public:
  CTipUpgradePrefabBase(std::string_view type_name, engine::Scene* scene, std::string_view layout, std::string name);

  // Finishes the running drama at once, then the end step.
  void OnClose();

  PREFAB_CONTROLS(PREFAB_CONTROLS_CTipUpgradePrefabBase)
  std::vector<engine::DramaNode> drama_table;
  std::optional<int> drama_id;
  bool ended = false;

 protected:
  // A node's target that is the layout itself.
  static constexpr const engine::Control* kWholeLayout = nullptr;

  engine::DramaNode Node(const engine::Control* control, const char* event, std::string param = "") const;
  engine::DramaNode Pause(double wait) const;
  // A fade-out node for each control, in that order.
  void FadeOut(std::initializer_list<const engine::Control*> controls);
  // Plays drama_table with the end step as its end.
  void PlayDrama();
  void EndStep();
};

#define PREFAB_CONTROLS_CTipUpgradeBuildingPrefab(ONE, ARRAY) \
  ONE(img_bg, Image, 0)                                       \
  ONE(lb_level, Label, 1)                                     \
  ONE(lb_finish, ExLabel, 6)                                  \
  ONE(img_building, Image, 7)                                 \
  ONE(par_left, Particle, 100)                                \
  ONE(par_right, Particle, 102)                               \
  ONE(par_stars, Particle, 103)                               \
  ONE(par_ring, Particle, 104)
class CTipUpgradeBuildingPrefab final : public CTipUpgradePrefabBase {
  PREFAB_PIECE(CTipUpgradeBuildingPrefab, "/gui/upgrade_building.gui")
  CTipUpgradeBuildingPrefab(engine::Scene* scene, std::string name, int64_t type_id, int64_t position, int64_t level);

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CTipUpgradeTechPrefab(ONE, ARRAY) \
  ONE(lb_level, Label, 1)                                 \
  ONE(lb_finish, ExLabel, 6)                              \
  ONE(img_tech, Image, 7)                                 \
  ONE(par_glow, Particle, 10)                             \
  ONE(par_wings, Particle, 20)                            \
  ONE(img_wing_left, Image, 21)                           \
  ONE(img_wing_right, Image, 22)                          \
  ONE(img_wing_up, Image, 23)                             \
  ONE(img_wing_down, Image, 24)                           \
  ONE(img_centre, Image, 25)                              \
  ONE(par_burst, Particle, 30)
class CTipUpgradeTechPrefab final : public CTipUpgradePrefabBase {
  PREFAB_PIECE(CTipUpgradeTechPrefab, "/gui/upgrade_tech.gui")
  CTipUpgradeTechPrefab(engine::Scene* scene, std::string name, int64_t tech_id);

  int64_t tech_id = 0;

 protected:
  void VirtualShowed() override;

 private:
  void Fill();
};

// Each level step pops the gain of one of the gain labels.
#define PREFAB_CONTROLS_CTipUpgradeHeroPrefab(ONE, ARRAY) \
  ONE(img_bust, Image, 7)                                 \
  ONE(pgb_exp, Progress, 8)                               \
  ONE(lb_level, ExLabel, 9)                               \
  ONE(par_back, Particle, 10)                             \
  ONE(lb_hp, Label, 11)                                   \
  ONE(par_front, Particle, 20)                            \
  ONE(lb_atk, Label, 21)                                  \
  ARRAY(lb_gain, Label, 30, 10)                           \
  ONE(par_level, Particle, 50)
class CTipUpgradeHeroPrefab final : public CTipUpgradePrefabBase {
  PREFAB_PIECE(CTipUpgradeHeroPrefab, "/gui/upgrade_hero.gui")
  CTipUpgradeHeroPrefab(engine::Scene* scene, std::string name, int64_t hero_id, int64_t level, int64_t hp,
                        int64_t attack, double share);

  // One level step, at each pass of the bar past full.
  void LevelStep();
  // The passes of its bar not yet seen.
  int PassesLeft() const { return std::max(around - passes_seen, 0); }

  int64_t hero_id = 0;
  int64_t last_lv = 0, last_hp = 0, last_dp = 0;
  double last_exp = 0;
  int index = 1;
  int threshold_value = 9;
  int64_t pre_lv = 1;
  int around = 0;
  int64_t fianl_up_lv = 0;
  std::array<std::optional<int>, 3> label_drama{};
  int passes_seen = 0;

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CTipUpgradeVIPPrefab(ONE, ARRAY) \
  ONE(img_left, Image, 100)                              \
  ONE(img_right, Image, 101)                             \
  ONE(img_vip_before, Image, 102)                        \
  ONE(lb_before, ExLabel, 103)                           \
  ONE(img_vip_after, Image, 104)                         \
  ONE(lb_after, ExLabel, 105)                            \
  ONE(img_bg, Image, 106)                                \
  ARRAY(par_stars, Particle, 107, 3)
class CTipUpgradeVIPPrefab final : public CTipUpgradePrefabBase {
  PREFAB_PIECE(CTipUpgradeVIPPrefab, "/gui/upgrade_vip.gui")
  CTipUpgradeVIPPrefab(engine::Scene* scene, std::string name, const std::string& before, const std::string& after);

 protected:
  void VirtualShowed() override;
};

class CTipUpgradeUI final : public CFramedScreen {
  PREFAB_SCREEN(CTipUpgradeUI)
  ~CTipUpgradeUI() override;

  std::unique_ptr<CTipUpgradePrefabBase> detail;

 protected:
  SCREEN_SHOW_HIDE

 private:
  void Open(const engine::EventArgs& args);
  void Drop(std::unique_ptr<CTipUpgradePrefabBase> piece);
  // The piece whose end step is running may be replaced from inside it: it is kept until the
  // next replacement.
  std::unique_ptr<CTipUpgradePrefabBase> retired_;
  int serial_ = 0;
  // Passes a replaced hero tip's bar still raises: they reach the screen after the next piece
  // has started, and are not that piece's.
  int passes_to_skip_ = 0;
  std::optional<int> enter_call_;
};

SCREEN_MODULE(ui_tip_upgrade)

}  // namespace game

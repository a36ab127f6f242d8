// The resource transport to an ally's base: one slider row per resource kind within the
// transport capacity, the share that arrives, and the send.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"
#include "layouts/sandtable_yunshu.h"
#include "layouts/sandtable_yunshu_item.h"

namespace game {

// Whole-number transport figures: the share is a whole percent.
namespace sandtable_transport {
int64_t Arriving(int64_t total, int64_t share_percent);
inline int64_t Loss(int64_t total, int64_t share_percent) { return total - Arriving(total, share_percent); }
}  // namespace sandtable_transport

#define PREFAB_CONTROLS_CSandtableTransportItemPrefab LAYOUT_sandtable_yunshu_item
class CSandtableTransportItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableTransportItemPrefab)
  static constexpr double kTrackStart = 70, kTrackLength = 180;
  using ChangeFn = std::function<void(int64_t amount, int kind)>;
  CSandtableTransportItemPrefab(engine::Scene* scene, int kind, int64_t amount, int64_t row_max, int64_t limit,
                                int64_t capacity, ChangeFn on_change);
  int kind;
  int64_t amount, row_max, limit;
  ChangeFn on_change;
  std::unique_ptr<CUpdateAddOrSubNumber> stepper;

  // A new limit; the amount is clamped again.
  void SetLimit(int64_t new_limit);
  // The knob at the amount's place on the track.
  void CalPosition();
  void OnRollClick(const engine::ControlInput& input);

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void Clamp();
  void Show();
  engine::Scene* scene_;
};

#define PREFAB_CONTROLS_CSandtableTransportPrefab LAYOUT_sandtable_yunshu
class CSandtableTransportPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableTransportPrefab, "/gui/sandtable_yunshu.gui")
  std::string role_id;
  int grid_x = 0, grid_y = 0;
  std::array<int64_t, 3> res{}, res_max{}, res_limit{};
  int64_t transport_max = 0;
  int64_t reduction = 0;  // the arriving share, a whole percent

  void Init(const std::string& role, int x, int y);
  void Update();
  void UpdateVal();
  void OnMarch();
  void OnChange(int64_t amount, int kind);
  int64_t Total() const { return res[0] + res[1] + res[2]; }

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

class CSandtableTransportUI final : public CFramedScreen {
  PREFAB_SCREEN(CSandtableTransportUI)
  CSandtableTransportPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_sandtable_transport)

}  // namespace game

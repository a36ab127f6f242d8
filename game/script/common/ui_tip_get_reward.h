// The shared reward queue: rewards gathered from one confirmation, like rewards merged and hero
// rewards turned into shards, until the reward tip shows them, three to a line, and is closed.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/abstract_item.h"
#include "game/script/common/common_prefab.h"
#include "layouts/renwu_tip_item.h"

namespace game {

// Icons of resource rewards in the tip.
namespace ERewardIcon {
inline constexpr std::string_view AddRes1 = "/image/icon/item/add_1000.png";
inline constexpr std::string_view AddRes2 = "/image/icon/item/add_1010.png";
inline constexpr std::string_view AddRes3 = "/image/icon/item/add_1030.png";
inline constexpr std::string_view AddResrve = "/image/icon/item/add_reserve.png";
inline constexpr std::string_view AddTili = "/image/icon/item/add_electricity.png";
}  // namespace ERewardIcon

class CTipGetRewardMgr {
 public:
  // A count of 0 or less adds nothing. A like entry (same kind; items of the same id, the earliest
  // such entry) takes the count. A hero reward becomes shards (hero id + 700): all of its count
  // for an owned hero, one less otherwise, as one copy is the hero itself.
  void AddReward(int kind, int64_t count, std::optional<int64_t> table_id = std::nullopt);
  const std::vector<CAbstractItem>& GetRewardArray() const { return array_reward; }
  void ResetData() { array_reward.clear(); }
  // The after-close action stays after it runs, so that it runs at every later close until
  // another one is set.
  void SetCallbackAfterClose(std::function<void()> fn) { callback = std::move(fn); }
  void Callback() const {
    if (callback) callback();
  }

  std::vector<CAbstractItem> array_reward;
  std::function<void()> callback;
};

// One reward of the tip.
#define PREFAB_CONTROLS_CTipGetRewardItemPrefab LAYOUT_renwu_tip_item
class CTipGetRewardItemPrefab : public CPrefabGui {
  PREFAB_ROW(CTipGetRewardItemPrefab)
  explicit CTipGetRewardItemPrefab(CAbstractItem reward);

  CAbstractItem reward;
};

// One line of up to three rewards; a short line stands centred when it is the tip's only line.
#define PREFAB_CONTROLS_CTipGetRewardLinePrefab(ONE, ARRAY) \
  ONE(scl_cells, ScrollList, 1)
class CTipGetRewardLinePrefab : public CPrefabGui {
  PREFAB_ROW(CTipGetRewardLinePrefab)
  static constexpr const char* kCellLayout = "/gui/renwu_tip_item.gui";
  explicit CTipGetRewardLinePrefab(int row_count);

  void AddReward(const CAbstractItem& reward);
  int CellCount() { return GetScrollListItemCount(scl_cells); }

  int row_count = 0;
  double x0 = 0, y0 = 0;
};

// The opening particle, on its own layer that lets touches through.
#define PREFAB_CONTROLS_CTipGetRewardOpenParPrefab(ONE, ARRAY) \
  ONE(par_open, Particle, 10)
class CTipGetRewardOpenParPrefab : public CPrefabGui {
  PREFAB_PIECE(CTipGetRewardOpenParPrefab, "/gui/renwu_open_par.gui")
  CTipGetRewardOpenParPrefab(engine::Scene* scene, std::string name);
};

// One form of the tip: big (more than three rewards) or small. The layouts have no animated root
// of their own: the panel behind every control, root, carries the opening curve.
#define PREFAB_CONTROLS_CTipGetRewardPrefab(ONE, ARRAY) \
  ONE(root, Image, 100)                                 \
  ONE(lb_title, Label, 101)                             \
  ONE(scl_lines, ScrollList, 1)                         \
  ONE(btn_ok, Button, 2)                                \
  ONE(par_bg, Particle, 20)
class CTipGetRewardPrefab : public CPrefabGui {
  PREFAB_PIECE(CTipGetRewardPrefab)
  static constexpr const char* kBigLayout = "/gui/renwu_tip1.gui";
  static constexpr const char* kSmallLayout = "/gui/renwu_tip2.gui";
  static constexpr const char* kLineLayout = "/gui/renwu_tip_item02.gui";
  static constexpr const char* kCurve = "/curve_anim/scale_renwu.ca";
  static constexpr const char* kSound = "/sound/additem.wav";

  CTipGetRewardPrefab(engine::Scene* scene, bool big);

  std::unique_ptr<CTipGetRewardOpenParPrefab> open_par;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;
  std::vector<engine::DramaNode> table_drama;
  std::optional<int> curve_end_call;

 protected:
  void VirtualShowed() override;
  void VirtualHided() override;
};

class CTipGetRewardUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CTipGetRewardUI)

  CTipGetRewardPrefab* big_reward = nullptr;
  CTipGetRewardPrefab* small_reward = nullptr;
  CTipGetRewardPrefab* show_prefab = nullptr;

 protected:
  void VirtualHide() override;
};

SCREEN_MODULE(ui_tip_get_reward)

}  // namespace game

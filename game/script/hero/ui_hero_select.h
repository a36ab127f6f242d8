// The hero select screen: every owned hero as a card with its level and experience bar, those
// that can still take experience first; the chosen hero goes on to the experience use tip.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/hero_liebiao_item2_1.h"

namespace game {

class CHeroInfo;

#define PREFAB_CONTROLS_CHeroSelectItemPrefab LAYOUT_hero_liebiao_item2_1
// One hero's card. It keeps the id beside the pointer: the pointer serves for drawing, the id for
// finding the hero again when the button is pressed.
class CHeroSelectItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSelectItemPrefab)
  CHeroSelectItemPrefab(const CHeroInfo* hero, int32_t item);

  int64_t hero_id = 0;
  int32_t item_id = 0;

  void OnSelect();

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  // Borrowed, not owned; it must still be valid when the card is filled.
  const CHeroInfo* hero_;
};

#define PREFAB_CONTROLS_CHeroSelectPrefab(ONE, ARRAY) ONE(scl_cards, ScrollList, 1)
class CHeroSelectPrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroSelectPrefab)
  static constexpr const char* kCardLayout = "/gui/hero_liebiao_item2_1.gui";
  CHeroSelectPrefab(int row, std::vector<const CHeroInfo*> heroes, int32_t item);

  // Counts from 1 and makes the row's name unique within the list.
  int row = 0;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  std::vector<const CHeroInfo*> heroes_;
  // Not used by the row itself, only handed to each of its cards.
  int32_t item_id_;
};

#define PREFAB_CONTROLS_CHeroSelectMainPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 1)
class CHeroSelectMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CHeroSelectMainPrefab, "/gui/hero_tongyongdi.gui")
  static constexpr const char* kRowLayout = "/gui/hero_liebiao_item2_0.gui";

  // Kept between refreshes, so an update that names no item still builds cards for the current
  // one.
  int32_t item_id = 0;

  // Rebuilds every row. An absent item keeps the stored one; an absent or unlisted hero leaves the
  // scroll position unless start_at_top asks for the top.
  void UpdateAll(std::optional<int32_t> item = std::nullopt, std::optional<int64_t> hero_id = std::nullopt,
                 bool start_at_top = false);
};

class CHeroSelectUI final : public CFramedScreen {
  PREFAB_SCREEN(CHeroSelectUI)

  CHeroSelectMainPrefab* select_main = nullptr;
};

SCREEN_MODULE(ui_hero_select)

}  // namespace game

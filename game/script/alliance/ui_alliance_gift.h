// The alliance gift screens: the waiting gifts with pick one and pick all, the gift box with its
// level, experience bar and the time left in the day; the box contents popup; the time tip.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/alliance_gift.h"
#include "layouts/alliance_gift_item.h"
#include "layouts/alliance_gift_tip02.h"
#include "layouts/alliance_gift_tip02_1.h"

namespace game {

#define PREFAB_CONTROLS_CAllianceGiftItemPrefab LAYOUT_alliance_gift_item
// One waiting gift in the list. It holds only the gift's idx, not a pointer, so a gift removed
// from the manager leaves nothing dangling here.
class CAllianceGiftItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceGiftItemPrefab)
  explicit CAllianceGiftItemPrefab(int32_t idx) : CPrefabGui(kTypeName), idx(idx) {}
  int32_t idx;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceGiftMainPrefab LAYOUT_alliance_gift
// The main piece. InitContent sets the fixed texts at opening, Refresh follows each gift update,
// and the owning screen calls RefreshTimeLeft every second.
class CAllianceGiftMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceGiftMainPrefab, "/gui/alliance_gift.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_gift_item.gui";

  void InitContent();
  void Refresh();
  // Also part of Refresh; it updates the box and the experience without touching the rows.
  void RefreshBox();
  void RefreshTimeLeft();

  // The box level last read from the manager, kept for the box button; 1 until RefreshBox has run.
  int32_t level = 1;

 private:
  void PickAll();
};

class CAllianceGiftUI final : public CFramedScreen {
  PREFAB_SCREEN(CAllianceGiftUI)
  CAllianceGiftMainPrefab* ui_main = nullptr;
  // -1 while no timer runs, which is the case whenever the screen is hidden.
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

#define PREFAB_CONTROLS_CAllianceCanGetGiftItemPrefab LAYOUT_alliance_gift_tip02_1
// One line of the box contents, with its picture and text handed over ready-made.
class CAllianceCanGetGiftItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceCanGetGiftItemPrefab)
  CAllianceCanGetGiftItemPrefab(int row, std::string icon, std::string desc)
      : CPrefabGui(kTypeName), row(row), icon(std::move(icon)), desc(std::move(desc)) {}
  // Counted from 1 by Fill and used only to give the piece a distinct name.
  int row;
  std::string icon, desc;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceGiftDetailsPrefab LAYOUT_alliance_gift_tip02
// The box contents popup, whose list and two backgrounds stretch or shrink with the rows.
class CAllianceGiftDetailsPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceGiftDetailsPrefab, "/gui/alliance_gift_tip02.gui")
  static constexpr const char* kItemLayout = "/gui/alliance_gift_tip02_1.gui";
  // Must run before the popup is shown, because it builds the rows and sets the heights.
  void Fill(int32_t level);
  double layout_list_height = 0, layout_bg_1_height = 0, layout_bg_2_height = 0;
};

class CAllianceGiftDetailsUI final : public CPiecePopupUI<CAllianceGiftDetailsPrefab> {
  PREFAB_SCREEN(CAllianceGiftDetailsUI)
};

#define PREFAB_CONTROLS_CAllianceGiftDetailsTipPrefab(ONE, ARRAY) ONE(lb_time, Label, 1)
// The time tip's text, refreshed once on showing and then by its screen's timer.
class CAllianceGiftDetailsTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceGiftDetailsTipPrefab, "/gui/alliance_gift_tip01.gui")
  void Refresh();

 protected:
  void VirtualShowed() override { Refresh(); }
};

class CAllianceGiftTipUI final : public CPiecePopupUI<CAllianceGiftDetailsTipPrefab> {
  PREFAB_SCREEN(CAllianceGiftTipUI)
  engine::TimerId timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_alliance_gift)

}  // namespace game

// Side tabs: a tab bar whose tabs are addressed by a caller's key (a tab id, a channel type),
// each drawn as a button with a selected and an unselected image, an optional icon, two texts
// and a badge that shows only while its tab is not selected.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/value.h"
#include "game/script/common/common_tab_mgr.h"
#include "game/script/game_enum.h"

namespace game {

// What a tab row is given.
struct CCommonSideTabParam {
  int idx = 0;  // 1-based position
  std::string selected_img;
  std::string unselected_img;
  std::function<void(int idx)> fnOnSelected;
  std::function<void(int idx)> fnOnUnSelected;
};

// The chat template has no icons and no lock.
#define PREFAB_CONTROLS_CCommonSideTabItemPrefab(ONE, ARRAY) \
  ONE(btn_type, AnyButton, 0)                                \
  ONE(img_corner, Image, 1)                                  \
  ONE(img_icon1, Maybe, 2)                                   \
  ONE(img_icon_black, Maybe, 3)                              \
  ONE(img_lock, Maybe, 4)                                    \
  ONE(lb_text1, Maybe, 11)                                   \
  ONE(lb_text2, Maybe, 12)
class CCommonSideTabItemPrefab : public CGameRadioBox {
  PREFAB_ROW(CCommonSideTabItemPrefab)

  CCommonSideTabItemPrefab(CGameRadioBoxManager* group, CCommonSideTabParam param);

  CCommonSideTabParam item_param;
  bool show_corner = false;

  // Missing flags count as false.
  void SetCorner(bool show, std::optional<bool> red_dot = std::nullopt, std::optional<bool> is_new = std::nullopt);
  bool NeedShowCorner() const { return !IsSelected() && show_corner; }
  void SetIcon(const std::string& image);
  void SetText(const std::string& text);
  void SetCtrlVisible(int control_id, bool visible);
  // The unselected form of the icon shows only while unselected, and only with the icon shown.
  void UpdateIconState(bool selected);

 protected:
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;

 private:
  void ShowTexts(bool selected);
};

class CCommonSideTabMgr;

// One row of a screen's tab table: the tab's key and two images, and what the screen keeps with
// it (its title's text key, the events that open and close its page, its badge, a value of the
// screen's own such as the item type or mail bucket it lists, the page it shows by name and the
// name of the page's open function).
struct CSideTabRow {
  int key = 0;
  const char* selected_img = "";
  const char* unselected_img = "";
  const char* title_key = nullptr;
  int open_event = 0;
  int close_event = 0;
  ECorner (*badge)() = nullptr;  // none: no badge
  int kind = 0;
  const char* page = nullptr;
  const char* open_func = nullptr;
};

// The side-tab operations, addressed by key, of the bar itself and of a piece that may hold one.
// A key that was never added changes nothing; without a bar each does nothing.
class CCommonSideTabOps {
 public:
  void ClearTab();
  // The tab's position; a key already present adds nothing and gives its position; -1 without a
  // bar or without a row layout of the template.
  int AddOneTab(const ValueKey& key, const std::string& selected_img, const std::string& unselected_img,
                EBgPrefabTabType tmpl = EBgPrefabTabType::Normal);
  // A tab for each row, in order, keyed by the row's key.
  void AddTabs(std::span<const CSideTabRow> rows, EBgPrefabTabType tmpl = EBgPrefabTabType::Normal);
  // Each row's tab shows the badge its function gives (a red point or a new mark), a row without
  // one none.
  void SetTabBadges(std::span<const CSideTabRow> rows);
  void SelOneTab(const ValueKey& key);
  void SetTabCorner(const ValueKey& key, bool show, std::optional<bool> red_dot = std::nullopt,
                    std::optional<bool> is_new = std::nullopt);
  void SetTabIcon(const ValueKey& key, const std::string& image);
  void SetTabText(const ValueKey& key, const std::string& text);
  void SetCtrlVisible(const ValueKey& key, int control_id, bool visible);

 protected:
  ~CCommonSideTabOps() = default;
  // The bar the operations act on, or none.
  virtual CCommonSideTabMgr* SideTabBar() = 0;

 private:
  CCommonSideTabItemPrefab* ItemOf(const ValueKey& key);
};

class CCommonSideTabMgr final : public CCommonSideTabOps {
 public:
  using SelectedFn = std::function<void(const ValueKey& key)>;

  // The row layouts of the templates.
  static const char* LayoutOf(EBgPrefabTabType tmpl);

  CCommonSideTabMgr(CPrefabGui* owner, engine::Control* list, SelectedFn selected);
  ~CCommonSideTabMgr();
  CCommonSideTabMgr(const CCommonSideTabMgr&) = delete;
  CCommonSideTabMgr& operator=(const CCommonSideTabMgr&) = delete;

  std::unique_ptr<CCommonTabMgr> tab_mgr;
  std::map<ValueKey, int> map_key_2_idx;
  std::vector<CCommonSideTabItemPrefab*> arr_item;
  SelectedFn fn_selected;

 protected:
  CCommonSideTabMgr* SideTabBar() override { return this; }

 private:
  friend class CCommonSideTabOps;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace game

// The tile popup frame: a title, a middle and a bottom list of rows that every world-map popup
// (bases, resource points, empty tiles, marches) stacks, sized to its middle rows, refreshed on
// a timer and closed by a touch behind it; and the rows it is built from.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "layouts/sandtable_popup.h"
#include "layouts/sandtable_popup_item_title_flag.h"
#include "layouts/sandtable_tip_02.h"
#include "layouts/sandtable_tip_04.h"

namespace game {

enum class EPopupItemTemplateIdx : int {
  Invalid = -1,
  MidNameWithFlag = 1,
  LabelWithIcon = 2,
  Btn = 3,
  BottomCoordinate = 4,
  Label = 5,
  ButtonBelowLabel = 6,
  CoordinateWithIcon = 7,
  TitleWithFlag = 8,
  Title = 9,
  Blank = 10,
};

// One row of a popup list. A registered row class has exactly one template.
class CPopupItem : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  static void AddTemplateIndex(std::string_view type_name, EPopupItemTemplateIdx index);
  static EPopupItemTemplateIdx GetTemplateIndex(std::string_view type_name);
  // The container's screen position, to which a touch's local point is added.
  std::pair<double, double> ScreenPoint(const engine::ControlInput& input) const;

 protected:
  void VirtualScrollListInitFinish() override;
  // Every registered row's base overrides it; the base asserts.
  virtual void VirtualGetWidgets();
  virtual void VirtualInitWidgets() {}
};

// ---- Widget bases ----

#define PREFAB_CONTROLS_CPopupItemLabelFlag LAYOUT_sandtable_popup_item_title_flag
class CPopupItemLabelFlag : public CPopupItem {
 public:
  using CPopupItem::CPopupItem;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPopupItemLabelFlag)
  bool flag_shown = true;
  double label_offset_x = 0;
  void Resize();
  void InitFlag(int64_t flag_id);
  void SetFlagVisible(bool shown);

 protected:
  void VirtualGetWidgets() override;
};

#define PREFAB_CONTROLS_CPopupItemLabelIcon LAYOUT_sandtable_tip_02
class CPopupItemLabelIcon : public CPopupItem {
 public:
  using CPopupItem::CPopupItem;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPopupItemLabelIcon)

 protected:
  void VirtualGetWidgets() override {}
};

#define PREFAB_CONTROLS_CPopupItemLabel(ONE, ARRAY) ONE(lb_text, Label, 1)
// A row of one text.
class CPopupItemLabel : public CPopupItem {
 public:
  CPopupItemLabel(std::string_view type_name, std::string text) : CPopupItem(type_name), text(std::move(text)) {}
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPopupItemLabel)
  std::string text;
  double label_offset_x = 0;
  void Resize();

 protected:
  void VirtualGetWidgets() override;
};

#define PREFAB_CONTROLS_CPopupItemBottomCoor LAYOUT_sandtable_tip_04
class CPopupItemBottomCoor : public CPopupItem {
 public:
  using CPopupItem::CPopupItem;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CPopupItemBottomCoor)

 protected:
  void VirtualGetWidgets() override {}
};

// ---- Rows ----

// A player's name and alliance flag, filled from the caches as they answer.
class CPopupItem_RoleName : public CPopupItemLabelFlag {
 public:
  CPopupItem_RoleName(std::string_view type_name, std::string role, std::string alliance)
      : CPopupItemLabelFlag(type_name), role_id(std::move(role)), alliance_id(std::move(alliance)) {}
  std::string role_id, alliance_id;
  bool name_done = false, flag_done = false;

 protected:
  void VirtualInitWidgets() override;
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;
  virtual void VirtualAfterUpdate() { Resize(); }
  void UpdateName();
  void UpdateFlag();
};

class CPopupItem_TitleRoleName final : public CPopupItem_RoleName {
  PREFAB_TYPE(CPopupItem_TitleRoleName)
  CPopupItem_TitleRoleName(std::string role, std::string alliance)
      : CPopupItem_RoleName(kTypeName, std::move(role), std::move(alliance)) {}
};

class CPopupItem_MidRoleName final : public CPopupItem_RoleName {
  PREFAB_TYPE(CPopupItem_MidRoleName)
  CPopupItem_MidRoleName(std::string role, std::string alliance)
      : CPopupItem_RoleName(kTypeName, std::move(role), std::move(alliance)) {}

 protected:
  void VirtualAfterUpdate() override;
};

// An alliance's name and flag; a touch on a touchable one opens the alliance.
class CPopupItem_AllianceName : public CPopupItemLabelFlag {
 public:
  CPopupItem_AllianceName(std::string_view type_name, std::string alliance, bool touchable)
      : CPopupItemLabelFlag(type_name), alliance_id(std::move(alliance)), touchable(touchable) {}
  std::string alliance_id;
  bool done = false;

 protected:
  void VirtualInitWidgets() override;
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;
  void Update();

 private:
  bool touchable;
};

class CPopupItem_TitleAllianceName final : public CPopupItem_AllianceName {
  PREFAB_TYPE(CPopupItem_TitleAllianceName)
  explicit CPopupItem_TitleAllianceName(std::string alliance)
      : CPopupItem_AllianceName(kTypeName, std::move(alliance), false) {}
};

class CPopupItem_MidAllianceName final : public CPopupItem_AllianceName {
  PREFAB_TYPE(CPopupItem_MidAllianceName)
  explicit CPopupItem_MidAllianceName(std::string alliance)
      : CPopupItem_AllianceName(kTypeName, std::move(alliance), true) {}
};

class CPopupItem_Title final : public CPopupItemLabel {
  PREFAB_TYPE(CPopupItem_Title)
  explicit CPopupItem_Title(std::string text) : CPopupItemLabel(kTypeName, std::move(text)) {}

 protected:
  void VirtualInitWidgets() override;
};

class CPopupItem_Label final : public CPopupItemLabel {
  PREFAB_TYPE(CPopupItem_Label)
  explicit CPopupItem_Label(std::string text) : CPopupItemLabel(kTypeName, std::move(text)) {}

 protected:
  void VirtualInitWidgets() override;
};

class CPopupItem_StaticLabelIcon final : public CPopupItemLabelIcon {
  PREFAB_TYPE(CPopupItem_StaticLabelIcon)
  CPopupItem_StaticLabelIcon(ESandtableIcon icon, std::string text)
      : CPopupItemLabelIcon(kTypeName), icon(icon), text(std::move(text)) {}
  ESandtableIcon icon;
  std::string text;

 protected:
  void VirtualInitWidgets() override;
};

// The text and whether it is final.
using PopupTextFn = std::function<std::pair<std::string, bool>()>;

class CPopupItem_DynamicLabelIcon final : public CPopupItemLabelIcon {
  PREFAB_TYPE(CPopupItem_DynamicLabelIcon)
  CPopupItem_DynamicLabelIcon(ESandtableIcon icon, PopupTextFn fn)
      : CPopupItemLabelIcon(kTypeName), icon(icon), callback(std::move(fn)) {}
  ESandtableIcon icon;
  PopupTextFn callback;
  bool done = false;

 protected:
  void VirtualInitWidgets() override;
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;

 private:
  void Update();
};

// A grid's coordinates; a touch moves the camera there and closes every screen.
class CPopupItem_Coor final : public CPopupItemLabelIcon {
  PREFAB_TYPE(CPopupItem_Coor)
  CPopupItem_Coor(int x, int y) : CPopupItemLabelIcon(kTypeName), x(x), y(y) {}
  int x, y;

 protected:
  void VirtualInitWidgets() override;
};

// The bottom row: the coordinates, the favourite and share buttons.
class CPopupItemGridCoor final : public CPopupItemBottomCoor {
  PREFAB_TYPE(CPopupItemGridCoor)
  CPopupItemGridCoor(int x, int y, std::optional<std::string> name_link = std::nullopt)
      : CPopupItemBottomCoor(kTypeName), x(x), y(y), name_link(std::move(name_link)) {}
  int x, y;
  std::optional<std::string> name_link;

 protected:
  void VirtualInitWidgets() override;
};

// "X:" x " Y:" y.
std::string g_fnPopupCoordinateText(int x, int y);

// Text callbacks of the dynamic rows.
PopupTextFn g_fnGetPopupCallback_GetRoleDevelopmentValueText(std::string role_id);
PopupTextFn g_fnGetPopupCallback_GetRolePowerValueText(std::string role_id);
PopupTextFn g_fnGetPopupCallback_GetRoleEnemyKilledText(std::string role_id);
PopupTextFn g_fnGetPopupCallback_GetCollectionPointResourceAmount(std::shared_ptr<CSandtablePlayerCollection> record);
PopupTextFn g_fnGetPopupCallback_GetCollectionPointResourceSpeed(std::shared_ptr<CSandtablePlayerCollection> record);
PopupTextFn g_fnGetPopupCallback_GetCollectionPointLeftTime(std::shared_ptr<CSandtablePlayerCollection> record);
PopupTextFn g_fnGetPopupCallback_GetMarchLeftTime(std::shared_ptr<CSandtableMarchInfo> record);
PopupTextFn g_fnGetPopupCallback_GetCollectProgress(std::shared_ptr<CSandtablePlayerCollection> record);

// ---- The frame ----

#define PREFAB_CONTROLS_CSandtablePopupPrefab LAYOUT_sandtable_popup
class CSandtablePopupPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/sandtable_popup.gui";
  CSandtablePopupPrefab(std::string_view type_name, engine::Scene* scene);

  PREFAB_CONTROLS(PREFAB_CONTROLS_CSandtablePopupPrefab)
  std::unique_ptr<CPimBackBtnPrefab> back_btn;
  // Measured once from the loaded frame; heights less the middle list's design height H0.
  double middle_width = 0, middle_height = 0;
  double bottom_x = 0, bottom_dy = 0;
  double bg_1_width = 0, bg_1_dh = 0, bg_2_width = 0, bg_2_dh = 0;
  double frame_dh = 0;

  template <class T, class... A>
  T* AddItem(engine::Control* list, A&&... args) {
    const EPopupItemTemplateIdx index = CPopupItem::GetTemplateIndex(T::kTypeName);
    g_fnDebugAssert(index != EPopupItemTemplateIdx::Invalid,
                    std::string("CSandtablePopupPrefab_AddItem: no template for ") + T::kTypeName);
    return AddScrollListNode<T>(list, static_cast<int>(index), std::forward<A>(args)...);
  }
  void Clean();
  // Every row's refresh, then the extents of the title and middle lists.
  void Update();
  // Fits the frame to its middle rows.
  void Resize();

 protected:
  // Every popup kind overrides it; the base asserts.
  virtual void VirtualClose();
  virtual void VirtualShow() {}
  void VirtualShowed() override;
  void VirtualHided() override;
};

namespace sandtable_popup {
// The module load: registers the row classes with their templates.
void Init();
}  // namespace sandtable_popup

}  // namespace game

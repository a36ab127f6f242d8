// The info tab of the alliance window: one alliance's record from the held detail, its
// description with a translation on request, the join button for a player without an alliance,
// and a grid of operations chosen by table: the own alliance's sub-screens, or the relation
// buttons on another alliance.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/corner_mgr.h"
#include "layouts/alliance_main.h"
#include "layouts/alliance_main_item.h"

namespace game {

// One operation of a grid table.
struct AllianceOpEntry {
  int sort = 0;
  std::string_view img;
  bool (*fnShow)() = nullptr;
  void (*fnOnClick)(const std::string& uid) = nullptr;
  ECorner (*fnCorner)() = nullptr;
  std::optional<std::string> (*fnLabel)(const std::string& uid) = nullptr;
};

#define PREFAB_CONTROLS_CAllianceMainOpItemPrefab LAYOUT_alliance_main_item
class CAllianceMainOpItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceMainOpItemPrefab)
  CAllianceMainOpItemPrefab(std::string uid, const AllianceOpEntry& entry, std::optional<std::string> text);

  std::string uid;
  std::string img;
  void (*callback)(const std::string& uid) = nullptr;
  ECorner (*is_show_corner)() = nullptr;
  std::optional<std::string> text;
  int sort = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceInfoPrefab LAYOUT_alliance_main
class CAllianceInfoPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceInfoPrefab)
  static constexpr const char* kItemLayout = "/gui/alliance_main_item.gui";
  CAllianceInfoPrefab(engine::Scene* scene, const char* layout, const char* name);

  virtual void Update();
  void UpdateBaseInfo();
  void UpdateGrid();
  void RefreshChairman();

  double anchor_share_lv = 0, anchor_attack = 0, anchor_development = 0;

 protected:
  void VirtualShowed() override;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class CAllianceInfoPrefab_Self final : public CAllianceInfoPrefab {
  PREFAB_TYPE(CAllianceInfoPrefab_Self, "/gui/alliance_main.gui")
  explicit CAllianceInfoPrefab_Self(engine::Scene* scene) : CAllianceInfoPrefab(scene, kLayout, kTypeName) {}
};

class CAllianceInfoPrefab_Other final : public CAllianceInfoPrefab {
  PREFAB_TYPE(CAllianceInfoPrefab_Other, "/gui/alliance_main_1.gui")
  explicit CAllianceInfoPrefab_Other(engine::Scene* scene) : CAllianceInfoPrefab(scene, kLayout, kTypeName) {}
  void Update() override;
};

class CAllianceInfoUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceInfoUI)
  // Asks for the player's own alliance whatever uid it is given.
  void Open(const std::optional<std::string>& uid);
  CAllianceInfoPrefab_Self* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

class CAllianceOtherInfoUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceOtherInfoUI)
  void Open(const std::optional<std::string>& uid);
  CAllianceInfoPrefab_Other* ui_main = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_alliance_info)

}  // namespace game

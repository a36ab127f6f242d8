// The popups of a tapped world-map tile: a player's base, a resource point, a restricted zone, a
// territory and an empty tile.
// Each opens on the screen stack from the map's selection event, builds its rows from the tile
// and the player's relation to its owner, and closes by a touch behind it or when a button
// closes every popup.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/sandtable/sandtable_popup.h"

namespace game {

class CHexaObject;

// A popup frame whose touch behind it raises its screen's close event.
class CSandtableClosingPopupPrefab : public CSandtablePopupPrefab {
 public:
  CSandtableClosingPopupPrefab(std::string_view type_name, engine::Scene* scene, int close_event)
      : CSandtablePopupPrefab(type_name, scene), close_event(close_event) {}
  int close_event;

 protected:
  void VirtualClose() override;
};

class CSandtableMainBasePrefab final : public CSandtableClosingPopupPrefab {
  PREFAB_TYPE(CSandtableMainBasePrefab)
  explicit CSandtableMainBasePrefab(engine::Scene* scene);
  void Init(const std::string& role_id, const std::string& alliance_id, int x, int y,
            const std::optional<std::string>& name_link);
};

class CSandtableResourcePointPrefab final : public CSandtableClosingPopupPrefab {
  PREFAB_TYPE(CSandtableResourcePointPrefab)
  explicit CSandtableResourcePointPrefab(engine::Scene* scene);
  void Init(const std::shared_ptr<CSandtablePlayerCollection>& gathering, const std::string& role_id,
            const std::string& alliance_id, int x, int y, const std::optional<std::string>& name_link);
};

class CSandtableVacantSpotPrefab final : public CSandtableClosingPopupPrefab {
  PREFAB_TYPE(CSandtableVacantSpotPrefab)
  explicit CSandtableVacantSpotPrefab(engine::Scene* scene);
  void Init(int x, int y, const std::string& name_key, const std::optional<std::string>& name_link);
};

class CSandtableRestrictedZonePrefab final : public CSandtableClosingPopupPrefab {
  PREFAB_TYPE(CSandtableRestrictedZonePrefab)
  explicit CSandtableRestrictedZonePrefab(engine::Scene* scene);
  int x = 0, y = 0;
  std::string name_key;
  std::optional<std::string> name_link;
  void Update();
};

class CSandtableTerritoryPrefab final : public CSandtableClosingPopupPrefab {
  PREFAB_TYPE(CSandtableTerritoryPrefab)
  explicit CSandtableTerritoryPrefab(engine::Scene* scene);
  std::string spot_id, alliance_id, name, power;
  int x = 0, y = 0;
  int64_t tid = 0;
  std::optional<std::string> name_link;
  void Init();
};

// What the screens share: the frame shown with its back layer, the 1/30 s refresh while
// shown (none for the empty tile), and the close on the own event and on SANDTABLE_POPUP_CLOSE.
class CSandtablePopupUI : public CUIBaseController {
 public:
  CSandtablePopupUI(std::string name, int close_event, bool refreshed);
  CSandtableClosingPopupPrefab* frame = nullptr;
  engine::TimerId timer = -1;
  bool refreshed;

 protected:
  SCREEN_SHOW_HIDE_TIMER
  // Builds the rows from the context.
  virtual void VirtualBuild() = 0;
  // Makes the screen's frame, of class P, hidden until the screen shows.
  template <class P>
  P* CreateFrame() {
    P* piece = CreatePrefab<P>(gui_scene);
    piece->Visible(false);
    frame = piece;
    return piece;
  }
  // Hears the world map's selection of an object of the kind; fn gets it when it is an O.
  template <class O>
  void OnSelected(EHexaObjectType kind, std::function<void(const std::shared_ptr<O>&)> fn) {
    SetEventCallback(EVTID::HEXA_OBJECT_SELECTED, [kind, fn = std::move(fn)](const engine::EventArgs& args) {
      if (const auto object = std::dynamic_pointer_cast<O>(Selected(args, kind))) fn(object);
    });
  }
  // The selected object of the event when it is of the kind.
  static std::shared_ptr<CHexaObject> Selected(const engine::EventArgs& args, EHexaObjectType kind);
  std::optional<std::string> Link() const;
  std::string Text(const char* key) const;
  int Number(const char* key) const;
};

class CSandtableMainBaseUI final : public CSandtablePopupUI {
  PREFAB_SCREEN(CSandtableMainBaseUI)
  CSandtableMainBasePrefab* ui_main = nullptr;

 protected:
  void VirtualBuild() override;
};

class CSandtableResourcePointUI final : public CSandtablePopupUI {
  PREFAB_SCREEN(CSandtableResourcePointUI)
  CSandtableResourcePointPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualBuild() override;
};

class CSandtableVacantSpotUI final : public CSandtablePopupUI {
  PREFAB_SCREEN(CSandtableVacantSpotUI)
  CSandtableVacantSpotPrefab* ui_main = nullptr;

 protected:
  void VirtualBuild() override;
};

class CSandtableRestrictedZoneUI final : public CSandtablePopupUI {
  PREFAB_SCREEN(CSandtableRestrictedZoneUI)
  CSandtableRestrictedZonePrefab* ui_main = nullptr;

 protected:
  // The rows built when selected stay; the refresh runs only while the frame shows.
  void VirtualBuild() override {}
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

class CSandtableTerritoryUI final : public CSandtablePopupUI {
  PREFAB_SCREEN(CSandtableTerritoryUI)
  CSandtableTerritoryPrefab* ui_main = nullptr;

 protected:
  void VirtualBuild() override {}
};

SCREEN_MODULE(ui_sandtable_popups)

}  // namespace game

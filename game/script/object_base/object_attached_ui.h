// GUI pieces that float above scene objects and follow them: the base bound to the attached
// sprite, with its own timers and game-event table; the city kinds (level badge, action bubble,
// upgrade countdown), the name/level label, and the world-map kinds (base level, spot level,
// alliance flag, base owner's name) drawn in batches; each decides by itself when it shows.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/singleton.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/building/building_info.h"
#include "game/script/game_enum.h"

namespace game {

class CObjectAttachedGui : public CPrefabGui {
 public:
  // The event's integer and the event (its strings, and the engine's value).
  using EventFn = std::function<void(int integer, const engine::EventArgs& args)>;

  // Loads the sprite's layout as this piece's layout; active and visible.
  CObjectAttachedGui(std::string_view type_name, engine::Layout* sprite);
  ~CObjectAttachedGui() override;

  // A later call for the same id replaces the entry. An always-valid entry is called even while
  // the piece is inactive.
  void SetEventCallBack(int event_id, EventFn fn, bool always_valid = true);
  // Count -1 repeats without end; none when the engine refuses the timer.
  std::optional<engine::TimerId> CreateTimer(double interval, int count = -1);
  void DestroyTimer(engine::TimerId id);
  bool HasTimer(engine::TimerId id) const { return timers_.count(id) != 0; }
  std::size_t TimerCount() const { return timers_.size(); }

  // Each only on a change: the layout shows exactly when both are set, behind other layers.
  void SetActive(bool flag);
  void SetVisible(bool flag);
  bool active() const { return active_; }
  bool visible() const { return visible_; }
  // The layout is shown now.
  bool IsShown() const;

 protected:
  virtual void VirtualTimer(engine::TimerId id, double since_last, double running, double ticks, double extra) {
    (void)id, (void)since_last, (void)running, (void)ticks, (void)extra;
  }

 private:
  struct Entry {
    EventFn callback;
    bool always_valid = true;
  };
  struct TimerState {
    double started = 0, last = 0;
    int ticks = 0;
    int count = -1;
  };
  void UpdateShown();
  void OnEvent(int id, const engine::EventArgs& args);

  std::map<int, Entry> evtid_table_;
  std::map<int, engine::ReceiverId> receivers_;
  std::map<engine::TimerId, TimerState> timers_;
  bool active_ = true;
  bool visible_ = true;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The attached pieces take what their layout holds: a control it lacks stays null.

// A battle actor's name and level; no events.
#define PREFAB_CONTROLS_CBuildingNameLevelGui(ONE, ARRAY) \
  ONE(lb_name, Maybe, 1)                                  \
  ONE(lb_level, Maybe, 2)
class CBuildingNameLevelGui : public CObjectAttachedGui {
  PREFAB_PIECE(CBuildingNameLevelGui)
  CBuildingNameLevelGui(engine::Layout* sprite, const std::string& name, int64_t level);
};

// Makes the name/level labels and the attack-range displays of battle actors; both belong to the
// caller.
class CBuildShowUIMgr : public CSingleton<CBuildShowUIMgr> {
 public:
  static constexpr const char* kNameLevelGui = "/gui/building_name.gui";
  static constexpr const char* kRangeTexture = "/effect/texture/attck_range.png";
  double _name_level_gui_height = 36.0;
  double _gui_offset = 20;

  // The label over the actor's art height; none without the engine object or the layout.
  std::unique_ptr<CBuildingNameLevelGui> AppendNameLvUI(engine::SceneObject* object, int64_t actor_id, int64_t level);
  engine::RangeDisplay* ShowAttackRange(engine::SceneObject* object, int64_t actor_id);
  static engine::RangeDisplay* AddDefaultRangeDisplayer(engine::SceneObject* object, double range, double min_range);
};

// The building kind behind a city object kind: CommandPost, TechCenter and Army for the three base
// buildings, none for the others.
std::optional<EBuildingType> g_fnMainBaseBuildingType(EMainBaseObjectType type);
// The building behind a city object: the mapped base building, the building in a resource slot,
// none for the other kinds.
BuildingPtr g_fnGetMainBaseBuildingInfo(EMainBaseObjectType type, int slot);

// The upgrade countdown over a city building, ticking once a second while it shows.
#define PREFAB_CONTROLS_CBuildingProgressGui(ONE, ARRAY) \
  ONE(lb_time, Maybe, 2)                                 \
  ONE(pro_time, Maybe, 3)
class CBuildingProgressGui : public CObjectAttachedGui {
  PREFAB_PIECE(CBuildingProgressGui)
  CBuildingProgressGui(engine::Layout* sprite, EMainBaseObjectType type, int slot);
  void Refresh();
  std::optional<engine::TimerId> timer() const { return timer_; }

 protected:
  void VirtualTimer(engine::TimerId id, double, double, double, double) override;

 private:
  void Step();
  EMainBaseObjectType type_;
  int slot_;
  std::optional<engine::TimerId> timer_;
};

// The bubble that marks a possible action on a city object.
#define PREFAB_CONTROLS_CBuildingBubbleGui(ONE, ARRAY) ONE(img_icon, Maybe, 1)
class CBuildingBubbleGui : public CObjectAttachedGui {
  PREFAB_PIECE(CBuildingBubbleGui)
  CBuildingBubbleGui(engine::Layout* sprite, EMainBaseObjectType type, int slot);
  void Refresh();

 private:
  EMainBaseObjectType type_;
  int slot_;
};

// A city building's level badge with the marker that an upgrade can start now.
#define PREFAB_CONTROLS_CBuildingLevelGui(ONE, ARRAY) \
  ONE(img_up, Maybe, 1)                               \
  ONE(lb_level, Maybe, 2)
class CBuildingLevelGui : public CObjectAttachedGui {
  PREFAB_PIECE(CBuildingLevelGui)
  CBuildingLevelGui(engine::Layout* sprite, EMainBaseObjectType type, int slot);
  void Refresh();

 private:
  EMainBaseObjectType type_;
  int slot_;
};

// A world-map kind's controls, batch-drawn by layer while the layout shows.
class CHexaBatchedGui : public CObjectAttachedGui {
 public:
  using CObjectAttachedGui::CObjectAttachedGui;
  ~CHexaBatchedGui() override;

 protected:
  // Controls drawn in the label batch or the image batch under a layer.
  void AddBatched(engine::Control* control, bool label, int layer);
  // Joins the batches now when the layout shows (the hooks run from here on).
  void StartBatching();
  void VirtualShowed() override;
  void VirtualHided() override;

 private:
  struct Batched {
    engine::Control* control;
    bool label;
    int layer;
  };
  void Join(bool in);
  std::vector<Batched> batched_;
  bool joined_ = false;
};

// A base's level on the world map, once the role's data has arrived.
#define PREFAB_CONTROLS_CHexaMainBaslGui(ONE, ARRAY) \
  ONE(img_bg, Maybe, 1)                              \
  ONE(lb_level, Maybe, 2)
class CHexaMainBaslGui : public CHexaBatchedGui {
  PREFAB_PIECE(CHexaMainBaslGui)
  CHexaMainBaslGui(engine::Layout* sprite, std::string role_id, std::string alliance_id);
  void Refresh();

 private:
  std::string role_id_, alliance_id_;
};

// A resource spot's level.
#define PREFAB_CONTROLS_CHexaResGui(ONE, ARRAY) \
  ONE(img_bg, Maybe, 1)                         \
  ONE(lb_level, Maybe, 2)
class CHexaResGui : public CHexaBatchedGui {
  PREFAB_PIECE(CHexaResGui)
  CHexaResGui(engine::Layout* sprite, int64_t level);
};

// The owning alliance's flag on a spot, shown while the alliance id is set.
#define PREFAB_CONTROLS_CHexaResFlagGui(ONE, ARRAY) \
  ONE(img_border, Maybe, 1)                         \
  ONE(img_bg, Maybe, 2)                             \
  ONE(img_sign, Maybe, 3)
class CHexaResFlagGui : public CHexaBatchedGui {
  PREFAB_PIECE(CHexaResFlagGui)
  CHexaResFlagGui(engine::Layout* sprite, std::string alliance_id, const void* owner = nullptr);
  void ChangeFlag(std::string alliance_id);
  void Refresh();

 private:
  std::string alliance_id_;
  const void* owner_;
};

// The base owner's name on the world map, coloured by how the owner relates to the player.
#define PREFAB_CONTROLS_CHexaMainBaseNameGui(ONE, ARRAY) ONE(lb_name, Maybe, 1)
class CHexaMainBaseNameGui : public CHexaBatchedGui {
  PREFAB_PIECE(CHexaMainBaseNameGui)
  CHexaMainBaseNameGui(engine::Layout* sprite, std::string role_id, std::string alliance_id);
  void Refresh();

 private:
  bool IsOwnBase() const;
  std::string role_id_, alliance_id_;
};

}  // namespace game

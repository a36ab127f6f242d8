// The city view's scene objects: the base buildings and the campaign screen with their attached
// badge, bubble and countdown, the six resource slots whose art follows the building in them,
// and the scout, transport and army figures shown while they are at home.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/script/building/building_info.h"
#include "game/script/game_enum.h"
#include "game/script/object_base/action_object.h"

namespace game {

class CBuildingLevelGui;
class CBuildingBubbleGui;
class CBuildingProgressGui;

// The art of an empty resource slot.
inline constexpr int kEmptySlotArt = 6520;
inline constexpr const char* kRoomSelectingCurve = "/curve_anim/room_selecting.ca";
inline constexpr const char* kRoomSelectingSound = "/sound/button_1.wav";

// The object kind of a configured art id; none for a decoration.
std::optional<EMainBaseObjectType> g_fnMainBaseObjectTypeOf(int resource_id);
// The integer of a slot text; 0 when it is empty or not a whole number.
int g_fnMainBaseSlotOf(const std::string& external_param1);

struct SMainBaseObjectParam {
  EMainBaseObjectType type_id = EMainBaseObjectType::Headquarter;
  int slot_index = 0;
  int resource_id = 0;
};

class CMainBaseObject : public CActionalObject {
 public:
  static engine::SceneObject& ObjectCreate(const SMainBaseObjectParam& param) {
    return CActionalObject::ObjectCreate(param.resource_id);
  }
  CMainBaseObject(engine::SceneObject& object, const SMainBaseObjectParam& param);

  EMainBaseObjectType GetType() const { return type_id_; }
  int GetSlot() const { return slot_index_; }
  // True when the tap selected the object; plain objects are not selectable.
  virtual bool VirtualSelect() { return false; }
  virtual void VirtualUpdate() {}
  void ShowUpgradingEffect() {}

 private:
  EMainBaseObjectType type_id_;
  int slot_index_;
};

class CMainBaseBuilding : public CMainBaseObject {
 public:
  CMainBaseBuilding(engine::SceneObject& object, const SMainBaseObjectParam& param);
  bool VirtualSelect() override;

  CBuildingLevelGui* level_gui() const { return level_; }
  CBuildingBubbleGui* bubble_gui() const { return bubble_; }
  CBuildingProgressGui* progress_gui() const { return progress_; }

 protected:
  // Plays the selection and, once the building's curve has run, raises the event.
  void PlaySelection(int event_id, int integer);

 private:
  CBuildingLevelGui* level_ = nullptr;
  CBuildingBubbleGui* bubble_ = nullptr;
  CBuildingProgressGui* progress_ = nullptr;
  int level_curve_ = 0, bubble_curve_ = 0, progress_curve_ = 0;
};

class CMainBaseResourceBuilding : public CMainBaseBuilding {
 public:
  enum class EAction : int { Standby = 0, Upgrade = 1, New = 2, Remove = 3 };

  // Made with the art of the building in the slot.
  static engine::SceneObject& ObjectCreate(const SMainBaseObjectParam& param);
  CMainBaseResourceBuilding(engine::SceneObject& object, const SMainBaseObjectParam& param);
  bool VirtualSelect() override;
  void VirtualUpdate() override;

  int building_id() const { return building_id_; }
  EAction action() const { return action_; }

  // The art of a building kind: its table row's art, the empty-slot art without one.
  static int ArtOf(int building_kind);

 private:
  int building_id_ = -1;
  EAction action_ = EAction::Standby;
};

class CMainBaseArmy : public CMainBaseObject {
 public:
  using CMainBaseObject::CMainBaseObject;
  void VirtualUpdate() override;
};

}  // namespace game

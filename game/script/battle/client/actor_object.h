// The wrappers of the battle's display objects: an actor's (state bars over it, and the name,
// level and attack range of a building shown on selection before the fight), its health bar,
// and a team's (input focus and scope circle).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/script/object_base/action_object.h"
#include "game/script/object_base/extended_object.h"

namespace game {

class CLogicActor;
class CLogicTeam;
class CActorObject;
class CTeamScopeDisplayer;
class CBuildingNameLevelGui;

class CActorStateBar {
 public:
  CActorStateBar(int bar, CActorObject& actor);
  virtual ~CActorStateBar();
  CActorStateBar(const CActorStateBar&) = delete;
  CActorStateBar& operator=(const CActorStateBar&) = delete;

  int AddSlot();
  void SetSlotImage(int slot, const std::string& image);
  void SetSlotSize(int slot, double left, double top, double width, double height);
  void SetVisible(bool visible);
  int bar() const { return bar_; }

 protected:
  virtual void VirtualTick() {}
  CActorObject& actor_;

 private:
  int bar_;
};

enum class EActorHealthBarImage : int { Black = 1, Green = 2, Yellow = 3, Red = 4, Blue = 5, Purple = 6 };
const char* HealthBarImagePath(EActorHealthBarImage image);

class CActorHealthBar : public CActorStateBar {
 public:
  // Image 2 defaults to image 1, image 3 to image 2.
  CActorHealthBar(int bar, CActorObject& actor, EActorHealthBarImage image_1,
                  std::optional<EActorHealthBarImage> image_2 = {}, std::optional<EActorHealthBarImage> image_3 = {});
  std::optional<EActorHealthBarImage> curr_image_type() const { return curr_image_type_; }

 protected:
  void VirtualTick() override;

 private:
  EActorHealthBarImage image_type_1_, image_type_2_, image_type_3_;
  std::optional<EActorHealthBarImage> curr_image_type_;
  int back_slot_ = 0, front_slot_ = 0;
  double offset_y_ = 0;
};

class CActorObject : public CActionalObject {
 public:
  static engine::SceneObject& ObjectCreate(engine::SceneObject& made) { return made; }
  CActorObject(engine::SceneObject& object, engine::SceneObject&);

  // Replaces the bar under the key by a new bar of class T made with the extra arguments.
  template <class T, class... A>
  T* SetStateBar(int key, A&&... extra) {
    table_state_bar_.erase(key);
    auto bar = std::make_unique<T>(NewBarObject(), *this, std::forward<A>(extra)...);
    T* raw = bar.get();
    table_state_bar_[key] = std::move(bar);
    return raw;
  }
  CActorStateBar* GetStateBar(int key) const;
  CLogicActor* GetLogicActor() const;
  int GetGridRadius() const;
  std::pair<int, int> GetGridPosition() const;
  void SetBrushColorRgba(double r, double g, double b, double a) { SetBrushColor(r, g, b, a); }
  ~CActorObject() override;
  // Whether the name-and-level label shows (the attack range shows with it), and its two texts.
  bool NameLevelShown() const;
  std::string NameLevelText() const;
  const CBuildingNameLevelGui* name_level() const { return name_level_.get(); }
  const engine::RangeDisplay* scope_displayer() const { return scope_displayer_; }

 protected:
  void VirtualDestroy() override;

 private:
  int NewBarObject();
  void ShowInfo(bool shown);
  std::map<int, std::unique_ptr<CActorStateBar>> table_state_bar_;
  std::unique_ptr<CBuildingNameLevelGui> name_level_;
  engine::RangeDisplay* scope_displayer_ = nullptr;
};

class CTeamObject : public CExtendedObject {
 public:
  static engine::SceneObject& ObjectCreate(engine::SceneObject& made) { return made; }
  CTeamObject(engine::SceneObject& object, engine::SceneObject&);
  ~CTeamObject() override;

  CLogicTeam* GetLogicTeam() const;
  void SetInputFocus();
  void SetScopeDisplayer(std::unique_ptr<CTeamScopeDisplayer> displayer);
  CTeamScopeDisplayer* scope_display() const { return scope_display_.get(); }
  // (inside, x, y) from the scope displayer; false without one.
  std::tuple<bool, double, double> CheckPosInScope(double x, double y, double tolerance) const;
  void SetScopeVisible(bool visible);

 protected:
  void VirtualDestroy() override;

 private:
  std::unique_ptr<CTeamScopeDisplayer> scope_display_;
};

}  // namespace game

// What the battle simulation asks of the side that runs it: scenes and logic files, the local
// player, enemy slots, game events, sounds and the end-of-battle freeze. One implementation per
// side (the server host's in script/battle/server; the client's with the battle state), chosen
// per battle field, so that battles of both sides in one process share nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/battle/logic_grid.h"
#include "engine/event/events.h"

namespace game {

class CBattleFieldInstance;
class CLogicObject;
class CLogicActor;
class CForbiddenZoneDisplayerBase;

class CBattleGlue {
 public:
  virtual ~CBattleGlue() = default;
  // Loads the scene file into the field's logic scene; false (with a console line) when it cannot.
  virtual bool LoadBattleSceneFile(CBattleFieldInstance& field, const std::string& path) = 0;
  // Resets the scene that is loaded, keeping its grid.
  virtual void ResetBattleScene(CBattleFieldInstance& field) = 0;
  virtual void LoadBattleLogicFile(CBattleFieldInstance& field, const std::string& name) = 0;
  virtual void CleanBattleFieldData(CBattleFieldInstance& field) = 0;
  virtual std::string GetPlayerId(const CBattleFieldInstance& field) const = 0;
  virtual int GetPlayerCampId() const = 0;
  virtual std::optional<int64_t> GetSlotActorId(int64_t slot_id) const = 0;
  virtual void SendGameEvent(int event_id, const engine::EventArgs& args) = 0;
  virtual void LogicObjectPlaySoundGroup(const std::string& group, const CLogicObject& object) = 0;
  virtual void BattleEndSetSoldierCannotMove(CBattleFieldInstance& field) = 0;
  // Offers the actors at the world point, in the side's order, to the filter and answers the
  // first it accepts (the filter is not called again), or null.
  virtual CLogicActor* GetMatchActorInWorld(double x, double y, const std::function<bool(CLogicActor&)>& filter,
                                            int camp_id, int select_flag, int64_t target_type) = 0;
  virtual void LogicActorPlayCurveAnim(const CLogicActor& actor, const std::string& path) = 0;
  // A release check's failure tips: a sound effect and a floating tooltip of a text key.
  virtual void PlaySfx(const std::string& sound) = 0;
  virtual void ToolTip(const std::string& text_key) = 0;
  // The landing area's display, or null on a side that shows nothing.
  virtual std::unique_ptr<CForbiddenZoneDisplayerBase> CreateForbiddenZoneDisplayer() = 0;
  // Loads an actor's looks ahead of use (camp 0: both sides' looks); skills: its attack skills,
  // none for the actor row's own.
  virtual void PreloadActorResource(int64_t actor_id, int camp_id, const std::optional<std::vector<int64_t>>& skills) = 0;

 protected:
  // The scene's grid ("/scene_config/<name>.xml" is read as "/scene_config/<name>.grid") into
  // the field, kept for resets; false (with a console line) when it does not load.
  bool LoadSceneGrid(CBattleFieldInstance& field, const std::string& scene_path);
  // Resets the field's logic scene, keeping the loaded grid.
  void ResetSceneGrid(CBattleFieldInstance& field);

 private:
  std::optional<engine::battle::LogicGrid> grid_;
};

}  // namespace game

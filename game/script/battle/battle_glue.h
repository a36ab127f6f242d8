// What the battle simulation asks of the side that runs it: scenes and logic files, the local
// player, enemy slots, game events, sounds and the end-of-battle freeze. One implementation per
// side (the server host's in script/battle/server; the client's with the battle state), chosen
// per battle field, so that battles of both sides in one process share nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/event/events.h"

namespace game {

class CBattleFieldInstance;
class CLogicObject;
class CLogicActor;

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
};

}  // namespace game

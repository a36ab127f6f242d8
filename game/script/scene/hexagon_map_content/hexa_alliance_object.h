// Map objects owned by an alliance, with the action their map buffs give: resource points,
// bases, forts and alliance resource points.
#pragma once
#include <cstdint>
#include <string>

#include "game/login_res/common/wov_accessor.h"
#include "game/script/scene/hexagon_map_content/hexa_object.h"
#include "game/script/alliance/alliance_fort_mgr.h"

namespace game {

class CHexaResFlagGui;

class CHexaAllianceObject : public CHexaObject {
 public:
  CHexaAllianceObject(engine::SceneObject& object, const SHexaObjectParam& param);

  const std::string& GetAllianceId() const { return alliance_id_; }
  int64_t GetBuffFlag() const { return buff_flag_; }
  // Takes the alliance and the buffs from the record and redoes the buff action; the level,
  // power, tid and labels stay.
  void VirtualUpdate(const SHexaObjectParam& record) override;
  virtual void VirtualUpdateRoleId(const SHexaObjectParam& record) { (void)record; }

 protected:
  void UpdateBuffEffect();
  std::string alliance_id_;
  int64_t buff_flag_ = 0;
};

// A resource point and the role gathering on it ("0" for none).
class CHexaCollectionObject : public CHexaAllianceObject {
 public:
  static engine::SceneObject& ObjectCreate(const SHexaObjectParam& param, int64_t level);
  CHexaCollectionObject(engine::SceneObject& object, const SHexaObjectParam& param, int64_t level);

  const std::string& GetRoleId() const { return role_id_; }
  ERoleRelation VirtualGetRelation() const override;
  // The flag follows the gathering role's alliance.
  void VirtualUpdateFlag() override;
  void VirtualUpdateRoleId(const SHexaObjectParam& record) override { role_id_ = record.param_u64_1; }

 private:
  std::string role_id_;
  CHexaResFlagGui* flag_ = nullptr;
  std::string flag_alliance_;  // the alliance the flag shows
};

// A player's base; its uid is the owner's role id.
class CHexaMainBaseObject : public CHexaAllianceObject {
 public:
  // The building row of a base: tid + 99; -1 past the id range.
  static int64_t BuildingRowOf(int64_t tid);
  CHexaMainBaseObject(engine::SceneObject& object, const SHexaObjectParam& param);

  const std::string& GetRoleId() const { return GetUid(); }
  // The owner's alliance, a newer one heard for the role first.
  std::string GetAllianceId() const;
  // The base row's Art; "" without the row.
  std::string GetIcon() const;
  ERoleRelation VirtualGetRelation() const override;
};

// A fort, registered with the fort manager when it is built.
class CHexaSpectacleObject : public CHexaAllianceObject {
 public:
  static constexpr int64_t kCentralFortTid = 1000;
  CHexaSpectacleObject(engine::SceneObject& object, const SHexaObjectParam& param);

  EFortType GetFortType() const { return fort_type_; }
  int64_t GetBuildingId() const { return GetTid(); }

 private:
  EFortType fort_type_;
};

// An alliance resource point.
class CHexaTerritoryObject : public CHexaAllianceObject {
 public:
  static engine::SceneObject& ObjectCreate(const SHexaObjectParam& param, const WovRecordPtr& row);
  // Without a row the point shows level 0 and has no name or icon.
  CHexaTerritoryObject(engine::SceneObject& object, const SHexaObjectParam& param, const WovRecordPtr& row);

  // The row's name with its level; "" without the row.
  std::string GetName() const;
  // The small icon of the row's ID; "" without the row or a rendered icon.
  std::string GetIcon() const;
  const std::string& GetPower() const { return power_; }
  ERoleRelation VirtualGetRelation() const override;
  void VirtualUpdateFlag() override;

 private:
  std::string power_;
  WovRecordPtr row_;
  CHexaResFlagGui* flag_ = nullptr;
  std::string flag_alliance_;  // the alliance the flag shows
};

namespace hexa_alliance_object {
// The action of a buff bit set: the bits follow the Buffs list of the map buff type row 1; of the
// listed buffs set, the highest Effect_Rank wins (ties: the lower Id); a negative Effect and no
// buff give 0. The list and the catalogue are read once.
int BuffAction(int64_t buff_flag);
// Forgets the list, the catalogue and the forts registered (a new run, and tests).
void Reset();
}  // namespace hexa_alliance_object

}  // namespace game

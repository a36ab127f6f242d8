// The kinds of march routes: army marches of every player, the tutorial's ship, scouts that go
// out and come back, and resource transports.
#pragma once
#include <utility>

#include "game/script/scene/hexagon_map_content/hexa_march_route_base.h"

namespace game {

// An army march of any kind but scouting and transport. Its timing comes with the first refresh.
class CHexaNormalMarchRoute : public CHexaMarchRouteBase {
 public:
  using CHexaMarchRouteBase::CHexaMarchRouteBase;
  bool VirtualUpdate(double now) override;
  // Restarts the timing from the record's path at its change time.
  void VirtualRefreshParam(const SHexaMarchRouteParam& param) override;
  // Whole seconds left on the server clock, at least 0; (0) without speed.
  double GetLeftTime() const;
  double GetTotalTime() const;
  const std::string& GetAllianceId() const { return alliance_id; }
  bool IsRally() const;

  double speed = 0;
  double speed_timing = 0;
  double passed_distance = 0;

 protected:
  void VirtualInitFromParam(const SHexaMarchRouteParam& param) override;
};

#define ENUM_EGuideShipStatus(X) X(Init, 1) X(MovingDestination, 2) X(ArriveDestination, 3)
GAME_DECLARE_ENUM(EGuideShipStatus, ENUM_EGuideShipStatus)

// The tutorial's ship: stands at its start until Next, holds while paused and leaves every
// paused span out of its travel time.
class CHexaGuideMarchRoute : public CHexaNormalMarchRoute {
 public:
  using CHexaNormalMarchRoute::CHexaNormalMarchRoute;
  bool VirtualUpdate(double now) override;
  // Advances the state by one, at most to ArriveDestination.
  void Next();
  // A pause while one is open, or a resume while none is, does nothing.
  void Pause(double now);
  void Resume(double now);

  EGuideShipStatus status = EGuideShipStatus::Init;
  // The last pause and resume, whether a pause is open, and the sum of the closed pauses.
  double pause_time = 0, resume_time = 0;
  bool pausing = false;
  double paused_total = 0;

 protected:
  void VirtualInitFromParam(const SHexaMarchRouteParam& param) override;
  // The ship stands at its start at once; its line is hidden for good.
  void VirtualAfterConstruct() override;
};

class CHexaScoutRoute : public CHexaMarchRouteBase {
 public:
  using CHexaMarchRouteBase::CHexaMarchRouteBase;
  bool VirtualUpdate(double now) override;
  void VirtualRefreshParam(const SHexaMarchRouteParam& param) override;

  double end_time = 0;
  double speed = 0;
  bool forward = true;

 protected:
  void VirtualInitFromParam(const SHexaMarchRouteParam& param) override;
};

class CHexaTransportRoute : public CHexaMarchRouteBase {
 public:
  using CHexaMarchRouteBase::CHexaMarchRouteBase;
  bool VirtualUpdate(double now) override;
  // False on the way to the player's own base.
  bool IsForward() const;

  double end_time = 0;
  double speed = 0;

 protected:
  void VirtualInitFromParam(const SHexaMarchRouteParam& param) override;
};

}  // namespace game

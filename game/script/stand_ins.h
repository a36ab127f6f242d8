// What later subsystems will provide, in one place: the state objects of the world map, battle
// and city view as stand-ins that only report their scene load, the tutorial's gates with the
// tutorial off, the screens the road looks up (none exist yet, so lookups find nothing), and the
// enter-game fan-out's entries of managers that are not built yet. Each later feature replaces
// its own entry here.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_state.h"

namespace game {

// A state whose scene finishes loading on the frame after its entry, unless it is left first.
class CStandInState : public CGameState {
 public:
  using CGameState::CGameState;
  ~CStandInState() override;
  bool VirtualIsLoadStateEnd() override { return loaded_; }

 protected:
  void LoadSceneLater(std::function<void()> loaded);
  void VirtualOnLeave(int64_t value) override;

 private:
  bool loaded_ = false;
  std::optional<engine::TimerId> load_timer_;
};

// World map (stand-in): calls load_scene_callback on entry, then load_scene_complete_callback
// and enter_state_end_callback once its scene has loaded, one frame later. It records the screen
// stack when it is left and hands it back for a delayed restore when it is entered again.
class CGameStateMain : public CStandInState {
 public:
  CGameStateMain();
  // Loads the world map's static content list (stand-in: counts the calls).
  void LoadSceneHexaContentData();
  int hexa_content_loads() const { return hexa_content_loads_; }

  std::optional<CUIManage::RecordedStack> ui_stack_table;

  // The world map's range in offset grid coordinates; none until the map is loaded.
  std::optional<int> map_min_x, map_max_x, map_min_y, map_max_y;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;

 private:
  int hexa_content_loads_ = 0;
};

// Battle (stand-in): ticks; calls both scene callbacks at once on entry and
// enter_state_end_callback when its loading steps have run, one frame later.
class CGameStateBattle : public CStandInState {
 public:
  CGameStateBattle();

 protected:
  void VirtualOnEnter(EGameState last_state) override;
};

// City view (stand-in): ticks; once its scene has loaded, one frame after entry, calls the
// three callbacks in order. It records and restores the screen stack as the world map does.
class CGameStateMainBase : public CStandInState {
 public:
  CGameStateMainBase();

  std::optional<CUIManage::RecordedStack> ui_stack_table;

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;
};

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CProtoS2CGetSdkId2InvitationCodeResp;
struct CProtoVipRewardList;
struct CProtoPlayerPropertiesList;
struct CProtoS2CSynPlayerAlliance;
struct CProtoRoleHatred;
struct CProtoAttribute;
class CGameClient;
class CPlayerAttribute;

// The tutorial (stand-in): the step runner is not built, so no step is ever running.
class CGuideMgr {
 public:
  // With the tutorial switched on there is no runner to start; one console line says so.
  void InitGuideFromGameMessage(const std::string& progress);
  bool IsInGuide() const { return false; }
};

// Enters a state for the tutorial: the loading flags of the game client follow the scene load,
// then every screen's GUI scene is initialised.
void g_guideFuncEnterGameState(EGameState state);

// One friend of the player.
struct CFriend {
  bool invite = false;    // gained by an invitation code
  bool facebook = false;  // gained through the social network
  bool IsInviteFriend() const { return invite; }
  bool IsFaceBookFriend() const { return facebook; }
};

// The friend manager (stand-in): the invitation code of a new role's device account, and the
// friend list with the two requests the interaction menu makes.
class CFriendMgr {
 public:
  // Registers the reply of the invitation-code request, reached only through its wait.
  CFriendMgr();
  void HandleGetSdkId2InvitationCodeResp(const CProtoS2CGetSdkId2InvitationCodeResp* reply, int id);
  // The last invitation code a reply with Result 0 brought; "" until then.
  const std::string& GetLastInvitedCode() const { return last_invited_code_; }

  // The friends by role id, as the friend list would hold them.
  std::map<std::string, CFriend> friends;
  const CFriend* GetFriendInfo(const std::string& role_id) const;
  // Nothing for an invitation friend; otherwise C2S_DEL_FRIEND awaiting its reply.
  void SendDelFriend(const std::string& role_id);
  // Asks the role-info cache first: a player of level 1 gets the apply tip, a novice target the
  // error tooltip, anyone else C2S_SEND_FRIEND_APPLY without waiting.
  void SendFriendApply(const std::string& role_id);

 private:
  std::string last_invited_code_;
};

namespace stand_ins {

// One row of the enter-game fan-out: the game client's field, the operation, and what runs (none
// for a manager whose feature is not built yet).
struct FanOutEntry {
  std::string_view field;
  std::string_view operation;
  void (*run)(CGameClient& client, const CProtoLogic2ClientPickRoleEnterGameResp& reply, int id);
};
// The fan-out in its fixed order: the tutorial first, the player attribute second, the world
// map's static content last.
std::span<const FanOutEntry> EnterGameFanOut();

// The game-stage modules of the tutorial and friend managers: the stand-ins on the game client.
void InitGuideMgr();
void InitFriendMgr();

// The Command Post's level from the building manager (not built: none).
std::optional<int> CommandPostLevel();

// The player attribute's steps that belong to stamina, VIP, properties and alliance membership.
void PlayerStaminaFromRecord(CPlayerAttribute& player, const CProtoAttribute& record);
void PlayerValuesAndVipFromRecord(CPlayerAttribute& player, const CProtoAttribute& record);
void PlayerSynVipRewards(CPlayerAttribute& player, const CProtoVipRewardList& rewards);
void PlayerSynProperties(CPlayerAttribute& player, const CProtoPlayerPropertiesList& properties);
void PlayerSynAlliance(CPlayerAttribute& player, const CProtoS2CSynPlayerAlliance& alliance);
void PlayerAddRoleHatred(CPlayerAttribute& player, const CProtoRoleHatred& hatred);

// Forgets what the stand-ins registered (a new engine, in tests).
void Reset();

// The state objects the state manager holds.
std::vector<std::unique_ptr<CGameState>> MakeGameStates();

// The screen stack is closed when a state is left.
void CloseScreenStack();
// The GUI layer initialises every screen's GUI scene.
void InitAllScreenScenes();

}  // namespace stand_ins

}  // namespace game

// The tutorial's step actions: hiding and showing screens, pieces and controls, highlights,
// cameras and game states, waits and timer pauses, input locks, dialogue, and the campaign
// battle's unlocks and health watch. Each returns nothing; a path that does not resolve makes an
// action do nothing (a highlight still queues its record).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/script/guide/guide_mgr.h"

namespace game {

// The ease time of the tutorial's camera moves in the city, in seconds.
extern double g_guide_camera_ease_time;

void g_guideSetVisible(std::string_view path, bool flag, std::optional<std::vector<int>> ids);
void g_guideFuncUIControllEnableScroll(std::string_view path, bool flag);

void g_guideFuncMaskGuiControll(std::string path);
void g_guideFuncMaskMainBaseResBuilding(int slot);
void g_guideFuncMaskMainBaseBuilding(int kind, int slot);
void g_guideFuncMaskNearestOtherBase();
void g_guideFuncMaskNearestResPoint();

void g_guideFuncMoveCameraToMainBaseBuilding(int kind, int slot);
void g_guideFuncMoveNearestOtherBase(std::optional<double> ease);
void g_guideFuncMoveNearestResPoint(std::optional<double> ease);
void g_guideFuncLockMainStateCameraDrag();
void g_guideFuncUnlockMainStateCameraDrag();
void g_guideFuncLockMainBaseStateCameraDrag();
void g_guideFuncUnlockMainBaseStateCameraDrag();
// Enters the state with the game client's loading flags following the scene load, then
// initialises every GUI scene.
void g_guideFuncEnterGameState(EGameState state);

void g_guideFuncWaitTimer(double seconds);
void g_guideFuncDisableGuiInput();
void g_guideFuncEnableGuiInput();
void g_guideFuncLockInputOnToggleState();
void g_guideFuncUnlockInputOnToggleState();
void g_guideFuncClearTalk();
void g_guideFuncAddTalk(CGuideTalkInfo info);
void g_guideFuncShowTalk(std::optional<double> alpha);

void g_guideFuncEnableSupplyArmy();
void g_guideFuncEnableHealSkill();
void g_guideFuncEnableSubArmy();
void g_guideFuncMonitorPveHpWarn();
// In a battle with the player's first team: the hand at that team for the heal (ClickScene) and a
// 420 by 420 highlight around it; the hand pressing there to send the sub army (PressScene).
void g_guideFuncPointPveTeam();
void g_guideFuncTipSendSubArmy();
// The running battle's enemy holds its place: its soldiers neither seek the player's army nor
// chase, but strike what comes within their reach. The hold lasts until an army of the player
// marks a target, the battle is gone, or the guide that asked for it ends (finished or dropped).
void g_guideFuncHoldPveEnemy();

namespace guide_actions {
// The module's load: no input lock, health watch or hold.
void Init();
// The step file's timer pause and its end (g_guideFuncPauseTimer, g_guideFuncContinueTimer): a
// pause a guide asks for is a hold of that guide and lasts no longer than it does.
void PauseTimerForGuide();
void ContinueTimerForGuide();
}  // namespace guide_actions

}  // namespace game

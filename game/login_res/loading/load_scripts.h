// The game stage: run once the login server accepted the login. It adds the game's
// dictionaries, then queues on the step-wise loader the loading of the game-stage modules, one
// module per loader call, and the enter-game steps, and starts the loader under the loading
// screen. It returns at once; the work goes on on the loader's timer.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "game/login_res/script_module.h"

namespace game {

// What the enter-game steps ask of the game client. The client is made by a game-stage module,
// so each function is called only when its step runs.
struct CGameEntrySteps {
  std::function<void()> SendMessageEnterGame;
  std::function<bool()> IsValid;
  std::function<void()> EnterGame;
  std::function<bool()> IsLoadSceneBegin;
  std::function<bool()> IsLoadSceneEnd;
};

namespace load_scripts {

// The game's dictionaries, in the order they are added (lang_pve twice).
extern const std::array<std::string_view, 42> kDictionaries;

// Sizes of the steps after the module loading: enter request, wait for entry, enter game, wait
// for the scene.
inline constexpr double kEnterRequestSize = 1;
inline constexpr double kWaitEntrySize = 1;
inline constexpr double kEnterGameSize = 9;
inline constexpr double kWaitSceneSize = 1;

// The game client's module installs its steps here.
void SetGameEntry(CGameEntrySteps steps);
const CGameEntrySteps& GameEntry();

// The game stage's list, installed by the login stage's loader.
void SetGameStage(std::span<const ScriptModule> modules);
// Runs the game stage with the built modules of the list.
void Run(std::span<const ScriptModule> modules);
// The same with the installed game stage.
void Run();

}  // namespace load_scripts

}  // namespace game

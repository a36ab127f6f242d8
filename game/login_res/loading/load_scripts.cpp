/*
 * Queues the way from an accepted login to a loaded scene as steps of the command loader, then
 * starts it. Run adds the dictionaries itself, while the modules and the enter-game steps run
 * later from closures that outlive the call. Those closures look into g_entry only when they run,
 * so a module loaded by the first step can still install the client's functions through
 * SetGameEntry. The order of queueing is therefore part of the logic.
 */
#include "game/login_res/loading/load_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/language.h"
#include "game/script/common/command.h"

namespace game::load_scripts {

const std::array<std::string_view, 42> kDictionaries = {
    "/language/lang_achievement.xml",
    "/language/lang_activity.xml",
    "/language/lang_alliance.xml",
    "/language/lang_area.xml",
    "/language/lang_battle.xml",
    "/language/lang_buildings.xml",
    "/language/lang_common_messagebox.xml",
    "/language/lang_country.xml",
    "/language/lang_defense.xml",
    "/language/lang_quob.xml",
    "/language/lang_guide.xml",
    "/language/lang_guozhan.xml",
    "/language/lang_help.xml",
    "/language/lang_heroes.xml",
    "/language/lang_leader.xml",
    "/language/lang_loading_tips.xml",
    "/language/lang_login.xml",
    "/language/lang_mail.xml",
    "/language/lang_map.xml",
    "/language/lang_main.xml",
    "/language/lang_materials.xml",
    "/language/lang_missions.xml",
    "/language/lang_name.xml",
    "/language/lang_nation.xml",
    "/language/lang_news.xml",
    "/language/lang_player_detail.xml",
    "/language/lang_pre_language.xml",
    "/language/lang_purchase.xml",
    "/language/lang_purchase_activities.xml",
    "/language/lang_pve.xml",
    "/language/lang_server.xml",
    "/language/lang_social.xml",
    "/language/lang_techs.xml",
    "/language/lang_pvp.xml",
    "/language/lang_pve.xml",
    "/language/lang_friend.xml",
    "/language/lang_chat.xml",
    "/language/lang_buff.xml",
    "/language/lang_rank.xml",
    "/language/lang_hero_skill.xml",
    "/language/lang_launch.xml",
    "/language/lang_information_push.xml",
};

namespace {

CGameEntrySteps g_entry;

// Asserts that the client has installed the function and hands the same one back, so that check
// and call fit in one expression. The name ends the assertion's message.
template <class Fn>
const Fn& Step(const Fn& fn, const char* name) {
  g_fnDebugAssert(static_cast<bool>(fn), std::string("load_scripts: the game client has no ") + name);
  return fn;
}

}  // namespace

void SetGameEntry(CGameEntrySteps steps) { g_entry = std::move(steps); }
const CGameEntrySteps& GameEntry() { return g_entry; }

namespace {
// A span does not own its elements: the array given to SetGameStage must stay alive until Run has
// read it.
std::span<const ScriptModule> g_game_stage;
}  // namespace

void SetGameStage(std::span<const ScriptModule> modules) { g_game_stage = modules; }

void Run() { Run(g_game_stage); }

void Run(std::span<const ScriptModule> list) {
  auto& language = CLanguageMgr::Get();
  auto& eng = Eng();
  // A dictionary that fails to load is reported and the others still load.
  for (std::string_view path : kDictionaries)
    eng.Guard("load_scripts", [&] { language.AddFileByResource(path); });

  CCommandExecutor_Init(ECommandLoadingType::Common);

  // Shared by the queued closure, because the modules are loaded after this function has returned
  // and its locals are gone.
  auto modules = std::make_shared<const std::vector<ScriptModule>>(script_modules::Built(list));
  const auto n = static_cast<int>(modules->size());
  CCommandExecutor_AddCommandWithSize(n, [modules, n, k = 1]() mutable -> CommandAnswer {
    // With n = 3, the first call loads module 1 and answers 2/3, the second loads module 2 and
    // answers 3/3, and the third loads module 3 and ends the step. An empty list loads nothing and
    // ends at the first call, before any division by n.
    if (k <= n) {
      script_modules::LoadModule((*modules)[static_cast<std::size_t>(k - 1)]);
      ++k;
    }
    if (k > n) return {};
    return CommandAnswer::Again(static_cast<double>(k) / n);
  });
  CCommandExecutor_AddCommandWithSize(kEnterRequestSize, []() -> CommandAnswer {
    Step(g_entry.SendMessageEnterGame, "enter request")();
    return {};
  });
  CCommandExecutor_AddCommandWithSize(kWaitEntrySize, []() -> CommandAnswer {
    // Asks again on later calls until the client reports itself valid; EnterGame is queued behind
    // this wait.
    return CommandAnswer::WaitUnless(Step(g_entry.IsValid, "validity")());
  });
  CCommandExecutor_AddCommandWithSize(kEnterGameSize, [entered = false]() mutable -> CommandAnswer {
    // The step is called again while it waits for the scene to begin loading, so the flag keeps
    // EnterGame to one call. It is set before the call, so even an EnterGame that throws is not
    // repeated.
    if (!entered) {
      entered = true;
      Step(g_entry.EnterGame, "game entry")();
    }
    return CommandAnswer::WaitUnless(Step(g_entry.IsLoadSceneBegin, "scene-load begin")());
  });
  CCommandExecutor_AddCommandWithSize(kWaitSceneSize, []() -> CommandAnswer {
    return CommandAnswer::WaitUnless(Step(g_entry.IsLoadSceneEnd, "scene-load end")());
  });
  // Started last, when the whole queue is in place.
  CCommandExecutor_Run(false);
}

}  // namespace game::load_scripts

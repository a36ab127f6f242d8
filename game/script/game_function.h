// GM commands typed into chat: a few words act on the client as diagnostics and debug switches,
// in debug builds only; every other word goes to the game server, which decides.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

using GmArgument = std::variant<std::string, int64_t, double, bool>;

// The friend-ranking hook list: role ids added by "addfrank".
extern std::vector<std::string> g_arr_hook_friend_rank_role_id;
// The nation-war switch set by "openguozhan".
extern bool g_fn_open_guozhan;

// What the local words read and switch in other subsystems; each is none until its subsystem
// fills it in, and a word then prints or does what it can without it.
struct GmServices {
  struct Server {
    int64_t id = 0;
    std::string ip;
    int64_t port = 0;
  };
  std::function<std::string()> role_id;                  // the player's role id
  std::function<std::optional<Server>()> selected_server;  // the login client's chosen server
  std::function<std::optional<int64_t>()> logic_server_id;  // the game client's logic server
  std::function<void(bool)> set_nation_war_always_visible;
};
GmServices& g_gm_services();

// Turns the arguments into text, then runs a local word (debug builds) or sends the word.
void g_fnSendGM(std::string_view word, const std::vector<GmArgument>& arguments);
// Sends CLIENT_2_LOGIC_GM with Cmd = word and one MessageStr per argument, awaiting nothing.
void g_fnSendGMMsg(std::string_view word, const std::vector<std::string>& arguments);

namespace game_function {
// Whether the local words act: the engine reports scripts running in debug mode.
bool LocalWordsEnabled();
// The module's set-up: the hook list and the switches at their start.
void Init();
}  // namespace game_function

}  // namespace game

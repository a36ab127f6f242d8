/*
 * Routes GM words: g_fnSendGM() turns the arguments into text, looks the word up in kLocalWords
 * when local words are enabled, and passes what it does not find there to g_fnSendGMMsg(). Local
 * words reach other subsystems through the shared GmServices, which game_function::Init() empties
 * and then fills with readers of the game and login clients.
 */
#include "game/script/game_function.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_event.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/login_client.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

std::vector<std::string> g_arr_hook_friend_rank_role_id;
bool g_fn_open_guozhan = false;

namespace {

using Args = std::vector<std::string>;

void Print(const std::string& line) { Eng().console().Line(line); }

// Points into args, so the result is valid no longer than the argument list; null means the word
// was typed without arguments.
const std::string* First(const Args& args) { return args.empty() ? nullptr : &args.front(); }

// An unset service and a service that returns an empty text look the same to the caller.
template <class T>
std::string OrEmpty(const std::function<T()>& fn) {
  return fn ? common_function::ValueText(fn()) : std::string();
}

void PrintInfo() {
  // The parentheses matter: with braces the string would hold two characters, code 21 and a dash,
  // instead of 21 dashes.
  const std::string rule(21, '-');
  Print(rule);
  const std::string role = OrEmpty(g_gm_services().role_id);
  Print("-------role id-------" + (role.empty() ? std::string() : "\t" + role));
  // Nation and area belong to services outside this system.
  Print("-------nation--------");
  Print("-------area----------");
  Print(rule);
}

void ToggleLayoutTrace(const Args&) {
  CUIFileHelper& trace = CUIFileHelper::Singleton();
  trace.SetVisiable(!trace.GetVisiable());
}

// Nothing typed in chat loads or runs code or writes a file: these words do nothing here.
void Refused(const Args&) {}

// Accepts one id made of digits after trimming: " 12 " is stored as "12", while "-5" and "1a" are
// ignored. Ids are compared as text, so "12" is added once but "012" counts as another id.
void AddFriendRank(const Args& args) {
  const std::string* first = First(args);
  if (!first) return;
  const std::string id = g_fnStrTrim(*first);
  // The empty test is needed because all_of is true for an empty range.
  if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
  auto& list = g_arr_hook_friend_rank_role_id;
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void ToggleFps(const Args&) { Eng().SetDebugInfoShown(!Eng().debug_info_shown()); }

void PrintOpen(const Args&) {
  const std::string rule(30, '-');
  // The open nations and regions belong to services outside this system: both lists are empty.
  Print(rule);
  Print(" all open nation:");
  Print(" all open region:");
  Print(rule);
}

// Raises the event without arguments; a name the event table does not know does nothing.
void SendEvent(const Args& args) {
  const std::string* name = First(args);
  if (!name) return;
  if (auto id = g_EVTID().Find(*name)) Raise(*id);
}

// Switches on only; Init() is what switches it off again.
void OpenNationWar(const Args&) { g_fn_open_guozhan = true; }

void DemoMap(const Args&) { Raise(EVTID::WORLD_MAP_DEMO_OPEN); }

// A number above 0 turns visibility on; 0, a negative number, text that is no number or no
// argument at all turns it off.
void NationWarVisible(const Args& args) {
  const std::string* first = First(args);
  const auto n = first ? ParseNumber(*first) : std::nullopt;
  const bool on = n && n->AsDouble() > 0;
  if (auto& set = g_gm_services().set_nation_war_always_visible) set(on);
}

void AccountInfo(const Args&) { g_fnToolTipTitle(g_tooltip_timeout, Eng().settings().GetString("DefaultUser", "")); }

// Shows up to two tooltips: the selected server if there is one, then the logic server id with the
// server clock's time. An unknown logic server shows as 0.
void ServerInfo(const Args&) {
  const auto& s = g_gm_services();
  if (s.selected_server)
    if (auto server = s.selected_server())
      g_fnToolTipTitle(g_tooltip_timeout, fmt::format("[{}] {}:{}", server->id, server->ip, server->port));
  const int64_t logic = s.logic_server_id ? s.logic_server_id().value_or(0) : 0;
  const auto t = g_fnGetVanoTimeTable(Eng().server_clock().Now()).value_or(VanoTimeTable{});
  g_fnToolTipTitle(g_tooltip_timeout,
                   fmt::format("[{}] {}-{}-{} {}-{}-{}", logic, t.year, t.month, t.day, t.hour, t.min, t.sec));
}

void PrintNeighbors(const Args& args) {
  const std::string* first = First(args);
  const auto area = first ? ParseNumber(*first) : std::nullopt;
  // A fraction such as 2.5 parses as a number but is refused here, because the id is read from the
  // integer member below.
  if (!area || !area->is_int) {
    Print("getneighbors: the area id is not a whole number");
    return;
  }
  // The neighbour list belongs to services outside this system: no neighbour lines.
  const std::string rule(38, '#');
  Print(rule);
  Print("### area : " + NumberText(area->i) + " neighbor list ###");
  Print(rule);
}

struct LocalWord {
  std::string_view word;
  void (*run)(const Args&);
};

// In the order they are compared; "info" also goes to the server.
constexpr LocalWord kLocalWords[] = {
    {"gui", &ToggleLayoutTrace},       {"rungm", &Refused},        {"addfrank", &AddFriendRank},
    {"fps", &ToggleFps},               {"open", &PrintOpen},       {"sendevt", &SendEvent},
    {"savebuild", &Refused},           {"saveres", &Refused},      {"openguozhan", &OpenNationWar},
    {"demomap", &DemoMap},             {"guozhanshiye", &NationWarVisible},
    {"account_info", &AccountInfo},    {"server_info", &ServerInfo}, {"getneighbors", &PrintNeighbors},
};

}  // namespace

// Created on the first call and kept for the whole run. Init() assigns into this same object, so
// references to it stay valid.
GmServices& g_gm_services() {
  static GmServices services;
  return services;
}

// The first matching entry of kLocalWords runs and ends the call. "info" has no entry there, so
// after printing it goes on to the send at the end.
void g_fnSendGM(std::string_view word, const std::vector<GmArgument>& arguments) {
  Args args;
  for (const GmArgument& a : arguments) args.push_back(common_function::ValueText(a));
  if (game_function::LocalWordsEnabled()) {
    if (word == "info") PrintInfo();
    for (const LocalWord& local : kLocalWords) {
      if (local.word != word) continue;
      local.run(args);
      return;
    }
  }
  g_fnSendGMMsg(word, args);
}

void g_fnSendGMMsg(std::string_view word, const std::vector<std::string>& arguments) {
  CProtoClient2LogicGMCommand msg;
  msg.Cmd = word;
  for (const std::string& a : arguments) msg.AddMessageStr().String = a;
  send_net_msg(MSGID::CLIENT_2_LOGIC_GM, msg);
}

namespace game_function {

bool LocalWordsEnabled() { return Eng().device().debug_scripts; }

void Init() {
  g_arr_hook_friend_rank_role_id.clear();
  g_fn_open_guozhan = false;
  // What the words show comes from the managers that hold it; nation and area have no source.
  GmServices& services = g_gm_services();
  // Drops whatever was filled in before, including set_nation_war_always_visible, which is not set
  // again here; a subsystem that provides it has to do so after Init().
  services = {};
  // The readers capture nothing and look at the global clients when called, so they can be
  // installed before those clients exist and they follow a client that is replaced.
  services.role_id = [] {
    return g_game_client && g_game_client->player_attribute ? g_game_client->player_attribute->GetRoleIdString()
                                                            : std::string();
  };
  services.selected_server = []() -> std::optional<GmServices::Server> {
    if (!g_login_client || !g_login_client->GetSelectedServerId()) return std::nullopt;
    auto server = g_login_client->GetSelectedServer();
    if (!server) return std::nullopt;
    return GmServices::Server{server->id, server->ip, server->port};
  };
  services.logic_server_id = []() -> std::optional<int64_t> {
    if (!g_game_client || !g_game_client->logic_server_id) return std::nullopt;
    return *g_game_client->logic_server_id;
  };
}

}  // namespace game_function

}  // namespace game

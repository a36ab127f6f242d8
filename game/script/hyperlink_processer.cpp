/*
 * Reads a link's payload as a function call and runs the table entry of that name. Parse checks
 * only the form, so each entry tests its own arguments and quietly does nothing when they don't
 * fit. Most entries raise an event or send a request; those for alliances go through function
 * pointers that another module hands down. The origin of the text travels along with the call and
 * matters only for opening web addresses.
 */
#include "game/script/hyperlink_processer.h"

#include <cctype>
#include <climits>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

using Args = std::vector<std::string>;

// A number outside 32 bits, such as 3000000000, is refused rather than cut down to some other
// value.
std::optional<int> Coordinate(std::string_view text) {
  const auto v = g_fnParseInt64(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

// A missing argument reads as an empty text, so the entries need no count check. The static keeps
// the returned reference valid.
const std::string& Arg(const Args& args, std::size_t i) {
  static const std::string kNone;
  return i < args.size() ? args[i] : kNone;
}

void OpenUrl(const std::string& url, ELinkOrigin origin) {
  if (origin != ELinkOrigin::Trusted || url.rfind("https://", 0) != 0 || url.size() <= 8) {
    Eng().console().Line("g_open_url: refused to open an address that is not https from a trusted text");
    return;
  }
  // Nothing opens until the player confirms. The address is copied into the callback, which runs
  // after this call has returned.
  g_fnTooltipTitleOkCancel(0, g_fnStringFormat("open_url_confirm", g_fnRichTextPlain(url)),
                           [url] { Eng().url_opener().Open(url); });
}

SLinkAlliances g_link_alliances;

using LinkFunction = std::function<void(const Args&, ELinkOrigin)>;

// Built at first use. std::less<> allows a lookup by any text type comparable with the key.
const std::map<std::string, LinkFunction, std::less<>>& Table() {
  static const std::map<std::string, LinkFunction, std::less<>> table = {
      {"g_other_role_info",
       [](const Args& a, ELinkOrigin) {
         if (g_fnIsDigitsId(Arg(a, 0))) Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, Arg(a, 0)));
       }},
      {"g_show_league_detail",
       [](const Args& a, ELinkOrigin) {
         const std::string& id = Arg(a, 0);
         if (!g_fnIsDigitsId(id)) return;
         const CPlayerAttribute* me = g_game_client ? g_game_client->player_attribute.get() : nullptr;
         // The player's own alliance has its own way to open; without a player or an alliance, the
         // id is treated as a foreign one.
         if (me && me->GetAllianceUid() && *me->GetAllianceUid() == id)
           g_fnOpenOwnAlliance();
         else
           Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, id, "1"));
       }},
      {"g_to_location",
       [](const Args& a, ELinkOrigin) {
         const auto x = Coordinate(Arg(a, 0)), y = Coordinate(Arg(a, 1));
         // Both coordinates have to be good before any window closes, so a bad link leaves the
         // screen as it was.
         if (!x || !y) return;
         CUIManage::Singleton().CloseStack();
         if (CGameStateMain* main = g_fnGetMainState()) main->MoveMainCamera(*x, *y);
         Raise(EVTID::CHAT_MAIN_CLOSE);
       }},
      // A replay link starts nothing: the replay id alone names no viewer table.
      {"g_play_battle_video", [](const Args&, ELinkOrigin) {}},
      {"g_open_play_battle_video_list",
       [](const Args& a, ELinkOrigin) {
         if (g_fnIsDigitsId(Arg(a, 0)) && g_game_client && g_game_client->mgr_mail)
           game_client::SendOneField(MSGID::C2S_LOOKUP_BATTLE_REPORT_MAIL, &CProtoC2SLookupBattleReportMail::MailId,
                                     Arg(a, 0));
       }},
      {"g_open_play_alliance_battle_video_list",
       [](const Args& a, ELinkOrigin) {
         if (g_fnIsDigitsId(Arg(a, 0)) && g_link_alliances.request_battle_log)
           g_link_alliances.request_battle_log(Arg(a, 0), true);
       }},
      {"g_open_url", [](const Args& a, ELinkOrigin origin) { OpenUrl(Arg(a, 0), origin); }},
      {"g_to_buff",
       [](const Args& a, ELinkOrigin) {
         if (const auto id = Coordinate(Arg(a, 0))) Raise(EVTID::BUFF_LIST_OPEN, *id);
       }},
  };
  return table;
}

// The cast is needed because isalnum is undefined for negative char values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// For "g_to_location('12', -3)" the result is the name g_to_location with the arguments "12" and
// "-3", both as text. Any departure from the form gives none, never a partial call.
std::optional<CHyperLinkProcesser::Call> CHyperLinkProcesser::Parse(std::string_view p) {
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < p.size() && p[i] == ' ') ++i;
  };
  blanks();
  Call call;
  while (i < p.size() && IsNameChar(p[i])) call.name += p[i++];
  // The parenthesis has to follow the name directly; blanks are skipped before the name but not
  // after it.
  if (call.name.empty() || i >= p.size() || p[i] != '(') return std::nullopt;
  ++i;
  blanks();
  if (i < p.size() && p[i] == ')') {
    ++i;
  } else {
    while (true) {
      blanks();
      std::string arg;
      if (i < p.size() && p[i] == '\'') {
        // The next quote ends the argument, as there is no escape; commas and parentheses inside
        // the quotes are plain text.
        const std::size_t close = p.find('\'', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        arg = std::string(p.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        const std::size_t start = i;
        if (i < p.size() && (p[i] == '-' || p[i] == '+')) ++i;
        while (i < p.size() && (std::isdigit(static_cast<unsigned char>(p[i])) || p[i] == '.')) ++i;
        // The last character has to be a digit, so "-", "5." and the empty place in "f(1,)" fail.
        // "1.2.3" passes here and is left to the function's own check.
        if (i == start || !std::isdigit(static_cast<unsigned char>(p[i - 1]))) return std::nullopt;
        arg = std::string(p.substr(start, i - start));
      }
      call.args.push_back(std::move(arg));
      blanks();
      if (i < p.size() && p[i] == ',') {
        ++i;
        continue;
      }
      if (i < p.size() && p[i] == ')') {
        ++i;
        break;
      }
      return std::nullopt;
    }
  }
  blanks();
  // Text after the closing parenthesis makes the whole payload invalid.
  if (i != p.size()) return std::nullopt;
  return call;
}

void CHyperLinkProcesser::Process(std::string_view payload, ELinkOrigin origin) {
  const auto call = Parse(payload);
  if (!call) return;
  const auto& table = Table();
  const auto fn = table.find(call->name);
  if (fn != table.end()) fn->second(call->args, origin);
}

void CHyperLinkProcesser::SetScreenParam(double x, double y) {
  screen_x = x;
  screen_y = y;
}

void g_fnHandDownLinkAlliances(SLinkAlliances alliances) { g_link_alliances = alliances; }

void g_fnOpenOwnAlliance() {
  // Does nothing until the pointers have been handed down.
  if (g_link_alliances.open_own) g_link_alliances.open_own();
}

namespace hyperlink_processer {
void Init() {
  if (g_game_client) g_game_client->hyper_link_processer.reset(std::make_unique<CHyperLinkProcesser>());
}
}  // namespace hyperlink_processer

}  // namespace game

/*
 * Turns tagged parameters such as ">/8>/120>/45" into display text. The constructor fills a table
 * from kind number to maker; MakeChatFunctionEx splits a parameter, picks the maker by the first
 * part and hands it the rest, and the two message builders run their parameters through it. A
 * maker that answers none makes the raw parameter show, while one that answers "" makes it vanish,
 * so the two are not interchangeable. Data tables and the game client are globals read at call
 * time and checked for null first.
 */
#include "game/script/chat/chat_type_mgr.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/common/base64.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

// The dictionary text of a key that may be player text: a key that is no dictionary key comes
// back as itself, so it is made plain first.
std::string KeyText(std::string_view key) { return g_fnStringFormat(g_fnRichTextPlain(key)); }

// The row's Name is a dictionary key, not the text itself. A missing table or row gives "". With
// with_level the row's Level, 0 when absent, goes in as the format argument.
std::string RowName(CWovAccessor* table, int64_t id, bool with_level) {
  WovRecordPtr row = table ? table->GetDataSafe(id) : nullptr;
  if (!row) return "";
  const std::string name(row->GetString("Name").value_or(""));
  return with_level ? g_fnStringFormat(name, row->GetInt("Level").value_or(0)) : g_fnStringFormat(name);
}

// Empty until the client and its player attributes exist; RoleName then recognises no id as the
// player's own.
std::string OwnRoleId() {
  return g_game_client && g_game_client->player_attribute ? g_game_client->player_attribute->GetRoleIdString()
                                                          : std::string();
}

// The name gets a link only when links are wanted, the id is digits and it is not the player's
// own. A bind value that does not parse counts as 0.
std::string RoleName(const std::string& id, const std::string& bind, const std::string& name, bool links) {
  const std::string shown = g_fnMakeRoleName(g_fnRichTextPlain(name), g_fnParseInt64(bind).value_or(0));
  if (!links || id == OwnRoleId() || !g_fnIsDigitsId(id)) return shown;
  return g_fnMakeRoleLink(id, shown);
}

// A link to a call with one id argument; the key's text alone without links or without a digit id.
std::string IdLink(std::string_view function, const std::string& id, const std::string& key, bool links) {
  // Plain twice over: KeyText strips the key before the lookup, and this strips the text that the
  // lookup gave, since it becomes the label of a link.
  const std::string text = g_fnRichTextPlain(KeyText(key));
  if (!links || !g_fnIsDigitsId(id)) return text;
  // The id stands inside a quoted call argument, which is why the digit check comes first. Id 77
  // with g_play_battle_video ends in "/dg_play_battle_video('77')<".
  return "/l:" + text + "/d" + std::string(function) + "('" + id + "')<";
}

// Guards the argument count, so that make can index its arguments without checks of its own. It
// runs make before returning, which keeps the makers' by-reference captures valid.
Result Exactly(const Args& a, std::size_t n, std::function<Result()> make) {
  if (a.size() != n) return std::nullopt;
  return make();
}

// Two is the least width, not the most: 5 gives "05" and 100 gives "100". The buffer holds any
// 64-bit value with its sign.
std::string TwoDigits(int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

}  // namespace

// The name goes in twice, as the label and in Base64 as a call argument, where a quote in it
// cannot end the argument. role_id is written as given, so the caller checks it for digits first,
// as RoleName does.
std::string g_fnMakeRoleLink(std::string_view role_id, std::string_view shown_name) {
  const std::string shown = g_fnRichTextPlain(shown_name);
  return "/l:" + shown + "/dg_other_role_info('" + std::string(role_id) + "', '" + g_fnBase64Encode(shown) + "')<";
}

// Id "0" gives a link with a label and no call, any other digit id a link that opens the alliance,
// and anything else the bare name.
std::string g_fnMakeAllianceLink(std::string_view alliance_id, std::string_view shown_name) {
  const std::string shown = g_fnRichTextPlain(shown_name);
  if (alliance_id == "0") return "/l:" + shown + "<";
  if (!g_fnIsDigitsId(alliance_id)) return shown;
  return "/l:" + shown + "/dg_show_league_detail('" + std::string(alliance_id) + "')<";
}

std::string g_fnMakePointLink(int64_t x, int64_t y) {
  const std::string shown = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return "/l:" + shown + "/dg_to_location('" + std::to_string(x) + "','" + std::to_string(y) + "')<";
}

// Expression (20) gets no maker, so such a parameter comes back as it came. The makers capture
// nothing from here and look up their tables on each call, so the manager can be built before the
// tables are loaded.
CChatTypeMgr::CChatTypeMgr() {
  using T = EChatMakeType;
  auto add = [this](T kind, Maker maker) { makers_[static_cast<int>(kind)] = std::move(maker); };
  add(T::String, [](const Args& a, bool) { return Exactly(a, 1, [&] { return Result(g_fnRichTextPlain(a[0])); }); });
  add(T::Number, [](const Args& a, bool) { return Exactly(a, 1, [&] { return Result(g_fnRichTextPlain(a[0])); }); });
  add(T::OneRoleName, [](const Args& a, bool links) -> Result {
    // A wrong count gives "", not none, so the raw ids stay out of the text. An empty name has
    // this effect too: SplitParameter drops it and leaves two arguments.
    if (a.size() != 3) return "";
    return RoleName(a[0], a[1], a[2], links);
  });
  add(T::Item, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      const auto id = g_fnParseInt64(a[0]);
      return id ? RowName(wov_item, *id, false) : std::string();
    });
  });
  add(T::ArrayRoleName, [](const Args& a, bool links) -> Result {
    if (a.empty()) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Each argument is one role, its fields parted by "</": "7</0</Ann" gives id 7, bind 0 and
      // the name Ann. Empty fields are kept here, unlike in SplitParameter.
      std::vector<std::string> fields;
      std::string_view rest = a[i];
      for (std::size_t cut; (cut = rest.find("</")) != std::string_view::npos; rest = rest.substr(cut + 2))
        fields.emplace_back(rest.substr(0, cut));
      fields.emplace_back(rest);
      if (i > 0) out += ",";
      if (fields.size() == 3) out += RoleName(fields[0], fields[1], fields[2], links);
    }
    return out;
  });
  add(T::AllianceName, [](const Args& a, bool links) -> Result {
    if (a.size() != 2) return "";
    // The alliance name may be a dictionary key, so it is looked up before it is shown or linked.
    const std::string name = g_fnRichTextPlain(KeyText(a[1]));
    return links ? g_fnMakeAllianceLink(a[0], name) : name;
  });
  add(T::TimeLeft, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      const auto s = g_fnParseInt64(a[0]);
      if (!s) return std::nullopt;
      return g_convert_time_to_max_unit_str(static_cast<double>(*s));
    });
  });
  add(T::AlliancePosition, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      // The parse only proves that the argument is a number; the dictionary key is then built from
      // its original text.
      if (!g_fnParseInt64(a[0])) return std::nullopt;
      return g_fnStringFormat("EAlliancePosition_" + a[0]);
    });
  });
  add(T::Point, [](const Args& a, bool links) -> Result {
    // Arguments past the second are ignored.
    if (a.size() < 2) return std::nullopt;
    const auto x = g_fnParseInt64(a[0]), y = g_fnParseInt64(a[1]);
    if (!x || !y) return std::nullopt;
    return links ? g_fnMakePointLink(*x, *y) : "(" + std::to_string(*x) + "," + std::to_string(*y) + ")";
  });
  add(T::FortressName, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      const auto id = g_fnParseInt64(a[0]);
      WovRecordPtr row = id && wov_hexa_building ? wov_hexa_building->GetDataSafe(*id) : nullptr;
      // A missing row leaves the raw parameter showing, where RowName would have given "".
      if (!row) return std::nullopt;
      return g_fnStringFormat(std::string(row->GetString("Name").value_or("")));
    });
  });
  add(T::StdTime, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      const auto s = g_fnParseInt64(a[0]);
      if (!s || *s < 0) return std::nullopt;
      // Hours do not wrap into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
      return TwoDigits(*s / 3600) + ":" + TwoDigits(*s % 3600 / 60) + ":" + TwoDigits(*s % 60);
    });
  });
  add(T::AllianceCollection, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      const auto id = g_fnParseInt64(a[0]);
      if (!id) return std::nullopt;
      return RowName(wov_hexa_league_resource, *id, true);
    });
  });
  add(T::AllianceAds, [](const Args& a, bool links) -> Result {
    if (a.size() != 2) return "";
    return IdLink("g_show_league_detail", a[0], a[1], links);
  });
  add(T::PlayVideo, [](const Args& a, bool links) -> Result {
    if (a.size() != 2) return "";
    return IdLink("g_play_battle_video", a[0], a[1], links);
  });
  add(T::PlayVideoList, [](const Args& a, bool links) -> Result {
    if (a.size() != 2) return "";
    return IdLink("g_open_play_battle_video_list", a[0], a[1], links);
  });
  add(T::PlayAllianceVideoList, [](const Args& a, bool links) -> Result {
    if (a.size() != 2) return "";
    return IdLink("g_open_play_alliance_battle_video_list", a[0], a[1], links);
  });
  add(T::CollectionName, [](const Args& a, bool) {
    return Exactly(a, 1, [&]() -> Result {
      const auto id = g_fnParseInt64(a[0]);
      if (!id) return std::nullopt;
      return RowName(wov_hexa_resource, *id, true);
    });
  });
  add(T::LanguageName, [](const Args& a, bool) {
    return Exactly(a, 1, [&] { return Result(g_fnRichTextPlain(KeyText(a[0]))); });
  });
  add(T::Predator, [](const Args& a, bool) {
    return Exactly(a, 2, [&] {
      // The first argument is the format text or its key, the second fills its placeholder. Both
      // are stripped, as either may carry player text.
      return Result(g_fnStringFormat(g_fnRichTextPlain(a[0]), g_fnRichTextPlain(a[1])));
    });
  });
}

std::optional<std::vector<std::string>> CChatTypeMgr::SplitParameter(std::string_view parameter) {
  if (parameter.substr(0, 2) != ">/") return std::nullopt;
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // The bound includes the size itself: after a trailing ">/" pos equals the size, the last part
  // is empty and dropped, and the loop ends by the break. ">/5>/0>/Foo" gives "5", "0", "Foo". As
  // empty parts vanish, later arguments move forward and the count shrinks.
  while (pos <= parameter.size()) {
    const std::size_t cut = parameter.find(">/", pos);
    const std::string_view part = parameter.substr(pos, cut == std::string_view::npos ? std::string_view::npos : cut - pos);
    if (!part.empty()) parts.emplace_back(part);
    if (cut == std::string_view::npos) break;
    pos = cut + 2;
  }
  return parts;
}

std::string CChatTypeMgr::MakeChatFunctionEx(std::string_view parameter, bool links) const {
  const auto parts = SplitParameter(parameter);
  // A kind alone is not enough; at least one argument must follow it.
  if (!parts || parts->size() < 2) return std::string(parameter);
  const auto kind = g_fnParseInt64(parts->front());
  const auto maker = kind ? makers_.find(static_cast<int>(*kind)) : makers_.end();
  // The lookup narrowed the kind to int, so the full value is compared again: 4294967298 could
  // otherwise pass as kind 2. The order matters too, as *kind is read only once a maker was found,
  // which implies a parsed kind.
  if (maker == makers_.end() || *kind != maker->first) return std::string(parameter);
  const Args args(parts->begin() + 1, parts->end());
  std::optional<std::string> made = maker->second(args, links);
  return made ? std::move(*made) : std::string(parameter);
}

std::string CChatTypeMgr::MakeSystemChatContent(int64_t system_tid, const std::vector<std::string>& parameters,
                                                bool links) const {
  WovRecordPtr row = wov_chat_system ? wov_chat_system->GetDataSafe(system_tid) : nullptr;
  if (!row) return "";
  std::vector<FormatArg> made;
  // One entry for each parameter, even when it is made into "", so the Notice's placeholders keep
  // their positions.
  for (const std::string& p : parameters) made.emplace_back(MakeChatFunctionEx(p, links));
  return g_fnStringFormat(std::string(row->GetString("Notice").value_or("")), std::span<const FormatArg>(made));
}

std::string CChatTypeMgr::MakeChatTypeContent(const std::vector<std::string>& parameters, bool links) const {
  std::string out;
  for (const std::string& p : parameters) out += MakeChatFunctionEx(p, links);
  return out;
}

std::optional<std::pair<EChatMakeType, std::string>> CChatTypeMgr::GetType(std::string_view text) {
  using T = EChatMakeType;
  // The order of this table decides when several names occur, not their place in the text.
  // AllianceAds links carry g_show_league_detail as well, so they are reported as AllianceName.
  static const std::pair<T, std::string_view> kPairs[] = {
      {T::OneRoleName, "g_other_role_info"},
      {T::AllianceName, "g_show_league_detail"},
      {T::Point, "g_to_location"},
      {T::PlayVideo, "g_play_battle_video"},
      {T::PlayVideoList, "g_open_play_battle_video_list"},
      {T::PlayAllianceVideoList, "g_open_play_alliance_battle_video_list"},
  };
  for (const auto& [kind, name] : kPairs)
    if (text.find(name) != std::string_view::npos) return std::make_pair(kind, std::string(name));
  return std::nullopt;
}

namespace chat_type_mgr {
void Init() {
  // Without a game client nothing is set, so the client must exist before this runs.
  if (g_game_client) g_game_client->mgr_chat_type.reset(std::make_unique<CChatTypeMgr>());
}
}  // namespace chat_type_mgr

}  // namespace game

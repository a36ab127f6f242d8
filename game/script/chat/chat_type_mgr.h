// Text parameters: ">/" kind ">/" argument ... made into display text, with links (rich-text
// markup) or without, and the whole text of a system message from its chat_system row. Player
// text inside a parameter (names, keys that are no dictionary key) shows as text: its markup
// openers are stripped, ids stand in links only as digits and positions only as integers.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"

namespace game {

#define ENUM_EChatMakeType(X)                                                                                \
  X(String, 0) X(Number, 1) X(OneRoleName, 2) X(Item, 3) X(ArrayRoleName, 4) X(AllianceName, 5) X(TimeLeft, 6) \
  X(AlliancePosition, 7) X(Point, 8) X(FortressName, 9) X(StdTime, 10) X(AllianceCollection, 11)             \
  X(Expression, 20) X(AllianceAds, 21) X(PlayVideo, 22) X(PlayVideoList, 23) X(PlayAllianceVideoList, 24)    \
  X(CollectionName, 25) X(LanguageName, 26) X(Predator, 27)
GAME_DECLARE_ENUM(EChatMakeType, ENUM_EChatMakeType)

class CChatTypeMgr {
 public:
  // A maker gives the display text, or none to leave the parameter as it is.
  using Maker = std::function<std::optional<std::string>(const std::vector<std::string>& args, bool links)>;

  CChatTypeMgr();

  // The display text of one parameter.
  std::string MakeChatFunctionEx(std::string_view parameter, bool links = true) const;
  // The text of the chat_system row's Notice with the made parameters; "" without a row.
  std::string MakeSystemChatContent(int64_t system_tid, const std::vector<std::string>& parameters,
                                    bool links = true) const;
  // The made parameters joined with nothing between them.
  std::string MakeChatTypeContent(const std::vector<std::string>& parameters, bool links = true) const;
  // The first (kind, link function name) whose name occurs in the text.
  static std::optional<std::pair<EChatMakeType, std::string>> GetType(std::string_view text);

  // The parts of a parameter: split at every ">/", empty parts dropped; none when the text does
  // not begin with ">/".
  static std::optional<std::vector<std::string>> SplitParameter(std::string_view parameter);

 private:
  std::map<int, Maker> makers_;
};

// The links the makers write, each with its shown text made plain.
std::string g_fnMakeRoleLink(std::string_view role_id, std::string_view shown_name);
std::string g_fnMakeAllianceLink(std::string_view alliance_id, std::string_view shown_name);
std::string g_fnMakePointLink(int64_t x, int64_t y);

namespace chat_type_mgr {
// The module load: puts the formatter on the game client.
void Init();
}  // namespace chat_type_mgr

}  // namespace game

// Stands in for chat: the chat manager's channel lists and the translation of rich text.
// The feature that builds chat deletes this file.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/launch_res/common/launch_enum.h"

namespace game {

// Until built: answers the chat channels with the numbers the server uses.
#define ENUM_EChatChannelType(X) X(System, 0) X(World, 1) X(Alliance, 2) X(Team, 3)
GAME_DECLARE_ENUM(EChatChannelType, ENUM_EChatChannelType)

// Until built: answers a channel clear by noting the channel and raising CHAT_INFO_UPDATE, as no
// channel holds messages yet.
class CChatMsgMgr {
 public:
  void ClearChannelChat(EChatChannelType channel);
  // The channels cleared, oldest first.
  std::vector<EChatChannelType> cleared;
};

// Until built: answers the translation of rich text. Sections are the runs between markup
// segments ("/l:" up to the next "<"); the machine translation is never asked of a platform: each
// request waits in `requests` until a test answers it with Answer.
class CTranslateMgr {
 public:
  using Sections = std::vector<std::string>;
  using Callback = std::function<void(std::optional<Sections>)>;
  struct Request {
    Sections sections;
    std::string key;
    Callback callback;
  };

  // The non-empty plain-text sections of the text, in order.
  static Sections GetToTranslateTextArr(std::string_view text);
  // A translation stored under the key answers at once; otherwise, with at least one section, a
  // request waits; with none nothing happens.
  void TranslateContentArr(Sections sections, Callback callback, std::string key);
  void SetTranslateContent(const std::string& key, Sections translated);
  // The text with each plain section replaced, in order, by the next translated one; a section
  // left without a translation stays.
  static std::string GetTranslateTextResult(const Sections& translated, std::string_view text);
  // Answers the oldest waiting request (nothing: a failed translation); false when none waits.
  bool Answer(std::optional<Sections> translated);

  std::vector<Request> requests;
  std::map<std::string, Sections, std::less<>> cache;
};

// Until built: answers the kinds of link part the map objects use.
#define ENUM_EChatMakeType(X) X(AllianceCollection, 11) X(CollectionName, 25) X(LanguageName, 26)
GAME_DECLARE_ENUM(EChatMakeType, ENUM_EChatMakeType)

// A link parameter of a chat message.
struct SChatHyperLink {
  std::string link;
  int pos = 0;
};
// Until built: answers the parts joined, each preceded by ">/", at position 0; the link that
// shares a thing in chat.
SChatHyperLink g_fnGetShareChatHyperFormat(const std::vector<std::string>& parts);

namespace stand_ins {
// Until built: answers the chat module's set-up by putting CChatMsgMgr and CTranslateMgr on the
// game client.
void InitChatMgr();
}  // namespace stand_ins

}  // namespace game

// Stands in for mail: what other screens name of it and the marks the badges ask for.
// The feature that builds mail deletes this file.
#pragma once
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"

namespace game {

// Until built: answers the send types of the compose screen with the numbers the server uses.
#define ENUM_EMailSendType(X) X(Normal, 0) X(Alliance, 1) X(Team, 2)
GAME_DECLARE_ENUM(EMailSendType, ENUM_EMailSendType)

// Until built: answers the mail tabs with the numbers the server uses.
#define ENUM_EMailType(X) X(System, 1) X(Report, 2) X(Alliance, 3) X(Person, 4) X(Favored, 5)
GAME_DECLARE_ENUM(EMailType, ENUM_EMailType)

// Until built: answers None, as no mail is kept; one mail.
struct CMailMsg {
  ECorner ShowCorner() const { return ECorner::None; }
};

// Until built: answers None, as no thread is kept; one person-mail thread.
struct CPersonMailMsgListData {
  ECorner ShowCorner() const { return ECorner::None; }
};

namespace stand_ins {
// Until built: answers None, as no mail is kept; the mark of one mail tab (of EMailType).
inline ECorner MailTabCorner(int) { return ECorner::None; }
// Until built: answers None, as no mail is kept; the mark of the whole mail box.
inline ECorner MailBoxCorner() { return ECorner::None; }

// A link tapped in a rich text, with the touch position.
struct TappedLink {
  std::string link;
  double x = 0, y = 0;
};
// Until built: records the tap, as there is no rich-text link processor; the links tapped so far.
inline std::vector<TappedLink>& TappedLinks() {
  static std::vector<TappedLink> taps;
  return taps;
}
// Until built: records the tap in TappedLinks(); a rich-text link's tap.
inline void ProcessHyperLink(const std::string& link, double x, double y) { TappedLinks().push_back({link, x, y}); }
}  // namespace stand_ins

}  // namespace game

// Stands in for the parts of the mail box that later features build: the person conversation
// view and the compose screen's recipient picker.
// The last of the chat and friends features to land deletes this file.
#pragma once
#include <string>

namespace game {

namespace stand_ins {

// Until built (Chat: chat manager, message rows, ...): answers by recording the partner's role
// id and showing nothing; the Person tab's conversation view with one player.
void ShowPersonMailView(const std::string& role_id);
// The partner of the conversation last asked for; "" before any.
const std::string& PersonMailViewRoleId();

// Until built (Friends, applications, invitations, ...): answers by raising MAIL_FRIEDN_OPEN,
// which no screen answers yet; the compose screen's recipient picker.
void OpenRecipientPicker();

}  // namespace stand_ins

}  // namespace game

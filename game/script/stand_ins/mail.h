// Stands in for the parts of the mail box that later features build: the person conversation
// view, the compose screen's recipient picker and the report kinds with their views.
// The last of the chat, friends and mail-reports features to land deletes this file.
#pragma once
#include <memory>
#include <string>

#include "game/script/mail/mail_msg.h"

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

// Until built (Mail reports: battle, rally, ...): answers every report kind with the base report
// (its coordinate and name parameter, no kind's data) and no report view.
std::unique_ptr<CReportMailMsg> MakeReportMail(const CProtoMailInfo& record);

}  // namespace stand_ins

}  // namespace game

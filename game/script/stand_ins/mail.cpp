#include "game/script/stand_ins/mail.h"

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_event.h"

namespace game::stand_ins {

namespace {
std::string& LastPartner() {
  static std::string role_id;
  return role_id;
}
}  // namespace

void ShowPersonMailView(const std::string& role_id) { LastPartner() = role_id; }
const std::string& PersonMailViewRoleId() { return LastPartner(); }

std::unique_ptr<CReportMailMsg> MakeReportMail(const CProtoMailInfo& record) {
  return CReportMailMsg::Make<CReportMailMsg>(record);
}

}  // namespace game::stand_ins

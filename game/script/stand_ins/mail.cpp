#include "game/script/stand_ins/mail.h"

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_event.h"

namespace game::stand_ins {

void OpenRecipientPicker() { Raise(EVTID::MAIL_FRIEDN_OPEN); }

std::unique_ptr<CReportMailMsg> MakeReportMail(const CProtoMailInfo& record) {
  return CReportMailMsg::Make<CReportMailMsg>(record);
}

}  // namespace game::stand_ins

#include "game/script/stand_ins/mail.h"

namespace game::stand_ins {

std::unique_ptr<CReportMailMsg> MakeReportMail(const CProtoMailInfo& record) {
  return CReportMailMsg::Make<CReportMailMsg>(record);
}

}  // namespace game::stand_ins

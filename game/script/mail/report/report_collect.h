// Gathering and transport report mails.
#pragma once
#include <string>

#include "game/script/mail/mail_msg.h"

namespace game {

class CReportMailCollectMsg : public CReportMailMsg {
 public:
  explicit CReportMailCollectMsg(const CProtoMailInfo& record) : CReportMailMsg(record) {}
  // The dictionary key of the gathering army's hero (param_n64_1); "" without its row.
  std::string GetHeroName() const;
};

class CReportMailTransportMsg : public CReportMailMsg {
 public:
  explicit CReportMailTransportMsg(const CProtoMailInfo& record) : CReportMailMsg(record) {}
  // The player sent the resources (param_n64_1 is 1), else received them.
  bool IsTransport() const;
  std::string GetName() const;
  std::string GetResTitle() const;
};

// The report object of a report mail's kind; the base report for an unknown kind.
std::unique_ptr<CReportMailMsg> g_fnMakeReportMail(const CProtoMailInfo& record);

}  // namespace game

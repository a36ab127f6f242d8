/*
 * Turns report mails into objects of the fitting class and words the gathering and transport ones.
 * g_fnMakeReportMail picks the class from the record's FunctionId, and the text methods then read
 * the mail's numbered parameters when called, so they depend on no parsed content document.
 */
#include "game/script/mail/report/report_collect.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/rich_text.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/mail/report/report_scout.h"

namespace game {

// An unreadable id, an unloaded hero table and a missing row all end in the same null row, hence
// "".
std::string CReportMailCollectMsg::GetHeroName() const {
  const auto id = g_fnParseInt64(param_n64_1);
  const WovRecordPtr row = id && wov_hero ? wov_hero->GetDataSafe(*id) : nullptr;
  return row ? std::string(row->GetString("Name").value_or("")) : "";
}

// An unreadable parameter compares unequal to 1, so such a mail counts as received.
bool CReportMailTransportMsg::IsTransport() const { return g_fnParseInt64(param_n64_1) == 1; }

std::string CReportMailTransportMsg::GetName() const {
  return g_fnStringFormat(IsTransport() ? "mail_report_battle_player_transport" : "mail_report_battle_player_receive",
                          g_fnReportSenderRoleLink(*this));
}

std::string CReportMailTransportMsg::GetResTitle() const {
  return g_fnStringFormat(IsTransport() ? "mail_report_battle_res_transport" : "mail_report_battle_res_receive");
}

std::unique_ptr<CReportMailMsg> g_fnMakeReportMail(const CProtoMailInfo& record) {
  using F = EMailFunctionId;
  // A record without FunctionId is handled as value 0.
  switch (static_cast<F>(record.FunctionId.value_or(0))) {
    case F::Reprt_Collection: return CReportMailMsg::Make<CReportMailCollectMsg>(record);
    case F::Reprt_SpyPlyer:
    case F::Reprt_SpyRes: return CReportMailMsg::Make<CReportMailScoutMsg>(record);
    case F::Reprt_SpyAllianceCollection: return CReportMailMsg::Make<CReportMailScoutAllianceCollectionMsg>(record);
    case F::Reprt_BattleResult:
    // The trailing 1 or 0 becomes atk_or_def, which later decides whose name and which texts the
    // report shows; a new battle kind has to pass the right one.
    case F::Report_BattleResultAA: return CReportMailMsg::Make<CReportMailBattleMsg>(record, 1);
    case F::Reprt_DefenceResult: return CReportMailMsg::Make<CReportMailBattleMsg>(record, 0);
    case F::Reprt_RallyBattleResult: return CReportMailMsg::Make<CReportMailCorpsBattleMsg>(record, 1);
    case F::Reprt_RallyDefenceResult: return CReportMailMsg::Make<CReportMailCorpsBattleMsg>(record, 0);
    case F::Report_Transport: return CReportMailMsg::Make<CReportMailTransportMsg>(record);
    default: return CReportMailMsg::Make<CReportMailMsg>(record);
  }
}

}  // namespace game

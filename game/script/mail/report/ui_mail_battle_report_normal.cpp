#include "game/script/mail/report/ui_mail_battle_report_normal.h"

#include "game/launch_res/string_format.h"
#include "game/script/mail/mail_msg.h"

namespace game {

void CMailBattleReportNormalPrefab::VirtualInit() {
  title = mail_data->GetSystemTitle();
  const auto* report = dynamic_cast<const CReportMailMsg*>(mail_data);
  name = report ? report->CReportMailMsg::GetNameLink() : "";
  content = mail_data->GetSystemContent();
  translatable = false;
}

void CMailBattleReportUnreadablePrefab::VirtualInit() {
  // Its own title: a kind's title may stand on the document that did not read.
  title = g_fnStringFormat("report_unreadable_title");
  name.clear();
  content = g_fnStringFormat("report_unreadable");
  translatable = false;
}

}  // namespace game

/*
 * Words and lays out the view of a battle between two players: VirtualInit sets the texts and the
 * resource-point flag, which VirtualRefresh then reads, so the rows must be built after it.
 */
#include "game/script/mail/report/ui_mail_battle_report_normal_battle.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/mail/report/ui_mail_battle_report_collect.h"

namespace game {

void CMailBattleReportNormalBattlePrefab::VirtualInit() {
  // Only a parameter that parses to exactly 1 counts; one that does not parse gives false.
  is_res_point = g_fnParseInt64(mail_data->param_n64_2) == 1;
  InfoInit();
  const auto* report = dynamic_cast<const CReportMailBattleMsg*>(mail_data);
  const std::string link = report ? report->GetNameLink() : "";
  const std::string opponent = g_fnRichTextPlain(mail_data->GetSenderRoleName());
  // A mail of another class gets an empty link and the attack wording.
  if (!report || report->IsAttackOrDefence() == 1) {
    resource_title = g_fnStringFormat("mail_report_battle_resource");
    name = g_fnStringFormat("mail_18201", link);
    content = g_fnStringFormat(is_res_point ? "mail_report_battle_attack_res_content" : "mail_report_battle_attack_content",
                               opponent);
  } else {
    resource_title = g_fnStringFormat("mail_report_battle_resource_lose");
    name = g_fnStringFormat("mail_18202", link);
    content = g_fnStringFormat(
        is_res_point ? "mail_report_battle_defence_res_content" : "mail_report_battle_defence_content", opponent);
  }
  translatable = false;
}

void CMailBattleReportNormalBattlePrefab::VirtualRefresh() {
  TemplateFileInit();
  ResultItemInit();
  // A fight at a resource point gets no resource row, though its title is set.
  if (!is_res_point) AddScrollListNode<CMailBattleReportInfoResourcePrefab>(scl_content, kReportResourceRow, mail_data, resource_title);
  BattleItemInit();
}

}  // namespace game

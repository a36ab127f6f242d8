/*
 * Builds the view of a fight against a nest. VirtualInit chooses the sentence by the battle result
 * and, after a win, appends a link to a buff; VirtualRefresh then adds the row of hourly bonuses
 * for a win only. That row works out its amounts itself when the list initialises it, from the
 * nest id in the mail and the nest and buff tables.
 */
#include "game/script/mail/report/ui_mail_battle_report_plunder_battle.h"

#include <cmath>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/mail/report/ui_mail_battle_report_collect.h"
#include "game/script/player/player_attribute.h"

namespace game {

std::optional<int32_t> g_fnNestBuffLinkId() {
  const CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  if (!buffs) return std::nullopt;
  const auto category = buffs->GetBuffHierachy().find(3);
  // Both checks come before index 3 is read: a missing category has no list at all.
  if (category == buffs->GetBuffHierachy().end() || category->second.size() < 4) return std::nullopt;
  return category->second[3];
}

void CMailBattleReportPlunderBattlePrefab::VirtualInit() {
  const std::string nest = g_fnReportNestName(*mail_data);
  InfoInit();
  resource_title = g_fnStringFormat("mail_report_battle_resource_addition_win");
  name = g_fnStringFormat("mail_18201", nest);
  if (BattleResult() == 1) {
    content = g_fnStringFormat("mail_report_battle_plunder_battle_win_content", nest);
    // A category with fewer than four buffs gives no link.
    if (const auto buff = g_fnNestBuffLinkId())
      content += "/l:" + g_fnStringFormat("mail_plunder_battle_desc") + "/dg_to_buff(" + std::to_string(*buff) + ")<";
  } else {
    content = g_fnStringFormat("mail_report_battle_plunder_battle_lose_content", nest);
  }
  translatable = false;
}

void CMailBattleReportPlunderBattlePrefab::VirtualRefresh() {
  TemplateFileInit();
  ResultItemInit();
  if (BattleResult() == 1)
    AddScrollListNode<CMailBattleReportPlunderResourceBuffPrefab>(scl_content, kReportResourceRow, mail_data, resource_title);
  BattleItemInit();
}

void CMailBattleReportPlunderResourceBuffPrefab::VirtualScrollListInitFinish() {
  lb_title->text = title;
  scl_res->list()->SetTemplate(0, CMailBattleReportInfoResourcePrefab::kItemLayout);
  ClearScrollList(scl_res);
  // An id that does not parse counts as nest 1, for which no earlier buff row is subtracted.
  const int64_t nest_id = g_fnParseInt64(mail_data->GetSenderRoleId()).value_or(1);
  const WovRecordPtr nest = wov_nest ? wov_nest->GetDataSafe(nest_id) : nullptr;
  const int64_t buff_id = nest ? nest->GetInt("Buff_name").value_or(0) : 0;
  const WovRecordPtr row = wov_map_buff ? wov_map_buff->GetDataSafe(buff_id) : nullptr;
  const WovRecordPtr below = nest_id > 1 && wov_map_buff ? wov_map_buff->GetDataSafe(buff_id - 1) : nullptr;
  static constexpr const char* kEffects[] = {"Effect0", "Effect1", "Effect2"};
  for (int resource = 1; resource <= 3; ++resource) {
    const char* column = kEffects[resource - 1];
    // A missing row counts 0.
    double amount = row ? row->GetFloat(column).value_or(0) : 0;
    // Shows what this nest adds over the buff row before it: 500 against 300 gives 200. A missing
    // earlier row takes nothing off.
    if (nest_id > 1) amount -= below ? below->GetFloat(column).value_or(0) : 0;
    // Only whole amounts are shown: 1500.0 becomes 1500, 12.5 becomes 0. The finite and size tests
    // come before the cast because converting a double outside the range of int64_t is undefined.
    const int64_t whole = std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 9.0e15
                              ? static_cast<int64_t>(amount)
                              : 0;
    const std::string icon(CPlayerAttribute::GetResourceIcon(resource).value_or(""));
    AddScrollListNode<CMailBattleReportResourceItemPrefab>(scl_res, 0, icon,
                                                           g_fnStringFormat("lang_common_brace_hourly", convertUnit(whole)));
  }
}

}  // namespace game

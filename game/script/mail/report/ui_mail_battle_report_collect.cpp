/*
 * Fills the gathering and transport report views, and picks the view class for a report mail. Both
 * views set their heading texts in VirtualInit and add one resource row in VirtualRefresh; that
 * row then builds its own inner list from the items of the mail. g_fnMakeReportView is the entry
 * point: it maps the report kind to a maker function, and swaps in the unreadable view when the
 * report's document could not be read.
 */
#include "game/script/mail/report/ui_mail_battle_report_collect.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_enum.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_normal.h"
#include "game/script/mail/report/ui_mail_battle_report_normal_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_plunder_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_scout.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {
// Both views register the resource layout and add the row under this number, so the two uses have
// to agree.
constexpr int kResourceRow = 2;
}  // namespace

void CMailBattleReportInfoResourcePrefab::VirtualScrollListInitFinish() {
  lb_title->text = title;
  scl_res->list()->SetTemplate(0, kItemLayout);
  ClearScrollList(scl_res);
  const std::vector<CAbstractItem> items = mail_data->GetItemArr();
  // Indexed by resource - 1, so the order must match the resource numbers 1 to 4 that are also
  // passed to GetResourceIcon.
  static constexpr EbstractItemType kKinds[] = {EbstractItemType::RES1, EbstractItemType::RES2, EbstractItemType::RES3,
                                                EbstractItemType::RESERVE};
  // The first three resources are listed even when the mail carries none of them, with amount 0.
  for (int resource = 1; resource <= 4; ++resource) {
    // The reserve shows only in a lost defence.
    if (resource == 4 && !mail_data->IsDefenceResultFail()) break;
    int64_t amount = 0;
    // The loop does not stop at a match, so with two items of the same type the last amount
    // counts; they are not added up.
    for (const CAbstractItem& item : items)
      if (item.GetType() == static_cast<int>(kKinds[resource - 1])) amount = item.GetNum();
    // A resource without an icon gets an empty path, and its amount is still listed.
    const std::string icon(CPlayerAttribute::GetResourceIcon(resource).value_or(""));
    AddScrollListNode<CMailBattleReportResourceItemPrefab>(scl_res, 0, icon, convertUnit(amount));
  }
}

void CMailBattleReportResourceItemPrefab::VirtualScrollListInitFinish() {
  img_icon->image = icon;
  lb_num->text = amount;
}

void CMailBattleReportCollectPrefab::VirtualInit() {
  title = mail_data->GetSystemTitle();
  const auto* report = dynamic_cast<const CReportMailCollectMsg*>(mail_data);
  const std::string hero = report ? report->GetHeroName() : "";
  // The hero name is itself a text key: it is resolved first, then made plain, then placed in the
  // subject. Without a hero the whole line stays empty.
  name = hero.empty() ? "" : g_fnStringFormat("mail_report_collect_subject", g_fnRichTextPlain(g_fnStringFormat(hero)));
  content = mail_data->GetSystemContent();
  translatable = false;
}

void CMailBattleReportCollectPrefab::VirtualRefresh() {
  scl_content->list()->SetTemplate(kResourceRow, CMailBattleReportInfoResourcePrefab::kLayout);
  AddScrollListNode<CMailBattleReportInfoResourcePrefab>(scl_content, kResourceRow, mail_data,
                                                         g_fnStringFormat("mail_report_collect_resource"));
}

void CMailBattleReportTransportPrefab::VirtualInit() {
  title = g_fnStringFormat(mail_data->GetTitleLang());
  const auto* report = dynamic_cast<const CReportMailTransportMsg*>(mail_data);
  name = report ? report->GetName() : "";
  // The sender's name is made plain before it enters the text, so markup in a name is not applied.
  content = g_fnStringFormat(mail_data->GetContentLang(), g_fnRichTextPlain(mail_data->GetSenderRoleName()));
  translatable = false;
}

void CMailBattleReportTransportPrefab::VirtualRefresh() {
  const auto* report = dynamic_cast<const CReportMailTransportMsg*>(mail_data);
  scl_content->list()->SetTemplate(kResourceRow, CMailBattleReportInfoResourcePrefab::kLayout);
  // If the mail is not a transport report, the row is still added, with an empty title.
  AddScrollListNode<CMailBattleReportInfoResourcePrefab>(scl_content, kResourceRow, mail_data,
                                                         report ? report->GetResTitle() : "");
}

namespace {

using ViewMaker = std::unique_ptr<CMailNormalBgPrefab> (*)(engine::Scene*, CMailMsg*);

// Gives the different view constructors one common function type, so ViewOf can return any of them
// as a plain pointer.
template <class View>
std::unique_ptr<CMailNormalBgPrefab> Make(engine::Scene* scene, CMailMsg* mail) {
  return std::make_unique<View>(scene, mail);
}

// The view of each report kind that has one.
ViewMaker ViewOf(EnumReportMailType kind) {
  // Attack and defence share a view, as do the two rally kinds. A kind not listed gives null, and
  // the caller then makes no view.
  switch (kind) {
    case EnumReportMailType::Reprt_Collection: return &Make<CMailBattleReportCollectPrefab>;
    case EnumReportMailType::Report_Transport: return &Make<CMailBattleReportTransportPrefab>;
    case EnumReportMailType::Reprt_SpyPlyer: return &Make<CMailBattleReportScoutPrefab>;
    case EnumReportMailType::Reprt_SpyRes: return &Make<CMailBattleReportScoutResPrefab>;
    case EnumReportMailType::Reprt_SpyAllianceCollection: return &Make<CMailBattleReportScoutAllianceCollectionPrefab>;
    case EnumReportMailType::Reprt_BattleResult:
    case EnumReportMailType::Reprt_DefenceResult: return &Make<CMailBattleReportNormalBattlePrefab>;
    case EnumReportMailType::Reprt_RallyBattleResult:
    case EnumReportMailType::Reprt_RallyDefenceResult: return &Make<CMailBattleReportCorpsBattlePrefab>;
    case EnumReportMailType::Reprt_Normal: return &Make<CMailBattleReportNormalPrefab>;
    case EnumReportMailType::Report_BattleResultAA: return &Make<CMailBattleReportPlunderBattlePrefab>;
    default: return nullptr;
  }
}

}  // namespace

// A null mail or one that is not a report fails the cast, has no kind and returns null.
std::unique_ptr<CMailNormalBgPrefab> g_fnMakeReportView(engine::Scene* scene, CMailMsg* mail) {
  const auto* report = dynamic_cast<const CReportMailMsg*>(mail);
  const auto kind = report ? report->GetReportType() : std::nullopt;
  const ViewMaker make = kind ? ViewOf(*kind) : nullptr;
  // Beyond this check the report is known to be non-null, because a maker exists only for a kind
  // read from it. A kind without a view returns null even when its document is unreadable.
  if (!make) return nullptr;
  // A report whose document does not read says so, in place of a view of empty parts.
  if (report->IsUnreadable()) return std::make_unique<CMailBattleReportUnreadablePrefab>(scene, mail);
  return make(scene, mail);
}

}  // namespace game

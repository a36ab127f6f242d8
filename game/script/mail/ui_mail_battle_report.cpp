/*
 * Builds the part that report views share: a title row and a content row in one scroll list, with
 * the content row sized to its text. The title, name, content and translatable fields of the view
 * feed those rows, which fill their controls and attach link handlers once the list has
 * initialised them. The scroll helpers at the end read and write a list's offset for views that
 * keep their position.
 */
#include "game/script/mail/ui_mail_battle_report.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/gui/rich_markup.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/mail/mail_msg.h"

namespace game {

namespace {
constexpr int kTitleRow = 0;
constexpr int kContentRow = 1;
}  // namespace

void CMailBattleReportInfoTitlePrefab::VirtualScrollListInitFinish() {
  lb_title->text = engine::RichShownText(title);  // a plain label: link texts only
  rlb_subject_name->text = name;
  HyperLink(rlb_subject_name, [](const engine::LinkInput& in) { OnClickName(in.link); });
  // A mail that is not a CReportMailMsg leaves link_func empty, so a click on the coordinate then
  // only raises the close event.
  if (auto* report = dynamic_cast<CReportMailMsg*>(mail_data)) {
    auto [text, fn] = report->GetCoordLink();
    rlb_coordinate->text = std::move(text);
    link_func = std::move(fn);
  }
  HyperLink(rlb_coordinate, [this](const engine::LinkInput&) { OnClickLink(); });
}

void CMailBattleReportInfoTitlePrefab::OnClickName(const std::string& payload) {
  if (!g_fnIsDigitsId(payload)) return;
  Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, payload));
}

void CMailBattleReportInfoTitlePrefab::OnClickLink() {
  if (link_func) link_func();
  Raise(EVTID::MAIL_MAIN_CLOSE);
}

void CMailBattleReportInfoContentPrefab::VirtualScrollListInitFinish() {
  HyperLink(rlb_content, [](const engine::LinkInput& in) {
    // Follows the link on release only, so one click does not run it for both press and release.
    if (in.action != engine::MouseAction::Up) return;
    if (CHyperLinkProcesser* links = game_client::Find(&CGameClient::hyper_link_processer))
      links->Process(in.link, ELinkOrigin::Trusted);
  });
  rlb_content->text = content;
  btn_translate->visible = translatable;
  AdjustPanel();
}

// The text is measured first because the height is derived from it: 100 high gives a row of 111,
// or 157 with a translate button 30 high (100 + 16 + 30 + 11).
void CMailBattleReportInfoContentPrefab::AdjustPanel() {
  Eng().gui().metrics().AdjustSize(*rlb_content);
  const double h = rlb_content->height;
  SetSize(GetSize().first, translatable ? h + 16 + btn_translate->height + 11 : h + 11);
}

// A missing list, a non-number, NaN or an infinity leaves the offset as it was.
void CReportScrollContext::SetScroll(engine::Control* list, const Value& position) {
  const std::optional<double> at = position.AsNumber();
  if (list && list->list() && at && std::isfinite(*at)) list->list()->offset = *at;
}

double CReportScrollContext::GetScroll(engine::Control* list) {
  return list && list->list() ? list->list()->offset : 0.0;
}

CMailBattleReportPrefab::CMailBattleReportPrefab(std::string_view type_name, engine::Scene* scene, CMailMsg* mail)
    : CMailNormalBgPrefab(type_name, scene, mail) {
  btn_send->visible = lb_send->visible = false;
}

CMailBattleReportPrefab::~CMailBattleReportPrefab() { Visible(false, false); }

// VirtualInit runs before the rows are added because they copy title, name and content, so later
// changes to those fields would not reach them. VirtualRefresh runs last, so what it appends lands
// below both rows.
void CMailBattleReportPrefab::Refresh() {
  VirtualInit();
  scl_content->list()->SetTemplate(kTitleRow, CMailBattleReportInfoTitlePrefab::kLayout);
  scl_content->list()->SetTemplate(kContentRow, CMailBattleReportInfoContentPrefab::kLayout);
  ClearScrollList(scl_content);
  AddScrollListNode<CMailBattleReportInfoTitlePrefab>(scl_content, kTitleRow, mail_data, title, name);
  AddScrollListNode<CMailBattleReportInfoContentPrefab>(scl_content, kContentRow, mail_data, content, translatable);
  VirtualRefresh();
}

}  // namespace game

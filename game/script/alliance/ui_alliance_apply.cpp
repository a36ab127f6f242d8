/*
 * Lists the players who have applied to the alliance and lets a member accept or reject each one.
 * The screen's events drive it: an update event rebuilds all rows from the applicant manager,
 * while new role info only redraws the rows that exist. A row holds just the role id and its
 * position, reads names and figures from the role cache at each draw, and sends its decision
 * through Decide.
 */
#include "game/script/alliance/ui_alliance_apply.h"

#include <algorithm>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_applicant_list_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/other_role_info.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

using game_client::Find;

namespace {
constexpr const char* kRow = "/gui/alliance_shenqing_item.gui";

// The audit right is tested at the click, so a right lost while the list is open stops the
// request. The row is not removed here; it stays until the list is next rebuilt.
void Decide(const std::string& role_id, EAllianceAudit option) {
  if (!g_fnAllianceCheckCommon(static_cast<int>(EAlliancePowerID::AuditApplyList), EVTID::ALLIANCE_APPLY_LIST_CLOSE))
    return;
  if (CAllianceApplicantListMgr* applicants = Find(&CGameClient::mgr_applicant_list))
    applicants->SendAuditApplicant(role_id, option);
}
}  // namespace

void CAllianceApplyListItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + role_id);
  // Rows are numbered from 1, so the first uses img_bg_1, the second img_bg_2, and so on in turn.
  img_bg_1->visible = row % 2 == 1;
  img_bg_2->visible = row % 2 == 0;
  SetButton(btn_accept, [this](const engine::ControlInput&) { Decide(role_id, EAllianceAudit::Accept); },
            EBtnSoundType::Normal);
  SetButton(btn_reject, [this](const engine::ControlInput&) { Decide(role_id, EAllianceAudit::Reject); },
            EBtnSoundType::Normal);
  Draw();
}

void CAllianceApplyListItemPrefab::Draw() {
  const auto info = friend_mgr::CachedRole(role_id);
  // An applicant the role cache has not heard of yet shows no name or figures made from nothing.
  const bool known = info->IsKnown();
  // The face is not hidden with the rest and is drawn for an unknown role as well.
  lb_name->visible = exlb_vip->visible = lb_develop->visible = lb_kills->visible = lb_power->visible = known;
  lb_name->text = info->GetRoleName();
  exlb_vip->text = std::to_string(info->GetVipLevel());
  img_face->image = info->GetFaceIcon();
  lb_develop->text = g_fnConvertUnitByDigit(info->GetDevelopmentVal(), 10);
  lb_kills->text = g_fnConvertUnitByDigit(info->GetKillEnemyCount(), 10);
  lb_power->text = g_fnConvertUnitByDigit(info->GetPowerVal(), 10);
}

CAllianceApplyListPrefab::CAllianceApplyListPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kRow);
}

void CAllianceApplyListPrefab::Build() {
  ClearScrollList(scl_list);
  CAllianceApplicantListMgr* applicants = Find(&CGameClient::mgr_applicant_list);
  if (!applicants) return;
  // Taken by reference, so the sort reorders the manager's own list. Newest applications come
  // first and equal times keep their order: times 30, 10, 30 become 30, 30, 10, with the two 30s
  // as they stood.
  std::vector<CAllianceApplicant>& list = applicants->GetApplicantList();
  std::stable_sort(list.begin(), list.end(), [](const CAllianceApplicant& a, const CAllianceApplicant& b) {
    return a.GetApplyTime() > b.GetApplyTime();
  });
  int row = 0;
  for (const CAllianceApplicant& a : list) AddScrollListNode<CAllianceApplyListItemPrefab>(scl_list, 0, ++row, a.GetRoleId());
}

CAllianceApplyListUI::CAllianceApplyListUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::WhileReturnable, .hidden = true});
  // Created before the events are hooked up, because the update handlers use ui_main directly.
  ui_main = CreateFramed<CAllianceApplyListPrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_APPLY_LIST_OPEN, [this](const engine::EventArgs&) {
    ui_bg->SetTitle(g_fnStringFormat("alliance_apply_list_title"));
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_APPLY_LIST_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ALLIANCE_APPLY_LIST_UPDATE, [this](const engine::EventArgs&) { ui_main->Build(); }, false);
  // Role info changes neither the members nor the order of the list, so the rows are refreshed in
  // place instead of being cleared and built again.
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshScrollList(ui_main->scl_list); },
                   false);
}

SCREEN_MODULE_SETUP(ui_alliance_apply, CAllianceApplyListUI)

}  // namespace game

/*
 * Draws the alliance help screen and sends help requests. Opening the screen sets the fixed texts
 * and handlers through Setup, while Fill rebuilds the rows and totals from the alliance manager's
 * assist info when an assist or role update arrives. Rows hold their own copy of a request and
 * draw themselves once the scroll list has created them. Helping one member and helping all both
 * pass the same alliance permission check before anything is sent.
 */
#include "game/script/alliance/ui_alliance_assist.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/other_role_info.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_item.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

constexpr const char* kSelfRow = "/gui/alliance_xiezhu_item1.gui";
constexpr const char* kEmptyRow = "/gui/alliance_xiezhu_item2.gui";
constexpr const char* kOtherRow = "/gui/alliance_xiezhu_item3.gui";

// The caps are read from the parameter table at the call, so the code holds no copy of them.
int64_t MaxHelps() { return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ALLIANCE_ASSIST_MAX_PER, 0).AsInt(); }
int64_t GoldCap() {
  return g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ALLIANCE_ASSIST_AWARD_MAX_PER_DAY, 0).AsInt();
}
// A share of a cap; an empty bar for a cap that is not above 0.
double Share(int64_t part, int64_t cap) { return cap > 0 ? static_cast<double>(part) / static_cast<double>(cap) : 0; }
std::string Slash(int64_t a, int64_t b) {
  return g_fnConvertUnitByDigit(a, 10) + g_fnStringFormat("lang_common_slash") + g_fnConvertUnitByDigit(b, 10);
}
// Anything that is not a technology request is labelled as a building.
const char* KindKey(int32_t type) {
  return type == static_cast<int32_t>(EAllianceAssistType::Tech) ? "alliance_tech" : "alliance_building";
}

// A failed permission check ends here and nothing is sent; the check also receives this screen's
// close event.
void HelpWith(const std::string& uid) {
  if (!g_fnAllianceCheckCommon(static_cast<int>(EAlliancePowerID::Assist), EVTID::ALLIANCE_ASSIST_CLOSE)) return;
  if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance)) data->SendAssistOther(uid);
}

}  // namespace

// The tid packs an id and a level, and the shown level is the one being reached: a building
// request decoded at level 4 reads as level 5. For a building `own` changes nothing, and a
// building that is not found leaves the name blank but keeps the level.
std::string g_fnAllianceAssistItemName(const CAllianceAssistEntry& entry, bool own) {
  const IdWithLevel raised = alliance_value::DecodeIdWithLevel(entry.tid);
  if (entry.assist_type == static_cast<int32_t>(EAllianceAssistType::Building)) {
    const BuildingPtr b = CBuildingInfoMgr::GetNullResBuildingInfo(raised.id, entry.position, raised.level);
    return g_fnStringFormat("tech_precondition_building", b ? b->GetName() : std::string(), raised.level + 1);
  }
  const CTechMgr* research = Find(&CGameClient::mgr_tech);
  const TechPtr tech = research ? research->GetItem(raised.id) : nullptr;
  if (!tech) return "";
  // Another member's technology must use the level in the request, because the local research item
  // carries this player's level.
  const int32_t level = own ? tech->GetLevel() + 1 : raised.level + 1;
  // Technologies that hide their level get a name chosen by level instead of the name and level
  // text.
  if (tech->IsHideLevel()) return tech->GetNameByLv(level);
  return g_fnStringFormat("tech_precondition_tech", tech->GetName(), level);
}

// The row is named by type and request id. With 3 helps out of a cap of 10 the bar stands at 0.3.
void CAllianceAssistSelfPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + entry.id);
  lb_name->text = g_fnAllianceAssistItemName(entry, true);
  pb_progress->progress = Share(entry.progress, MaxHelps());
  lb_kind->text = g_fnStringFormat(KindKey(entry.assist_type));
  lb_progress->text = Slash(entry.progress, MaxHelps());
}

// Name and face come from the role cache at this moment; the screen refills on ROLE_INFO_UPDATE,
// so details that arrive later replace them.
void CAllianceAssistOtherPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + entry.id);
  const auto info = friend_mgr::CachedRole(entry.launch_role);
  lb_name->text = info->GetRoleName();
  img_face->image = info->GetFaceIcon();
  lb_item->text = g_fnAllianceAssistItemName(entry, false);
  pb_progress->progress = Share(entry.progress, MaxHelps());
  lb_kind->text = g_fnStringFormat(KindKey(entry.assist_type));
  lb_progress->text = Slash(entry.progress, MaxHelps());
  SetButton(btn_help, [this](const engine::ControlInput&) { HelpWith(entry.id); }, EBtnSoundType::Normal);
}

// The slot numbers must match those Fill passes to AddScrollListNode: 1 for own requests, 2 for
// the separator, 3 for other members.
CAllianceAssistPrefab::CAllianceAssistPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(1, kSelfRow);
  scl_list->list()->SetTemplate(2, kEmptyRow);
  scl_list->list()->SetTemplate(3, kOtherRow);
}

// Runs from both the open event and VirtualShowed, so it must stay repeatable. It does not touch
// the rows; those belong to Fill.
void CAllianceAssistPrefab::Setup() {
  btn_all->text = g_fnStringFormat("alliance_assist_all");
  Mouse(img_contribute, [](engine::Control&, const engine::ControlInput& input) {
    // Reacts to the release alone, or one click would also open the tooltip for its other mouse
    // actions.
    if (input.action != engine::MouseAction::Up) return;
    g_fnToolTipTitleConfirm(0, g_fnStringFormat("alliance_contribute_desc"), std::string("alliance_contribute_val"));
  });
  SetButton(btn_all, [](const engine::ControlInput&) {
    if (!g_fnAllianceCheckCommon(static_cast<int>(EAlliancePowerID::Assist), EVTID::ALLIANCE_ASSIST_CLOSE)) return;
    if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance)) data->SendAssistOtherAll();
  }, EBtnSoundType::Normal);
}

void CAllianceAssistPrefab::Fill() {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  const CAllianceAssistInfo* info = data ? data->GetAssistInfo() : nullptr;
  const bool others = info && !info->GetOtherAssistApply().empty();
  if (others) {
    btn_all->enabled = true;
    g_fnUtilsGuiSetButtonEnable(EColorType::GREEN, btn_all);
  } else {
    btn_all->enabled = false;
    g_fnUtilsGuiSetButtonDisable(EColorType::GRAY1, btn_all);
  }
  // Without assist info the totals are drawn as zero rather than left at their last values.
  const int64_t gold = info ? info->GetGold() : 0;
  lb_contribute->text = g_fnConvertUnitByDigit(info ? info->GetContributeVal() : 0, 10);
  lb_gold->text = Slash(gold, GoldCap());
  pb_gold->progress = Share(gold, GoldCap());
  // Cleared before the early return, so a missing assist info also removes the rows of an earlier
  // fill.
  ClearScrollList(scl_list);
  if (!info) return;
  // A request that has reached the cap gets no row: with a cap of 10, one at 9 is listed and one
  // at 10 is not.
  const int64_t most = MaxHelps();
  for (const auto& [uid, entry] : info->GetSelfAssistApply())
    if (entry.progress < most) AddScrollListNode<CAllianceAssistSelfPrefab>(scl_list, 1, entry);
  // The separator depends on the player's own requests; without them the other members' rows start
  // the list.
  if (!info->GetSelfAssistApply().empty()) AddScrollListNode<CAllianceAssistEmptyPrefab>(scl_list, 2);
  for (const auto& [uid, entry] : info->GetOtherAssistApply())
    if (entry.progress < most) AddScrollListNode<CAllianceAssistOtherPrefab>(scl_list, 3, entry);
}

CAllianceAssistUI::CAllianceAssistUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::WhileReturnable, .hidden = true});
  ui_main = CreateFramed<CAllianceAssistPrefab>(gui_scene);
  // The title and texts are set before Init brings the screen up.
  SetEventCallback(EVTID::ALLIANCE_ASSIST_OPEN, [this](const engine::EventArgs&) {
    ui_bg->SetTitle(g_fnStringFormat("alliance_assist"));
    ui_main->Setup();
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_ASSIST_CLOSE, [this](const engine::EventArgs&) {
    g_fnCheckHasAllianceUI();
    Close();
  }, false);
  SetEventCallback(EVTID::ALLIANCE_ASSIST_UPDATE, [this](const engine::EventArgs&) { ui_main->Fill(); }, false);
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->Fill(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_assist, CAllianceAssistUI)

}  // namespace game

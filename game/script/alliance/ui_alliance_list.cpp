/*
 * Shows the alliances held by mgr_alliance_list as rows in recommended order and opens or joins
 * one of them on a click. ALLIANCE_LIST_OPEN leads to Init, and each showing clears the list,
 * sorts borrowed pointers and creates one row per alliance. A row copies its values in the
 * constructor and writes them to its controls in VirtualScrollListInitFinish. Clicks leave through
 * events: details go to the alliance main window, and joining closes this list.
 */
#include "game/script/alliance/ui_alliance_list.h"

#include <algorithm>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

using game_client::Find;

// Copies the values instead of keeping the pointer, so the row does not depend on the manager's
// record later. A null alliance leaves the defaults from the class.
CAllianceListItemPrefab::CAllianceListItemPrefab(int row_number, const CAllianceBaseData* alliance)
    : CPrefabGui(kTypeName), row(row_number) {
  if (!alliance) return;
  name = alliance->GetName();
  flag_id = alliance->GetFlagId();
  lang_id = alliance->GetLangId();
  member_num = alliance->GetMemberNum();
  atk = alliance->GetAtk();
  development_val = alliance->GetDevelopmentVal();
  uid = alliance->GetAllianceUid();
  join_type = alliance->GetJoinType();
  gift_exp = alliance->GetGiftExp();
}

void CAllianceListItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(row));
  // Row numbers start at 1, so the first row gets the odd background and the second the even one.
  img_bg_odd->visible = row % 2 == 1;
  img_bg_even->visible = row % 2 == 0;
  if (const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_symbol, flag_id);
  lb_name->text = name;
  if (const auto language = g_fnAllianceLanguageName(lang_id)) lb_language->text = *language;
  if (const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift))
    lb_gift_lv->text = std::to_string(gifts->GetCurGiftExpAndLevelAndNextExp(gift_exp).second);
  lb_members->text =
      std::to_string(member_num) + g_fnStringFormat("lang_common_slash") + std::to_string(g_alliance_member_max_num);
  lb_attack->text = convertUnit(atk);
  // The uid is copied into the handler, which therefore needs nothing from the row. The 0 is the
  // tab number, which the main window turns into tab 1; the uid travels as the event's text. Both
  // buttons share this handler.
  const auto detail = [uid = uid](const engine::ControlInput&) { Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, uid)); };
  SetButton(btn_detail, detail);
  SetButton(btn_detail_row, detail);
  // Anyone allows joining directly and Apply asks for admission; with other join types the button
  // is hidden. Both kinds send the same request.
  const bool anyone = join_type == static_cast<int32_t>(EAllianceJoinType::Anyone);
  btn_join->visible = anyone || join_type == static_cast<int32_t>(EAllianceJoinType::Apply);
  btn_join->text = g_fnStringFormat(anyone ? "alliance_join" : "alliance_apply");
  SetButton(btn_join, [uid = uid](const engine::ControlInput&) {
    if (CAllianceListMgr* list = Find(&CGameClient::mgr_alliance_list)) list->SendJoinAlliance(uid);
    Raise(EVTID::ALLIANCE_LIST_CLOSE);
  });
}

CAllianceListPrefab::CAllianceListPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kItemLayout);
  SetButton(btn_create, [](const engine::ControlInput&) {
    Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(1));
  });
}

// Rebuilds everything on each showing; nothing here redraws the list while it stays open.
void CAllianceListPrefab::VirtualShowed() {
  lb_tip->text = g_fnStringFormat("alliance_list_tip_1");
  lb_empty->text = g_fnStringFormat("alliance_list_tip_3");
  btn_create->text = g_fnStringFormat("alliance_create");
  ClearScrollList(scl_list);
  const CAllianceListMgr* list = Find(&CGameClient::mgr_alliance_list);
  const bool empty = !list || list->GetAllianceBaseList().empty();
  lb_empty->visible = empty;
  // A missing manager is treated like an empty list. The old rows are already cleared at this
  // point, so only the hint remains.
  if (empty) return;
  const int32_t lang = static_cast<int32_t>(CLanguageMgr::Get().GetCurrLangID().value_or(0));
  std::vector<const CAllianceBaseData*> shown;
  // These pointers still belong to the list manager and are used only within this call. Sorting
  // them leaves the manager's own order untouched.
  for (const auto& alliance : list->GetAllianceBaseList()) shown.push_back(alliance.get());
  // Takes the place of a missing record in the comparison, so that a null record is not
  // dereferenced.
  const CProtoAllianceBaseData no_record;
  // The sort is stable, so alliances that rank equal for the player's language keep the manager's
  // order and do not swap places between showings.
  std::stable_sort(shown.begin(), shown.end(), [&](const CAllianceBaseData* a, const CAllianceBaseData* b) {
    return alliance_value::RecommendedBefore(a->record ? *a->record : no_record, b->record ? *b->record : no_record, lang);
  });
  int row = 0;
  // The increment comes before the use, so numbering starts at 1 as the row backgrounds expect.
  for (const CAllianceBaseData* alliance : shown) AddScrollListNode<CAllianceListItemPrefab>(scl_list, 0, ++row, alliance);
}

CAllianceListUI::CAllianceListUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = Raising(EVTID::ALLIANCE_LIST_CLOSE), .title = "alliance_title",
             .hidden = true});
  ui_main = CreateFramed<CAllianceListPrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_LIST_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::ALLIANCE_LIST_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_list, CAllianceListUI)

}  // namespace game

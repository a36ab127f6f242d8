/*
 * Shows the player and alliance rankings as two pages inside one framed screen with side tabs. The
 * frame never calls the pages directly: it raises the open and close events of the selected tab,
 * and each page is a screen of its own that listens for them. An opened page asks the ranking
 * manager for its current sort, and the manager's update event makes it rebuild its rows. Names,
 * faces and flags come from separate caches, so a later info event only refreshes the rows already
 * there.
 */
#include "game/script/ranking_list/ui_ranking_list.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/read_through_cache.h"

namespace game {

using game_client::Find;

namespace {

// TabOf() finds a row by its position, so ids must run from 1 without gaps, in this order.
const CSideTabRow kTabs[] = {
    {1, "/image/gui_2/button_2_geren1.png", "/image/gui_2/button_2_geren2.png", "ranking_list_person",
     EVTID::RANKING_LIST_PERSON_OPEN, EVTID::RANKING_LIST_PERSON_CLOSE},
    {2, "/image/gui_2/button_2_lianmeng1.png", "/image/gui_2/button_2_lianmeng2.png", "ranking_list_alliance",
     EVTID::RANKING_LIST_ALLIANCE_OPEN, EVTID::RANKING_LIST_ALLIANCE_CLOSE},
};

// Ids count from 1, so id 2 gives kTabs[1]; an id outside the table gives nullptr, which callers
// must test.
const CSideTabRow* TabOf(int id) {
  if (id < 1 || id > static_cast<int>(std::size(kTabs))) return nullptr;
  return &kTabs[id - 1];
}

// A ranked row shows the even or odd background by its position; the own row only its own.
void SetBackgrounds(engine::Control* self, engine::Control* even, engine::Control* odd, const std::string& index,
                    bool is_self) {
  // The position arrives as text because the own row may carry kRankingOutside instead of a
  // number. Text that is no integer counts as 0. A ranked row "3" gives 3 % 2 = 1 and shows the
  // odd background.
  const std::optional<ParsedNumber> parsed = ParseNumber(index);
  const int64_t position = parsed && parsed->is_int ? parsed->i : 0;
  self->visible = is_self;
  even->visible = !is_self && position % 2 == 0;
  odd->visible = !is_self && position % 2 != 0;
}

// "0" stands for no alliance, both when the player has none and when there are no player
// attributes.
std::string OwnAllianceId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetAllianceUid().value_or("0") : "0";
}

std::string OwnRoleId() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : "";
}

}  // namespace

CRankingListPersonItemPrefab::CRankingListPersonItemPrefab(CRankingListPerson info, std::string position, bool self)
    : CPrefabGui(kTypeName), role_rank_info(std::move(info)), index(std::move(position)), is_self(self) {}

// Runs once the row's controls exist. The role id in the name tells the rows apart, and both the
// row and its option button open the same menu.
void CRankingListPersonItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + role_rank_info.GetRoleId());
  lb_index->text = index;
  const auto open_menu = [this](const engine::ControlInput& input) {
    // The player's own entry can also stand among the ranked rows, where is_self is false, so the
    // id is compared as well.
    if (is_self || role_rank_info.GetRoleId() == OwnRoleId()) return;
    // The menu opens at the press: the row's position plus the press coordinates, with the
    // fraction cut off. For example 100.5 + 20.25 = 120.75 is sent as "120".
    const auto [x, y] = GetPosition();
    Raise(EVTID::INTERACTIVE_MENU_OPEN,
          engine::Args(0, std::to_string(static_cast<int64_t>(x + input.x)),
                       std::to_string(static_cast<int64_t>(y + input.y)), role_rank_info.GetRoleId()));
  };
  SetButton(btn_row, open_menu, EBtnSoundType::Normal);
  SetButton(btn_option, open_menu, EBtnSoundType::Normal);
  Refresh();
}

// Called when the row is created and again on each role info update. The name and face are read
// from the role cache each time, while the three values come from the ranking entry and do not
// change.
void CRankingListPersonItemPrefab::Refresh() {
  SetBackgrounds(img_bg_self, img_bg_even, img_bg_odd, index, is_self);
  btn_option->visible = !is_self && role_rank_info.GetRoleId() != OwnRoleId();
  const auto info = friend_mgr::CachedRole(role_rank_info.GetRoleId());
  const COtherPlayerRoleInfo& shown = *info;
  img_face->image = shown.GetFaceIcon();
  lb_name->text = shown.GetRoleName();
  lb_dev->text = convertUnit(role_rank_info.GetDev());
  lb_power->text = convertUnit(role_rank_info.GetPower());
  lb_kill->text = convertUnit(role_rank_info.GetKill());
}

CRankingListAllianceItemPrefab::CRankingListAllianceItemPrefab(CRankingListAlliance info, std::string position,
                                                               bool self)
    : CPrefabGui(kTypeName), alliance_rank_info(std::move(info)), index(std::move(position)), is_self(self) {}

void CRankingListAllianceItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + alliance_rank_info.GetAllianceId());
  lb_index->text = index;
  SetButton(btn_detail, [this](const engine::ControlInput&) {
    // The alliance id travels as text in the event, so the alliance screen opens on this row's
    // alliance.
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, alliance_rank_info.GetAllianceId()));
  }, EBtnSoundType::Normal);
  Refresh();
}

void CRankingListAllianceItemPrefab::Refresh() {
  SetBackgrounds(img_bg_self, img_bg_even, img_bg_odd, index, is_self);
  COtherAllianceBaseMgr* cache = Find(&CGameClient::mgr_other_alliance_info);
  // Without a cached record the row still appears, with flag 0, an empty name and language and 0
  // members; a later ALLIANCE_BASE_INFO_UPDATE fills it through RefreshRows(). The ranked values
  // below do not depend on this record.
  const auto info = cache ? cache->GetInfo(alliance_rank_info.GetAllianceId()) : nullptr;
  const int64_t flag = info ? info->GetAllianceFlagId() : 0;
  if (const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_sign, flag);
  lb_name->text = info ? info->GetAllianceName() : "";
  lb_language->text = info ? info->GetAllianceLanguage() : "";
  lb_members->text = std::to_string(info ? info->GetMemberNum() : 0) + g_fnStringFormat("lang_common_slash") +
                     std::to_string(g_alliance_member_max_num);
  lb_dev->text = convertUnit(alliance_rank_info.GetDev());
  lb_power->text = convertUnit(alliance_rank_info.GetPower());
  lb_kill->text = convertUnit(alliance_rank_info.GetKill());
}

// Shared base of both pages. The three sorts must come as development, power, kills, because the
// buttons, highlights and headings are matched to them by index. The first one is selected at the
// start.
CRankingListPagePrefab::CRankingListPagePrefab(engine::Scene* scene, const char* type_name, const char* layout,
                                               const char* item_layout, std::array<ERankingType, 3> sorts)
    : CPrefabGui(type_name), sort_types(sorts), show_type(sorts[0]) {
  Load(scene, layout);
  // Both lists use the same item layout as template 0, the number the rebuilds pass when adding
  // rows; the own row has a list to itself.
  scl_list->list()->SetTemplate(0, item_layout);
  scl_self->list()->SetTemplate(0, item_layout);
  // The index is captured by value, since the handler runs long after the loop has ended.
  for (std::size_t i = 0; i < 3; ++i)
    SetButton(btn_sorts[i], [this, i](const engine::ControlInput&) { SelectSort(sort_types[i]); },
              EBtnSoundType::Normal);
}

void CRankingListPagePrefab::MarkSort() {
  for (std::size_t i = 0; i < 3; ++i) btn_highlights[i]->visible = img_highlights[i]->visible = sort_types[i] == show_type;
}

// Prepares the page for each showing: drops the stored rankings, sets the texts and requests the
// list again. The sort chosen last is kept, so a page left on kills reopens on kills.
void CRankingListPagePrefab::Open() {
  CRankingListMgr* rankings = Find(&CGameClient::mgr_ranking_list);
  if (rankings) rankings->ClearRankingList();
  const char* heads[3] = {"ranking_develop", "ranking_power", "ranking_kills"};
  for (std::size_t i = 0; i < 3; ++i) lb_heads[i]->text = g_fnStringFormat(heads[i]);
  // This label is optional and is tested before use, unlike the three headings.
  if (lb_people) lb_people->text = g_fnStringFormat("ranking_people");
  MarkSort();
  if (rankings) rankings->SendRequestRankingList(show_type);
}

void CRankingListPagePrefab::SelectSort(ERankingType type) {
  // Pressing the current sort again sends no request.
  if (type == show_type) return;
  show_type = type;
  // The mark moves at once, while the rows change only when the reply raises the update event.
  MarkSort();
  if (CRankingListMgr* rankings = Find(&CGameClient::mgr_ranking_list)) rankings->SendRequestRankingList(type);
}

CRankingListPersonPrefab::CRankingListPersonPrefab(engine::Scene* scene)
    : CRankingListPagePrefab(scene, kTypeName, "/gui/rankinglist_geren.gui", "/gui/rankinglist_geren_item.gui",
                             {ERankingType::PlayerDevRank, ERankingType::PlayerPowerRank, ERankingType::PlayerKillRank}) {}

// Rebuilds both lists from the manager's data. Positions are counted from 1 in the order received.
// If the player's id is the third entry, the own row shows "3"; if it is not in the list,
// kRankingOutside remains.
void CRankingListPersonPrefab::RebuildLists() {
  const CRankingListMgr* rankings = Find(&CGameClient::mgr_ranking_list);
  ClearScrollList(scl_list);
  ClearScrollList(scl_self);
  if (!rankings) return;
  const std::string own = OwnRoleId();
  std::string own_index = kRankingOutside;
  int position = 0;
  for (const CRankingListPerson& entry : rankings->GetPersonRankingList()) {
    ++position;
    if (entry.GetRoleId() == own) own_index = std::to_string(position);
    AddScrollListNode<CRankingListPersonItemPrefab>(scl_list, 0, entry, std::to_string(position), false);
  }
  // The own row is added even without an own entry: one made from an empty reply shows the player
  // with all values at 0.
  AddScrollListNode<CRankingListPersonItemPrefab>(
      scl_self, 0, rankings->GetMyPersonRankingList().value_or(CRankingListPerson(own, {})), own_index, true);
}

void CRankingListPersonPrefab::RefreshRows() { RefreshAllRows<CRankingListPersonItemPrefab>(); }

CRankingListAlliancePrefab::CRankingListAlliancePrefab(engine::Scene* scene)
    : CRankingListPagePrefab(scene, kTypeName, "/gui/rankinglist_alliance.gui", "/gui/rankinglist_main_item1.gui",
                             {ERankingType::AllianceDevRank, ERankingType::AlliancePowerRank,
                              ERankingType::AllianceKillRank}) {}

// Works like the player page, except that the own row can be left out.
void CRankingListAlliancePrefab::RebuildLists() {
  const CRankingListMgr* rankings = Find(&CGameClient::mgr_ranking_list);
  ClearScrollList(scl_list);
  ClearScrollList(scl_self);
  if (!rankings) return;
  const std::string own = OwnAllianceId();
  std::string own_index = kRankingOutside;
  int position = 0;
  for (const CRankingListAlliance& entry : rankings->GetAllianceRankingList()) {
    ++position;
    if (entry.GetAllianceId() == own) own_index = std::to_string(position);
    AddScrollListNode<CRankingListAllianceItemPrefab>(scl_list, 0, entry, std::to_string(position), false);
  }
  // The own row needs a valid alliance id as well as an own entry. The manager makes that entry
  // even for a player without an alliance, so the entry alone does not prove membership.
  if (g_fnIsU64Id(own) && rankings->GetMyAllianceRanking())
    AddScrollListNode<CRankingListAllianceItemPrefab>(scl_self, 0, *rankings->GetMyAllianceRanking(), own_index, true);
}

void CRankingListAlliancePrefab::RefreshRows() { RefreshAllRows<CRankingListAllianceItemPrefab>(); }

CRankingListPersonUI::CRankingListPersonUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CRankingListPersonPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::RANKING_LIST_PERSON_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::RANKING_LIST_PERSON_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // A new ranking changes which rows exist and needs a rebuild; the role info event below only
  // redraws the existing rows from the cache.
  SetEventCallback(EVTID::PERSON_RANKING_LIST_UPDATE, [this](const engine::EventArgs&) { ui_main->RebuildLists(); },
                   false);
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshRows(); }, false);
}

void CRankingListPersonUI::VirtualShow() {
  // The headings and sort mark are set before the page becomes visible.
  ui_main->Open();
  ui_main->Visible(true, true);
}

void CRankingListPersonUI::VirtualHide() { ui_main->Visible(false); }

CRankingListAllianceUI::CRankingListAllianceUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CRankingListAlliancePrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::RANKING_LIST_ALLIANCE_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::RANKING_LIST_ALLIANCE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ALLIANCE_RANKING_LIST_UPDATE,
                   [this](const engine::EventArgs&) { ui_main->RebuildLists(); }, false);
  // Alliance records arrive apart from the ranking, so this redraws names, flags and member counts
  // without adding or removing rows.
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE, [this](const engine::EventArgs&) { ui_main->RefreshRows(); },
                   false);
}

void CRankingListAllianceUI::VirtualShow() {
  ui_main->Open();
  ui_main->Visible(true, true);
}

void CRankingListAllianceUI::VirtualHide() { ui_main->Visible(false); }

CRankingListMainUI::CRankingListMainUI(std::string name) : CFramedScreen(std::move(name)) {
  SetEventCallback(EVTID::RANKING_LIST_MAIN_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::RANKING_LIST_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  MakeFrame({.kind = EBgPrefabType::Big,
             .close = CloseStack(),
             .on_tab = [this](const ValueKey& key) {
               // Ignores keys that are no integer and a press on the tab already open, which would
               // otherwise close and reopen its page.
               if (!key.IsInt() || static_cast<int>(key.AsInt()) == tab_sel) return;
               // The old page must be closed before tab_sel changes, because tab_sel is what finds
               // its close event.
               if (const CSideTabRow* current = TabOf(tab_sel)) Raise(current->close_event);
               tab_sel = static_cast<int>(key.AsInt());
               OpenTab();
             },
             .hidden = true});
  ui_bg->AddTabs(kTabs);
  ui_bg->SelOneTab(ValueKey(tab_sel));
}

// Shared by showing the screen and switching tabs: opens the page of tab_sel, then brings the tab
// highlight and the title in line with it.
void CRankingListMainUI::OpenTab() {
  const CSideTabRow* tab = TabOf(tab_sel);
  if (!tab) return;
  Raise(tab->open_event);
  ui_bg->SelOneTab(ValueKey(tab_sel));
  ui_bg->SetTitle(g_fnStringFormat(tab->title_key));
}

// tab_sel is not reset on hiding, so the screen reopens on the tab used last.
void CRankingListMainUI::VirtualShow() {
  ShowFrame();
  OpenTab();
}

void CRankingListMainUI::VirtualHide() {
  // The page is a separate screen, so it is closed through its event along with the frame.
  if (const CSideTabRow* tab = TabOf(tab_sel)) Raise(tab->close_event);
  HideFrame();
}

SCREEN_MODULE_SETUP(ui_ranking_list, CRankingListMainUI, CRankingListPersonUI, CRankingListAllianceUI)

}  // namespace game

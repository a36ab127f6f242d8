/*
 * Draws the two diplomacy tabs with their search view, and the option menu that opens over a row.
 * A row's option button raises ALLIANCE_RELATION_OPTION_OPEN with the alliance id and a position.
 * The menu controller stores both before it shows the menu, whose entries send the relation change
 * through CAllianceRelationMgr. Nothing is redrawn at the press: the list is rebuilt when
 * ALLIANCE_RELATION_UPDATE arrives. The main view and the search view take turns, and leaving the
 * main view reports the read time of the selected tab.
 */
#include "game/script/alliance/ui_alliance_relation.h"

#include <charconv>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/dfa_mask_word.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_applicant_list_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/common/ui_tip_dialog.h"
#include "game/script/corner_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

constexpr const char* kRow = "/gui/alliance_waijiao_item.gui";
constexpr const char* kMenuRow = "/gui/chat_hu_dong_item.gui";
constexpr const char* kTabOn = "/image/gui_2/button_fenye_1.png";
constexpr const char* kTabOff = "/image/gui_2/button_fenye_2.png";
// The limit is inclusive and counts in the unit of g_fnGetStrlengthInTextbox: a width of 12
// passes, 13 is refused.
constexpr int64_t kSearchMaxWidth = 12;

// Switches between the two tabs; None also gives Friendly, so this suits a tab kind and not any
// relation value.
EAllianceRelation Other(EAllianceRelation kind) {
  return kind == EAllianceRelation::Friendly ? EAllianceRelation::Hatred : EAllianceRelation::Friendly;
}

// May give null, so callers test the pointer before they read from it.
std::shared_ptr<const COtherAllianceBase> Alliance(const std::string& id) {
  COtherAllianceBaseMgr* cache = Find(&CGameClient::mgr_other_alliance_info);
  return cache ? cache->GetInfo(id) : nullptr;
}

// A coordinate of an event's text; 0 for a text that is no number.
double Coordinate(const std::string& text) {
  double v = 0;
  // The whole text must be used up: "120" gives 120, while "120px" and an empty text give 0. The
  // isfinite test is needed because from_chars accepts "inf" and "nan" as numbers.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) ? v : 0;
}

}  // namespace

// The result is a language key and not the finished text, so the caller passes it through
// g_fnStringFormat. The width tests come first, so the word filter sees only keys of 1 to 12.
std::string g_fnAllianceSearchKeyError(const std::string& key) {
  const int64_t width = g_fnGetStrlengthInTextbox(key);
  if (width < 1) return "alliance_search_under_min";
  if (width > kSearchMaxWidth) return "alliance_search_exceed_max";
  if (g_name_mask_word.IsContainIllegal(key)) return "alliance_is_contain_illegal";
  return "";
}

// ---------------------------------------------------------------- a row

void CAllianceRelationItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + alliance_id);
  SetButton(btn_option, [this](const engine::ControlInput&) {
    // Asked again at the press, since Draw set the button by the right held at the last draw and
    // the right may have gone since.
    if (!g_fnPlayerHoldsAlliancePower(EAlliancePowerID::Diplomacy)) return;
    const auto [x, y] = GetPosition();
    // The button's place is the row's position plus the button's own offset, cut to whole numbers:
    // a row at x 100.5 with the button at 20.25 sends "120". The option controller reads these as
    // texts 1 to 3, so the order must stay the same on both sides.
    Raise(EVTID::ALLIANCE_RELATION_OPTION_OPEN,
          engine::Args(0, alliance_id, std::to_string(static_cast<int64_t>(x + btn_option->x)),
                       std::to_string(static_cast<int64_t>(y + btn_option->y))));
  }, EBtnSoundType::Normal);
  Draw();
}

// Each field has a fallback for an alliance that is not in the cache or not valid: empty texts,
// zero numbers and flag id 0. A row can therefore be drawn before its data has arrived and drawn
// again later.
void CAllianceRelationItemPrefab::Draw() {
  const auto info = Alliance(alliance_id);
  const bool valid = info && info->IsValid();
  lb_name->text = valid ? info->GetAllianceName() : "";
  lb_lang->text = valid ? info->GetAllianceLanguage() : "";
  lb_members->text = std::to_string(valid ? info->GetMemberNum() : 0) + g_fnStringFormat("lang_common_slash") +
                     std::to_string(g_max_alliance_person_num);
  lb_develop->text = convertUnit(valid ? info->GetDevelopVal() : 0);
  lb_power->text = convertUnit(valid ? info->GetAtkPower() : 0);
  lb_kills->text = convertUnit(valid ? info->GetKillVal() : 0);
  if (CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_sign, valid ? info->GetAllianceFlagId() : 0);
  btn_option->visible = btn_option->enabled = g_fnPlayerHoldsAlliancePower(EAlliancePowerID::Diplomacy);
}

// ---------------------------------------------------------------- the tab

CAllianceRelationMainPrefab::CAllianceRelationMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Template 0 is the number that RebuildList passes with each row.
  scl_list->list()->SetTemplate(0, kRow);
  SetButton(btn_friendly, [this](const engine::ControlInput&) { Select(EAllianceRelation::Friendly); },
            EBtnSoundType::Normal);
  SetButton(btn_hatred, [this](const engine::ControlInput&) { Select(EAllianceRelation::Hatred); },
            EBtnSoundType::Normal);
  SetButton(btn_help, [this](const engine::ControlInput&) {
    // The tip's place is derived from the button: at x 200, y 50 the event carries "110" and
    // "150".
    Raise(EVTID::TIP_DIALOG_OPEN,
          engine::Args(static_cast<int>(ETipDialogType::Desc), std::to_string(static_cast<int64_t>(btn_help->x - 90)),
                       std::to_string(static_cast<int64_t>(btn_help->y + 100)),
                       g_fnStringFormat("alliance_relation_desc"), g_fnStringFormat("alliance_relation_desc_title")));
  }, EBtnSoundType::Normal);
  // is_null is true while the box holds the prompt instead of a typed key. Beginning an edit
  // clears the prompt but leaves a typed key alone; ending it with an empty box puts the prompt
  // back. Search relies on the flag, as the text alone can't tell a prompt from a key.
  SetEditingCallBack(edt_key, [this](const engine::ControlInput& input) {
    if (input.event == engine::GuiEvent::EditBegin && is_null) edt_key->text.clear();
    if (input.event != engine::GuiEvent::EditEnd) return;
    is_null = edt_key->text.empty();
    if (is_null) edt_key->text = g_fnStringFormat("alliance_search");
  });
  SetButton(btn_search, [this](const engine::ControlInput&) { Search(); }, EBtnSoundType::Normal);
}

// Runs before the view is made visible. It resets the search box but keeps selected_tab, so the
// window comes back on the tab last used.
void CAllianceRelationMainPrefab::InitShow() {
  const bool may = g_fnPlayerHoldsAlliancePower(EAlliancePowerID::Diplomacy);
  edt_key->visible = btn_search->visible = img_search_bg->visible = may;
  edt_key->enabled = btn_search->enabled = may;
  edt_key->text = g_fnStringFormat("alliance_search");
  // Goes together with the prompt set above; with false here Search would send the prompt as a
  // key.
  is_null = true;
  btn_friendly->text = g_fnStringFormat("alliance_ally");
  btn_hatred->text = g_fnStringFormat("alliance_enemy");
  // Arms the read report that VirtualHided sends once.
  shown = true;
  RebuildList();
}

// Builds the list of selected_tab from nothing, so callers set the tab first. It also redraws the
// tab buttons and the new marks.
void CAllianceRelationMainPrefab::RebuildList() {
  // Kept over the clearing and put back once the rows exist, so an update doesn't throw the reader
  // back to the top.
  const double offset = scl_list->list()->offset;
  ClearScrollList(scl_list);
  for (auto [tab, kind] : {std::pair{btn_friendly, EAllianceRelation::Friendly}, std::pair{btn_hatred, EAllianceRelation::Hatred}}) {
    const bool on = kind == selected_tab;
    tab->image = tab->pressed_image = on ? kTabOn : kTabOff;
    g_fnUtilsGuiSetButtonEnable(on ? EColorType::YELLOW1 : EColorType::GRAY2, tab);
    // Set after the colour call, so the grey tab stays clickable whatever that call does to the
    // button.
    tab->enabled = true;
  }
  if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation))
    for (const auto& alliance : relations->GetAllianceArr(selected_tab))
      if (alliance) AddScrollListNode<CAllianceRelationItemPrefab>(scl_list, 0, alliance->GetAllianceUid());
  const EAllianceRelation other = Other(selected_tab);
  engine::Control* own_mark = selected_tab == EAllianceRelation::Friendly ? img_new_friendly : img_new_hatred;
  engine::Control* other_mark = own_mark == img_new_friendly ? img_new_hatred : img_new_friendly;
  // The open tab is being read, so its mark is off; the corner manager is asked about the other
  // kind alone.
  own_mark->visible = false;
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  CCornerArgs of_kind;
  of_kind.relation_kind = static_cast<int32_t>(other);
  // Without a corner manager the mark is hidden.
  other_mark->visible = corners && corners->ShowCorner(ECornerType::Relation, of_kind) == ECorner::New;
  scl_list->list()->offset = offset;
}

void CAllianceRelationMainPrefab::Select(EAllianceRelation kind) {
  // A press on the open tab sends no read report and keeps the list as it is.
  if (kind == selected_tab) return;
  selected_tab = kind;
  // Reports the tab being entered; the tab that is open when the view hides is reported by
  // VirtualHided.
  if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation)) relations->SendReadTime(kind);
  RebuildList();
}

// Tests the key locally and sends it only if it passes. The switch to the result view happens
// later, on ALLIANCE_RELATION_SEARCH_OPEN.
void CAllianceRelationMainPrefab::Search() {
  if (is_null) {
    Tip(g_fnStringFormat("alliance_please_enter_search_key"));
    return;
  }
  // The trimmed key is both the one tested and the one sent, so the two can't differ.
  const std::string key = g_fnStrTrim(edt_key->text);
  const std::string refusal = g_fnAllianceSearchKeyError(key);
  if (!refusal.empty()) {
    Tip(g_fnStringFormat(refusal.c_str()));
    return;
  }
  if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation)) relations->SendSearchAlliance(key);
}

void CAllianceRelationMainPrefab::VirtualHided() {
  // Hiding a view that was not shown since the last report sends nothing, as when the constructor
  // hides it or VirtualHide follows a switch to the search view.
  if (!shown) return;
  shown = false;
  if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation))
    relations->SendReadTime(selected_tab);
}

CAllianceSearchPrefab::CAllianceSearchPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kRow);
}

// The rows are the same class as on the main tabs; without a relation manager the list stays
// empty.
void CAllianceSearchPrefab::Fill() {
  ClearScrollList(scl_list);
  if (const CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation))
    for (const std::string& id : relations->GetSearchAllianceArr())
      AddScrollListNode<CAllianceRelationItemPrefab>(scl_list, 0, id);
}

CAllianceRelationUI::CAllianceRelationUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CAllianceRelationMainPrefab>(gui_scene);
  ui_search = CreatePrefab<CAllianceSearchPrefab>(gui_scene);
  ui_main->Visible(false);
  ui_search->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_RELATION_UPDATE, [this](const engine::EventArgs&) { ui_main->RebuildList(); }, false);
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE, [this](const engine::EventArgs&) {
    // On the main view a rebuild is worth it only if one of the newly arrived alliances belongs to
    // the open tab. One match is enough, hence the return after the first rebuild.
    if (ui_main->GetVisible()) {
      const COtherAllianceBaseMgr* cache = Find(&CGameClient::mgr_other_alliance_info);
      const CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation);
      if (!cache || !relations) return;
      for (const std::string& id : cache->GetNewAllianceIdTable())
        if (relations->GetAllianceInfo(id) == ui_main->selected_tab) {
          ui_main->RebuildList();
          return;
        }
    } else if (ui_search->GetVisible()) {
      // The results themselves don't change here, so the rows are refreshed in place instead of
      // being filled again.
      ui_search->RefreshScrollList(ui_search->scl_list);
    }
  }, false);
  SetEventCallback(EVTID::ALLIANCE_RELATION_SEARCH_OPEN, [this](const engine::EventArgs&) {
    // Hiding the main view also sends its read report through VirtualHided.
    ui_main->Visible(false);
    ui_search->Visible(true, true);
    ui_search->Fill();
  }, false);
  SetEventCallback(EVTID::ALLIANCE_RELATION_SEARCH_CLOSE, [this](const engine::EventArgs&) {
    // InitShow is not run on the way back, which keeps the typed key in the box. The flag must
    // therefore be set here, or the next hide would report nothing.
    ui_main->shown = true;
    ui_main->Visible(true, true);
    ui_search->Visible(false);
    if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation))
      relations->ClearSearchAllianceArr();
  }, false);
}

void CAllianceRelationUI::Open(const std::optional<std::string>&) { Init(); }

void CAllianceRelationUI::VirtualShow() {
  // The fields and the list are ready before the view appears, and the window opens on the main
  // view even if the search was open when it was hidden.
  ui_main->InitShow();
  ui_main->Visible(true, true);
  ui_search->Visible(false);
}

void CAllianceRelationUI::VirtualHide() {
  ui_main->Visible(false);
  ui_search->Visible(false);
  // Drops results left over from a search that was never closed by its own event.
  if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation)) relations->ClearSearchAllianceArr();
}

// ---------------------------------------------------------------- the option menu

void CAllianceRelationOptionItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(index));
  btn_item->text = g_fnStringFormat(label);
  SetButton(btn_item, [this](const engine::ControlInput&) {
    // An entry without an action just closes the menu.
    if (action) action();
    Raise(EVTID::ALLIANCE_RELATION_OPTION_CLOSE);
  }, EBtnSoundType::Normal);
}

CAllianceRelationOptionMainPrefab::CAllianceRelationOptionMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  back_btn = CPimBackBtnPrefab::Closing(scene, kTypeName, EVTID::ALLIANCE_RELATION_OPTION_CLOSE);
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, kMenuRow);
  layout_list = scl_list->height;
  // The space from the list's end to the background's end, kept so the background can follow the
  // list. With a background at y 10 of height 200 and a list at y 20 of height 150, it is 200 -
  // (20 + 150 - 10) = 40.
  margin_1 = img_bg_1->height - (scl_list->y + scl_list->height - img_bg_1->y);
  margin_2 = img_bg_2->height - (scl_list->y + scl_list->height - img_bg_2->y);
}

namespace {
// The friendship or hostility entry: cancel a mark of the kind, else set it below the maximum.
std::function<void()> MarkAction(const std::string& id, EAllianceRelation kind) {
  // Id and kind are captured by value, because the menu's alliance_id changes when it opens for
  // another alliance.
  return [id, kind] {
    CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation);
    if (!relations) return;
    // The relation is read at the press and not taken from the label, so a change made while the
    // menu was open counts. Pressing the kind already held cancels it.
    if (relations->GetAllianceInfo(id) == kind) {
      relations->SendSetAllianceRelation(id, EAllianceRelation::None);
      return;
    }
    std::size_t count = 0;
    // Counts marks of the wanted kind alone: turning a friendly alliance hostile is measured
    // against the hostile marks. With a maximum of 5, four held marks let the request through and
    // five refuse it.
    for (const auto& [uid, relation] : relations->arr_alliance_relation) count += relation == kind;
    // At or above the maximum: a maximum lowered below the held count refuses too.
    if (static_cast<int64_t>(count) >= relations->GetRelationMaxNum()) {
      Tip(g_fnStringFormat("ESetAllianceRelationErr.RelationMax"));
      return;
    }
    relations->SendSetAllianceRelation(id, kind);
  };
}
}  // namespace

void CAllianceRelationOptionMainPrefab::VirtualShowed() {
  // Paired with DisableThis in VirtualHided, so the back button works only while the menu is
  // shown.
  back_btn->EnableThis();
  Place();
  ClearScrollList(scl_list);
  const CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation);
  const EAllianceRelation now = relations ? relations->GetAllianceInfo(alliance_id) : EAllianceRelation::None;
  // The copy goes into the entries' actions, which then don't depend on this prefab's field.
  const std::string id = alliance_id;
  AddScrollListNode<CAllianceRelationOptionItemPrefab>(scl_list, 0, 1, "ralation_menu_alliance_info", [id] {
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, id));
  });
  AddScrollListNode<CAllianceRelationOptionItemPrefab>(
      scl_list, 0, 2, now == EAllianceRelation::Friendly ? "ralation_menu_cancel_friendly" : "ralation_menu_friendly",
      MarkAction(id, EAllianceRelation::Friendly));
  AddScrollListNode<CAllianceRelationOptionItemPrefab>(
      scl_list, 0, 3, now == EAllianceRelation::Hatred ? "ralation_menu_cancel_hatred" : "ralation_menu_hatred",
      MarkAction(id, EAllianceRelation::Hatred));
  double rows = 0;
  for (int i = 0; i < GetScrollListItemCount(scl_list); ++i)
    if (CPrefabGui* row = GetScrollListItem(scl_list, i)) rows += row->GetSize().second;
  scl_list->height = rows;
  // Continues the example of the constructor: three rows of 40 give 120, so the height is 20 - 10
  // + 120 + 40 = 170.
  img_bg_1->height = scl_list->y - img_bg_1->y + rows + margin_1;
  img_bg_2->height = scl_list->y - img_bg_2->y + rows + margin_2;
  // Placed again because the limit at the lower edge depends on the background height just set.
  Place();
}

// Moves the menu up when it would pass the lower edge: with a design height of 700, a menu 200
// high asked for at y 600 goes to 500. The x is used as given.
void CAllianceRelationOptionMainPrefab::Place() {
  double y = at_y;
  if (y + img_bg_1->height > g_gui_design_height) y = g_gui_design_height - img_bg_1->height;
  SetPosition(at_x, y);
}

void CAllianceRelationOptionMainPrefab::VirtualHided() { back_btn->DisableThis(); }

CAllianceRelationOptionUI::CAllianceRelationOptionUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CAllianceRelationOptionMainPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_RELATION_OPTION_OPEN, [this](const engine::EventArgs& args) {
    // The three fields are set before Init, because showing the menu builds its entries and its
    // place from them.
    ui_main->alliance_id = args.Text(1);
    ui_main->at_x = Coordinate(args.Text(2));
    ui_main->at_y = Coordinate(args.Text(3));
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_RELATION_OPTION_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_relation, CAllianceRelationUI, CAllianceRelationOptionUI)

}  // namespace game

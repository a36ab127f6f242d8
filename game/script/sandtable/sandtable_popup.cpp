/*
 * Supplies the rows and the frame of the world map's popups. Init maps row type names to template
 * indexes, and the frame's constructor loads a layout for each of those indexes into its title,
 * middle and bottom lists. A row first takes its widgets, then fills them; data from the role and
 * alliance caches may arrive late, so rows poll on refresh and a done flag ends the polling once
 * the record is valid. Text callbacks follow the same scheme by returning a text and whether it is
 * final. The frame's Resize fits backgrounds and bottom list to the height of the middle rows.
 */
#include "game/script/sandtable/sandtable_popup.h"

#include <algorithm>
#include <map>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/read_through_cache.h"
#include "game/script/sandtable/sandtable_map_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"

namespace game {

namespace {

// A function-local static exists from its first use, so registration doesn't depend on the
// initialisation order of other globals. The transparent comparator lets a string_view be looked
// up without building a string.
std::map<std::string, EPopupItemTemplateIdx, std::less<>>& Registry() {
  static std::map<std::string, EPopupItemTemplateIdx, std::less<>> registry;
  return registry;
}

const engine::TextMetrics& Metrics() { return Eng().gui().metrics(); }

// The label's width fitted to its text.
double FitLabelWidth(engine::Control* label) {
  label->width = Metrics().TextWidth(label->text);
  return label->width;
}

std::string OwnRoleId() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : "";
}

// A role value of the other-player cache, final once the record is valid.
PopupTextFn RoleValue(std::string role_id, int64_t (COtherPlayerRoleInfo::*value)() const) {
  // The id is captured by value, so the callback can outlive its caller. Each call asks the cache
  // again, and a missing manager or record gives an empty text that isn't final, so the row keeps
  // asking.
  return [role_id = std::move(role_id), value]() -> std::pair<std::string, bool> {
    COtherPlayerRoleInfoMgr* roles = game_client::Find(&CGameClient::mgr_other_role_info);
    if (!roles) return {"", false};
    const auto info = roles->GetInfo(role_id);
    if (!info) return {"", false};
    // A record that isn't valid yet still shows its current value; only the flag holds back the
    // end of polling.
    return {g_fnConvertUnitByDigit((*info.*value)(), 10), info->IsValid()};
  };
}

}  // namespace

// ---- Rows ----

void CPopupItem::AddTemplateIndex(std::string_view type_name, EPopupItemTemplateIdx index) {
  // Registering a type name again replaces its earlier index.
  Registry()[std::string(type_name)] = index;
}

// Uses find rather than operator[], so asking for an unknown type gives Invalid without adding an
// entry.
EPopupItemTemplateIdx CPopupItem::GetTemplateIndex(std::string_view type_name) {
  const auto it = Registry().find(type_name);
  return it == Registry().end() ? EPopupItemTemplateIdx::Invalid : it->second;
}

// Adds the row's own position to the input's: an input at x 12 in a row at x 300 gives 312.
// Without a list control the input is passed on unchanged.
std::pair<double, double> CPopupItem::ScreenPoint(const engine::ControlInput& input) const {
  return {input.x + (ctrl_list ? ctrl_list->x() : 0), input.y + (ctrl_list ? ctrl_list->y() : 0)};
}

// The order matters: taking the widgets records label_offset_x from the layout, and filling them
// may call Resize, which needs it.
void CPopupItem::VirtualScrollListInitFinish() {
  VirtualGetWidgets();
  VirtualInitWidgets();
}

// A row type has to override this; the base version only raises an assert that names the type.
void CPopupItem::VirtualGetWidgets() {
  g_fnDebugAssert(false, "_Virtual_CPopupItem_GetWidgets:" + TypeName() + "\n");
}

void CPopupItemLabelFlag::VirtualGetWidgets() { label_offset_x = lb_name->x; }

void CPopupItemLabelFlag::Resize() {
  const double width = FitLabelWidth(lb_name);
  // The label's layout x serves as the margin. With an offset of 40 and a text 100 wide, the row
  // is 140 wide with the flag shown and 180 without, where the margin is counted on both sides.
  if (ctrl_list) ctrl_list->SetSize(width + (flag_shown ? label_offset_x : 2 * label_offset_x), ctrl_list->height());
}

void CPopupItemLabelFlag::InitFlag(int64_t flag_id) {
  if (const CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bottom, img_flag_middle, img_flag_top, flag_id);
}

// flag_shown feeds the width in Resize, so a change here shows in the row's size only after the
// next Resize.
void CPopupItemLabelFlag::SetFlagVisible(bool shown) {
  for (engine::Control* image : {img_flag_top, img_flag_middle, img_flag_bottom}) image->visible = shown;
  flag_shown = shown;
}

void CPopupItemLabel::VirtualGetWidgets() { label_offset_x = lb_text->x; }

void CPopupItemLabel::Resize() {
  const double width = FitLabelWidth(lb_text);
  if (ctrl_list) ctrl_list->SetSize(width + 2 * label_offset_x, ctrl_list->height());
}

// The flag is hidden before UpdateFlag because that method only ever shows it. VirtualAfterUpdate
// comes last, since an override may measure the finished text and flag.
void CPopupItem_RoleName::VirtualInitWidgets() {
  lb_name->text.clear();
  UpdateName();
  SetFlagVisible(false);
  UpdateFlag();
  VirtualAfterUpdate();
}

// Returns true even once name and flag are final, unlike CPopupItem_DynamicLabelIcon, which
// reports false when its text is done.
bool CPopupItem_RoleName::VirtualRefreshScrollItem(std::span<const Value>) {
  UpdateName();
  UpdateFlag();
  VirtualAfterUpdate();
  return true;
}

void CPopupItem_RoleName::UpdateName() {
  if (name_done) return;
  // The player's own name is at hand at once and gets neither underline nor click handler.
  if (role_id == OwnRoleId()) {
    lb_name->text = game_client::Player().GetRoleName();
    lb_name->underline = false;
    name_done = true;
    return;
  }
  // The underline doubles as the mark that the handler is attached. This method runs on each
  // refresh until the name arrives, and without the test it would attach the handler every time.
  if (!lb_name->underline) {
    lb_name->underline = true;
    Mouse(lb_name, [this](engine::Control&, const engine::ControlInput& input) {
      if (input.action != engine::MouseAction::Up) return;
      const auto [x, y] = ScreenPoint(input);
      Raise(EVTID::INTERACTIVE_MENU_OPEN,
            engine::Args(0, g_fnConvertUnitByDigit(x), g_fnConvertUnitByDigit(y), role_id));
    }, EBtnSoundType::Normal);
  }
  COtherPlayerRoleInfoMgr* roles = game_client::Find(&CGameClient::mgr_other_role_info);
  const auto info = roles ? roles->GetInfo(role_id) : nullptr;
  // Until the record is valid the label stays empty and the next refresh asks again.
  if (info && info->IsValid()) {
    lb_name->text = info->GetRoleName();
    name_done = true;
  }
}

void CPopupItem_RoleName::UpdateFlag() {
  if (flag_done) return;
  // An id that isn't a valid number means there is no alliance to show: the flag stays hidden and
  // polling ends.
  if (!g_fnIsU64Id(alliance_id)) {
    flag_done = true;
    return;
  }
  COtherAllianceBaseMgr* alliances = game_client::Find(&CGameClient::mgr_other_alliance_info);
  const auto info = alliances ? alliances->GetInfo(alliance_id) : nullptr;
  if (!info) return;
  InitFlag(info->GetAllianceFlagId());
  SetFlagVisible(true);
  // The flag is drawn from a record that isn't valid yet too, and drawn again on each refresh
  // until it is.
  flag_done = info->IsValid();
}

// The relation is worked out anew on every refresh, even after the name is final, so the colour
// follows a changed relation. Resize then fits the row to the current name.
void CPopupItem_MidRoleName::VirtualAfterUpdate() {
  CPlayerAttribute& player = game_client::Player();
  const ERoleRelation relation = player.GetRoleRelation(role_id, alliance_id);
  const RoleColor colour = g_fnGetRoleDisplayColorViaRelation(static_cast<int>(relation));
  lb_name->foreground = engine::Color{colour.r, colour.g, colour.b, 1};
  Resize();
}

void CPopupItem_AllianceName::VirtualInitWidgets() {
  lb_name->text.clear();
  lb_name->underline = true;
  Mouse(lb_name, [this](engine::Control&, const engine::ControlInput& input) {
    // touchable is read at the click, not when the handler is attached, so it can still be changed
    // after the row is built.
    if (input.action != engine::MouseAction::Up || !touchable) return;
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, alliance_id, "1"));
  }, EBtnSoundType::Normal);
  SetFlagVisible(false);
  Update();
  Resize();
}

bool CPopupItem_AllianceName::VirtualRefreshScrollItem(std::span<const Value>) {
  Update();
  Resize();
  return true;
}

void CPopupItem_AllianceName::Update() {
  if (done) return;
  if (!g_fnIsU64Id(alliance_id)) {
    done = true;
    return;
  }
  COtherAllianceBaseMgr* alliances = game_client::Find(&CGameClient::mgr_other_alliance_info);
  const auto info = alliances ? alliances->GetInfo(alliance_id) : nullptr;
  if (!info) return;
  // Unlike a role name, the alliance name is shown before the record is valid, and may be replaced
  // by a later refresh.
  lb_name->text = info->GetAllianceName();
  InitFlag(info->GetAllianceFlagId());
  SetFlagVisible(true);
  done = info->IsValid();
}

void CPopupItem_Title::VirtualInitWidgets() {
  lb_text->text = text;
  Resize();
}

void CPopupItem_Label::VirtualInitWidgets() {
  lb_text->text = text;
  // Keeps the width and fits only the height: a text 60 high gives a row of 90.
  if (ctrl_list) ctrl_list->SetSize(ctrl_list->width(), Metrics().TextHeight(*lb_text) + 30);
}

void CPopupItem_StaticLabelIcon::VirtualInitWidgets() {
  lb_text->text = text;
  img_icon->image = g_fnGetSandtableIcon(static_cast<int>(icon));
}

void CPopupItem_DynamicLabelIcon::VirtualInitWidgets() {
  img_icon->image = g_fnGetSandtableIcon(static_cast<int>(icon));
  // Cleared first, so a row without a callback shows no text. The Update that follows fills the
  // row without waiting for a refresh.
  lb_text->text.clear();
  Update();
}

bool CPopupItem_DynamicLabelIcon::VirtualRefreshScrollItem(std::span<const Value>) {
  Update();
  return !done;
}

void CPopupItem_DynamicLabelIcon::Update() {
  // Once the callback has reported its text final it is never called again, and that last text
  // stays.
  if (done || !callback) return;
  auto [text, finished] = callback();
  lb_text->text = std::move(text);
  done = finished;
}

std::string g_fnPopupCoordinateText(int x, int y) { return "X:" + std::to_string(x) + " Y:" + std::to_string(y); }

void CPopupItem_Coor::VirtualInitWidgets() {
  lb_text->text = g_fnPopupCoordinateText(x, y);
  lb_text->underline = true;
  img_icon->image = g_fnGetSandtableIcon(static_cast<int>(ESandtableIcon::Destiny));
  Mouse(lb_text, [this](engine::Control&, const engine::ControlInput& input) {
    if (input.action != engine::MouseAction::Up) return;
    CGameStateMain* main = g_fnGetMainState();
    // Without the main state the click does nothing, and the open windows stay open.
    if (!main) return;
    main->MoveMainCamera(x, y, CMainCamera::kDefaultEase);
    CUIManage::Singleton().CloseStack();
    main->MoveSelectionIndicator(x, y);
  }, EBtnSoundType::Normal);
}

void CPopupItemGridCoor::VirtualInitWidgets() {
  lb_coor->text = g_fnPopupCoordinateText(x, y);
  SetButton(btn_favorite, [this](const engine::ControlInput&) {
    if (CSandtableMapMgr* bookmarks = game_client::Find(&CGameClient::mgr_sandtable_map))
      bookmarks->CoordinateCollection(x, y);
  }, EBtnSoundType::Normal);
  SetButton(btn_share, [this](const engine::ControlInput& input) {
    SShareChat share;
    std::vector<CChatExParm>& links = share.pieces;
    // The pieces are added in reading order: the name link if there is one, two spaces as a String
    // piece, then a Point piece. For (12, 34) the last one carries "12" and "34".
    if (name_link) links.push_back({*name_link, 0});
    links.push_back(g_fnGetShareChatHyperFormat({std::to_string(static_cast<int>(EChatMakeType::String)), "  "}));
    links.push_back(g_fnGetShareChatHyperFormat(
        {std::to_string(static_cast<int>(EChatMakeType::Point)), std::to_string(x), std::to_string(y)}));
    const auto [sx, sy] = ScreenPoint(input);
    share.x = sx;
    share.y = sy;
    g_fnShareChat(share);
  }, EBtnSoundType::Normal);
}

// ---- Text callbacks ----

PopupTextFn g_fnGetPopupCallback_GetRoleDevelopmentValueText(std::string role_id) {
  return RoleValue(std::move(role_id), &COtherPlayerRoleInfo::GetDevelopmentVal);
}
PopupTextFn g_fnGetPopupCallback_GetRolePowerValueText(std::string role_id) {
  return RoleValue(std::move(role_id), &COtherPlayerRoleInfo::GetPowerVal);
}
PopupTextFn g_fnGetPopupCallback_GetRoleEnemyKilledText(std::string role_id) {
  return RoleValue(std::move(role_id), &COtherPlayerRoleInfo::GetKillEnemyCount);
}

PopupTextFn g_fnGetPopupCallback_GetCollectionPointResourceAmount(std::shared_ptr<CSandtablePlayerCollection> record) {
  // The captured shared_ptr keeps the gathering record alive as long as the callback. A null
  // record gives an empty final text, and a finished gathering freezes the last amount.
  return [record = std::move(record)]() -> std::pair<std::string, bool> {
    if (!record) return {"", true};
    return {g_fnConvertUnitByDigit(record->GetResourceWeight(), 10), record->IsFinished()};
  };
}

PopupTextFn g_fnGetPopupCallback_GetCollectionPointResourceSpeed(std::shared_ptr<CSandtablePlayerCollection> record) {
  return [record = std::move(record)]() -> std::pair<std::string, bool> {
    if (!record) return {"", true};
    // Never final, so the speed is read again on every refresh for as long as the row is shown.
    return {g_fnConvertUnitByDigit(record->GetSpeed(), 10) + g_fnStringFormat("lang_common_slash") + "s", false};
  };
}

PopupTextFn g_fnGetPopupCallback_GetCollectionPointLeftTime(std::shared_ptr<CSandtablePlayerCollection> record) {
  return [record = std::move(record)]() -> std::pair<std::string, bool> {
    if (!record) return {"", true};
    return {g_convert_time_to_str(static_cast<double>(record->GetLeftTime())), false};
  };
}

PopupTextFn g_fnGetPopupCallback_GetMarchLeftTime(std::shared_ptr<CSandtableMarchInfo> record) {
  return [record = std::move(record)]() -> std::pair<std::string, bool> {
    if (!record) return {"", true};
    return {g_convert_time_to_str(record->GetLeftTime().first), false};
  };
}

PopupTextFn g_fnGetPopupCallback_GetCollectProgress(std::shared_ptr<CSandtablePlayerCollection> record) {
  return [record = std::move(record)]() -> std::pair<std::string, bool> {
    if (!record) return {"", true};
    // While the takeable amount is unknown, the text ends after the slash.
    const std::optional<int64_t> can_take = record->GetResourceCanTake();
    return {g_fnConvertUnitByDigit(record->GetCurResource(), 10) + g_fnStringFormat("lang_common_slash") +
                (can_take ? g_fnConvertUnitByDigit(*can_take, 10) : std::string()),
            false};
  };
}

// ---- The frame ----

CSandtablePopupPrefab::CSandtablePopupPrefab(std::string_view type_name, engine::Scene* scene)
    : CPrefabGui(type_name) {
  // Load comes first because the lines below already work on the layout's controls.
  Load(scene, kLayout, std::string(type_name));
  for (auto index : {EPopupItemTemplateIdx::TitleWithFlag, EPopupItemTemplateIdx::Title})
    scl_title->list()->SetTemplate(static_cast<int>(index), index == EPopupItemTemplateIdx::Title
                                                                ? "/gui/sandtable_popup_item_title.gui"
                                                                : "/gui/sandtable_popup_item_title_flag.gui");
  // These indexes must match the ones Init gives the row types; a row type with a new index needs
  // a template here as well.
  const std::pair<EPopupItemTemplateIdx, const char*> middle[] = {
      {EPopupItemTemplateIdx::MidNameWithFlag, "/gui/sandtable_tip_01.gui"},
      {EPopupItemTemplateIdx::LabelWithIcon, "/gui/sandtable_tip_02.gui"},
      {EPopupItemTemplateIdx::Btn, "/gui/sandtable_tip_03.gui"},
      {EPopupItemTemplateIdx::Label, "/gui/sandtable_tip_05.gui"},
      {EPopupItemTemplateIdx::ButtonBelowLabel, "/gui/sandtable_tip_06.gui"},
      {EPopupItemTemplateIdx::CoordinateWithIcon, "/gui/sandtable_tip_07.gui"},
      {EPopupItemTemplateIdx::Blank, "/gui/sandtable_tip_08.gui"},
  };
  for (const auto& [index, path] : middle) scl_middle->list()->SetTemplate(static_cast<int>(index), path);
  scl_bottom->list()->SetTemplate(static_cast<int>(EPopupItemTemplateIdx::BottomCoordinate), "/gui/sandtable_tip_04.gui");
  // The layout's sizes are taken before any row changes them. Offsets are kept relative to the
  // middle list's height: with a height of 400 and the bottom list at y 420, bottom_dy is 20.
  middle_width = scl_middle->width;
  middle_height = scl_middle->height;
  bottom_x = scl_bottom->x;
  bottom_dy = scl_bottom->y - middle_height;
  bg_1_width = img_bg_1->width;
  bg_1_dh = img_bg_1->height - middle_height;
  bg_2_width = img_bg_2->width;
  bg_2_dh = img_bg_2->height - middle_height;
  frame_dh = (gui ? gui->height() : 0) - middle_height;
  back_btn = std::make_unique<CPimBackBtnPrefab>(scene, std::string(type_name) + "_" + CPimBackBtnPrefab::kTypeName);
  back_btn->Back_Clicked.AddFunction(this, this, std::function<void()>([this] { VirtualClose(); }));
  // The back button stays off until VirtualShowed turns it on, and VirtualHided turns it off
  // again.
  back_btn->DisableThis();
}

void CSandtablePopupPrefab::Clean() {
  ClearScrollList(scl_title);
  ClearScrollList(scl_middle);
  ClearScrollList(scl_bottom);
}

// Doesn't call Resize, so rows that change the content height need a separate Resize for the frame
// to follow.
void CSandtablePopupPrefab::Update() {
  RefreshScrollList(scl_title);
  RefreshScrollList(scl_middle);
  RefreshScrollList(scl_bottom);
}

void CSandtablePopupPrefab::Resize() {
  // The content height replaces the layout's middle height throughout. With bottom_dy 20 and
  // bg_1_dh 100, a content of 250 puts the bottom list at 270 and makes the first background 350
  // high.
  const double h = scl_middle->list()->ContentHeight();
  scl_middle->width = middle_width;
  scl_middle->height = h;
  scl_bottom->x = bottom_x;
  scl_bottom->y = h + bottom_dy;
  img_bg_1->width = bg_1_width;
  img_bg_1->height = h + bg_1_dh;
  img_bg_2->width = bg_2_width;
  img_bg_2->height = h + bg_2_dh;
  if (gui) gui->SetSize(gui->width(), h + frame_dh);
}

// A popup has to override this, as the back button's click ends here; the base version only raises
// an assert.
void CSandtablePopupPrefab::VirtualClose() {
  g_fnDebugAssert(false, "Virtual_CSandtablePopupPrefab_Close:" + TypeName() + "\n");
}

void CSandtablePopupPrefab::VirtualShowed() {
  back_btn->EnableThis();
  VirtualShow();
}

void CSandtablePopupPrefab::VirtualHided() {
  if (back_btn) back_btn->DisableThis();
}

namespace sandtable_popup {
// Must run before a row's template is looked up, since GetTemplateIndex returns Invalid until
// then. Several types share one layout: the coordinate row uses the same one as the static and
// dynamic icon labels.
void Init() {
  using I = EPopupItemTemplateIdx;
  CPopupItem::AddTemplateIndex(CPopupItem_TitleRoleName::kTypeName, I::TitleWithFlag);
  CPopupItem::AddTemplateIndex(CPopupItem_MidRoleName::kTypeName, I::MidNameWithFlag);
  CPopupItem::AddTemplateIndex(CPopupItem_TitleAllianceName::kTypeName, I::TitleWithFlag);
  CPopupItem::AddTemplateIndex(CPopupItem_MidAllianceName::kTypeName, I::MidNameWithFlag);
  CPopupItem::AddTemplateIndex(CPopupItem_Title::kTypeName, I::Title);
  CPopupItem::AddTemplateIndex(CPopupItem_Label::kTypeName, I::Label);
  CPopupItem::AddTemplateIndex(CPopupItem_StaticLabelIcon::kTypeName, I::LabelWithIcon);
  CPopupItem::AddTemplateIndex(CPopupItem_DynamicLabelIcon::kTypeName, I::LabelWithIcon);
  CPopupItem::AddTemplateIndex(CPopupItem_Coor::kTypeName, I::LabelWithIcon);
  CPopupItem::AddTemplateIndex(CPopupItemGridCoor::kTypeName, I::BottomCoordinate);
}
}  // namespace sandtable_popup

}  // namespace game

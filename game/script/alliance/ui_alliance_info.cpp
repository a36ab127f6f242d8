/*
 * Fills the info tab of the alliance window from the one alliance detail held in mgr_alliance and
 * builds its grid of operation buttons. A page's Open sends a detail query and calls Init;
 * ALLIANCE_INFO_UPDATE then runs Update, which rewrites the labels and rebuilds the grid. The own
 * page and the other page read the same held detail, so HeldIsOwn, not the page class, picks
 * between kOwnOps and kOtherOps. UpdateGrid turns the table entries whose fnShow passes into rows
 * that keep copies of the entry's callbacks. The chairman's name can arrive later, through a role
 * lookup or ROLE_INFO_UPDATE.
 */
#include "game/script/alliance/ui_alliance_info.h"

#include <algorithm>
#include <array>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_applicant_list_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

// Without a corner manager the answer is None, so the row shows neither of its marks.
ECorner Corner(ECornerType type) {
  const CCornerMgr* corners = Find(&CGameClient::mgr_corner);
  return corners ? corners->ShowCorner(type) : ECorner::None;
}

// A missing relation manager reads as None, which makes the relation buttons offer to set a
// relation rather than cancel one.
EAllianceRelation RelationWith(const std::string& uid) {
  const CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation);
  return relations ? relations->GetAllianceInfo(uid) : EAllianceRelation::None;
}

void SetRelation(const std::string& uid, EAllianceRelation relation) {
  if (CAllianceRelationMgr* relations = Find(&CGameClient::mgr_alliance_relation))
    relations->SendSetAllianceRelation(uid, relation);
}

bool Always() { return true; }
bool ShowEdit() { return g_fnOperatorHoldsAlliancePower(EAlliancePowerID::Setting); }
bool ShowRecruit() { return g_fnOperatorHoldsAlliancePower(EAlliancePowerID::InviteAd); }
// Needs both the audit right and at least one waiting application; an unknown number counts as 0
// and hides the entry.
bool ShowApplications() {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  return g_fnOperatorHoldsAlliancePower(EAlliancePowerID::AuditApplyList) && data && data->GetApplyNum().value_or(0) > 0;
}
bool ShowDiplomacy() { return g_fnPlayerHoldsAlliancePower(EAlliancePowerID::Diplomacy); }
ECorner TerritoryCorner() { return Corner(ECornerType::Territory); }
ECorner ApplyCorner() { return Corner(ECornerType::ApplyList); }
ECorner GiftCorner() { return Corner(ECornerType::Gift); }
ECorner AssistCorner() { return Corner(ECornerType::Assist); }

// Sorted by sort, greatest first.
constexpr AllianceOpEntry kOwnOps[] = {
    {7, "/image/gui_2/lm_5.png", &ShowEdit,
     [](const std::string&) {
       // The argument 2 marks this entry; the create button of the alliance list raises the same
       // event with 1.
       Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(2));
     }},
    {6, "/image/gui_2/lm_7.png", &Always, [](const std::string&) { Raise(EVTID::ALLIANCE_PRIVILEGE_UI_OPEN); }},
    {5, "/image/gui_2/lm_6.png", &ShowRecruit, [](const std::string&) { Raise(EVTID::ALLIANCE_RECRUIT_UI_OPEN); }},
    {4, "/image/gui_2/lm_8.png", &Always,
     [](const std::string&) {
       // The request goes out before the screen is opened. Without the manager the screen still
       // opens, just with no request sent.
       if (CAllianceTerritoryMgr* territories = Find(&CGameClient::mgr_alliance_territory))
         territories->SendCheckTerritory();
       Raise(EVTID::ALLIANCE_TERRITORY_OPEN);
     },
     &TerritoryCorner},
    {3, "/image/gui_2/lm_4.png", &ShowApplications,
     [](const std::string&) {
       // Unlike its neighbours, this entry raises no open event itself; the click does no more
       // than send the request.
       if (CAllianceApplicantListMgr* applicants = Find(&CGameClient::mgr_applicant_list))
         applicants->SendGetApplicantList();
     },
     &ApplyCorner},
    {2, "/image/gui_2/lm_2.png", &Always, [](const std::string&) { Raise(EVTID::ALLIANCE_GIFT_OPEN); }, &GiftCorner},
    {1, "/image/gui_2/lm_1.png", &Always,
     [](const std::string&) {
       if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance)) data->SendAssistList();
       Raise(EVTID::ALLIANCE_ASSIST_OPEN);
     },
     &AssistCorner},
};

// The sort value does double duty here: besides naming the row it selects the button colour in
// VirtualScrollListInitFinish, 1 for green and 2 for red.
constexpr AllianceOpEntry kOtherOps[] = {
    {1, "/image/gui_2/button_05_lv.png", &ShowDiplomacy,
     [](const std::string& uid) {
       // Works as a toggle: Friendly goes back to None, while None and Hatred both go straight to
       // Friendly. The relation is read at the click, not when the grid was built.
       SetRelation(uid, RelationWith(uid) == EAllianceRelation::Friendly ? EAllianceRelation::None
                                                                          : EAllianceRelation::Friendly);
     },
     nullptr,
     [](const std::string& uid) -> std::optional<std::string> {
       // Tests the same condition as the click handler so that the caption names what a click will
       // do. It is worked out when the row is built, so a changed relation needs a new grid.
       return RelationWith(uid) == EAllianceRelation::Friendly ? "ralation_menu_cancel_friendly"
                                                               : "ralation_menu_friendly";
     }},
    {2, "/image/gui_2/button_05_hong.png", &ShowDiplomacy,
     [](const std::string& uid) {
       SetRelation(uid, RelationWith(uid) == EAllianceRelation::Hatred ? EAllianceRelation::None
                                                                        : EAllianceRelation::Hatred);
     },
     nullptr,
     [](const std::string& uid) -> std::optional<std::string> {
       return RelationWith(uid) == EAllianceRelation::Hatred ? "ralation_menu_cancel_hatred" : "ralation_menu_hatred";
     }},
};

// UpdateGrid adds rows in table order and does not sort, so an entry put in the wrong place is
// stopped at compile time. Equal neighbours would pass, but they would give two rows the same
// name.
static_assert(std::is_sorted(std::begin(kOwnOps), std::end(kOwnOps),
                             [](const AllianceOpEntry& a, const AllianceOpEntry& b) { return a.sort > b.sort; }));

// Decides which table the grid uses. If the detail, the player or the player's alliance uid is
// missing, the answer is false and the grid falls back to kOtherOps. Ids are compared through
// IdNumber, not as text.
bool HeldIsOwn() {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return data && data->GetAllianceBase() && player && player->GetAllianceUid() &&
         alliance_value::IdNumber(*player->GetAllianceUid()) ==
             alliance_value::IdNumber(data->GetAllianceBase()->GetAllianceUid());
}

engine::Color ColorOf(const GuiColor& c) { return {c[0], c[1], c[2], c[3]}; }

}  // namespace

// Copies what the row needs out of the table entry. By now UpdateGrid has applied fnShow and
// turned fnLabel into finished text, so neither is kept.
CAllianceMainOpItemPrefab::CAllianceMainOpItemPrefab(std::string alliance_uid, const AllianceOpEntry& entry,
                                                     std::optional<std::string> label)
    : CPrefabGui(kTypeName),
      uid(std::move(alliance_uid)),
      img(entry.img),
      callback(entry.fnOnClick),
      is_show_corner(entry.fnCorner),
      text(std::move(label)),
      sort(entry.sort) {}

void CAllianceMainOpItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + std::to_string(sort));
  btn_op->text = g_fnStringFormat(text.value_or(""));
  // Only entries with fnLabel get the coloured, wider button. Rows 1 and 2 of kOwnOps have no
  // label, so they keep the layout's look although their sort values match the colour tests.
  if (text) {
    if (sort == 1) btn_op->background = ColorOf(EColorType::GREEN);
    if (sort == 2) btn_op->background = ColorOf(EColorType::RED1);
    btn_op->width = 180;
    btn_op->height = 46;
    // The row grows by 70 from its present width to make room for the wide button, for example
    // from 120 to 190; the height stays.
    const auto [w, h] = GetSize();
    SetSize(w + 70, h);
  }
  btn_op->image = img;
  btn_op->pressed_image = img;
  // Both marks are driven by one corner value, so at most one of them is visible, and an entry
  // without fnCorner shows neither.
  const ECorner corner = is_show_corner ? is_show_corner() : ECorner::None;
  img_red_dot->visible = corner == ECorner::RedPoint;
  img_new->visible = corner == ECorner::New;
  SetButton(btn_op, [this](const engine::ControlInput&) {
    if (callback) callback(uid);
  });
}

// Load has to come first, because the list template, the anchors and the buttons all use controls
// from the layout. The layout path is a parameter so that both subclasses share this code.
CAllianceInfoPrefab::CAllianceInfoPrefab(engine::Scene* scene, const char* layout, const char* name) : CPrefabGui(name) {
  Load(scene, layout);
  scl_ops->list()->SetTemplate(0, kItemLayout);
  // UpdateBaseInfo moves these three icons, so their layout positions are saved once here.
  // Measuring from the moved positions instead would make the icons drift with every redraw.
  anchor_share_lv = img_share_lv->x;
  anchor_attack = img_attack->x;
  anchor_development = img_development->x;
  SetButton(btn_translate, [](const engine::ControlInput&) {
    CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
    if (!data) return;
    // Cancelling raises CHAT_CONTENT_TRANSLATE at once, and ListenCommon answers it with a redraw
    // that restores the description and the button image. Starting a translation raises nothing
    // here.
    if (data->IsTranslate()) {
      data->CancelTranslate();
      Raise(EVTID::CHAT_CONTENT_TRANSLATE);
    } else {
      data->TranslateDesc();
    }
  });
  SetButton(btn_join, [](const engine::ControlInput&) {
    const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
    CAllianceListMgr* list = Find(&CGameClient::mgr_alliance_list);
    // The uid is read from the held detail at the click, so the request goes to whichever alliance
    // is held at that moment. With no detail or no list manager the window stays open and nothing
    // is sent.
    if (!data || !data->GetAllianceBase() || !list) return;
    list->SendJoinAlliance(data->GetAllianceBase()->GetAllianceUid());
    Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  });
}

// Captions are set on each showing, then Update is called virtually, so CAllianceInfoPrefab_Other
// adds its relation line here too.
void CAllianceInfoPrefab::VirtualShowed() {
  lb_chairman_caption->text = g_fnStringFormat("alliance_chairman");
  lb_language_caption->text = g_fnStringFormat("alliance_language");
  lb_members_caption->text = g_fnStringFormat("alliance_member");
  lb_share_lv_caption->text = g_fnStringFormat("alliance_share_lv");
  lb_development_caption->text = g_fnStringFormat("alliance_development_val");
  lb_attack_caption->text = g_fnStringFormat("alliance_attack");
  Update();
}

void CAllianceInfoPrefab::Update() {
  UpdateBaseInfo();
  UpdateGrid();
}

// Without a held record it returns before touching a control, so the labels keep their earlier
// content until the next update.
void CAllianceInfoPrefab::UpdateBaseInfo() {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  const CAllianceBaseData* base = data ? data->GetAllianceBase() : nullptr;
  if (!base) return;
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  // A missing chairman id becomes "0" and still goes through the comparison and the lookup below.
  const std::string chairman = data->GetChairmanRoleId().value_or("0");
  // The player's own name is at hand locally, so no role lookup is needed when the player is the
  // chairman.
  if (player && chairman == player->GetRoleIdString()) {
    lb_chairman->text = g_fnMakeRoleName(player->GetName(), player->GetBindName());
    lb_chairman->visible = true;
  } else if (COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info)) {
    // No empty name while the chairman's role is on its way.
    lb_chairman->visible = false;
    // The weak pointer shares ownership state with alive_ and so expires when this prefab is
    // destroyed. It is handed over with the callback because the callback captures this, which
    // must not be used after that.
    std::weak_ptr<const void> owner = std::static_pointer_cast<const void>(std::shared_ptr<int>(alive_));
    roles->GetRoleInfoAsyn(chairman, owner, [this](const COtherPlayerRoleInfo& info) {
      lb_chairman->text = info.GetRoleName();
      lb_chairman->visible = true;
    });
  }
  // Hands the three flag layers to the flag manager together, as one flag id determines all of
  // them.
  if (const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag_bg, img_flag_pattern, img_flag_symbol, base->GetFlagId());
  lb_name->text = base->GetName();
  // An unknown language id leaves the label as it was.
  if (const auto language = g_fnAllianceLanguageName(base->GetLangId())) lb_language->text = *language;
  lb_members->text = std::to_string(base->GetMemberNum()) + g_fnStringFormat("lang_common_slash") +
                     std::to_string(g_alliance_member_max_num);
  if (const CAllianceGiftMgr* gifts = Find(&CGameClient::mgr_alliance_gift))
    lb_share_lv->text = std::to_string(gifts->GetCurGiftExpAndLevelAndNextExp(base->GetGiftExp()).second);
  lb_development->text = g_fnConvertUnitByDigit(base->GetDevelopmentVal(), 10);
  lb_attack->text = g_fnConvertUnitByDigit(base->GetAtk(), 10);
  rlb_desc->text = g_fnRichTextPlain(data->GetDesc());
  // The image follows the translation state, and is set for the pressed state as well so that the
  // icon does not change back while held down.
  const char* translate_img = data->IsTranslate() ? "/image/gui_2/news_fanyi01.png" : "/image/gui_2/news_fanyi02.png";
  btn_translate->image = translate_img;
  btn_translate->pressed_image = translate_img;
  const auto& metrics = Eng().gui().metrics();
  // Shifts an icon by the label's unused width. With anchor 200, icon width 30, label width 100
  // and text width 60, x is 200 - 30 + 40 = 210. Text wider than its label gives a shift of 0. The
  // label text must be set before this runs, since it is measured here.
  const auto place = [&](engine::Control* icon, double anchor, engine::Control* label) {
    icon->x = anchor - icon->width + std::max(0.0, label->width - metrics.TextWidth(label->text));
  };
  place(img_attack, anchor_attack, lb_attack);
  place(img_development, anchor_development, lb_development);
  place(img_share_lv, anchor_share_lv, lb_share_lv);
  // A missing player object counts as being without an alliance. The button also needs a join type
  // of Anyone or Apply; other values hide it.
  const bool free_player = !player || !player->HasInAlliance();
  const int32_t join_type = base->GetJoinType();
  const bool joinable = join_type == static_cast<int32_t>(EAllianceJoinType::Anyone) ||
                        join_type == static_cast<int32_t>(EAllianceJoinType::Apply);
  btn_join->visible = free_player && joinable;
  if (btn_join->visible)
    btn_join->text = g_fnStringFormat(join_type == static_cast<int32_t>(EAllianceJoinType::Anyone) ? "alliance_join"
                                                                                                  : "alliance_apply");
}

// Clears before it checks for a record, so without a held detail the grid is empty rather than
// showing rows of an earlier alliance.
void CAllianceInfoPrefab::UpdateGrid() {
  ClearScrollList(scl_ops);
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  const CAllianceBaseData* base = data ? data->GetAllianceBase() : nullptr;
  if (!base) return;
  const std::string uid = base->GetAllianceUid();
  const auto add = [&](const AllianceOpEntry& entry) {
    // An entry without fnShow would always be added; the test keeps the null pointer from being
    // called.
    if (entry.fnShow && !entry.fnShow()) return;
    AddScrollListNode<CAllianceMainOpItemPrefab>(scl_ops, 0, uid, entry,
                                                 entry.fnLabel ? entry.fnLabel(uid) : std::nullopt);
  };
  if (HeldIsOwn()) {
    for (const AllianceOpEntry& entry : kOwnOps) add(entry);
  } else {
    for (const AllianceOpEntry& entry : kOtherOps) add(entry);
  }
  // The offset is the part of the content that exceeds the view: content 500 high in a height of
  // 300 gives 200, and content that fits gives 0. It has to be computed after the rows are added.
  scl_ops->list()->offset = std::max(0.0, scl_ops->list()->ContentHeight() - scl_ops->height);
}

// Runs on ROLE_INFO_UPDATE, whichever role that concerns. It looks up the chairman in what the
// role manager already has and sends no request; while the role is unknown the label stays
// unchanged.
void CAllianceInfoPrefab::RefreshChairman() {
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  COtherPlayerRoleInfoMgr* roles = Find(&CGameClient::mgr_other_role_info);
  if (!data || !roles || !data->GetChairmanRoleId()) return;
  if (const auto info = roles->GetInfo(*data->GetChairmanRoleId()); info && info->IsKnown()) {
    lb_chairman->text = info->GetRoleName();
    lb_chairman->visible = true;
  }
}

// The base version must run first, because it writes the plain description that the relation text
// then replaces. Without a held record there is nothing to add.
void CAllianceInfoPrefab_Other::Update() {
  CAllianceInfoPrefab::Update();
  const CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance);
  if (!data || !data->GetAllianceBase()) return;
  switch (RelationWith(data->GetAllianceBase()->GetAllianceUid())) {
    case EAllianceRelation::Friendly:
      rlb_desc->text = g_fnStringFormat("alliance_relation_friendly") + "\n\n" + g_fnRichTextPlain(data->GetDesc());
      break;
    case EAllianceRelation::Hatred:
      rlb_desc->text = g_fnStringFormat("alliance_relation_hatred") + "\n\n" + g_fnRichTextPlain(data->GetDesc());
      break;
    default:
      rlb_desc->text = g_fnRichTextPlain(data->GetDesc());
  }
}

namespace {
// A template because the two pages hold ui_main under different types. The handlers capture the
// page by reference and use ui_main when the event fires, so the page must outlive them and have
// its prefab created.
template <class Page>
void ListenCommon(Page& page) {
  const auto redraw = [&page](const engine::EventArgs&) { page.ui_main->Update(); };
  page.SetEventCallback(EVTID::ALLIANCE_INFO_UPDATE, redraw, false);
  page.SetEventCallback(EVTID::CHAT_CONTENT_TRANSLATE, redraw, false);
  page.SetEventCallback(EVTID::ROLE_INFO_UPDATE, [&page](const engine::EventArgs&) { page.ui_main->RefreshChairman(); },
                        false);
}
}  // namespace

CAllianceInfoUI::CAllianceInfoUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CAllianceInfoPrefab_Self>(gui_scene);
  ui_main->Visible(false);
  ListenCommon(*this);
}

// A player without an alliance, or no player object, queries "0".
void CAllianceInfoUI::Open(const std::optional<std::string>&) {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance))
    data->SendQueryDetail(player ? player->GetAllianceUid().value_or("0") : "0");
  Init();
}

void CAllianceInfoUI::VirtualShow() { ui_main->Visible(true, true); }
void CAllianceInfoUI::VirtualHide() { ui_main->Visible(false); }

CAllianceOtherInfoUI::CAllianceOtherInfoUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CAllianceInfoPrefab_Other>(gui_scene);
  ui_main->Visible(false);
  ListenCommon(*this);
  // The relation decides the button captions and the line above the description, so both are
  // rebuilt when it changes.
  SetEventCallback(EVTID::ALLIANCE_RELATION_UPDATE, [this](const engine::EventArgs&) { ui_main->Update(); }, false);
  SetEventCallback(EVTID::ALLIANCE_INFO_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ALLIANCE_INFO_OPEN, [this](const engine::EventArgs& args) {
    Open(std::to_string(args.i));
  });
}

// Sends the query first, then shows the page; the data is drawn again when ALLIANCE_INFO_UPDATE
// comes in.
void CAllianceOtherInfoUI::Open(const std::optional<std::string>& uid) {
  if (CAllianceDataMgr* data = Find(&CGameClient::mgr_alliance)) data->SendQueryDetail(uid.value_or("0"));
  Init();
}

void CAllianceOtherInfoUI::VirtualShow() { ui_main->Visible(true, true); }
void CAllianceOtherInfoUI::VirtualHide() { ui_main->Visible(false); }

SCREEN_MODULE_SETUP(ui_alliance_info, CAllianceInfoUI, CAllianceOtherInfoUI)

}  // namespace game

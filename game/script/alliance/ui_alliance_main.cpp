/*
 * Runs the tabbed alliance window in two variants, one for the player's alliance and one for
 * others. Both hear ALLIANCE_MAIN_OPEN and use ForOwn to decide which of them takes it. Open
 * stores the tab table and uid, calls Init, and then OpenSubPage starts the page behind the wanted
 * tab. The tables name pages as strings, which g_fnCallAllianceTabPage matches to typed Open
 * calls. Tab clicks come back through the frame's on_tab handler into OpenSubPage.
 */
#include "game/script/alliance/ui_alliance_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/ui_alliance_info.h"
#include "game/script/alliance/ui_alliance_war.h"
#include "game/script/alliance/ui_alliance_member.h"
#include "game/script/alliance/ui_alliance_relation.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

ECorner Corner(ECornerType type, const CCornerArgs& args = {}) {
  const CCornerMgr* corners = game_client::Find(&CGameClient::mgr_corner);
  return corners ? corners->ShowCorner(type, args) : ECorner::None;
}
// Asks for the alliance corner with leave_out_news set, so this badge can differ from one that
// asks without that flag.
ECorner AllianceCorner() {
  CCornerArgs args;
  args.leave_out_news = true;
  return Corner(ECornerType::Alliance, args);
}
// A red point of either side wins over a new mark of either.
ECorner WarCorner() {
  const ECorner attack = Corner(ECornerType::WarAttack), defense = Corner(ECornerType::WarDefense);
  if (attack == ECorner::RedPoint || defense == ECorner::RedPoint) return ECorner::RedPoint;
  if (attack == ECorner::New || defense == ECorner::New) return ECorner::New;
  return ECorner::None;
}
ECorner RelationCorner() { return Corner(ECornerType::Relation); }

constexpr const char* kInfoOn = "/image/gui_2/button_2_jichuxinxi_1.png";
constexpr const char* kInfoOff = "/image/gui_2/button_2_jichuxinxi_0.png";
constexpr const char* kMemberOn = "/image/gui_2/button_2_chengyuanxinxi_1.png";
constexpr const char* kMemberOff = "/image/gui_2/button_2_chengyuanxinxi_0.png";

// The row position equals the tab id.
constexpr CSideTabRow kOwnTabs[] = {
    {.key = 1, .selected_img = kInfoOn, .unselected_img = kInfoOff, .title_key = "alliance_title",
     .badge = &AllianceCorner, .page = "CAllianceInfoUI", .open_func = "CAllianceInfoUI_Open"},
    {.key = 2, .selected_img = kMemberOn, .unselected_img = kMemberOff, .title_key = "alliance_title",
     .page = "CAllianceMemberListUI", .open_func = "CAllianceMemberListUI_Open"},
    {.key = 3, .selected_img = "/image/gui_2/button_2_lianmengzhan1.png",
     .unselected_img = "/image/gui_2/button_2_lianmengzhan2.png", .title_key = "alliance_war_title",
     .badge = &WarCorner, .page = "CAllianceWarUI", .open_func = "CAllianceWarUI_Open"},
    {.key = 4, .selected_img = "/image/gui_2/button_2_waijiao1.png",
     .unselected_img = "/image/gui_2/button_2_waijiao2.png", .title_key = "alliance_relation_title",
     .badge = &RelationCorner, .page = "CAllianceRelationUI", .open_func = "CAllianceRelationUI_Open"},
};
// Keeps the same first two positions as kOwnTabs, so tab 1 is info and tab 2 members in both
// windows. No row here has a badge.
constexpr CSideTabRow kOtherTabs[] = {
    {.key = 1, .selected_img = kInfoOn, .unselected_img = kInfoOff, .title_key = "alliance_title",
     .page = "CAllianceOtherInfoUI", .open_func = "CAllianceOtherInfoUI_Open"},
    {.key = 2, .selected_img = kMemberOn, .unselected_img = kMemberOff, .title_key = "alliance_title",
     .page = "CAllianceMemberListUI", .open_func = "CAllianceMemberListUI_Open"},
};

// Gives the page table one function type for pages of different classes. If the page is not of the
// expected class, nothing is opened and the result is false.
template <class Page>
bool Call(CUIBaseController& page, const std::optional<std::string>& uid) {
  auto* typed = dynamic_cast<Page*>(&page);
  if (!typed) return false;
  typed->Open(uid);
  return true;
}

struct PageFunction {
  std::string_view class_name;
  std::string_view open_func;
  bool (*call)(CUIBaseController& page, const std::optional<std::string>& uid);
};
// Both strings must equal the page and open_func of a tab row exactly. A new tab needs an entry
// here as well, or its page will not be opened.
constexpr PageFunction kPageFunctions[] = {
    {"CAllianceInfoUI", "CAllianceInfoUI_Open", &Call<CAllianceInfoUI>},
    {"CAllianceOtherInfoUI", "CAllianceOtherInfoUI_Open", &Call<CAllianceOtherInfoUI>},
    {"CAllianceWarUI", "CAllianceWarUI_Open", &Call<CAllianceWarUI>},
    {"CAllianceMemberListUI", "CAllianceMemberListUI_Open", &Call<CAllianceMemberListUI>},
    {"CAllianceRelationUI", "CAllianceRelationUI_Open", &Call<CAllianceRelationUI>},
};

}  // namespace

bool g_fnCallAllianceTabPage(std::string_view class_name, std::string_view open_func, CUIBaseController& page,
                             const std::optional<std::string>& uid) {
  for (const PageFunction& f : kPageFunctions)
    if (f.class_name == class_name && f.open_func == open_func) return f.call(page, uid);
  return false;
}

CAllianceMainUI::CAllianceMainUI(std::string name) : CFramedScreen(std::move(name)) {
  SetEventCallback(EVTID::ALLIANCE_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  alliance_main_bg = MakeFrame({.kind = EBgPrefabType::Big,
                                .close = CloseStack(),
                                .back = ReturnBack(),
                                .on_tab =
                                    [this](const ValueKey& key) {
                                      // Ignores keys that are not integers and clicks on the
                                      // current tab. An empty tab_type equals no number, so a
                                      // click then goes through.
                                      if (!key.IsInt() || static_cast<int>(key.AsInt()) == tab_type) return;
                                      CUIManage::Singleton().CleanSubList();
                                      OpenSubPage(static_cast<int>(key.AsInt()));
                                    },
                                .back_shown = BackButton::WhileReturnable,
                                .hidden = true});
}

const CSideTabRow* CAllianceMainUI::Row(int tab) const {
  // Tabs count from 1 and the table from 0: with four rows, tab 4 gives index 3 and tab 5 gives
  // null. The first test is needed because 0 would pass the second one and lead to an index of -1
  // cast to size_t.
  if (tab < 1 || static_cast<std::size_t>(tab) > alliance_tabs.size()) return nullptr;
  return &alliance_tabs[static_cast<std::size_t>(tab - 1)];
}

void CAllianceMainUI::ProcessCorner() { alliance_main_bg->SetTabBadges(alliance_tabs); }

void CAllianceMainUI::OpenSubPage(int tab) {
  // Badges are refreshed even when the wanted tab is already open and the next line returns.
  ProcessCorner();
  if (tab_type == tab) return;
  tab_type = tab;
  const CSideTabRow* row = Row(tab);
  if (!row) return;
  CUIManage& screens = CUIManage::Singleton();
  // The previous tab's page has to go before the new one opens, as they share the same frame.
  screens.CleanSubList();
  // Switches off the corner of the tab being opened. This must follow ProcessCorner, which sets
  // the badges for the whole table.
  alliance_main_bg->SetTabCorner(ValueKey(row->key), false);
  // If the screen manager has no such page, the tab is still selected and the title still set.
  if (CUIBaseController* page = screens.GetUIController(row->page))
    g_fnCallAllianceTabPage(row->page, row->open_func, *page, alliance_uid);
  alliance_main_bg->SelOneTab(ValueKey(row->key));
  alliance_main_bg->SetTitle(g_fnStringFormat(row->title_key));
}

void CAllianceMainUI::Open(int tab, std::optional<std::string> uid, std::span<const CSideTabRow> tabs) {
  // Forgets the old tab so that OpenSubPage does not return early when the same tab is opened
  // again for a different alliance.
  tab_type.reset();
  const int wanted = tab == 0 ? 1 : tab;
  // The table and uid are stored before Init because VirtualShow builds the tabs from them. The
  // span does not own its rows, so the caller's table must outlive the window; kOwnTabs and
  // kOtherTabs are constants.
  alliance_tabs = tabs;
  alliance_uid = std::move(uid);
  Init();
  OpenSubPage(wanted);
}

// Clears the tabs first so that repeated showings do not pile them up. On a later showing tab_type
// still holds the open tab and its selection is restored; after Open has reset it, the selection
// is left to OpenSubPage.
void CAllianceMainUI::VirtualShow() {
  alliance_main_bg->ClearTab();
  alliance_main_bg->AddTabs(alliance_tabs);
  ProcessCorner();
  if (tab_type) alliance_main_bg->SelOneTab(ValueKey(*tab_type));
  ShowFrame();
}

namespace {
// Whether the event's uid names the player's own alliance (or none at all).
bool ForOwn(const engine::EventArgs& args) {
  if (!args.HasText(1) || args.Text(1).empty()) return true;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // Without a player or a player alliance, a given uid counts as foreign and goes to the other
  // window.
  return player && player->GetAllianceUid() &&
         alliance_value::IdNumber(*player->GetAllianceUid()) == alliance_value::IdNumber(args.Text(1));
}
// Turns absent and empty text into nullopt, leaving each page to choose its own substitute.
std::optional<std::string> UidOf(const engine::EventArgs& args) {
  if (!args.HasText(1) || args.Text(1).empty()) return std::nullopt;
  return args.Text(1);
}
}  // namespace

CMyAllianceMainUI::CMyAllianceMainUI(std::string name) : CAllianceMainUI(std::move(name)) {
  SetEventCallback(EVTID::ALLIANCE_MAIN_OPEN, [this](const engine::EventArgs& args) { OnOpen(args); });
}

// An event without a uid also opens the player's own window, with args.i as the tab.
void CMyAllianceMainUI::OnOpen(const engine::EventArgs& args) {
  if (ForOwn(args)) Open(args.i, UidOf(args), kOwnTabs);
}

COtherAllianceMainUI::COtherAllianceMainUI(std::string name) : CAllianceMainUI(std::move(name)) {
  SetEventCallback(EVTID::ALLIANCE_MAIN_OPEN, [this](const engine::EventArgs& args) { OnOpen(args); });
}

void COtherAllianceMainUI::OnOpen(const engine::EventArgs& args) {
  // Past this line the event is known to carry a non-empty text, so Text(1) can be read without
  // another check.
  if (ForOwn(args)) return;
  // The uid may come from another player's link: only a whole decimal id is taken.
  if (!msgproto::ParseDecimalU64(args.Text(1))) {
    Eng().console().Line("COtherAllianceMainUI_OnOpen: \"" + args.Text(1) + "\" is no alliance id; dropped");
    return;
  }
  Open(args.i, UidOf(args), kOtherTabs);
}

SCREEN_MODULE_SETUP(ui_alliance_main, CMyAllianceMainUI, COtherAllianceMainUI)

}  // namespace game

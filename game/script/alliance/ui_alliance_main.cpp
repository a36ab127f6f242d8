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
ECorner AllianceCorner() {
  CCornerArgs args;
  args.leave_out_news = true;
  return Corner(ECornerType::Alliance, args);
}
bool AllianceAny() { return AllianceCorner() != ECorner::None; }
bool AlliancePoint() { return AllianceCorner() == ECorner::RedPoint; }
bool AllianceNew() { return AllianceCorner() == ECorner::New; }
bool WarAny() { return Corner(ECornerType::WarAttack) != ECorner::None || Corner(ECornerType::WarDefense) != ECorner::None; }
bool WarPoint() {
  return Corner(ECornerType::WarAttack) == ECorner::RedPoint || Corner(ECornerType::WarDefense) == ECorner::RedPoint;
}
bool WarNew() { return Corner(ECornerType::WarAttack) == ECorner::New || Corner(ECornerType::WarDefense) == ECorner::New; }
bool RelationAny() { return Corner(ECornerType::Relation) != ECorner::None; }
bool RelationPoint() { return Corner(ECornerType::Relation) == ECorner::RedPoint; }
bool RelationNew() { return Corner(ECornerType::Relation) == ECorner::New; }

constexpr std::string_view kInfoOn = "/image/gui_2/button_2_jichuxinxi_1.png";
constexpr std::string_view kInfoOff = "/image/gui_2/button_2_jichuxinxi_0.png";
constexpr std::string_view kMemberOn = "/image/gui_2/button_2_chengyuanxinxi_1.png";
constexpr std::string_view kMemberOff = "/image/gui_2/button_2_chengyuanxinxi_0.png";

// The row position equals the tab id.
constexpr AllianceTab kOwnTabs[] = {
    {1, "CAllianceInfoUI", "CAllianceInfoUI_Open", kInfoOff, kInfoOn, "alliance_title", &AllianceAny, &AlliancePoint,
     &AllianceNew},
    {2, "CAllianceMemberListUI", "CAllianceMemberListUI_Open", kMemberOff, kMemberOn, "alliance_title"},
    {3, "CAllianceWarUI", "CAllianceWarUI_Open", "/image/gui_2/button_2_lianmengzhan2.png",
     "/image/gui_2/button_2_lianmengzhan1.png", "alliance_war_title", &WarAny, &WarPoint, &WarNew},
    {4, "CAllianceRelationUI", "CAllianceRelationUI_Open", "/image/gui_2/button_2_waijiao2.png",
     "/image/gui_2/button_2_waijiao1.png", "alliance_relation_title", &RelationAny, &RelationPoint, &RelationNew},
};
constexpr AllianceTab kOtherTabs[] = {
    {1, "CAllianceOtherInfoUI", "CAllianceOtherInfoUI_Open", kInfoOff, kInfoOn, "alliance_title"},
    {2, "CAllianceMemberListUI", "CAllianceMemberListUI_Open", kMemberOff, kMemberOn, "alliance_title"},
};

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
constexpr PageFunction kPageFunctions[] = {
    {"CAllianceInfoUI", "CAllianceInfoUI_Open", &Call<CAllianceInfoUI>},
    {"CAllianceOtherInfoUI", "CAllianceOtherInfoUI_Open", &Call<CAllianceOtherInfoUI>},
    {"CAllianceWarUI", "CAllianceWarUI_Open", &Call<CAllianceWarUI>},
    {"CAllianceMemberListUI", "CAllianceMemberListUI_Open", &Call<CAllianceMemberListUI>},
    {"CAllianceRelationUI", "CAllianceRelationUI_Open", &Call<CAllianceRelationUI>},
};

bool Test(bool (*fn)()) { return fn && fn(); }

}  // namespace

bool g_fnCallAllianceTabPage(std::string_view class_name, std::string_view open_func, CUIBaseController& page,
                             const std::optional<std::string>& uid) {
  for (const PageFunction& f : kPageFunctions)
    if (f.class_name == class_name && f.open_func == open_func) return f.call(page, uid);
  return false;
}

CAllianceMainUI::CAllianceMainUI(std::string name) : CUIBaseController(std::move(name)) {
  SetEventCallback(EVTID::ALLIANCE_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  alliance_main_bg = CreatePrefab<CVanoCommonBgPrefab>(
      gui_scene, EBgPrefabType::Big, std::nullopt,
      [this](const ValueKey& key) {
        if (!key.IsInt() || static_cast<int>(key.AsInt()) == tab_type) return;
        CUIManage::Singleton().CleanSubList();
        OpenSubPage(static_cast<int>(key.AsInt()));
      },
      [] { CUIManage::Singleton().CloseStack(); }, [] { CUIManage::Singleton().Return(); });
  alliance_main_bg->Visible(false);
}

const AllianceTab* CAllianceMainUI::Row(int tab) const {
  if (tab < 1 || static_cast<std::size_t>(tab) > alliance_tabs.size()) return nullptr;
  return &alliance_tabs[static_cast<std::size_t>(tab - 1)];
}

void CAllianceMainUI::ProcessCorner() {
  for (const AllianceTab& row : alliance_tabs)
    alliance_main_bg->SetTabCorner(ValueKey(row.tab_id), Test(row.fn_show_corner), Test(row.fn_show_point),
                                   Test(row.fn_show_new));
}

void CAllianceMainUI::OpenSubPage(int tab) {
  ProcessCorner();
  if (tab_type == tab) return;
  tab_type = tab;
  const AllianceTab* row = Row(tab);
  if (!row) return;
  CUIManage& screens = CUIManage::Singleton();
  screens.CleanSubList();
  alliance_main_bg->SetTabCorner(ValueKey(row->tab_id), false);
  if (CUIBaseController* page = screens.GetUIController(row->controll_class_name))
    g_fnCallAllianceTabPage(row->controll_class_name, row->open_func, *page, alliance_uid);
  alliance_main_bg->SelOneTab(ValueKey(row->tab_id));
  alliance_main_bg->SetTitle(g_fnStringFormat(row->title_text));
}

void CAllianceMainUI::Open(int tab, std::optional<std::string> uid, std::span<const AllianceTab> tabs) {
  tab_type.reset();
  const int wanted = tab == 0 ? 1 : tab;
  alliance_tabs = tabs;
  alliance_uid = std::move(uid);
  Init();
  OpenSubPage(wanted);
}

void CAllianceMainUI::VirtualManagerReturnableStateChanged(bool returnable) {
  alliance_main_bg->ShowBackClick(returnable);
}

void CAllianceMainUI::VirtualShow() {
  alliance_main_bg->ShowBackClick(CUIManage::Singleton().GetReturnableState());
  alliance_main_bg->ClearTab();
  for (const AllianceTab& row : alliance_tabs)
    alliance_main_bg->AddOneTab(ValueKey(row.tab_id), std::string(row.front_img), std::string(row.back_img));
  ProcessCorner();
  if (tab_type) alliance_main_bg->SelOneTab(ValueKey(*tab_type));
  alliance_main_bg->Visible(true, true);
}

void CAllianceMainUI::VirtualHide() { alliance_main_bg->Visible(false); }

namespace {
// Whether the event's uid names the player's own alliance (or none at all).
bool ForOwn(const engine::EventArgs& args) {
  if (!args.HasText(1) || args.Text(1).empty()) return true;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player && player->GetAllianceUid() &&
         alliance_value::IdNumber(*player->GetAllianceUid()) == alliance_value::IdNumber(args.Text(1));
}
std::optional<std::string> UidOf(const engine::EventArgs& args) {
  if (!args.HasText(1) || args.Text(1).empty()) return std::nullopt;
  return args.Text(1);
}
}  // namespace

CMyAllianceMainUI::CMyAllianceMainUI(std::string name) : CAllianceMainUI(std::move(name)) {
  SetEventCallback(EVTID::ALLIANCE_MAIN_OPEN, [this](const engine::EventArgs& args) { OnOpen(args); });
}

void CMyAllianceMainUI::OnOpen(const engine::EventArgs& args) {
  if (ForOwn(args)) Open(args.i, UidOf(args), kOwnTabs);
}

COtherAllianceMainUI::COtherAllianceMainUI(std::string name) : CAllianceMainUI(std::move(name)) {
  SetEventCallback(EVTID::ALLIANCE_MAIN_OPEN, [this](const engine::EventArgs& args) { OnOpen(args); });
}

void COtherAllianceMainUI::OnOpen(const engine::EventArgs& args) {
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

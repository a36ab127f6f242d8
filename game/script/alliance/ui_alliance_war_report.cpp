/*
 * Fills two report windows built on one shared list layout: the scouting result for a rally, and
 * the early warning about an approaching force. Both run on events. The open event looks up the
 * data, Update stores it and builds the headline, and Redraw empties the list and adds the rows
 * from top to bottom. The rows are given their data at creation and write it to their controls in
 * VirtualScrollListInitFinish. The early warning is read on the spot, while the scout report comes
 * through a callback that may find the screen gone. List templates must be set before rows are
 * added, so the window constructors do that.
 */
#include "game/script/alliance/ui_alliance_war_report.h"

#include <array>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/mail/mail_msg.h"
#include "game/script/mail/report/report_scout.h"
#include "game/script/mail/report/ui_mail_battle_report_scout.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "game/script/sandtable/sandtable_player_mgr.h"

namespace game {

using game_client::Find;

namespace {
// Template slots of the shared list. The slot passed to AddScrollListNode picks the layout a row
// is built from, so it has to match the controls the row class uses.
constexpr int kTitle = 0, kResources = 1, kArmyTitle = 2, kArmy = 3;

void SetTemplates(engine::Control* list) {
  list->list()->SetTemplate(kTitle, "/gui/alliance_zhenchaxinxi_item1.gui");
  list->list()->SetTemplate(kResources, "/gui/alliance_zhenchaxinxi_item2.gui");
  list->list()->SetTemplate(kArmyTitle, "/gui/alliance_zhenchaxinxi_item3.gui");
  list->list()->SetTemplate(kArmy, "/gui/alliance_zhenchaxinxi_item4_1.gui");
}

// Gives an empty image name when the kind has no icon, so callers can assign the result unchecked.
std::string ResourceIcon(int kind) {
  const auto icon = CPlayerAttribute::GetResourceIcon(kind);
  return icon ? std::string(*icon) : "";
}
}  // namespace

// ---- The scout report ----

CAllianceWarScoutReportTitlePrefab::CAllianceWarScoutReportTitlePrefab(std::shared_ptr<CReportMailMsg> r,
                                                                       std::string name_)
    : CMailBattleReportInfoTitlePrefab(r.get(), "", std::move(name_)), report(std::move(r)) {}

void CAllianceWarScoutReportTitlePrefab::VirtualScrollListInitFinish() {
  SetName("CAllianceWarScoutReportTitlePrefab");
  rlb_subject_name->text = name;
  HyperLink(rlb_subject_name, [](const engine::LinkInput& in) { OnClickName(in.link); });
  // The link's action is moved into the click handler, which outlives this call. It may be empty;
  // a click then just raises the close event.
  auto [text, fn] = report->GetCoordLink();
  rlb_coordinate->text = std::move(text);
  HyperLink(rlb_coordinate, [fn = std::move(fn)](const engine::LinkInput&) {
    if (fn) fn();
    Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  });
}

CMailAllianceWarInfoResourcePrefab::CMailAllianceWarInfoResourcePrefab(std::shared_ptr<CReportMailMsg> r,
                                                                       std::string title_, bool addition_)
    : CPrefabGui(kTypeName), report(std::move(r)), title(std::move(title_)), addition(addition_) {}

// Fills the three slots in one of two ways. With addition set, each slot stands for a fixed
// resource and shows an hourly amount; otherwise the slots show the report's own items, and the
// remaining slots are padded with resources at "0".
void CMailAllianceWarInfoResourcePrefab::VirtualScrollListInitFinish() {
  lb_title->text = title;
  const std::array<engine::Control*, 3> icons = {img_1, img_2, img_3};
  const std::array<engine::Control*, 3> counts = {lb_1, lb_2, lb_3};
  if (addition) {
    // If the report is not of the collection type, kind stays 0 and matches no slot, so all three
    // show 0. With kind 2 and amount 500 the slots read 0, 500, 0.
    const auto* point = dynamic_cast<const CReportMailScoutAllianceCollectionMsg*>(report.get());
    const int64_t kind = point ? point->GetAllianceBuffType() : 0;
    const int64_t amount = point ? point->GetAllianceBuffNum() : 0;
    for (int n = 1; n <= 3; ++n) {
      icons[n - 1]->image = ResourceIcon(n);
      icons[n - 1]->visible = true;
      counts[n - 1]->text = g_fnStringFormat("lang_common_brace_hourly", kind == n ? amount : 0);
    }
    return;
  }
  // Items past the third are not shown. The shown array is indexed by distance from RES1, so this
  // relies on RES1 to RES3 being consecutive and in the order of icon kinds 1 to 3. An item of
  // another type takes a slot but marks no resource.
  const std::vector<CAbstractItem> items = report->GetItemArr();
  std::array<bool, 3> shown{};
  for (std::size_t n = 0; n < 3; ++n) {
    if (n < items.size()) {
      icons[n]->image = items[n].GetIcon();
      icons[n]->visible = true;
      counts[n]->text = convertUnit(items[n].GetNum());
      const int type = items[n].GetType();
      if (type >= static_cast<int>(EbstractItemType::RES1) && type <= static_cast<int>(EbstractItemType::RES3))
        shown[static_cast<std::size_t>(type - static_cast<int>(EbstractItemType::RES1))] = true;
    } else {
      // Hidden here merely as a mark: the loop below finds the slots to pad by this flag and makes
      // them visible again.
      icons[n]->visible = false;
      counts[n]->text = "0";
    }
  }
  // Each slot without an item shows one resource not shown yet.
  std::size_t next = 0;
  // With a single RES2 item, slot 1 holds it, slot 2 gets icon 1, and slot 3 skips the marked
  // resource 2 and gets icon 3. Filled slots mark at most one resource each, so enough unmarked
  // ones remain for the empty slots, and the break is just a guard.
  for (engine::Control* icon : icons) {
    if (icon->visible) continue;
    while (next < 3 && shown[next]) ++next;
    if (next >= 3) break;
    icon->image = ResourceIcon(static_cast<int>(next + 1));
    icon->visible = true;
    shown[next] = true;
  }
}

CAllianceWarScoutReportPrefab::CAllianceWarScoutReportPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetTemplates(scl_list);
}

// Leaves rally_id alone; the open handler sets it separately.
void CAllianceWarScoutReportPrefab::Clear() {
  mail_data.reset();
  name.clear();
  ClearScrollList(scl_list);
}

void CAllianceWarScoutReportPrefab::Update(std::shared_ptr<CReportMailMsg> report) {
  if (!report) {
    // A lookup without a report shows none at once, not the report kept before.
    Clear();
    return;
  }
  // Stored before the headline is built, since everything below, and Redraw after it, reads
  // mail_data.
  mail_data = std::move(report);
  const std::optional<EnumReportMailType> kind = mail_data->GetReportType();
  if (kind == EnumReportMailType::Reprt_SpyAllianceCollection) {
    const auto* point = dynamic_cast<const CReportMailScoutAllianceCollectionMsg*>(mail_data.get());
    name = g_fnStringFormat("mail_13013", g_fnRichTextPlain(point ? point->GetName() : ""));
  } else if (kind == EnumReportMailType::Reprt_Normal) {
    // A normal report has the bare name link as its headline, without the mail_13013 wording the
    // other kinds get.
    name = mail_data->GetNameLink();
  } else {
    name = g_fnStringFormat("mail_13013", mail_data->GetNameLink());
  }
  Redraw();
}

// Rebuilds from the stored report and can run with none, leaving an empty list. A player report
// gets title, resources, army title and armies; a collection point has the hourly row in place of
// the resources.
void CAllianceWarScoutReportPrefab::Redraw() {
  ClearScrollList(scl_list);
  if (!mail_data) return;
  AddScrollListNode<CAllianceWarScoutReportTitlePrefab>(scl_list, kTitle, mail_data, name);
  const std::optional<EnumReportMailType> kind = mail_data->GetReportType();
  if (kind == EnumReportMailType::Reprt_SpyPlyer)
    AddScrollListNode<CMailAllianceWarInfoResourcePrefab>(scl_list, kResources, mail_data,
                                                          g_fnStringFormat("mail_report_scout_resource"), false);
  if (kind == EnumReportMailType::Reprt_SpyAllianceCollection)
    AddScrollListNode<CMailAllianceWarInfoResourcePrefab>(
        scl_list, kResources, mail_data, g_fnStringFormat("mail_report_scout_resource_addition"), true);
  const auto* scout = dynamic_cast<const CReportMailScoutMsg*>(mail_data.get());
  // Reports without scouting data, and normal ones, end here, so no army heading appears with
  // nothing beneath it.
  if (!scout || kind == EnumReportMailType::Reprt_Normal) return;
  AddScrollListNode<CMailBattleReportInfoArmyTitlePrefab>(scl_list, kArmyTitle,
                                                          g_fnStringFormat("mail_report_army_title"));
  // Army indexes start at 1, and an index that yields no army is skipped.
  for (int64_t i = 1; i <= scout->GetArmyCount(); ++i)
    if (const CMailContentObjectFullArmyData* army = scout->GetArmyByIndex(static_cast<double>(i)))
      AddScrollListNode<CMailBattleReportInfoArmyPrefab>(scl_list, kArmy, army, std::string(kTroopLayout));
}

CAllianceWarScoutReportUI::CAllianceWarScoutReportUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  returnable = true;
  ui_main = CreatePrefab<CAllianceWarScoutReportPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_WAR_SCOUT_REPORT_OPEN, [this](const engine::EventArgs& a) {
    const std::string rally_id = a.Text(1);
    // Dropped before the new request, so another rally's report does not stay on screen during the
    // wait. Reopening the same rally keeps its report until the answer arrives.
    if (ui_main->rally_id != rally_id) ui_main->Clear();
    ui_main->rally_id = rally_id;
    const CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
    const CAllianceWarMgr::EntryMap* side = war ? war->GetRallyInfoSync(a.i) : nullptr;
    // The empty iterator merely gives the conditional a value when there is no map; the side test
    // below keeps it from being compared or dereferenced.
    const auto it = side ? side->find(rally_id) : decltype(side->end()){};
    if (side && it != side->end()) {
      // The callback holds a weak reference to the screen's life token and checks it before
      // touching this, because the answer may come after the screen is destroyed.
      std::weak_ptr<int> alive = alive_;
      it->second->GetSpyReportAsyn([this, alive](std::shared_ptr<CReportMailMsg> report) {
        if (!alive.expired()) ui_main->Update(std::move(report));
      });
    }
    // Runs without waiting for the report, and also when the rally is not found; Update fills the
    // list later.
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_WAR_SCOUT_REPORT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

// ---- The early warning ----

CEarlyWarningReportTitlePrefab::CEarlyWarningReportTitlePrefab(std::shared_ptr<const CEarlyWarningDetails> details,
                                                               std::string name_)
    : CMailBattleReportInfoTitlePrefab(nullptr, "", std::move(name_)), warning_details(std::move(details)) {}

void CEarlyWarningReportTitlePrefab::VirtualScrollListInitFinish() {
  SetName("CEarlyWarningReportTitlePrefab");
  rlb_subject_name->text = name;
  HyperLink(rlb_subject_name, [](const engine::LinkInput& in) { OnClickName(in.link); });
  // The coordinates are copied so that the click handler does not depend on this row. For 120 and
  // 45 the text is "/l:X:120, Y:45/dreport_mail_coord<": the label follows /l: and the link data
  // follows /d, up to <.
  const int x = warning_details->offence_x, y = warning_details->offence_y;
  rlb_coordinate->text = "/l:X:" + std::to_string(x) + ", Y:" + std::to_string(y) + "/dreport_mail_coord<";
  HyperLink(rlb_coordinate, [x, y](const engine::LinkInput&) {
    // Outside the main state there is no camera to move, but the window and the UI stack are
    // closed all the same.
    if (CGameStateMain* main = g_fnGetMainState()) main->MoveMainCamera(x, y);
    Raise(EVTID::EARLY_WARNING_REPORT_CLOSE);
    CUIManage::Singleton().CloseStack();
  });
}

// The army is a raw pointer into the array inside details. Holding the shared details keeps it
// valid for as long as the row lives.
CEarlyWarningReportArmyPrefab::CEarlyWarningReportArmyPrefab(std::shared_ptr<const CEarlyWarningDetails> d,
                                                             const CEarlyWarningArmy* army)
    : CPrefabGui(kTypeName), details(std::move(d)), army_data(army) {}

void CEarlyWarningReportArmyPrefab::VirtualScrollListInitFinish() {
  // The hero list is nested in the row and needs its own template, set before any hero is added.
  scl_troops->list()->SetTemplate(0, CAllianceWarScoutReportPrefab::kTroopLayout);
  const std::string captain = army_data->GetCaptainName();
  lb_captain->visible = !captain.empty();
  lb_captain->text = g_fnStringFormat("mail_report_army_captain", captain);
  lb_power->text = g_fnConvertUnitByDigit(army_data->power, 10);
  ClearScrollList(scl_troops);
  // Heroes without valid data are left out. The pointer passed on refers into the details this row
  // keeps alive.
  for (const CEarlyWarningArmyHero& hero : army_data->hero_array)
    if (hero.data_valid && hero.army_hero_info)
      AddScrollListNode<CMailBattleReportInfoArmyHeroPrefab>(scl_troops, 0, &*hero.army_hero_info);
}

CEarlyWarningReportPrefab::CEarlyWarningReportPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, CAllianceWarScoutReportPrefab::kLayout, std::string(kTypeName));
  SetTemplates(scl_list);
}

// Needs non-null details, as they are read straight away; the open handler checks for that. Rows
// still in the list hold their own reference to the old details until Redraw removes them.
void CEarlyWarningReportPrefab::Update(std::shared_ptr<const CEarlyWarningDetails> details) {
  warning_details = std::move(details);
  const auto [display, role_id] = warning_details->GetSponsorNameId();
  // Builds a link with the sponsor's name as label and the role id as data: name Bob and id 77
  // give "/l:Bob/d77<", if the name passes through unchanged.
  name = g_fnStringFormat("mail_18202", "/l:" + g_fnRichTextPlain(display) + "/d" + role_id + "<");
  Redraw();
}

void CEarlyWarningReportPrefab::Redraw() {
  ClearScrollList(scl_list);
  if (!warning_details) return;
  AddScrollListNode<CEarlyWarningReportTitlePrefab>(scl_list, kTitle, warning_details, name);
  AddScrollListNode<CMailBattleReportInfoArmyTitlePrefab>(scl_list, kArmyTitle,
                                                          g_fnStringFormat("mail_report_juntuan_jundui"));
  // Must iterate by reference: the row keeps the address, and a copy would be gone after the loop
  // step.
  for (const CEarlyWarningArmy& army : warning_details->army_array)
    AddScrollListNode<CEarlyWarningReportArmyPrefab>(scl_list, kArmy, warning_details, &army);
}

CEarlyWarningReportUI::CEarlyWarningReportUI(std::string name) : CFramedScreen(std::move(name)) {
  unique_no_manage = true;
  returnable = true;
  ui_main = CreatePrefab<CEarlyWarningReportPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::EARLY_WARNING_REPORT_OPEN, [this](const engine::EventArgs& a) {
    const CSandtablePlayerMgr* marches = Find(&CGameClient::mgr_sandtable_player);
    if (auto details = marches ? marches->GetEarlyWarningDetails(a.Text(2)) : nullptr) ui_main->Update(details);
    Init();
  });
  MakeFrame({.kind = EBgPrefabType::Big, .close = Raising(EVTID::EARLY_WARNING_REPORT_CLOSE), .title = "tech_name_2011",
             .hidden = true});
  // Just sets a flag that VirtualShow reads, so this event has to come before the window is shown
  // for the frame to appear in that opening.
  SetEventCallback(EVTID::EARLY_WARNING_REPORT_OPEN_BG, [this](const engine::EventArgs&) { framed = true; });
  SetEventCallback(EVTID::EARLY_WARNING_REPORT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CEarlyWarningReportUI::VirtualShow() {
  if (framed) {
    ShowFrame();
  }
  ui_main->Visible(true, true);
}

void CEarlyWarningReportUI::VirtualHide() {
  ui_main->Visible(false);
  // The frame serves one opening only.
  HideFrame();
  framed = false;
}

SCREEN_MODULE_SETUP(ui_alliance_war_report, CAllianceWarScoutReportUI, CEarlyWarningReportUI)

}  // namespace game

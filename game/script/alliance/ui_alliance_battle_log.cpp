/*
 * Draws the list of alliance battles and the detail page of one battle. List rows arrange attacker
 * and defender as own and enemy side, and a click on a row's background raises the detail open
 * event with its log id. The detail page takes the entry and a report object built from it out of
 * the war manager's battle log, then fills its rows from that report. Both screens show what is
 * already held, ask the log for more, and redraw on its update events. The log can be absent, so
 * the callers test the pointer from Log first.
 */
#include "game/script/alliance/ui_alliance_battle_log.h"

#include <algorithm>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/player/player_attribute.h"
#include "game/script/read_through_cache.h"

namespace game {

using game_client::Find;

namespace {
constexpr const char* kHost = "CAllianceMainUI/CVanoCommonBgPrefab";
// Indexes into the detail page's row layouts: 0 is item1, 1 is item2, 2 is item3 and 4 is item5.
// They must follow the order in which its constructor registers them.
constexpr int kSidesTemplate = 0, kSectionTemplate = 1, kArmyTemplate = 2, kTitleTemplate = 4;
// The target type whose defender name can be clicked to open player information.
constexpr int32_t kMainBase = 1;

// Null both when the war manager is absent and when it holds no log.
CBattleLog* Log() {
  CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  return war ? war->battle_log.get() : nullptr;
}
// Visibility is set on all three images first, so a row without an alliance hides the whole flag
// and skips the lookup.
void DrawFlag(const std::array<engine::Control*, 3>& images, int64_t flag_id, bool shown) {
  for (engine::Control* image : images) image->visible = shown;
  if (!shown) return;
  if (const CAllianceFlagMgr* flags = Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(images[0], images[1], images[2], flag_id);
}
bool OwnAllianceSet() {
  const CPlayerAttribute* player = Find(&CGameClient::player_attribute);
  return player && player->GetAllianceUid() && g_fnIsU64Id(*player->GetAllianceUid());
}
}  // namespace

// ---- The list ----

CAllianceBattleLogItemPrefab::CAllianceBattleLogItemPrefab(std::shared_ptr<const CBattleLogEntry> e)
    : CPrefabGui(kTypeName), entry(std::move(e)) {}

// The row first settles who is own and who is enemy, then draws the flags, the result, the age and
// the click handlers from that choice.
void CAllianceBattleLogItemPrefab::VirtualScrollListInitFinish() {
  SetName(std::string(kTypeName) + "_" + entry->log_id);
  const CBattleLogEntry& e = *entry;
  // Three outcomes: true when the own side attacked, false when it defended, and empty when
  // neither can be told.
  const std::optional<bool> attacked = e.OwnSideAttacked();
  const auto [target_name, target_icon] = CBattleLog::GetTargetNameIcon(e);
  std::string right_alliance = "0";
  int64_t left_flag = 0, right_flag = 0;
  struct Shown {
    std::string face, name;
    int64_t flag;
    // A reference into the entry, which the row's shared pointer keeps alive while this function
    // runs.
    const std::string& alliance;
  };
  const Shown attacker{e.offence.role_face, e.offence.role_name, e.offence.alliance_flag_id, e.offence.alliance_id};
  // The defender's name and icon come from GetTargetNameIcon and not from the role fields, as the
  // target need not be a player's main base.
  const Shown defender{target_icon, target_name, e.target.alliance_flag_id, e.target.alliance_id};
  if (attacked) {
    const Shown& own = *attacked ? attacker : defender;
    const Shown& enemy = *attacked ? defender : attacker;
    img_own_face->image = own.face;
    lb_own_name->text = own.name;
    left_flag = own.flag;
    img_enemy_face->image = enemy.face;
    lb_enemy_name->text = enemy.name;
    right_flag = enemy.flag;
    right_alliance = enemy.alliance;
  } else {
    // With no known side, the faces and names are blanked; the flag ids stay 0 and the result
    // image and labels are not touched below.
    img_own_face->image = img_enemy_face->image = "";
    lb_own_name->text = lb_enemy_name->text = "";
  }
  // The two flags have different conditions: the own one needs the player to be in an alliance,
  // the enemy one needs a valid alliance id on the enemy side.
  DrawFlag(img_own_flag, left_flag, OwnAllianceSet());
  DrawFlag(img_enemy_flag, right_flag, g_fnIsU64Id(right_alliance));
  if (attacked) {
    // battle_result is told from the attacker's view, 1 being the attacker's win. The texts are
    // told from the own side, so a value of 1 with the own side defending shows the defence lost
    // title.
    const bool won = e.battle_result == 1;
    struct Look {
      const char* image;
      engine::Control* label;
      const char* key;
    };
    const Look look = *attacked ? (won ? Look{"/image/gui_2/lianmengzhan_shengli1.png", lb_orange, "mail_report_battle_attack_win_title"}
                                       : Look{"/image/gui_2/lianmengzhan_shibai1.png", lb_gray, "mail_report_battle_attack_lose_title"})
                                : (won ? Look{"/image/gui_2/lianmengzhan_shibai2.png", lb_gray, "mail_report_battle_defence_lose_title"}
                                       : Look{"/image/gui_2/lianmengzhan_shengli2.png", lb_blue, "mail_report_battle_defence_win_title"});
    img_result->image = look.image;
    // Exactly one of the three coloured labels stays visible, and the text is written to that one.
    for (engine::Control* label : {lb_orange, lb_blue, lb_gray}) label->visible = label == look.label;
    look.label->text = g_fnStringFormat(look.key);
  }
  // Clamped at 0, so a server clock slightly behind the battle's creation time does not yield a
  // negative age.
  const int64_t ago = std::max<int64_t>(0, Eng().server_clock().Now() - e.create_time);
  lb_time->text = g_convert_time_to_max_unit_str_time_ago(static_cast<double>(ago));
  SetButton(img_own_face, [this](const engine::ControlInput&) { OnFace(0); });
  SetButton(img_enemy_face, [this](const engine::ControlInput&) { OnFace(1); });
  SetButton(lb_own_name, [this](const engine::ControlInput&) { OnName(0); });
  SetButton(lb_enemy_name, [this](const engine::ControlInput&) { OnName(1); });
  SetButton(img_bg, [this](const engine::ControlInput&) {
    Raise(EVTID::ALLIANCE_BATTLELOG_DETAIL_OPEN, engine::Args(0, entry->log_id, kHost));
  });
}

// Side 0 is the own column and 1 the enemy column. If the own side attacked, side 0 gives true ==
// true and picks the offence; if it defended, side 0 gives true == false and picks the target.
// OnName uses the same mapping, so the two must change together.
void CAllianceBattleLogItemPrefab::OnFace(int side) {
  const CBattleLogEntry& e = *entry;
  const bool own_attacked = e.OwnSideAttacked() == true;
  const bool attacker_side = (side == 0) == own_attacked;
  const CBattleLogSide& shown = attacker_side ? e.offence : e.target;
  if (CGameStateMain* main = g_fnGetMainState())
    main->MoveMainCamera(static_cast<int>(shown.grid_x), static_cast<int>(shown.grid_y));
  // The alliance screen is closed so that the map the camera has just moved over can be seen.
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
}

void CAllianceBattleLogItemPrefab::OnName(int side) {
  const CBattleLogEntry& e = *entry;
  const bool own_attacked = e.OwnSideAttacked() == true;
  const bool attacker_side = (side == 0) == own_attacked;
  // The attacker's name can always be queried, while a defender's name leads to a player only when
  // the target is a main base.
  if (!attacker_side && e.target_type != kMainBase) return;
  Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, (attacker_side ? e.offence : e.target).role_id));
}

CAllianceBattleLogPrefab::CAllianceBattleLogPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_list->list()->SetTemplate(0, "/gui/alliance_war_jilu_item.gui");
}

void CAllianceBattleLogPrefab::VirtualShowed() {
  lb_own_title->text = g_fnStringFormat("zhengzhengjilu_title_alliance");
  lb_enemy_title->text = g_fnStringFormat("zhengzhengjilu_title_enemy");
  UpdateData();
}

// Collects shared pointers first, because the order needed for display is not the order of the
// log's container. The rows then share the entries with the log.
void CAllianceBattleLogPrefab::UpdateData() {
  std::vector<std::shared_ptr<const CBattleLogEntry>> entries;
  if (const CBattleLog* log = Log())
    for (const auto& [id, e] : log->GetAllLogArray()) entries.push_back(e);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    // Ids are compared as numbers, highest first: 1000 goes above 999, which a text comparison
    // would reverse. An id that does not parse counts as 0 and sinks to the end.
    return msgproto::ParseDecimalU64(a->log_id).value_or(0) > msgproto::ParseDecimalU64(b->log_id).value_or(0);
  });
  ClearScrollList(scl_list);
  for (const auto& e : entries) AddScrollListNode<CAllianceBattleLogItemPrefab>(scl_list, 0, e);
}

// The page starts hidden and is toggled by the controller's VirtualShow and VirtualHide.
CAllianceBattleLogUI::CAllianceBattleLogUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  returnable = true;
  ui_main = CreatePrefab<CAllianceBattleLogPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_BATTLELOG_OPEN, [this](const engine::EventArgs&) {
    Init();
    // Requested after Init, so the entries already held can be shown while newer ones are on their
    // way; the update event then rebuilds the list.
    if (CBattleLog* log = Log()) log->RequestBattleLog();
  });
  SetEventCallback(EVTID::ALLIANCE_BATTLELOG_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ALLIANCE_BATTLELOG_UPDATE, [this](const engine::EventArgs&) { ui_main->UpdateData(); }, false);
}

// ---- The detail ----

CAllianceBattleLogTitlePrefab::CAllianceBattleLogTitlePrefab(std::shared_ptr<CReportMailCorpsBattleMsg> r,
                                                             std::string name_)
    : CMailBattleReportInfoTitlePrefab(r.get(), "", std::move(name_)), report(std::move(r)) {}

// Writes the subject and the coordinate as rich text. The name link is handled by the clicked
// link's own content, the coordinate link by the stored function.
void CAllianceBattleLogTitlePrefab::VirtualScrollListInitFinish() {
  SetName("CAllianceBattleLogTitlePrefab");
  rlb_subject_name->text = name;
  HyperLink(rlb_subject_name, [](const engine::LinkInput& in) { OnClickName(in.link); });
  auto [text, fn] = report->GetCoordLink();
  rlb_coordinate->text = std::move(text);
  link_func = std::move(fn);
  // The alliance screen closes after the link has been followed, since the coordinate lies on the
  // map behind it.
  HyperLink(rlb_coordinate, [this](const engine::LinkInput&) {
    OnClickLink();
    Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  });
}

// The base receives a raw pointer, so this class keeps the shared pointer that holds the report
// alive. Bases are initialised before members, which is why r can still be read for the base and
// moved afterwards.
CAllianceBattleLogCorpsInfoPrefab::CAllianceBattleLogCorpsInfoPrefab(std::shared_ptr<CReportMailCorpsBattleMsg> r)
    : CMailBattleReportCorpsInfoPrefab(r.get(), kTypeName), report(std::move(r)) {}

// The base setup runs first; the two headings are then written with the same texts as the list
// page uses.
void CAllianceBattleLogCorpsInfoPrefab::VirtualInitControll() {
  CMailBattleReportCorpsInfoPrefab::VirtualInitControll();
  lb_left_head->text = g_fnStringFormat("zhengzhengjilu_title_alliance");
  lb_right_head->text = g_fnStringFormat("zhengzhengjilu_title_enemy");
}

CAllianceBattleLogDetailPrefab::CAllianceBattleLogDetailPrefab(engine::Scene* scene)
    : CCMailBattleReportBattleButtonPrefab(kTypeName) {
  Load(scene, kLayout);
  constexpr const char* kRowLayouts[] = {
      "/gui/alliance_war_xiangqing_item1.gui", "/gui/alliance_war_xiangqing_item2.gui",
      "/gui/alliance_war_xiangqing_item3.gui", "/gui/alliance_war_xiangqing_item4.gui",
      "/gui/alliance_war_xiangqing_item5.gui", "/gui/alliance_war_xiangqing_item6.gui"};
  // The loop index becomes the template number, so inserting a layout in the middle of the array
  // would shift the constants used by Refresh.
  for (int i = 0; i < 6; ++i) scl_list->list()->SetTemplate(i, kRowLayouts[i]);
  SetButton(btn_replay, [this](const engine::ControlInput&) {
    if (entry) Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(1, entry->log_id, kHost));
  });
  SetButton(btn_share, [this](const engine::ControlInput& in) { OnShare(in); });
}

void CAllianceBattleLogDetailPrefab::OnShare(const engine::ControlInput& in) {
  // Acts on the release and only with a loaded battle, because the link needs the entry's log id.
  if (in.action != engine::MouseAction::Up || !entry) return;
  ShareWithReplayLink(in.x, in.y,
                      {std::to_string(static_cast<int>(EChatMakeType::PlayAllianceVideoList)), entry->log_id,
                       "click_play_video_desc"});
}

// Must run before Refresh, which reads what is set here. Assigning report can free the previous
// object, so mail_data has to be pointed at the new one in the same call; an unknown id leaves all
// three null.
void CAllianceBattleLogDetailPrefab::SetLogData(const std::string& report_id) {
  CBattleLog* log = Log();
  entry = log ? log->GetLogById(report_id) : nullptr;
  report = entry && log ? log->MakeFakeMail(report_id) : nullptr;
  mail_data = report.get();
}

// One console line per army the battle's text gave without its role id, heroes or power: its row
// shows what the report holds.
void CAllianceBattleLogDetailPrefab::ReportIncompleteArmies(const CCorpsBattleReportData& data) const {
  // Walks the attacking side, then the defending side. An attacking army at index 1 with role id
  // "0" and no heroes is logged as attacking army 2 without "role id, heroes".
  for (const bool offence : {true, false}) {
    const auto& side = offence ? data.off_army_array : data.def_army_array;
    for (std::size_t i = 0; i < side.size(); ++i) {
      const CBattleReportArmy& army = side[i];
      std::string missing;
      const auto lacks = [&missing](bool gone, const char* what) {
        if (gone) missing += (missing.empty() ? "" : ", ") + std::string(what);
      };
      lacks(!g_fnIsDigitsId(army.role_id) || army.role_id == "0", "role id");
      lacks(army.hero_array.empty(), "heroes");
      lacks(army.before_power <= 0, "power");
      // Complete armies print nothing.
      if (missing.empty()) continue;
      Eng().console().Line("CAllianceBattleLogDetailPrefab_Refresh: battle " + entry->log_id + ": " +
                           (offence ? "attacking" : "defending") + " army " + std::to_string(i + 1) + " has no " +
                           missing + "; its row shows what the battle gives");
    }
  }
}

// Can run several times for one battle: when the page is shown and again when the log's answer
// arrives. The list is therefore cleared first, and a missing entry or report leaves it empty.
void CAllianceBattleLogDetailPrefab::Refresh() {
  ClearScrollList(scl_list);
  if (!entry || !report) return;
  if (!report->GetCorpsData()) {
    // The console line is written when battle text exists but gave no report data. An entry with
    // no text yet stays silent, as its text can still come with the update.
    if (entry->battle_data_orignal_json && !entry->battle_data_orignal_json->empty())
      Eng().console().Line("CAllianceBattleLogDetailPrefab_Refresh: battle " + entry->log_id +
                           ": its text is not a battle report; the detail stays empty");
    return;
  }
  const CCorpsBattleReportData& data = *report->GetCorpsData();
  name = report->GetNameLink();
  // Rows appear in the order they are added: title, both sides, section heading, then the armies.
  AddScrollListNode<CAllianceBattleLogTitlePrefab>(scl_list, kTitleTemplate, report, name);
  AddScrollListNode<CAllianceBattleLogCorpsInfoPrefab>(scl_list, kSidesTemplate, report);
  AddScrollListNode<CMailBattleReportTitlePrefab>(scl_list, kSectionTemplate, g_fnStringFormat("mail_report_juntuan_jundui"));
  ReportIncompleteArmies(data);
  // The attack flag tells the pairing whether the own alliance was the attacker, and so which
  // side's army goes first in a pair.
  for (CArmyPair& pair : g_fnReportArmyPairs(data, entry->AttackFlag() == 1))
    AddScrollListNode<CMailBattleReportBattleArmyPrefab>(scl_list, kArmyTemplate, std::move(pair));
}

CAllianceBattleLogDetailUI::CAllianceBattleLogDetailUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  returnable = true;
  ui_main = CreatePrefab<CAllianceBattleLogDetailPrefab>(gui_scene);
  ui_main->Visible(false);
  SetEventCallback(EVTID::ALLIANCE_BATTLELOG_DETAIL_OPEN, [this](const engine::EventArgs& a) {
    // The id is stored before the request goes out, so an update raised during that call would
    // already find it. The held data is loaded before Init for the same reason of order: the first
    // showing draws from it.
    request_log_id = a.Text(1);
    ui_main->SetLogData(a.Text(1));
    Init();
    if (CBattleLog* log = Log()) log->RequestLogById(a.Text(1));
  });
  SetEventCallback(EVTID::ALLIANCE_BATTLELOG_DETAIL_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ALLIANCE_BATTLELOG_DETAIL_UPDATE, [this](const engine::EventArgs& a) {
    // An update for a different battle must not replace the page being read, so its id is compared
    // with the one asked for.
    if (request_log_id && *request_log_id == a.Text(1)) {
      ui_main->SetLogData(a.Text(1));
      ui_main->Refresh();
    }
    // The id is spent by the update; the next open sets it again.
    request_log_id.reset();
  }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_battle_log, CAllianceBattleLogUI, CAllianceBattleLogDetailUI)

}  // namespace game

/*
 * Shows the battles of a report as a replay list and holds the screens that present reports and
 * army details. A mail is split into one side pair per battle, each pair becomes a numbered item,
 * and the items record their players in one table shared by the whole program, which is handed
 * over when a replay starts. The screens open through events, fetch the mail from the mailbox or
 * the battle log, rebuild their piece around it and then call Init.
 */
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_battle_log.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/mail/mail_mgr.h"

namespace game {

namespace {

constexpr int32_t kMainBase = static_cast<int32_t>(EHexaObjectType::MainBase);
constexpr int32_t kAlliancePoint = static_cast<int32_t>(EHexaObjectType::AllianceCollectionPoint);

// The pointer is borrowed from the war manager, which keeps ownership. It is null when either the
// manager or its log does not exist.
const CBattleLog* BattleLog() {
  const CAllianceWarMgr* war = game_client::Find(&CGameClient::alliance_war_mgr);
  return war ? war->battle_log.get() : nullptr;
}

bool IsSingleBattle(const CMailMsg& mail) {
  const auto* report = dynamic_cast<const CReportMailMsg*>(&mail);
  // A mail that is not a report yields an empty optional, which equals none of the kinds below, so
  // the answer is false.
  const auto kind = report ? report->GetReportType() : std::nullopt;
  return kind == EnumReportMailType::Reprt_BattleResult || kind == EnumReportMailType::Reprt_DefenceResult ||
         kind == EnumReportMailType::Report_BattleResultAA;
}

// A single battle report keeps its player details in flat fields and has no role list, so a role
// is assembled here to let the items treat both report kinds alike. Fields not set here keep their
// defaults.
CCorpsBattleReportRole MadeRole(const CBattleReportArmy& army, std::string name, int32_t bind, int32_t face, int32_t lv) {
  CCorpsBattleReportRole role;
  role.role_id = army.role_id;
  role.role_name = std::move(name);
  role.bind_name = bind;
  role.face_id = face;
  role.role_lv = lv;
  return role;
}

// An item's side pairs of a report; none without its record.
std::vector<CReplaySidePair> SidePairs(const CMailMsg& mail) {
  std::vector<CReplaySidePair> pairs;
  // A single battle gives one pair, while a rally gives one for each of its battles. In both cases
  // the army pointers lead into the mail's own data, so the mail must outlive the pairs.
  if (IsSingleBattle(mail)) {
    const auto* report = dynamic_cast<const CReportMailBattleMsg*>(&mail);
    const CBattleReportData* data = report ? report->GetBattleReportData() : nullptr;
    if (!data) return pairs;
    CReplaySidePair pair;
    pair[1].alliance_id = data->target_alliance_id;
    pair[1].alliance_flag_id = data->target_alliance_flag_id;
    // Army 0 belongs to the sponsor and army 1 to the target. With one army the target side keeps
    // its alliance but has neither army nor role, and its item shows power 0.
    if (data->army_array.size() >= 2) {
      pair[1].army_data = &data->army_array[1];
      pair[1].role_data = MadeRole(data->army_array[1], data->target_role_name, data->target_bind_name,
                                   data->target_face_id, data->target_role_lv);
    }
    pair[0].alliance_id = data->sponsor_alliance_id;
    pair[0].alliance_flag_id = data->sponsor_alliance_flag_id;
    if (!data->army_array.empty()) {
      pair[0].army_data = &data->army_array[0];
      pair[0].role_data = MadeRole(data->army_array[0], data->sponsor_role_name, data->sponsor_bind_name,
                                   data->sponsor_face_id, data->sponsor_role_lv);
    }
    pairs.push_back(std::move(pair));
    return pairs;
  }
  const auto* rally = dynamic_cast<const CReportMailCorpsBattleMsg*>(&mail);
  const CCorpsBattleReportData* data = rally ? rally->GetCorpsData() : nullptr;
  // A rally with no battles or no roles gives an empty list, so no items appear.
  if (!data || data->corps_battle_army_array.empty() || data->role_array.empty()) return pairs;
  for (const CCorpsBattleReportArmy& battle : data->corps_battle_army_array) {
    CReplaySidePair pair;
    pair[0].army_data = battle.GetOffenceTeam();
    pair[0].alliance_id = data->sponsor_alliance_id;
    pair[0].alliance_flag_id = data->sponsor_alliance_flag_id;
    // A battle may lack an army on either side, so the role lookup waits for this test. A role
    // that is not found leaves the side without an owner.
    if (pair[0].army_data)
      if (const CCorpsBattleReportRole* role = data->FindRole(pair[0].army_data->role_id)) pair[0].role_data = *role;
    pair[1].army_data = battle.GetDefenceTeam();
    pair[1].alliance_id = data->target_alliance_id;
    pair[1].alliance_flag_id = data->target_alliance_flag_id;
    if (pair[1].army_data) {
      // Defenders of a main base are players found by role id, and those of an alliance point are
      // its garrison. For another target the side keeps its army but no owner.
      if (data->target_type == kMainBase) {
        if (const CCorpsBattleReportRole* role = data->FindRole(pair[1].army_data->role_id)) pair[1].role_data = *role;
      } else if (data->target_type == kAlliancePoint) {
        pair[1].point_data = g_fnReportPointOwner(data->target_role_id, *pair[1].army_data);
      }
    }
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

}  // namespace

// The table is created on first use and lives until the program ends, so every replay list shares
// it. RefreshScrollList empties it, the items fill it and Replay passes it on.
VideoPlayerInfoMap& g_fnReportViewerTable() {
  static VideoPlayerInfoMap table;
  return table;
}

// ---- Replay item ----

void CMailBattleReportCorpsReplayItemPrefab::VirtualScrollListInitFinish() {
  lb_title->text = g_fnStringFormat("mail_report_juntuan_replay_title", index);
  SetButton(btn_replay, [this](const engine::ControlInput& in) {
    if (in.action == engine::MouseAction::Up) Replay();
  }, EBtnSoundType::Normal);
  for (int s = 1; s <= 2; ++s) {
    const auto at = static_cast<std::size_t>(s - 1);
    const CReplaySide& side = army_array[at];
    engine::Control* name = lb_side_name[at];
    engine::Control* face = img_side_face[at];
    std::string shown;
    int64_t level = 0;
    if (side.role_data) {
      shown = side.role_data->GetRoleName();
      level = side.role_data->GetRoleLv();
      // In a nest fight the second side is a nest, so its name and level come from the nest row
      // instead of the role. The replaced values also go into the viewer table below.
      if (s == 2 && g_fnIsNestFightReport(*mail_data)) {
        shown = g_fnReportNestName(*mail_data);
        const WovRecordPtr nest = g_fnReportNestRow(*mail_data);
        level = nest ? nest->GetInt("Level_display").value_or(0) : 0;
      }
      name->text = shown;
      face->image = side.role_data->GetFaceIcon();
      const CHeroInfo* hero = side.army_data ? g_fnReportLeaderHeroInfo(*side.army_data) : nullptr;
      lb_side_hero[at]->text = hero ? g_fnStringFormat(hero->GetName()) : "";
    } else if (side.point_data) {
      shown = side.point_data->name;
      level = side.point_data->level.value_or(0);
      name->text = shown;
      lb_side_hero[at]->text = side.point_data->hero_name;
      face->image = side.point_data->face;
    }
    // A battle without this side's army shows power 0.
    lb_side_power[at]->text = g_fnNumberToSeparatorString(side.army_data ? side.army_data->before_power : 0);
    Mouse(name, g_fnOnReportClickUp([] {}), EBtnSoundType::Normal);
    Mouse(face, g_fnOnReportClickUp([this, s] { OnClickFace(s); }), EBtnSoundType::Normal);
    // A side without a role, such as a garrison, is entered under 0. A player who fought in
    // several battles of the list keeps one entry, because each write replaces the previous one
    // under the same key.
    const std::string key = side.role_data ? side.role_data->role_id : "0";
    g_fnReportViewerTable()[key] =
        CVideoBattlePlayerInfo{shown, side.alliance_id, static_cast<int32_t>(side.alliance_flag_id), std::to_string(level)};
  }
}

// Sides count from 1, as in the loop that binds the handler. A side without an army opens nothing,
// since g_fnOpenReportArmyInfo ignores null.
void CMailBattleReportCorpsReplayItemPrefab::OnClickFace(int side) {
  if (side < 1 || side > 2) return;
  g_fnOpenReportArmyInfo(army_array[static_cast<std::size_t>(side - 1)].army_data);
}

// A single battle is requested from the mail manager by its playback id. A rally hands the replay
// manager the ids of all its battles together with this item's number.
void CMailBattleReportCorpsReplayItemPrefab::Replay() {
  if (IsSingleBattle(*mail_data)) {
    const auto* report = dynamic_cast<const CReportMailBattleMsg*>(mail_data);
    if (CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail); box && report)
      box->SendViewBattleReport(report->GetPlayBackId(), g_fnReportViewerTable());
    return;
  }
  const auto* rally = dynamic_cast<const CReportMailCorpsBattleMsg*>(mail_data);
  const CCorpsBattleReportData* data = rally ? rally->GetCorpsData() : nullptr;
  CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp);
  if (!data || !pvp) return;
  std::vector<std::string> ids;
  for (const CCorpsBattleReportArmy& battle : data->corps_battle_army_array) ids.push_back(battle.battle_id);
  // The number counts from 1. It matches the id list because SidePairs adds one pair per battle in
  // the same order and skips none, so item 2 belongs to ids[1]. Skipping a battle there would
  // shift every later replay.
  if (index < 1 || index > static_cast<int>(ids.size())) return;
  pvp->StartOneOf(std::move(ids), index, g_fnReportViewerTable());
}

// ---- Replay list ----

CMailBattleReportCorpsReplayPrefab::CMailBattleReportCorpsReplayPrefab(engine::Scene* scene, CMailMsg* mail)
    : CPrefabGui(kTypeName), mail_data(mail) {
  Load(scene, kLayout);
  // Registers the item layout under 0, the number RefreshScrollList gives when it adds items.
  scl_list->list()->SetTemplate(0, kItemLayout);
}

void CMailBattleReportCorpsReplayPrefab::RefreshScrollList() {
  ClearScrollList(scl_list);
  // Emptied together with the list so that players of the report shown before do not reach the
  // replays of this one. It has to happen before the new items are added, as they write to the
  // table.
  g_fnReportViewerTable().clear();
  if (!mail_data) return;
  int number = 0;
  for (CReplaySidePair& pair : SidePairs(*mail_data))
    AddScrollListNode<CMailBattleReportCorpsReplayItemPrefab>(scl_list, 0, mail_data, ++number, std::move(pair));
}

CMailBattleReportCorpsReplayUI::CMailBattleReportCorpsReplayUI(std::string name) : CRemadePieceScreen(std::move(name)) {
  unique_no_manage = true;
  returnable = true;
  // The event carries the source as its number and the mail or log id as its text at index 1.
  SetEventCallback(EVTID::CORPS_BATTLE_REPLAY_OPEN,
                   [this](const engine::EventArgs& a) { OnOpen(static_cast<int>(a.i), a.Text(1)); });
  SetEventCallback(EVTID::CORPS_BATTLE_REPLAY_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CMailBattleReportCorpsReplayUI::OnOpen(int source, const std::string& id) {
  CMailMsg* mail = nullptr;
  // Keeps a mail from the battle log alive during this call. A mailbox mail is used through a
  // plain pointer and leaves this empty.
  std::shared_ptr<CMailMsg> log_mail;
  if (source == 0) {
    if (const CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) mail = box->GetOneMailDataByMailId(id);
  } else if (source == 1) {
    if (const CBattleLog* log = BattleLog())
      if (const auto entry = log->GetLogById(id)) log_mail = entry->fake_mail;
    mail = log_mail.get();
  }
  // An unknown source or id ends here, before anything is rebuilt, so the screen stays as it was.
  if (!mail) return;
  Remake(gui_scene, mail);
  // Done after Remake because the assignment may release the log mail held for the earlier piece.
  // For a mailbox mail log_mail is empty, so this just drops any earlier one.
  held_mail = std::move(log_mail);
  Init();
}

// ---- Shared-report screen ----

CMailBattleReportBackGroundUI::CMailBattleReportBackGroundUI(std::string name) : CRemadePieceScreen(std::move(name)) {
  returnable = true;
  MakeFrame({.kind = EBgPrefabType::Big, .close = CloseStack(), .hidden = true});
  SetEventCallback(EVTID::SHARE_BATTLE_REPORT_OPEN, [this](const engine::EventArgs& a) { OnOpen(static_cast<int>(a.i)); });
  SetEventCallback(EVTID::SHARE_BATTLE_REPORT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

// Works like the replay screen's OnOpen but takes no id: the mailbox or the log itself supplies
// the mail being shared.
void CMailBattleReportBackGroundUI::OnOpen(int source) {
  CMailMsg* mail = nullptr;
  std::shared_ptr<CMailMsg> log_mail;
  if (source == 0) {
    if (const CMailMsgMgr* box = game_client::Find(&CGameClient::mgr_mail)) mail = box->GetShareMailInfo();
  } else if (source == 1) {
    if (const CBattleLog* log = BattleLog()) log_mail = log->GetShareBattleLog();
    mail = log_mail.get();
  }
  if (!mail) return;
  Remake(gui_scene, mail);
  held_mail = std::move(log_mail);
  ui_bg->SetTitle(g_fnStringFormat("battle_video"));
  Init();
}

// ---- Army info dialog ----

CCorpsBattleArmyInfoPrefab::CCorpsBattleArmyInfoPrefab(const CBattleReportArmy* army, engine::Scene* scene)
    : CCMailBattleReportBattleArmyPrefab(army, kTypeName) {
  Load(scene, kLayout);
  // The dialog's piece is not added to a scroll list here, so the row's fill step is called by
  // hand. It must follow Load, as it writes to the controls of the loaded layout.
  CCMailBattleReportBattleArmyPrefab::VirtualScrollListInitFinish();
  btn_confirm->text = g_fnStringFormat("common_ok");
  SetButton(btn_confirm, [](const engine::ControlInput& in) {
    if (in.action == engine::MouseAction::Up) Raise(EVTID::MAIL_CORPS_BATTLE_ARMY_CLOSE);
  }, EBtnSoundType::Normal);
  lb_title->text = g_fnStringFormat("army_info");
}

CCorpsBattleArmyInfoUI::CCorpsBattleArmyInfoUI(std::string name) : CRemadePieceScreen(std::move(name)) {
  unique_no_manage = true;
  SetEventCallback(EVTID::MAIL_CORPS_BATTLE_ARMY_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  // The frame's close action raises the same event as the confirm button, so both ways out end in
  // the one callback registered above.
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::MAIL_CORPS_BATTLE_ARMY_CLOSE), .hidden = true});
}

void CCorpsBattleArmyInfoUI::OpenWithArmyInfo(const CBattleReportArmy* army) {
  if (!army) return;
  // The arguments follow the piece's constructor, army first and then scene, which is the reverse
  // of the two mail screens.
  Remake(army, gui_scene);
  Init();
}

SCREEN_MODULE_SETUP(ui_mail_battle_report_corps_battle, CMailBattleReportCorpsReplayUI, CMailBattleReportBackGroundUI,
                    CCorpsBattleArmyInfoUI)

}  // namespace game

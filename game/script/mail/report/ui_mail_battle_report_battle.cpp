/*
 * Builds a single battle report as rows of a scroll list, and turns battle and rally reports into
 * chat share links. The view base reads the title, the result layout and the result text in one
 * step, registers a layout per row number, then adds the rows that use those numbers, so the steps
 * depend on that order. Sides, armies and hero cells work on pointers into the mail's report data,
 * which has to outlive them. Sharing is separate: GetLink picks the pieces and message id from the
 * report kind, and the playback row appends its replay piece before opening the share.
 */
#include "game/script/mail/report/ui_mail_battle_report_battle.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/script/chat/chat_type_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/mail/report/ui_mail_battle_report_collect.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The pair and playback rows follow kReportSidesRow, which is 4. Registering a layout and adding
// its node must use the same number.
constexpr int kPairRow = 5;
constexpr int kPlaybackRow = 6;

// Wraps one army for the pair row. A single battle has one army per side, so its share of the
// damage dealt and taken is the full 1.0. The entry keeps the address of the army, so the report
// data must not be freed or rearranged while the entry is in use.
CArmyPairEntry BattleEntry(const CBattleReportArmy& army, CCorpsBattleReportRole role) {
  CArmyPairEntry entry;
  entry.army_data = &army;
  entry.cause_damage_percent = 1.0;
  entry.suffer_damage_percent = 1.0;
  entry.lose_unit_percent = g_fnReportArmyLoss(army);
  entry.hero_info = g_fnReportLeaderHeroInfo(army);
  entry.role_data = std::move(role);
  return entry;
}

// Chat pieces are lists of strings, so the numeric kind travels as decimal text in their first
// place.
std::string Kind(EChatMakeType kind) { return std::to_string(static_cast<int>(kind)); }

}  // namespace

// ---- Sides block ----

std::pair<CReportSideColumn, CReportSideColumn> CMailBattleReportInfoPrefab::Columns() const {
  // The cast gives null for a null mail or another report type, and the block then gets two empty
  // columns. Once data is set, mail_data is known to be valid and can be dereferenced below.
  const auto* report = dynamic_cast<const CReportMailBattleMsg*>(mail_data);
  const CBattleReportData* data = report ? report->GetBattleReportData() : nullptr;
  if (!data) return {};
  // Slot 0 holds the sponsor's army and slot 1 the target's. A missing army gives 0 for both its
  // count and its power instead of reading past the array.
  const CBattleReportArmy* army1 = !data->army_array.empty() ? &data->army_array[0] : nullptr;
  const CBattleReportArmy* army2 = data->army_array.size() >= 2 ? &data->army_array[1] : nullptr;
  CReportSideColumn attacker{data->GetSponsorName(),
                             CPlayerAttribute::GetFaceIcon(int64_t{data->sponsor_face_id}),
                             data->sponsor_alliance_name,
                             data->sponsor_alliance_flag_id,
                             army1 ? 1 : 0,
                             army1 ? army1->before_power : 0};
  // In a nest fight the opponent's name comes from the nest helper, not from the target fields of
  // the record.
  const std::string defender_name = g_fnIsNestFightReport(*mail_data) ? g_fnReportNestName(*mail_data) : data->GetTargetName();
  CReportSideColumn defender{defender_name,
                             CPlayerAttribute::GetFaceIcon(int64_t{data->target_face_id}),
                             data->target_alliance_name,
                             data->target_alliance_flag_id,
                             army2 ? 1 : 0,
                             army2 ? army2->before_power : 0};
  // The first column is the reader's. With result 1 the sponsor stays first; with another value
  // the two swap, so a reader who was attacked still finds their own side first.
  if (report->IsAttackOrDefence() == 1) return {std::move(attacker), std::move(defender)};
  return {std::move(defender), std::move(attacker)};
}

// ---- Sharing ----

CReportShareLink CCMailBattleReportBattleButtonPrefab::GetLink(const CMailMsg& mail) {
  // A link returned without system_tid means the report cannot be shared, even if pieces were
  // already added. The early returns below rely on this.
  CReportShareLink link;
  const auto* report = dynamic_cast<const CReportMailMsg*>(&mail);
  const auto kind = report ? report->GetReportType() : std::nullopt;
  if (!kind) return link;
  auto add = [&link](std::vector<std::string> items) { link.pieces.push_back(g_fnGetShareChatHyperFormat(items)); };
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // Without a player the piece keeps its four items, with "0", "0" and an empty name, so its shape
  // does not change.
  auto add_player = [&] {
    add({Kind(EChatMakeType::OneRoleName), player ? player->GetRoleIdString() : "0",
         std::to_string(player ? player->GetBindName() : 0), player ? player->GetName() : ""});
  };
  auto add_sender = [&] {
    add({Kind(EChatMakeType::OneRoleName), mail.GetSenderRoleId(), std::to_string(mail.sender_bind_name),
         mail.sender_role_name});
  };
  // A parameter that does not parse becomes -1, which matches none of the values tested below, so
  // the link stays without an id.
  const int64_t object = g_fnParseInt64(mail.param_n64_2).value_or(-1);
  switch (*kind) {
    case EnumReportMailType::Reprt_BattleResult:
    case EnumReportMailType::Report_BattleResultAA:
      add_player();
      // The parameter selects the opponent: 0 and 1 name the mail's sender, with ids 31 and 35,
      // while 2 names a nest and reuses id 31. A missing nest row shows as level 0.
      if (object == 0 || object == 1) {
        add_sender();
        link.system_tid = object == 0 ? 31 : 35;
      } else if (object == 2) {
        const WovRecordPtr nest = g_fnReportNestRow(mail);
        add({Kind(EChatMakeType::Predator), "The_predator", std::to_string(nest ? nest->GetInt("level").value_or(0) : 0)});
        link.system_tid = 31;
      }
      return link;
    case EnumReportMailType::Reprt_DefenceResult:
      add_player();
      add_sender();
      // The reader is named first here too, as in the attack case, but the ids are 32 and 36. With
      // another object value the two pieces remain and no id is set.
      if (object == 0) link.system_tid = 32;
      if (object == 1) link.system_tid = 36;
      return link;
    case EnumReportMailType::Reprt_RallyBattleResult:
    case EnumReportMailType::Reprt_RallyDefenceResult: break;
    default: return link;
  }
  // Only the two rally kinds reach this point; the other cases have returned. Their names come
  // from the rally record, not from the mail's sender or the current player.
  const auto* rally = dynamic_cast<const CReportMailCorpsBattleMsg*>(&mail);
  const CCorpsBattleReportData* data = rally ? rally->GetCorpsData() : nullptr;
  if (!data) return link;
  // A role that is not in the record adds no piece, so the link can hold fewer pieces than its
  // case lists.
  auto add_role = [&](const std::string& role_id) {
    if (const CCorpsBattleReportRole* role = data->FindRole(role_id))
      add({Kind(EChatMakeType::OneRoleName), role->role_id, std::to_string(role->bind_name), role->role_name});
  };
  auto add_alliance = [&] {
    add({Kind(EChatMakeType::AllianceName), data->target_alliance_id, data->target_alliance_name});
  };
  // For an alliance point the record's target_role_id is read as the point's number, with 0 when
  // it does not parse.
  auto add_point = [&] {
    add({Kind(EChatMakeType::AllianceCollection), std::to_string(g_fnParseInt64(data->target_role_id).value_or(0))});
  };
  const bool city = data->target_type == static_cast<int32_t>(EHexaObjectType::MainBase);
  const bool point = data->target_type == static_cast<int32_t>(EHexaObjectType::AllianceCollectionPoint);
  // Both an empty id and "0" count as a point without an owner.
  const bool held = !data->target_alliance_id.empty() && data->target_alliance_id != "0";
  // An attacked point with an owner gives sponsor, alliance, point and id 37; without one it gives
  // sponsor, point and id 39. A target that is neither city nor point leaves the id unset.
  if (*kind == EnumReportMailType::Reprt_RallyBattleResult) {
    if (city) {
      add_role(data->sponsor_role_id);
      add_role(data->target_role_id);
      link.system_tid = 33;
    } else if (point) {
      add_role(data->sponsor_role_id);
      if (held) add_alliance();
      add_point();
      link.system_tid = held ? 37 : 39;
    }
  } else if (city) {
    // The defending side comes first here, the reverse of the attack branch. Swapping the calls
    // would swap the names among the pieces.
    add_role(data->target_role_id);
    add_role(data->sponsor_role_id);
    link.system_tid = 34;
  } else if (point) {
    add_alliance();
    add_point();
    add_role(data->sponsor_role_id);
    link.system_tid = 38;
  }
  return link;
}

void CCMailBattleReportBattlePlaybackPrefab::VirtualScrollListInitFinish() {
  // The buttons act on release, so a press by itself starts nothing.
  SetButton(btn_play, [this](const engine::ControlInput& in) {
    if (in.action == engine::MouseAction::Up) Play();
  }, EBtnSoundType::Normal);
  SetButton(btn_share, [this](const engine::ControlInput& in) {
    if (in.action == engine::MouseAction::Up) Share(in.x, in.y);
  }, EBtnSoundType::Normal);
}

void CCMailBattleReportBattlePlaybackPrefab::Play() {
  Raise(EVTID::CORPS_BATTLE_REPLAY_OPEN, engine::Args(0, mail_data->GetMailId(), "CMailMainUI/CVanoCommonBgPrefab"));
}

// Builds the link first and gives up before adding the replay piece when there is no message id.
// The replay piece goes last, after those naming the sides.
void CCMailBattleReportBattleButtonPrefab::ShareWithReplayLink(double x, double y, std::vector<std::string> replay_link) {
  if (!mail_data) return;
  CReportShareLink link = GetLink(*mail_data);
  if (!link.system_tid) return;
  link.pieces.push_back(g_fnGetShareChatHyperFormat(replay_link));
  SShareChat share;
  // The touch is relative to the prefab, so its position is added: a prefab at (40, 300) touched
  // at (10, 5) shares from (50, 305).
  const auto [left, top] = GetPosition();
  share.x = left + x;
  share.y = top + y;
  share.pieces = std::move(link.pieces);
  share.system_tid = link.system_tid;
  g_fnShareChat(share);
}

void CCMailBattleReportBattlePlaybackPrefab::Share(double x, double y) {
  ShareWithReplayLink(x, y, {Kind(EChatMakeType::PlayVideoList), mail_data->GetMailId(), "click_play_video_desc"});
}

// ---- Army block and hero cells ----

void CCMailBattleReportBattleArmyPrefab::VirtualScrollListInitFinish() {
  // army_data is read without a check, so the row needs a valid army.
  const std::string leader = army_data->GetLeaderName();
  lb_subject->text = g_fnStringFormat("mail_report_army_captain", g_fnRichTextPlain(leader));
  lb_power->text = g_fnNumberToSeparatorString(army_data->before_power);
  lb_side->text = g_fnStringFormat(army_data->IsMyArmy() ? "mail_report_battle_army_me" : "mail_report_battle_army_enemy");
  // The loss is after minus before and keeps its minus sign: 12000 falling to 9500 shows as -2500.
  // With no loss the label is hidden.
  const int64_t lost = army_data->after_power - army_data->before_power;
  lb_power_lost->visible = lost < 0;
  if (lost < 0) lb_power_lost->text = g_fnNumberToSeparatorString(lost);
  scl_heroes->list()->SetTemplate(0, CCMailBattleReportBattleHeroPrefab::kLayout);
  // Clearing first keeps a repeated fill from appending a second set of cells.
  ClearScrollList(scl_heroes);
  // The loop variable must stay a reference: each cell stores its address, and a copy would be
  // gone after the iteration.
  for (const CBattleReportHero& hero : army_data->hero_array)
    AddScrollListNode<CCMailBattleReportBattleHeroPrefab>(scl_heroes, 0, &hero, army_data);
}

void CCMailBattleReportBattleHeroPrefab::VirtualScrollListInitFinish() {
  // base_data is dereferenced unchecked, so a hero must carry its base record. The optional values
  // read from it below hide their controls when absent, which keeps an empty optional from being
  // read.
  const CMailContentObjectFullArmyHero& base = *hero_data->base_data;
  const auto face = base.GetHeroIconWithQualityFrame();
  img_face->visible = img_quality->visible = face.has_value();
  if (face) {
    img_face->image = face->first;
    img_quality->image = face->second;
  }
  const auto rank = base.GetHeroRankImg();
  img_rank->visible = rank.has_value();
  if (rank) img_rank->image = *rank;
  // Below the scout level that releases them, the level and the soldier count stay hidden.
  const auto level = base.GetHeroLevel();
  lb_level->visible = level.has_value();
  if (level) lb_level->text = std::to_string(*level);
  const auto soldier = base.GetSoldierIconWithBg();
  img_soldier->visible = img_soldier_bg->visible = soldier.has_value();
  if (soldier) {
    img_soldier->image = soldier->first;
    img_soldier_bg->image = soldier->second;
  }
  const auto soldier_level = base.GetSodierLevelImg();
  img_soldier_level->visible = soldier_level.has_value();
  if (soldier_level) img_soldier_level->image = *soldier_level;
  const auto count = base.GetSoldierNumber();
  pb_after->visible = pb_before->visible = count.has_value();
  lb_lost->visible = false;
  // With capacity 1000, 800 soldiers before and 600 after, the bars stand at 0.8 and 0.6 and the
  // loss label reads -200. A zero capacity gives empty bars instead of a division by zero.
  if (count) {
    const auto [before, capacity] = *count;
    const int64_t after = hero_data->after_soldier_num;
    pb_after->progress = capacity == 0 ? 0.0 : static_cast<double>(after) / static_cast<double>(capacity);
    pb_before->progress = capacity == 0 ? 0.0 : static_cast<double>(before) / static_cast<double>(capacity);
    const int64_t lost = after - before;
    lb_lost->visible = lost < 0;
    if (lost < 0) lb_lost->text = std::to_string(lost);
  }
  // A hero's part of the army's total: 300 of 1200 damage gives 0.25. An army that dealt or took
  // none gives 0.
  auto share = [](int64_t part, int64_t total) {
    return total > 0 ? static_cast<double>(part) / static_cast<double>(total) : 0.0;
  };
  lb_cause->text = g_fnReportPercent(share(hero_data->cause_damage, army_data->total_cause_damage));
  lb_suffer->text = g_fnReportPercent(share(hero_data->suffer_damage, army_data->total_suffer_damage));
}

// ---- The view base ----

int CMailBattleReportBattlePrefab::BattleResult() const {
  const auto* report = dynamic_cast<const CReportMailBattleMsg*>(mail_data);
  const CBattleReportData* data = report ? report->GetBattleReportData() : nullptr;
  return data ? data->battle_result : 1;
}

// Must run before TemplateFileInit and ResultItemInit, which use the layout and the text stored
// here.
void CMailBattleReportBattlePrefab::InfoInit() {
  CMailMsg::ReportLook look = mail_data->GetReportTitleAndTemplateAndResult(BattleResult());
  title = std::move(look.title);
  result_template_file = std::move(look.layout);
  result_text = std::move(look.result);
}

// The first three row numbers are fixed, while the pair and playback numbers come from the caller,
// so views with different numbering can share this. The result layout varies with the report's
// outcome.
void g_fnSetReportBattleLayouts(engine::Control* list, const std::string& result_layout, int pair_row, int playback_row) {
  engine::ScrollList* rows = list->list();
  rows->SetTemplate(kReportResultRow, result_layout);
  rows->SetTemplate(kReportResourceRow, CMailBattleReportInfoResourcePrefab::kLayout);
  rows->SetTemplate(kReportSidesRow, CMailBattleReportCorpsInfoPrefab::kLayout);
  rows->SetTemplate(pair_row, CMailBattleReportBattleArmyPrefab::kLayout);
  rows->SetTemplate(playback_row, CCMailBattleReportBattlePlaybackPrefab::kLayout);
}

void CMailBattleReportBattlePrefab::TemplateFileInit() {
  g_fnSetReportBattleLayouts(scl_content, result_template_file, kPairRow, kPlaybackRow);
}

void CMailBattleReportBattlePrefab::ResultItemInit() {
  AddScrollListNode<CCMailBattleReportBattleResultPrefab>(scl_content, kReportResultRow, result_text);
}

// Adds the sides, the pair and the playback row in display order. Without a battle record it adds
// nothing.
void CMailBattleReportBattlePrefab::BattleItemInit() {
  const auto* report = dynamic_cast<const CReportMailBattleMsg*>(mail_data);
  const CBattleReportData* data = report ? report->GetBattleReportData() : nullptr;
  if (!data) return;
  AddScrollListNode<CMailBattleReportInfoPrefab>(scl_content, kReportSidesRow, mail_data);
  const CBattleReportArmy* attacker = !data->army_array.empty() ? &data->army_array[0] : nullptr;
  const CBattleReportArmy* defender = data->army_array.size() >= 2 ? &data->army_array[1] : nullptr;
  const bool attack = report->IsAttackOrDefence() == 1;
  CArmyPair pair;
  if (defender) {
    CCorpsBattleReportRole role;
    role.role_id = defender->role_id;
    // is_AA is set first because the name and bind name chosen next depend on it. A nest takes the
    // nest's name and bind name 1.
    role.is_AA = g_fnIsNestFightReport(*mail_data);
    role.role_name = role.is_AA ? g_fnReportNestName(*mail_data) : data->target_role_name;
    role.bind_name = role.is_AA ? 1 : data->target_bind_name;
    // Slot 0 is the reader's side. In an attack the defender goes to slot 1 and the attacker to 0;
    // in a defence they trade places, matching the order of the sides block.
    pair[attack ? 1 : 0] = BattleEntry(*defender, std::move(role));
  }
  if (attacker) {
    CCorpsBattleReportRole role;
    role.role_id = attacker->role_id;
    role.role_name = data->sponsor_role_name;
    role.bind_name = data->sponsor_bind_name;
    pair[attack ? 0 : 1] = BattleEntry(*attacker, std::move(role));
  }
  AddScrollListNode<CMailBattleReportBattleArmyPrefab>(scl_content, kPairRow, std::move(pair));
  // With fewer than two armies there is no defender, and the row with the play and share buttons
  // is left out.
  if (defender) AddScrollListNode<CCMailBattleReportBattlePlaybackPrefab>(scl_content, kPlaybackRow, mail_data);
}

}  // namespace game

/*
 * Turns a rally report mail into a scrollable view and supplies row helpers that other report code
 * can call. The view works in two steps: VirtualInit reads the mail and stores the texts, the
 * result layout and whether the resource row shows, then VirtualRefresh uses those fields to set
 * the row layouts and append the rows from top to bottom, so the first must run before the second.
 * Army pairs carry raw pointers into the report data, which has to stay alive and unmoved while
 * the rows exist.
 */
#include "game/script/mail/report/ui_mail_battle_report_corps_battle.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/mail/report/ui_mail_battle_report_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "game/script/mail/report/ui_mail_battle_report_scout.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_map_mgr.h"

namespace game {

namespace {

// These two numbers are passed both to g_fnSetReportBattleLayouts and to AddScrollListNode, so a
// row meets its layout only while both calls use the same constants.
constexpr int kPairRow = 6;
constexpr int kPlaybackRow = 7;

constexpr int32_t kMainBase = static_cast<int32_t>(EHexaObjectType::MainBase);
constexpr int32_t kAlliancePoint = static_cast<int32_t>(EHexaObjectType::AllianceCollectionPoint);

// A null mail is fine here: dynamic_cast of a null pointer gives null, as does a mail of another
// kind. A non-null result therefore also proves that the mail is a rally report, which
// VirtualRefresh relies on.
const CCorpsBattleReportData* CorpsData(const CMailMsg* mail) {
  const auto* report = dynamic_cast<const CReportMailCorpsBattleMsg*>(mail);
  return report ? report->GetCorpsData() : nullptr;
}

// Gives null when the id is not a number or the table is not loaded, so callers must test the row
// before reading it.
WovRecordPtr PointRow(const std::string& point_id) {
  const auto id = g_fnParseInt64(point_id);
  return id && wov_hexa_league_resource ? wov_hexa_league_resource->GetDataSafe(*id) : nullptr;
}

}  // namespace

// Takes a fraction rather than a percentage, so a quarter is passed as 0.25. When the formatter
// returns no value the text falls back to 0.0%.
std::string g_fnReportPercent(double fraction) { return g_fnFloatToPercentString(fraction, 1).value_or("0.0%"); }

bool g_fnIsNestFightReport(const CMailMsg& mail) {
  const auto* report = dynamic_cast<const CReportMailMsg*>(&mail);
  return report && report->GetReportType() == EnumReportMailType::Report_BattleResultAA;
}

// Reacts to the release of a click and ignores every other event. The closure owns fn, but
// whatever fn captured by pointer must outlive the control. Pass an empty lambda, not an empty
// std::function, when nothing should happen, because calling the latter throws.
CPrefabGui::MouseFn g_fnOnReportClickUp(std::function<void()> fn) {
  return [fn = std::move(fn)](engine::Control&, const engine::ControlInput& in) {
    if (in.event == engine::GuiEvent::ButtonClick && in.action == engine::MouseAction::Up) fn();
  };
}

const CHeroInfo* g_fnReportLeaderHeroInfo(const CBattleReportArmy& army) {
  // The first entry of hero_array counts as the leader, and front() on an empty array is
  // undefined, so this check has to come first.
  if (army.hero_array.empty()) return nullptr;
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroMaxInfoById(army.hero_array.front().base_data->hero_info.GetId()) : nullptr;
}

double g_fnReportArmyLoss(const CBattleReportArmy& army) {
  // Avoids a division by zero. The casts below matter too, as integer division would drop the
  // fraction: 2000 before and 1500 after give 1 - 0.75 = 0.25.
  if (army.before_power == 0) return 0.0;
  return 1.0 - static_cast<double>(army.after_power) / static_cast<double>(army.before_power);
}

WovRecordPtr g_fnReportNestRow(const CMailMsg& mail) {
  const auto id = g_fnParseInt64(mail.GetSenderRoleId());
  return id && wov_nest ? wov_nest->GetDataSafe(*id) : nullptr;
}

std::string g_fnReportNestName(const CMailMsg& mail) {
  const WovRecordPtr row = g_fnReportNestRow(mail);
  // Without a nest row the name is still formatted, with level 0.
  return g_fnStringFormat("The_predator", row ? row->GetInt("level").value_or(0) : 0);
}

CReportPointOwner g_fnReportPointOwner(const std::string& point_id, const CBattleReportArmy& army) {
  CReportPointOwner owner;
  // An unknown point leaves the name blank and the level unset, while a known row lacking the
  // Level column gives level 0. The leader's name and face come from the army, so they are filled
  // either way.
  if (const WovRecordPtr row = PointRow(point_id)) {
    owner.name = g_fnAlliancePointName(row);
    owner.level = row->GetInt("Level").value_or(0);
  }
  owner.hero_name = army.GetLeaderName();
  if (const auto face = army.GetLeaderFace()) owner.face = face->first;
  return owner;
}

void g_fnOpenReportArmyInfo(const CBattleReportArmy* army) {
  if (!army) return;
  if (auto* dialog = dynamic_cast<CCorpsBattleArmyInfoUI*>(CUIManage::Singleton().GetUIController(CCorpsBattleArmyInfoUI::kTypeName)))
    dialog->OpenWithArmyInfo(army);
}

// Walks both sides by index and fills one row per index, each column through entry_of. With three
// attackers and one defender there are three rows, and the last two have an empty defender column.
std::vector<CArmyPair> g_fnReportArmyPairs(const CCorpsBattleReportData& data, bool attack) {
  // Picks who owns an army. For a main base with listed roles both sides are players; for an
  // alliance point the attackers are players and the defenders are the garrison. For other
  // targets, or a role that is not found, both owner fields stay empty and the row shows a blank
  // name and face.
  auto owner = [&data](CArmyPairEntry& entry, bool attacking) {
    if ((data.target_type == kMainBase && !data.role_array.empty()) || (data.target_type == kAlliancePoint && attacking)) {
      if (const CCorpsBattleReportRole* role = data.FindRole(entry.army_data->role_id)) entry.role_data = *role;
    } else if (data.target_type == kAlliancePoint) {
      entry.point_data = g_fnReportPointOwner(data.target_role_id, *entry.army_data);
    }
  };
  // The i-th army of a side in its column, with that side's shares and whole loss.
  auto entry_of = [&](const std::vector<CBattleReportArmy>& side, std::size_t i, int side_no, double loss,
                      std::optional<CArmyPairEntry>& column) {
    if (i >= side.size()) return;
    CArmyPairEntry entry;
    // Points into the report's own array, not a copy, so that array must not be changed or freed
    // while the pair is in use.
    entry.army_data = &side[i];
    std::tie(entry.cause_damage_percent, entry.suffer_damage_percent) =
        data.GetDamageStatistics(static_cast<double>(side[i].rid), side_no);
    // This is the loss of the whole side, so every army in the same column shows the same figure,
    // unlike the damage shares, which are looked up by the army's rid.
    entry.lose_unit_percent = loss;
    entry.hero_info = g_fnReportLeaderHeroInfo(side[i]);
    owner(entry, side_no == 1);
    column = std::move(entry);
  };
  std::vector<CArmyPair> pairs;
  // No attacking army means no rows at all, even if defenders are listed.
  if (data.off_army_array.empty()) return pairs;
  const std::size_t rows = std::max(data.off_army_array.size(), data.def_army_array.size());
  for (std::size_t i = 0; i < rows; ++i) {
    // Both columns of the new pair start empty. The reference is good until the next emplace_back,
    // which may move the vector's storage.
    CArmyPair& pair = pairs.emplace_back();
    // Side 1 is always the attackers; just the column changes. With attack true they go to index 0
    // and the defenders to index 1, otherwise the two swap.
    entry_of(data.off_army_array, i, 1, data.GetOffenceLosePercent(), pair[attack ? 0 : 1]);
    entry_of(data.def_army_array, i, 2, data.GetDefenceLosePercent(), pair[attack ? 1 : 0]);
  }
  return pairs;
}

// ---- Army pair row ----

const CArmyPairEntry* CMailBattleReportBattleArmyPrefab::Entry(int c) const {
  // Columns count from 1 while the array counts from 0, so column 2 reads index 1. An out-of-range
  // column and an empty one both give null, which lets the click handlers share a single test.
  if (c < 1 || c > 2) return nullptr;
  const auto& entry = army_pair[static_cast<std::size_t>(c - 1)];
  return entry ? &*entry : nullptr;
}

void CMailBattleReportBattleArmyPrefab::VirtualScrollListInitFinish() {
  for (int c = 1; c <= 2; ++c) {
    const auto at = static_cast<std::size_t>(c - 1);
    engine::Control* hero_name = lb_hero_name[at];
    engine::Control* face = img_face[at];
    engine::Control* frame = img_frame[at];
    engine::Control* name = lb_name[at];
    const CArmyPairEntry* entry = Entry(c);
    // Visibility is written in both cases and before the empty check below, so that an empty
    // column hides all of these controls instead of keeping the layout's placeholders.
    for (engine::Control* detail : c == 1 ? ctl_details_1 : ctl_details_2) detail->visible = entry != nullptr;
    for (engine::Control* figure : {lb_power[at], lb_loss[at], lb_damage_dealt[at], lb_damage_suffered[at]})
      figure->visible = entry != nullptr;
    hero_name->visible = face->visible = frame->visible = name->visible = entry != nullptr;
    if (!entry) continue;
    lb_power[at]->text = g_fnNumberToSeparatorString(entry->army_data ? entry->army_data->before_power : 0);
    lb_loss[at]->text = g_fnReportPercent(entry->lose_unit_percent);
    lb_damage_dealt[at]->text = g_fnReportPercent(entry->cause_damage_percent);
    lb_damage_suffered[at]->text = g_fnReportPercent(entry->suffer_damage_percent);
    // A player's column shows the head of the army's first hero, while a garrison's column shows
    // the face stored with the point owner.
    if (entry->role_data) {
      name->text = entry->role_data->GetRoleName();
      face->image = entry->hero_info ? entry->hero_info->GetHeadImg() : "";
    } else if (entry->point_data) {
      name->text = entry->point_data->name;
      face->image = entry->point_data->face;
    } else {
      name->text = "";
      face->image = "";
    }
    hero_name->text = entry->hero_info ? g_fnStringFormat(entry->hero_info->GetName()) : "";
    // The column number is captured by value because c changes with the loop; a reference would
    // dangle once the loop ends.
    Mouse(name, g_fnOnReportClickUp([this, c] { OnClickName(c); }), EBtnSoundType::Normal);
    Mouse(hero_name, g_fnOnReportClickUp([] {}), EBtnSoundType::Normal);
    Mouse(face, g_fnOnReportClickUp([] {}), EBtnSoundType::Normal);
    Mouse(lb_touch[at], g_fnOnReportClickUp([this, c] { OnExpandArmyInfo(c); }), EBtnSoundType::Normal);
  }
}

void CMailBattleReportBattleArmyPrefab::OnClickName(int c) {
  const CArmyPairEntry* entry = Entry(c);
  if (!entry) return;
  if (entry->role_data) {
    // Some owners have no player page to open: those flagged is_AA and those whose role id is not
    // made of digits. Clicking such a name does nothing.
    if (entry->role_data->is_AA || !g_fnIsDigitsId(entry->role_data->role_id)) return;
    Raise(EVTID::QUERY_PLAYER_INFO_OPEN, engine::Args(0, entry->role_data->role_id));
  } else if (entry->point_data) {
    g_fnOpenReportArmyInfo(entry->army_data);
  }
}

void CMailBattleReportBattleArmyPrefab::OnExpandArmyInfo(int c) {
  if (const CArmyPairEntry* entry = Entry(c)) g_fnOpenReportArmyInfo(entry->army_data);
}

// ---- Sides block ----

void CMailBattleReportCorpsInfoPrefab::VirtualInitControll() {
  lb_title->text = g_fnStringFormat("mail_report_juntuan_duizhanshuangfang");
}

// Collects both sides as attacker and defender first and swaps them at the end, so the filling
// code need not know which side the reader is on. Without report data both columns keep their
// defaults.
std::pair<CReportSideColumn, CReportSideColumn> CMailBattleReportCorpsInfoPrefab::Columns() const {
  const auto* report = dynamic_cast<const CReportMailCorpsBattleMsg*>(mail_data);
  const CCorpsBattleReportData* data = CorpsData(mail_data);
  CReportSideColumn attacker, defender;
  if (data) {
    if (const CCorpsBattleReportRole* role = data->FindRole(data->sponsor_role_id)) {
      attacker.name = role->GetRoleName();
      attacker.face = role->GetFaceIcon();
    }
    // A target found among the roles wins over the alliance point lookup, which is tried just when
    // no role matches.
    if (const CCorpsBattleReportRole* role = data->FindRole(data->target_role_id)) {
      defender.name = role->GetRoleName();
      defender.face = role->GetFaceIcon();
    } else if (data->target_type == kAlliancePoint) {
      if (const WovRecordPtr row = PointRow(data->target_role_id)) defender.name = g_fnAlliancePointName(row);
      defender.face = g_fnAllianceResourceSmallIcon(g_fnParseInt64(data->target_role_id).value_or(0));
    }
    attacker.alliance_name = data->sponsor_alliance_name;
    attacker.flag_id = data->sponsor_alliance_flag_id;
    defender.alliance_name = data->target_alliance_name;
    defender.flag_id = data->target_alliance_flag_id;
    std::tie(attacker.army_count, attacker.power) = data->GetOffenceTeamPower();
    std::tie(defender.army_count, defender.power) = data->GetDefenceTeamPower();
  }
  // The reader's side goes left: the attackers when the value is 1, otherwise the defenders.
  if (!report || report->IsAttackOrDefence() == 1) return {std::move(attacker), std::move(defender)};
  return {std::move(defender), std::move(attacker)};
}

void CMailBattleReportCorpsInfoPrefab::VirtualScrollListInitFinish() {
  const auto [left, right] = Columns();
  VirtualInitControll();
  // From here on the control names mean left and right, not attacker and defender. In a defence
  // report lb_sponsor_name and the offence controls show the defenders.
  lb_sponsor_name->text = left.name;
  img_sponsor_face->image = left.face;
  lb_target_name->text = right.name;
  img_target_face->image = right.face;
  const CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag);
  auto alliance = [flags](const CReportSideColumn& column, engine::Control* label, engine::Control* c,
                          engine::Control* b, engine::Control* a) {
    // A side without an alliance name hides its label and all three flag images, and its flag is
    // not looked up.
    const bool shown = !column.alliance_name.empty();
    label->visible = c->visible = b->visible = a->visible = shown;
    if (!shown) return;
    label->text = column.alliance_name;
    if (flags) flags->SetFlagImgByFlagId(c, b, a, column.flag_id);
  };
  alliance(left, lb_offence_alliance_name, img_offence_alliance_flag_c, img_offence_alliance_flag_b,
           img_offence_alliance_flag_a);
  alliance(right, lb_defence_alliance_name, img_defence_alliance_flag_c, img_defence_alliance_flag_b,
           img_defence_alliance_flag_a);
  lb_offence_army_count->text = std::to_string(left.army_count);
  lb_offence_army_power->text = g_fnNumberToSeparatorString(left.power);
  lb_defence_army_count->text = std::to_string(right.army_count);
  lb_defence_army_power->text = g_fnNumberToSeparatorString(right.power);
}

// ---- Rally view ----

void CMailBattleReportCorpsBattlePrefab::VirtualInit() {
  const auto* report = dynamic_cast<const CReportMailCorpsBattleMsg*>(mail_data);
  const CCorpsBattleReportData* data = CorpsData(mail_data);
  const bool attack = report && report->IsAttackOrDefence() == 1;
  // No single battle fought: the rally won.
  const int result = !data || data->corps_battle_army_array.empty() ? 1 : data->battle_result;
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  // A winning attack always shows the resource row. In defence a result of 1 is not enough: if the
  // target is a main base, the reader must also be its owner, so a player who helped to defend
  // another's base sees no resource row.
  if (attack)
    show_res_prefab = result == 1;
  else
    show_res_prefab = result == 1 && data &&
                      (data->target_type != kMainBase || (player && data->target_role_id == player->GetRoleIdString()));
  // mail_data is used without a check from here on, so the view must be created with a mail.
  CMailMsg::ReportLook look = mail_data->GetReportTitleAndTemplateAndResult(result);
  title = std::move(look.title);
  result_template_file = std::move(look.layout);
  result_text = std::move(look.result);
  name = report ? report->GetNameLink() : "";
  content = mail_data->GetSystemContent();
  resource_title = report ? report->GetResourceTitle() : "";
  translatable = false;
}

void CMailBattleReportCorpsBattlePrefab::VirtualRefresh() {
  const auto* report = dynamic_cast<const CReportMailCorpsBattleMsg*>(mail_data);
  const CCorpsBattleReportData* data = CorpsData(mail_data);
  // The layouts are set before the first row is added, since each row below refers to its layout
  // by number.
  g_fnSetReportBattleLayouts(scl_content, result_template_file, kPairRow, kPlaybackRow);
  AddScrollListNode<CCMailBattleReportBattleResultPrefab>(scl_content, kReportResultRow, result_text);
  if (show_res_prefab) {
    if (report && report->alliance_res_wov_data)
      AddScrollListNode<CMailBattleReportInfoResourceAdditionPrefab>(scl_content, kReportResourceRow, mail_data, resource_title,
                                                                     report->GetAllianceBuffType(),
                                                                     report->GetAllianceBuffNum());
    else
      AddScrollListNode<CMailBattleReportInfoResourcePrefab>(scl_content, kReportResourceRow, mail_data, resource_title);
  }
  AddScrollListNode<CMailBattleReportCorpsInfoPrefab>(scl_content, kReportSidesRow, mail_data);
  // A report whose document did not parse shows no army and no playback rows.
  if (!data) return;
  // Using report unchecked is sound because data is non-null, and CorpsData returns data just for
  // a mail that passed the same cast.
  for (CArmyPair& pair : g_fnReportArmyPairs(*data, report->IsAttackOrDefence() == 1))
    AddScrollListNode<CMailBattleReportBattleArmyPrefab>(scl_content, kPairRow, std::move(pair));
  // The first half of the team power result is the army count, the second the power. Playback
  // needs an army on both sides, so 3 against 0 gives no playback row.
  const int64_t a = data->GetOffenceTeamPower().first;
  const int64_t b = data->GetDefenceTeamPower().first;
  if (a > 0 && b > 0) AddScrollListNode<CCMailBattleReportBattlePlaybackPrefab>(scl_content, kPlaybackRow, mail_data);
}

}  // namespace game

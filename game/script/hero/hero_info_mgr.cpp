/*
 * Keeps the client's hero records in step with the server and answers questions about them. Hero
 * lists fill arr_hero_have_got; a Send method leaves the record as it is, and the matching Handle
 * method changes it once the result is good, then raises an event for the screens. Some requests
 * park state in members, such as last_exp, temp_table_formation_update and search_hero_id, which
 * the reply handler uses and clears. The records at maximum values and the groups are built from
 * the tables after the first list, because the former ask which heroes are owned. Group skills are
 * worked out from the owned heroes and those groups.
 */
#include "game/script/hero/hero_info_mgr.h"

#include <algorithm>
#include <cstdio>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/common/ui_tip_upgrade.h"

namespace game {

std::optional<SHeroQualityColor> EHeroQualityColor(int quality) {
  static constexpr std::array<SHeroQualityColor, 6> kColors{{
      {{216, 255, 252}, {1, 72, 98}},   // white
      {{72, 255, 63}, {1, 98, 3}},      // green
      {{0, 255, 252}, {0, 83, 196}},    // blue
      {{253, 124, 255}, {125, 1, 171}}, // purple
      {{255, 240, 0}, {161, 91, 1}},    // yellow
      {{255, 108, 0}, {137, 48, 5}},    // orange
  }};
  // Guards the index below: quality 3 reads entry 2, while 0 or 7 gives no colour instead of a
  // read outside the table.
  if (quality < 1 || quality > static_cast<int>(kColors.size())) return std::nullopt;
  return kColors[static_cast<size_t>(quality - 1)];
}

std::string g_fnGetQuallityUpEffect(int quality) {
  switch (quality) {
    case 2: return "/effect/ui_shengjie_lv.par";
    case 3: return "/effect/ui_shengjie_lan.par";
    case 4: return "/effect/ui_shengjie_zi.par";
    case 5: return "/effect/ui_shengjie_huang.par";
    case 6: return "/effect/ui_shengjie_ju.par";
    default: return "";
  }
}

namespace {

// The checker is built on the first call and reused afterwards. Callers pass -1 when a reply has
// no result, so that a missing one is not taken for Ok, which is 0.
bool CheckResult(int32_t result) {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EHeroErr", EHeroErr_members);
  return check(result);
}

// A missing row, a missing column and a stored 0 all read as 0, which callers treat as "nothing
// here".
int64_t Int(const WovRecordPtr& row, std::string_view column) { return row ? row->GetInt(column).value_or(0) : 0; }

// Divides by 10 a value whose property is counted in tenths of a per cent.
double PropertyValue(int64_t property_id, int64_t value) {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const CPlayerPropertiesInfo* info = property_id != 0 && player ? player->GetPropertiesInfoById(property_id) : nullptr;
  // A value of 125 in the unit "0.1%" becomes 12.5. Without a player, or without a description of
  // the property, the number comes back undivided.
  return info && info->GetUnit() == "0.1%" ? static_cast<double>(value) / 10 : static_cast<double>(value);
}

// Quality, rank and level higher first; then (in the experience order) experience higher
// first; then soldier kind and id lower first.
bool HeroOrder(const CHeroInfo* a, const CHeroInfo* b, bool by_exp) {
  // Each field decides only when those before it are equal. Ids differ between owned heroes, so
  // two of them never tie, and the sorted lists do not depend on the order they started in.
  if (a->quality != b->quality) return a->quality > b->quality;
  if (a->strengthenLv != b->strengthenLv) return a->strengthenLv > b->strengthenLv;
  if (a->level != b->level) return a->level > b->level;
  if (by_exp && a->exp != b->exp) return a->exp > b->exp;
  if (a->GetSoldierId() != b->GetSoldierId()) return a->GetSoldierId() < b->GetSoldierId();
  return a->id < b->id;
}

// Kept outside the manager, so the reader can be set before a manager exists and stays in place
// when Init puts in a new one.
CHeroInfoMgr::MarchingHeroes g_marching_heroes = nullptr;

}  // namespace

CHeroInfoMgr::CHeroInfoMgr() {
  // Without a game client there is nothing to register with, and the manager then receives no
  // messages.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  // The hero list is the one message with a second handler for a cut copy; a reply to a request is
  // a single answer and has no such partial path.
  c.RegNetMessage<&CHeroInfoMgr::HandleSynChanged>(MSGID::LOGIC_2_CLIENT_SYN_HERO_LIST, this,
                                                   &CHeroInfoMgr::HandleSynChangedCut);
  c.RegNetMessage<&CHeroInfoMgr::HandleQualityUpgrade>(MSGID::S2C_HERO_QUALITY_UPGRADE_RESP, this,
                                                   Refuse::Incomplete, false);
  c.RegNetMessage<&CHeroInfoMgr::HandleStrengthenUpgrade>(MSGID::S2C_HERO_SRENGTHEN_RESP, this,
                                               Refuse::Incomplete, false);
  c.RegNetMessage<&CHeroInfoMgr::HandlePutStrengthenItem>(MSGID::S2C_HERO_PUT_STRENGTHEN_ITEM_RESP, this,
                                                      Refuse::Incomplete, false);
  c.RegNetMessage<&CHeroInfoMgr::HandleExpChange>(MSGID::S2C_HERO_USE_EXP_ITEM_RESP, this, Refuse::Incomplete,
                                               false);
  c.RegNetMessage<&CHeroInfoMgr::HandleFormationChange>(MSGID::S2C_EDIT_SOLDIER_POS_RESP, this,
                                               Refuse::Incomplete, false);
  c.RegNetMessage<&CHeroInfoMgr::HandleActivity>(MSGID::S2C_GET_ACTIVITY_HERO_PIECE_RESP, this,
                                                     Refuse::Incomplete, false);
  c.RegNetMessage<&CHeroInfoMgr::HandleCreditsHero>(MSGID::S2C_GET_ACTIVITY_HERO_RESP, this,
                                                Refuse::Incomplete, false);
}

void CHeroInfoMgr::InitFromGameMessage(const CProtoS2CHeroListResp& list, int message_id) {
  // The owned heroes have to come first: SetMaxHeroInfo looks each id up among them. The message
  // id is passed on so that the entry list can be told from a later push.
  HandleSynChanged(&list, message_id);
  SetMaxHeroInfo();
  SetAllHeroGroup();
}

void CHeroInfoMgr::HandleSynChangedCut(const CProtoS2CHeroListResp* list, int message_id) {
  // Each hero is whole in itself: those read are applied, the rest skipped.
  Eng().console().Line(
      "CHeroInfoMgr::HandleSynChanged: the hero list is cut; the heroes read whole are applied, the rest skipped");
  HandleSynChanged(list, message_id);
}

void CHeroInfoMgr::HandleSynChanged(const CProtoS2CHeroListResp* list, int message_id) {
  if (!list) return;
  // At entry every hero would be missing from the map and so count as new; this flag keeps the
  // new-hero marks and events for later pushes.
  const bool at_entry = message_id == MSGID::LOGIC_2_CLIENT_ENTER_RESP;
  std::vector<int64_t> fresh;
  for (const CProtoHeroBaseData& data : list->HeroBaseData) {
    if (!data.HeroId.has_value()) continue;
    const int64_t id = data.HeroId.value();
    // This test has to stand before the record is stored below, or no hero would ever look new. An
    // id repeated in one list is likewise announced once.
    if (!at_entry && !arr_hero_have_got.contains(id)) {
      // The mark goes on the record at maximum values, not on the owned one, which is about to be
      // created.
      if (CHeroInfo* max = GetHeroMaxInfoById(id)) max->show_sign = true;
      fresh.push_back(id);
    }
    // The list is merged: heroes it does not name keep their records. One it does name gets a
    // whole new object, so a plain pointer taken earlier from GetHeroInfoHaveGotById must not be
    // kept across this call.
    arr_hero_have_got[id] = std::make_shared<CHeroInfo>(data, true);
  }
  if (!at_entry && !fresh.empty()) {
    Raise(EVTID::HERO_GET_NEW);
    // Each new hero is shown by the get-hero screen.
    for (int64_t id : fresh) Raise(EVTID::GET_HERO_COMMON_ADD, engine::Args(static_cast<int>(id)));
  }
  // Raised for each list, even one without new heroes, and after all the records are in place, so
  // listeners read the new state.
  Raise(EVTID::HERO_INFO_UPDATE);
}

void CHeroInfoMgr::SetMaxHeroInfo() {
  // Cleared before the table is checked, so without a hero table the map is empty rather than
  // stale.
  arr_hero_max.clear();
  if (!wov_hero) return;
  const int rows = wov_hero->GetRowCount().value_or(0);
  // Table rows count from 1, so the last row is included.
  for (int n = 1; n <= rows; ++n) {
    const std::optional<int64_t> id = wov_hero->GetRowId(n);
    if (!id) continue;
    CProtoHeroBaseData data;
    data.HeroId = static_cast<int32_t>(*id);
    data.Level = kHeroMaxLevel;
    data.Exp = 0;
    data.Quality = kHeroMaxQuality;
    data.StrengthenLv = kHeroMaxStrengthenLv;
    // The second argument tells whether the player owns this hero at the time of building;
    // HandleSynChanged passes true for the same argument.
    arr_hero_max[*id] = std::make_shared<CHeroInfo>(data, arr_hero_have_got.contains(*id));
  }
}

void CHeroInfoMgr::SetAllHeroGroup() {
  arr_hero_group.clear();
  if (!wov_hero_group) return;
  const int rows = wov_hero_group->GetRowCount().value_or(0);
  for (int n = 1; n <= rows; ++n) {
    const WovRecordPtr row = wov_hero_group->GetRowDataSafe(n);
    if (!row) continue;
    SHeroGroup group;
    // The ID column is preferred, and the row's own id stands in when that column cannot be read.
    group.group_id = row->GetInt("ID").value_or(row->id());
    group.group_name = std::string(row->GetString("Name").value_or(""));
    // The member list is text such as "3,8,15"; pieces that give no number are left out.
    for (const std::optional<int64_t>& v : g_fnSplitStringToIntArray(row->GetString("Group").value_or(""), ","))
      if (v) group.group_hero_id.push_back(*v);
    // Three entries are always added, with 0 for an absent skill, so that a skill's position still
    // matches its column for GetGroupSkills.
    for (int i = 1; i <= 3; ++i) group.group_skill.push_back(Int(row, "Group_Skill" + std::to_string(i)));
    arr_hero_group[group.group_id] = std::move(group);
  }
}

// This is a check with a visible effect: call it only when the player has asked for a change, as
// it shows the tooltip. A hero that is not owned counts as not marching, so the request still goes
// out.
bool CHeroInfoMgr::CheckHeroIsMarching(int64_t id) const {
  const CHeroInfo* hero = GetHeroInfoHaveGotById(id);
  if (!hero || !hero->IsMarching()) return false;
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("hero_is_maeching_can_develop"));
  return true;
}

// Sending changes nothing on the hero. True means only that the request went out; the quality
// rises in HandleQualityUpgrade.
bool CHeroInfoMgr::SendQualityUpgrade(int64_t id) {
  if (CheckHeroIsMarching(id) || !g_game_client) return false;
  game_client::SendOneField(MSGID::C2S_HERO_QUALITY_UPGRADE, &CProtoC2SHeroQualityUpgrade::HeroId,
                            static_cast<int32_t>(id));
  return true;
}

bool CHeroInfoMgr::SendStrengthenUpgrade(int64_t id) {
  if (CheckHeroIsMarching(id) || !g_game_client) return false;
  game_client::SendOneField(MSGID::C2S_HERO_SRENGTHEN, &CProtoC2SHeroStrengthen::HeroId, static_cast<int32_t>(id));
  return true;
}

bool CHeroInfoMgr::SendPutStrengthenItem(int64_t item_id, int64_t id, int64_t slot_id) {
  if (CheckHeroIsMarching(id) || !g_game_client) return false;
  CProtoC2SHeroPutStrengthenItem request;
  request.HeroId = static_cast<int32_t>(id);
  request.ItemId = static_cast<int32_t>(item_id);
  // The slot goes to the server only; HandlePutStrengthenItem records the item by its id alone.
  request.SlotId = static_cast<int32_t>(slot_id);
  g_game_client->SendNetMessage(MSGID::C2S_HERO_PUT_STRENGTHEN_ITEM, request);
  return true;
}

bool CHeroInfoMgr::SendUseExpItem(const std::map<int64_t, int64_t>& items, int64_t id, bool show_popup) {
  // Set before the request goes out because the reply handler reads it, as it does the experience
  // and level saved below.
  is_show_lv_up_effect = show_popup;
  if (const CHeroInfo* hero = GetHeroInfoHaveGotById(id)) {
    last_exp = hero->exp;
    last_lv = hero->level;
  }
  CProtoC2SHeroUseExpItem request;
  request.HeroId = static_cast<int32_t>(id);
  for (const auto& [item_id, count] : items) {
    // Items chosen zero times are dropped: counts of 2 and 0 send one entry. If nothing remains,
    // the request is refused below.
    if (count <= 0) continue;
    CProtoInventory& entry = request.AddInventory();
    entry.TableID = static_cast<int32_t>(item_id);
    entry.StackNum = static_cast<int32_t>(count);
  }
  // The march check stands first, so its tooltip shows even when no item was chosen. Any refusal
  // takes back the state saved above, leaving no popup waiting for a reply that will not come.
  if (CheckHeroIsMarching(id) || request.Inventory.empty() || !g_game_client) {
    ResetExpRequest();
    return false;
  }
  g_game_client->SendNetMessage(MSGID::C2S_HERO_USE_EXP_ITEM, request);
  return true;
}

bool CHeroInfoMgr::SendFormationUpdate(const std::vector<int64_t>& hero_ids,
                                       const std::vector<std::vector<std::pair<int64_t, int64_t>>>& positions) {
  if (!g_game_client) return false;
  FormationEdit edit;
  CProtoC2SEditSoldierPos request;
  for (std::size_t i = 0; i < hero_ids.size(); ++i) {
    // A hero without a matching position list gets an empty one. This keeps the two arrays of the
    // edit equally long, which HandleFormationChange relies on when it indexes both with one
    // counter.
    const std::vector<std::pair<int64_t, int64_t>> list = i < positions.size() ? positions[i] : decltype(positions[i]){};
    CProtoHeroSoldierPos& entry = request.AddHeroSoldierPos();
    entry.HeroId = static_cast<int32_t>(hero_ids[i]);
    for (const auto& [x, y] : list) {
      CProtoSoldierPos& pos = entry.AddSoldierPos();
      pos.PosX = static_cast<int32_t>(x);
      pos.PosY = static_cast<int32_t>(y);
    }
    edit.array_hero_id.push_back(hero_ids[i]);
    edit.array_position_array.push_back(list);
  }
  // The reply handler takes only the result from the reply, so the positions to apply must be held
  // here until then.
  temp_table_formation_update = std::move(edit);
  g_game_client->SendNetMessage(MSGID::C2S_EDIT_SOLDIER_POS, request);
  return true;
}

bool CHeroInfoMgr::SendGetActivity(int64_t id) {
  if (!g_game_client) return false;
  // Holds the hero asked about until HandleActivity clears it.
  hero_id = id;
  game_client::SendOneField(MSGID::C2S_GET_ACTIVITY_HERO_PIECE, &CProtoC2SGetActivityHeroPiece::HeroId,
                            static_cast<int32_t>(id));
  return true;
}

bool CHeroInfoMgr::GetCreditsHero(int64_t id) {
  if (!g_game_client) return false;
  // The request itself carries no hero id. It is kept here so that HandleCreditsHero can look for
  // it among the offers in the reply; 0 stands for no search.
  search_hero_id = id;
  g_game_client->SendNetMessage(MSGID::C2S_GET_ACTIVITY_HERO, CProtoC2SGetActivityHero{});
  return true;
}

void CHeroInfoMgr::HandleQualityUpgrade(const CProtoS2CHeroQualityUpgradeResp* reply, int) {
  if (!reply || !CheckResult(reply->Result.value_or(-1))) return;
  // A reply without a hero id looks up 0, and a hero that is not found ends the handler with no
  // change and no event.
  CHeroInfo* hero = GetHeroInfoHaveGotById(reply->HeroId.value_or(0));
  if (!hero) return;
  // The client raises the quality itself, as only the result and the hero id are read from the
  // reply. The integer in the event tells listeners which change took place.
  hero->QualityUp();
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::QualityUp)));
}

void CHeroInfoMgr::HandleStrengthenUpgrade(const CProtoS2CHeroStrengthenResp* reply, int) {
  if (!reply || !CheckResult(reply->Result.value_or(-1))) return;
  CHeroInfo* hero = GetHeroInfoHaveGotById(reply->HeroId.value_or(0));
  if (!hero) return;
  hero->StrengthenLvUp();
  // The items put in served the level just completed, so they are cleared along with the rise;
  // CheckCanEquip passes over items still listed as put in.
  hero->ClearStrengthenItem();
  Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::StrengthenLvUp)));
}

void CHeroInfoMgr::HandlePutStrengthenItem(const CProtoS2CHeroPutStrengthenItemResp* reply, int) {
  if (!reply || !CheckResult(reply->Result.value_or(-1))) return;
  CHeroInfo* hero = GetHeroInfoHaveGotById(reply->HeroId.value_or(0));
  // Without an item id there is nothing to record, so neither the hero nor the screens are
  // touched.
  if (!hero || !reply->ItemId.has_value()) return;
  hero->SetStrengthenItem(reply->ItemId.value());
  Raise(EVTID::HERO_INFO_UPDATE,
        engine::Args(static_cast<int>(EHeroEffect::PutEquip), std::to_string(reply->ItemId.value())));
}

void CHeroInfoMgr::HandleExpChange(const CProtoS2CHeroUseExpItemResp* reply, int) {
  if (!reply) return;
  if (CheckResult(reply->Result.value_or(-1))) {
    // The new level and experience are applied together or not at all; a reply with just one of
    // them leaves the hero as it was.
    if (CHeroInfo* hero = GetHeroInfoHaveGotById(reply->HeroId.value_or(0));
        hero && reply->HeroLv.has_value() && reply->HeroExp.has_value()) {
      // Health, attack, level and the filled share of the bar are read before SetLevel and SetExp,
      // since the popup needs the values from before the change.
      const auto [hp, atk] = hero->GetHpAndAtk();
      const int64_t level_before = hero->level;
      const int64_t full = hero->GetUpLevelExp();
      // A level cost of 0 would divide by zero, so the share is then 0. With 50 of 200 points it
      // is 0.25.
      const double fraction = full != 0 ? static_cast<double>(hero->exp) / static_cast<double>(full) : 0.0;
      const bool rose = hero->SetLevel(reply->HeroLv.value());
      hero->SetExp(reply->HeroExp.value());
      g_audio.fnStopSfx(-1);
      g_audio.fnPlaySfx(rose ? "/sound/attack_boss3_02.wav" : "/sound/tech_lightup.wav");
      CUpgradeEffectMgr* effects = game_client::Find(&CGameClient::mgr_upgrade_effect);
      // The flag set by SendUseExpItem decides on the popup; the rise in level decides only the
      // sound and the hero id in the event.
      if (is_show_lv_up_effect && effects)
        effects->AddEffect(
            kTipUpgradeHero, {std::to_string(hero->id), std::to_string(level_before), std::to_string(hp),
                              std::to_string(atk), FormatArg(fraction).Text()});
      // The first text is the hero's id if the level rose and empty if not. The last two are the
      // experience and level saved when the request was made.
      Raise(EVTID::HERO_INFO_UPDATE, engine::Args(static_cast<int>(EHeroEffect::EXpChange),
                                                  rose ? std::to_string(hero->id) : std::string(),
                                                  std::to_string(last_exp), std::to_string(last_lv)));
    }
  }
  // Also reached when the result is bad, so a refused request does not leave its popup flag to the
  // next one.
  ResetExpRequest();
}

// Returns the three members to their starting values; levels start at 1, not 0.
void CHeroInfoMgr::ResetExpRequest() {
  is_show_lv_up_effect = false;
  last_exp = 0;
  last_lv = 1;
}

void CHeroInfoMgr::HandleFormationChange(const CProtoS2CEditSoldierPosResp* reply, int) {
  // The edit is taken out before the result is looked at, so a refused reply drops it. The reset
  // is needed because moving from an optional leaves it holding a moved-from value, not empty.
  std::optional<FormationEdit> edit = std::move(temp_table_formation_update);
  temp_table_formation_update.reset();
  if (!reply || !CheckResult(reply->Result.value_or(-1)) || !edit) return;
  // Heroes no longer found are skipped, and the rest still get their positions.
  for (std::size_t i = 0; i < edit->array_hero_id.size(); ++i)
    if (CHeroInfo* hero = GetHeroInfoHaveGotById(edit->array_hero_id[i]))
      hero->UpdatePositionArray(edit->array_position_array[i]);
  Raise(EVTID::HERO_FORMATION_UPDATE);
}

void CHeroInfoMgr::HandleActivity(const CProtoS2CGetActivityHeroPieceResp* reply, int) {
  // Cleared ahead of the checks, so the question counts as answered whatever the reply holds.
  hero_id.reset();
  if (!reply) return;
  const int32_t activity = reply->ActivityId.value_or(0);
  // Activity 0, which also stands for a missing id, means no activity offers the piece, and the
  // player gets a tooltip. Otherwise the screen is opened first and then told which activity to
  // select.
  if (activity != 0) {
    Raise(EVTID::POINTSACT_OPEN);
    Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(activity));
  } else {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("bonus_mission_without_item_more"));
  }
}

void CHeroInfoMgr::HandleCreditsHero(const CProtoS2CGetActivityHeroResp* reply, int) {
  // Copied and cleared at once, so that each way out of the handler leaves no search behind.
  const int64_t searched = search_hero_id;
  search_hero_id = 0;
  if (!reply || reply->ActivityHeroInfo.empty()) return;
  // The searched hero may stand in any entry; without it the get-way screen opens once, on the
  // first offer.
  for (const CProtoActivityHeroInfo& entry : reply->ActivityHeroInfo) {
    // The test for 0 is needed because an entry without a hero id also reads as 0 and would
    // otherwise match when nothing was searched.
    if (searched == 0 || entry.HeroId.value_or(0) != searched) continue;
    CUIManage::Singleton().CloseStack();
    Raise(EVTID::POINTSACT_OPEN);
    Raise(EVTID::POINTSACT_ON_SELECT_CHANGED, engine::Args(entry.ActivityId.value_or(0)));
    return;
  }
  // The reply has at least one entry here, as an empty one has already returned.
  const CProtoActivityHeroInfo& first = reply->ActivityHeroInfo.front();
  Raise(EVTID::HEROGETWAY_OPEN, engine::Args(-1, std::to_string(first.HeroId.value_or(0)), first.EndTime.value_or("0")));
}

// The pointer is borrowed from the map's shared record; it is null for a hero not owned, so
// callers test it before use.
CHeroInfo* CHeroInfoMgr::GetHeroInfoHaveGotById(int64_t id) const {
  auto it = arr_hero_have_got.find(id);
  return it == arr_hero_have_got.end() ? nullptr : it->second.get();
}

CHeroInfo* CHeroInfoMgr::GetHeroMaxInfoById(int64_t id) const {
  auto it = arr_hero_max.find(id);
  return it == arr_hero_max.end() ? nullptr : it->second.get();
}

const SHeroGroup* CHeroInfoMgr::GetHeroGroupById(int64_t group_id) const {
  auto it = arr_hero_group.find(group_id);
  return it == arr_hero_group.end() ? nullptr : &it->second;
}

std::vector<CHeroInfo*> CHeroInfoMgr::GetMyAllHeroHaveGot(bool without_marching) const {
  // The set is fetched once for the whole list, not once per hero. When marching heroes are wanted
  // it stays empty and filters nothing.
  const std::set<int64_t> marching = without_marching ? GetArrMarchingHero() : std::set<int64_t>{};
  std::vector<CHeroInfo*> heroes;
  for (const auto& [id, hero] : arr_hero_have_got)
    if (!marching.contains(id)) heroes.push_back(hero.get());
  std::sort(heroes.begin(), heroes.end(), [](const CHeroInfo* a, const CHeroInfo* b) { return HeroOrder(a, b, false); });
  return heroes;
}

std::vector<CHeroInfo*> CHeroInfoMgr::GetMyAllHeroHaveGotInExpSelect(bool without_marching) const {
  std::vector<CHeroInfo*> heroes = GetMyAllHeroHaveGot(without_marching);
  // Sorts again with heroes that can still take experience in front. Within each half the usual
  // order holds, with experience breaking ties after level.
  std::sort(heroes.begin(), heroes.end(), [](const CHeroInfo* a, const CHeroInfo* b) {
    const bool ta = a->CanUseExp(), tb = b->CanUseExp();
    if (ta != tb) return ta;
    return HeroOrder(a, b, true);
  });
  return heroes;
}

std::set<int64_t> CHeroInfoMgr::GetArrMarchingHero() const {
  // Until a reader has been set nobody counts as marching, so the development requests are not
  // held back.
  return g_marching_heroes ? g_marching_heroes() : std::set<int64_t>{};
}

void CHeroInfoMgr::SetMarchingHeroes(MarchingHeroes read) { g_marching_heroes = read; }

std::vector<int64_t> CHeroInfoMgr::GetGroupSkills(const std::vector<int64_t>& slot_heroes) const {
  std::map<int64_t, int> counts;
  for (int64_t id : slot_heroes) {
    // Empty slots are passed over, and so are ids of heroes not owned, which add to no group.
    if (id == 0) continue;
    if (const CHeroInfo* hero = GetHeroInfoHaveGotById(id)) ++counts[hero->GetGroupId()];
  }
  std::vector<int64_t> skills;
  for (const auto& [group_id, count] : counts) {
    const SHeroGroup* group = GetHeroGroupById(group_id);
    if (!group) continue;
    // Three heroes of one group and one of another give the first group's first two skills and
    // nothing for the second, since a single hero activates none.
    const std::size_t active = count >= 5 ? 3 : count >= 3 ? 2 : count == 2 ? 1 : 0;
    for (std::size_t i = 0; i < active && i < group->group_skill.size(); ++i) skills.push_back(group->group_skill[i]);
  }
  return skills;
}

std::map<int64_t, double> CHeroInfoMgr::GetGroupSkillsPropertiesId(const std::vector<int64_t>& slot_heroes) const {
  std::map<int64_t, double> values;
  for (int64_t skill : GetGroupSkills(slot_heroes)) {
    const WovRecordPtr row = wov_skill_armygroup ? wov_skill_armygroup->GetDataSafe(skill) : nullptr;
    for (int i = 0; i < 3; ++i) {
      const int64_t property = Int(row, "Attribute_" + std::to_string(i));
      // A property of 0 marks an unused column. A missing skill row reads as 0 throughout and so
      // adds nothing.
      if (property != 0) values[property] = PropertyValue(property, Int(row, "Value_" + std::to_string(i)));
    }
  }
  return values;
}

std::vector<double> CHeroInfoMgr::GetGroupSkillVal(int64_t group_skill_id) const {
  const WovRecordPtr row = wov_skill_armygroup ? wov_skill_armygroup->GetDataSafe(group_skill_id) : nullptr;
  std::vector<double> values;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    // Columns with no action are left out and the rest close up, so a position in the result is
    // not a column number: actions 5, 0 and 7 give two values, from columns 0 and 2.
    if (Int(row, "Action_" + n) != 0) values.push_back(PropertyValue(Int(row, "Attribute_" + n), Int(row, "Value_" + n)));
  }
  return values;
}

std::string CHeroInfoMgr::GetGroupSkillName(int64_t group_skill_id) const {
  const WovRecordPtr row = wov_skill_armygroup ? wov_skill_armygroup->GetDataSafe(group_skill_id) : nullptr;
  return row ? std::string(row->GetString("Notice").value_or("")) : std::string();
}

std::string CHeroInfoMgr::GetSkillDescById(int64_t skill_id, const std::string& extra) const {
  const WovRecordPtr row = CHeroInfo::GetSkillById(skill_id);
  if (!row) return {};
  std::string parts[3];
  for (int i = 0; i < 3; ++i) {
    char text[64];
    // The columns hold hundredths and count from 1, unlike the group skill columns: 1250 becomes
    // "12.5". An absent value gives "0.0", so the text always receives its three numbers.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(Int(row, "Language_" + std::to_string(i + 1))) / 100);
    parts[i] = text;
  }
  return g_fnStringFormat(row->GetString("Notice").value_or(""), parts[0], parts[1], parts[2], extra);
}

std::string CHeroInfoMgr::GetSkillTypeName(int64_t skill_id) const {
  // A skill that is not found reads as type 0 and gets an empty name.
  switch (Int(CHeroInfo::GetSkillById(skill_id), "Type1")) {
    case 1: return g_fnStringFormat("battle_skill_type");
    case 2:
    case 3: return g_fnStringFormat("normal_skill_type");
    case 4: return g_fnStringFormat("group_skill_type");
    default: return {};
  }
}

ECorner CHeroInfoMgr::ShowCorner() const {
  // One hero with one possible improvement is enough, so the search stops at the first. Owned
  // heroes alone are asked, not the records at maximum values.
  for (const auto& [id, hero] : arr_hero_have_got)
    if (hero->CheckQualityCanUp() || hero->CheckCanEquip() || hero->CheckCanUpgrade()) return ECorner::RedPoint;
  return ECorner::None;
}

namespace hero_info_mgr {
void Init() {
  // The function handed down looks the manager up on each call instead of holding a pointer, so it
  // can be given out before the manager is created and still finds a later one.
  hero_book::HandDown([]() -> const CHeroBook* { return game_client::Find(&CGameClient::mgr_hero_info); });
  if (g_game_client) g_game_client->mgr_hero_info.reset(std::make_unique<CHeroInfoMgr>());
}
}  // namespace hero_info_mgr

}  // namespace game

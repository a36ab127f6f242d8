/*
 * Keeps the lord alliance's titles in step with the server and sends the title requests. A title
 * list reply rebuilds the title objects from the title table and then fills in the holders the
 * server names, so appointments and lookups find nothing until that reply has come. The candidate
 * list is replaced by its own reply. Both lists raise an event when they are ready, and an
 * accepted appointment changes the holder in place.
 */
#include "game/script/alliance/alliance_fort_title.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {
int64_t Now() { return Eng().server_clock().Now(); }
// Reads a text column; a missing row or column gives an empty string.
std::string Key(const WovRecordPtr& row, const char* column) {
  return row ? std::string(row->GetString(column).value_or("")) : std::string();
}
}  // namespace

// Overwrites both fields: a message without a role resets the holder to "0", and one without a
// time stores 0 rather than leaving the time empty.
void CLordAllianceAppointTitle::RefreshFromMsg(const CProtoFortressTitleInfo& info) {
  role_id = info.RoleId.value_or("0");
  last_time = info.LastTime.value_or(0);
}

std::string CLordAllianceAppointTitle::GetTitleName() const {
  return title_wov_data ? g_fnStringFormat(Key(title_wov_data, "Name")) : "";
}

std::string CLordAllianceAppointTitle::GetTitleDesc() const {
  return title_wov_data ? g_fnStringFormat(Key(title_wov_data, "Desce")) : "";
}

// Builds the path from the id alone, without the table row; title 3 gives
// "/image/icon/alliance_title/003.png".
std::string CLordAllianceAppointTitle::GetTitleIcon() const {
  return "/image/icon/alliance_title/00" + std::to_string(title_id) + ".png";
}

void CLordAllianceAppointTitle::SetLastTime() { last_time = Now(); }

bool CLordAllianceAppointTitle::CheckLastTime() const {
  // A title with no recorded time has no cooldown to wait for. Otherwise the configured cooldown
  // is weighed against the server clock, not the device's.
  if (!last_time) return true;
  return alliance_war_value::FortTitleAppointable(
      *last_time, Now(), g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_FORTRESS_APPOINT_CD, 0).AsInt());
}

CAllianceFortTitle::CAllianceFortTitle() : lord_check_(g_fnCreateErrCheckFunc("ELordFortressErr", ELordFortressErr_members)) {
  // Without a game client the object still exists, but no reply will reach it.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CAllianceFortTitle::HandleTitleList>(MSGID::S2C_FORTRESS_TITLE_LIST_RESP, this,
                                                  Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceFortTitle::HandleAppointList>(MSGID::S2C_FORTRESS_APPOINT_TITLE_LIST_RESP, this,
                                                         Refuse::Incomplete, false);
  c.RegNetMessage<&CAllianceFortTitle::HandleAppoint>(MSGID::S2C_FORTRESS_APPOINT_TITLE_RESP, this,
                                                     Refuse::Incomplete, false);
}

void CAllianceFortTitle::QueryFortTitle() {
  game_client::Client().SendNetMessage(MSGID::C2S_FORTRESS_TITLE_LIST, CProtoC2SFortressTitleList{});
}

void CAllianceFortTitle::SendQueryAppointTitleList() {
  game_client::Client().SendNetMessage(MSGID::C2S_FORTRESS_APPOINT_TITLE_LIST, CProtoC2SFortressAppointTitleList{});
}

void CAllianceFortTitle::SendAppointTitle(const std::string& role_id, int32_t title_id) {
  CProtoC2SFortressAppointTitle request;
  request.RoleId = role_id;
  request.Title = title_id;
  game_client::Client().SendNetMessage(MSGID::C2S_FORTRESS_APPOINT_TITLE, request);
}

// The pointer goes into lord_allian_title_array and dies when HandleTitleList clears that map, so
// callers should look it up again rather than keep it.
CLordAllianceAppointTitle* CAllianceFortTitle::GetTitle(int32_t title_id) {
  auto it = lord_allian_title_array.find(title_id);
  return it == lord_allian_title_array.end() ? nullptr : &it->second;
}

// Only the holder of title 1 may appoint. The answer is false before the first title list has
// arrived or while there is no player.
bool CAllianceFortTitle::CheckCanAssign() const {
  auto it = lord_allian_title_array.find(1);
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return it != lord_allian_title_array.end() && player && it->second.role_id == player->GetRoleIdString();
}

void CAllianceFortTitle::HandleTitleList(const CProtoS2CFortressTitleListResp* reply, int) {
  if (!reply) return;
  // Both maps are emptied together, so that a holder the server no longer names does not survive
  // from the previous list.
  lord_allian_title_array.clear();
  assigned_title.clear();
  const int rows = wov_alliance_title ? wov_alliance_title->GetRowCount().value_or(0) : 0;
  for (int row = 1; row <= rows; ++row) {
    const WovRecordPtr data = wov_alliance_title->GetRowDataSafe(row);
    if (!data) continue;
    // A row without an ID takes its row number, counted from 1. If two rows share an id, emplace
    // keeps the first.
    const int32_t id = static_cast<int32_t>(data->GetInt("ID").value_or(row));
    lord_allian_title_array.emplace(id, CLordAllianceAppointTitle(id, data));
  }
  for (const CProtoFortressTitleInfo& info : reply->FortressTitleInfo) {
    CLordAllianceAppointTitle* title = GetTitle(info.Title.value_or(0));
    // A title the table does not know is skipped, not created, since it would have no name or
    // description.
    if (!title) continue;
    title->RefreshFromMsg(info);
    // Keyed by role, so a role named for two titles keeps the later one here, while both title
    // objects still show it.
    assigned_title[title->role_id] = title->title_id;
  }
  Raise(EVTID::SANDTABLE_FORT_TITLE_LIST_RECEIVED);
}

void CAllianceFortTitle::HandleAppointList(const CProtoS2CFortressAppointTitleListResp* reply, int) {
  if (!reply) return;
  std::vector<CProtoFortressAppointTitleInfo> sorted(reply->FortressAppointTitleInfo.begin(),
                                                     reply->FortressAppointTitleInfo.end());
  std::stable_sort(sorted.begin(), sorted.end(), alliance_war_value::FortAppointBefore);
  lord_allian_title_player_list.clear();
  for (const CProtoFortressAppointTitleInfo& info : sorted)
    lord_allian_title_player_list.push_back({info.RoleId.value_or("0"), info.Score.value_or(0), info.Rank.value_or(0)});
  Raise(EVTID::SANDTABLE_FORT_TITLE_ASSIGN_LIST_RECEIVED);
}

void CAllianceFortTitle::HandleAppoint(const CProtoS2CFortressAppointTitleResp* reply, int) {
  // Without a result code there is no telling whether the appointment succeeded, so the reply is
  // logged and the titles stay untouched.
  if (!reply || !reply->Result.has_value()) {
    Eng().console().Line("CAllianceFortTitle_HandleFortressAppointTitle: the reply has no result; it is ignored");
    return;
  }
  // A code that the check turns down ends here, leaving the previous holder in place.
  if (!lord_check_(reply->Result.value())) return;
  if (CLordAllianceAppointTitle* title = GetTitle(reply->Title.value_or(0))) title->ChangeRole(reply->RoleId.value_or("0"));
}

}  // namespace game

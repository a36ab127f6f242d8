/*
 * Keeps the basic data of alliances in a read-through cache, filled from server replies, and
 * remembers which alliance each role was last reported to be in. The manager asks for ids in
 * batches, and a reply fills the cached entry in place, so holders of the shared pointer see the
 * new values. Freshness is measured on the server clock. Role changes arrive as pushes into a
 * separate map, which overrides the alliance a caller already knows.
 */
#include "game/script/other_alliance_info.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {

int64_t ServerNow() { return Eng().server_clock().Now(); }

}  // namespace

// The three totals are stored as decimal strings, as they come in the message, and are converted
// on each call.
int64_t COtherAllianceBase::GetDevelopVal() const { return read_through_cache::DecimalValue(alliance_develop_val); }
int64_t COtherAllianceBase::GetAtkPower() const { return read_through_cache::DecimalValue(alliance_atk_power); }
int64_t COtherAllianceBase::GetKillVal() const { return read_through_cache::DecimalValue(alliance_kill_val); }

// Goes from the language id through the table row to its "Name", which is a string key that still
// has to be formatted into text. Empty when the id, table, row or key is absent.
std::string COtherAllianceBase::GetAllianceLanguage() const {
  if (!alliance_langue_id || !wov_language) return "";
  WovRecordPtr row = wov_language->GetDataSafe(*alliance_langue_id);
  if (!row) return "";
  std::optional<std::string_view> key = row->GetString("Name");
  return key ? g_fnStringFormat(*key) : std::string();
}

// An age of exactly kFreshSeconds is already stale.
bool COtherAllianceBase::CheckDateValid() const {
  return ServerNow() - data_valid_time < COtherAllianceBaseMgr::kFreshSeconds;
}

// Overwrites every field it handles: one absent from the reply becomes "0", 0 or empty and does
// not keep its earlier value. Only a null reply returns false, leaving the entry untouched.
bool COtherAllianceBase::SetDataFromMsg(const CProtoS2CQueryBatchAllianceBaseResp* reply) {
  if (!reply) return false;
  const CProtoBatchAllianceBase& base = reply->BatchAllianceBase;
  alliance_uid = base.Uid.value_or("0");
  alliance_name = base.Name.value_or("");
  alliance_flag_id = base.FlagId.value_or(0);
  alliance_langue_id = base.LangueId.value_or(0);
  alliance_member_num = base.MemberNum.value_or(0);
  alliance_develop_val = base.DevelopVal.value_or("0");
  alliance_atk_power = base.AtkPower.value_or("0");
  alliance_kill_val = base.KillVal.value_or("0");
  RefreshValidTime();
  is_valid = true;
  return true;
}

// Clears only the flag, name, time stamp and validity; the id, language, member count and totals
// stay.
void COtherAllianceBase::ResetData() {
  alliance_flag_id = 0;
  alliance_name.clear();
  data_valid_time = 0;
  is_valid = false;
}

void COtherAllianceBase::RefreshValidTime() { data_valid_time = ServerNow(); }

COtherAllianceBaseMgr::COtherAllianceBaseMgr()
    : CReadThroughCache("COtherAllianceBaseMgr", "alliance id", EVTID::ALLIANCE_BASE_INFO_UPDATE) {
  // Without the client no handlers are registered, so this instance would receive neither replies
  // nor pushes.
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&COtherAllianceBaseMgr::HandleAllianceBase>(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, this,
                                                                    Refuse::Incomplete);
  g_game_client->RegNetMessage<&COtherAllianceBaseMgr::HandleRoleAllianceChange>(MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, this,
                                                               Refuse::Incomplete);
}

COtherAllianceBaseMgr::~COtherAllianceBaseMgr() = default;

// A pushed alliance wins over the caller's: if role "7" was pushed with "42" and the caller passes
// "15", the result is "42".
std::string COtherAllianceBaseMgr::GetRoleAlliance(const std::string& role_id,
                                                   const std::string& known_alliance_id) const {
  if (role_id.empty()) return known_alliance_id;
  auto it = role_alliance_.find(role_id);
  return it == role_alliance_.end() ? known_alliance_id : it->second;
}

// Carries just the id until HandleAllianceBase fills it.
std::shared_ptr<COtherAllianceBase> COtherAllianceBaseMgr::MakePlaceholder(const std::string& id) const {
  auto entry = std::make_shared<COtherAllianceBase>();
  entry->alliance_uid = id;
  return entry;
}

void COtherAllianceBaseMgr::SendQuery(const std::vector<std::string>& ids) {
  CProtoC2SQueryBatchAllianceBase request;
  request.MessageU64.reserve(ids.size());
  for (const std::string& id : ids) request.AddMessageU64().Value = id;
  game_client::Client().SendNetMessage(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE, request);
}

// The entry is updated in place, so a reply cut off part-way would blank what its holders show:
// it is refused, and the id stays in flight until its time-out.
void COtherAllianceBaseMgr::HandleAllianceBase(const CProtoS2CQueryBatchAllianceBaseResp* reply, int) {
  if (!reply) return;
  const std::string uid = reply->BatchAllianceBase.Uid.value_or("");
  std::shared_ptr<COtherAllianceBase> entry = Find(uid);
  // Only ids already in the cache are updated; a reply for another id creates no entry.
  if (!entry) return;
  if (!entry->SetDataFromMsg(reply)) return;
  // Called after the entry is filled, so that anything reacting to it reads the new data.
  Arrived(uid);
}

// Merges into the map: pairs lacking either id are skipped, a later pair for the same role
// replaces the earlier one, and roles not in the push keep theirs.
void COtherAllianceBaseMgr::HandleRoleAllianceChange(const CProtoS2CSynRoleAllianceChange* push, int) {
  if (!push) return;
  for (const CProtoRoleAllianceInfo& pair : push->RoleAllianceInfo)
    if (pair.RoleId.has_value() && pair.AllianceUid.has_value())
      role_alliance_[pair.RoleId.value()] = pair.AllianceUid.value();
}

namespace other_alliance_info {
// Needs g_game_client to be set first; otherwise no manager is made.
void Init() {
  if (g_game_client) g_game_client->mgr_other_alliance_info.reset(std::make_unique<COtherAllianceBaseMgr>());
}
}  // namespace other_alliance_info

}  // namespace game

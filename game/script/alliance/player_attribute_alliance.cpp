// The player attribute's alliance membership, hatred list, role relations and name colours, kept
// with the alliance managers it reads.
#include <charconv>
#include <cstdint>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"

namespace game {

namespace {

using game_client::Client;
using game_client::Need;

void RaiseHatredUpdate(const std::string& role_id) {
  Raise(EVTID::ROLE_HATRED_UPDATE, engine::Args(0, role_id));
}

void ClearChat(EChatChannelType channel) { Need(Client().mgr_chat, "mgr_chat").ClearChannelChat(channel); }

}  // namespace

// Every class other than Self and SameAlliance, including a number outside the enum, falls to the
// default red.
RoleColor g_fnGetRoleDisplayColor(int color_class) {
  switch (static_cast<ERoleNameColor>(color_class)) {
    case ERoleNameColor::Self: return {0.21176470588235294, 1.0, 0.41568627450980394};
    case ERoleNameColor::SameAlliance: return {0.09411764705882353, 0.9450980392156862, 1.0};
    default: return {1.0, 0.28627450980392155, 0.28627450980392155};
  }
}

// Only the own role and alliance mates get a colour of their own. Friendly, neutral, hostile,
// hated and unallied roles all map to Other and so look the same.
RoleColor g_fnGetRoleDisplayColorViaRelation(int relation) {
  switch (static_cast<ERoleRelation>(relation)) {
    case ERoleRelation::Self: return g_fnGetRoleDisplayColor(static_cast<int>(ERoleNameColor::Self));
    case ERoleRelation::SameAlliance: return g_fnGetRoleDisplayColor(static_cast<int>(ERoleNameColor::SameAlliance));
    default: return g_fnGetRoleDisplayColor(static_cast<int>(ERoleNameColor::Other));
  }
}

// Name and flag are stored before SetAllianceUid, which raises ALLIANCE_NEED_UPDATE, so they are
// already new at that point while position, team, invites and join time are still old.
// PLAYER_ALLIANCE_UPDATE comes last, once all fields agree.
void CPlayerAttribute::SynAlliance(const CProtoS2CSynPlayerAlliance* record, int) {
  Eng().console().Line("...........CPlayerAttribute_SynAlliance");
  if (!record) return;
  // "0" stands for no alliance, so a record without a uid is handled like one that reports
  // leaving.
  const std::string uid = record->AllianceUid.value_or("0");
  SetAllianceName(record->AllianceName.value_or(""));
  SetAllianceFlag(record->AllianceFlag.value_or(0));
  SetAllianceUid(uid);
  SetAlliancePosition(record->Position.value_or(0));
  SetAllianceTeamUid(record->TeamUid.value_or("0"));
  SetInviteRoleList(record->MessageU64);
  SetAllianceJoinTime(record->JoinAllianceTime.value_or(0));
  // Runs for every record without an alliance, not only on the change, because SetAllianceUid
  // returns early on an equal uid.
  if (uid == "0") {
    Raise(EVTID::ALLIANCE_MAIN_CLOSE);
    Raise(EVTID::ALLIANCE_HUDONG_CLOSE);
  }
  Raise(EVTID::PLAYER_ALLIANCE_UPDATE);
}

void CPlayerAttribute::SetAllianceUid(const std::string& uid) {
  // An unset alliance_uid differs even from "0", so a first "0" still clears the chat and runs the
  // exit cleanup.
  if (alliance_uid == uid) return;
  ClearChat(EChatChannelType::Alliance);
  // Must be read before the assignment below, as the event needs the alliance that was left.
  const std::string left = alliance_uid.value_or("0");
  alliance_uid = uid;
  if (uid == "0") OnExitAlliance();
  // Going from "7" to "0" sends "7", and going from "7" to "9" sends "9".
  Raise(EVTID::ALLIANCE_NEED_UPDATE, engine::Args(0, uid == "0" ? left : uid));
}

void CPlayerAttribute::SetAllianceTeamUid(const std::string& uid) {
  if (alliance_team_uid == uid) return;
  ClearChat(EChatChannelType::Team);
  alliance_team_uid = uid;
}

// Replaces the whole list. An entry without a value is kept as "0", so the list stays as long as
// the message.
void CPlayerAttribute::SetInviteRoleList(const game::msgproto::List<CProtoMessageU64>& list) {
  invite_role_list.clear();
  for (const CProtoMessageU64& entry : list) invite_role_list.push_back(entry.Value.value_or("0"));
}

void CPlayerAttribute::OnExitAlliance() {
  // The data manager may be absent here and is then skipped, whereas the gift manager is fetched
  // through Need.
  if (CAllianceDataMgr* data = Client().mgr_alliance.get()) data->DeleteAssistInfo();
  Need(Client().mgr_alliance_gift, "mgr_alliance_gift").ClearAllianceGift();
}

namespace {
// The add push carries the role id as a signed 64-bit field, the removal as an unsigned one:
// the list is keyed by the unsigned text of the same bits, so that an id above 2^63 matches.
std::string UnsignedIdText(const std::string& text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only a fully parsed negative number is rewritten: "-1" becomes "18446744073709551615". Text
  // above the signed range fails to parse and is returned unchanged, being in unsigned form
  // already.
  if (ec == std::errc() && end == text.data() + text.size() && value < 0)
    return std::to_string(static_cast<uint64_t>(value));
  return text;
}
}  // namespace

void CPlayerAttribute::HandleAddRoleHatred(const CProtoRoleHatred* record, int) {
  if (!record) return;
  if (!record->RoleId.has_value() || !record->UpTime.has_value()) {
    Eng().console().Line("CPlayerAttribute_HandleAddRoleHatred: an entry without a role or a time changes nothing");
    return;
  }
  const std::string role = UnsignedIdText(record->RoleId.value());
  // A repeated add overwrites the stored time, which restarts the expiry measured in
  // GetRoleHatred.
  arr_hatred_role[role] = record->UpTime.value();
  RaiseHatredUpdate(role);
}

void CPlayerAttribute::HandleDelRoleHatred(const CProtoMessageU64* record, int) {
  if (!record || !record->Value.has_value()) return;
  const std::string& role = record->Value.value();
  arr_hatred_role.erase(role);
  // Raised even when the role was not in the list.
  RaiseHatredUpdate(role);
}

// Expiry happens on lookup: reading an outdated entry erases it and raises the update event, so
// this call can change state.
std::optional<int64_t> CPlayerAttribute::GetRoleHatred(const std::string& role) {
  auto it = arr_hatred_role.find(role);
  if (it == arr_hatred_role.end()) return std::nullopt;
  const int64_t max_time = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ROLE_HATRED_MAX_TIME, 0).AsInt();
  // The limit itself counts as expired: with a maximum of 100 and a stored time of 1000, the entry
  // holds at 1099 and goes at 1100.
  if (Eng().server_clock().Now() - it->second >= max_time) {
    arr_hatred_role.erase(it);
    RaiseHatredUpdate(role);
    return std::nullopt;
  }
  return it->second;
}

// The order of checks sets the precedence: personal hatred wins over any alliance tie, so a hated
// alliance mate yields Hatred.
ERoleRelation CPlayerAttribute::GetRoleRelation(const std::optional<std::string>& role,
                                                const std::optional<std::string>& alliance) {
  const bool has_role = g_fnIsSetId(role);
  if (has_role && *role == role_id) return ERoleRelation::Self;
  if (has_role && GetRoleHatred(*role)) return ERoleRelation::Hatred;
  std::optional<std::string> theirs = alliance;
  // The manager's answer replaces the caller's alliance, which stands unchanged only without a
  // role id or without the manager.
  if (has_role && Client().mgr_other_alliance_info)
    theirs = Client().mgr_other_alliance_info->GetRoleAlliance(*role, alliance.value_or(""));
  if (!g_fnIsSetId(theirs)) return ERoleRelation::NoAlliance;
  // theirs is known to be set here, so an unset own alliance cannot match it.
  if (theirs == alliance_uid) return ERoleRelation::SameAlliance;
  switch (Need(Client().mgr_alliance_relation, "mgr_alliance_relation").GetAllianceInfo(*theirs)) {
    case EAllianceRelation::Hatred: return ERoleRelation::HostileAlliance;
    case EAllianceRelation::Friendly: return ERoleRelation::FriendAlliance;
    default: return ERoleRelation::NeutralAlliance;
  }
}

}  // namespace game

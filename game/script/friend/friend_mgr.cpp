/*
 * Keeps the friend, application and invitee lists in maps keyed by role id, sends the player's
 * requests and applies the server's answers. The Send methods don't touch the lists; the Handle
 * methods change them when a push or reply arrives and then raise events for the screens to
 * redraw. The ordered getters build sorted vectors of pointers into the maps, ranking friends and
 * applications by data from the other-player cache. A missing result or tag is read as -1, which
 * matches neither success nor a known tag.
 */
#include "game/script/friend/friend_mgr.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/login_event.h"
#include "game/script/game_enum.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"

namespace game {

using game_client::Client;
using game_client::Find;
using game_client::Need;
using game_client::SendOneField;

namespace {

// The cached values a friend ordering compares.
struct SortKeys {
  bool online = false;
  int64_t dev = 0;
  int64_t power = 0;
};

SortKeys KeysOf(const std::string& role_id) {
  // CachedRole does not return null, so the entry is used unchecked; a role that isn't cached is
  // ranked by the values of a blank entry.
  const auto entry = friend_mgr::CachedRole(role_id);
  return {entry->IsOnline(), entry->GetDevelopmentVal(), entry->GetPowerVal()};
}

// Online first, then development, power and the role id as text, each descending.
bool FriendBefore(const SortKeys& ka, const std::string& a, const SortKeys& kb, const std::string& b) {
  if (ka.online != kb.online) return ka.online;
  if (ka.dev != kb.dev) return ka.dev > kb.dev;
  if (ka.power != kb.power) return ka.power > kb.power;
  // Text order differs from number order: "9" comes before "10" here because the character 9 is
  // the greater. Role ids are unique within a map, so this settles the remaining ties.
  return a > b;
}

// The items of a role-id map ordered by the friend keys after `first`, the keys read once each.
template <class T, class First>
std::vector<const T*> OrderedByFriendKeys(const std::map<std::string, T>& items, First first) {
  // Reading the keys before the sort spares a cache lookup per comparison and keeps them fixed
  // while it runs; keys that changed midway would break the consistent ordering std::stable_sort
  // requires. The pointers returned lead into the map and stay valid until their entry is erased,
  // even when others are added.
  std::vector<std::pair<SortKeys, const T*>> keyed;
  for (const auto& item : items) keyed.emplace_back(KeysOf(item.first), &item.second);
  std::stable_sort(keyed.begin(), keyed.end(), [&first](const auto& a, const auto& b) {
    // `first` returns a negative number to put a ahead, a positive one to put b ahead, and 0 to
    // leave the choice to the friend keys.
    if (const int c = first(*a.second, *b.second); c != 0) return c < 0;
    return FriendBefore(a.first, a.second->GetRoleId(), b.first, b.second->GetRoleId());
  });
  std::vector<const T*> out;
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

}  // namespace

CFriend::CFriend(const CProtoFriendInfo& record, bool facebook)
    : other_role_id(record.RoleId.value_or("0")),
      is_game_friend(record.GameFriend.value_or(0) == 1),
      is_invite_friend(record.Invitees.value_or(0) == 1),
      is_facebook_friend(facebook) {}

CFriendApply::CFriendApply(const CProtoFriendApplyInfo& record)
    : apply_time(record.Time.value_or(0)), role_id(record.RoleId.value_or("0")) {}

CInvitedFriend::CInvitedFriend(const CProtoInviteesInfo& record)
    : RoleId(record.RoleId.value_or("0")),
      RoleName(record.RoleName.value_or("")),
      BindName(record.BindName.value_or(0)),
      TotalIncome(record.TotalIncome.value_or(0)),
      CurIncome(record.CurIncome.value_or(0)) {}

std::string CInvitedFriend::GetRoleName() const { return g_fnMakeRoleName(RoleName, BindName); }

// With a total of 100 and 30 waiting, this leaves 130 and 0. A second call adds nothing, because
// the waiting amount is already 0.
void CInvitedFriend::GetItDaZe() {
  TotalIncome += CurIncome;
  CurIncome = 0;
}

CInvitees::CInvitees(const CProtoInviteRoleBase& record)
    : RoleId(record.RoleId.value_or("0")),
      RoleName(record.RoleName.value_or("")),
      BindName(record.BindName.value_or(0)),
      InviteTime(record.InviteTime.value_or(0)) {}

std::string CInvitees::GetRoleName() const { return g_fnMakeRoleName(RoleName, BindName); }

CFriendMgr::CFriendMgr()
    : add_check_(g_fnCreateErrCheckFunc("EFriendAddErr", EFriendAddErr_members)),
      del_check_(g_fnCreateErrCheckFunc("EFriendDelEr", EFriendDelEr_members)),
      apply_check_(g_fnCreateErrCheckFunc("EFriendApplyErr", EFriendApplyErr_members)) {
  // Without a game client the manager still exists with its error checks, but no message reaches
  // it.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  c.RegNetMessage<&CFriendMgr::HandleFriendNotify>(MSGID::S2C_FRIEND_NOTIFY, this, Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleFriendApplyNotify>(MSGID::S2C_FRIEND_APPLY_NOTIFY, this,
                                              Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleSendFriendApply>(MSGID::S2C_SEND_FRIEND_APPLY_RESP, this,
                                                Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleDelFriend>(MSGID::S2C_DEL_FRIEND_RESP, this, Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleProcessFriendApply>(MSGID::S2C_PROCESS_FRIEND_APPLY_RESP, this,
                                                   Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleInviteesList>(MSGID::S2C_GET_INVITEES_LIST_RESP, this,
                                                Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleReceiveInvitees>(MSGID::S2C_RECEIVE_INVITEES_RESP, this,
                                                Refuse::Incomplete);
  c.RegNetMessage<&CFriendMgr::HandleGetSdkId2InvitationCodeResp>(MSGID::S2C_GET_SDKID_2_INVITATION_CODE_RESP, this,
                                                        Refuse::Incomplete);
}

// Adds to the lists without clearing them: a role already present is overwritten, and one absent
// from the message stays.
void CFriendMgr::InitFromGameMessage(const msgproto::List<CProtoFriendInfo>& friends,
                                     const msgproto::List<CProtoFriendApplyInfo>& applications) {
  for (const CProtoFriendInfo& f : friends) InitFriend(f);
  for (const CProtoFriendApplyInfo& a : applications) InitFriendApply(a);
}

void CFriendMgr::InitFriend(const CProtoFriendInfo& record, bool facebook) {
  CFriend made(record, facebook);
  // The id is copied out first because `made` is moved from in the same call that uses the id as
  // key.
  const std::string id = made.GetRoleId();
  // Replaces the whole record of a known friend, so the Facebook mark becomes whatever `facebook`
  // says, false by default.
  arr_friend.insert_or_assign(id, std::move(made));
}

void CFriendMgr::InitFriendApply(const CProtoFriendApplyInfo& record) {
  CFriendApply made(record);
  const std::string id = made.GetRoleId();
  arr_friend_apply.insert_or_assign(id, std::move(made));
  // The flag goes up even when the application was already listed, and stays up until
  // ClearFriendApplyCorner is called.
  arr_friend_apply_corner = true;
  Raise(EVTID::CORNER_UPDATE);
}

// The pointer leads into the map: null for an unknown role, and dangling once that friend is
// erased, so don't keep it across messages. The lookups below work the same way.
const CFriend* CFriendMgr::GetFriendInfo(const std::string& role_id) const {
  auto it = arr_friend.find(role_id);
  return it == arr_friend.end() ? nullptr : &it->second;
}

CFriend* CFriendMgr::GetFriendInfo(const std::string& role_id) {
  auto it = arr_friend.find(role_id);
  return it == arr_friend.end() ? nullptr : &it->second;
}

const CFriendApply* CFriendMgr::GetFriendApplyInfo(const std::string& role_id) const {
  auto it = arr_friend_apply.find(role_id);
  return it == arr_friend_apply.end() ? nullptr : &it->second;
}

const CInvitedFriend* CFriendMgr::GetInvitedFriendInfo(const std::string& role_id) const {
  auto it = arr_invitees_income.find(role_id);
  return it == arr_invitees_income.end() ? nullptr : &it->second;
}

std::vector<const CFriend*> CFriendMgr::GetArrFriend() const {
  // A constant 0 means no leading rule, so the friend keys alone decide.
  return OrderedByFriendKeys(arr_friend, [](const CFriend&, const CFriend&) { return 0; });
}

std::vector<const CFriendApply*> CFriendMgr::GetArrFriendApply() const {
  return OrderedByFriendKeys(arr_friend_apply, [](const CFriendApply& a, const CFriendApply& b) {
    if (a.GetApplyTime() == b.GetApplyTime()) return 0;
    // A later time returns -1 and so goes first: an application at 200 precedes one at 100
    // whatever the applicants' power.
    return a.GetApplyTime() > b.GetApplyTime() ? -1 : 1;
  });
}

std::vector<const CInvitedFriend*> CFriendMgr::GetArrInvitedFriend() const {
  std::vector<const CInvitedFriend*> out;
  for (const auto& item : arr_invitees_income) out.push_back(&item.second);
  // Invitees equal in both amounts keep the map's order, which is by role id as text, ascending.
  std::stable_sort(out.begin(), out.end(), [](const CInvitedFriend* a, const CInvitedFriend* b) {
    if (a->CurIncome != b->CurIncome) return a->CurIncome > b->CurIncome;
    return a->TotalIncome > b->TotalIncome;
  });
  return out;
}

const std::vector<CInvitees>& CFriendMgr::GetInviteesTimeArr() {
  // Sorts the stored list in place, which is why this getter isn't const; the reference shows new
  // contents after the next invitee reply.
  if (arr_invitees_time.size() > 1)
    std::stable_sort(arr_invitees_time.begin(), arr_invitees_time.end(), [](const CInvitees& a, const CInvitees& b) {
      if (a.InviteTime != b.InviteTime) return a.InviteTime > b.InviteTime;
      // Ids are compared as numbers, the lower first, and one that doesn't parse counts as 0.
      return msgproto::ParseDecimalU64(a.RoleId).value_or(0) < msgproto::ParseDecimalU64(b.RoleId).value_or(0);
    });
  return arr_invitees_time;
}

bool CFriendMgr::IncomeCanGet() const {
  return std::any_of(arr_invitees_income.begin(), arr_invitees_income.end(),
                     [](const auto& item) { return item.second.CurIncome != 0; });
}

bool CFriendMgr::HaveInvitee() const {
  return std::any_of(arr_friend.begin(), arr_friend.end(),
                     [](const auto& item) { return item.second.IsInviteFriend(); });
}

void CFriendMgr::SetInviteesIncome(const std::string& role_id) {
  // Clears the waiting amount without adding it to the total, unlike GetItDaZe; an unknown role is
  // ignored.
  if (auto it = arr_invitees_income.find(role_id); it != arr_invitees_income.end()) it->second.CurIncome = 0;
}

void CFriendMgr::ClearFriendApplyCorner() {
  arr_friend_apply_corner = false;
  Raise(EVTID::CORNER_UPDATE);
}

void CFriendMgr::SendFriendApply(const std::string& role_id) {
  Need(Client().mgr_other_role_info, "mgr_other_role_info")
      .GetRoleInfoAsyn(role_id, [role_id](const COtherPlayerRoleInfo& info) {
        if (game_client::Player().GetLevel() == 1) {
          Raise(EVTID::FRIEND_APPLY_TIP_OPEN);
        } else if (info.base_level == 1) {
          Tip(g_fnStringFormat("EFriendAddErr.ObjIsNovice"));
        } else {
          SendOneField(MSGID::C2S_SEND_FRIEND_APPLY, &CProtoC2SSendFriendApply::FriendId, role_id);
        }
      });
}

void CFriendMgr::SendDelFriend(const std::string& role_id) {
  const CFriend* f = GetFriendInfo(role_id);
  // Friends made by invitation can't be deleted, and neither they nor unknown roles cause a
  // message or a tooltip.
  if (!f || f->IsInviteFriend()) return;
  SendOneField(MSGID::C2S_DEL_FRIEND, &CProtoC2SDelFriend::FriendId, role_id);
}

void CFriendMgr::SendProcessFriendApply(const std::string& role_id, EFriendApplyNotify action) {
  CProtoC2SProcessFriendApply request;
  request.FriendId = role_id;
  // The request's flag does not use the enum's own values: Agree (1) is sent as 1, but Del (0) is
  // sent as 2.
  request.Flag = action == EFriendApplyNotify::Agree ? 1 : 2;
  Client().SendNetMessage(MSGID::C2S_PROCESS_FRIEND_APPLY, request);
}

void CFriendMgr::SendInviteesList() {
  Client().SendNetMessage(MSGID::C2S_GET_INVITEES_LIST, CProtoC2SGetInviteesList{});
}

void CFriendMgr::SendGetFriendIncome(const std::string& role_id) {
  // Remembered because a refusal is answered with the row that was asked for, which the handler
  // takes from here and not from the reply.
  pending_income = role_id;
  SendOneField(MSGID::C2S_RECEIVE_INVITEES, &CProtoC2SReceiveInvitees::RoleId, role_id);
}

void CFriendMgr::FBFriendGetOut() {
  // Someone who is both a Facebook friend and a game friend stays in the list.
  std::erase_if(arr_friend,
                [](const auto& item) { return item.second.IsFaceBookFriend() && !item.second.IsGameFriend(); });
  Eng().console().Line("GetoutAlready");
  Raise(EVTID::ROLE_INFO_UPDATE);
}

// Applies a server push to the friend map: Del erases, Add inserts or replaces. With another tag
// the map is left alone, yet the update event still goes out with the role id.
void CFriendMgr::HandleFriendNotify(const CProtoS2CFriendNotify* push, int) {
  if (!push) return;
  const std::string role_id = push->FriendInfo.RoleId.value_or("0");
  const int32_t tag = push->Tag.value_or(-1);
  if (tag == static_cast<int32_t>(EFriendNotifyTag::Del))
    arr_friend.erase(role_id);
  else if (tag == static_cast<int32_t>(EFriendNotifyTag::Add))
    InitFriend(push->FriendInfo);
  Raise(EVTID::FRIEND_UPDATE, engine::Args(0, role_id));
}

void CFriendMgr::HandleFriendApplyNotify(const CProtoS2CFriendApplyNotify* push, int) {
  if (!push) return;
  const std::string role_id = push->FriendApplyInfo.RoleId.value_or("0");
  const int32_t tag = push->Tag.value_or(-1);
  if (tag == static_cast<int32_t>(EFriendApplyNotify::Del))
    arr_friend_apply.erase(role_id);
  else if (tag == static_cast<int32_t>(EFriendApplyNotify::Agree))
    InitFriendApply(push->FriendApplyInfo);
  Raise(EVTID::FRIEND_APPLY_UPDATE, engine::Args(0, role_id));
}

void CFriendMgr::HandleSendFriendApply(const CProtoS2CSendFriendApplyResp* reply, int) {
  if (!reply) return;
  const int32_t code = reply->Result.value_or(-1);
  if (code == 0)
    Tip(g_fnStringFormat("have_friend_apply"));
  else
    add_check_(code);
}

void CFriendMgr::HandleDelFriend(const CProtoS2CDelFriendResp* reply, int) {
  if (!reply) return;
  const int32_t code = reply->Result.value_or(-1);
  if (code == 0)
    Tip(g_fnStringFormat("del_friend_success"));
  else
    del_check_(code);
}

void CFriendMgr::HandleProcessFriendApply(const CProtoS2CProcessFriendApplyResp* reply, int) {
  if (!reply) return;
  const int32_t code = reply->Result.value_or(-1);
  if (code != 0) {
    apply_check_(code);
    return;
  }
  // Flag 1 is the value SendProcessFriendApply uses for Agree, so a successful refusal passes
  // without a tooltip.
  if (reply->Flag.value_or(0) == 1) Tip(g_fnStringFormat("add_friend_success"));
}

void CFriendMgr::HandleInviteesList(const CProtoS2CGetInviteesListResp* reply, int) {
  if (reply && reply->Result.value_or(-1) == 0) {
    // Income rows are merged by role id, so a role missing from this reply keeps its earlier row,
    // whereas the recent invitees are rebuilt from scratch.
    for (const CProtoInviteesInfo& info : reply->InviteesInfo) {
      CInvitedFriend made(info);
      const std::string id = made.GetRoleId();
      arr_invitees_income.insert_or_assign(id, std::move(made));
    }
    arr_invitees_time.clear();
    for (const CProtoInviteRoleBase& base : reply->InviteRoleBase) arr_invitees_time.emplace_back(base);
    // The choice looks at the merged map, not just this reply: one income row is enough to open
    // the invitee list, and only an empty map leads to the rules.
    if (!arr_invitees_income.empty())
      Raise(EVTID::FRIEND_INVITED_OPEN);
    else
      Raise(EVTID::FRIEND_INVITED_RULE_OPEN, engine::Args(0));
  }
  // Raised after a failure or an empty reply too, so screens waiting for the answer still refresh.
  Raise(EVTID::FRIEND_INCOME_REFRESH);
}

void CFriendMgr::HandleReceiveInvitees(const CProtoS2CReceiveInviteesResp* reply, int) {
  // Taken and cleared in one step, so the remembered id is used up whether the reply succeeds or
  // not.
  const std::string asked = std::exchange(pending_income, std::string());
  // A refusal restores the row it was asked for, with a tooltip, rather than passing in silence.
  if (!reply || reply->Result.value_or(-1) != 0) {
    Tip(g_fnStringFormat("friend_income_failed"));
    Raise(EVTID::FRIEND_INCOME_REFRESH, engine::Args(0, asked));
    return;
  }
  auto it = arr_invitees_income.find(reply->RoleId.value_or("0"));
  if (it == arr_invitees_income.end()) return;
  // Must be read before GetItDaZe sets the field to 0. With 30 waiting, the reward and the refresh
  // event both carry 30 while the row already shows 0.
  const int32_t collected = it->second.CurIncome;
  if (CTipGetRewardMgr* rewards = Find(&CGameClient::mgr_tip_get_reward))
    rewards->AddReward(static_cast<int>(EbstractItemType::DIAMOND), collected, 1);
  Raise(EVTID::TIP_GET_REWARD_OPEN);
  it->second.GetItDaZe();
  SetInviteesIncome(it->first);
  Raise(EVTID::FRIEND_INCOME_REFRESH, engine::Args(collected, it->first));
}

void CFriendMgr::HandleGetSdkId2InvitationCodeResp(const CProtoS2CGetSdkId2InvitationCodeResp* reply, int) {
  if (!reply) return;
  // A failed reply keeps the code received earlier, and the event is raised in both cases.
  if (reply->Result.value_or(-1) == 0) last_invited_code = reply->InvitationCode.value_or("");
  Raise(EVTID::FIRST_REGISTER_CHANGED);
}

namespace friend_mgr {
std::shared_ptr<const COtherPlayerRoleInfo> CachedRole(const std::string& role_id) {
  COtherPlayerRoleInfoMgr* cache = Find(&CGameClient::mgr_other_role_info);
  // Both a missing cache and a missing entry end in a blank record for the role, so callers such
  // as KeysOf can use the result without a null test. The shared pointer keeps the record alive
  // for as long as the caller holds it.
  auto entry = cache ? cache->GetInfo(role_id) : nullptr;
  return entry ? entry : std::make_shared<const COtherPlayerRoleInfo>(role_id);
}

void Init() {
  // Needs the game client to exist already; otherwise no manager is made.
  if (g_game_client) g_game_client->mgr_friend.reset(std::make_unique<CFriendMgr>());
}
}  // namespace friend_mgr

}  // namespace game

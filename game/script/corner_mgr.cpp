#include "game/script/corner_mgr.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/guide/guide_actions.h"
#include "game/script/guide/guide_gates.h"
#include "game/script/task/task_mgr.h"

namespace game {

namespace {

using T = ECornerType;

constexpr int32_t kFirstServerKind = 1, kLastServerKind = 30;

bool AllianceHasGift() {
  const CAllianceGiftMgr* gifts = game_client::Find(&CGameClient::mgr_alliance_gift);
  return gifts && gifts->CheckHasGift();
}

// The relation with the alliance, or any relation of the kind (of any kind without one), set
// since the player last read its kind.
bool AllianceRelationIsNew(const std::optional<std::string>& alliance_id, std::optional<int32_t> kind) {
  const CAllianceRelationMgr* relations = game_client::Find(&CGameClient::mgr_alliance_relation);
  if (!relations) return false;
  if (alliance_id) return relations->CheckIsNew(*alliance_id);
  return relations->CheckHasNew(kind ? std::optional(static_cast<EAllianceRelation>(*kind)) : std::nullopt);
}
constexpr T kGroupKinds[] = {T::PointActivity, T::RechargeActivity, T::Alliance};
constexpr T kPointsKinds[] = {T::EventActivity, T::DailyActivity,   T::AllianceActivity,
                              T::NoviceTimeLimit, T::NoviceDaily, T::FortActivity};
constexpr int32_t kTaskList = 1, kTaskDaily = 2;

bool InGuide() { return g_game_client && g_game_client->mgr_guide && g_game_client->mgr_guide->IsInGuide(); }

bool InAlliance() {
  return g_game_client && g_game_client->player_attribute && g_game_client->player_attribute->HasInAlliance();
}

}  // namespace

CCornerMgr::CCornerMgr() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CCornerMgr::HandleSynCorner>(MSGID::S2C_SYN_CORNER, this, Refuse::Incomplete);
  // A manager made to replace this one takes the switch over before this one goes; one gone
  // hears nothing.
  std::weak_ptr<const int> alive = alive_;
  g_guideFuncSetHideAllUIListener([this, alive](bool hide) {
    if (!alive.expired()) SetCornerOpen(!hide);
  });
}

CCornerMgr::~CCornerMgr() = default;

void CCornerMgr::InitFromGameMessage(const game::msgproto::List<CProtoCornerData>& list) {
  for (const CProtoCornerData& record : list) Store(record);
  for (int32_t kind = kFirstServerKind; kind <= kLastServerKind; ++kind) kind_open_[kind] = true;
  for (T kind : kGroupKinds) kind_open_[static_cast<int32_t>(kind)] = true;
}

void CCornerMgr::HandleSynCorner(const CProtoS2CSynCornerState* msg, int) {
  if (!msg || !msg->CornerData.CornerType.has_value()) return;
  Store(msg->CornerData);
}

void CCornerMgr::Store(const CProtoCornerData& record) {
  const int32_t kind = record.CornerType.value_or(0);
  stored_[kind] = {record.CornerState.value_or(static_cast<int32_t>(ECorner::None)), record.LastReadTime.value_or(0)};
  if (kind == static_cast<int32_t>(T::WarAttack) || kind == static_cast<int32_t>(T::WarDefense))
    Raise(EVTID::ALLIANCE_WAR_UPDATE);
  Raise(EVTID::CORNER_UPDATE);
}

const CCornerMgr::Stored* CCornerMgr::Find(T type) const {
  auto it = stored_.find(static_cast<int32_t>(type));
  return it == stored_.end() ? nullptr : &it->second;
}

ECorner CCornerMgr::StoredState(T type) const {
  const Stored* s = Find(type);
  if (!s) return ECorner::None;
  switch (static_cast<ECorner>(s->state)) {
    case ECorner::RedPoint:
    case ECorner::New:
      return static_cast<ECorner>(s->state);
    default:
      return ECorner::None;
  }
}

int64_t CCornerMgr::GetLastReadTime(T type) const {
  const Stored* s = Find(type);
  return s ? s->last_read : 0;
}

ECorner CCornerMgr::ShowCorner(T type, const CCornerArgs& args) const {
  if (!GetCornerOpen() || !GetCornerOpen(type)) return ECorner::None;
  return Rule(type, args);
}

void CCornerMgr::SendCornerStateClear(T type, std::optional<int32_t> activity_id) {
  if (activity_id) {
    if (type == T::RechargeActivity) type = CornerTypeOfRechargeActivity(*activity_id);
    else if (type == T::PointActivity) type = CornerTypeOfPointsActivity(*activity_id);
  }
  if (auto it = stored_.find(static_cast<int32_t>(type)); it != stored_.end()) {
    const int64_t now = std::clamp<int64_t>(Eng().server_clock().Now(), 0, std::numeric_limits<uint32_t>::max());
    it->second = {static_cast<int32_t>(ECorner::None), static_cast<uint32_t>(now)};
  }
  if (!g_game_client) return;
  CProtoC2SCornerStateClear request;
  request.CornerType = static_cast<int32_t>(type);
  g_game_client->SendNetMessage(MSGID::C2S_CLEAR_CORNER, request);
}

void CCornerMgr::SetCornerOpen(bool on, std::optional<T> type) {
  if (type) {
    kind_open_[static_cast<int32_t>(*type)] = on;
  } else {
    open_ = on;
  }
  Raise(EVTID::CORNER_UPDATE);
}

bool CCornerMgr::GetCornerOpen(std::optional<T> type) const {
  if (!type) return open_;
  auto it = kind_open_.find(static_cast<int32_t>(*type));
  return it != kind_open_.end() && it->second;
}

ECorner CCornerMgr::Rule(T type, const CCornerArgs& args) const {
  switch (type) {
    case T::Task:
      return TaskRule(args);
    case T::Hero:
      return InGuide() ? ECorner::None : HeroRule(args);
    case T::Mail:
      return MailRule(args);
    case T::Vip:
      return VipRule();
    case T::ApplyList:
    case T::FriendInvitee:
    case T::FriendReward:
      return StoredState(type);
    case T::Assist:
      return InAlliance() && alliance_assist::OthersAsk() ? ECorner::RedPoint : ECorner::None;
    case T::Gift:
      return InAlliance() && AllianceHasGift() ? ECorner::RedPoint : ECorner::None;
    case T::Territory:
      if (!InAlliance()) return ECorner::None;
      return args.territory ? args.territory->ShowCorner() : StoredState(type);
    case T::WarAttack:
    case T::WarDefense:
      if (!InAlliance()) return ECorner::None;
      return args.war_entry ? args.war_entry->ShowCorner() : StoredState(type);
    case T::Relation:
      return InAlliance() && AllianceRelationIsNew(args.alliance_id, args.relation_kind) ? ECorner::New
                                                                                          : ECorner::None;
    case T::FriendApply:
      return g_game_client && g_game_client->mgr_friend && g_game_client->mgr_friend->GetFriendApplyCorner()
                 ? ECorner::RedPoint
                 : ECorner::None;
    case T::Alliance:
      return AllianceRule(args);
    case T::RechargeActivity:
      return RechargeRule(args);
    case T::PointActivity:
      return PointsRule(args);
    default:
      return ECorner::None;  // a storage key of the activities
  }
}

ECorner CCornerMgr::TaskRule(const CCornerArgs& args) const {
  if (!g_game_client || !g_game_client->mgr_task) return ECorner::None;
  const CTaskMgr& tasks = *g_game_client->mgr_task;
  const ECorner list = tasks.task_list.ShowCorner();
  const ECorner daily = tasks.task_daily.ShowCorner();
  if (args.task_tab == kTaskList) return list;
  if (args.task_tab == kTaskDaily) return daily;
  if (args.task_tab) return ECorner::None;
  return list == ECorner::RedPoint || daily == ECorner::RedPoint ? ECorner::RedPoint : ECorner::None;
}

// With an id, that owned hero's mark; without one, the hero manager's; a hero not owned has none.
ECorner CCornerMgr::HeroRule(const CCornerArgs& args) const {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!heroes) return ECorner::None;
  if (!args.hero_id) return heroes->ShowCorner();
  const CHeroInfo* hero = heroes->GetHeroInfoHaveGotById(*args.hero_id);
  if (!hero) return ECorner::None;
  return hero->CheckQualityCanUp() || hero->CheckCanUpgrade() || hero->CheckCanEquip() ? ECorner::RedPoint
                                                                                      : ECorner::None;
}

ECorner CCornerMgr::MailRule(const CCornerArgs& args) const {
  if (InGuide()) return ECorner::None;
  if (args.person_mail && args.mail_type == static_cast<int32_t>(EMailType::Person)) return args.person_mail->ShowCorner();
  if (args.mail) return args.mail->ShowCorner();
  const CMailMsgMgr* box = g_game_client ? g_game_client->mgr_mail.get() : nullptr;
  if (!box) return ECorner::None;
  if (args.mail_type) return box->ShowTabCorner(*args.mail_type);
  return box->ShowCorner();
}

ECorner CCornerMgr::VipRule() const {
  const CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  if (!player) return ECorner::None;
  const auto [lowest, highest] = player->GetMinMaxVipLevel();
  if (!lowest || !highest) return ECorner::None;
  // A level past the table has no row; the table's last level bounds the walk.
  const int64_t top = std::min<int64_t>(player->GetVipLevel(), *highest);
  for (int64_t level = *lowest; level <= top; ++level) {
    const auto rewards = player->GetRewardsByVipLevel(level);
    if (rewards && !rewards->taken && !rewards->rewards.empty()) return ECorner::RedPoint;
  }
  return ECorner::None;
}

ECorner CCornerMgr::AllianceRule(const CCornerArgs& args) const {
  if (InGuide() || !InAlliance()) return ECorner::None;
  ECorner result = Rule(T::Territory, {}) == ECorner::New ? ECorner::New : ECorner::None;
  for (T kind : {T::Assist, T::Gift, T::ApplyList})
    if (Rule(kind, {}) == ECorner::RedPoint) result = ECorner::RedPoint;
  if (args.leave_out_news == false && result == ECorner::None) {
    for (T kind : {T::WarAttack, T::WarDefense, T::Relation})
      if (Rule(kind, {}) == ECorner::New) result = ECorner::New;
  }
  return result;
}

ECorner CCornerMgr::RechargeRule(const CCornerArgs& args) const {
  if (InGuide()) return ECorner::None;
  if (args.recharge_activity) {
    const T kind = CornerTypeOfRechargeActivity(args.recharge_activity->GetId());
    const Stored* s = kind == T::RechargeActivity ? nullptr : Find(kind);
    if (!s) return ECorner::None;
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    return args.recharge_activity->GetStartTime() > int64_t{s->last_read} ? ECorner::New : ECorner::None;
  }
  ECorner result = ECorner::None;
  const CRechargeActivityManager* offers = game_client::Find(&CGameClient::mgr_recharge_activity);
  for (const CRechargeActivity* offer : offers ? offers->GetCurrentRechargeActivities()
                                               : std::vector<CRechargeActivity*>{}) {
    const CRechargeActivity& activity = *offer;
    const T kind = CornerTypeOfRechargeActivity(activity.GetId());
    const Stored* s = kind == T::RechargeActivity ? nullptr : Find(kind);
    if (!s) continue;
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    if (activity.GetStartTime() != 0 && activity.GetStartTime() > int64_t{s->last_read}) result = ECorner::New;
  }
  return result;
}

ECorner CCornerMgr::PointsRule(const CCornerArgs& args) const {
  if (InGuide() && !g_guideFuncCheckShowActivity()) return ECorner::None;
  const auto festival_new = [](const Stored& s) {
    const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
    return fest && fest->GetCurStageStartTime() > int64_t{s.last_read};
  };
  if (args.points_activity) {
    const T kind = CornerTypeOfPointsActivity(args.points_activity->GetId());
    const Stored* s = kind == T::PointActivity ? nullptr : Find(kind);
    if (!s) return ECorner::None;
    if (kind != T::AllianceActivity) return StoredState(kind);
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    return festival_new(*s) ? ECorner::New : ECorner::None;
  }
  ECorner result = ECorner::None;
  for (T kind : kPointsKinds) {
    const Stored* s = Find(kind);
    if (!s) continue;
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    if (kind == T::AllianceActivity ? festival_new(*s) : StoredState(kind) == ECorner::New) result = ECorner::New;
  }
  return result;
}

namespace corner_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_corner.reset(std::make_unique<CCornerMgr>());
}
}  // namespace corner_mgr

}  // namespace game

/*
 * Answers what badge a feature shows by reading live managers on each question and caching nothing
 * here. Rule picks the branch for a kind. Simple kinds are settled in place or taken from the
 * badge manager's stored state, larger ones go to a function of their own, and AllianceRule calls
 * Rule again for its parts. Recharge and points activities combine a stored state with a last-read
 * time, so a start after the last reading counts as new. A manager that does not exist yields no
 * badge.
 */
#include "game/corner_rules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/alliance/alliance_territory_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/corner_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/guide/guide_gates.h"
#include "game/script/guide/guide_mgr.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/task/task_mgr.h"

namespace game {

namespace {

using T = ECornerType;

bool AllianceHasGift() {
  const CAllianceGiftMgr* gifts = game_client::Find(&CGameClient::mgr_alliance_gift);
  return gifts && gifts->CheckHasGift();
}

// The relation with the alliance, or any relation of the kind (of any kind without one), set
// since the player last read its kind.
bool AllianceRelationIsNew(const std::optional<std::string>& alliance_id, std::optional<int32_t> kind) {
  const CAllianceRelationMgr* relations = game_client::Find(&CGameClient::mgr_alliance_relation);
  if (!relations) return false;
  // A given alliance id decides alone; the kind is then ignored.
  if (alliance_id) return relations->CheckIsNew(*alliance_id);
  return relations->CheckHasNew(kind ? std::optional(static_cast<EAllianceRelation>(*kind)) : std::nullopt);
}
// The stored kinds that PointsRule sums up when no single activity is given. Their order does not
// change the answer, but a kind left out of this list can never light the summary badge.
constexpr T kPointsKinds[] = {T::EventActivity, T::DailyActivity,   T::AllianceActivity,
                              T::NoviceTimeLimit, T::NoviceDaily, T::FortActivity};
// The values of task_tab that TaskRule tells apart; any other value that is set gets no badge.
constexpr int32_t kTaskList = 1, kTaskDaily = 2;

// Without a client or a guide manager this answers false, so the rules then act as they do outside
// the tutorial.
bool InGuide() { return g_game_client && g_game_client->mgr_guide && g_game_client->mgr_guide->IsInGuide(); }

bool InAlliance() {
  return g_game_client && g_game_client->player_attribute && g_game_client->player_attribute->HasInAlliance();
}

// Declared ahead because Rule calls these functions while AllianceRule calls Rule back.
ECorner TaskRule(const CCornerArgs& args);
ECorner HeroRule(const CCornerArgs& args);
ECorner MailRule(const CCornerArgs& args);
ECorner VipRule();
ECorner AllianceRule(const CCornerMgr& c, const CCornerArgs& args);
ECorner RechargeRule(const CCornerMgr& c, const CCornerArgs& args);
ECorner PointsRule(const CCornerMgr& c, const CCornerArgs& args);

ECorner Rule(const CCornerMgr& c, T type, const CCornerArgs& args) {
  switch (type) {
    case T::Task:
      return TaskRule(args);
    case T::Hero:
      return InGuide() ? ECorner::None : HeroRule(args);
    case T::Mail:
      return MailRule(args);
    case T::Vip:
      return VipRule();
    // These kinds pass through as stored, with no tutorial or alliance test. AllianceRule makes
    // both tests itself before it asks for ApplyList.
    case T::ApplyList:
    case T::FriendInvitee:
    case T::FriendReward:
      return c.StoredState(type);
    case T::Assist:
      return InAlliance() && alliance_assist::OthersAsk() ? ECorner::RedPoint : ECorner::None;
    case T::Gift:
      return InAlliance() && AllianceHasGift() ? ECorner::RedPoint : ECorner::None;
    case T::Territory:
      // Membership is tested before the stored state, so a state still stored after the player has
      // left an alliance does not show.
      if (!InAlliance()) return ECorner::None;
      return args.territory ? args.territory->ShowCorner() : c.StoredState(type);
    case T::WarAttack:
    case T::WarDefense:
      if (!InAlliance()) return ECorner::None;
      // A war entry in the arguments answers for itself; without one the stored state speaks for
      // the whole kind.
      return args.war_entry ? args.war_entry->ShowCorner() : c.StoredState(type);
    case T::Relation:
      return InAlliance() && AllianceRelationIsNew(args.alliance_id, args.relation_kind) ? ECorner::New
                                                                                          : ECorner::None;
    case T::FriendApply:
      return g_game_client && g_game_client->mgr_friend && g_game_client->mgr_friend->GetFriendApplyCorner()
                 ? ECorner::RedPoint
                 : ECorner::None;
    case T::Alliance:
      return AllianceRule(c, args);
    case T::RechargeActivity:
      return RechargeRule(c, args);
    case T::PointActivity:
      return PointsRule(c, args);
    default:
      return ECorner::None;  // a storage key of the activities
  }
}

// A chosen tab returns its own state unchanged. Without a tab only RedPoint counts: a RedPoint on
// the daily tab alone gives RedPoint, and any other pair of states gives None.
ECorner TaskRule(const CCornerArgs& args) {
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
ECorner HeroRule(const CCornerArgs& args) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!heroes) return ECorner::None;
  if (!args.hero_id) return heroes->ShowCorner();
  const CHeroInfo* hero = heroes->GetHeroInfoHaveGotById(*args.hero_id);
  if (!hero) return ECorner::None;
  return hero->CheckQualityCanUp() || hero->CheckCanUpgrade() || hero->CheckCanEquip() ? ECorner::RedPoint
                                                                                      : ECorner::None;
}

// The most specific argument wins: a person mail, then a mail, then a tab, then the whole box. A
// person mail counts only together with the Person type; otherwise the later arguments decide.
ECorner MailRule(const CCornerArgs& args) {
  if (InGuide()) return ECorner::None;
  if (args.person_mail && args.mail_type == static_cast<int32_t>(EMailType::Person)) return args.person_mail->ShowCorner();
  if (args.mail) return args.mail->ShowCorner();
  const CMailMsgMgr* box = g_game_client ? g_game_client->mgr_mail.get() : nullptr;
  if (!box) return ECorner::None;
  if (args.mail_type) return box->ShowTabCorner(*args.mail_type);
  return box->ShowCorner();
}

// Looks for one reachable VIP level whose rewards are not empty and not yet taken. With table
// levels 1 to 10, a player at level 4 has 1 to 4 checked and a player at level 12 has 1 to 10. A
// player below the lowest level gets no badge, as the loop never runs.
ECorner VipRule() {
  const CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  if (!player) return ECorner::None;
  const auto [lowest, highest] = player->GetMinMaxVipLevel();
  // This tests that the bounds are present, not their values, so a lowest level of 0 still passes.
  if (!lowest || !highest) return ECorner::None;
  // A level past the table has no row; the table's last level bounds the walk.
  const int64_t top = std::min<int64_t>(player->GetVipLevel(), *highest);
  for (int64_t level = *lowest; level <= top; ++level) {
    const auto rewards = player->GetRewardsByVipLevel(level);
    if (rewards && !rewards->taken && !rewards->rewards.empty()) return ECorner::RedPoint;
  }
  return ECorner::None;
}

// RedPoint outranks New: a new territory with a waiting gift gives RedPoint. The parts are asked
// with empty arguments, so each answers for its whole kind.
ECorner AllianceRule(const CCornerMgr& c, const CCornerArgs& args) {
  if (InGuide() || !InAlliance()) return ECorner::None;
  ECorner result = Rule(c, T::Territory, {}) == ECorner::New ? ECorner::New : ECorner::None;
  for (T kind : {T::Assist, T::Gift, T::ApplyList})
    if (Rule(c, kind, {}) == ECorner::RedPoint) result = ECorner::RedPoint;
  // The war and relation kinds are asked only when nothing was found so far, so their New cannot
  // replace a RedPoint.
  if (args.leave_out_news == false && result == ECorner::None) {
    for (T kind : {T::WarAttack, T::WarDefense, T::Relation})
      if (Rule(c, kind, {}) == ECorner::New) result = ECorner::New;
  }
  return result;
}

// With an activity in the arguments only that one is judged; otherwise all current ones are summed
// up.
ECorner RechargeRule(const CCornerMgr& c, const CCornerArgs& args) {
  if (InGuide()) return ECorner::None;
  if (args.recharge_activity) {
    const T kind = CornerTypeOfRechargeActivity(args.recharge_activity->GetId());
    // RechargeActivity is the summary kind itself, so an activity mapped to it is treated as
    // having no stored entry.
    const CCornerMgr::Stored* s = kind == T::RechargeActivity ? nullptr : c.Find(kind);
    if (!s) return ECorner::None;
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    // With a start time of 500, a last reading at 400 gives New and one at 600 gives None.
    return args.recharge_activity->GetStartTime() > int64_t{s->last_read} ? ECorner::New : ECorner::None;
  }
  ECorner result = ECorner::None;
  const CRechargeActivityManager* offers = game_client::Find(&CGameClient::mgr_recharge_activity);
  for (const CRechargeActivity* offer : offers ? offers->GetCurrentRechargeActivities()
                                               : std::vector<CRechargeActivity*>{}) {
    const CRechargeActivity& activity = *offer;
    const T kind = CornerTypeOfRechargeActivity(activity.GetId());
    const CCornerMgr::Stored* s = kind == T::RechargeActivity ? nullptr : c.Find(kind);
    if (!s) continue;
    // Nothing outranks RedPoint, so the walk can stop here. A New is only remembered, because a
    // later offer may still be red.
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    if (activity.GetStartTime() != 0 && activity.GetStartTime() > int64_t{s->last_read}) result = ECorner::New;
  }
  return result;
}

// The tutorial hides these badges unless its own check allows the activities to be shown.
ECorner PointsRule(const CCornerMgr& c, const CCornerArgs& args) {
  if (InGuide() && !g_guideFuncCheckShowActivity()) return ECorner::None;
  // The alliance activity is new by time: its current stage began after the player last read it.
  const auto festival_new = [](const CCornerMgr::Stored& s) {
    const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity);
    return fest && fest->GetCurStageStartTime() > int64_t{s.last_read};
  };
  if (args.points_activity) {
    const T kind = CornerTypeOfPointsActivity(args.points_activity->GetId());
    const CCornerMgr::Stored* s = kind == T::PointActivity ? nullptr : c.Find(kind);
    if (!s) return ECorner::None;
    if (kind != T::AllianceActivity) return c.StoredState(kind);
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    return festival_new(*s) ? ECorner::New : ECorner::None;
  }
  ECorner result = ECorner::None;
  for (T kind : kPointsKinds) {
    const CCornerMgr::Stored* s = c.Find(kind);
    if (!s) continue;
    if (s->state == static_cast<int32_t>(ECorner::RedPoint)) return ECorner::RedPoint;
    // The comparison with New belongs to the last arm only: the alliance activity is judged by its
    // stage time, each other kind by its stored state.
    if (kind == T::AllianceActivity ? festival_new(*s) : c.StoredState(kind) == ECorner::New) result = ECorner::New;
  }
  return result;
}

}  // namespace

namespace corner_rules {
// The rules go in first; in the other order corner_mgr::Init would run before they are installed.
void Init() {
  CCornerMgr::SetRules(&Rule);
  corner_mgr::Init();
}

void Reset() { CCornerMgr::SetRules(nullptr); }
}  // namespace corner_rules

}  // namespace game

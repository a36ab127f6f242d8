/*
 * Keeps a badge state and an on/off switch for each kind, and answers which mark to show. Server
 * records enter through InitFromGameMessage in bulk or HandleSynCorner singly; both go through
 * Store, which writes first and then raises events, so a listener that asks back sees the new
 * state. ShowCorner tests the switches before it consults the installed rules or, without rules,
 * the stored state. SendCornerStateClear works the other way, clearing locally and then telling
 * the server.
 */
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

namespace game {

namespace {

using T = ECornerType;

// The group kinds are switched on by name, so they are on whether or not their numbers fall in
// this range.
constexpr int32_t kFirstServerKind = 1, kLastServerKind = 30;
constexpr T kGroupKinds[] = {T::PointActivity, T::RechargeActivity, T::Alliance};

// Shared by all managers rather than held in one, so the rules stay installed when a manager is
// replaced.
CCornerMgr::Rules g_rules = nullptr;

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

// Merges into what is stored: a kind missing from the list keeps its earlier record.
void CCornerMgr::InitFromGameMessage(const game::msgproto::List<CProtoCornerData>& list) {
  for (const CProtoCornerData& record : list) Store(record);
  for (int32_t kind = kFirstServerKind; kind <= kLastServerKind; ++kind) kind_open_[kind] = true;
  for (T kind : kGroupKinds) kind_open_[static_cast<int32_t>(kind)] = true;
}

// A push without a kind is dropped here, since Store would otherwise file it under kind 0.
void CCornerMgr::HandleSynCorner(const CProtoS2CSynCornerState* msg, int) {
  if (!msg || !msg->CornerData.CornerType.has_value()) return;
  Store(msg->CornerData);
}

// Replaces the whole entry, so a record without a read time sets the last read time back to 0, and
// one without a state stores None.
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

// Only RedPoint and New pass through. Other numbers read as None here, though Find still hands out
// the raw value.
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

void CCornerMgr::SetRules(Rules rules) { g_rules = rules; }

ECorner CCornerMgr::ShowCorner(T type, const CCornerArgs& args) const {
  if (!GetCornerOpen() || !GetCornerOpen(type)) return ECorner::None;
  return g_rules ? g_rules(*this, type, args) : StoredState(type);
}

// The id matters only for the two activity group kinds, where it swaps the group for the kind of
// that activity; with other kinds it is ignored.
void CCornerMgr::SendCornerStateClear(T type, std::optional<int32_t> activity_id) {
  if (activity_id) {
    if (type == T::RechargeActivity) type = CornerTypeOfRechargeActivity(*activity_id);
    else if (type == T::PointActivity) type = CornerTypeOfPointsActivity(*activity_id);
  }
  // Looks up instead of indexing, so clearing a kind that was never stored creates no entry.
  if (auto it = stored_.find(static_cast<int32_t>(type)); it != stored_.end()) {
    // The clamp comes before the narrowing to 32 bits: a clock of -1 would otherwise wrap to
    // 4294967295 and look like a very late read.
    const int64_t now = std::clamp<int64_t>(Eng().server_clock().Now(), 0, std::numeric_limits<uint32_t>::max());
    it->second = {static_cast<int32_t>(ECorner::None), static_cast<uint32_t>(now)};
  }
  if (!g_game_client) return;
  CProtoC2SCornerStateClear request;
  request.CornerType = static_cast<int32_t>(type);
  g_game_client->SendNetMessage(MSGID::C2S_CLEAR_CORNER, request);
}

// The two levels are independent: turning the global switch off and on again leaves each kind's
// own switch as it was.
void CCornerMgr::SetCornerOpen(bool on, std::optional<T> type) {
  if (type) {
    kind_open_[static_cast<int32_t>(*type)] = on;
  } else {
    open_ = on;
  }
  Raise(EVTID::CORNER_UPDATE);
}

// A kind without an entry counts as off.
bool CCornerMgr::GetCornerOpen(std::optional<T> type) const {
  if (!type) return open_;
  auto it = kind_open_.find(static_cast<int32_t>(*type));
  return it != kind_open_.end() && it->second;
}

namespace corner_mgr {
void Init() {
  if (g_game_client) g_game_client->mgr_corner.reset(std::make_unique<CCornerMgr>());
}
}  // namespace corner_mgr

}  // namespace game

/*
 * Builds a catalogue of buffs and categories from two tables, then keeps each buff's state in step
 * with the server. The login list and later pushes both end in Apply, which sets status and end
 * time, notes the active buff of the group, places the buff in the category tree and raises one
 * update event. Using an item runs CheckItemBuff, which may ask before replacing an active buff,
 * then SendItemUse, whose stored success action waits for HandleUseItemAddBuff. The tables must be
 * loaded before the manager is constructed, since it reads them only then.
 */
#include "game/script/buff/buff_mgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/item_one.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"

namespace game {

namespace {

// Parts that are not wholly a number in int32 range are dropped, without a word: "3,x,5" gives 3
// and 5, and "3, 5" gives only 3 because from_chars does not skip the space.
std::vector<int32_t> IntList(std::string_view text) {
  std::vector<int32_t> list;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    int32_t v = 0;
    const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (ec == std::errc() && p == part.data() + part.size()) list.push_back(v);
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return list;
}

int64_t Now() { return Eng().server_clock().Now(); }

std::string Duration(int64_t seconds) { return g_covert_time_to_str_en(static_cast<double>(seconds)).value_or(""); }

// The number comes straight from a table cell, so it may match no enum value; such a row stays
// hidden.
bool ShowByType(int32_t show_type, bool active) {
  switch (static_cast<EBuffShowType>(show_type)) {
    case EBuffShowType::Show: return true;
    case EBuffShowType::Hide: return false;
    case EBuffShowType::AutoHide: return active;
  }
  return false;
}

}  // namespace

CBuffInfo::CBuffInfo(WovRecordPtr r) : row(std::move(r)) {}

// A null row, a missing cell and a real 0 look the same to callers.
int64_t CBuffInfo::Int(std::string_view column) const { return row ? row->GetInt(column).value_or(0) : 0; }
std::string CBuffInfo::Text(std::string_view column) const {
  return row ? std::string(row->GetString(column).value_or("")) : std::string();
}

int32_t CBuffInfo::GetId() const { return row ? static_cast<int32_t>(row->id()) : 0; }

std::string CBuffInfo::GetName(std::optional<int64_t> level) const {
  return level ? g_fnStringFormat(Text("Name"), *level) : g_fnStringFormat(Text("Name"));
}

std::string CBuffInfo::GetDesc() const {
  // Whole effects are written without a fraction.
  const auto effect = [&](int i) -> FormatArg {
    const std::optional<WovNumber> n = row ? row->GetNumber("Effect" + std::to_string(i)) : std::nullopt;
    if (!n) return FormatArg(int64_t{0});
    const double d = n->AsDouble();
    // An effect of 15.0 is passed as the integer 15, while 0.5 stays a double. The finite and 1e15
    // checks come before the cast because converting NaN, infinity or a value beyond int64 is
    // undefined.
    return std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15 ? FormatArg(static_cast<int64_t>(d)) : FormatArg(d);
  };
  const FormatArg args[] = {effect(0), effect(1), effect(2)};
  return g_fnStringFormat(Text("Notice"), std::span<const FormatArg>(args));
}

std::string CBuffInfo::GetIcon() const { return Text("Icon"); }
int32_t CBuffInfo::GetShowType() const { return static_cast<int32_t>(Int("Show_Type")); }
int32_t CBuffInfo::GetBuffType() const { return static_cast<int32_t>(Int("Buff_Type")); }
int32_t CBuffInfo::GetActiveType() const { return static_cast<int32_t>(Int("Readd")); }
int32_t CBuffInfo::GetRemainType() const { return static_cast<int32_t>(Int("Last_Type")); }
int64_t CBuffInfo::GetRemainParm() const { return Int("Last_Parameter"); }

// Only the first character counts: "1,501,502" gives 1. Empty text or a leading non-digit gives 0,
// the value of EBuffGetWay::None.
int32_t CBuffInfo::GetWay() const {
  const std::string way = Text("Get_Way");
  return !way.empty() && way[0] >= '0' && way[0] <= '9' ? way[0] - '0' : 0;
}

// Skips the way digit and its separator, so "1,501,502" gives 501 and 502. This relies on the way
// being a single digit; the size check leaves texts such as "1" or "1," with an empty list.
std::vector<int32_t> CBuffInfo::GetItemUse() const {
  const std::string way = Text("Get_Way");
  return way.size() > 2 ? IntList(std::string_view(way).substr(2)) : std::vector<int32_t>{};
}

std::optional<int64_t> CBuffInfo::GetTime() const {
  if (GetRemainType() != static_cast<int>(EBuffRemainType::TimeRemain)) return std::nullopt;
  // The end time is a point on the server clock, so the rest turns negative once it has passed and
  // no push has come yet.
  return over_time - Now();
}

// The result has six pairs, with unused slots kept as target 0, so a pair's index is its slot
// number. A used slot's effect is multiplied by the property's unit coefficient: 0.05 with a
// coefficient of 100 becomes 5. Without player data or a coefficient the factor is 1.
std::vector<std::pair<int64_t, double>> CBuffInfo::GetBuffContent() const {
  std::vector<std::pair<int64_t, double>> pairs;
  const CPlayerAttribute* player = g_game_client ? g_game_client->player_attribute.get() : nullptr;
  for (int i = 0; i < 6; ++i) {
    const int64_t target = Int("Target_" + std::to_string(i));
    double value = row ? row->GetFloat("Effect" + std::to_string(i)).value_or(0) : 0;
    if (target != 0) {
      const CPlayerPropertiesInfo* info = player ? player->GetPropertiesInfoById(target) : nullptr;
      const auto coe = info ? info->GetUnitCoe(false) : std::nullopt;
      value *= coe ? coe->first : 1;
    }
    pairs.emplace_back(target, value);
  }
  return pairs;
}

bool CBuffInfo::IsShow() const { return ShowByType(GetShowType(), status == static_cast<int>(EBuffStatus::Add)); }

std::string CBuffCategory::GetName() const {
  return g_fnStringFormat(row ? row->GetString("Name").value_or("") : "");
}
std::string CBuffCategory::GetNotice() const {
  return g_fnStringFormat(row ? row->GetString("Notice").value_or("") : "");
}
int32_t CBuffCategory::GetShowType() const { return row ? static_cast<int32_t>(row->GetInt("Show_Type").value_or(0)) : 0; }
std::vector<int32_t> CBuffCategory::GetBuffs() const {
  return IntList(row ? row->GetString("Buffs").value_or("") : "");
}

// One buff of the category in status Add makes it active, which matters only for the AutoHide
// type. Without a manager no buff counts as active.
bool CBuffCategory::IsShow() const {
  bool active = false;
  if (CBuffMgr* mgr = g_game_client ? g_game_client->mgr_buff.get() : nullptr)
    for (int32_t id : GetBuffs())
      if (const CBuffInfo* buff = mgr->GetBuffById(id); buff && buff->GetStatus() == static_cast<int>(EBuffStatus::Add))
        active = true;
  return ShowByType(GetShowType(), active);
}

CBuffMgr::CBuffMgr() {
  if (wov_buff_category) {
    const int rows = wov_buff_category->GetRowCount().value_or(0);
    // Table rows are numbered from 1, so the last one is included.
    for (int r = 1; r <= rows; ++r)
      if (WovRecordPtr row = wov_buff_category->GetRowDataSafe(r))
        categories[static_cast<int32_t>(row->id())] = std::make_unique<CBuffCategory>(static_cast<int32_t>(row->id()), row);
  }
  if (wov_buff_list) {
    const int rows = wov_buff_list->GetRowCount().value_or(0);
    for (int r = 1; r <= rows; ++r) {
      WovRecordPtr row = wov_buff_list->GetRowDataSafe(r);
      if (!row) continue;
      const auto id = static_cast<int32_t>(row->id());
      auto buff = std::make_unique<CBuffInfo>(row);
      // try_emplace keeps the first row of each buff type as head of its family, which Place
      // relies on; plain assignment would leave the last. It has to run before the buff is moved
      // into the map.
      first_of_family.try_emplace(buff->GetBuffType(), id);
      buffs[id] = std::move(buff);
    }
  }
  const int count = static_cast<int>(categories.size());
  // Creates an empty slot for each number up to the category count. With category ids 1, 2 and 5
  // the slots are 1, 2 and 3: category 5 has no list in the tree, yet its buffs still record 5 as
  // their category.
  for (int c = 1; c <= count; ++c) hierarchy[c];
  for (const auto& [cid, category] : categories) {
    auto slot = hierarchy.find(cid);
    for (int32_t id : category->GetBuffs()) {
      if (id == 0) continue;
      if (slot != hierarchy.end()) slot->second.push_back(id);
      if (auto it = buffs.find(id); it != buffs.end()) it->second->category = cid;
    }
  }
  if (g_game_client) {
    g_game_client->RegNetMessage<&CBuffMgr::HandleSynBuffList>(MSGID::S2C_SYN_BUFF_CHANGE, this,
                                                               &CBuffMgr::HandleSynBuffListCut);
    g_game_client->RegNetMessage<&CBuffMgr::HandleUseItemAddBuff>(MSGID::S2C_USE_ITEM_ADD_BUFF_RESP, this,
                                                             Refuse::Incomplete, false);
  }
}

// No change type is given, so Apply takes each entry as an active buff.
void CBuffMgr::InitFromGameMessage(const CProtoPlayerBuffList& list) { Apply(list.PlayerBuffData, std::nullopt); }

void CBuffMgr::HandleSynBuffList(const CProtoS2CSynPlayerBuffChange* push, int) {
  if (!push) return;
  // Has to return here: Apply reads an absent type as Add and would switch the listed buffs on.
  if (!push->Type.has_value()) {
    Eng().console().Line("CBuffMgr_HandleSynBuffList: the push has no change type and changes nothing");
    return;
  }
  Apply(push->PlayerBuffList.PlayerBuffData, push->Type.value());
  if (push->Type.value() == static_cast<int>(EBuffStatus::Add)) g_audio.fnPlaySfx("/sound/BUFF_START.wav");
}

void CBuffMgr::HandleSynBuffListCut(const CProtoS2CSynPlayerBuffChange* push, int id) {
  // Each entry is whole in itself: those read are applied, the rest skipped.
  HandleSynBuffList(push, id);
  // A push without a type has already had its own console line and applied nothing.
  if (push && push->Type.has_value())
    Eng().console().Line("CBuffMgr::HandleSynBuffList: the push is cut; the entries read whole are applied, the rest skipped");
}

void CBuffMgr::Apply(const game::msgproto::List<CProtoPlayerBuffData>& entries, std::optional<int32_t> change) {
  for (const CProtoPlayerBuffData& entry : entries) {
    // An entry lacking id or end time ends the loop; those before it stay applied and the event is
    // still raised.
    if (!entry.BuffId.has_value() || !entry.OverTime.has_value()) break;
    auto it = buffs.find(entry.BuffId.value());
    // Ids the buff table lacks are skipped, and the entries after them still count.
    if (it == buffs.end()) continue;
    CBuffInfo& buff = *it->second;
    buff.over_time = entry.OverTime.value();
    // Three outcomes: Add, or no change type, activates; Delete, or another change with end time
    // 0, switches off; an Update with a later time, say 5000, only moves the end time and leaves
    // the status alone.
    if (!change || *change == static_cast<int>(EBuffStatus::Add)) {
      buff.status = static_cast<int>(EBuffStatus::Add);
      // One active buff is held per group, so the last activated entry wins.
      active_by_group[buff.GetActiveType()] = buff.GetId();
    } else if (*change == static_cast<int>(EBuffStatus::Delete) || entry.OverTime.value() == 0) {
      buff.status = static_cast<int>(EBuffStatus::Delete);
      buff.over_time = 0;
      // The group forgets its active buff even when another one of it became active since.
      active_by_group.erase(buff.GetActiveType());
    }
    Place(buff);
  }
  Raise(EVTID::BUFF_LIST_UPDATE);
}

// A buff that no category lists takes the place of its family's head. If head 101 stands in a
// category's list as 101, 105, a push for 103 of the same type turns it into 105, 103. Buffs with
// a category of their own do not move, and nothing happens when the head has none.
void CBuffMgr::Place(CBuffInfo& buff) {
  if (buff.category != 0) return;
  auto first = first_of_family.find(buff.GetBuffType());
  if (first == first_of_family.end()) return;
  const CBuffInfo* head = GetBuffById(first->second);
  if (!head || head->category == 0) return;
  auto list = hierarchy.find(head->category);
  if (list == hierarchy.end()) return;
  const int32_t id = buff.GetId();
  // Removing the buff's own id as well keeps it from appearing twice when it is pushed again.
  std::erase_if(list->second, [&](int32_t b) { return b == head->GetId() || b == id; });
  list->second.push_back(id);
}

CBuffInfo* CBuffMgr::GetBuffById(int64_t id) const {
  // The key is narrowed to 32 bits, so the full id is compared afterwards; otherwise 4294967297
  // would wrap to 1 and find buff 1.
  auto it = buffs.find(static_cast<int32_t>(id));
  return it == buffs.end() || it->first != id ? nullptr : it->second.get();
}

CBuffCategory* CBuffMgr::GetBuffCategory(int64_t id) const {
  auto it = categories.find(static_cast<int32_t>(id));
  return it == categories.end() || it->first != id ? nullptr : it->second.get();
}

CBuffInfo* CBuffMgr::GetActiveBuff(int32_t group) const {
  auto it = active_by_group.find(group);
  return it == active_by_group.end() ? nullptr : GetBuffById(it->second);
}

// Reads the buff's own status, not the group's active entry, so it can be true for a buff that
// GetActiveBuff does not return.
bool CBuffMgr::IsBuffActive(int32_t id) const {
  const CBuffInfo* buff = GetBuffById(id);
  return buff && buff->GetStatus() == static_cast<int>(EBuffStatus::Add);
}

// Calls next at once when the group has no active buff; otherwise hands it to a dialog that
// compares the old buff's remaining time with the new one's duration. next must hold a function,
// as calling an empty std::function throws.
void CBuffMgr::CheckCurBuff(const CItemOne& item, const CBuffInfo& buff, std::function<void()> next) const {
  const CBuffInfo* active = GetActiveBuff(buff.GetActiveType());
  if (!active) {
    next();
    return;
  }
  const auto remain = active->GetTime();
  const std::string old_text = active->GetName() + " " + (remain ? Duration(*remain) : std::string());
  const std::string new_text = buff.GetName() + " " + Duration(item.GetItemParameter());
  g_fnTooltipTitleOkCancel(0, g_fnStringFormat("buff_replace", old_text, new_text), std::move(next),
                           g_fnStringFormat("buff_tip"));
}

// Keeps a single pending action, so a second request before the first reply replaces the first
// one's message. The lambda owns the name, since it runs after this call has returned.
bool CBuffMgr::SendItemUse(int32_t item_id, std::string buff_name, int64_t seconds) {
  CProtoC2SUseItemAddBuff request;
  request.ItemTid = item_id;
  request.Count = 1;
  success_action = [name = std::move(buff_name), seconds] {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("buff_got", name, Duration(seconds)));
  };
  const bool sent = g_game_client && g_game_client->SendNetMessage(MSGID::C2S_USE_ITEM_ADD_BUFF, request);
  // No reply will come for a request that was not sent, so its action must not stay behind for a
  // later one.
  if (!sent) success_action = nullptr;
  return sent;
}

void CBuffMgr::HandleUseItemAddBuff(const CProtoS2CUseItemAddBuffResp* reply, int) {
  // Taken out and cleared before anything else, so the action is used at most once, is dropped on
  // a failed reply, and may itself start a new request without having its pending action wiped.
  std::function<void()> action = std::move(success_action);
  success_action = nullptr;
  if (!reply || !reply->Result.has_value()) return;
  const int32_t result = reply->Result.value();
  if (result == 0) {
    if (action) action();
  } else if (result == static_cast<int>(EBuffErr::HasMetuxBuff)) {
    Raise(EVTID::BUFF_TIP_OPEN,
                                         engine::Args(kWarFeverBuffId, g_fnStringFormat("map_buff_2001")));
  } else {
    // The checker for the remaining error codes is built on the first such reply and reused.
    static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EBuffErr", EBuffErr_members);
    check(result);
  }
}

// False means the item's buff is not in the catalogue and next was not used, leaving the caller to
// carry on; true means next has run or is with the dialog.
bool CBuffMgr::CheckItemBuff(const CItemOne& item, std::function<void()> next) const {
  const CBuffInfo* buff = GetBuffById(item.GetBuffId());
  if (!buff) return false;
  CheckCurBuff(item, *buff, std::move(next));
  return true;
}

namespace buff_nest {
namespace {
Reader g_read = nullptr;
GoTo g_go = nullptr;
}  // namespace
// Both pointers are replaced together; passing null returns to the state of having no nest, in
// which Read gives none and Go does nothing.
void HandDown(Reader read, GoTo go) {
  g_read = read;
  g_go = go;
}
std::optional<SBuffNest> Read() { return g_read ? g_read() : std::nullopt; }
void Go() {
  if (g_go) g_go();
}
}  // namespace buff_nest

namespace buff_mgr {
void Init() {
  // The lambda looks the manager up at each call, so it can be handed down before the manager is
  // built and does not hold on to an old one.
  pack_checks::HandDownBuffs([]() -> const CPackBuffs* { return game_client::Find(&CGameClient::mgr_buff); });
  if (g_game_client) g_game_client->mgr_buff.reset(std::make_unique<CBuffMgr>());
}
}  // namespace buff_mgr

}  // namespace game

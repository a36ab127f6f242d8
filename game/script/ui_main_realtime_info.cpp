#include "game/script/ui_main_realtime_info.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/main_overlay.h"
#include "game/script/player/player_attribute.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/task/task_mgr.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

namespace {

constexpr int64_t kTypeSpan = 1000000000;

// Brings a list's rows in step with the new entries by key: rows whose key is gone go, rows for
// new keys are appended, one rearrangement puts the kept rows in place, and every row is updated.
template <class Entry, class Key, class Make, class Update>
void KeyedRowUpdate(CPrefabGui& owner, engine::Control* list, std::vector<Entry>& previous, std::vector<Entry> next,
                    Key key, Make make, Update update) {
  // The usual refresh: the same keys in the same order, every row stays where it is.
  bool same = previous.size() == next.size();
  for (std::size_t i = 0; same && i < next.size(); ++i) same = key(previous[i]) == key(next[i]);
  if (same) {
    const auto* rows = owner.Rows(list->id);
    for (std::size_t k = 0; rows && k < next.size() && k < rows->size(); ++k) update((*rows)[k].get(), next[k]);
    previous = std::move(next);
    return;
  }
  // A key given twice keeps its first entry: one row per key. One sort by key gives both the
  // first of each key and the lookup table of places in the new list.
  using K = decltype(key(next.front()));
  std::vector<std::pair<K, int>> place;
  place.reserve(next.size());
  for (std::size_t i = 0; i < next.size(); ++i) place.emplace_back(key(next[i]), static_cast<int>(i));
  // By key, then by place: the first of a key comes first.
  std::sort(place.begin(), place.end());
  bool repeated = false;
  for (std::size_t j = 1; j < place.size() && !repeated; ++j) repeated = place[j - 1].first == place[j].first;
  std::vector<Entry> unique;
  if (repeated) {
    std::vector<int> unique_at(next.size(), -1);
    for (std::size_t j = 0; j < place.size(); ++j)
      if (j == 0 || place[j - 1].first != place[j].first) unique_at[static_cast<std::size_t>(place[j].second)] = 0;
    unique.reserve(next.size());
    for (std::size_t i = 0; i < next.size(); ++i)
      if (unique_at[i] == 0) {
        unique_at[i] = static_cast<int>(unique.size());
        unique.push_back(std::move(next[i]));
      }
    std::size_t kept = 0;
    for (std::size_t j = 0; j < place.size(); ++j)
      if (j == 0 || place[j - 1].first != place[j].first)
        place[kept++] = {place[j].first, unique_at[static_cast<std::size_t>(place[j].second)]};
    place.resize(kept);
  } else {
    unique = std::move(next);
  }
  const auto find = [&place](const K& k) {
    const auto it = std::lower_bound(place.begin(), place.end(), k,
                                     [](const std::pair<K, int>& p, const K& v) { return p.first < v; });
    return it != place.end() && it->first == k ? it->second : -1;
  };
  std::vector<int> old_index(unique.size(), -1);
  for (int i = static_cast<int>(previous.size()) - 1; i >= 0; --i)
    if (find(key(previous[static_cast<std::size_t>(i)])) < 0) {
      owner.RemoveScrollListNode(list, i);
      previous.erase(previous.begin() + i);
    }
  for (std::size_t i = 0; i < previous.size(); ++i)
    old_index[static_cast<std::size_t>(find(key(previous[i])))] = static_cast<int>(i);
  int count = static_cast<int>(previous.size());
  for (std::size_t k = 0; k < unique.size(); ++k)
    if (old_index[k] < 0) {
      make(unique[k]);
      old_index[k] = count++;
    }
  bool moved = false;
  for (std::size_t k = 0; k < unique.size(); ++k) moved = moved || old_index[k] != static_cast<int>(k);
  if (moved) owner.RearrangeScrollListNode(list, old_index);
  for (std::size_t k = 0; k < unique.size(); ++k)
    update(owner.GetScrollListItem(list, static_cast<int>(k)), unique[k]);
  previous = std::move(unique);
}

std::string HeroName(const std::map<int, CArmyHeroInfo>& heroes) {
  const CHeroInfoMgr* mgr = game_client::Find(&CGameClient::mgr_hero_info);
  if (!mgr) return "";
  for (int slot = 1; slot <= 5; ++slot) {
    const auto it = heroes.find(slot);
    if (it == heroes.end()) continue;
    if (const CHeroInfo* hero = mgr->GetHeroInfoHaveGotById(it->second.GetHeroId())) return hero->GetName();
  }
  return "";
}

int64_t Ceil(double seconds) { return seconds > 0 ? static_cast<int64_t>(std::ceil(seconds)) : 0; }

bool ArmyBefore(const CRealtimeArmyEntry& a, const CRealtimeArmyEntry& b) {
  return a.left_time != b.left_time ? a.left_time < b.left_time : a.uid < b.uid;
}

CRealtimeArmyEntry RallyWaitingEntry(const CAllianceWarEntry& r, const CPlayerAttribute* player) {
  const auto [start, end] = r.GetRallyTime();
  // A rally ending before it starts has no length.
  const int64_t total = std::max<int64_t>(end - start, 0);
  const int64_t left = std::min(total, std::max<int64_t>(0, end - Eng().server_clock().Now()));
  std::string desc;
  if (r.GetRoleType() == ERallyRoleType::Sponsor) {
    desc = g_fnStringFormat("rally_army", player ? player->GetRoleName() : "");
  } else if (r.GetPlayerTroop() && !r.GetPlayerTroop()->hero_list.empty()) {
    const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
    const CHeroInfo* hero =
        heroes ? heroes->GetHeroInfoHaveGotById(r.GetPlayerTroop()->hero_list.front().HeroTid.value_or(0)) : nullptr;
    if (hero) desc = g_fnStringFormat("player_army", hero->GetName());
  }
  if (desc.empty()) desc = g_fnStringFormat("rally_march_waiting");
  return {"r#" + r.GetRallyId(), r.GetRallyId(), left, total, EIconType::AllianceAct, EProgressType::Blue, desc,
          ERealtimeArmyType::AllianceRallyWaiting};
}

}  // namespace

std::vector<CRealtimeCountdownEntry> g_fnRealtimeCountdownList() {
  std::vector<CRealtimeCountdownEntry> out;
  if (const CAllianceFortMgr* forts = game_client::Find(&CGameClient::mgr_alliance_fort)) {
    const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
    const auto [x, y] = player ? player->GetBaseGrid() : std::pair<std::optional<int32_t>, std::optional<int32_t>>{};
    const auto zone = x && y ? forts->GetPositionRing(*x, *y) : std::nullopt;
    const auto [end, fort_id] = forts->GetBattleEndTime();
    // Only the battle of the fortress whose zone holds the base.
    if (zone && end - Eng().server_clock().Now() >= 0 && fort_id == zone->second)
      out.push_back({ECountdownType::Fort, fort_id, CRealtimeCountdownParam{.fort_id = fort_id}});
    if (forts->GetCd().running)
      out.push_back({ECountdownType::FortCd, 0, CRealtimeCountdownParam{.in_zone = forts->CheckPlayerAtRestrictedZone()}});
  }
  // Help requests come from the alliance's list.
  if (const CTechMgr* research = game_client::Find(&CGameClient::mgr_tech)) {
    for (const TechPtr& t : research->GetUpgradingItemList())
      out.push_back({ECountdownType::Technology, 3 * kTypeSpan + t->GetIdWithLevel(),
                     CRealtimeCountdownParam{.tech = t,
                                             .assisted = alliance_assist::Requested(
                                                 static_cast<int32_t>(EAssistType::Technology), t->GetIdWithLevel(), 0)}});
    if (research->GetUpgradingItemList().empty() && !research->IsAllTechReachMax())
      out.push_back({ECountdownType::TechnologyVacant, 3 * kTypeSpan, std::nullopt});
  }
  if (const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info)) {
    const std::vector<BuildingPtr> upgrading = buildings->GetUpgradingBuilding();
    for (const BuildingPtr& b : upgrading)
      // The slot joins the key: two buildings of one kind and level may upgrade at once.
      out.push_back({ECountdownType::Constructing, 5 * kTypeSpan + int64_t{b->GetLevelId()} * 100 + b->GetPosition(),
                     CRealtimeCountdownParam{.building = b,
                                             .assisted = alliance_assist::Requested(
                                                 static_cast<int32_t>(EAssistType::Constructing), b->GetLevelId(),
                                                 b->GetPosition())}});
    if (upgrading.empty() && !buildings->IsAllBuildingReachMax())
      out.push_back({ECountdownType::ConstructingVacant, 5 * kTypeSpan, std::nullopt});
  }
  if (const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task))
    // By the task's own id: two tasks of one template may run at once.
    for (const TaskDailyPtr& t : tasks->task_daily.GetTaskStarted())
      out.push_back({ECountdownType::DailyMission, t->GetId(), CRealtimeCountdownParam{.task = t}});
  if (CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity)) {
    // Reading the time left drops an expired task.
    fest->GetTaskingLeftTime();
    const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
    if (!fest->GetCurTask().Empty() && player && player->HasInAlliance())
      out.push_back({ECountdownType::AllianceActivity, fest->GetCurTask().task_id, CRealtimeCountdownParam{}});
  }
  std::stable_sort(out.begin(), out.end(), [](const CRealtimeCountdownEntry& a, const CRealtimeCountdownEntry& b) {
    return a.type != b.type ? a.type < b.type : a.uid < b.uid;
  });
  return out;
}

std::vector<CRealtimeArmyEntry> g_fnRealtimeArmyList() {
  std::vector<CRealtimeArmyEntry> march_warnings, rally_warnings, rallies, moves;
  CSandtablePlayerMgr* map = game_client::Find(&CGameClient::mgr_sandtable_player);
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (map) {
    for (const auto& [key, w] : map->GetEarlyWarningInfoTable()) {
      const auto [name, id] = w->GetSponsorNameId();
      const std::string desc = name.empty() ? g_fnStringFormat("tech_name_2011")
                               : w->GetMarchType() == static_cast<int32_t>(EMapMarchType::RallyAttack)
                                   ? g_fnStringFormat("rally_army", name)
                                   : g_fnStringFormat("player_army", name);
      const auto [left, total] = w->GetLeftTime();
      CRealtimeArmyEntry e{"w#" + key, key, std::max<int64_t>(left, 0), total, EIconType::Attacked, EProgressType::Red,
                           desc, ERealtimeArmyType::EarlyWarning};
      (w->type == static_cast<int32_t>(EEarlyWarningType::March) ? march_warnings : rally_warnings).push_back(std::move(e));
    }
    for (const auto& m : map->GetPlayerMarchInfoArray()) {
      const auto [left, state] = m->GetLeftTime();
      const bool back = state == EMarchState::Returning || m->GetMarchType() == EMapMarchType::ReturnBase;
      std::string desc;
      if (m->GetMarchType() == EMapMarchType::RallyAttack) desc = g_fnStringFormat("rally_army", m->role_name);
      else
        desc = g_fnStringFormat("player_army", player && m->role_id == player->GetRoleIdString() ? HeroName(m->army_hero)
                                                                                                  : m->role_name);
      moves.push_back({"m#" + m->GetUid(), m->GetUid(), Ceil(left), Ceil(m->GetTotalTime()),
                       back ? EIconType::Returning : EIconType::Forward, EProgressType::Blue, desc, std::nullopt});
    }
    const auto trip = [&](const auto& list, const char* prefix, const char* key) {
      for (const auto& t : list) {
        const auto [left, state] = t->GetLeftTime();
        moves.push_back({prefix + t->GetUid(), t->GetUid(), Ceil(left), Ceil(t->GetTotalTime()),
                         state == EMarchState::Returning ? EIconType::Returning : EIconType::Forward,
                         EProgressType::Blue, g_fnStringFormat(key), std::nullopt});
      }
    };
    trip(map->GetPlayerTransportInfoArray(), "t#", "player_transport_army");
    trip(map->GetPlayerScoutInfoArray(), "s#", "player_scouting");
    for (const auto& [id, c] : map->GetCollectionInfo()) {
      const std::string uid = std::to_string(c->GetUid());
      moves.push_back({"c#" + uid, uid, std::max<int64_t>(c->GetLeftTime(), 0), c->GetCollectionTime(),
                       EIconType::Collecting, EProgressType::Blue, g_fnStringFormat("player_army", HeroName(c->army_hero)),
                       ERealtimeArmyType::Collection});
    }
  }
  if (const CAllianceWarMgr* war = game_client::Find(&CGameClient::alliance_war_mgr))
    for (const auto& r : war->GetPlayerRelavant())
      if (r->IsWaiting()) rallies.push_back(RallyWaitingEntry(*r, player));
  std::stable_sort(march_warnings.begin(), march_warnings.end(), ArmyBefore);
  std::stable_sort(rallies.begin(), rallies.end(), ArmyBefore);
  std::stable_sort(moves.begin(), moves.end(), ArmyBefore);
  // The rally warnings stay in key order; the cap holds for warnings only.
  const int64_t cap = std::max<int64_t>(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_REALTIME_WARNING_COUNT_MAX, 0).AsInt(), 0);
  std::vector<CRealtimeArmyEntry> out;
  for (auto* group : {&march_warnings, &rally_warnings})
    for (CRealtimeArmyEntry& e : *group)
      if (static_cast<int64_t>(out.size()) < cap) out.push_back(std::move(e));
  for (auto* group : {&rallies, &moves})
    for (CRealtimeArmyEntry& e : *group) out.push_back(std::move(e));
  return out;
}

std::pair<int, int> g_fnRealtimeCounts() {
  int armies = 0, countdowns = 0;
  if (const CSandtablePlayerMgr* map = game_client::Find(&CGameClient::mgr_sandtable_player))
    armies = static_cast<int>(map->GetPlayerTransportInfoArray().size() + map->GetPlayerScoutInfoArray().size() +
                              map->GetCollectionInfo().size() + map->GetPlayerMarchInfoArray().size() +
                              map->GetEarlyWarningInfoTable().size());
  if (const CAllianceWarMgr* war = game_client::Find(&CGameClient::alliance_war_mgr))
    for (const auto& r : war->GetPlayerRelavant()) armies += r->AmIMarching() ? 0 : 1;
  if (const CTechMgr* research = game_client::Find(&CGameClient::mgr_tech))
    countdowns += static_cast<int>(research->GetUpgradingItemList().size());
  if (const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info))
    countdowns += static_cast<int>(buildings->GetUpgradingBuilding().size());
  if (const CTaskMgr* tasks = game_client::Find(&CGameClient::mgr_task))
    countdowns += static_cast<int>(tasks->task_daily.GetTaskStarted().size());
  if (const CAllianceActivityMgr* fest = game_client::Find(&CGameClient::mgr_alliance_activity))
    countdowns += fest->GetCurTask().Empty() ? 0 : 1;
  return {armies, countdowns};
}

// ---------------------------------------------------------------- tags

void CMainRealtimeInfoTagPrefab::VirtualScrollListInitFinish() {
  lb_tag->text = label_text;
  SetButton(btn_tag, [this](const engine::ControlInput&) {
    if (!active.value_or(false)) Raise(EVTID::MAIN_REALTIME_INFO_TAG_SELECT, static_cast<int>(state));
  }, EBtnSoundType::Normal);
}

void CMainRealtimeInfoTagPrefab::SetActive(bool on) {
  active = on;
  btn_tag->image = btn_tag->pressed_image = on ? "/image/gui_2/zjm_qieye01.png" : "/image/gui_2/zjm_qieye02.png";
  const double c = on ? 1.0 : 0.6274509803921569;
  lb_tag->foreground = engine::Color{c, c, c, 1};
}

// ---------------------------------------------------------------- the expanded panel

CMainRealtimeInfoPrefab::CMainRealtimeInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_rows->list()->SetTemplate(0, kRowLayout);
  scl_tags->list()->SetTemplate(0, kTagLayout);
  list_width_ = scl_rows->width;
  list_height_ = scl_rows->height;
  panel_extra_ = GetSize().second - scl_rows->height;
  bg_width_ = img_bg->width;
  bg_extra_ = img_bg->height - scl_rows->height;
  SetButton(btn_shrink, [](const engine::ControlInput&) { Raise(EVTID::MAIN_REALTIME_INFO_SHRINK); },
            EBtnSoundType::Normal);
}

std::pair<bool, int> CMainRealtimeInfoPrefab::HasArmies() const {
  const int n = g_fnRealtimeCounts().first;
  return {n > 0, n > 0 ? n : 0};
}

std::pair<bool, int> CMainRealtimeInfoPrefab::HasCountdown() const {
  const int n = g_fnRealtimeCounts().second;
  return {n > 0, n > 0 ? n : 0};
}

void CMainRealtimeInfoPrefab::ClearRows() {
  ClearScrollList(scl_rows);
  array_countdown_data.clear();
  array_army_data.clear();
}

void CMainRealtimeInfoPrefab::Refresh() {
  ClearRows();
  ClearScrollList(scl_tags);
  array_tag.clear();
}

void CMainRealtimeInfoPrefab::SetTag(ERealtimeInfoTag tag) {
  if (tag == tag_state) return;
  ClearRows();
  tag_state = tag;
}

void CMainRealtimeInfoPrefab::Update() {
  const auto [armies, countdowns] = g_fnRealtimeCounts();
  UpdateTags(armies, countdowns);
  if (tag_state == ERealtimeInfoTag::Army) UpdateArmyRows(g_fnRealtimeArmyList());
  else UpdateCountdownRows(g_fnRealtimeCountdownList());
  UpdateSize();
}

void CMainRealtimeInfoPrefab::UpdateTags(int armies, int countdowns) {
  std::vector<CRealtimeTagEntry> offered{{ERealtimeInfoTag::Countdown, g_fnStringFormat("countdown")}};
  if (armies > 0) offered.push_back({ERealtimeInfoTag::Army, g_fnStringFormat("army")});
  const bool tag_offered = std::any_of(offered.begin(), offered.end(),
                                       [&](const CRealtimeTagEntry& t) { return t.state == tag_state; });
  const EGameState now = g_fnCurrentGameState();
  if (!tag_offered) {
    SetTag(ERealtimeInfoTag::Countdown);
  } else if (now == EGameState::Main && game_state == EGameState::MainBase) {
    SetTag(ERealtimeInfoTag::Army);
    game_state = EGameState::Main;
  } else if (now == EGameState::MainBase && game_state == EGameState::Main) {
    SetTag(ERealtimeInfoTag::Countdown);
    game_state = EGameState::MainBase;
  }
  if (armies > current_count.first) SetTag(ERealtimeInfoTag::Army);
  else if (countdowns > current_count.second) SetTag(ERealtimeInfoTag::Countdown);
  current_count = {armies, countdowns};
  KeyedRowUpdate(
      *this, scl_tags, array_tag, std::move(offered), [](const CRealtimeTagEntry& t) { return static_cast<int>(t.state); },
      [this](const CRealtimeTagEntry& t) { AddScrollListNode<CMainRealtimeInfoTagPrefab>(scl_tags, 0, t.state, t.desc); },
      [this](CPrefabGui* row, const CRealtimeTagEntry& t) {
        if (auto* tag = dynamic_cast<CMainRealtimeInfoTagPrefab*>(row)) tag->SetActive(t.state == tag_state);
      });
}

void CMainRealtimeInfoPrefab::UpdateCountdownRows(std::vector<CRealtimeCountdownEntry> next) {
  KeyedRowUpdate(
      *this, scl_rows, array_countdown_data, std::move(next),
      [](const CRealtimeCountdownEntry& e) { return std::pair{static_cast<int>(e.type), e.uid}; },
      [this](const CRealtimeCountdownEntry& e) {
        const CRealtimeCountdownParam p = e.param.value_or(CRealtimeCountdownParam{});
        switch (e.type) {
          case ECountdownType::Technology: AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_Tech>(scl_rows, 0, p); break;
          case ECountdownType::TechnologyVacant:
            AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_TechVacant>(scl_rows, 0, p);
            break;
          case ECountdownType::Constructing:
            AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_Constructing>(scl_rows, 0, p);
            break;
          case ECountdownType::ConstructingVacant:
            AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_ConstructingVacant>(scl_rows, 0, p);
            break;
          case ECountdownType::DailyMission:
            AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_TaskDaily>(scl_rows, 0, p);
            break;
          case ECountdownType::AllianceActivity:
            AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_AllianceAct>(scl_rows, 0, p);
            break;
          case ECountdownType::Fort: AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_Fort>(scl_rows, 0, p); break;
          case ECountdownType::FortCd: AddScrollListNode<CMainRealtimeInfoItemPrefab_Countdown_FortCd>(scl_rows, 0, p); break;
        }
      },
      [](CPrefabGui* row, const CRealtimeCountdownEntry& e) {
        static const CRealtimeCountdownParam kNone;
        if (auto* r = dynamic_cast<CMainRealtimeInfoItemPrefab_Countdown*>(row)) r->Update(e.param ? *e.param : kNone);
      });
}

void CMainRealtimeInfoPrefab::UpdateArmyRows(std::vector<CRealtimeArmyEntry> next) {
  KeyedRowUpdate(
      *this, scl_rows, array_army_data, std::move(next), [](const CRealtimeArmyEntry& e) { return e.key; },
      [this](const CRealtimeArmyEntry& e) {
        const auto args = std::make_tuple(e.uid, e.left_time, e.sum_time, e.icon_type, e.progress_type, e.desc);
        const auto add = [&](auto* tag) {
          using Row = std::remove_pointer_t<decltype(tag)>;
          std::apply([&](const auto&... a) { AddScrollListNode<Row>(scl_rows, 0, a...); }, args);
        };
        if (e.army_type == ERealtimeArmyType::EarlyWarning) add(static_cast<CMainRealtimeInfoItemPrefab_EarlyWarning*>(nullptr));
        else if (e.army_type == ERealtimeArmyType::Collection)
          add(static_cast<CMainRealtimeInfoItemPrefab_CollectionArmy*>(nullptr));
        else if (e.army_type == ERealtimeArmyType::AllianceRallyWaiting)
          add(static_cast<CMainRealtimeInfoItemPrefab_RallyWaiting*>(nullptr));
        else add(static_cast<CMainRealtimeInfoItemPrefab_March*>(nullptr));
      },
      [](CPrefabGui* row, const CRealtimeArmyEntry& e) {
        if (auto* r = dynamic_cast<CMainRealtimeInfoItemPrefab_Army*>(row)) r->Update(e.left_time, e.sum_time, e.icon_type);
      });
}

void CMainRealtimeInfoPrefab::UpdateSize() {
  double rows = 0;
  if (const auto* list = Rows(scl_rows->id))
    for (const auto& row : *list) rows += row->GetSize().second;
  const double visible = std::min(rows, list_height_);
  scl_rows->width = list_width_;
  scl_rows->height = visible;
  img_bg->width = bg_width_;
  img_bg->height = visible + bg_extra_;
  SetSize(GetSize().first, visible + panel_extra_);
}

// ---------------------------------------------------------------- the shrunk panel

CMainRealtimeInfoShrinkedPrefab::CMainRealtimeInfoShrinkedPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_expand, [](const engine::ControlInput&) { Raise(EVTID::MAIN_REALTIME_INFO_EXPAND); },
            EBtnSoundType::Normal);
}

void CMainRealtimeInfoShrinkedPrefab::UpdateHint() {
  const CTechMgr* research = game_client::Find(&CGameClient::mgr_tech);
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  const bool idle = (research && research->GetUpgradingItemList().empty()) ||
                    (buildings && buildings->GetUpgradingBuilding().empty());
  par_hint->fired = idle;
}

// ---------------------------------------------------------------- the screen

CMainRealtimeInfoUI::CMainRealtimeInfoUI(std::string name) : CUIBaseController(std::move(name)) {
  prefab_expanded = CreatePrefab<CMainRealtimeInfoPrefab>(gui_scene);
  prefab_shrinked = CreatePrefab<CMainRealtimeInfoShrinkedPrefab>(gui_scene);
  g_fnMainOverlayFollowStates(*this);
  SetEventCallback(EVTID::MAIN_REALTIME_INFO_EXPAND, [this](const engine::EventArgs&) {
    expanded = true;
    ShowPart();
  }, false);
  SetEventCallback(EVTID::MAIN_REALTIME_INFO_SHRINK, [this](const engine::EventArgs&) {
    expanded = false;
    ShowPart();
  }, false);
  SetEventCallback(EVTID::MAIN_REALTIME_INFO_TAG_SELECT, [this](const engine::EventArgs& a) {
    prefab_expanded->SetTag(static_cast<ERealtimeInfoTag>(a.i));
  }, false);
  SetEventCallback(EVTID::GAME_LANGUAGE_CHANGED, [this](const engine::EventArgs&) {
    if (expanded) prefab_expanded->Refresh();
  }, false);
}

void CMainRealtimeInfoUI::ShowPart() {
  if (expanded) {
    prefab_shrinked->Visible(false);
    prefab_expanded->ClearRows();
    prefab_expanded->Visible(true, true);
  } else {
    prefab_expanded->Visible(false);
    prefab_shrinked->Visible(true, true);
    prefab_shrinked->UpdateHint();
  }
}

void CMainRealtimeInfoUI::VirtualShow() {
  if (update_timer_id == -1) update_timer_id = CreateTimer(1.0 / 30.0);
  ShowPart();
}

void CMainRealtimeInfoUI::VirtualHide() {
  if (update_timer_id != -1) DestroyTimer(update_timer_id);
  update_timer_id = -1;
  prefab_expanded->Visible(false);
  prefab_shrinked->Visible(false);
}

void CMainRealtimeInfoUI::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id != update_timer_id) return;
  if (expanded) prefab_expanded->Update();
  else prefab_shrinked->UpdateHint();
}

SCREEN_MODULE_SETUP(ui_main_realtime_info, CMainRealtimeInfoUI)

}  // namespace game

/*
 * Keeps the player's marches, gatherings, scouts, transports, early warnings and nest in tables
 * fed by server messages, and sends the requests that ask the server to change them. The login
 * reply fills the tables through InitFromGameMessage; later messages reach the Handle methods,
 * which store or erase entries and in many cases raise an event so that listeners read the tables
 * again. The Send methods leave these tables alone, and the lookups answer from them. The
 * constructor binds the handlers to the object and the destructor must unbind them. The free
 * functions at the top supply sounds, icons and shared map actions.
 */
#include "game/script/sandtable/sandtable_player_mgr.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/common/world_record_value.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/common/timer_data.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/read_through_cache.h"
#include "game/script/scene/hexagon_map.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/tech/tech_item.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

// ---- Sounds, icons and shared actions ----

const std::vector<std::string>& g_map_sandtable_sound(ESandtableSound sound) {
  // Both statics are built on the first call and live until the program ends, so the reference
  // returned stays valid for callers that keep it. A sound without an entry gets the shared empty
  // list, not a reference to a temporary.
  static const std::map<ESandtableSound, std::vector<std::string>> kFiles = {
      {ESandtableSound::NewMarch, {"/sound/attack_boss6_01.wav"}},
      {ESandtableSound::SelectMarch, {"/sound/environment_underground_wind_01.wav"}},
      {ESandtableSound::Arrived, {"/sound/transfer_gate_02.wav"}},
      {ESandtableSound::ScoutArrived, {"/sound/button_3.wav"}},
      {ESandtableSound::TransportArrived, {"/sound/attack_boss5_01.wav"}},
      {ESandtableSound::Delivery, {"/sound/attack_boss3_03.wav"}},
      {ESandtableSound::AttackArrived, {"/sound/environment_outside_war_01.wav"}},
      {ESandtableSound::SelectObject,
       {"/sound/environment_outside_bird_01.wav", "/sound/environment_outside_bird_02.wav",
        "/sound/environment_outside_wind_01.wav", "/sound/environment_outside_wind_02.wav"}},
  };
  static const std::vector<std::string> kNone;
  auto it = kFiles.find(sound);
  return it == kFiles.end() ? kNone : it->second;
}

void g_fnPlaySandtableSound(ESandtableSound sound) { g_audio.fnPlaySfx(g_map_sandtable_sound(sound)); }

std::string g_fnGetSandtableIcon(int icon) {
  static constexpr const char* kImages[] = {
      "/image/gui_2/shapan_icon_1.png",    "/image/gui_2/shapan_icon_2.png",    "/image/gui_2/shapan_icon_3.png",
      "/image/gui_2/shapan_icon_4.png",    "/image/gui_2/shapan_icon_5.png",    "/image/gui_2/shapan_icon_6.png",
      "/image/gui_2/shapan_icon_15.png",   "/image/gui_2/shapan_icon_8.png",    "/image/gui_2/shapan_icon_7.png",
      "/image/gui_2/shapan_icon_9.png",    "/image/gui_2/shapan_icon_10.png",   "/image/gui_2/shapan_icon_11.png",
      "/image/gui_2/shapan_icon_12.png",   "/image/gui_2/shapan_icon_13.png",   "/image/gui_2/shapan_icon_14.png",
      "/image/gui_2/wanjiaxinxi_icon_2.png", "/image/gui_2/wanjiaxinxi_icon_4.png", "/image/gui_2/wanjiaxinxi_icon_1.png",
      "/image/gui_2/shapan_icon_6.png",    "/image/gui_2/zjm_icon_3.png",       "/image/gui_2/zjm_icon_2.png",
      "/image/gui_2/zjm_icon_1.png",       "/image/gui_2/zjm_icon_6.png",       "/image/gui_2/zjm_icon_8.png",
  };
  // Icon numbers start at 1 while the array starts at 0, so the position of a path in the list is
  // its meaning: a path inserted in the middle shifts the icons after it. Icon 7 reads index 6,
  // shapan_icon_15.png; 0 and 25 are outside the 24 entries and give an empty string.
  if (icon < 1 || icon > static_cast<int>(std::size(kImages))) return "";
  return kImages[icon - 1];
}

ESandtableIcon g_fnGetResourceIconEnum(int resource_type) {
  switch (static_cast<EResourceInBackpackType>(resource_type)) {
    case EResourceInBackpackType::Res1: return ESandtableIcon::Resource1;
    case EResourceInBackpackType::Res2: return ESandtableIcon::Resource2;
    case EResourceInBackpackType::Res3: return ESandtableIcon::Resource3;
    // Any type other than the three named ones, including a number outside the enum, shows the
    // reserve icon.
    default: return ESandtableIcon::ResourceReserve;
  }
}

// Runs the action at once, or after the player confirms when the peace shield is up. The flag only
// picks the wording; the shield itself is not touched here, and cancelling leaves the action
// unrun.
void g_fnSheildDialog(std::function<void()> action, bool no_need_take_off) {
  constexpr int64_t kPeaceShield = 2001;
  const CBuffMgr* buffs = g_game_client ? g_game_client->mgr_buff.get() : nullptr;
  const CBuffInfo* shield = buffs ? buffs->GetBuffById(kPeaceShield) : nullptr;
  if (shield && shield->GetStatus() == static_cast<int>(EBuffStatus::Add)) {
    const char* text = no_need_take_off ? "attack_no_need_take_off_sheild" : "attack_take_off_sheild";
    const char* title = no_need_take_off ? "attack_no_need_take_off_sheild_tip" : "attack_take_off_sheild_tip";
    // The action is captured by copy because the dialog calls it after this function has returned.
    // An empty action is accepted on both paths.
    g_fnTooltipTitleOkCancel(0, g_fnStringFormat(text), [action] { if (action) action(); }, std::string(title));
    return;
  }
  if (action) action();
}

void g_fnGotoNest() {
  // The step may run long after it was created, once the main state has been entered, so it looks
  // up the manager, the nest and the main state when it runs and captures none of them. If one is
  // missing by then, it ends quietly.
  auto step = [] {
    CSandtablePlayerMgr* mgr = g_game_client ? g_game_client->mgr_sandtable_player.get() : nullptr;
    CGameStateMain* main = g_fnGetMainState();
    if (!mgr || !mgr->GetNestInfo() || !main) return;
    const auto [x, y] = mgr->GetNestInfo()->GetGrid();
    main->MoveMainCamera(x, y, CMainCamera::kDefaultEase);
    // The selection event comes from a timer callback, not from this call, so the camera move has
    // been started before listeners hear that the nest is selected.
    CTimerData::Singleton().AddFun(1, [](const std::vector<Value>&) {
      Raise(EVTID::HEXA_OBJECT_SELECTED, static_cast<int>(EHexaObjectType::Nest));
    });
  };
  if (g_fnCurrentGameState() == EGameState::Main) {
    step();
    return;
  }
  CGameStateMain* main = g_fnGetMainState();
  if (!main || !g_game_client) return;
  // The delegate is added before the state change is requested. Added afterwards, it could miss
  // the entry if the change took effect at once.
  main->AddPostEnterDelegate(nullptr, [step](const void*) { step(); });
  g_game_client->EnterGameState(EGameState::Main);
}

// ---- Result codes ----

namespace {

// Ties an error table's name to the text keys of its codes. The views own nothing, so entries must
// point at text that lives as long as the program, as the literals below do.
struct SResultKeys {
  std::string_view table;
  std::map<int, std::string_view> keys;
};

// Codes may be left out and keys may repeat. EMarchErr has no entry for 4, so that code fails
// without a tooltip, while ESpyErr 7 and 8 show the same text.
const SResultKeys kResultKeys[] = {
    {"ECollectionErr",
     {{1, "collection_player_err"}, {2, "collection_id_err"}, {3, "collection_already_err"},
      {4, "collection_army_id_err"}, {5, "collection_not_self_err"}, {6, "out_of_range"},
      {7, "collection_same_alliance"}, {8, "collection_have_role_hostility"}, {9, "collection_no_role_hostility"}}},
    {"EAttackErr",
     {{1, "attack_player_err"}, {2, "attack_army_id_err"}, {3, "out_of_range"}, {4, "attack_base_spot_err"},
      {5, "attack_alliance_same_err"}, {6, "attack_sheild"}, {7, "attack_obj_is_novice"}}},
    {"EMarchErr",
     {{1, "march_id_err"}, {2, "march_not_self_err"}, {3, "march_item_type_err"}, {5, "march_diamond_not_enough"}}},
    {"ESpyErr",
     {{1, "spy_player_err"}, {2, "spy_object_cd_err"}, {3, "spy_position_err"}, {4, "spy_function_id_err"},
      {5, "out_of_range"}, {6, "spy_spying_err"}, {7, "spy_same_alliance"}, {8, "spy_same_alliance"},
      {9, "spy_obj_is_novice"}}},
    {"ETransportErr",
     {{1, "transport_player_err"}, {2, "transport_has_launched"}, {3, "transport_not_in_alliance"},
      {4, "transport_not_same_alliance"}, {5, "transport_position_err"}, {6, "transport_target_no_base"},
      {7, "transport_position_not_same"}, {8, "transport_invalid_res"}, {9, "transport_over_max"},
      {10, "transport_res_not_enough"}, {11, "transport_no_target_role"}, {12, "transport_unknown_err"}}},
};

// True for 0; another code shows its key's text as a tooltip, when it has a key.
bool CheckResult(std::string_view table, int code) {
  if (code == 0) return true;
  // The result is false even when no key is found, so a caller stops on an unknown code although
  // the player sees nothing.
  const std::string key = g_fnSandtableResultKey(table, code);
  if (!key.empty()) g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat(key));
  return false;
}

// Registers a reply whose only answer is the tip of its result's key in the error table.
template <class Rec>
void RegResultReply(CGameClient& c, int id, std::string_view handler_name, std::string_view table) {
  // The lambda holds the table name as a view and outlives this call, so callers must pass a
  // literal or other lasting text. It captures no manager. The handler name is passed as text
  // because a lambda has no member name to take it from.
  c.RegNetMessage<Rec>(
      id, handler_name, [table](const Rec* reply, int) { if (reply) CheckResult(table, reply->Result.value_or(0)); },
      Refuse::Incomplete, false);
}

bool InMain() { return g_fnCurrentGameState() == EGameState::Main; }

// The march, scout cooldown and transport tables are looked up with this text, so ids taken from
// messages must go through the same conversion to meet their entries.
std::string Id(const msgproto::Scalar<engine::WireKind::U64>& id) { return std::string(world_record::U64Text(id)); }

std::string OwnRole() {
  return g_game_client && g_game_client->player_attribute ? g_game_client->player_attribute->GetRoleIdString() : "";
}

// Shared by the scout and transport lists. A run in any other state, one that is not yet finished,
// still counts as under way.
bool Active(EMarchState state) { return state != EMarchState::Invalid && state != EMarchState::Completed; }

}  // namespace

// Looks in the tables above first, then in the two error sets that are built from member lists.
// Code 0, an unknown table and, in the tables above, an unlisted code give an empty key.
std::string g_fnSandtableResultKey(std::string_view table, int code) {
  if (code == 0) return "";
  for (const SResultKeys& t : kResultKeys)
    if (t.table == table) {
      auto it = t.keys.find(code);
      // A matching table ends the search even when the code is not in it, so a code is never
      // explained with another table's text.
      return it == t.keys.end() ? "" : std::string(it->second);
    }
  if (table == "EnumLookupEarlyWarningErr")
    return g_fnCreateErrCheckFunc(table, EnumLookupEarlyWarningErr_members).Key(code);
  if (table == "EAttackNestErr") return g_fnCreateErrCheckFunc(table, EAttackNestErr_members).Key(code);
  return "";
}

// ---- The manager ----

CSandtablePlayerMgr::CSandtablePlayerMgr() {
  // Without a client there is nowhere to register, and the manager would then receive no messages.
  if (!g_game_client) return;
  CGameClient& c = *g_game_client;
  // Handlers registered with this call back into the object, so they must be gone before it is
  // destroyed. Each id registered in this constructor needs its twin in the destructor's list.
  c.RegNetMessage<&CSandtablePlayerMgr::HandleCheckCollection>(MSGID::S2C_CHECK_COLLECTION_RESP, this, Refuse::Incomplete, false);
  // Replies that carry nothing to store are handled by the shared helper: a refusal shows a tip,
  // and a success does nothing, since the tables are changed by the notify pushes.
  RegResultReply<CProtoS2CStartCollectionResp>(c, MSGID::S2C_START_COLLECTION_RESP, "CSandtablePlayerMgr::HandleStartCollection", "ECollectionErr");
  RegResultReply<CProtoS2CStopCollectionResp>(c, MSGID::S2C_STOP_COLLECTION_RESP, "CSandtablePlayerMgr::HandleStopCollection", "ECollectionErr");
  RegResultReply<CProtoS2CMarchAccelerateResp>(c, MSGID::S2C_MARCH_ACCELERATE_RESP, "CSandtablePlayerMgr::HandleMarchAccelerate", "EMarchErr");
  RegResultReply<CProtoS2CMarchRecallResp>(c, MSGID::S2C_MARCH_RECALL_RESP, "CSandtablePlayerMgr::HandleMarchRecall", "EMarchErr");
  c.RegNetMessage<&CSandtablePlayerMgr::HandleMarchNotify>(MSGID::S2C_MARCH_NOTIFY, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleCollectionNotify>(MSGID::S2C_COLLECTION_NOTIFY, this, Refuse::Incomplete);
  RegResultReply<CProtoS2CPlayerSpyResp>(c, MSGID::S2C_PLAYER_SPY_RESP, "CSandtablePlayerMgr::HandlePlayerSpy", "ESpyErr");
  c.RegNetMessage<&CSandtablePlayerMgr::HandleSpyNotify>(MSGID::S2C_SPY_NOTIFY, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleSynScoutCooldownMsg>(MSGID::S2C_SPY_CD_SYN, this, Refuse::Incomplete);
  RegResultReply<CProtoS2CStartBaseBattleResp>(c, MSGID::S2C_START_BASE_BATTLE_RESP, "CSandtablePlayerMgr::HandleStartBaseBattle", "EAttackErr");
  c.RegNetMessage<&CSandtablePlayerMgr::HandleTransport>(MSGID::S2C_LAUNCH_TRANSPORT_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleTransportLaunch>(MSGID::S2C_NOTIFY_TRANSPORT_LAUNCH, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleTransportUpdate>(MSGID::S2C_UPDATE_TRANSPORT, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleDelTransport>(MSGID::S2C_DEL_TRANSPORT, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleAddEarlyWarning>(MSGID::S2C_ADD_EARLY_WARNING, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleDelEarlyWarning>(MSGID::S2C_DEL_EARLY_WARNING, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleLookupEarlyWarning>(MSGID::S2C_LOOKUP_EARLY_WARNING_RESP, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleAttackNest>(MSGID::S2C_ATTACK_MAP_ENEMY_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CSandtablePlayerMgr::UpdateNest>(MSGID::S2C_SYN_MAP_ENEMY_INFO, this, Refuse::Incomplete);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleDeliveryPos>(MSGID::S2C_MAP_DELIVERY_TO_POSITION_RESP, this, Refuse::Incomplete, false);
  c.RegNetMessage<&CSandtablePlayerMgr::HandleDeliveryRandom>(MSGID::S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP, this, Refuse::Incomplete, false);
}

CSandtablePlayerMgr::~CSandtablePlayerMgr() {
  if (!g_game_client) return;
  // This list mirrors the constructor's registrations. An id left out would leave the client with
  // a handler bound to a destroyed manager.
  for (int id : {MSGID::S2C_CHECK_COLLECTION_RESP, MSGID::S2C_START_COLLECTION_RESP, MSGID::S2C_STOP_COLLECTION_RESP,
                 MSGID::S2C_MARCH_ACCELERATE_RESP, MSGID::S2C_MARCH_RECALL_RESP, MSGID::S2C_MARCH_NOTIFY,
                 MSGID::S2C_COLLECTION_NOTIFY, MSGID::S2C_PLAYER_SPY_RESP, MSGID::S2C_SPY_NOTIFY,
                 MSGID::S2C_SPY_CD_SYN, MSGID::S2C_START_BASE_BATTLE_RESP, MSGID::S2C_LAUNCH_TRANSPORT_RESP,
                 MSGID::S2C_NOTIFY_TRANSPORT_LAUNCH, MSGID::S2C_UPDATE_TRANSPORT, MSGID::S2C_DEL_TRANSPORT,
                 MSGID::S2C_ADD_EARLY_WARNING, MSGID::S2C_DEL_EARLY_WARNING, MSGID::S2C_LOOKUP_EARLY_WARNING_RESP,
                 MSGID::S2C_ATTACK_MAP_ENEMY_RESP, MSGID::S2C_SYN_MAP_ENEMY_INFO,
                 MSGID::S2C_MAP_DELIVERY_TO_POSITION_RESP, MSGID::S2C_MAP_ACTIVE_RANDOM_DELIVERY_RESP})
    g_game_client->UnregNetMessage(id);
}

// The warnings and their details are both keyed by type and uid together. Adding, deleting,
// looking up and IsNecessaryMarch all build the key here, so a change of format stays consistent
// among them.
std::string CSandtablePlayerMgr::CombineEarlyWarningId(int32_t type, std::string_view uid) {
  return world_record::EarlyWarningKey(type, uid);
}

// Loads the state sent at login without sounds or events, which is why it uses the Process methods
// and not the handlers. The tables are not cleared first: an entry with the same id is replaced,
// and others stay.
void CSandtablePlayerMgr::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& r) {
  for (const CProtoMarchDetails& m : r.MarchDetails) {
    auto march = std::make_shared<CSandtablePlayerMarchInfo>(m);
    // std::move is only a cast here. The pointer is emptied inside the assignment, after
    // march->uid has been read for the key.
    table_march_info[march->uid] = std::move(march);
  }
  for (const CProtoCollectionDetails& d : r.CollectionDetails) {
    auto gathering = std::make_shared<CSandtablePlayerCollection>(d);
    collection_info[gathering->GetUid()] = std::move(gathering);
  }
  for (const CProtoS2CSpySyn& run : r.SpyList.S2CSpySyn) ProcessScoutMsg(run);
  for (const CProtoTransportData& t : r.TransportList.TransportData) ProcessTranspotMsg(t);
  // The key is the role id that CanScoutRole later asks about. A start time that cannot be read as
  // a number is stored as 0.
  for (const CProtoS2CSpyCd& cd : r.SpyCdList.S2CSpyCd)
    table_scout_start_time[Id(cd.RoleId)] = world_record::U64Value(world_record::U64Text(cd.StartTime)).value_or(0);
  for (const CProtoEarlyWarningInfo& w : r.EarlyWarningInfo) AddEarlyWarning(w);
  SetNestInfo(r.MapEnemy);
}

// Stores a new object under the run's uid and replaces an earlier one. Code still holding the old
// pointer keeps the old data and must look the run up again to see the change.
void CSandtablePlayerMgr::ProcessScoutMsg(const CProtoS2CSpySyn& run) {
  auto scout = std::make_shared<CSandtableScoutInfo>(run);
  table_scout_info[scout->uid] = std::move(scout);
}

// Like a scout run, a transport is replaced as a whole, so launch and update messages can share
// this path.
void CSandtablePlayerMgr::ProcessTranspotMsg(const CProtoTransportData& data) {
  auto transport = std::make_shared<CSandtableTransportInfo>(data);
  table_transport_info[transport->uid] = std::move(transport);
}

void CSandtablePlayerMgr::AddEarlyWarning(const CProtoEarlyWarningInfo& info) {
  const std::string key = CombineEarlyWarningId(info.Type.value_or(0), world_record::U64Text(info.Uid));
  // Indexing creates an empty slot for a new key, and it is filled at once so that no null stays
  // in the table. A known warning is updated in place, so code holding its pointer sees the new
  // data, unlike marches, scouts and transports.
  WarningPtr& warning = table_early_warning[key];
  if (!warning) warning = std::make_shared<CSandtableEarlyWarning>();
  warning->InitFromMsg(info);
}

// The previous object is dropped, not edited. A caller that keeps the old pointer goes on seeing
// the earlier nest.
void CSandtablePlayerMgr::SetNestInfo(const CProtoMapEnemy& enemy) { nest_info = std::make_shared<CNestInfo>(enemy); }

// ---- Requests ----

void CSandtablePlayerMgr::SendCheckCollection(uint64_t point_id) {
  // When another point is asked about, the data of the previous one must not linger while the
  // reply is awaited. The player's own gathering at the new point stands in if there is one,
  // otherwise null. For the same point the old data stays until HandleCheckCollection replaces it.
  if (check_collection && check_collection->GetUid() != point_id) check_collection = GetCollectionInfoById(std::to_string(point_id));
  CProtoC2SCheckCollection request;
  request.CollectionId = std::to_string(point_id);
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_CHECK_COLLECTION, request);
}

// The reply to this request can only show a tip. The gathering itself enters collection_info
// through HandleCollectionNotify, so callers should not expect it there when this returns.
void CSandtablePlayerMgr::SendStartCollection(uint64_t point_id, int32_t army_id, int32_t hostility) {
  CProtoC2SStartCollection request;
  request.CollectionId = std::to_string(point_id);
  request.ArmyId = army_id;
  request.Hostility = hostility;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_START_COLLECTION, request);
}

void CSandtablePlayerMgr::SendStopCollection(uint64_t point_id) {
  CProtoC2SStopCollection request;
  request.CollectionId = std::to_string(point_id);
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_STOP_COLLECTION, request);
}

// The march in the table is left as it is. Its new timing is seen only when HandleMarchNotify
// stores a fresh object for the id.
void CSandtablePlayerMgr::SendMarchAccelerate(const std::string& march_id, int32_t item_id) {
  CProtoC2SMarchAccelerate request;
  request.Id = march_id;
  request.ItemId = item_id;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_MARCH_ACCELERATE, request);
}

void CSandtablePlayerMgr::SendMarchRecall(const std::string& march_id) {
  CProtoC2SMarchRecall request;
  request.Id = march_id;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_MARCH_RECALL, request);
}

// Nothing is tested here before sending. A refusal such as code 3, out_of_range, comes back in the
// reply and is shown from the EAttackErr table.
void CSandtablePlayerMgr::SendStartBaseBattle(const std::string& function_id, int32_t x, int32_t y, int32_t army_id) {
  CProtoC2SStartBaseBattle request;
  request.FunctionId = function_id;
  request.X = x;
  request.Y = y;
  request.ArmyId = army_id;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_START_BASE_BATTLE, request);
}

void CSandtablePlayerMgr::SendPlayerSpy(int32_t point_type, const std::string& function_id, int32_t x, int32_t y) {
  CProtoC2SPlayerSpy request;
  // The point type travels as one byte, so it must lie between 0 and 255; 256 would be sent as 0.
  request.PointType = static_cast<uint8_t>(point_type);
  request.FunctionId = function_id;
  request.X = x;
  request.Y = y;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_PLAYER_SPY, request);
}

// The amounts go out as given. Limits are answered by the server: code 9 in ETransportErr, for
// example, shows transport_over_max. On success HandleTransport stores the transport that the
// reply carries.
void CSandtablePlayerMgr::SendTransport(const STransportTarget& target) {
  CProtoC2SLaunchTransport request;
  request.TargetRole = target.role_id;
  request.TarPosX = target.x;
  request.TarPosY = target.y;
  request.Res1 = target.res_1;
  request.Res2 = target.res_2;
  request.Res3 = target.res_3;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_LAUNCH_TRANSPORT, request);
}

// The enemy is named by its tid and cell, not by the stored nest_info, so the caller chooses the
// values. HandleAttackNest receives the answer.
void CSandtablePlayerMgr::SendAttackNest(int32_t army_id, int32_t tid, int32_t x, int32_t y) {
  CProtoC2SAttackMapEnemy request;
  request.ArmyId = army_id;
  request.MapEnemy.Tid = tid;
  request.MapEnemy.PosX = x;
  request.MapEnemy.PosY = y;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::C2S_ATTACK_MAP_ENEMY, request);
}

// The answer arrives later in HandleLookupEarlyWarning, which stores the details and announces
// them by event; nothing can be read when this returns.
void CSandtablePlayerMgr::LookupEarlyWarning(int32_t type, const std::string& uid) {
  CProtoCS2LookupEarlyWarning request;
  request.Type = type;
  request.Uid = uid;
  if (g_game_client) g_game_client->SendNetMessage(MSGID::CS2_LOOKUP_EARLY_WARNING, request);
}

// ---- Handlers ----

void CSandtablePlayerMgr::HandleCheckCollection(const CProtoS2CCheckCollectionResp* reply, int) {
  // A missing result becomes -1 and is dropped like a refusal, so check_collection changes only on
  // an explicit 0. No tip is shown.
  if (!reply || reply->Result.value_or(-1) != 0) return;
  check_collection = std::make_shared<CSandtablePlayerCollection>(reply->CollectionDetails);
  Raise(EVTID::SANDTABLE_CHECK_COLLECTION_UPDATE);
}

void CSandtablePlayerMgr::HandleMarchNotify(const CProtoS2CMarchNotify* push, int) {
  if (!push) return;
  const std::string id = Id(push->MarchDetails.MarchBaseInfo.ID);
  // A missing or unknown update type matches neither branch: the table is left alone, yet the
  // event below is still raised.
  const std::optional<EMapUpdateType> kind = world_record::NoticeUpdate(push->UpdateType.value_or(-1));
  if (kind == EMapUpdateType::Update) {
    table_march_info[id] = std::make_shared<CSandtablePlayerMarchInfo>(push->MarchDetails);
    if (InMain()) g_fnPlaySandtableSound(ESandtableSound::NewMarch);
  } else if (kind == EMapUpdateType::Delete) {
    auto it = table_march_info.find(id);
    // Deleting an unknown march ends here, with no sound and no event, because nothing has
    // changed.
    if (it == table_march_info.end()) return;
    // The type is copied before the erase, which invalidates the iterator and may destroy the
    // march. It is still needed to choose the sound.
    const auto type = static_cast<EMapMarchType>(it->second->march_type);
    table_march_info.erase(it);
    // A return to base is heard in every game state, but the end of a march to a collection point
    // only in the main state.
    if (type == EMapMarchType::ReturnBase || (type == EMapMarchType::Collection && InMain()))
      g_fnPlaySandtableSound(ESandtableSound::Arrived);
  }
  Raise(EVTID::SANDTABLE_MARCH_UPDATE);
}

void CSandtablePlayerMgr::HandleCollectionNotify(const CProtoS2CCollectionNotify* push, int) {
  if (!push) return;
  const CProtoCollectionDetails& d = push->CollectionDetails;
  // The table is keyed by number while the message carries text, so the id is parsed first.
  // GetCollectionInfoById does the same with the text it is given.
  const uint64_t point = world_record::U64Value(d.MapInfo.FunctionID.value_or("")).value_or(0);
  const std::optional<EMapUpdateType> kind = world_record::NoticeUpdate(push->UpdateType.value_or(-1));
  if (kind == EMapUpdateType::Update)
    collection_info[point] = std::make_shared<CSandtablePlayerCollection>(d);
  else if (kind == EMapUpdateType::Delete)
    collection_info.erase(point);
  Raise(EVTID::SANDTABLE_COLLECTION_UPDATE);
}

void CSandtablePlayerMgr::HandleSpyNotify(const CProtoS2CSpySyn* push, int) {
  if (!push) return;
  if (InMain()) g_fnPlaySandtableSound(ESandtableSound::NewMarch);
  ProcessScoutMsg(*push);
}

void CSandtablePlayerMgr::HandleSynScoutCooldownMsg(const CProtoS2CSpyCd* push, int) {
  if (!push) return;
  table_scout_start_time[Id(push->RoleId)] = world_record::U64Value(world_record::U64Text(push->StartTime)).value_or(0);
}

// Common end of the launch reply and of the launch and update pushes, so each of them plays the
// sound in the main state. The transport is stored before the event, so that listeners find the
// new data.
void CSandtablePlayerMgr::TransportNotify(const CProtoTransportData& data) {
  if (InMain()) g_fnPlaySandtableSound(ESandtableSound::NewMarch);
  ProcessTranspotMsg(data);
  Raise(EVTID::SANDTABLE_TRANSPORT_UPDATE);
}

void CSandtablePlayerMgr::HandleTransport(const CProtoS2CLaunchTransportResp* reply, int) {
  // A refusal has already shown its tip inside CheckResult, and the transport data in such a reply
  // is not stored.
  if (!reply || !CheckResult("ETransportErr", reply->Result.value_or(0))) return;
  TransportNotify(reply->TransportData);
}

void CSandtablePlayerMgr::HandleTransportLaunch(const CProtoS2CNotifyTransportLaunch* push, int) {
  if (push) TransportNotify(push->TransportData);
}

void CSandtablePlayerMgr::HandleTransportUpdate(const CProtoS2CUpdateTransport* push, int) {
  if (push) TransportNotify(push->TransportData);
}

void CSandtablePlayerMgr::HandleDelTransport(const CProtoS2CDelTransport* push, int) {
  if (!push) return;
  // Erasing an unknown uid does nothing, and the event is raised either way.
  table_transport_info.erase(Id(push->TransportUid));
  Raise(EVTID::SANDTABLE_TRANSPORT_UPDATE);
}

void CSandtablePlayerMgr::HandleAddEarlyWarning(const CProtoS2CAddEarlyWarning* push, int) {
  if (!push) return;
  // The alarm plays once for the whole push, however many warnings it holds, and in any game
  // state. An empty push is silent.
  if (!push->EarlyWarningInfo.empty()) g_audio.fnPlaySfx("/sound/warning.wav");
  for (const CProtoEarlyWarningInfo& info : push->EarlyWarningInfo) AddEarlyWarning(info);
}

void CSandtablePlayerMgr::HandleDelEarlyWarning(const CProtoS2CDelEarlyWarning* push, int) {
  if (!push) return;
  table_early_warning.erase(CombineEarlyWarningId(push->Type.value_or(0), world_record::U64Text(push->Uid)));
}

void CSandtablePlayerMgr::HandleLookupEarlyWarning(const CProtoS2CLookupEarlyWarningResp* reply, int) {
  if (!reply || !CheckResult("EnumLookupEarlyWarningErr", reply->Result.value_or(0))) return;
  const int32_t type = reply->Type.value_or(0);
  const std::string uid = Id(reply->Uid);
  const std::string key = CombineEarlyWarningId(type, uid);
  // The details are kept apart from the warning itself under the same key. A repeated lookup
  // refills the existing object, so a holder of the pointer sees the newer report.
  DetailsPtr& details = map_early_warning_details[key];
  if (!details) details = std::make_shared<CEarlyWarningDetails>();
  details->SetData(*reply);
  // Raised after the data is set, because a listener may fetch the report by the key it is given,
  // through GetEarlyWarningDetails.
  Raise(EVTID::EARLY_WARNING_REPORT_OPEN, engine::Args(type, uid, key));
}

void CSandtablePlayerMgr::HandleAttackNest(const CProtoS2CAttackMapEnemyResp* reply, int) {
  if (reply && CheckResult("EAttackNestErr", reply->Result.value_or(0))) Raise(EVTID::SANDTABLE_NEST_BATTLE_END);
}

void CSandtablePlayerMgr::UpdateNest(const CProtoS2CSynMapEnemyInfo* push, int) {
  if (!push) return;
  // The nest is stored in every state, but the map is refreshed only in the main state. Elsewhere
  // the stored value waits for a reader such as g_fnGotoNest.
  SetNestInfo(push->MapEnemy);
  if (InMain())
    if (CGameStateMain* main = g_fnGetMainState()) main->UpdateNestInfo();
}

// ---- Lookups ----

std::vector<CSandtablePlayerMgr::MarchPtr> CSandtablePlayerMgr::GetPlayerMarchInfoArray() const {
  // The list is a snapshot of shared pointers: later messages may change the table without
  // disturbing a caller's loop, but the list will not show them.
  std::vector<MarchPtr> list;
  for (const auto& [id, march] : table_march_info) list.push_back(march);
  return list;
}

CSandtablePlayerMgr::MarchPtr CSandtablePlayerMgr::GetMarchInfoById(const std::string& id) const {
  auto it = table_march_info.find(id);
  return it == table_march_info.end() ? nullptr : it->second;
}

// Searches marches, then scouts, then transports, and returns the first match through their common
// base type. If two tables held the same id, the earlier table would win.
std::shared_ptr<CSandtableMarchInfo> CSandtablePlayerMgr::GetMarchInfoByIdFromAll(const std::string& id) const {
  if (MarchPtr march = GetMarchInfoById(id)) return march;
  if (auto it = table_scout_info.find(id); it != table_scout_info.end()) return it->second;
  if (auto it = table_transport_info.find(id); it != table_transport_info.end()) return it->second;
  return nullptr;
}

bool CSandtablePlayerMgr::IsNecessaryMarch(const std::string& id) const {
  // An incoming march known only from an early warning counts too. Its key needs the March type,
  // since the warning table is not keyed by the bare id.
  return table_march_info.count(id) || table_scout_info.count(id) || table_transport_info.count(id) ||
         table_early_warning.count(CombineEarlyWarningId(static_cast<int>(EEarlyWarningType::March), id));
}

CSandtablePlayerMgr::CollectionPtr CSandtablePlayerMgr::GetCollectionInfoById(std::string_view point_id) const {
  const std::optional<uint64_t> key = world_record::U64Value(point_id);
  // Text that is not a number names no point, so it gives null and is not looked up under some
  // default key.
  if (!key) return nullptr;
  auto it = collection_info.find(*key);
  return it == collection_info.end() ? nullptr : it->second;
}

std::vector<CSandtablePlayerMgr::ScoutPtr> CSandtablePlayerMgr::GetScoutInfoArray(bool active_only) const {
  std::vector<ScoutPtr> list;
  // The second value of GetLeftTime is the run's state. Finished runs can stay in the table, so
  // callers that want only those still moving must pass true.
  for (const auto& [id, scout] : table_scout_info)
    if (!active_only || Active(scout->GetLeftTime().second)) list.push_back(scout);
  return list;
}

std::vector<CSandtablePlayerMgr::ScoutPtr> CSandtablePlayerMgr::GetPlayerScoutInfoArray() const {
  std::vector<ScoutPtr> list;
  // The own role is read once before the loop. The table is not limited to the player's own runs,
  // hence the comparison for each entry.
  const std::string own = OwnRole();
  for (const ScoutPtr& scout : GetScoutInfoArray(true))
    if (world_record::SameId(scout->role_id, own)) list.push_back(scout);
  return list;
}

bool CSandtablePlayerMgr::CanScoutRole(const std::string& role_id) const {
  auto it = table_scout_start_time.find(role_id);
  const int64_t interval = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_SPY_INTERVAL, 0).AsInt();
  // A role with no recorded start is passed as nullopt, which keeps never scouted apart from a
  // start time of 0. The server clock is used because the start times come from the server.
  return world_record::SpyCooldownOver(it == table_scout_start_time.end() ? std::nullopt : std::optional(it->second),
                                       interval, Eng().server_clock().Now());
}

std::vector<CSandtablePlayerMgr::TransportPtr> CSandtablePlayerMgr::GetTransportInfoArray(bool active_only) const {
  std::vector<TransportPtr> list;
  // Works as the scout list does: without the active filter, finished transports that have not
  // been deleted are returned as well.
  for (const auto& [id, transport] : table_transport_info)
    if (!active_only || Active(transport->GetLeftTime().second)) list.push_back(transport);
  return list;
}

std::vector<CSandtablePlayerMgr::TransportPtr> CSandtablePlayerMgr::GetPlayerTransportInfoArray() const {
  std::vector<TransportPtr> list;
  const std::string own = OwnRole();
  for (const TransportPtr& transport : GetTransportInfoArray(true))
    if (world_record::SameId(transport->launch_role, own)) list.push_back(transport);
  return list;
}

// Used by CheckDelivery to refuse a teleport. A march or gathering counts as long as it is in its
// table, while scouts and transports count only if they are the player's own and still active.
bool CSandtablePlayerMgr::AnyArmyUnderWay() const {
  return !table_march_info.empty() || !collection_info.empty() || !GetPlayerScoutInfoArray().empty() ||
         !GetPlayerTransportInfoArray().empty();
}

CSandtablePlayerMgr::WarningPtr CSandtablePlayerMgr::GetEarlyWarningInfo(const std::string& key) const {
  auto it = table_early_warning.find(key);
  return it == table_early_warning.end() ? nullptr : it->second;
}

// Null until a lookup for this key has succeeded; a warning in the other table does not by itself
// mean that details exist.
CSandtablePlayerMgr::DetailsPtr CSandtablePlayerMgr::GetEarlyWarningDetails(const std::string& key) const {
  auto it = map_early_warning_details.find(key);
  return it == map_early_warning_details.end() ? nullptr : it->second;
}

bool CSandtablePlayerMgr::MyEarlyWarningUnlock() const {
  constexpr int32_t kWarningTech = 2011;
  const CTechMgr* tech = g_game_client ? g_game_client->mgr_tech.get() : nullptr;
  const auto item = tech ? tech->GetItem(kWarningTech) : nullptr;
  if (!item) return false;
  // Level 0 is enough when the tech can already be upgraded, so the feature opens before the first
  // level is bought. A missing tech manager or item means locked.
  return item->GetLevel() > 0 || item->CanUpgrade();
}

// Distance from the player's base to the target cell divided by the speed, rounded up. A distance
// of 10 at speed 4 gives 2.5 and so returns 3. Callers must read 0 as no estimate too: it also
// stands for an unsupported type, a missing player or base, or an unusable speed.
int64_t CSandtablePlayerMgr::GetMarchTime(EMapMarchType march_type, int32_t x, int32_t y) const {
  if (!g_game_client || !g_game_client->player_attribute) return 0;
  const CPlayerAttribute& player = *g_game_client->player_attribute;
  double speed = 0;
  switch (march_type) {
    case EMapMarchType::Transport:
      speed = static_cast<double>(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_TRANSPORT_SPEED, 0).AsInt());
      break;
    case EMapMarchType::Scout:
      speed = static_cast<double>(g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_SPY_SPEED, 0).AsInt());
      break;
    case EMapMarchType::Attack: speed = player.GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::march_speed); break;
    default: return 0;
  }
  const auto [bx, by] = player.GetBaseGrid();
  // Written as not greater than zero so that a NaN speed is refused along with 0 and negative
  // values, before the division.
  if (!(speed > 0) || !bx || !by) return 0;
  return static_cast<int64_t>(std::ceil(g_fnCalcHexagonMapOffsetGridDistance(*bx, *by, x, y) / speed));
}

bool CSandtablePlayerMgr::TargetIsNovice(const std::string& uid) const {
  const CGameStateMain* main = g_fnGetMainState();
  const CGameStateMain::ObjectPtr spot = main ? main->GetSpot(uid) : nullptr;
  if (!spot) return false;
  // A spot that is neither a base nor a collection point keeps this default as its owner, and the
  // id test below then decides whether the search goes on.
  std::string owner = "0";
  if (const auto* base = dynamic_cast<const CHexaMainBaseObject*>(spot.get()))
    owner = base->GetRoleId();
  else if (const auto* point = dynamic_cast<const CHexaCollectionObject*>(spot.get()))
    owner = point->GetRoleId();
  if (!g_fnIsU64Id(owner) || !g_game_client || !g_game_client->mgr_other_role_info) return false;
  const auto info = g_game_client->mgr_other_role_info->GetInfo(owner);
  // A placeholder whose data has not arrived names no level: not a novice until it does.
  if (!info || !info->IsValid() || !info->base_level) return false;
  // Base level 1 or lower is a novice, so level 2 is the first that is not. Each failed lookup
  // above answers false, so an unknown target is not reported as a novice.
  return *info->base_level <= 1;
}

// Acts only when the changed point is the one being checked. If it is still on the map, fresh data
// is requested and the event follows with the reply. If it has gone, there is nothing to ask for,
// so the event is raised directly.
void CSandtablePlayerMgr::UpdateCheckCollection(const std::string& point_id) {
  const std::optional<uint64_t> id = world_record::U64Value(point_id);
  if (!check_collection || !id || *id != check_collection->GetUid()) return;
  const CGameStateMain* main = g_fnGetMainState();
  if (main && main->GetSpot(point_id))
    SendCheckCollection(*id);
  else
    Raise(EVTID::SANDTABLE_CHECK_COLLECTION_UPDATE);
}

namespace sandtable_player_mgr {
void Init() {
  // The client owns the manager. Without a client none is built, which is why g_fnGotoNest tests
  // for a null manager.
  if (g_game_client) g_game_client->mgr_sandtable_player.reset(std::make_unique<CSandtablePlayerMgr>());
}
}  // namespace sandtable_player_mgr

}  // namespace game

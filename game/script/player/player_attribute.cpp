/*
 * Holds the player's own figures as the server last sent them and works out the values that depend
 * on them. InitFromGameMessage fills everything on entering the game; later messages overwrite the
 * same fields through the handlers registered in the constructor, and the attribute, property and
 * introduction handlers then raise an event for the screens. Attribute records and property lists
 * both end in CalculateVal, because the display values must follow either change. Resource stocks
 * are not ticked: GetResourceAt computes the present amount on each read from the stock, its base
 * time, the rate and a cap taken from the display values.
 */
#include "game/script/player/player_attribute.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/parameter_def.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/hex_grid.h"
#include "game/script/resource_growth.h"

namespace game {

namespace {

// A 64-bit field's decimal text as a number; 0 for none or text that is not a number.
int64_t Number(const msgproto::Scalar<engine::WireKind::N64>& field) {
  if (!field.has_value()) return 0;
  const std::string& text = field.value();
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed: "12" gives 12, but "12a", an empty text or a number beyond 64
  // bits gives 0.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : 0;
}

// Stock, base time, rate and the display id of the cap of each resource kind, with its currency
// kind and icon.
struct ResourceKind {
  // One of the two stock pointers is set and the other is null, since the reserve is kept in 32
  // bits and the other stocks in 64; GetResourceAt picks by that.
  int64_t CPlayerAttribute::*stock64;
  int32_t CPlayerAttribute::*stock32;
  int64_t CPlayerAttribute::*base_time;
  int32_t CPlayerAttribute::*rate;
  int cap_display;
  ECurrencyType currency;
  std::string_view icon;
};

const ResourceKind* KindOf(int kind) {
  // The rows must stay in the order of the kinds, because a row is picked by kind - 1: kind 1 is
  // the first row, kind 4 the reserve.
  static const ResourceKind kKinds[] = {
      {&CPlayerAttribute::res_1, nullptr, &CPlayerAttribute::res_1_last_time, &CPlayerAttribute::res_1_inc,
       ZPlayerPropertiesDisplay::actual_storage_1_production, ECurrencyType::Resource1, CPlayerAttribute::GetCrystalIcon()},
      {&CPlayerAttribute::res_2, nullptr, &CPlayerAttribute::res_2_last_time, &CPlayerAttribute::res_2_inc,
       ZPlayerPropertiesDisplay::actual_storage_2_production, ECurrencyType::Resource2, CPlayerAttribute::GetGasIcon()},
      {&CPlayerAttribute::res_3, nullptr, &CPlayerAttribute::res_3_last_time, &CPlayerAttribute::res_3_inc,
       ZPlayerPropertiesDisplay::actual_storage_3_production, ECurrencyType::Resource3, CPlayerAttribute::GetMetalIcon()},
      {nullptr, &CPlayerAttribute::reserve, &CPlayerAttribute::reserve_last_time, &CPlayerAttribute::reserve_inc,
       ZPlayerPropertiesDisplay::reserve, ECurrencyType::Reserve, CPlayerAttribute::GetReserveIcon()},
  };
  if (kind < static_cast<int>(EResourceInBackpackType::Res1) || kind > static_cast<int>(EResourceInBackpackType::Reserve))
    return nullptr;
  return &kKinds[kind - 1];
}

// The entry of an id in a table keyed by 32-bit ids; none for an id outside them.
template <class T>
const T* FindById(const std::map<int, std::unique_ptr<T>>& table, int64_t id) {
  // Checked before the cast, which would otherwise wrap: 4294967297 would turn into 1 and find
  // another id's entry.
  if (id < INT32_MIN || id > INT32_MAX) return nullptr;
  auto it = table.find(static_cast<int>(id));
  return it == table.end() ? nullptr : it->second.get();
}

// One reader for the whole program, not one per player object; null until SetCommandPost is
// called.
CPlayerAttribute::ReadCommandPost g_command_post = nullptr;

}  // namespace

// Rounds a time down to the full local hour: at 13:45:30 local it takes off 45 * 60 + 30 = 2730
// seconds and gives 13:00:00. The result is held at 0 or above, which matters for a create time of
// 0 in a zone with a half-hour offset, where 1800 would be taken off.
int64_t g_fnDayPassTime(int64_t create_time) {
  const std::time_t t = static_cast<std::time_t>(create_time);
  std::tm local{};
  if (!localtime_r(&t, &local)) return std::max<int64_t>(0, create_time);
  return std::max<int64_t>(0, create_time - local.tm_min * 60 - local.tm_sec);
}

std::string g_fnDailyRefreshText(int64_t day_pass_time) {
  const std::time_t t = static_cast<std::time_t>(day_pass_time);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "00:00";
  char text[8];
  // Only the hour is printed; a time from g_fnDayPassTime lies on a full local hour, so no minutes
  // are lost. The five characters and the terminator fit the buffer of eight.
  std::snprintf(text, sizeof text, "%02d:00", local.tm_hour);
  return text;
}

bool g_fnIsInMarchDistance(double distance) {
  // The limit itself still counts as within range.
  return distance <= g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_MARCH_MAX_DISTANCE, 0).AsInt();
}

CPlayerAttribute::CPlayerAttribute() {
  const int64_t now = Eng().server_clock().Now();
  // The base times begin at the server's present, so that no growth is counted from time 0 before
  // the first record arrives.
  res_1_last_time = res_2_last_time = res_3_last_time = reserve_last_time = tili_last_time = now;
  if (!g_game_client) return;
  CGameClient& client = *g_game_client;
  client.RegNetMessage<&CPlayerAttribute::HandleSynAttribute>(MSGID::S2C_PLAYER_ATTR_SYN, this, Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::HandleSynProperties>(MSGID::S2C_SYN_PLAYER_PROPERTIES_INFO, this,
                                                   Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::SynIntroduction>(MSGID::S2C_PLAYER_INTRO_SYN, this, Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::SynAlliance>(MSGID::S2C_SYN_PLAYER_ALLIANCE, this, Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::HandleServerTime>(MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP, this,
                                                            Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::HandleAddRoleHatred>(MSGID::S2C_ADD_ROLE_HATRED, this, Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::HandleDelRoleHatred>(MSGID::S2C_DEL_ROLE_HATRED, this, Refuse::Incomplete);
  client.RegNetMessage<&CPlayerAttribute::HandleTiliBuy>(MSGID::S2C_BUY_TILI_RESP, this, Refuse::Incomplete, false);
  client.RegNetMessage<&CPlayerAttribute::HandleReceiveVipRewards>(MSGID::S2C_RECEIVE_VIP_REWARD_RESP, this,
                                                      Refuse::Incomplete, false);
}

CPlayerAttribute::~CPlayerAttribute() = default;


// The order matters. The property tables must be built before HandleSynProperties, which fills
// existing entries and skips ids it cannot find. On the first call the display table is still
// empty when HandleInitAttribute runs CalculateVal, so the display values first come from the
// CalculateVal behind HandleSynProperties, by which time the production rates are set.
void CPlayerAttribute::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  role_id = reply.RoleID.value_or("0");
  create_time = reply.CreateTime.value_or(0);
  day_pass_time = g_fnDayPassTime(create_time);
  HandleInitAttribute(reply.Attribute);
  HandleSynVipRewards(reply.VipRewardList);
  GetPlayerPropertiesWOV();
  GetPlayerPropertiesDisplayWOV();
  HandleSynProperties(&reply.PlayerPropertiesList);
  intro = reply.PlayerIntro.Intro.value_or("");
  SynAlliance(&reply.S2CSynPlayerAlliance);
  for (const CProtoRoleHatred& hatred : reply.RoleHatred) HandleAddRoleHatred(&hatred);
}

// Treats the record as a full snapshot, not a patch: a field the record left out is set to 0 or to
// no text, and does not keep its earlier value. It raises no event itself; HandleSynAttribute does
// so after it, and on entering the game the event comes from HandleSynProperties.
void CPlayerAttribute::HandleInitAttribute(const CProtoAttribute& r) {
  name = r.Name.value_or("");
  bind_name = r.BindName.value_or(0);
  face_id = r.FaceId.value_or(0);
  level = r.Level.value_or(0);
  exp = r.Exp.value_or(0);
  gold = Number(r.Gold);
  diamond_sys = Number(r.DiamondSys);
  diamond_buy = Number(r.DiamondBuy);
  res_1 = Number(r.Res1);
  res_2 = Number(r.Res2);
  res_3 = Number(r.Res3);
  res_1_inc = r.Res1Inc.value_or(0);
  res_2_inc = r.Res2Inc.value_or(0);
  res_3_inc = r.Res3Inc.value_or(0);
  res_1_time_offset = r.Res1TimeOffset.value_or(0);
  res_2_time_offset = r.Res2TimeOffset.value_or(0);
  res_3_time_offset = r.Res3TimeOffset.value_or(0);
  SetTiliFromRecord(r.TiliVal.value_or(0));
  tili_inc = r.TiliInc.value_or(0);
  tili_time_offset = r.TiliTimeOffset.value_or(0);
  development_val = Number(r.DevelopmentVal);
  kill_enemy_count = Number(r.KillEnemyCount);
  power_val = Number(r.PowerVal);
  reserve = r.Reserve.value_or(0);
  reserve_inc = r.ReserveInc.value_or(0);
  reserve_time_offset = r.ReserveTimeOffset.value_or(0);
  // From here on both coordinates hold a value, 0 when the record has none, so IsGridInMarchRange
  // no longer stops at its test for a missing base.
  base_grid_x = r.WorldX.value_or(0);
  base_grid_y = r.WorldY.value_or(0);
  // Each time offset of the record is taken as the base time of the stock from the same record.
  // Stock and base time must change together, as growth is counted on top of the one from the
  // other; a new stock with an old base time would count the same growth twice.
  res_1_last_time = res_1_time_offset;
  res_2_last_time = res_2_time_offset;
  res_3_last_time = res_3_time_offset;
  tili_last_time = tili_time_offset;
  reserve_last_time = reserve_time_offset;
  // Must follow the rates above, which CalculateVal reads for the three production values.
  CalculateVal();
  HandleSynVipLevel(r);
  total_recharge_money = Number(r.TotalRechargeMoney);
}

void CPlayerAttribute::HandleSynAttribute(const CProtoAttribute* record, int) {
  if (!record) return;
  HandleInitAttribute(*record);
  Raise(EVTID::PLAYER_ATTRIBUTE_UPDATE);
}

void CPlayerAttribute::HandleServerTime(const CProtoLogic2ClientAskServerTimeResp* record, int) {
  if (!record || !record->Time.has_value()) return;
  // Resource amounts are computed against this clock, so setting it also moves what GetResource
  // returns. A record without a time leaves the clock as it is.
  Eng().server_clock().Set(record->Time.value());
}

void CPlayerAttribute::SetIntroduction(const CProtoPlayerIntro& record) { intro = record.Intro.value_or(""); }

void CPlayerAttribute::SynIntroduction(const CProtoPlayerIntro* record, int) {
  if (!record) return;
  SetIntroduction(*record);
  Raise(EVTID::PLAYER_INTRO_UPDATE);
}

std::string CPlayerAttribute::GetRoleName() const { return g_fnMakeRoleName(name, bind_name); }

// Faces 0 and -1 have portraits of their own; another id goes into the file name as it is, so 12
// gives "head_12.png".
std::string CPlayerAttribute::GetFaceIcon(int64_t face) {
  if (face == 0) return "/image/icon/hero_head/head_default_1.png";
  if (face == -1) return "/image/icon/hero_head/head_default_2.png";
  return "/image/icon/hero_head/head_" + std::to_string(face) + ".png";
}

std::string CPlayerAttribute::GetFaceIcon(std::string_view face) {
  int64_t id = 0;
  const auto [p, ec] = std::from_chars(face.data(), face.data() + face.size(), id);
  if (face.empty() || ec != std::errc() || p != face.data() + face.size()) {
    Eng().console().Line("CPlayerAttribute_GetFaceIcon: \"" + std::string(face.substr(0, 40)) +
                         "\" is no face id; the first default portrait shows");
    // Needed because the parse may have stored the leading digits: "12a" leaves 12 in id before it
    // is rejected.
    id = 0;
  }
  return GetFaceIcon(id);
}

// The command post's level, when the reader has one, wins over the level of the last attribute
// record and is written back to the field. The field can therefore lag behind until this is
// called, and a new attribute record overwrites it again; callers that need the current level
// should come through here.
int32_t CPlayerAttribute::GetLevel() {
  if (g_command_post)
    if (std::optional<int32_t> post = g_command_post()) level = *post;
  return level;
}

void CPlayerAttribute::SetCommandPost(ReadCommandPost read) { g_command_post = read; }

std::optional<int64_t> CPlayerAttribute::GetResource(int kind) const {
  return GetResourceAt(kind, Eng().server_clock().Now());
}

// Computes the amount at the given time without changing the stock or its base time, so it can be
// asked for any moment and as often as needed. An unknown kind gives nullopt, which callers can
// tell from an amount of 0.
std::optional<int64_t> CPlayerAttribute::GetResourceAt(int kind, int64_t now) const {
  const ResourceKind* k = KindOf(kind);
  if (!k) return std::nullopt;
  const double stock = static_cast<double>(k->stock64 ? this->*(k->stock64) : this->*(k->stock32));
  // The cap comes from the display values, so it is as recent as the last CalculateVal; if the
  // display table has no such id, 0 is passed as the cap.
  return g_fnCalcCurResAt(stock, this->*(k->base_time), this->*(k->rate), GetPropertiesDisplayValById(k->cap_display),
                          now);
}

std::optional<ECurrencyType> CPlayerAttribute::GetResourceCont(int kind) {
  const ResourceKind* k = KindOf(kind);
  return k ? std::optional(k->currency) : std::nullopt;
}

std::optional<std::string_view> CPlayerAttribute::GetResourceIcon(int kind) {
  const ResourceKind* k = KindOf(kind);
  return k ? std::optional(k->icon) : std::nullopt;
}

bool CPlayerAttribute::IsGridInMarchRange(int x, int y) const {
  // Until the base position is known, no grid is in range.
  if (!base_grid_x || !base_grid_y) return false;
  const double distance = g_fnCalcHexagonMapOffsetGridDistance(*base_grid_x, *base_grid_y, x, y);
  return g_fnIsInMarchDistance(distance);
}

std::string CPlayerAttribute::GetInvitationCode() const { return Eng().net_login().CodeFromRoleId(role_id); }

bool CPlayerAttribute::CheckInvitationCode(std::string_view code) {
  const std::string id = Eng().net_login().RoleIdFromCode(code);
  // A code is accepted when it decodes to a role id other than "0"; the id itself is not handed
  // back.
  return !id.empty() && id != "0";
}

// ---------------------------------------------------------------- properties

void CPlayerAttribute::GetPlayerPropertiesWOV() {
  if (!wov_player_properties) return;
  const int rows = wov_player_properties->GetRowCount().value_or(0);
  for (int row = 1; row <= rows; ++row)
    if (std::optional<int64_t> id = wov_player_properties->GetRowId(row))
      arr_player_properties[static_cast<int>(*id)] = std::make_unique<CPlayerPropertiesInfo>(static_cast<int>(*id));
}

void CPlayerAttribute::GetPlayerPropertiesDisplayWOV() {
  if (!wov_player_properties_display) return;
  const int rows = wov_player_properties_display->GetRowCount().value_or(0);
  // A row that cannot be read is skipped; the others are still built, each from its whole record
  // and not just from its id.
  for (int row = 1; row <= rows; ++row)
    if (WovRecordPtr record = wov_player_properties_display->GetRowDataSafe(row))
      arr_player_properties_display[static_cast<int>(record->id())] = std::make_unique<CPlayerPropertiesDisplay>(*record);
}

// A null list is allowed: it recomputes the display values from the properties already held, and
// the event is raised in that case too.
void CPlayerAttribute::HandleSynProperties(const CProtoPlayerPropertiesList* list, int) {
  if (list) {
    SetProperties(*list);
  } else {
    CalculateVal();
  }
  Raise(EVTID::PLAYER_ATTRIBUTE_UPDATE);
}

// Unlike an attribute record this is a patch: properties the list does not name keep their values.
// Entries without an id, or with an id the property table lacks, are passed over, so a message
// cannot add properties.
void CPlayerAttribute::SetProperties(const CProtoPlayerPropertiesList& list) {
  for (const CProtoPlayerProperties& entry : list.PlayerProperties) {
    if (!entry.PropertyId.has_value()) continue;
    auto it = arr_player_properties.find(entry.PropertyId.value());
    if (it != arr_player_properties.end()) it->second->InitFromGameMessage(entry);
  }
  // Once after the loop, so the display values are computed from the complete new set and not from
  // a half-applied one.
  CalculateVal();
}

// Recomputes the display values in place. The three production values also take the player's
// current rate as input, so code that changes res_1_inc, res_2_inc or res_3_inc has to call this
// afterwards, or the values shown stay behind.
void CPlayerAttribute::CalculateVal() {
  for (auto& [id, display] : arr_player_properties_display) {
    switch (id) {
      case ZPlayerPropertiesDisplay::actual_resource_1_production: display->CalculateValue(res_1_inc); break;
      case ZPlayerPropertiesDisplay::actual_resource_2_production: display->CalculateValue(res_2_inc); break;
      case ZPlayerPropertiesDisplay::actual_resource_3_production: display->CalculateValue(res_3_inc); break;
      default: display->CalculateValue();
    }
  }
}

// The entry belongs to the map, so use the pointer at once and do not keep it; null for an unknown
// id.
const CPlayerPropertiesInfo* CPlayerAttribute::GetPropertiesInfoById(int64_t property_id) const {
  return FindById(arr_player_properties, property_id);
}

int64_t CPlayerAttribute::GetPropertiesValById(int64_t property_id) const {
  const CPlayerPropertiesInfo* info = GetPropertiesInfoById(property_id);
  // An unknown property reads as 0, the same as one whose value is 0; use GetPropertiesInfoById to
  // tell them apart.
  return info ? info->GetVal() : 0;
}

const CPlayerPropertiesDisplay* CPlayerAttribute::GetPropertiesDisplayInfoById(int64_t display_id) const {
  return FindById(arr_player_properties_display, display_id);
}

double CPlayerAttribute::GetPropertiesDisplayValById(int64_t display_id) const {
  const CPlayerPropertiesDisplay* display = GetPropertiesDisplayInfoById(display_id);
  return display ? display->GetValue() : 0;
}

std::string CPlayerAttribute::GetPropertiesDisplayUnitValById(int64_t display_id) const {
  const CPlayerPropertiesDisplay* display = GetPropertiesDisplayInfoById(display_id);
  return display ? display->GetUnitValue() : std::string();
}

// An id counts as set when it is present, not empty and not "0", the text that stands for none:
// "15" is set, while "0", "" and nullopt are not.
bool g_fnIsSetId(const std::optional<std::string>& id) { return id && !id->empty() && *id != "0"; }

namespace player_attribute {
void Init() {
  // The constructor runs first and registers its handlers on the client, and only then is the
  // object handed over to it.
  if (g_game_client) g_game_client->player_attribute.reset(std::make_unique<CPlayerAttribute>());
}
}  // namespace player_attribute

}  // namespace game

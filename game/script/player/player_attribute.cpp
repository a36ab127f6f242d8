#include "game/script/player/player_attribute.h"

#include <charconv>
#include <ctime>

#include "engine/core/engine.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_client.h"
#include "game/script/stand_ins/player.h"

namespace game {

namespace {

engine::Engine& Eng() { return engine::Engine::Get(); }

// A 64-bit field's decimal text as a number; 0 for none or text that is not a number.
int64_t Number(const msgproto::Scalar<engine::WireKind::N64>& field) {
  if (!field.has_value()) return 0;
  const std::string& text = field.value();
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : 0;
}

}  // namespace

int64_t g_fnDayPassTime(int64_t create_time) {
  const std::time_t t = static_cast<std::time_t>(create_time);
  std::tm local{};
  if (!localtime_r(&t, &local)) return std::max<int64_t>(0, create_time);
  return std::max<int64_t>(0, create_time - local.tm_min * 60 - local.tm_sec);
}

CPlayerAttribute::CPlayerAttribute() {
  const int64_t now = Eng().server_clock().Now();
  res_1_last_time = res_2_last_time = res_3_last_time = reserve_last_time = tili_last_time = now;
  if (g_game_client)
    g_game_client->RegNetMessage<CProtoLogic2ClientAskServerTimeResp>(MSGID::LOGIC_2_CLIENT_ASK_SERVER_TIME_RESP, this,
                                                                     &CPlayerAttribute::HandleServerTime);
}

void CPlayerAttribute::InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply) {
  role_id = reply.RoleID.value_or("0");
  create_time = reply.CreateTime.value_or(0);
  day_pass_time = g_fnDayPassTime(create_time);
  HandleInitAttribute(reply.Attribute);
  stand_ins::PlayerSynVipRewards(*this, reply.VipRewardList);
  stand_ins::PlayerSynProperties(*this, reply.PlayerPropertiesList);
  intro = reply.PlayerIntro.Intro.value_or("");
  stand_ins::PlayerSynAlliance(*this, reply.S2CSynPlayerAlliance);
  for (const CProtoRoleHatred& hatred : reply.RoleHatred) stand_ins::PlayerAddRoleHatred(*this, hatred);
}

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
  stand_ins::PlayerStaminaFromRecord(*this, r);
  development_val = Number(r.DevelopmentVal);
  kill_enemy_count = Number(r.KillEnemyCount);
  power_val = Number(r.PowerVal);
  reserve = r.Reserve.value_or(0);
  reserve_inc = r.ReserveInc.value_or(0);
  reserve_time_offset = r.ReserveTimeOffset.value_or(0);
  base_grid_x = r.WorldX.value_or(0);
  base_grid_y = r.WorldY.value_or(0);
  res_1_last_time = res_1_time_offset;
  res_2_last_time = res_2_time_offset;
  res_3_last_time = res_3_time_offset;
  tili_last_time = tili_time_offset;
  reserve_last_time = reserve_time_offset;
  stand_ins::PlayerValuesAndVipFromRecord(*this, r);
  total_recharge_money = Number(r.TotalRechargeMoney);
}

void CPlayerAttribute::HandleServerTime(const CProtoLogic2ClientAskServerTimeResp* record, int) {
  if (!record || !record->Time.has_value()) return;
  Eng().server_clock().Set(record->Time.value());
}

std::string CPlayerAttribute::GetRoleName() const { return g_fnMakeRoleName(name, bind_name); }

std::string CPlayerAttribute::GetInvitationCode() const { return Eng().net_login().CodeFromRoleId(role_id); }

bool CPlayerAttribute::CheckInvitationCode(std::string_view code) {
  const std::string id = Eng().net_login().RoleIdFromCode(code);
  return !id.empty() && id != "0";
}

bool g_fnIsSetId(const std::optional<std::string>& id) { return id && !id->empty() && *id != "0"; }

namespace player_attribute {
void Init() {
  if (g_game_client) g_game_client->player_attribute.reset(std::make_unique<CPlayerAttribute>());
}
}  // namespace player_attribute

}  // namespace game

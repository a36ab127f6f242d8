/*
 * Asks the server for another player's profile and spreads the answer. A reply with a name fills
 * the shared record on the game client, raises an event for its viewers, and hands a separate copy
 * to the callback waiting under that role id. A reply without a name, or one cut off, leaves the
 * shared record alone and gives the callback nullptr. The record can also have its introduction
 * translated; that answer comes later, so it is matched against the record's current content
 * before it is shown.
 */
#include "game/script/query_info_mgr.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/read_through_cache.h"
#include "game/script/chat/translate_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"

namespace game {

// Overwrites each reply field, using a default for a missing one, so nothing of the previous
// player remains. The alliance default "0" is what NotHaveAlliance() reads as no alliance.
void COtherPlayerInfo::SetInfo(const CProtoS2CQuerryPersonalInfoResp& reply) {
  RoleID = reply.RoleID.value_or("");
  RoleName = reply.RoleName.value_or("");
  BindName = reply.BindName.value_or(0);
  Intro = reply.Intro.value_or("");
  FaceId = reply.FaceId.value_or(0);
  VipLevel = reply.VipLevel.value_or(0);
  AllianceUid = reply.AllianceUid.value_or("0");
  Online = reply.Online.value_or(0);
  KillEnemyCount = reply.KillEnemyCount.value_or("0");
  DevelopmentVal = reply.DevelopmentVal.value_or("0");
  PowerVal = reply.PowerVal.value_or("0");
  // The translation belongs to the old introduction; with the flag left on, GetIntro() would
  // return that text for the new player.
  is_translate = false;
  translate_content.clear();
}

// The three totals stay as the decimal text received and are turned into numbers at each read.
int64_t COtherPlayerInfo::GetKillEnemyCount() const { return read_through_cache::DecimalValue(KillEnemyCount); }
int64_t COtherPlayerInfo::GetDevelopmentVal() const { return read_through_cache::DecimalValue(DevelopmentVal); }
int64_t COtherPlayerInfo::GetPowerVal() const { return read_through_cache::DecimalValue(PowerVal); }
std::string COtherPlayerInfo::GetRoleName() const {
  return RoleName.empty() ? std::string() : g_fnMakeRoleName(RoleName, BindName);
}

void COtherPlayerInfo::TranslateDesc() {
  if (!g_game_client || !g_game_client->mgr_translate) return;
  CTranslateMgr& translate = *g_game_client->mgr_translate;
  // Copies of the id and text as they are now, since SetInfo() may refill the record before the
  // answer arrives.
  const std::string role_id = RoleID;
  const std::string intro = Intro;
  translate.TranslateContentArr(
      CTranslateMgr::GetToTranslateTextArr(intro),
      [this, role_id, intro](std::optional<CTranslateMgr::Sections> answer) {
        if (!answer) {
          g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("translate_fail"));
          return;
        }
        TakeTranslation(role_id, intro, *answer);
      },
      intro);
}

void COtherPlayerInfo::TakeTranslation(const std::string& role_id, const std::string& intro,
                                       const std::vector<std::string>& text) {
  // Stored under the text that was sent, and before the check below, so an answer too late for
  // this card is still kept for that introduction.
  if (g_game_client && g_game_client->mgr_translate) g_game_client->mgr_translate->SetTranslateContent(intro, text);
  // Both must match: the same player may have changed the introduction, and two players may have
  // the same one.
  if (role_id != RoleID || intro != Intro) {
    Eng().console().Line("COtherPlayerInfo_TranslateDesc: the card shows another introduction now; "
                         "the translation is kept but not shown");
    return;
  }
  translate_content = CTranslateMgr::GetTranslateTextResult(text, Intro);
  is_translate = true;
  // Raised after the text and flag are set, so a listener calling GetIntro() gets the translation.
  Raise(EVTID::CHAT_CONTENT_TRANSLATE);
}

CQueryInfoMgr::CQueryInfoMgr() {
  if (g_game_client)
    g_game_client->RegNetMessage<&CQueryInfoMgr::HandleMsg>(MSGID::S2C_QUERRY_PERSONAL_INFO_RESP, this,
                                                            &CQueryInfoMgr::HandleMsgCut, false);
}

bool CQueryInfoMgr::SendMsg(std::string_view role_id) {
  if (role_id.empty()) return false;
  if (!g_fnIsU64Id(role_id)) {
    // The id is cut to 40 characters to keep the log line short whatever was passed in.
    Eng().console().Line("CQueryInfoMgr_SendMsg: \"" + std::string(role_id.substr(0, 40)) +
                         "\" is no role id; nothing is asked");
    return false;
  }
  CProtoC2SQuerryPersonalInfo request;
  request.RoleID = std::string(role_id);
  return g_game_client && g_game_client->SendNetMessage(MSGID::C2S_QUERRY_PERSONAL_INFO, request);
}

void CQueryInfoMgr::QueryOtherRoleInfo(std::string_view role_id, Callback callback) {
  if (role_id.empty()) return;
  // The callback is stored before the query goes out, so it is in place when the reply is handled.
  // A second query for the same role replaces the first callback, which then never runs.
  map_callback[std::string(role_id)] = std::move(callback);
  SendMsg(role_id);
}

// Moves the callback out and erases its entry before the caller runs it. A stored callback thus
// runs at most once, and one that changes the map while running cannot destroy itself. With
// nothing waiting, the empty function returned tests false.
CQueryInfoMgr::Callback CQueryInfoMgr::TakeCallback(const std::string& role_id) {
  auto waiting = map_callback.find(role_id);
  if (waiting == map_callback.end()) return {};
  Callback callback = std::move(waiting->second);
  map_callback.erase(waiting);
  return callback;
}

void CQueryInfoMgr::HandleMsgCut(const CProtoS2CQuerryPersonalInfoResp* reply, int) {
  // Nothing is kept of it; the one who asked for the role hears that no player came.
  const std::string role_id = reply ? reply->RoleID.value_or("") : "";
  Eng().console().Line("CQueryInfoMgr::HandleMsg: the cut reply for role \"" + role_id.substr(0, 40) +
                       "\" is refused");
  // A missing reply or role id gives "", under which QueryOtherRoleInfo() stores nothing.
  if (Callback callback = TakeCallback(role_id)) callback(nullptr);
}

void CQueryInfoMgr::HandleMsg(const CProtoS2CQuerryPersonalInfoResp* reply, int) {
  if (!reply) return;
  const std::string role_id = reply->RoleID.value_or("");
  auto take_callback = [&] { return TakeCallback(role_id); };
  if (!reply->RoleName.value_or("").empty()) {
    // The shared record is filled before the event, because listeners read the new player from it.
    if (g_game_client && g_game_client->other_info) g_game_client->other_info->InitFromMsg(*reply);
    Raise(EVTID::QUERY_PLAYER_SUCCESS);
    if (Callback callback = take_callback()) {
      // The callback gets its own record, not the shared one. It lives only until the end of this
      // block, so a callback must copy what it wants to keep.
      COtherPlayerInfo fresh;
      fresh.InitFromMsg(*reply);
      callback(&fresh);
    }
  } else {
    g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("query_player_no_player"));
  }
  // After a reply without a name the callback is still waiting here and learns that there is no
  // such player.
  if (Callback callback = take_callback()) callback(nullptr);
}

namespace query_info_mgr {
void Init() {
  if (!g_game_client) return;
  g_game_client->other_info.reset(std::make_unique<COtherPlayerInfo>());
  g_game_client->query_mgr.reset(std::make_unique<CQueryInfoMgr>());
}
}  // namespace query_info_mgr

}  // namespace game

// Chat lines as the server pushes them: a player's line and a system line of a chat_system row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace test_support {

inline game::CProtoNLogic2ClientSynChat ChatLine(int channel, const std::string& content, int64_t time,
                                                 const char* role = "2002") {
  game::CProtoNLogic2ClientSynChat r;
  r.Channel = static_cast<uint8_t>(channel);
  r.MsgType = 1;
  r.RoleId = role;
  r.RoleName = "Archer";
  r.BindName = 1;
  r.Content = content;
  r.Time = static_cast<uint32_t>(time);
  r.AllianceId = "0";
  return r;
}

inline game::CProtoNLogic2ClientSynChat SystemChatLine(int64_t tid, int64_t time, std::vector<std::string> parms = {}) {
  game::CProtoNLogic2ClientSynChat r = ChatLine(0, "", time, "0");
  r.MsgType = 2;
  r.SystemChat.SysTid = static_cast<int32_t>(tid);
  for (std::string& p : parms) r.SystemChat.MessageStr.emplace_back().String = std::move(p);
  return r;
}

}  // namespace test_support

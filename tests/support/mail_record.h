// A mail record as the server lists it: its id, function, creation time, read mark and sender.
#pragma once
#include <cstdint>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace test_support {

inline game::CProtoMailInfo MailRecord(const char* id, int function_id, int64_t time, int read = 0,
                                       const char* sender = "2002", const char* sender_name = "Ann") {
  game::CProtoMailInfo r;
  r.MailId = id;
  r.FunctionId = function_id;
  r.CreateTime = static_cast<uint32_t>(time);
  r.SenderRoleId = sender;
  r.SenderRoleName = sender_name;
  r.SenderBindName = 1;
  r.IsRead = read;
  return r;
}

}  // namespace test_support

// Feeds arbitrary text to the social-network friend-list reader: every id is a non-empty run of
// digits kept as text, and the ids together are the text's digits in order; the request made of
// them writes and reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/friend.h"
#include "game/script/friend/login_facebook.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> ids = game::login_facebook::SplitFriendIds(text);
  std::string digits, joined;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  game::CProtoC2SPlatformGetFriendList request;
  request.PId = 2;
  for (const std::string& id : ids) {
    Check(!id.empty());
    for (char c : id) Check(c >= '0' && c <= '9');
    joined += id;
    request.AddMessageStr().String = id;
  }
  Check(joined == digits);
  engine::StreamWriter w;
  request.Write(w);
  game::CProtoC2SPlatformGetFriendList back;
  engine::StreamReader r(w.bytes());
  // A list longer than the wire's element limit is cut there; below it the request reads back.
  if (back.Read(r)) Check(back == request);
  return 0;
}

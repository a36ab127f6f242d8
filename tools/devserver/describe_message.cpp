#include "tools/devserver/devserver.h"

#include <map>
#include <string>
#include <string_view>

#include "engine/net/stream.h"
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace devserver {

// A unit of its own: the table reads and prints every record class.
namespace {

using namespace game;

template <class Rec>
std::string TextOf(std::string_view payload, bool* complete) {
  Rec rec;
  engine::StreamReader reader(payload);
  *complete = rec.Read(reader);
  return msgproto::RecordText(rec);
}

using Describer = std::string (*)(std::string_view, bool*);

const std::map<std::string_view, Describer>& Describers() {
#define DEVSERVER_DESCRIBER(cls) {cls::kName, &TextOf<cls>},
  static const std::map<std::string_view, Describer> table = {MSGPROTO_ALL_RECORDS(DEVSERVER_DESCRIBER)};
#undef DEVSERVER_DESCRIBER
  return table;
}

}  // namespace

std::string DescribeMessage(int id, std::string_view payload, bool* complete) {
  *complete = true;
  const MsgBinding* binding = g_fnFindMsgBinding(id);
  if (!binding || binding->record.empty()) return payload.empty() ? "{}" : std::to_string(payload.size()) + " bytes";
  auto it = Describers().find(binding->record);
  if (it == Describers().end()) return std::to_string(payload.size()) + " bytes";
  return it->second(payload, complete);
}

}  // namespace devserver

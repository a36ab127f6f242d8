// What the records harness does with bytes read as one record class, and the tables of it per
// class. The tables are built in a few units by record group, so that none compiles the walks of
// every class; the harness joins them in the order of MSGPROTO_ALL_RECORDS.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/record.h"

namespace fuzz_records {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Gives the bytes that the record consumed, written again, or nothing when it did not read.
template <class R>
std::optional<std::string> ReadWriteRead(std::string_view bytes) {
  R rec;
  engine::StreamReader reader(bytes);
  if (!rec.Read(reader)) return std::nullopt;
  const std::size_t used = bytes.size() - reader.remaining();
  engine::StreamWriter writer;
  rec.Write(writer);
  Check(writer.size() == used);
  R back;
  engine::StreamReader again(writer.bytes());
  Check(back.Read(again) && again.remaining() == 0 && back == rec);
  engine::StreamWriter rewriter;
  back.Write(rewriter);
  Check(rewriter.bytes() == writer.bytes());
  (void)game::msgproto::RecordText(rec);
  return writer.bytes();
}

struct Reader {
  std::string_view record;
  std::optional<std::string> (*read)(std::string_view);
};

#define FUZZ_RECORD_READER(cls) ::fuzz_records::Reader{::game::cls::kName, &::fuzz_records::ReadWriteRead<::game::cls>},

// The groups from base to enter game, from mail to friend, from world view to alliance fest, and
// from rally to role setup.
std::span<const Reader> BaseToEnterGameReaders();
std::span<const Reader> MailToFriendReaders();
std::span<const Reader> WorldViewToAllianceFestReaders();
std::span<const Reader> RallyToRoleSetupReaders();

}  // namespace fuzz_records

// What the records harness does with bytes read as one record class, and the tables of it per
// class and per record group. The tables are built in a few units by record group, so that none
// compiles the walks of every class; record_readers.cpp joins them in the order of
// MSGPROTO_ALL_RECORDS.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "tests/support/record_fill.h"

namespace fuzz_records {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Gives the bytes that the record consumed, written again, or nothing when it did not read.
template <class R>
std::optional<std::string> ReadWriteRead(std::string_view bytes) {
  R rec;
  engine::StreamReader reader(bytes);
  const bool ok = rec.Read(reader);
  // The read ends as the field-by-field checked walk ends, whether it reads whole or fails.
  R checked;
  engine::StreamReader checked_reader(bytes);
  bool checked_ok;
  {
    game::msgproto::ReadStorage storage;
    game::msgproto::detail::CheckedReadVisitor walk(checked_reader, storage);
    checked_ok = checked.Visit(walk);
  }
  Check(ok == checked_ok && rec == checked && reader.remaining() == checked_reader.remaining() &&
        reader.failed() == checked_reader.failed());
  // The dispatcher checks the figures of what was read, whole or not, and keeps the leading fields
  // of a record it refuses for one.
  if (auto broken = game::msgproto::FirstOutOfRange(checked)) {
    Check(!broken->record.empty() && !broken->field.empty() && !broken->value.empty());
    game::msgproto::KeepLeadingFields(checked, *broken);
  }
  if (!ok) return std::nullopt;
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

// The bytes of a record with every field set.
template <class R>
std::string FilledBytes() {
  engine::StreamWriter writer;
  test_support::FilledRecord<R>().Write(writer);
  return writer.bytes();
}

struct Reader {
  std::string_view record;
  std::optional<std::string> (*read)(std::string_view);
  std::string (*filled)();
};

// A record group: its name as in MSGPROTO_RECORDS_<name> and its classes' readers in order.
struct Group {
  std::string_view name;
  std::span<const Reader> readers;
};

#define FUZZ_RECORD_READER(cls)                                                                  \
  ::fuzz_records::Reader{::game::cls::kName, &::fuzz_records::ReadWriteRead<::game::cls>, \
                         &::fuzz_records::FilledBytes<::game::cls>},
// Defines a group's reader table, then names it in a table of groups.
#define FUZZ_GROUP_READERS(G) static constexpr ::fuzz_records::Reader kReaders##G[] = {MSGPROTO_RECORDS_##G(FUZZ_RECORD_READER)};
#define FUZZ_GROUP(G) ::fuzz_records::Group{#G, kReaders##G},

// The groups from base to enter game, from mail to friend, from world view to alliance fest, and
// from rally to role setup.
std::span<const Group> BaseToEnterGameGroups();
std::span<const Group> MailToFriendGroups();
std::span<const Group> WorldViewToAllianceFestGroups();
std::span<const Group> RallyToRoleSetupGroups();

// Every group and every class's reader, in the order of MSGPROTO_ALL_RECORDS.
std::span<const Group> Groups();
std::span<const Reader> Readers();

}  // namespace fuzz_records

// How decoded records hold their memory: one reservation per list, texts read straight into their
// fields, 64-bit fields as bits until their text is asked for, every record class within the
// memory bound that a list read relies on, and the blocks a read fills owned by what lies in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/allocation_count.h"
#include "support/hex.h"
#include "support/record_round_trip.h"

namespace {

using engine::StreamReader;
using engine::WireKind;
using game::msgproto::FieldText;
using game::msgproto::kMaxListCount;
using game::msgproto::kMemoryPerWireByte;
using game::msgproto::ReadStorage;
using game::msgproto::Scalar;
using test_support::AllocationCount;
using test_support::Bytes;
using test_support::Unhex;

static_assert(sizeof(Scalar<WireKind::U64>) == 16, "a 64-bit field is its bits and one word");
static_assert(sizeof(Scalar<WireKind::STR>) == 16 && sizeof(Scalar<WireKind::BIGSTR>) == 16,
              "a text field is its text and flag in 16 bytes");
static_assert(sizeof(Scalar<WireKind::N8>) <= 2 && sizeof(Scalar<WireKind::U16>) <= 4 &&
                  sizeof(Scalar<WireKind::N32>) <= 8,
              "a set-or-unset flag takes no more than a byte");

TEST(RecordStorage, EveryRecordClassKeepsWithinTheMemoryBoundOfAListRead) {
  std::size_t worst = 0;
  std::string worst_name;
  auto check = [&]<class Rec>() {
    // The fewest wire bytes, as the class adds them up, are what a record with every list and
    // text empty takes.
    EXPECT_EQ(Rec::kMinWireBytes, game::msgproto::detail::WireBytes(Rec())) << Rec::kName;
    const std::size_t wire = std::max<std::size_t>(game::msgproto::detail::MinWireBytes<Rec>(), 1);
    EXPECT_LE(sizeof(Rec), kMemoryPerWireByte * wire) << Rec::kName;
    if (sizeof(Rec) > worst * wire) {
      worst = (sizeof(Rec) + wire - 1) / wire;
      worst_name = Rec::kName;
    }
  };
#define STORAGE_CHECK_(cls) check.template operator()<game::cls>();
  MSGPROTO_ALL_RECORDS(STORAGE_CHECK_)
#undef STORAGE_CHECK_
  EXPECT_EQ(worst, kMemoryPerWireByte) << "the bound is as tight as its worst record, " << worst_name;
}

// Reads the bytes into a fresh record; gives the allocations the read made and whether it read whole.
template <class Rec>
std::pair<std::size_t, bool> ReadCounted(const std::string& bytes, Rec& into) {
  StreamReader r(bytes);
  AllocationCount count;
  const bool ok = into.Read(r);
  return {count.blocks(), ok};
}

// A list at the count limit, at the text length limit, or announcing more than its bytes hold
// reserves once and never grows: the elements here own no heap blocks of their own.
TEST(RecordStorage, ListsAtTheLimitsReadWithOneReservation) {
  game::CProtoC2SReadMail values;
  for (int64_t i = 0; i < kMaxListCount; ++i) values.AddMessageU64().Value = uint64_t{1} << 63 | static_cast<uint64_t>(i);
  game::CProtoSystemChat texts;
  texts.SysTid = 9;
  for (int64_t i = 0; i < kMaxListCount; ++i) texts.AddMessageStr().String = std::to_string(i % 100000);
  game::CProtoSystemChat long_texts;
  long_texts.SysTid = 1;
  long_texts.AddMessageStr().String = std::string(engine::wire_limits::kMaxStrBytes, 'x');
  long_texts.AddMessageStr().String = "";

  {
    SCOPED_TRACE("a million 64-bit values");
    game::CProtoC2SReadMail read;
    EXPECT_EQ(ReadCounted(Bytes(values), read), std::make_pair(std::size_t{1}, true));
    EXPECT_EQ(read, values);
  }
  {
    SCOPED_TRACE("a million short texts");
    game::CProtoSystemChat read;
    EXPECT_EQ(ReadCounted(Bytes(texts), read), std::make_pair(std::size_t{1}, true));
    EXPECT_EQ(read, texts);
  }
  {
    SCOPED_TRACE("a text at the length limit: the list, then the text");
    game::CProtoSystemChat read;
    EXPECT_EQ(ReadCounted(Bytes(long_texts), read), std::make_pair(std::size_t{2}, true));
    EXPECT_EQ(read, long_texts);
  }
  {
    SCOPED_TRACE("the count at its limit, with two elements' bytes behind it");
    game::CProtoC2SReadMail read;
    const std::string bytes = Unhex("00001000" "0100000000000000" "0200000000000000");
    EXPECT_EQ(ReadCounted(bytes, read), std::make_pair(std::size_t{1}, false));
    EXPECT_EQ(read.MessageU64.size(), 2u);
    EXPECT_EQ(read.MessageU64.capacity(), 2u);
  }
  {
    SCOPED_TRACE("one past the count limit");
    game::CProtoC2SReadMail read;
    EXPECT_EQ(ReadCounted(Unhex("01001000") + std::string(64, '\0'), read), std::make_pair(std::size_t{0}, false));
    EXPECT_TRUE(read.MessageU64.empty());
  }
}

// A read 64-bit field holds bits; its text is made when asked for and stays while the field does.
TEST(RecordStorage, SixtyFourBitFieldKeepsItsBitsAndGivesItsTextWhenAsked) {
  game::CProtoS2CProcessMailResp sent;
  sent.Result = 0;
  sent.MailId = uint64_t{18446744073709551615u};
  sent.Choice = 1;
  auto bytes = std::make_unique<std::string>(Bytes(sent));
  game::CProtoS2CProcessMailResp read;
  StreamReader r(*bytes);
  {
    AllocationCount count;
    ASSERT_TRUE(read.Read(r));
    EXPECT_EQ(count.blocks(), 0u) << "no text is made by a read";
  }
  bytes.reset();  // the record outlives the bytes it came from
  EXPECT_EQ(read.MailId.WireBits(), uint64_t{18446744073709551615u});
  const std::string& text = read.MailId.value();
  EXPECT_EQ(text, "18446744073709551615");
  EXPECT_EQ(read.MailId.WireBits(), uint64_t{18446744073709551615u}) << "the bits stay beside the text";
  EXPECT_EQ(&read.MailId.value(), &text) << "the text is made once";

  game::CProtoS2CProcessMailResp moved = std::move(read);
  EXPECT_EQ(&moved.MailId.value(), &text) << "a move keeps the text where it is";
  const game::CProtoS2CProcessMailResp copy = moved;
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(copy.MailId.value(), "18446744073709551615");
  EXPECT_EQ(Bytes(copy), Bytes(sent));

  // Text given to the field replaces the bits; it writes as its number, or as 0 when it is none.
  const std::pair<const char*, const char*> given[] = {{"42", "2a00000000000000"}, {"not a number", "0000000000000000"}};
  for (const auto& [value, hex] : given) {
    game::CProtoMessageU64 field;
    field.Value = uint64_t{7};
    field.Value = value;
    EXPECT_FALSE(field.Value.WireBits().has_value());
    EXPECT_EQ(field.Value.value(), value);
    EXPECT_EQ(test_support::Hex(Bytes(field)), hex);
  }
  game::CProtoMessageN64 filled;
  filled.Value.emplace() = "-5";
  EXPECT_EQ(test_support::Hex(Bytes(filled)), "fbffffffffffffff");
  filled.Value = int64_t{-5};
  game::CProtoMessageN64 as_text;
  as_text.Value = "-5";
  EXPECT_EQ(filled, as_text) << "bits and text of one value are equal";
  filled.Value.reset();
  EXPECT_FALSE(filled.Value.has_value());
}

// A text field keeps a short text in itself and a longer one in one piece; set, it reads back
// whole with a zero byte after it, from a read too, and a copy or a move keeps it when the
// original changes or goes.
TEST(RecordStorage, TextFieldHoldsItsTextInItselfOrInOnePiece) {
  struct Case {
    std::string text;
    std::size_t blocks;  // what giving the text to a field, or reading it, allocates
  };
  const Case cases[] = {
      {"", 0},
      {"a", 0},
      {std::string(FieldText::kInlineBytes, 'x'), 0},
      {std::string(FieldText::kInlineBytes + 1, 'y'), 1},
      {std::string("with\0zero", 9) + std::string(40, 'z'), 1},
      {std::string(engine::wire_limits::kMaxStrBytes, 'w'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    game::CProtoMessageStr given;
    {
      AllocationCount count;
      given.String = c.text;
      EXPECT_EQ(count.blocks(), c.blocks);
    }
    auto bytes = std::make_unique<std::string>(Bytes(given));
    game::CProtoMessageStr read;
    EXPECT_EQ(ReadCounted(*bytes, read), std::make_pair(c.blocks, true));
    bytes.reset();
    for (const game::CProtoMessageStr* rec : {&given, &read}) {
      ASSERT_TRUE(rec->String.has_value());
      const FieldText& text = rec->String.value();
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(std::string(text), c.text);
      EXPECT_EQ(text.size(), c.text.size());
      EXPECT_EQ(text.c_str()[c.text.size()], '\0');
    }
    game::CProtoMessageStr copy = read;
    game::CProtoMessageStr moved = std::move(read);
    read.String = "changed";
    moved.String = moved.String.value() + "!";
    EXPECT_EQ(copy.String.value(), c.text);
    EXPECT_EQ(moved.String.value(), c.text + "!");
    EXPECT_EQ(read.String.value(), "changed");
  }

  game::CProtoMessageStr unset, empty;
  empty.String = "";
  EXPECT_FALSE(unset.String.has_value());
  EXPECT_TRUE(empty.String.has_value());
  EXPECT_NE(unset, empty) << "an empty text is set";
  EXPECT_EQ(unset.String.value_or("none"), "none");
  empty.String.reset();
  EXPECT_EQ(unset, empty);
}

// A mail with long texts and lists, as a mail box holds them.
game::CProtoMailInfo LongMail(int n) {
  auto mail = test_support::FilledRecord<game::CProtoMailInfo>();
  mail.ContentText = "Meet at the northern gate before wave " + std::to_string(n) + " arrives.";
  mail.SenderRoleName = "Commander " + std::to_string(n % 50);
  return mail;
}

// A decoded box of mails lies in a few blocks within twice its wire bytes; what is copied or
// moved out of it stays whole when the bytes and the box are gone, and so does a box whose read
// failed halfway.
TEST(RecordStorage, DecodedRecordOwnsFewBlocksThatOutliveItsBytes) {
  game::CProtoMailList box;
  for (int i = 0; i < 600; ++i) box.MailInfo.push_back(LongMail(i));
  auto bytes = std::make_unique<std::string>(Bytes(box));

  auto read = std::make_unique<game::CProtoMailList>();
  {
    StreamReader r(*bytes);
    AllocationCount count;
    ASSERT_TRUE(read->Read(r));
    EXPECT_LE(count.blocks(), 2 + bytes->size() / ReadStorage::kBlockBytes);
    EXPECT_LE(sizeof(*read) + count.bytes(), 2 * bytes->size());
  }
  const std::string half = bytes->substr(0, bytes->size() / 2);
  bytes.reset();
  EXPECT_EQ(*read, box);

  const game::CProtoMailInfo copied = read->MailInfo[7];
  const auto moved_items = std::move(read->MailInfo[8].AbstractItemArray.AbstractItem);
  const auto moved_text = std::move(read->MailInfo[9].ContentText);
  game::msgproto::List<game::CProtoMailInfo> moved_mails = std::move(read->MailInfo);
  read.reset();
  EXPECT_EQ(copied, box.MailInfo[7]);
  EXPECT_EQ(moved_items, box.MailInfo[8].AbstractItemArray.AbstractItem);
  EXPECT_EQ(moved_text, box.MailInfo[9].ContentText);
  ASSERT_EQ(moved_mails.size(), box.MailInfo.size());
  EXPECT_EQ(moved_mails[599], box.MailInfo[599]);
  moved_mails.resize(3);
  moved_mails.push_back(LongMail(1));
  EXPECT_EQ(moved_mails[3], box.MailInfo[1]);

  game::CProtoMailList cut;
  StreamReader r(half);
  EXPECT_FALSE(cut.Read(r));
  ASSERT_FALSE(cut.MailInfo.empty());
  EXPECT_LT(cut.MailInfo.size(), box.MailInfo.size());
  for (std::size_t i = 0; i < cut.MailInfo.size(); ++i) EXPECT_EQ(cut.MailInfo[i], box.MailInfo[i]) << i;
}

}  // namespace

/*
 * Checks the message records: their exact bytes, reading them back, the reports for unset fields
 * and their printed text. A table-driven round trip covers the listed record classes, and
 * hand-written cases then pin byte layouts and broken input. Most tests write a record with Bytes
 * or a StreamWriter, compare the hex or read it back through a StreamReader, and look at the
 * engine's console for reports. The fixtures build an engine for each test, so console lines are
 * counted from a fresh start.
 */
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "support/hex.h"
#include "support/record_fill.h"
#include "support/record_round_trip.h"

// A record with no fields, as some message groups have.
#define MSGPROTO_FIELDS_CProtoTestNothing(FIELD, SECRET, LIST, RECORD, LOCAL)
// Lists of elements that begin with a list, with fields after each list.
#define MSGPROTO_FIELDS_CProtoTestListFirst(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(Items, CProtoInventory) \
  FIELD(Tail, N32)
#define MSGPROTO_FIELDS_CProtoTestListsOfLists(FIELD, SECRET, LIST, RECORD, LOCAL) \
  LIST(Groups, CProtoTestListFirst) \
  FIELD(After, N32)
namespace game {
// The element record is declared before the record that lists it.
MSGPROTO_DECLARE(CProtoTestNothing)
MSGPROTO_DECLARE(CProtoTestListFirst)
MSGPROTO_DECLARE(CProtoTestListsOfLists)
}  // namespace game

namespace {

using engine::StreamReader;
using engine::StreamWriter;
using engine::WireKind;
using game::msgproto::FieldInfo;
using game::msgproto::Record;
using game::msgproto::Scalar;

using test_support::Bytes;
using test_support::Hex;
using test_support::RoundTripCase;
using test_support::Unhex;

// Owns the engine whose console receives the reports; the other fixtures here build on it.
class RecordTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines() { return eng_.console().Lines(); }
  engine::Engine eng_{engine::Engine::Options{}};
};

// The round trips of every record group, each table built in a unit of its own.
std::vector<RoundTripCase> AllRoundTrips() {
  std::vector<RoundTripCase> all;
  for (auto table : {test_support::BaseToAccountRoundTrips, test_support::EnterGameAndHeroRoundTrips,
                     test_support::MailPveAndTaskRoundTrips, test_support::ActivityPaymentAndFriendRoundTrips,
                     test_support::WorldMarchAndScoutRoundTrips, test_support::AllianceRoundTrips,
                     test_support::BookmarkFestRallyAndTerritoryRoundTrips,
                     test_support::FortressLeagueBadgeAndProfileRoundTrips,
                     test_support::TechArmyBattleAndRoleRoundTrips})
    for (const RoundTripCase& c : table()) all.push_back(c);
  return all;
}

TEST(RecordRoundTripCoverage, EveryRecordClassHasItsRoundTripOnce) {
  // Every known class starts at 0, so one without a round trip shows up as 0 and a doubled one as
  // 2.
  std::map<std::string_view, int> count;
#define RECORD_NAME(cls) count[game::cls::kName] = 0;
  MSGPROTO_ALL_RECORDS(RECORD_NAME)
#undef RECORD_NAME
  const std::size_t classes = count.size();
  for (const RoundTripCase& c : AllRoundTrips()) ++count[c.record];
  // Counting an unknown name would add a new key, so a grown map means a table names a class that
  // is not listed.
  ASSERT_EQ(count.size(), classes) << "a round trip names a class outside MSGPROTO_ALL_RECORDS";
  for (const auto& [record, n] : count) EXPECT_EQ(n, 1) << record;
}

class RecordRoundTrip : public RecordTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RecordRoundTrip, FreshRecordIsUnsetAndAFullRecordReadsBackEqual) {
  GetParam().run();
  EXPECT_EQ(eng_.console().Count(), 0u) << "a complete record reports nothing";
}

// The record name becomes the end of the test name. gtest needs these to be unique, so a record
// may stand in the tables only once.
INSTANTIATE_TEST_SUITE_P(EveryRecord, RecordRoundTrip, ::testing::ValuesIn(AllRoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(info.param.record);
                         });

class RecordCodec : public RecordTest {};

TEST_F(RecordCodec, EachKindHasItsWidthAndByteOrder) {
  struct Case {
    std::string bytes;
    const char* hex;
  };
  game::CProtoMessageN8 n8;
  n8.Value = -2;
  game::CProtoMessageU8 u8;
  u8.Value = 200;
  game::CProtoMessageN16 n16;
  n16.Value = -2;
  game::CProtoMessageU16 u16;
  u16.Value = 40002;
  game::CProtoMessageN32 n32;
  n32.Value = -3;
  game::CProtoMessageU32 u32;
  u32.Value = 0xA1B2C3D4u;
  game::CProtoMessageN64 n64;
  n64.Value = "-2";
  game::CProtoMessageU64 u64;
  u64.Value = "18446744073709551615";
  game::CProtoMessageVector vec;
  vec.X = 1.0f;
  vec.Y = -2.0f;
  vec.Z = 0.5f;
  game::CProtoMessageStr str;
  str.String = "ab";
  game::CProtoRawData raw;
  raw.Data = "ab";
  // Numbers go out lowest byte first: 40002 is 0x9C42 and becomes 42 9c. Both texts hold "ab", but
  // a STR has a two-byte length in front and raw data a four-byte one.
  const Case cases[] = {
      {Bytes(n8), "fe"},
      {Bytes(u8), "c8"},
      {Bytes(n16), "feff"},
      {Bytes(u16), "429c"},
      {Bytes(n32), "fdffffff"},
      {Bytes(u32), "d4c3b2a1"},
      {Bytes(n64), "feffffffffffffff"},
      {Bytes(u64), "ffffffffffffffff"},
      {Bytes(vec), "0000803f000000c00000003f"},
      {Bytes(str), "02006162"},
      {Bytes(raw), "020000006162"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.bytes), c.hex);

  game::CProtoMessageU16 back;
  // Index 3 is the U16 row of the table, so rows added above it would move this check to other
  // bytes.
  StreamReader r(cases[3].bytes);
  ASSERT_TRUE(back.Read(r));
  EXPECT_EQ(back.Value.value(), 40002) << "an unsigned 16-bit value never reads as negative";
}

TEST_F(RecordCodec, ListIsACountThenItsElementsAndANestedRecordStandsInline) {
  game::CProtoGameWovArray tables;
  auto& wov = tables.AddGameWov();
  wov.WovFileName = "a.wov";
  // The length is given because the data ends in a zero byte, which a plain literal would drop.
  wov.WovData = std::string("\x01\x00", 2);
  // In order: the count 1 in four bytes, the name with its length 5, then the data with its length
  // 2.
  EXPECT_EQ(Hex(Bytes(tables)), "01000000" "0500612e776f76" "020000000100");

  game::CProtoClient2LogicShare share;
  share.SystemTid = 7;
  share.NClient2LogicChat.Channel = 2;
  share.NClient2LogicChat.Content = "hi";
  auto& piece = share.NClient2LogicChat.AddChatExParm();
  piece.Content = "<e>";
  piece.Pos = 1;
  // The nested chat adds no header or length of its own: its channel byte 02 directly follows the
  // four bytes of SystemTid.
  EXPECT_EQ(Hex(Bytes(share)), "07000000" "02" "02006869" "01000000" "03003c653e" "01000000");

  game::CProtoLogic2ClientNotifyItem empty;
  EXPECT_EQ(Hex(Bytes(empty)), "00000000") << "an empty list still writes its count";
}

TEST_F(RecordCodec, UnsetFieldsGoOutAsZeroAndEmpty) {
  game::CProtoGameWov wov;
  game::CProtoMessageVector vec;
  game::CProtoS2CSynSilenceTime silence;
  // An unset text still writes its two-byte length and unset raw data its four-byte one, so a
  // reader finds every later field in its place.
  EXPECT_EQ(Hex(Bytes(wov)), "0000" "00000000");
  EXPECT_EQ(Hex(Bytes(vec)), "000000000000000000000000");
  EXPECT_EQ(Hex(Bytes(silence)), "0000000000000000");
}

TEST_F(RecordCodec, SixtyFourBitFieldsHoldDecimalText) {
  game::CProtoMessageU64 zero;
  zero.Value = 0;
  EXPECT_EQ(zero.Value.value(), "0");
  EXPECT_EQ(Hex(Bytes(zero)), "0000000000000000");

  game::CProtoMessageN64 text;
  text.Value = "123";
  EXPECT_EQ(text.Value.value(), "123");

  const std::pair<WireKind, const char*> cases[] = {
      {WireKind::U64, "18446744073709551615"}, {WireKind::U64, "0"},
      {WireKind::N64, "-9223372036854775808"}, {WireKind::N64, "9223372036854775807"}};
  // Both ends of each range go through the bytes and back, where a detour through a double would
  // lose digits.
  for (const auto& [kind, value] : cases) {
    std::string back;
    if (kind == WireKind::U64) {
      game::CProtoMessageU64 rec, read;
      rec.Value = value;
      const std::string bytes = Bytes(rec);
      StreamReader r(bytes);
      ASSERT_TRUE(read.Read(r));
      back = read.Value.value();
    } else {
      game::CProtoMessageN64 rec, read;
      rec.Value = value;
      const std::string bytes = Bytes(rec);
      StreamReader r(bytes);
      ASSERT_TRUE(read.Read(r));
      back = read.Value.value();
    }
    EXPECT_EQ(back, value);
  }

  game::CProtoAttribute attr;
  // Integers of either sign are stored as text as well, so the value read back is a string.
  attr.Gold = int64_t{-42};
  attr.PowerVal = uint64_t{7};
  EXPECT_EQ(attr.Gold.value(), "-42");
  EXPECT_EQ(attr.PowerVal.value(), "7");
}

TEST_F(RecordCodec, NumbersOutsideTheKindsRangeAreKeptAsTextAndWriteAsZero) {
  game::CProtoMessageU64 negative;
  // The field accepts a number its kind can't hold; the loss happens only at the write, where
  // eight zero bytes go out.
  negative.Value = -1;
  EXPECT_EQ(negative.Value.value(), "-1");
  EXPECT_EQ(Hex(Bytes(negative)), "0000000000000000");

  game::CProtoMessageN64 huge;
  huge.Value = uint64_t{18446744073709551615u};
  EXPECT_EQ(huge.Value.value(), "18446744073709551615");
  EXPECT_EQ(Hex(Bytes(huge)), "0000000000000000");

  game::CProtoMessageN64 lowest;
  // Written as a subtraction because 9223372036854775808 alone does not fit a signed 64-bit
  // literal.
  lowest.Value = int64_t{-9223372036854775807} - 1;
  // This lowest value is still in range. Its top byte 80 comes last, which sets it apart from the
  // zeros written for values out of range.
  EXPECT_EQ(Hex(Bytes(lowest)), "0000000000000080");
}

TEST_F(RecordCodec, RecordsWrittenIntoOneWriterFollowEachOther) {
  game::CProtoMessageStr first;
  first.String = "ab";
  game::CProtoMailList box;
  for (int i = 0; i < 40; ++i) box.AddMailInfo() = test_support::FilledRecord<game::CProtoMailInfo>();
  game::CProtoMessageN8 last;
  last.Value = 5;

  StreamWriter w;
  first.Write(w);
  box.Write(w);
  last.Write(w);
  // One writer gives the same bytes as three joined together, so nothing is put between records
  // and the reader must know their order.
  EXPECT_EQ(w.bytes(), Bytes(first) + Bytes(box) + Bytes(last));

  // Read back from one reader, each record starts where the one before it ended.
  StreamReader r(w.bytes());
  game::CProtoMessageStr first_back;
  game::CProtoMailList box_back;
  game::CProtoMessageN8 last_back;
  ASSERT_TRUE(first_back.Read(r));
  EXPECT_EQ(r.remaining(), Bytes(box).size() + Bytes(last).size());
  ASSERT_TRUE(box_back.Read(r));
  EXPECT_EQ(r.remaining(), Bytes(last).size());
  ASSERT_TRUE(last_back.Read(r));
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(first_back, first);
  EXPECT_EQ(box_back, box);
  EXPECT_EQ(last_back, last);
}

TEST_F(RecordCodec, FailedRecordLeavesTheReaderFailed) {
  // A text whose length runs past the end, then bytes that would read as a record.
  game::CProtoMessageN8 next;
  next.Value = 3;
  // The length says 9, but only three bytes follow: "ab" and the 03 of the next record.
  const std::string bytes = Unhex("0900" "6162") + Bytes(next);
  StreamReader r(bytes);
  game::CProtoMessageStr text;
  EXPECT_FALSE(text.Read(r));
  EXPECT_TRUE(r.failed());
  // A failure also uses up the rest of the input, so the byte 03 can't be taken for a record by a
  // later read.
  EXPECT_EQ(r.remaining(), 0u);
  game::CProtoMessageN8 after;
  EXPECT_FALSE(after.Read(r));
  EXPECT_FALSE(after.Value.has_value());
  int64_t v = 0;
  // ReadInt reports failure by a negative result, also for a kind that needs just one byte.
  EXPECT_LT(r.ReadInt(WireKind::N8, v), 0);
}

TEST_F(RecordCodec, LocalValuesNeverTravel) {
  game::CProtoBattleSoldier plain;
  game::CProtoBattleSoldier owned;
  owned.PlayerId = "1001";
  owned.CampId = 2;
  // PlayerId and CampId are left out of the bytes, so setting them changes nothing on the wire.
  EXPECT_EQ(Bytes(owned), Bytes(plain));
  game::CProtoBattleSoldier back;
  // Set before the read to show that reading leaves a local value alone instead of clearing it.
  back.PlayerId = "kept";
  const std::string bytes = Bytes(owned);
  StreamReader r(bytes);
  ASSERT_TRUE(back.Read(r));
  EXPECT_EQ(back.PlayerId, "kept");
}

TEST_F(RecordCodec, RecordWithoutFieldsWritesAndReadsNothing) {
  game::CProtoTestNothing nothing;
  EXPECT_EQ(Bytes(nothing), "");
  const std::string bytes = "\x01\x02";
  StreamReader r(bytes);
  // Reading succeeds without taking a byte, so both bytes stay for whatever is read next.
  EXPECT_TRUE(nothing.Read(r));
  EXPECT_EQ(r.remaining(), 2u);
}

class RecordRead : public RecordTest {};

TEST_F(RecordRead, NegativeListCountIsAnEmptyListAndReadingGoesOn) {
  game::CProtoS2CArmyDataUpdate update;
  // The count fdffffff is -3. The four bytes after it are then read as Type, giving 5.
  const std::string bytes = Unhex("fdffffff" "05000000");
  StreamReader r(bytes);
  EXPECT_TRUE(update.Read(r));
  EXPECT_TRUE(update.ArmyData.empty());
  EXPECT_EQ(update.Type.value(), 5);
}

TEST_F(RecordRead, FailedElementIsDroppedEarlierOnesKeptAndLaterFieldsUnread) {
  StreamWriter w;
  // The bytes are written by hand, since a record's own write could not produce the broken count
  // in the third army.
  w.WriteInt(WireKind::N32, 3);
  for (int id = 1; id <= 2; ++id) {
    w.WriteInt(WireKind::N32, id);  // ArmyId
    w.WriteInt(WireKind::N32, 0);   // ArmyHero count
    w.WriteInt64Text(WireKind::N64, "900");
    w.WriteInt(WireKind::N8, 1);
    w.WriteInt(WireKind::N32, 0);   // ArmyAttr count
  }
  w.WriteInt(WireKind::N32, 3);
  // The third army's id is already read when this count fails, yet the whole element is dropped
  // and no half-filled army stays in the list.
  w.WriteInt(WireKind::N32, 0x7FFFFFFF);  // a hero count past the limit fails the third army
  w.WriteInt(WireKind::N32, 1);           // Type, after the list

  game::CProtoS2CArmyDataUpdate update;
  StreamReader r(w.bytes());
  EXPECT_FALSE(update.Read(r));
  ASSERT_EQ(update.ArmyData.size(), 2u);
  EXPECT_EQ(update.ArmyData[1].ArmyId.value(), 2);
  EXPECT_EQ(update.ArmyData[1].ArmyPowerVal.value(), "900");
  // Type was written, but the failed list ends the read before it.
  EXPECT_FALSE(update.Type.has_value());
}

TEST_F(RecordRead, InputEndingInsideAnElementKeepsTheCompleteOnes) {
  game::CProtoLogic2ClientNotifyItem notify;
  // The count says 5. Two items of eight bytes are complete; the third has its TableID but no
  // StackNum.
  const std::string bytes = Unhex("05000000" "0100000002000000" "0300000004000000" "05000000");
  StreamReader r(bytes);
  EXPECT_FALSE(notify.Read(r));
  ASSERT_EQ(notify.Inventory.size(), 2u);
  EXPECT_EQ(notify.Inventory[1].TableID.value(), 3);
  EXPECT_EQ(notify.Inventory[1].StackNum.value(), 4);
}

// The read of every prefix of a record's bytes, into a fresh record and into one that holds other
// values, ends as the field-by-field checked read ends: same result, same record, same reader.
template <Record R>
void ExpectEveryCutReadsAsTheCheckedRead(const R& source) {
  StreamWriter w;
  source.Write(w);
  const std::string bytes = w.bytes();
  // Starting from a filled record shows which old values survive a failed read, which an empty
  // start could not.
  const R held = test_support::FilledRecord<R>(5000);
  for (const R& start : {R(), held}) {
    // Runs up to and including the full size, so the last pass is the complete record and the only
    // one allowed to succeed.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      const std::string cut = bytes.substr(0, n);  // a heap block of its own: reads past it are caught
      R read = start;
      StreamReader r(cut);
      const bool ok = read.Read(r);

      R checked = start;
      StreamReader rc(cut);
      bool checked_ok;
      {
        // The storage ends with this block, so the checked record has to hold its values without
        // it when it is compared below.
        game::msgproto::ReadStorage storage;
        game::msgproto::detail::CheckedReadVisitor v(rc, storage);
        checked_ok = checked.Visit(v);
      }
      ASSERT_EQ(ok, checked_ok) << R::kName << " cut at " << n << " of " << bytes.size();
      ASSERT_TRUE(read == checked) << R::kName << " cut at " << n << "\n"
                                   << game::msgproto::RecordText(read) << "\n"
                                   << game::msgproto::RecordText(checked);
      // The readers must agree as well, since the next read on the same input depends on where
      // this one stopped.
      ASSERT_EQ(r.failed(), rc.failed()) << n;
      ASSERT_EQ(r.remaining(), rc.remaining()) << n;
      ASSERT_EQ(ok, n == bytes.size()) << n;
    }
  }
}

TEST_F(RecordRead, EveryCutOfTheBytesReadsAsTheCheckedReadDoes) {
  auto box = test_support::FilledRecord<game::CProtoMailList>();
  box.MailInfo[0].SenderRoleName = std::string(40, 's');  // long texts, in pieces of their own
  box.MailInfo[1].MessageStr[1].String = std::string(15, 'm');
  // An emptied list inside a nested record leaves just its count in the bytes.
  box.MailInfo[1].AbstractItemArray.AbstractItem.clear();
  ExpectEveryCutReadsAsTheCheckedRead(box);

  auto mail = test_support::FilledRecord<game::CProtoS2CSynNewMail>();
  mail.MailInfo.ContentText = std::string(300, 'c');
  ExpectEveryCutReadsAsTheCheckedRead(mail);

  // Lists inside list elements, and the last list of a record standing empty.
  auto armies = test_support::FilledRecord<game::CProtoS2CArmyDataUpdate>();
  // ArmyAttr is the last field of an army, so this element ends in a bare count of 0.
  armies.ArmyData[1].ArmyAttr.clear();
  ExpectEveryCutReadsAsTheCheckedRead(armies);

  auto wov = test_support::FilledRecord<game::CProtoGameWov>();
  wov.WovData = std::string(300, 'w');
  ExpectEveryCutReadsAsTheCheckedRead(wov);
  ExpectEveryCutReadsAsTheCheckedRead(test_support::FilledRecord<game::CProtoLogic2ClientNotifyItem>());
  // List elements whose first field is a list.
  ExpectEveryCutReadsAsTheCheckedRead(test_support::FilledRecord<game::CProtoS2CPveSweepResp>());
  // Every group starts with the count of its inner list, so cuts fall inside the counts of both
  // levels.
  ExpectEveryCutReadsAsTheCheckedRead(test_support::FilledRecord<game::CProtoTestListsOfLists>());
}

TEST_F(RecordRead, FailedScalarKeepsTheFieldsBeforeIt) {
  game::CProtoInventory stack;
  // TableID takes the first four bytes and gives 7; StackNum needs four and finds one.
  const std::string bytes = Unhex("0700000001");
  StreamReader r(bytes);
  EXPECT_FALSE(stack.Read(r));
  EXPECT_EQ(stack.TableID.value(), 7);
  EXPECT_FALSE(stack.StackNum.has_value()) << "the field that failed keeps its unset state";
}

TEST_F(RecordRead, HugeCountsNeverOutgrowTheInput) {
  game::CProtoC2SPveBattleStart start;
  // A count within the limit but far beyond the elements that are there.
  const std::string bytes = Unhex("09000000" "ffff0f00" "0100000002000000");
  // The count ffff0f00 is 1048575, while the eight bytes behind it hold just two elements.
  StreamReader r(bytes);
  EXPECT_FALSE(start.Read(r));
  EXPECT_EQ(start.MessageN32.size(), 2u);
  // Two elements' bytes were there; the element that failed may have doubled the room once.
  EXPECT_LE(start.MessageN32.capacity(), 4u);

  game::CProtoVipRewardList vip;
  // The count is 0x00100001, or 1048577. The byte after it could be read as an element, so the
  // empty list shows that the count is refused before any element is read.
  const std::string over_bytes = Unhex("01001000" "01");  // one past the list limit
  StreamReader over(over_bytes);
  EXPECT_FALSE(vip.Read(over));
  EXPECT_TRUE(vip.MessageN8.empty());
}

TEST_F(RecordRead, CountsAndLengthsPastTheEndReserveOnlyWhatTheBytesHold) {
  // A count or a length within its limit, with far fewer bytes behind it than it announces.
  game::CProtoMailList box;
  // The count is 0x000F0000, or 983040 mails. Zero bytes read as zeros and empty texts, so the 100
  // bytes are enough for one whole mail and not for a second.
  const std::string mails = Unhex("00000f00") + std::string(100, '\0');
  StreamReader r2(mails);
  EXPECT_FALSE(box.Read(r2));
  EXPECT_EQ(box.MailInfo.size(), 1u);
  EXPECT_LE(box.MailInfo.capacity(), 2u);

  game::CProtoGameWov wov;
  // The name "a" is complete; the data then announces 2147483647 bytes with two behind it.
  const std::string big = Unhex("0100" "61" "ffffff7f" "6162");
  StreamReader r3(big);
  EXPECT_FALSE(wov.Read(r3));
  EXPECT_EQ(wov.WovFileName.value(), "a");
  EXPECT_FALSE(wov.WovData.has_value()) << "the field whose read failed stays unset";

  game::CProtoMessageStr text;
  // The largest length a text can announce, 65535, with three bytes behind it.
  const std::string str = Unhex("ffff" "616263");
  StreamReader r4(str);
  EXPECT_FALSE(text.Read(r4));
  EXPECT_FALSE(text.String.has_value());
}

TEST_F(RecordRead, AdderAppendsAFreshElement) {
  game::CProtoGameWovArray tables;
  tables.AddGameWov().WovFileName = "first.wov";
  auto& wov = tables.AddGameWov();
  // The adder hands back the stored element itself and not a copy, so writes through it land in
  // the list.
  EXPECT_EQ(&wov, &tables.GameWov.back());
  EXPECT_EQ(tables.GameWov.size(), 2u);
  EXPECT_FALSE(wov.WovFileName.has_value());
  EXPECT_FALSE(wov.WovData.has_value());
}

class RecordCheckType : public RecordTest {
 protected:
  // The report lines, each checked to follow a call-stack print.
  std::vector<std::string> Reports() {
    std::vector<std::string> reports;
    const auto lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(" error!! ") == std::string::npos) continue;
      // The i > 0 test keeps a report on the very first line from looking in front of the list.
      // EXPECT lets the collecting go on after a miss.
      EXPECT_TRUE(i > 0 && lines[i - 1].rfind("[ line : ", 0) == 0) << lines[i];
      reports.push_back(lines[i]);
    }
    return reports;
  }
};

TEST_F(RecordCheckType, UnsetValueIsReportedAndTheWriteGoesOn) {
  game::CProtoMessageN32 msg;
  // The write runs the type check itself, so no separate CheckType call is needed to get the
  // report.
  EXPECT_EQ(Hex(Bytes(msg)), "00000000");
  EXPECT_EQ(Reports(), std::vector<std::string>{"CProtoMessageN32 Write Value type N32 error!! \tnil"});
  // The report is the last line, so nothing else is printed once the write goes on.
  EXPECT_EQ(Lines().back(), "CProtoMessageN32 Write Value type N32 error!! \tnil");
}

TEST_F(RecordCheckType, EveryFailingFieldIsReportedInWireOrderOuterFirst) {
  game::CProtoInventory stack;
  // The result is the number of failing fields, and calling it directly prints the same reports as
  // a write.
  EXPECT_EQ(stack.CheckType(), 2);
  game::CProtoClient2LogicShare share;
  // Called for its reports alone. The outer record's own field comes first, then those of the
  // nested chat; the empty list of pieces adds none.
  Bytes(share);
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "CProtoInventory Write TableID type N32 error!! \tnil",
                           "CProtoInventory Write StackNum type N32 error!! \tnil",
                           "CProtoClient2LogicShare Write SystemTid type N32 error!! \tnil",
                           "CProtoNClient2LogicChat Write Channel type U8 error!! \tnil",
                           "CProtoNClient2LogicChat Write Content type STR error!! \tnil",
                       }));
}

TEST_F(RecordCheckType, BigStringsAreNotTestedAndSetFieldsPass) {
  game::CProtoGameWov wov;
  // WovData is unset too, but it is raw data and not tested, so the count is 1 and not 2.
  EXPECT_EQ(wov.CheckType(), 1);
  EXPECT_EQ(Reports(), std::vector<std::string>{"CProtoGameWov Write WovFileName type STR error!! \tnil"});
  game::CProtoRawData raw;
  EXPECT_EQ(raw.CheckType(), 0);

  game::CProtoAbstractItem item;
  item.Type = 3;
  item.TableID = 1001;
  item.Num = 5;
  EXPECT_EQ(item.CheckType(), 6) << "IsHero2Item and Parm1 to Parm5";
}

TEST_F(RecordCheckType, ListElementsAreCheckedWhenWrittenNotByTheirOwner) {
  game::CProtoLogic2ClientNotifyItem notify;
  notify.AddInventory();
  // The added item has both fields unset, yet the owner's check gives 0 because it does not look
  // into its elements.
  EXPECT_EQ(notify.CheckType(), 0);
  Bytes(notify);
  // Writing reaches the element, whose unset TableID and StackNum give the two reports.
  EXPECT_EQ(Reports().size(), 2u);
}

class MessageRecordText : public RecordTest {};

TEST_F(MessageRecordText, NestedRecordsAndListsOneEntryALine) {
  game::CProtoClient2LogicShare share;
  share.SystemTid = 7;
  share.NClient2LogicChat.Content = "say \"hi\" \\o/";
  auto& piece = share.NClient2LogicChat.AddChatExParm();
  piece.Content = "<e>";
  piece.Pos = 1;
  // Channel was never set and is left out of the text. List entries are numbered from 1, and
  // quotes and backslashes in a text are escaped.
  EXPECT_EQ(game::msgproto::RecordText(share),
            "{\n"
            "\t_type_name=\"CProtoClient2LogicShare\",\n"
            "\tSystemTid=7,\n"
            "\tNClient2LogicChat={\n"
            "\t\t_type_name=\"CProtoNClient2LogicChat\",\n"
            "\t\tContent=\"say \\\"hi\\\" \\\\o/\",\n"
            "\t\tChatExParm={\n"
            "\t\t\t[1]={\n"
            "\t\t\t\t_type_name=\"CProtoChatExParm\",\n"
            "\t\t\t\tContent=\"<e>\",\n"
            "\t\t\t\tPos=1,\n"
            "\t\t\t},\n"
            "\t\t},\n"
            "\t},\n"
            "}");
}

TEST_F(MessageRecordText, NumbersBareAndSixtyFourBitValuesAsText) {
  game::CProtoMessageVector vec;
  vec.X = 1.5f;
  vec.Z = 2.0f;
  // Y is unset and has no line, while a whole number such as 2 keeps its decimal part.
  EXPECT_EQ(game::msgproto::RecordText(vec),
            "{\n\t_type_name=\"CProtoMessageVector\",\n\tX=1.5,\n\tZ=2.0,\n}");
  game::CProtoMessageU64 id;
  id.Value = 5;
  EXPECT_EQ(game::msgproto::RecordText(id), "{\n\t_type_name=\"CProtoMessageU64\",\n\tValue=\"5\",\n}");
}

TEST_F(MessageRecordText, SecretFieldsAreHiddenWhereverTheyStand) {
  game::CProtoNodeJsUploadGameRecord upload;
  upload.NodeJsCommon.RoleID = "77";
  upload.NodeJsCommon.Token = "tok-3f9a";
  upload.BattleId = "b1";
  const std::string text = game::msgproto::RecordText(upload);
  // The two tabs place the field one level down, so hiding also works inside a nested record. The
  // name stays visible and only the value is replaced.
  EXPECT_NE(text.find("\t\tToken=\"<hidden>\",\n"), std::string::npos) << text;
  EXPECT_NE(text.find("RoleID=\"77\""), std::string::npos);
  // Searches the whole text, so the value may not turn up under another field either.
  EXPECT_EQ(text.find("tok-3f9a"), std::string::npos);
}

}  // namespace

/*
 * Pins down the byte layout of the wire format and how its reader, writer and frame decoder behave
 * at their limits. Values are written with StreamWriter, compared as hex and read back with
 * StreamReader, whose first failed read makes the later ones fail too. For frames, bytes are fed
 * to a FrameDecoder in pieces, and Next is called until it has no complete frame left or finds a
 * malformed length. A writer can also build the frame in its own buffer, which must match what
 * EncodeFrame gives for the same payload.
 */
#include "engine/net/stream.h"

#include <gtest/gtest.h>

#include <string>

#include "support/hex.h"

namespace {

using engine::StreamReader;
using engine::StreamWriter;
using engine::WireKind;

using test_support::Hex;

struct IntCase {
  WireKind kind;
  int64_t value;
  const char* hex;
};

TEST(Stream, IntegerKindsAreLittleEndianFixedWidth) {
  // The values show the sign handling as well as the byte order: U8 200 must come back as 200 and
  // not -56, and N16 -2 must be widened again from fe ff.
  const IntCase cases[] = {
      {WireKind::N8, -2, "fe"},          {WireKind::U8, 200, "c8"},
      {WireKind::N16, -2, "feff"},       {WireKind::U16, 0x1234, "3412"},
      {WireKind::N32, -3, "fdffffff"},   {WireKind::U32, 0xA1B2C3D4, "d4c3b2a1"},
  };
  for (const auto& c : cases) {
    StreamWriter w;
    w.WriteInt(c.kind, c.value);
    EXPECT_EQ(Hex(w.bytes()), c.hex) << engine::WireKindTag(c.kind);
    StreamReader r(w.bytes());
    int64_t back = 0;
    EXPECT_EQ(r.ReadInt(c.kind, back), 0);
    EXPECT_EQ(back, c.value) << engine::WireKindTag(c.kind);
    EXPECT_EQ(r.remaining(), 0u);
  }
}

TEST(Stream, SixtyFourBitValuesTravelAsDecimalText) {
  StreamWriter w;
  EXPECT_TRUE(w.WriteInt64Text(WireKind::U64, "18446744073709551615"));
  EXPECT_TRUE(w.WriteInt64Text(WireKind::N64, "-9223372036854775808"));
  EXPECT_TRUE(w.WriteInt64Text(WireKind::N64, "0"));
  EXPECT_FALSE(w.WriteInt64Text(WireKind::N64, "12abc"));
  EXPECT_EQ(Hex(w.bytes().substr(0, 8)), "ffffffffffffffff");
  StreamReader r(w.bytes());
  std::string s;
  // There are four entries because the refused "12abc" still wrote a zero value; the reader finds
  // it after the three good ones.
  const std::pair<WireKind, const char*> expected[] = {{WireKind::U64, "18446744073709551615"},
                                                       {WireKind::N64, "-9223372036854775808"},
                                                       {WireKind::N64, "0"},
                                                       {WireKind::N64, "0"}};
  for (const auto& [kind, text] : expected) {
    ASSERT_EQ(r.ReadInt64Text(kind, s), 0);
    EXPECT_EQ(s, text);
  }
}

// A 64-bit text that is not wholly a number of its kind is refused and goes as 0, for either
// kind; the numbers at each kind's ends are written.
TEST(Stream, ASixtyFourBitTextIsWrittenOnlyWhenWhollyANumberOfItsKind) {
  // The refused numbers lie one past each end, such as 18446744073709551616 for U64. N64 "-1" and
  // the largest U64 give the same eight bytes, so a reader must know the kind.
  const struct {
    WireKind kind;
    const char* text;
    bool written;
    const char* hex;
  } cases[] = {
      {WireKind::U64, "12abc", false, "0000000000000000"},
      {WireKind::N64, "12abc", false, "0000000000000000"},
      {WireKind::U64, "12 ", false, "0000000000000000"},
      {WireKind::N64, " 12", false, "0000000000000000"},
      {WireKind::U64, "", false, "0000000000000000"},
      {WireKind::N64, "", false, "0000000000000000"},
      {WireKind::U64, "-1", false, "0000000000000000"},
      {WireKind::U64, "+1", false, "0000000000000000"},
      {WireKind::U64, "18446744073709551616", false, "0000000000000000"},
      {WireKind::N64, "9223372036854775808", false, "0000000000000000"},
      {WireKind::N64, "-9223372036854775809", false, "0000000000000000"},
      {WireKind::U64, "12", true, "0c00000000000000"},
      {WireKind::U64, "0", true, "0000000000000000"},
      {WireKind::U64, "18446744073709551615", true, "ffffffffffffffff"},
      {WireKind::N64, "9223372036854775807", true, "ffffffffffffff7f"},
      {WireKind::N64, "-1", true, "ffffffffffffffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::WireKindTag(c.kind)) + " \"" + c.text + "\"");
    StreamWriter w;
    EXPECT_EQ(w.WriteInt64Text(c.kind, c.text), c.written);
    // A refused text still takes its eight bytes, which keeps the fields after it at their places.
    EXPECT_EQ(Hex(w.bytes()), c.hex);
  }
}

TEST(Stream, StringsFloatsAndBigStrings) {
  StreamWriter w;
  w.WriteStr("ab");
  w.WriteF32(1.5f);
  w.WriteBigStr(std::string("\0x", 2));
  // A string has a two-byte length, 02 00, and a big string a four-byte one, 02 00 00 00. The
  // float 1.5 is 0x3fc00000 with its low byte first.
  EXPECT_EQ(Hex(w.bytes()), "02006162" "0000c03f" "020000000078");
  StreamReader r(w.bytes());
  std::string s, big;
  float f = 0;
  EXPECT_EQ(r.ReadStr(s), 0);
  EXPECT_EQ(r.ReadF32(f), 0);
  EXPECT_EQ(r.ReadBigStr(big), 0);
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(big, std::string("\0x", 2));
}

TEST(Stream, TooLongStringWritesEmpty) {
  StreamWriter w;
  // The two-byte length can hold at most 65535, so 70000 letters do not fit. The field is written
  // as an empty string instead of being cut short or left out.
  EXPECT_FALSE(w.WriteStr(std::string(70000, 'a')));
  EXPECT_EQ(Hex(w.bytes()), "0000");
}

TEST(Stream, ReadPastTheEndFailsAndStaysFailed) {
  // A string announcing 7 bytes with 6 present: "ab" and a good-looking integer.
  const std::string bytes("\x07\x00" "ab" "\x01\x00\x00\x00", 8);
  StreamReader r(bytes);
  std::string s = "old";
  EXPECT_LT(r.ReadStr(s), 0);
  EXPECT_EQ(s, "");
  int64_t v = 7;
  // Bytes are still left that would make a valid integer, but after the failed string their
  // position means nothing. The target is set to 0, so the old 7 cannot pass for a value read.
  EXPECT_LT(r.ReadInt(WireKind::N32, v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(r.failed());
}

TEST(Stream, HugeBigStrLengthIsRefusedWithoutAllocating) {
  // The length announces 4294967295 bytes with three present. It has to be compared with what is
  // left before any room is made for the text.
  const std::string bytes("\xff\xff\xff\xff" "abc", 7);
  StreamReader r(bytes);
  std::string big;
  EXPECT_LT(r.ReadBigStr(big), 0);
  EXPECT_TRUE(big.empty());
}

TEST(Frames, ArriveWholeAlsoOneByteAtATime) {
  const std::string stream = engine::EncodeFrame(7, "hello") + engine::EncodeFrame(9, "");
  // The length 9 is the 4-byte id plus the five letters; the length field does not count itself.
  EXPECT_EQ(Hex(stream.substr(0, 8)), "0900000007000000");
  engine::FrameDecoder d;
  std::vector<engine::Frame> got;
  engine::Frame f;
  // Next is tried after every byte, so a frame given out too early would show. The empty second
  // frame is complete with the last byte of its header.
  for (char c : stream) {
    d.Feed(std::string_view(&c, 1));
    while (d.Next(f) == engine::FrameDecoder::Status::Ready) got.push_back(f);
  }
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, 7u);
  EXPECT_EQ(got[0].payload, "hello");
  EXPECT_EQ(got[1].id, 9u);
  EXPECT_EQ(got[1].payload, "");
  EXPECT_EQ(d.buffered(), 0u);
}

// The room a frame of the largest size took is given back once the frame is out, also with the
// start of the next frame already held.
TEST(Frames, TheRoomOfALargestFrameIsGivenBackAfterIt) {
  // The id takes 4 bytes of the limit, so this is the largest payload a frame can carry.
  const std::string big(engine::wire_limits::kMaxFrameBytes - 4, 'x');
  engine::FrameDecoder d;
  engine::Frame f;
  d.Feed(engine::EncodeFrame(3, big));
  // Six bytes are less than the 8-byte header, so the next frame can be neither given out nor
  // judged yet. They must survive when the buffer is shrunk.
  d.Feed(engine::EncodeFrame(4, "next").substr(0, 6));
  ASSERT_EQ(d.Next(f), engine::FrameDecoder::Status::Ready);
  EXPECT_EQ(f.payload.size(), big.size());
  EXPECT_EQ(d.Next(f), engine::FrameDecoder::Status::NeedMore);
  EXPECT_EQ(d.buffered(), 6u);
  EXPECT_LE(d.room(), engine::FrameDecoder::kKeptRoom);
  d.Feed(engine::EncodeFrame(4, "next").substr(6));
  ASSERT_EQ(d.Next(f), engine::FrameDecoder::Status::Ready);
  EXPECT_EQ(f.payload, "next");
}

// A writer with header room gives, from its own buffer, the bytes EncodeFrame makes of its payload.
TEST(Frames, WriterWithHeaderRoomGivesTheSameFrameFromItsOwnBuffer) {
  const std::string texts[] = {"", "hello", std::string(1000, 'z')};
  for (const std::string& text : texts) {
    StreamWriter plain, framed;
    framed.ReserveFrameHeader();
    for (StreamWriter* w : {&plain, &framed}) {
      w->WriteInt(WireKind::U16, 513);
      w->WriteStr(text);
    }
    EXPECT_EQ(framed.payload(), plain.bytes());
    EXPECT_EQ(framed.size(), plain.size());
    // The address is taken before TakeFrame, which empties the writer. It points at the start of
    // the reserved header room, where the finished frame begins.
    const char* buffer = framed.bytes().data();
    const std::string frame = framed.TakeFrame(300);
    EXPECT_EQ(frame, engine::EncodeFrame(300, plain.bytes()));
    // Only the long text is checked, because a short string may be stored inside the string object
    // itself, and its address then changes on a move.
    if (text.size() > 100) {
      EXPECT_EQ(frame.data(), buffer) << "the frame is the writer's heap buffer, not a copy";
    }
    EXPECT_EQ(plain.TakeFrame(300), frame) << "a writer without header room copies once";
    EXPECT_EQ(framed.size(), 0u);
    // The header room goes away with the frame, so a writer used again must reserve it anew.
    EXPECT_FALSE(framed.has_frame_header());
  }
}

TEST(Frames, LengthsOutsideTheLimitsAreMalformed) {
  const std::string cases[] = {
      std::string("\x03\x00\x00\x00", 4),              // shorter than its id
      std::string("\x01\x00\x00\x04" "abcd", 8),        // 64 MiB, over the limit
  };
  for (const auto& bytes : cases) {
    engine::FrameDecoder d;
    // The first case feeds only the length, so a bad one is refused before the id has arrived. The
    // second reads as 0x04000001, which is 67108865.
    d.Feed(bytes);
    engine::Frame f;
    EXPECT_EQ(d.Next(f), engine::FrameDecoder::Status::Malformed) << Hex(bytes);
  }
}

}  // namespace

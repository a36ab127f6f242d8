// Fields whose name stands in other records with another kind: each is pinned to the bytes that
// docs/protocol.md gives its kind (little-endian, fixed width; 64-bit values from decimal text).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/hex.h"

namespace {

using game::msgproto::FieldInfo;

// Writes only the field of that name, as the record's Write would.
class OneField {
 public:
  // The name is kept as a view, so the text passed in must outlive the visitor.
  OneField(std::string_view name, engine::StreamWriter& w) : name_(name), write_(w) {}
  // Takes each field a record offers and hands only those with the wanted name to the ordinary
  // write visitor, so the bytes come from the same encoding code that a whole record uses. Fields
  // of other names leave the stream untouched.
  template <class F>
  bool operator()(FieldInfo f, const F& field) {
    if (f.name == name_) {
      ++found_;
      write_(f, field);
    }
    return true;
  }
  int found() const { return found_; }

 private:
  std::string_view name_;
  game::msgproto::detail::WriteVisitor write_;
  int found_ = 0;
};

using test_support::Hex;

// Gives the bytes of one named field as hex by letting the record visit its fields with a
// `OneField` over a fresh stream.
template <game::msgproto::Record R>
std::string FieldHex(const R& rec, std::string_view field) {
  engine::StreamWriter w;
  OneField v(field, w);
  rec.Visit(v);
  // A misspelt name would leave the stream empty and a name met twice would join two encodings, so
  // exactly one match is required before the hex means anything.
  EXPECT_EQ(v.found(), 1) << R::kName << "." << field;
  return Hex(w.bytes());
}

// The values are picked so that a wrong width or sign shows in the bytes. 1700000000 is
// 0x6553F100: as a U32 it gives 00f15365, while the same number as a U64 gives four more zero
// bytes.
TEST(WorldRecordFieldBytes, SameNameDifferentKind) {
  game::CProtoMarchBaseInfo march;
  // 2^48 + 1 sets the lowest byte and the seventh, so a value cut to 32 bits or passed through in
  // the wrong byte order would not match.
  march.FunctionId = "281474976710657";
  // Above the largest signed 32-bit number, so the field has to be held and written as unsigned:
  // 0xEE6B2800 becomes 00286bee.
  march.ChangeTime = 4000000000u;
  game::CProtoMailInfo mail;
  mail.FunctionId = 20002;
  game::CProtoMapInfo spot;
  spot.TypeID = 5;
  game::CProtoCollectionDetails gathering;
  gathering.StartTime = 1700000000u;
  game::CProtoC2SMarchAccelerate speed_up;
  speed_up.Id = uint64_t{7};
  game::CProtoS2CSpyCd cooldown;
  cooldown.StartTime = "1700000000";
  game::CProtoS2CSpySyn run;
  run.SpyEndTime = "1700000000";
  game::CProtoTransportData transport;
  transport.FinishTime = 1700000000u;
  // -1 fills its whole width with ff, which makes the width visible: one byte here, four for
  // `BindName` of the warning army.
  transport.IsReturn = -1;
  game::CProtoC2SPlayerSpy spy;
  spy.PointType = 5;
  game::CProtoEarlyWarningInfo warning;
  warning.OffBindName = -1;
  game::CProtoEarlyWarningArmy army;
  army.BindName = -1;
  army.ArmyPowerVal = "-2";
  game::CProtoCoordinateInfo bookmark;
  bookmark.BindName = 1;
  bookmark.RoleID = "";
  game::CProtoC2SCoordinateOperation clear_all;
  clear_all.CoordinateID = 0;

  struct Case {
    const char* what;
    std::string bytes;
    const char* hex;
  };
  const Case cases[] = {
      {"CProtoMarchBaseInfo.FunctionId U64", FieldHex(march, "FunctionId"), "0100000000000100"},
      {"CProtoMailInfo.FunctionId U16", FieldHex(mail, "FunctionId"), "224e"},
      {"CProtoMarchBaseInfo.ChangeTime U32", FieldHex(march, "ChangeTime"), "00286bee"},
      {"CProtoMapInfo.TypeID N32", FieldHex(spot, "TypeID"), "05000000"},
      {"CProtoCollectionDetails.StartTime U32", FieldHex(gathering, "StartTime"), "00f15365"},
      {"CProtoC2SMarchAccelerate.Id U64 from a number", FieldHex(speed_up, "Id"), "0700000000000000"},
      {"CProtoS2CSpyCd.StartTime U64", FieldHex(cooldown, "StartTime"), "00f1536500000000"},
      {"CProtoS2CSpySyn.SpyEndTime U64", FieldHex(run, "SpyEndTime"), "00f1536500000000"},
      {"CProtoTransportData.FinishTime U32", FieldHex(transport, "FinishTime"), "00f15365"},
      {"CProtoTransportData.IsReturn N8", FieldHex(transport, "IsReturn"), "ff"},
      {"CProtoC2SPlayerSpy.PointType U8", FieldHex(spy, "PointType"), "05"},
      {"CProtoEarlyWarningInfo.OffBindName N8", FieldHex(warning, "OffBindName"), "ff"},
      {"CProtoEarlyWarningArmy.BindName N32", FieldHex(army, "BindName"), "ffffffff"},
      {"CProtoEarlyWarningArmy.ArmyPowerVal N64", FieldHex(army, "ArmyPowerVal"), "feffffffffffffff"},
      {"CProtoCoordinateInfo.BindName N32", FieldHex(bookmark, "BindName"), "01000000"},
      {"CProtoCoordinateInfo.RoleID U64 from empty text", FieldHex(bookmark, "RoleID"), "0000000000000000"},
      {"CProtoC2SCoordinateOperation.CoordinateID U64 of 0", FieldHex(clear_all, "CoordinateID"),
       "0000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.hex) << c.what;
}

// Writes a default-constructed record whole, so the result shows what the record sends when
// nothing has been set.
template <game::msgproto::Record R>
std::string RecordHex() {
  engine::StreamWriter w;
  R{}.Write(w);
  return Hex(w.bytes());
}

TEST(WorldRecordFieldBytes, BodilessRequestsAndEmptyEntryListsCarryNothingButCounts) {
  // Expected hex comes first in each pair. A record without fields writes no bytes, whereas an
  // empty list still writes its count as four zero bytes, which a reader needs to know that no
  // entries follow.
  const std::pair<const char*, std::string> cases[] = {
      {"", RecordHex<game::CProtoClient2LogicExitMap>()},
      {"", RecordHex<game::CProtoC2SActiveRandomDelivery>()},
      {"", RecordHex<game::CProtoC2SCoordinateList>()},
      {"00000000", RecordHex<game::CProtoSpyList>()},
      {"00000000", RecordHex<game::CProtoSpyCdList>()},
      {"00000000", RecordHex<game::CProtoTransportList>()},
  };
  // Several rows share the same expected text, so the index is what identifies a failing one.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].second, cases[i].first) << i;
}

}  // namespace

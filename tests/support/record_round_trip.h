// The round trip every message record class passes: fresh it is unset, filled it writes and reads
// back equal. The classes are split over a few translation units by record group, each giving the
// table of its classes, so that no unit compiles the typed walks of every record.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/record.h"
#include "support/record_fill.h"

namespace game {
// Failure messages show records as record text.
template <msgproto::Record R>
void PrintTo(const R& rec, std::ostream* os) {
  *os << msgproto::RecordText(rec);
}
}  // namespace game

namespace test_support {

template <game::msgproto::Record R>
std::string Bytes(const R& rec) {
  engine::StreamWriter w;
  rec.Write(w);
  return w.bytes();
}

// Expects every scalar of a record tree unset (or set) and every list empty (or not).
class StateCheck {
 public:
  explicit StateCheck(bool set) : set_(set) {}
  template <engine::WireKind K>
  bool operator()(game::msgproto::FieldInfo f, const game::msgproto::Scalar<K>& v) {
    EXPECT_EQ(v.has_value(), set_) << f.name;
    return true;
  }
  template <game::msgproto::Record R>
  bool operator()(game::msgproto::FieldInfo f, const game::msgproto::List<R>& list) {
    EXPECT_EQ(list.empty(), !set_) << f.name;
    for (const R& e : list) e.Visit(*this);
    return true;
  }
  template <game::msgproto::Record R>
  bool operator()(game::msgproto::FieldInfo, const R& nested) {
    return nested.Visit(*this);
  }

 private:
  bool set_;
};

template <game::msgproto::Record R>
void RoundTrip() {
  const R fresh;
  StateCheck unset(false);
  fresh.Visit(unset);

  const R rec = FilledRecord<R>();
  EXPECT_EQ(rec.CheckType(), 0);
  const std::string bytes = Bytes(rec);

  R back;
  engine::StreamReader r(bytes);
  EXPECT_TRUE(back.Read(r));
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(back, rec);
  StateCheck set(true);
  back.Visit(set);
}

// One record class's round trip, by the class's name.
struct RoundTripCase {
  std::string_view record;
  void (*run)();
};
inline void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.record; }

#define RECORD_ROUND_TRIP_CASE(cls) ::test_support::RoundTripCase{::game::cls::kName, &::test_support::RoundTrip<::game::cls>},

// The tables of the record groups, one function per translation unit.
std::span<const RoundTripCase> BaseToAccountRoundTrips();
std::span<const RoundTripCase> EnterGameAndHeroRoundTrips();
std::span<const RoundTripCase> MailPveAndTaskRoundTrips();
std::span<const RoundTripCase> ActivityPaymentAndFriendRoundTrips();
std::span<const RoundTripCase> WorldMarchAndScoutRoundTrips();
std::span<const RoundTripCase> AllianceRoundTrips();
std::span<const RoundTripCase> BookmarkFestRallyAndTerritoryRoundTrips();
std::span<const RoundTripCase> FortressLeagueBadgeAndProfileRoundTrips();
std::span<const RoundTripCase> TechArmyBattleAndRoleRoundTrips();

}  // namespace test_support

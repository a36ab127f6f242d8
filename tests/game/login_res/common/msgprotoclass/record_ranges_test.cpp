// The figures of the records that come from the server: every whole-number field whose name says
// it is a count, level, power, rank, experience, points or status has its range declared with its
// record, or is listed below with why it may hold any value; the dispatcher refuses each declared
// range one past either end, and takes the record at both ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/messagehandler.h"
#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "game/login_res/common/script_config_net.h"
#include "support/temp_assets.h"

namespace {

using engine::WireKind;
using game::msgproto::FieldInfo;
using game::msgproto::FieldRange;
using game::msgproto::kNoMost;
using game::msgproto::List;
using game::msgproto::Record;
using game::msgproto::Scalar;

// Whole-number fields that may hold any value their kind carries, each with its reason.
struct Unranged {
  std::string_view record;
  std::string_view field;
  std::string_view why;
};
constexpr Unranged kUnranged[] = {
    {"CProtoInventory", "StackNum", "a pushed stack of 0 or less removes the item; the enter fill skips one below 0"},
    {"CProtoKeyValN32", "Val", "an amount added to a battle attribute, or its factor, which may also take from it"},
    {"CProtoPlayerProperties", "Val", "a player property's value, whose sign is the property's"},
    {"CProtoAlliancePos2Has", "HasPower", "only 1 holds the power; any other value holds none"},
    {"CProtoAlliancePower", "PowerId", "the id of an alliance power, looked up by the privilege screens"},
    {"CProtoArmyStatus", "ArmyStatus", "any value but 0 is an army out on the map; only 0 is told apart"},
    {"CProtoFestReward", "StageId", "a row id of the fest reward table, looked up"},
    {"CProtoFestTask", "Status", "carried; no client code reads it"},
    {"CProtoFullArmyHero", "HeroStrExp", "carried; no client code reads it"},
    {"CProtoEarlyWarningHero", "HeroStrExp", "carried; no client code reads it"},
    {"CProtoTerritoryInfo", "Power", "carried; no client code reads it"},
    {"CProtoTransportData", "ScaleVal", "stored; no client code reads it"},
    {"CProtoTransportData", "EfficiencyVal", "stored; no client code reads it"},
};

// The words of a field's name that say it holds a figure.
const std::set<std::string, std::less<>> kFigureWords = {"Num",    "Number", "Count", "Level", "Lv",   "Power",
                                                         "Val",    "Exp",    "Rank",  "Points", "Score", "Status",
                                                         "Kill",   "Dev",    "Stage", "Phase",  "Times", "Progress"};

bool NamesAFigure(std::string_view name) {
  static const std::regex word("[A-Z]+(?![a-z])|[A-Z][a-z0-9]*|[a-z0-9]+");
  const std::string text(name);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
    if (kFigureWords.count(it->str())) return true;
  return false;
}

bool IsWhole(WireKind k) {
  return k != WireKind::STR && k != WireKind::BIGSTR && k != WireKind::F32;
}

// The least and the most a kind carries, as far as a 64-bit signed number reaches.
std::pair<int64_t, int64_t> KindLimits(WireKind k) {
  switch (k) {
    case WireKind::N8: return {INT8_MIN, INT8_MAX};
    case WireKind::U8: return {0, UINT8_MAX};
    case WireKind::N16: return {INT16_MIN, INT16_MAX};
    case WireKind::U16: return {0, UINT16_MAX};
    case WireKind::N32: return {INT32_MIN, INT32_MAX};
    case WireKind::U32: return {0, UINT32_MAX};
    case WireKind::N64: return {INT64_MIN, INT64_MAX};
    default: return {0, INT64_MAX};
  }
}

struct FieldDesc {
  std::string name;
  WireKind kind = WireKind::N32;
  const FieldRange* range = nullptr;
  std::string nested;  // the record class of a list or a nested record; empty for a scalar
};

struct Describe {
  std::vector<FieldDesc> out;
  template <WireKind K>
  bool operator()(FieldInfo f, const Scalar<K>&) {
    out.push_back({std::string(f.name), K, f.range, {}});
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo f, const List<R>&) {
    out.push_back({std::string(f.name), WireKind::N32, nullptr, std::string(R::kName)});
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo f, const R&) {
    out.push_back({std::string(f.name), WireKind::N32, nullptr, std::string(R::kName)});
    return true;
  }
};

// Every ranged figure at its least, every other scalar 0 or empty, one element in every list.
struct AtTheLeast {
  template <WireKind K>
  bool operator()(FieldInfo f, Scalar<K>& v) {
    if constexpr (IsWholeKind<K>()) v = f.range ? f.range->lo : 0;
    else v.emplace();
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo, List<R>& list) {
    return list.emplace_back().Visit(*this);
  }
  template <Record R>
  bool operator()(FieldInfo, R& nested) {
    return nested.Visit(*this);
  }
  template <WireKind K>
  static constexpr bool IsWholeKind() {
    return K != WireKind::STR && K != WireKind::BIGSTR && K != WireKind::F32;
  }
};

// Sets the whole-number field at a path of field names, through the first element of lists.
struct SetAt {
  std::span<const std::string> path;
  int64_t value;
  bool done = false;
  template <WireKind K>
  bool operator()(FieldInfo f, Scalar<K>& v) {
    if constexpr (AtTheLeast::IsWholeKind<K>()) {
      if (path.size() == 1 && f.name == path[0]) {
        v = value;
        done = true;
      }
    }
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo f, List<R>& list) {
    if (path.size() > 1 && f.name == path[0] && !list.empty()) Into(list[0]);
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo f, R& nested) {
    if (path.size() > 1 && f.name == path[0]) Into(nested);
    return true;
  }
  template <Record R>
  void Into(R& rec) {
    SetAt inner{path.subspan(1), value};
    rec.Visit(inner);
    done = inner.done;
  }
};

// Dispatches a record of R under id through a dispatcher whose handler says whether it ran.
template <Record R>
bool DispatchRecord(int id, const R& rec) {
  engine::StreamWriter w;
  rec.Write(w);
  game::CMessageHandler h;
  bool ran = false;
  h.Reg<R>(id, "RangeTable::Handle", [&ran](const R*, int) { ran = true; }, game::Refuse::Incomplete);
  engine::StreamReader reader(w.bytes());
  h.Run(&reader, id);
  return ran;
}

// The same for a record at its least with the field at path set to value; none when the path
// leads nowhere.
template <Record R>
std::optional<bool> DispatchWith(int id, std::span<const std::string> path, int64_t value) {
  R rec;
  AtTheLeast least;
  rec.Visit(least);
  SetAt set{path, value};
  rec.Visit(set);
  if (!set.done) return std::nullopt;
  return DispatchRecord(id, rec);
}

using DispatchFn = std::optional<bool> (*)(int, std::span<const std::string>, int64_t);

struct ClassOps {
  std::vector<FieldDesc> (*fields)();
  DispatchFn dispatch;  // only for classes with something to check
};

template <Record R>
std::vector<FieldDesc> FieldsOf() {
  Describe d;
  R{}.Visit(d);
  return d.out;
}

template <Record R>
constexpr DispatchFn DispatchOf() {
  if constexpr (game::msgproto::kChecked<R>) return &DispatchWith<R>;
  else return nullptr;
}

const std::map<std::string, ClassOps, std::less<>>& Classes() {
#define RANGES_TEST_OPS(cls) {std::string(game::cls::kName), ClassOps{&FieldsOf<game::cls>, DispatchOf<game::cls>()}},
  static const std::map<std::string, ClassOps, std::less<>> classes{MSGPROTO_ALL_RECORDS(RANGES_TEST_OPS)};
#undef RANGES_TEST_OPS
  return classes;
}

// A record class the client reads, and the shortest road to it: the message id it arrives under,
// the record class of that message and the field names from there (a list through its first
// element).
struct Reached {
  int id;
  std::string top;
  std::vector<std::string> path;
};

const std::map<std::string, Reached, std::less<>>& FromServer() {
  static const std::map<std::string, Reached, std::less<>> reached = [] {
    std::map<std::string, Reached, std::less<>> out;
    std::deque<std::string> queue;
    for (auto group : {game::AccountMsgBindings(), game::PlayerMsgBindings(), game::WorldMsgBindings(),
                       game::AllianceMsgBindings()})
      for (const game::MsgBinding& b : group)
        if (b.dir == game::MsgDir::FromServer && !b.record.empty() && !out.count(b.record)) {
          out.emplace(std::string(b.record), Reached{b.id, std::string(b.record), {}});
          queue.emplace_back(b.record);
        }
    while (!queue.empty()) {
      const std::string cls = queue.front();
      queue.pop_front();
      for (const FieldDesc& f : Classes().at(cls).fields()) {
        if (f.nested.empty() || out.count(f.nested)) continue;
        Reached next = out.at(cls);
        next.path.push_back(f.name);
        out.emplace(f.nested, std::move(next));
        queue.push_back(f.nested);
      }
    }
    return out;
  }();
  return reached;
}

const Unranged* FindUnranged(std::string_view record, std::string_view field) {
  for (const Unranged& u : kUnranged)
    if (u.record == record && u.field == field) return &u;
  return nullptr;
}

TEST(RecordRanges, EveryFigureFromTheServerHasARangeOrAReason) {
  int figures = 0;
  for (const auto& [cls, reached] : FromServer())
    for (const FieldDesc& f : Classes().at(cls).fields()) {
      if (!f.nested.empty() || !IsWhole(f.kind) || !NamesAFigure(f.name)) continue;
      ++figures;
      EXPECT_TRUE(f.range || FindUnranged(cls, f.name))
          << cls << "." << f.name << " names a figure but has no range (reached by " << reached.top << ")";
    }
  EXPECT_GT(figures, 100) << "the bindings lead to the records' figures";
}

TEST(RecordRanges, EachFieldWithoutARangeIsAFigureFromTheServerAndSaysWhy) {
  for (const Unranged& u : kUnranged) {
    SCOPED_TRACE(std::string(u.record) + "." + std::string(u.field));
    EXPECT_FALSE(u.why.empty());
    ASSERT_TRUE(FromServer().count(u.record)) << "no record from the server holds it";
    const auto fields = Classes().find(u.record)->second.fields();
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDesc& f) { return f.name == u.field; });
    ASSERT_NE(it, fields.end());
    EXPECT_TRUE(IsWhole(it->kind) && it->nested.empty());
    EXPECT_EQ(it->range, nullptr) << "a field with a range needs no reason";
  }
}

// A range on a record that never comes from the server would be checked by nothing.
TEST(RecordRanges, EveryRangeIsOnARecordFromTheServer) {
  for (const auto& [cls, ops] : Classes())
    for (const FieldDesc& f : ops.fields())
      if (f.range) {
        EXPECT_TRUE(FromServer().count(cls)) << cls << "." << f.name;
      }
}

class RecordRangesThroughTheDispatcher : public ::testing::Test {
 protected:
  RecordRangesThroughTheDispatcher() : eng_({.resource_root = assets_.root()}) { game::net_detail::Reset(); }
  ~RecordRangesThroughTheDispatcher() override {
    game::net_detail::Reset();
    game::launch::Reset();
  }
  test_support::TempAssets assets_;
  engine::Engine eng_;
};

// Each declared range, on the shortest road from a message to its record: one past either end is
// refused with the dispatcher's two lines and reaches no handler; either end is taken.
TEST_F(RecordRangesThroughTheDispatcher, EachRangeIsRefusedOnePastItsEndsAndTakenAtThem) {
  int ranges = 0;
  for (const auto& [cls, reached] : FromServer())
    for (const FieldDesc& f : Classes().at(cls).fields()) {
      if (!f.range) continue;
      ++ranges;
      const std::string what = cls + "." + f.name;
      SCOPED_TRACE(what + " by " + game::g_fnMsgID2Str(reached.id));
      const DispatchFn dispatch = Classes().at(reached.top).dispatch;
      ASSERT_NE(dispatch, nullptr);
      std::vector<std::string> path = reached.path;
      path.push_back(f.name);
      const auto [least, most] = KindLimits(f.kind);
      const FieldRange r = *f.range;
      EXPECT_TRUE(r.lo > least || (r.hi != kNoMost && r.hi < most)) << "the kind alone keeps the field in range";
      EXPECT_TRUE(r.lo >= least && (r.hi == kNoMost || r.hi <= most)) << "the range reaches past the kind";
      std::vector<std::pair<int64_t, bool>> cases{{r.lo, true}};
      if (r.lo > least) cases.push_back({r.lo - 1, false});
      if (r.hi != kNoMost) cases.push_back({r.hi, true});
      if (r.hi != kNoMost && r.hi < most) cases.push_back({r.hi + 1, false});
      for (const auto& [value, taken] : cases) {
        SCOPED_TRACE(value);
        eng_.console().Clear();
        const std::optional<bool> ran = dispatch(reached.id, path, value);
        ASSERT_TRUE(ran.has_value()) << "no field at the path";
        EXPECT_EQ(*ran, taken);
        const std::string name = game::g_fnMsgID2Str(reached.id);
        const std::string recv = "Recv out-of-range record\t" + std::to_string(reached.id) + "\t" + name + "\t" +
                                 reached.top + "\t" + what + " " + std::to_string(value) + " is out of range " +
                                 game::msgproto::RangeText(r);
        const std::string refused =
            "RangeTable::Handle refuses the out-of-range " + reached.top + " of " + name + ": nothing changes";
        if (taken) {
          EXPECT_FALSE(eng_.console().HasPart("out-of-range"));
        } else {
          EXPECT_TRUE(eng_.console().Has(recv)) << recv;
          EXPECT_TRUE(eng_.console().Has(refused)) << refused;
        }
      }
    }
  EXPECT_GT(ranges, 100);
}

}  // namespace

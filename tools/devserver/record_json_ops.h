// The typed walks behind record_json: laying JSON over a record, reading it back as JSON, its
// record text and field names, for one record class. Each record group's unit instantiates them
// for its own classes (record_json_<groups>.cpp), so that no unit compiles them for every class.
#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/record.h"
#include "game/login_res/common/msgprotoclass/record_check.h"
#include "tools/devserver/fill.h"
#include "tools/devserver/record_json.h"

namespace devserver::record_json_detail {

using engine::WireKind;
using game::msgproto::FieldInfo;
using game::msgproto::kIsDecimal;
using game::msgproto::kIsText;
using game::msgproto::List;
using game::msgproto::Record;
using game::msgproto::Scalar;

// Sets the message and returns false, so a check can fail with one return statement. The path
// stands first, then the value as ShownValue words it, then the reason; error must point at a
// string.
inline bool Fail(std::string* error, const std::string& path, const json& v, std::string_view why) {
  *error = "\"" + path + "\": " + ShownValue(v) + " " + std::string(why);
  return false;
}

// A whole number of JSON or decimal text, wider than any field.
struct Whole {
  // Sign and size are held apart so that one type covers both the top of uint64_t and the bottom
  // of int64_t: -5 is {true, 5}. Zero is kept with negative false, since a negative number fits no
  // unsigned field.
  bool negative = false;
  uint64_t magnitude = 0;
  template <class T>
  bool Fits() const {
    // A signed type reaches one further below zero than above it, hence the + 1: for int64_t a
    // negative magnitude may be 2^63, a positive one at most 2^63 - 1.
    if (negative)
      return std::numeric_limits<T>::is_signed && magnitude <= static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1;
    return magnitude <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  }
  template <class T>
  T As() const {
    // Call it after Fits has said yes. The minus is done in uint64_t, where it wraps instead of
    // overflowing: 0 - 5 is 2^64 - 5, which the cast turns into -5.
    return negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
  }
};

enum class WholeRead { Ok, NotWhole, OutOfRange, NoClock };

inline WholeRead FromInt(int64_t v, Whole* out) {
  out->negative = v < 0;
  // The cast comes before the minus, since negating the least int64_t as a signed number would
  // overflow.
  out->magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return WholeRead::Ok;
}

// Accepts JSON integers, decimal text where decimal_text allows it, and the times {"now": n} and
// {"entered": n}, which become that clock plus n. A number with a fraction part, even 3.0, is
// NotWhole.
inline WholeRead ReadWhole(const json& v, bool decimal_text, const Times& times, Whole* out) {
  // Tested first because the JSON library counts unsigned numbers as integers too, and one past
  // the top of int64_t would come out negative below.
  if (v.is_number_unsigned()) {
    out->negative = false;
    out->magnitude = v.get<uint64_t>();
    return WholeRead::Ok;
  }
  if (v.is_number_integer()) return FromInt(v.get<int64_t>(), out);
  if (v.is_string() && decimal_text) {
    const std::string& s = v.get_ref<const std::string&>();
    const bool negative = !s.empty() && s[0] == '-';
    uint64_t magnitude = 0;
    const char* begin = s.data() + (negative ? 1 : 0);
    const char* end = s.data() + s.size();
    // Demands a digit right after the optional minus, so "", "-", "+5" and "--5" are refused
    // before the parse.
    if (begin == end || *begin < '0' || *begin > '9') return WholeRead::NotWhole;
    auto r = std::from_chars(begin, end, magnitude);
    if (r.ec == std::errc::result_out_of_range) return WholeRead::OutOfRange;
    // from_chars stops at the first character it can't take, so "12x" gives 12 with r.ptr short of
    // the end and is refused here.
    if (r.ec != std::errc() || r.ptr != end) return WholeRead::NotWhole;
    *out = {negative && magnitude != 0, magnitude};
    return WholeRead::Ok;
  }
  const bool entered = v.is_object() && v.size() == 1 && v.contains("entered");
  if (entered || (v.is_object() && v.size() == 1 && v.contains("now"))) {
    const json& s = v[entered ? "entered" : "now"];
    if (!times) return WholeRead::NoClock;
    if (s.is_number_unsigned() && s.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return WholeRead::OutOfRange;
    if (!s.is_number_integer()) return WholeRead::NotWhole;
    int64_t sum = 0;
    // With now at 1000, {"now": -60} gives 940. A sum that leaves int64_t is reported, not
    // wrapped.
    if (__builtin_add_overflow(entered ? times->entered : times->now, s.get<int64_t>(), &sum))
      return WholeRead::OutOfRange;
    return FromInt(sum, out);
  }
  return WholeRead::NotWhole;
}

// The integer a whole-number field carries (64-bit ones hold decimal text in the record).
template <WireKind K>
using WireOf = std::conditional_t<K == WireKind::U64, uint64_t,
                                  std::conditional_t<K == WireKind::N64, int64_t, typename Scalar<K>::value_type>>;

// Lays a JSON object over a record: each field it names is set, and a name the record lacks
// fails the whole.
class LayVisitor {
 public:
  // The visitor keeps references to fields, path and times, so all three must outlive it; Lay
  // makes one on its stack for a single record.
  LayVisitor(const json& fields, const std::string& path, const Times& times, std::string* error)
      : fields_(fields), path_(path), times_(times), error_(error) {}

  // A field the object doesn't name is left untouched and counts as success, which lets several
  // layers go over one record. False ends the laying with the error set.
  template <WireKind K>
  bool operator()(FieldInfo f, Scalar<K>& out) {
    const json* v = Take(f.name);
    if (!v) return true;
    const std::string path = Sub(f.name);
    // Request fields are shown in failed checks, which never show a secret.
    if (f.secret && !times_) return Fail(error_, path, *v, "is a secret field, which no rule reads");
    if constexpr (kIsText<K>) {
      if (!Read(v, path, ValueKind::Text, 0)) return false;
      if (!v->is_string()) return Fail(error_, path, *v, "is not a text");
      constexpr std::size_t limit =
          K == WireKind::STR ? engine::wire_limits::kMaxStrBytes : engine::wire_limits::kMaxBigStrBytes;
      const std::size_t size = v->get_ref<const std::string&>().size();
      if (size > limit && times_ && times_->notes)
        times_->notes->push_back("\"" + path + "\" is " + std::to_string(size) + " bytes, more than the " +
                                   std::to_string(limit) + " a " + std::string(engine::WireKindTag(K)) +
                                   " field carries: it goes out empty");
      out = v->get_ref<const std::string&>();
    } else if constexpr (K == WireKind::F32) {
      if (IsReading(*v)) return Fail(error_, path, *v, "reads a named value, which no F32 field takes");
      if (!v->is_number()) return Fail(error_, path, *v, "is not a number");
      const double d = v->get<double>();
      // Checked as a double, because converting a value beyond the range of float is undefined.
      if (std::fabs(d) > std::numeric_limits<float>::max()) return Fail(error_, path, *v, "is out of range for F32");
      out = static_cast<float>(d);
    } else {
      using Wire = WireOf<K>;
      // A figure is held as int64_t, so its bound is the lesser of the field's top and that of
      // int64_t: 2^64 - 1 for a uint64_t field becomes 2^63 - 1.
      constexpr auto kMost = static_cast<int64_t>(
          std::min<uint64_t>(std::numeric_limits<Wire>::max(), std::numeric_limits<int64_t>::max()));
      // A named value read here may not pass the field's own range, where its record declares one.
      if (!Read(v, path, ValueKind::Figure, f.range ? std::min(kMost, f.range->hi) : kMost)) return false;
      Whole w;
      const std::string kind(engine::WireKindTag(K));
      switch (ReadWhole(*v, kIsDecimal<K>, times_, &w)) {
        case WholeRead::NotWhole:
          return Fail(error_, path, *v, "is not a whole number");
        case WholeRead::NoClock:
          return Fail(error_, path, *v, "is a time, which only a sent record holds");
        case WholeRead::OutOfRange:
          return Fail(error_, path, *v, "is out of range for " + kind);
        case WholeRead::Ok:
          break;
      }
      // ReadWhole limits a number to 64 bits; the field's own width is tested here, so 4294967296
      // fails for a uint32_t field.
      if (!w.Fits<Wire>()) return Fail(error_, path, *v, "is out of range for " + kind);
      out = w.As<Wire>();
    }
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo f, List<Rec>& list) {
    const json* v = Take(f.name);
    if (!v) return true;
    const std::string path = Sub(f.name);
    // The original object is kept, since Read moves v to the named list's content: a changed
    // pointer is how the code below knows that a named value was read, and the name is taken from
    // here.
    const json* reading = v;
    if (!Read(v, path, ValueKind::List, 0)) return false;
    NamedValues* values = v != reading ? times_->values : nullptr;
    const NamedValue* read = values ? &values->by_name.find((*reading)["value"].get_ref<const std::string&>())->second : nullptr;
    if (values && values->noting) {
      NamedValue& named = values->by_name.find((*reading)["value"].get_ref<const std::string&>())->second;
      // The first field to read a named list fixes its record class, and a field of another class
      // is refused, as the same records must fit both.
      if (named.record_class.empty()) {
        named.record_class = Rec::kName;
        named.class_at = path;
      } else if (named.record_class != Rec::kName) {
        return Fail(error_, path, *reading,
                    "reads a list of " + named.record_class + " records (as \"" + named.class_at +
                        "\" does), and the field holds " + std::string(Rec::kName));
      }
    }
    if (!v->is_array()) return Fail(error_, path, *v, "is not a list of objects");
    // A later layer's list replaces an earlier one whole; elements are not merged.
    list.clear();
    // While this count is above zero, Read refuses a list within the records. Each way out of the
    // loop has to lower it again.
    if (values) ++values->in_list;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      const bool laid = (*v)[i].is_object() ? Lay(list.emplace_back(), (*v)[i], at, times_, error_)
                                            : Fail(error_, at, (*v)[i], "is not an object");
      if (!laid) {
        if (values) --values->in_list;
        return false;
      }
      // Every record is laid as the description loads, to be checked.
      if (read && !values->noting && Dropped(*read, (*v)[i], *values)) list.pop_back();
    }
    if (values) --values->in_list;
    return true;
  }

  // Unlike a list, a nested record isn't cleared first: its fields are laid one by one, so those
  // an earlier layer set stay unless named again.
  template <Record Rec>
  bool operator()(FieldInfo f, Rec& nested) {
    const json* v = Take(f.name);
    if (!v) return true;
    const std::string path = Sub(f.name);
    if (!v->is_object()) return Fail(error_, path, *v, "is not an object");
    return Lay(nested, *v, path, times_, error_);
  }

  // Lays fields (an object) over rec.
  template <Record Rec>
  static bool Lay(Rec& rec, const json& fields, const std::string& path, const Times& times, std::string* error) {
    LayVisitor inner(fields, path, times, error);
    if (!rec.Visit(inner)) return false;
    // Keys of a JSON object are unique, so equal counts mean that each key met a field. With {"a":
    // 1, "b": 2} over a record that has just a, taken_ is 1 against 2, and the loop finds b to
    // name in the error.
    if (inner.taken_ == fields.size()) return true;
    for (const auto& item : fields.items())
      if (std::find(inner.names_.begin(), inner.names_.end(), item.key()) == inner.names_.end()) {
        *error = "\"" + KeyPath(inner.path_, item.key()) + "\" is no field of " + std::string(Rec::kName);
        break;
      }
    return false;
  }

 private:
  static bool IsReading(const json& v) { return v.is_object() && v.size() == 1 && v.contains("value"); }
  // Whether a record of the list value is left out of the list sent: its drop_zero field, given
  // or read from a figure, is 0.
  static bool Dropped(const NamedValue& list, const json& record, const NamedValues& values) {
    if (list.drop_zero.empty()) return false;
    const json* at = &record;
    for (const std::string& part : list.drop_zero) {
      const auto it = at->is_object() ? at->find(part) : at->end();
      if (!at->is_object() || it == at->end()) return true;  // a field left out is 0
      at = &*it;
    }
    if (IsReading(*at)) {
      const auto figure = values.by_name.find((*at)["value"].get_ref<const std::string&>());
      if (figure == values.by_name.end()) return false;
      at = &figure->second.value;
    }
    Whole w;
    // Times are withheld here, so a field holding a time counts as not zero and its record stays;
    // the decimal text "0" counts as zero.
    return ReadWhole(*at, true, std::nullopt, &w) == WholeRead::Ok && w.magnitude == 0;
  }
  static const char* KindName(ValueKind kind) {
    return kind == ValueKind::Figure ? "a figure" : kind == ValueKind::Text ? "a text" : "a list";
  }

  // A field given as {"value": NAME} reads the named value: v then points at its content. The
  // value must be of the field's kind; as the description loads, the reading is noted on it (a
  // figure's largest value is the least that its fields carry).
  bool Read(const json*& v, const std::string& path, ValueKind want, int64_t most) {
    if (!IsReading(*v)) return true;
    if (!times_) return Fail(error_, path, *v, "reads a named value, which only a sent record does");
    NamedValues* values = times_->values;
    if (!values) return Fail(error_, path, *v, "reads a named value where none is read");
    const json& name = (*v)["value"];
    const auto it = name.is_string() ? values->by_name.find(name.get_ref<const std::string&>()) : values->by_name.end();
    if (it == values->by_name.end()) return Fail(error_, path, *v, "names no value of \"values\"");
    NamedValue& named = it->second;
    if (named.kind != want)
      return Fail(error_, path, *v, std::string("reads ") + KindName(named.kind) + ", and the field takes " + KindName(want));
    if (want == ValueKind::List && values->in_list) return Fail(error_, path, *v, "reads a list within a list value's records");
    if (values->noting) {
      named.read = true;
      // Keeps the tightest bound and the field that set it: read by fields carrying up to
      // 4294967295 and then up to 100, a figure ends with most 100. An equal bound leaves the
      // first path in place.
      if (want == ValueKind::Figure && most < named.most) {
        named.most = most;
        named.most_at = path;
      }
    }
    v = &named.value;
    return true;
  }

  const json* Take(std::string_view name) {
    // Recorded whether or not the object holds it, as Lay needs the full set of names to find a
    // stray key.
    names_.push_back(name);
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    ++taken_;
    return &*it;
  }
  std::string Sub(std::string_view name) const { return path_ + "." + std::string(name); }

  const json& fields_;
  const std::string& path_;
  const Times& times_;
  std::string* error_;
  std::vector<std::string_view> names_;
  std::size_t taken_ = 0;
};

// The set fields of a record as JSON.
class ToJsonVisitor {
 public:
  explicit ToJsonVisitor(json& out) : out_(out) {}
  template <WireKind K>
  bool operator()(FieldInfo f, const Scalar<K>& v) {
    // An unset field is left out rather than written as zero, so the two can be told apart. Lists
    // and nested records below are written even when empty.
    if (!v.has_value()) return true;
    if constexpr (K == WireKind::F32)
      out_[std::string(f.name)] = static_cast<double>(v.value());
    else
      out_[std::string(f.name)] = v.value();
    return true;
  }
  template <Record Rec>
  bool operator()(FieldInfo f, const List<Rec>& list) {
    json& items = out_[std::string(f.name)] = json::array();
    for (const Rec& e : list) items.push_back(Of(e));
    return true;
  }
  template <Record Rec>
  bool operator()(FieldInfo f, const Rec& nested) {
    out_[std::string(f.name)] = Of(nested);
    return true;
  }
  template <Record Rec>
  static json Of(const Rec& rec) {
    json out = json::object();
    ToJsonVisitor v(out);
    rec.Visit(v);
    return out;
  }

 private:
  json& out_;
};

// Writes the fields in wire order up to and including the one named last.
struct WriteUntil {
  engine::StreamWriter& w;
  std::string_view last;
  bool done = false;
  template <class T>
  bool operator()(FieldInfo f, const T& v) {
    // Still true, so that the visit runs on without writing and doesn't end as a failure.
    if (done) return true;
    game::msgproto::detail::WriteVisitor write(w);
    write(f, v);
    // Names are compared at this record's own level. A last that matches no field leaves done
    // false, and the whole record is written.
    done = f.name == last;
    return true;
  }
};

struct Names {
  std::vector<std::string_view> names;
  template <class T>
  bool operator()(FieldInfo f, const T&) {
    names.push_back(f.name);
    return true;
  }
};

template <Record Rec>
bool LayAll(Rec& rec, std::span<const RecordLayer> layers, const Times& times, std::string* error) {
  // Order matters: a later layer wins where two set the same field. On failure rec is left partly
  // laid, and the callers drop it.
  for (const RecordLayer& layer : layers) {
    if (!layer.fields->is_object()) return Fail(error, layer.path, *layer.fields, "is not an object");
    if (!LayVisitor::Lay(rec, *layer.fields, layer.path, times, error)) return false;
  }
  return true;
}

template <Record Rec>
std::optional<std::string> Encode(std::span<const RecordLayer> layers, const Times& times, std::string_view cut_after,
                                  std::string* error) {
  Rec rec;
  if (!LayAll(rec, layers, times, error)) return std::nullopt;
  // Filled runs after the layers and before the range check, so the check sees the record as it
  // will be written.
  rec = Filled(std::move(rec));
  if (times && times->notes)
    if (const auto broken = game::msgproto::FirstOutOfRange(rec))
      times->notes->push_back(game::msgproto::RangeBreakText(*broken) + ": the client refuses the record");
  engine::StreamWriter w;
  if (cut_after.empty()) {
    rec.Write(w);
  } else {
    WriteUntil until{w, cut_after};
    rec.Visit(until);
  }
  return w.bytes();
}

template <Record Rec>
std::optional<json> Normal(const RecordLayer& layer, const Times& times, std::string* error) {
  Rec rec;
  // Not filled, unlike in Encode, so fields the layer left unset stay absent from the JSON.
  if (!LayAll(rec, std::span(&layer, 1), times, error)) return std::nullopt;
  return ToJsonVisitor::Of(rec);
}

template <Record Rec>
void ReadRecord(Rec& rec, std::string_view payload, bool* complete) {
  engine::StreamReader reader(payload);
  *complete = rec.Read(reader);
}

template <Record Rec>
json Decode(std::string_view payload, bool* complete) {
  Rec rec;
  ReadRecord(rec, payload, complete);
  return ToJsonVisitor::Of(rec);
}

template <Record Rec>
std::string Text(std::string_view payload, bool* complete) {
  Rec rec;
  ReadRecord(rec, payload, complete);
  return game::msgproto::RecordText(rec);
}

template <Record Rec>
std::vector<std::string_view> FieldNames() {
  Names n;
  Rec{}.Visit(n);
  return n.names;
}

// Where a dotted field path leads in a record class: the class of the record holding its last
// field, that field's kind and whether a list lies on the way.
template <Record Rec>
std::optional<FieldPath> PathIn(std::span<const std::string> parts);

struct PathVisitor {
  std::span<const std::string> parts;
  std::string_view cls;
  std::optional<FieldPath> found;
  template <WireKind K>
  bool operator()(FieldInfo f, const Scalar<K>&) {
    // A path must end at a scalar: one that ends at a list or a nested record finds nothing, and
    // so does one that goes on past a scalar.
    if (parts.size() == 1 && f.name == parts[0]) found = FieldPath{std::string(cls), K, false};
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo f, const List<R>&) {
    // The recursion drops the first part and searches the element class, which becomes the class
    // reported. The mark is set on the way back, so one list anywhere along the path is enough.
    if (parts.size() > 1 && f.name == parts[0] && (found = PathIn<R>(parts.subspan(1)))) found->through_list = true;
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo f, const R&) {
    if (parts.size() > 1 && f.name == parts[0]) found = PathIn<R>(parts.subspan(1));
    return true;
  }
};

template <Record Rec>
std::optional<FieldPath> PathIn(std::span<const std::string> parts) {
  PathVisitor v{parts, Rec::kName, std::nullopt};
  Rec{}.Visit(v);
  return v.found;
}

// Plain function pointers with one signature for all classes let code that holds just a class name
// at run time reach the typed templates.
struct Ops {
  std::optional<std::string> (*encode)(std::span<const RecordLayer>, const Times&, std::string_view, std::string*);
  std::optional<json> (*normal)(const RecordLayer&, const Times&, std::string*);
  json (*decode)(std::string_view, bool*);
  std::string (*text)(std::string_view, bool*);
  std::vector<std::string_view> (*names)();
  std::optional<FieldPath> (*path)(std::span<const std::string>);
};

template <Record Rec>
constexpr Ops OpsOf() {
  // Taking the addresses instantiates all six templates for Rec. The order must match the members
  // of Ops.
  return {&Encode<Rec>, &Normal<Rec>, &Decode<Rec>, &Text<Rec>, &FieldNames<Rec>, &PathIn<Rec>};
}

// One record class's walks by name.
struct NamedOps {
  std::string_view name;
  Ops ops;
};

// Handed to a group's class list, which applies it to each class; the list gives bare class names,
// and the game namespace is added here.
#define DEVSERVER_RECORD_OPS(cls) NamedOps{game::cls::kName, OpsOf<game::cls>()},

// The classes of the groups, one table a unit.
std::span<const NamedOps> BaseAccountOps();
std::span<const NamedOps> EnterGameHeroOps();
std::span<const NamedOps> MailPveTaskOps();
std::span<const NamedOps> ActivityPaymentFriendOps();
std::span<const NamedOps> WorldMarchScoutOps();
std::span<const NamedOps> AllianceOps();
std::span<const NamedOps> BookmarkFestRallyTerritoryOps();
std::span<const NamedOps> FortressLeagueBadgeProfileOps();
std::span<const NamedOps> TechArmyBattleRoleOps();

}  // namespace devserver::record_json_detail

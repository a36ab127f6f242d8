// Records as JSON, for every record class of the protocol by class name, through the records'
// one field declaration. A JSON object names fields: scalars by value (whole numbers for N8..U64,
// which may also be decimal text for N64/U64; numbers for F32; strings for STR/BIGSTR), nested
// records as objects, lists as arrays of objects. In a sent record a whole-number field may be
// {"now": s}, the server's time plus s, or {"entered": s}, its time at its latest enter reply
// plus s; any field may read a named value, {"value": NAME}.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/stream.h"

namespace devserver {

using nlohmann::json;

// Fields laid over a record; path names them in reasons ("rules[0].send[1].record").
struct RecordLayer {
  const json* fields;
  std::string path;
};

// A value of the description's own ("values"), which a sent record's field reads as
// {"value": NAME} and a rule may change: a figure (a whole number from 0 up), a text, or a list
// of records, each keyed by the field at key.
enum class ValueKind { Figure, Text, List };
struct NamedValue {
  ValueKind kind = ValueKind::Figure;
  json value;                    // an integer, a string, or an array of records
  std::vector<std::string> key;  // a list's: the field path of its records' key
  // A list's: the field path of a whole number by which a record is left out of the list sent
  // while it reads 0 (an item's stack used up); empty: none.
  std::vector<std::string> drop_zero;
  // Noted from its readings as the description loads: the largest figure every field that
  // reads it carries (and the first such field), and the class of a list's records.
  int64_t most = std::numeric_limits<int64_t>::max();
  std::string most_at;
  std::string record_class;
  std::string class_at;
  bool read = false;
};
struct NamedValues {
  std::map<std::string, NamedValue, std::less<>> by_name;
  bool noting = false;  // the description is loading: each reading is checked and noted
  int in_list = 0;      // the records of a list value are being laid; they read no list
};

// The times a sent record counts from: {"now": s} from the server's time, {"entered": s} from
// its time when it sent its latest enter reply (its start before any), so that every reply of
// one entry names the same moment however late it goes. One time stands for both where they
// cannot differ (a description checked as it loads).
struct SendTimes {
  SendTimes(int64_t both) : now(both), entered(both) {}  // NOLINT(google-explicit-constructor)
  SendTimes(int64_t now_time, int64_t entered_time) : now(now_time), entered(entered_time) {}
  int64_t now;
  int64_t entered;
  // Where a send notes what the client will not take as the description gives it: each text
  // longer than its field carries, which the wire sends empty, and a figure outside what its
  // record declares (record_check.h), which the client refuses with the record.
  std::vector<std::string>* notes = nullptr;
  // The named values the record's readings lay; none: a reading is refused.
  NamedValues* values = nullptr;
};
// None for request fields, where times and secret fields are refused.
using Times = std::optional<SendTimes>;

// A value as reasons and checks show it: its JSON (bad UTF-8 replaced), shortened past
// kShownChars characters to end in "...", so that a reason stays one readable line whatever the
// description holds.
inline constexpr std::size_t kShownChars = 64;
std::string ShownValue(const json& v);
// A key or a name as a reason shows it: escaped and shortened as ShownValue shows a text, without
// its quotes.
std::string ShownKey(std::string_view key);
// The path of a key in the object at path ("rules[0].on"), the key shown as ShownKey shows it.
std::string KeyPath(const std::string& path, std::string_view key);

bool IsRecordClass(std::string_view cls);

// Where a field path ({"BatchAllianceBase", "Uid"}) leads in a record class: the class of the
// record that holds its last field, the field's kind, and whether a list lies on the way.
struct FieldPath {
  std::string parent;
  engine::WireKind kind;
  bool through_list = false;
};
// None when the path names no scalar field of cls.
std::optional<FieldPath> FieldAt(std::string_view cls, std::span<const std::string> parts);
// Whether cls has a top-level field of that name.
bool HasField(std::string_view cls, std::string_view field);

// Lays the layers in turn over an empty record of cls (a later layer's list replaces the
// earlier one), sets every unset field to zero or empty text and writes the record, ending it
// after the top-level field cut_after when one is named. None with the reason when a layer
// does not fit the class. The class "" is the empty body.
std::optional<std::string> EncodeRecord(std::string_view cls, std::span<const RecordLayer> layers, const Times& times,
                                        std::string_view cut_after, std::string* error);

// The fields as a record of cls holds them once laid (set fields only, 64-bit ones as decimal
// text); none with the reason when they do not fit.
std::optional<json> NormalFields(std::string_view cls, const RecordLayer& layer, const Times& times, std::string* error);

// The set fields of a payload read as cls; complete tells whether it read whole.
json DecodeFields(std::string_view cls, std::string_view payload, bool* complete);

// Record text of a payload read as cls, secret fields hidden.
std::string RecordTextOf(std::string_view cls, std::string_view payload, bool* complete);

// A whole number of a sent record's field: a number, decimal text, or a time ({"now": s},
// {"entered": s}); none when it is none of these or out of the 64-bit range.
std::optional<int64_t> WholeOf(const json& v, const SendTimes& times);

// Whether got holds every field of want with its value: objects field by field, lists element by
// element with the same count, scalars equal.
bool Fits(const json& want, const json& got);

}  // namespace devserver

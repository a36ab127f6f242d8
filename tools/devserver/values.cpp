/*
 * Keeps named figures, texts and record lists that messages read and rules change. ValuesOf reads
 * them from the description; ChangesOf, which looks names up among them, then turns a rule's
 * "change" list into Change entries. CheckValues follows once the messages have been laid with
 * noting on, because it needs the record class, read marks and largest figures noted then.
 * ApplyChanges works per request on staged copies and stores them when all changes have fitted, so
 * a refusal leaves the values as they were. CopyFromRequest fills operands both from default
 * fields, in the checks, and from the real request.
 */
#include "tools/devserver/values.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "game/login_res/common/msgprotoclass/record.h"
#include "tools/devserver/description_reading.h"

namespace devserver {

using nlohmann::json;
using namespace reading;

// The result has at least one part: "" gives one empty part, "a.b" gives a and b, and "a..b" keeps
// the empty part in the middle, which then has to match a field of that name.
std::vector<std::string> SplitPath(const std::string& dotted) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = dotted.find('.', start);
    // On the last part dot is npos, and substr cuts the huge length down to what is left of the
    // text.
    parts.push_back(dotted.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

namespace {

// An object with any further key is ordinary data, which CopyFromRequest walks into instead of
// replacing.
bool IsCopy(const json& v) {
  return v.is_object() && v.contains("from_request") && (v.size() == 1 || (v.size() == 2 && v.contains("times")));
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ".") + part;
  return out;
}

// The value at a field path of a record's fields; null when it holds none.
template <class Json>
Json* FieldOf(Json& record, const std::vector<std::string>& path) {
  Json* at = &record;
  for (const std::string& part : path) {
    // A step into anything but an object ends the walk, so a path can't lead through a list. An
    // empty path gives the record itself.
    if (!at->is_object()) return nullptr;
    const auto it = at->find(part);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

// fields with value at the field path.
json Nested(const std::vector<std::string>& path, json value) {
  // Builds from the inside out: for the path a, b and the value 5 it makes {"b": 5}, then {"a":
  // {"b": 5}}.
  for (auto part = path.rbegin(); part != path.rend(); ++part) value = json{{*part, std::move(value)}};
  return value;
}

// A key as records compare it: a number in decimal, a text as it is.
std::string KeyText(const json& v) {
  // The number 12 and the text "12" give the same key, which matters because 64-bit fields hold
  // decimal text while a request or a description may give a number. Unsigned goes first, as the
  // signed read would turn large values negative.
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return v.is_string() ? v.get<std::string>() : v.dump();
}

const char* KindName(ValueKind kind) {
  return kind == ValueKind::Figure ? "a figure" : kind == ValueKind::Text ? "a text" : "a list";
}

// The ops of a change by their key, and the key of their operand.
struct OpName {
  std::string_view op;
  std::string_view operand;
  Change::Op kind;
};
constexpr OpName kOps[] = {{"add", "by", Change::Op::Add},
                           {"set", "to", Change::Op::Set},
                           {"append", "record", Change::Op::Append},
                           {"remove", "key", Change::Op::Remove},
                           {"update", "record", Change::Op::Update}};

// The operand with the request's fields copied in; none with the reason.
std::optional<json> Copied(const json& operand, const json& request, const std::string& path, std::string* error) {
  // Works on a copy, so the stored operand keeps its from_request forms and can be filled anew for
  // each request.
  json copy = operand;
  bool any = false;
  if (!CopyFromRequest(copy, &request, path, &any, error)) return std::nullopt;
  return copy;
}

// The record with each time of it ({"now": s}, {"entered": s}) the whole number it stands for at
// times, as an append keeps it; false when one is out of range.
bool Timed(json& node, const SendTimes& times) {
  // Replacing the time fixes it at the moment of the change: {"now": 60} applied when now is 1000
  // is kept as 1060 and no longer moves with later sends.
  if (node.is_object() && node.size() == 1 && (node.contains("now") || node.contains("entered"))) {
    const auto whole = WholeOf(node, times);
    if (!whole) return false;
    node = *whole;
    return true;
  }
  // A {"value": NAME} reading is left as it is, so the kept record goes on following that named
  // value.
  if (node.is_object() && !(node.size() == 1 && node.contains("value"))) {
    for (auto& item : node.items())
      if (!Timed(item.value(), times)) return false;
  } else if (node.is_array()) {
    for (json& e : node)
      if (!Timed(e, times)) return false;
  }
  return true;
}

// The record of records whose key (at the field path key) is wanted, as KeyText shows it.
json::array_t::iterator KeyedIn(json::array_t& records, const std::vector<std::string>& key, const std::string& wanted) {
  // A scan from the front that passes over records without the key; it gives the end iterator when
  // none matches.
  return std::find_if(records.begin(), records.end(), [&](json& record) {
    const json* held = FieldOf(record, key);
    return held && KeyText(*held) == wanted;
  });
}

// A time or a reading, which a record's field holds as one object.
bool IsWholeForm(const json& v) {
  // Such an object has the shape of a nested record but stands for one value, so Leaves and
  // LayOver must not go into it.
  return v.is_object() && v.size() == 1 && (v.contains("now") || v.contains("entered") || v.contains("value"));
}

// The field paths of a partial record's values, through its nested records.
void Leaves(const json& fields, std::vector<std::string>& at, std::vector<std::vector<std::string>>* out) {
  // at serves as a stack shared by the recursion and is back to its first state on return. {"a":
  // {"b": 1, "c": 2}} yields the paths a.b and a.c; an empty nested object yields none, and a list
  // counts as one value.
  for (const auto& item : fields.items()) {
    at.push_back(item.key());
    if (item.value().is_object() && !IsWholeForm(item.value()))
      Leaves(item.value(), at, out);
    else
      out->push_back(at);
    at.pop_back();
  }
}

// Lays the fields of a partial record over a record: a nested record field by field, any other
// value in place of the one it had.
void LayOver(json& record, const json& fields) {
  for (const auto& item : fields.items()) {
    // Indexing adds a missing key as null, which is no object, so the new value then simply takes
    // its place.
    json& held = record[item.key()];
    // Both sides must be true nested records to be merged: {"b": {"c": 5}} over {"b": {"c": 2,
    // "d": 3}} gives c 5 and keeps d 3, while a time or a reading on either side is replaced
    // whole.
    if (item.value().is_object() && !IsWholeForm(item.value()) && held.is_object() && !IsWholeForm(held))
      LayOver(held, item.value());
    else
      held = item.value();
  }
}

// Which records of a list an update's or a remove's "where" chooses: each whose fields, once laid,
// hold the where's values (a field it leaves unset holding zero or empty text).
class Where {
 public:
  // False with the reason when the where does not fit the records of cls.
  bool Take(const std::string& cls, const json& where, const std::string& path, const SendTimes& times,
            std::string* error) {
    // Must have returned true before Holds or Shown is called, since both rely on the fields it
    // has checked.
    cls_ = cls;
    auto normal = NormalFields(cls, {&where, path}, times, error);
    if (!normal) return false;
    want_ = std::move(*normal);
    std::vector<std::string> at;
    paths_.clear();
    // The paths come from the where as given, not from its normal form, which also shows empty
    // lists and nested records that the where didn't name.
    Leaves(where, at, &paths_);
    for (const auto& leaf : paths_) {
      const auto field = FieldAt(cls, leaf);
      // The last test makes sure that each path has a value in want_, which Holds and Shown read
      // without testing for null.
      if (!field || field->through_list || field->kind == engine::WireKind::F32 || !FieldOf(want_, leaf))
        return Fail(error, Quoted(path) + ": " + ShownKey(Joined(leaf)) + " is no whole-number or text field of " + cls +
                               " outside its lists");
    }
    return true;
  }
  bool Holds(const json& record, const SendTimes& times) const {
    std::string why;
    // The record is put into the same normal form as want_, so a 64-bit field given as 7 equals
    // one given as "7". A record that can't be laid counts as not chosen, and the reason is
    // dropped.
    const auto normal = NormalFields(cls_, {&record, ""}, times, &why);
    if (!normal) return false;
    for (const auto& leaf : paths_) {
      const json* got = FieldOf(*normal, leaf);
      const json& want = *FieldOf(want_, leaf);
      // All paths have to agree. A record that leaves the field out matches a where of 0 or "",
      // and an empty where, having no paths, chooses each record that can be laid.
      if (got ? *got != want : want != Zero(FieldAt(cls_, leaf)->kind)) return false;
    }
    return true;
  }
  // The where's fields as the records hold them.
  std::string Shown() const {
    json shown = json::object();
    // merge_patch joins the one-leaf objects, so a.b and a.c end up in the same nested object.
    for (const auto& leaf : paths_) shown.merge_patch(Nested(leaf, *FieldOf(want_, leaf)));
    return ShownValue(shown);
  }

 private:
  // An unset field as a laid record holds it: 64-bit fields as decimal text.
  static json Zero(engine::WireKind kind) {
    using engine::WireKind;
    // Take refuses F32 fields, so what is left after the text and 64-bit kinds is a plain number.
    if (kind == WireKind::STR || kind == WireKind::BIGSTR) return "";
    if (kind == WireKind::N64 || kind == WireKind::U64) return "0";
    return 0;
  }
  std::string cls_;
  json want_;
  std::vector<std::vector<std::string>> paths_;
};

// Checks an operand that does not depend on a list's records: an amount (a whole number or a
// request's whole-number field, multiplied or not), a figure's new value (also a time), a text.
bool OperandFits(const Change& c, ValueKind kind, const json& defaults, std::string* error) {
  // Reached for add and set alone, hence the two operand names. The defaults stand in for a
  // request, so a from_request path is tried out before any request comes.
  const std::string at = KeyPath(c.path, c.op == Change::Op::Add ? "by" : "to");
  const auto copy = Copied(c.operand, defaults, at, error);
  if (!copy) return false;
  // The messages show the operand as the description gives it, not the copy with the defaults
  // filled in.
  if (kind == ValueKind::Text) {
    if (!copy->is_string()) return Fail(error, Quoted(at) + ": " + ShownValue(c.operand) + " is not a text");
    return true;
  }
  // A time sets a figure; an amount is none.
  const bool whole = WholeOf(*copy, 0).has_value() && (c.op == Change::Op::Set || !copy->is_object());
  if (!whole)
    return Fail(error, Quoted(at) + ": " + ShownValue(c.operand) +
                           (c.op == Change::Op::Add ? " is not a whole number nor a request's whole-number field"
                                                    : " is not a whole number, a request's whole-number field nor a time"));
  return true;
}

}  // namespace

// Replaces each {"from_request": PATH} in value, at any depth, with the request's field. A null
// request refuses such forms but lets all other values through. On failure value may be partly
// replaced, so callers that need the original pass a copy.
bool CopyFromRequest(json& value, const json* request, const std::string& path, bool* any, std::string* error) {
  if (IsCopy(value)) {
    const json& name = value["from_request"];
    if (!request) return Fail(error, Quoted(path) + " copies a request's field, which only a rule's reply can");
    if (!name.is_string()) return Fail(error, Quoted(KeyPath(path, "from_request")) + " is not a field path");
    const json* at = request;
    // The walk goes through objects, so an element of a list can't be named.
    for (const std::string& part : SplitPath(name.get<std::string>())) {
      auto it = at->is_object() ? at->find(part) : at->end();
      if (!at->is_object() || it == at->end())
        return Fail(error, Quoted(KeyPath(path, "from_request")) + ": " + ShownValue(name) + " names no field of the request");
      at = &*it;
    }
    if (const auto times = value.find("times"); times != value.end()) {
      if (!times->is_number_integer() || !WholeOf(*times, 0))
        return Fail(error, Quoted(KeyPath(path, "times")) + ": " + ShownValue(*times) + " is not a whole number");
      // An object is ruled out before WholeOf sees it, as one shaped like {"now": n} would
      // otherwise pass for a number.
      const auto whole = at->is_structured() ? std::nullopt : WholeOf(*at, 0);
      if (!whole)
        return Fail(error, Quoted(KeyPath(path, "from_request")) + ": " + ShownValue(name) +
                               " holds no whole number, which \"times\" multiplies");
      int64_t product = 0;
      // A field holding 5 with "times" -2 gives -10, which is how an add can take away what a
      // request names. A product outside int64_t is refused.
      if (__builtin_mul_overflow(*whole, times->get<int64_t>(), &product))
        return Fail(error, Quoted(path) + ": " + std::to_string(*whole) + " times " + ShownValue(*times) +
                               " is out of range");
      // Writing to value ends what name and times refer to, since both lie inside it, so nothing
      // may use them from here on.
      value = product;
    } else {
      value = *at;
    }
    *any = true;
    // The copied content isn't walked in turn: a request field that itself looks like a copy form
    // stays as it came.
    return true;
  }
  if (value.is_object()) {
    // The path grows with each step down, so an error names the exact spot.
    for (auto& item : value.items())
      if (!CopyFromRequest(item.value(), request, KeyPath(path, item.key()), any, error)) return false;
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      if (!CopyFromRequest(value[i], request, At(path, i), any, error)) return false;
  }
  return true;
}

bool ValuesOf(const json& root, NamedValues* values, std::string* error) {
  auto all = Get(root, "", "values", &json::is_object, "an object of values by name", error);
  if (!all) return false;
  // A description without "values" is fine and adds none.
  if (!*all) return true;
  for (const auto& [name, v] : (*all)->items()) {
    const std::string path = KeyPath("values", name);
    if (name.empty()) return Fail(error, Quoted(path) + ": a value's name may not be empty");
    NamedValue named;
    if (v.is_number_integer()) {
      // The two number forms need their own tests: an unsigned one can be too large for int64_t, a
      // signed one can be below 0.
      if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                 : v.get<int64_t>() < 0)
        return Fail(error, Quoted(path) + ": " + ShownValue(v) + " is out of range: a figure is a whole number from 0 up");
      named.kind = ValueKind::Figure;
      // Stored as int64_t whatever form the JSON had, because ApplyChanges reads it back as that
      // type.
      named.value = v.get<int64_t>();
    } else if (v.is_string()) {
      named.kind = ValueKind::Text;
      named.value = v;
    } else if (v.is_object()) {
      if (!OnlyKeys(v, path, {"key", "records", "drop_zero"}, error)) return false;
      auto key = Get(v, path, "key", &json::is_string, "a field path", error);
      auto records = Get(v, path, "records", &json::is_array, "a list of records", error);
      auto drop_zero = Get(v, path, "drop_zero", &json::is_string, "a field path", error);
      // All three lookups must have gone well first; a key that is merely absent is a separate
      // case, tested next, and for drop_zero it is allowed.
      if (!key || !records || !drop_zero) return false;
      if (!*key || !*records) return Fail(error, Quoted(path) + " needs \"key\" and \"records\"");
      named.kind = ValueKind::List;
      named.key = SplitPath((*key)->get<std::string>());
      if (*drop_zero) named.drop_zero = SplitPath((*drop_zero)->get<std::string>());
      named.value = **records;
    } else {
      return Fail(error, Quoted(path) + ": " + ShownValue(v) +
                             " is not a figure, a text, or a list ({\"key\": FIELD, \"records\": [...]})");
    }
    values->by_name.emplace(name, std::move(named));
  }
  return true;
}

// Reads a rule's changes and checks what can be told without the record classes; what depends on
// them waits for CheckValues. Entries keep the order of the list, which is the order they are
// applied in.
bool ChangesOf(const json& rule, const std::string& path, const json& defaults, const NamedValues& values,
               std::vector<Change>* changes, std::string* error) {
  auto list = Get(rule, path, "change", &json::is_array, "a list of changes", error);
  if (!list) return false;
  if (!*list) return true;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const json& c = (**list)[i];
    const std::string at = At(KeyPath(path, "change"), i);
    if (!c.is_object()) return Fail(error, Quoted(at) + " is not an object");
    const OpName* op = nullptr;
    // The loop doesn't stop at the first op found, so a change naming two of them is refused
    // instead of one being dropped without a word.
    for (const OpName& o : kOps)
      if (c.contains(o.op)) {
        if (op) return Fail(error, Quoted(at) + " names both \"" + std::string(op->op) + "\" and \"" + std::string(o.op) + "\"");
        op = &o;
      }
    if (!op) return Fail(error, Quoted(at) + " names none of \"add\", \"set\", \"append\", \"remove\" and \"update\"");
    const bool update = op->kind == Change::Op::Update;
    // A remove and an update choose their records by a key or by "where".
    const bool chooses = update || op->kind == Change::Op::Remove;
    // "key" and "where" are accepted for a remove and an update alone; on another op they count as
    // unknown keys.
    if (!(chooses ? OnlyKeys(c, at, {op->op, op->operand, "key", "where"}, error)
                  : OnlyKeys(c, at, {op->op, op->operand}, error)))
      return false;
    const std::string op_at = KeyPath(at, op->op);
    const json& name = c[std::string(op->op)];
    const auto named = name.is_string() ? values.by_name.find(name.get_ref<const std::string&>()) : values.by_name.end();
    if (named == values.by_name.end()) return Fail(error, Quoted(op_at) + ": " + ShownValue(name) + " names no value of \"values\"");
    const ValueKind kind = named->second.kind;
    // An add takes a figure, a set takes a figure or a text, and the other three ops take a list.
    const bool fits = op->kind == Change::Op::Add   ? kind == ValueKind::Figure
                      : op->kind == Change::Op::Set ? kind != ValueKind::List
                                                    : kind == ValueKind::List;
    if (!fits)
      return Fail(error, Quoted(op_at) + ": " + ShownValue(name) + " is " + KindName(kind) + ", which \"" +
                             std::string(op->op) + "\" does not change");
    // A remove's operand is its key, so one that goes by "where" has none and is stored with a
    // null operand. An update still needs its record.
    const bool by_where = op->kind == Change::Op::Remove && c.contains("where");
    if (!c.contains(op->operand) && !by_where)
      return Fail(error, Quoted(at) + " has no \"" + std::string(op->operand) + "\"");
    Change change{op->kind, name.get<std::string>(), by_where ? json() : c[std::string(op->operand)], at, json(),
                  std::nullopt, std::nullopt};
    if (op->kind == Change::Op::Add || op->kind == Change::Op::Set) {
      if (!OperandFits(change, kind, defaults, error)) return false;
    } else {
      if ((op->kind == Change::Op::Append || update) && !change.operand.is_object())
        return Fail(error, Quoted(KeyPath(at, "record")) + " is not an object");
      if (chooses) {
        // The two are equal when both are given or neither is, and each of these cases is refused.
        if (c.contains("key") == c.contains("where"))
          return Fail(error, Quoted(at) + " names the records it " + (update ? "updates" : "removes") +
                                 " by one of \"key\" and \"where\"");
        // For a remove this repeats the operand, which lets CheckValues treat the key of a remove
        // and of an update alike.
        if (c.contains("key")) change.key = c["key"];
        if (c.contains("where") && !(change.where = c["where"])->is_object())
          return Fail(error, Quoted(KeyPath(at, "where")) + " is not an object");
      }
      // Kept with the change because its record and key can be tried only later, when the list's
      // record class is known.
      change.request_defaults = defaults;
    }
    changes->push_back(std::move(change));
  }
  return true;
}

bool CheckValues(NamedValues& values, std::span<const Change* const> changes, const SendTimes& load,
                 std::string* error) {
  // The times are copied so that values can be attached: laying a record that reads a named value
  // needs to find it there.
  SendTimes times = load;
  times.values = &values;
  // With noting on, a figure read in a change's record is marked as read and may lower its largest
  // value, just as one read in a message does.
  values.noting = true;
  // The key of a list's records, once its class is known, in the normal form a record holds it.
  const auto normal_key = [&](const NamedValue& list, const json& key, const std::string& at) -> std::optional<json> {
    // Lays a record made of nothing but the key and reads the key back, so the field's own type
    // decides its form: 7 for a 64-bit field comes back as "7".
    json keyed = Nested(list.key, key);
    auto normal = NormalFields(list.record_class, {&keyed, at}, times, error);
    if (!normal) return std::nullopt;
    return *FieldOf(*normal, list.key);
  };
  for (auto& [name, v] : values.by_name) {
    if (v.kind != ValueKind::List) continue;
    const std::string path = KeyPath("values", name);
    // This has to come before FieldAt, since the record class stays empty until a field has read
    // the list.
    if (!v.read) return Fail(error, Quoted(path) + " is read by no message");
    const auto field = FieldAt(v.record_class, v.key);
    if (!field || field->through_list || field->kind == engine::WireKind::F32)
      return Fail(error, Quoted(KeyPath(path, "key")) + ": " + ShownKey(Joined(v.key)) + " is no whole-number or text field of " +
                             v.record_class + " outside its lists");
    if (!v.drop_zero.empty()) {
      const auto dropped = FieldAt(v.record_class, v.drop_zero);
      if (!dropped || dropped->through_list || dropped->kind == engine::WireKind::F32 ||
          dropped->kind == engine::WireKind::STR || dropped->kind == engine::WireKind::BIGSTR)
        return Fail(error, Quoted(KeyPath(path, "drop_zero")) + ": " + ShownKey(Joined(v.drop_zero)) +
                               " is no whole-number field of " + v.record_class + " outside its lists");
    }
    std::set<std::string> keys;
    for (std::size_t i = 0; i < v.value.size(); ++i) {
      const std::string at = At(KeyPath(path, "records"), i);
      json* key = FieldOf(v.value[i], v.key);
      // An object here is a time or a reading, whose key would be unknown until sending, so
      // records must give a plain one.
      if (!key || key->is_object())
        return Fail(error, Quoted(at) + " gives no key " + ShownKey(Joined(v.key)) + " of its own");
      auto normal = normal_key(v, *key, at);
      if (!normal) return false;
      *key = *normal;
      // Compared in normal form, so 7 and "7" in two records of a 64-bit key count as the same key
      // and are refused.
      if (!keys.insert(KeyText(*normal)).second)
        return Fail(error, Quoted(at) + " has the key " + ShownValue(*normal) + " of an earlier record");
    }
  }
  // An append's or an update's record, as the request's defaults fill it, fits the list's records
  // without reading a list; a remove's or an update's key is one of the list's.
  const auto record_fits = [&](const Change& c, const NamedValue& list) {
    const std::string at = KeyPath(c.path, "record");
    auto record = Copied(c.operand, c.request_defaults, at, error);
    if (!record) return false;
    // Raised as while a list's own records are laid, so a change can't bring in a record that
    // reads a list. It is lowered before the result is looked at.
    ++values.in_list;
    const bool laid = NormalFields(list.record_class, {&*record, at}, times, error).has_value();
    --values.in_list;
    return laid;
  };
  // Checks that the key has a form the field takes. Whether a record holds it can change with each
  // request and is left to ApplyChanges.
  const auto key_fits = [&](const Change& c, const NamedValue& list, const json& key) {
    const std::string at = KeyPath(c.path, "key");
    auto copy = Copied(key, c.request_defaults, at, error);
    return copy && normal_key(list, *copy, at);
  };
  for (const Change* c : changes) {
    NamedValue& v = values.by_name.at(c->name);
    const std::string at = KeyPath(c->path, "record");
    if (c->op == Change::Op::Append) {
      if (!record_fits(*c, v)) return false;
      const json* key = FieldOf(c->operand, v.key);
      // A from_request copy or a time may give the key, as both become plain values when the
      // change is applied; a reading would stay a reading in the list.
      if (!key || (key->is_object() && key->contains("value")))
        return Fail(error, Quoted(at) + " gives no key " + ShownKey(Joined(v.key)) + " of its own");
    } else if (c->op == Change::Op::Remove || c->op == Change::Op::Update) {
      if (c->op == Change::Op::Update) {
        if (!record_fits(*c, v)) return false;
        // Were the key open to change, an update could give two records the same one, and lookups
        // by key would find just the first.
        if (FieldOf(c->operand, v.key))
          return Fail(error, Quoted(at) + " sets the key " + ShownKey(Joined(v.key)) + ", which an update keeps");
      }
      if (c->key) {
        if (!key_fits(*c, v, *c->key)) return false;
      } else {
        const std::string where_at = KeyPath(c->path, "where");
        auto where = Copied(*c->where, c->request_defaults, where_at, error);
        if (!where) return false;
        ++values.in_list;
        // Tried and thrown away: the where is taken again for each request, with that request's
        // fields in it.
        Where chosen;
        const bool fits = chosen.Take(v.record_class, *where, where_at, times, error);
        --values.in_list;
        if (!fits) return false;
      }
    } else if (c->op == Change::Op::Set && v.kind == ValueKind::Figure && c->operand.is_number_integer()) {
      // A number written in the description can be held against the figure's range at once; one
      // from a request or a time is checked when it is applied.
      const auto to = WholeOf(c->operand, 0);
      if (!to || *to < 0 || *to > v.most)
        return Fail(error, Quoted(KeyPath(c->path, "to")) + ": " + ShownValue(c->operand) + " is out of range: \"" +
                               v.most_at + "\" carries 0 to " + std::to_string(v.most));
    }
  }
  // Comes last, so that figures and texts read just by a change's record have been marked by now.
  for (const auto& [name, v] : values.by_name)
    if (!v.read) return Fail(error, Quoted(KeyPath("values", name)) + " is read by no message");
  // From here on, laying a named list leaves out the records whose drop_zero field is 0.
  values.noting = false;
  return true;
}

bool ApplyChanges(std::span<const Change> changes, const json& request, const SendTimes& times, NamedValues& values,
                  std::string* said) {
  // On true, said tells what changed; on false, the first reason for refusing.
  std::map<std::string, json, std::less<>> staged;  // the new values, kept until every change fits
  std::string done;
  const auto refuse = [&](const Change& c, const std::string& why) {
    *said = "\"" + c.name + "\" " + why + ": nothing changes";
    return false;
  };
  for (const Change& c : changes) {
    const NamedValue& named = values.by_name.at(c.name);
    // The value is copied when a name first comes up, and later changes to it go on from the
    // staged result: a figure of 10 with add 5 and then add -12 goes to 15 and then to 3.
    json& now = staged.try_emplace(c.name, named.value).first->second;
    std::string why;
    const auto copied = Copied(c.operand, request, c.path, &why);
    if (!copied) return refuse(c, why);
    std::string change;
    if (named.kind == ValueKind::Figure) {
      const int64_t was = now.get<int64_t>();
      int64_t to = 0;
      const auto amount = WholeOf(*copied, times);
      if (!amount) return refuse(c, "gets " + ShownValue(*copied) + ", which is no whole number");
      // The addition writes to as a side effect of the test. For a set it is skipped, and to gets
      // its value on the line below.
      if (c.op == Change::Op::Add && __builtin_add_overflow(was, *amount, &to))
        return refuse(c, "is " + std::to_string(was) + ": adding " + std::to_string(*amount) + " is out of range");
      if (c.op == Change::Op::Set) to = *amount;
      if (to < 0) return refuse(c, "is " + std::to_string(was) + ": " + std::to_string(to) + " would be below 0");
      // The bound is the least that the fields reading the figure carry: with most 100, adding 20
      // to 90 is refused, not cut down to 100.
      if (to > named.most)
        return refuse(c, "is " + std::to_string(was) + ": " + std::to_string(to) + " would pass the " +
                             std::to_string(named.most) + " that \"" + named.most_at + "\" carries");
      now = to;
      change = std::to_string(was) + " to " + std::to_string(to);
    } else if (named.kind == ValueKind::Text) {
      now = *copied;
      change = "set to " + ShownValue(now);
    } else if (c.where) {
      // An update or a remove of every record whose fields hold the where's.
      json record = *copied;
      if (c.op == Change::Op::Update && !Timed(record, times)) return refuse(c, "gets a time out of range");
      const auto where = Copied(*c.where, request, c.path, &why);
      Where chosen;
      // The normal form is made anew here, because the request's fields can differ each time.
      if (!where || !chosen.Take(named.record_class, *where, c.path, times, &why)) return refuse(c, why);
      auto& records = now.get_ref<json::array_t&>();
      std::size_t count = 0;
      if (c.op == Change::Op::Remove) {
        // Choosing no record is no refusal here, unlike a key that isn't found: the change just
        // reports 0 records.
        count = std::erase_if(records, [&](const json& held) { return chosen.Holds(held, times); });
      } else {
        for (json& held : records)
          if (chosen.Holds(held, times)) {
            LayOver(held, record);
            ++count;
          }
      }
      change = std::string(c.op == Change::Op::Remove ? "loses " : "updates ") + std::to_string(count) +
               (count == 1 ? " record" : " records") + " where " + chosen.Shown();
    } else if (c.op == Change::Op::Update) {
      json record = *copied;
      if (!Timed(record, times)) return refuse(c, "gets a time out of range");
      auto& records = now.get_ref<json::array_t&>();
      const auto key = Copied(*c.key, request, c.path, &why);
      if (!key) return refuse(c, why);
      const std::string wanted = KeyText(*key);
      const auto held = KeyedIn(records, named.key, wanted);
      if (held == records.end()) return refuse(c, "holds no record of key " + ShownKey(wanted));
      // The record keeps its key and its place, as CheckValues has refused updates that set the
      // key.
      LayOver(*held, record);
      change = "updates the record of key " + ShownKey(wanted);
    } else {
      json record = *copied;
      if (c.op == Change::Op::Append && !Timed(record, times)) return refuse(c, "gets a time out of range");
      // An append carries the key inside its record, while a remove's operand is the key itself.
      const json* key = c.op == Change::Op::Append ? FieldOf(record, named.key) : &record;
      // Taken as text before the record is moved away, since key points into it.
      const std::string wanted = key ? KeyText(*key) : "";
      auto& records = now.get_ref<json::array_t&>();
      const auto held = KeyedIn(records, named.key, wanted);
      // An append with a key already held replaces that record whole, in its old place. The list
      // doesn't grow, so the count limit isn't asked.
      if (c.op == Change::Op::Append && held != records.end()) {
        *held = std::move(record);
        change = "gets the record of key " + ShownKey(wanted) + " anew";
      } else if (c.op == Change::Op::Append) {
        // The limit applies to the staged list, so earlier appends and removes of the same request
        // count.
        if (records.size() >= static_cast<std::size_t>(game::msgproto::kMaxListCount))
          return refuse(c, "holds as many records as a list carries");
        records.push_back(std::move(record));
        change = "gets the record of key " + ShownKey(wanted);
      } else {
        if (held == records.end()) return refuse(c, "holds no record of key " + ShownKey(wanted));
        records.erase(held);
        change = "loses the record of key " + ShownKey(wanted);
      }
    }
    done += (done.empty() ? "\"" : ", \"") + c.name + "\" " + change;
  }
  // Reached when no change was refused. The find can't miss, as each staged name was looked up in
  // by_name before.
  for (auto& [name, value] : staged) values.by_name.find(name)->second.value = std::move(value);
  *said = done;
  return true;
}

}  // namespace devserver

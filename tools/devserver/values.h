// What the local server remembers for the life of one run: the description's named values
// ("values"), which sent records read, and the changes a rule makes to them when it answers
// ("change"): add to a figure, set a figure or a text, append a record to a list, update the fields
// of its records or remove them, one by its key or every one whose fields hold given values. Every
// reading and change is checked against the fields and the records where it stands as the
// description loads; docs/formats.md gives the form.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/record_json.h"

namespace devserver {

// One change a rule makes when it answers, at path in the description.
struct Change {
  enum class Op { Add, Set, Append, Remove, Update };
  Op op = Op::Add;
  std::string name;
  nlohmann::json operand;  // add: "by"; set: "to"; append, update: "record"; remove: "key" (null by "where")
  std::string path;
  // An append's record and a remove's key are checked against the list's records once every
  // reading is known, with the request's fields zero or empty.
  nlohmann::json request_defaults;
  // An update's or a remove's records: the one of a key ("key"), or every one whose fields hold
  // those of "where".
  std::optional<nlohmann::json> key;
  std::optional<nlohmann::json> where;
};

// The "values" of a description (none: no value); false with the reason.
bool ValuesOf(const nlohmann::json& root, NamedValues* values, std::string* error);

// The "change" list of the rule at path, on a request whose fields, zero or empty, are defaults.
bool ChangesOf(const nlohmann::json& rule, const std::string& path, const nlohmann::json& defaults,
               const NamedValues& values, std::vector<Change>* changes, std::string* error);

// The checks that need every reading of the values, once the description is read: each value is
// read by some message; a list's key is a field of its records, unique among them; each append
// remove and update fits the list's records; a figure set to a number fits the fields that read it.
bool CheckValues(NamedValues& values, std::span<const Change* const> changes, const SendTimes& load,
                 std::string* error);

// Plays a rule's changes on the values, the request (its fields over the rule's defaults) giving
// what they copy, and times the clock of what they set, append or update (an append replaces the
// record of its key): all of them, or none when one would take a figure below 0 or past what its
// fields carry, or remove or update a key its list lacks (a "where" may choose none). said gets the
// log line's text: what changed, or why nothing did.
bool ApplyChanges(std::span<const Change> changes, const nlohmann::json& request, const SendTimes& times,
                  NamedValues& values, std::string* said);

// The parts of a dotted field path ("A.B").
std::vector<std::string> SplitPath(const std::string& dotted);

// Replaces every {"from_request": "A.B"} in value by the request's value at that dotted path (a
// nested record or a list is copied whole), and {"from_request": "A.B", "times": k} by that whole
// number times k; false with the reason when a path names no field of the request, a multiplied
// field holds no whole number or the product passes 64 bits, or when there is no request (a push,
// not a rule's reply). any is set when a copy was made.
bool CopyFromRequest(nlohmann::json& value, const nlohmann::json* request, const std::string& path, bool* any,
                     std::string* error);

}  // namespace devserver

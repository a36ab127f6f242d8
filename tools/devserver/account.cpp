#include "tools/devserver/account.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using nlohmann::json;

class Reader {
 public:
  Reader(const json& object, std::string* error) : object_(object), error_(error) {}

  template <class T>
  void Int(const char* key, T& out) {
    const json* v = Find(key, &json::is_number_integer, "is not a whole number");
    if (!v) return;
    const auto n = v->get<int64_t>();
    if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) || n > static_cast<int64_t>(std::numeric_limits<T>::max()))
      return Fail(Quoted(key) + " is out of range");
    out = static_cast<T>(n);
  }
  void Text(const char* key, std::string& out) {
    if (const json* v = Find(key, &json::is_string, "is not a text")) out = v->get<std::string>();
  }
  void Flag(const char* key, bool& out) {
    if (const json* v = Find(key, &json::is_boolean, "is not true or false")) out = v->get<bool>();
  }
  void Ints(const char* key, std::vector<int>& out) {
    const json* list = List(key);
    if (!list) return;
    for (const json& v : *list) {
      if (!v.is_number_integer()) return Fail(Quoted(key) + " holds something other than a number");
      out.push_back(v.get<int>());
    }
  }
  const json* List(const char* key) { return Find(key, &json::is_array, "is not a list"); }
  const json* Object(const char* key) { return Find(key, &json::is_object, "is not an object"); }
  bool ok() const { return error_->empty(); }
  void Fail(std::string why) {
    if (error_->empty()) *error_ = std::move(why);
  }

 private:
  static std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

  // The value of key when it has the wanted kind; none when it is absent or, with a failure
  // "<key> <wrong_kind>", of another kind.
  const json* Find(const char* key, bool (json::*is_kind)() const noexcept, const char* wrong_kind) {
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    if (!((*it).*is_kind)()) {
      Fail(Quoted(key) + " " + wrong_kind);
      return nullptr;
    }
    return &*it;
  }

  const json& object_;
  std::string* error_;
};

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

// The file of a table, under base_dir only.
std::optional<std::filesystem::path> Under(const std::filesystem::path& base_dir, const std::string& relative) {
  std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
  if (rel.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return base_dir / rel;
}

}  // namespace

std::optional<Account> ParseAccount(std::string_view text, const std::filesystem::path& base_dir, std::string* error) {
  std::string why;
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    *error = "the account description is not a JSON object";
    return std::nullopt;
  }
  Account a;
  Reader r(root, &why);
  r.Int("server_id", a.server_id);
  r.Int("protocol_version", a.protocol_version);
  r.Int("server_time", a.server_time);
  r.Int("verify_id", a.verify_id);
  r.Text("user_id", a.user_id);
  r.Int("role_list_result", a.role_list_result);
  r.Text("session", a.session);
  r.Text("invitation_code", a.invitation_code);
  r.Ints("name_check_results", a.name_check_results);
  r.Ints("register_results", a.register_results);
  r.Int("refused_login_result", a.refused_login_result);
  if (a.session != "reply" && a.session != "withhold") r.Fail("\"session\" is neither reply nor withhold");
  if (const json* roles = r.List("roles")) {
    for (const json& entry : *roles) {
      if (!entry.is_object()) {
        r.Fail("a role is not an object");
        break;
      }
      Role role;
      Reader rr(entry, &why);
      rr.Text("role_id", role.role_id);
      rr.Text("name", role.name);
      rr.Int("profession", role.profession);
      a.roles.push_back(std::move(role));
    }
  }
  if (const json* enter = r.Object("enter")) {
    Reader er(*enter, &why);
    er.Int("result", a.enter_result);
    er.Int("first_init_role", a.first_init_role);
    er.Int("ios_audit", a.ios_audit);
    er.Int("logic_server_id", a.logic_server_id);
    er.Int("create_time", a.create_time);
    er.Text("guide_progress", a.guide_progress);
    er.Flag("cut_after_tables", a.cut_after_tables);
    if (const json* tables = er.List("tables")) {
      for (const json& entry : *tables) {
        Table table;
        std::string path;
        if (entry.is_object()) {
          Reader tr(entry, &why);
          tr.Text("file", table.file);
          tr.Text("path", path);
          tr.Text("data", table.bytes);
        }
        if (table.file.empty()) {
          r.Fail("a table has no \"file\"");
          break;
        }
        if (!path.empty()) {
          auto full = Under(base_dir, path);
          auto bytes = full ? ReadBytes(*full) : std::nullopt;
          if (!bytes) {
            r.Fail("the table data \"" + path + "\" cannot be read below the description's folder");
            break;
          }
          table.bytes = std::move(*bytes);
        }
        a.tables.push_back(std::move(table));
      }
    }
  }
  if (!r.ok()) {
    *error = why;
    return std::nullopt;
  }
  return a;
}

std::optional<Account> LoadAccount(const std::filesystem::path& file, std::string* error) {
  auto text = ReadBytes(file);
  if (!text) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return ParseAccount(*text, file.parent_path(), error);
}

}  // namespace devserver

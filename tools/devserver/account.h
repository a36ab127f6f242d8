// The account description the local server plays: a JSON file with the server's identity, the
// account's roles, what the enter reply carries (with the data tables it sends) and the answers
// to the role-creation requests. docs/formats.md gives the keys.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct Role {
  std::string role_id;
  std::string name;
  int profession = 0;
};

struct Table {
  std::string file;   // the table's file name ("parameter.wov")
  std::string bytes;  // the table's data
};

struct Account {
  int server_id = 1;
  uint32_t protocol_version = 1;
  uint32_t server_time = 1700000100;
  uint32_t verify_id = 12345;
  std::string user_id = "9";
  int role_list_result = 0;
  std::vector<Role> roles;
  // The session reply: "reply" answers the connect, "withhold" never does.
  std::string session = "reply";
  int enter_result = 0;
  int first_init_role = 1;
  int ios_audit = 0;
  int logic_server_id = 7;
  uint32_t create_time = 1690000000;
  std::string guide_progress;
  std::vector<Table> tables;
  bool cut_after_tables = false;  // the enter reply ends right after its tables
  std::string invitation_code;
  std::vector<int> name_check_results;  // in turn; the last one repeats, 0 when empty
  std::vector<int> register_results;    // likewise
  int refused_login_result = 1;          // the role list's Result for a wrong verify answer
};

// The account of a description; none with the reason in error. Table files are read from
// below base_dir and refused when their path leaves it.
std::optional<Account> ParseAccount(std::string_view json, const std::filesystem::path& base_dir, std::string* error);
std::optional<Account> LoadAccount(const std::filesystem::path& file, std::string* error);

}  // namespace devserver

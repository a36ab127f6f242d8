// The account description the local server plays: a JSON file of the server's time, the enter
// reply's fields and tables, the rules that answer requests with messages, and the pushes after
// the enter reply. Ids and records are resolved through the binding table at load; the records
// are read through their field declaration. docs/formats.md gives the form.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace devserver {

// The reply the enter-reply fields and tables are laid under, and after which the pushes go.
inline constexpr int kEnterReplyId = game::MSGID::LOGIC_2_CLIENT_ENTER_RESP;
// The authentication gate: the login request's answer field must be the verify answer to the
// challenge field of the last session reply sent to the client.
inline constexpr int kChallengeId = game::MSGID::LOGIN_2_CLIENT_CONNECT_RESP;
inline constexpr std::string_view kChallengeField = "VerifyID";
inline constexpr int kAnswerId = game::MSGID::CLIENT_2_LOGIN_LOGIN;
inline constexpr std::string_view kAnswerField = "Parm4";

// One message the server sends: its id, the class of its record, the fields laid over it and
// when it goes.
struct Message {
  int id = 0;
  std::string record_class;
  nlohmann::json record = nlohmann::json::object();
  double after = 0;       // seconds on the server's clock
  std::string cut_after;  // the record ends after this top-level field; "" whole
};

struct Rule {
  int on = 0;
  nlohmann::json match = nlohmann::json::object();   // as the request's record holds the fields
  nlohmann::json expect = nlohmann::json::object();  // fields whose other values are failed checks
  std::optional<int64_t> times;                      // none: without limit
  std::vector<Message> send;
};

struct Account {
  int server_id = 1;                                      // the id the app lists the local server under
  uint32_t server_time = 1700000100;                      // the server's time at its start
  nlohmann::json enter_reply = nlohmann::json::object();  // enter.reply with enter.tables in it
  std::vector<Rule> rules;
  std::vector<Message> pushes;
  Message refusal;  // the answer to a login whose verify answer is wrong
  // The role the enter reply enters, as the app lists it ("" when the reply names none).
  std::string role_id;
  std::string role_name;
};

using BindingLookup = const game::MsgBinding* (*)(int id);

// The account of a description; none with the reason in error. Table files are read from
// below base_dir and refused when their path leaves it. Ids resolve through lookup.
std::optional<Account> ParseAccount(std::string_view json, const std::filesystem::path& base_dir, std::string* error,
                                    BindingLookup lookup = &game::g_fnFindMsgBinding);
std::optional<Account> LoadAccount(const std::filesystem::path& file, std::string* error);

// A message of the form of the description's messages ({"id", "record", "after", "cut_after"}),
// path naming it in the reason; default_id stands for an absent "id" (0: it is required).
std::optional<Message> ParseMessage(const nlohmann::json& message, const std::string& path, int default_id, int64_t now,
                                    std::string* error, BindingLookup lookup = &game::g_fnFindMsgBinding);

// The fields the server lays under every enter reply, before the description's.
const nlohmann::json& EnterReplyDefaults();

}  // namespace devserver

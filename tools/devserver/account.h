// The account description the local server plays: a JSON file of the server's time, the enter
// reply's fields and tables, the rules that answer requests with messages, and the pushes after
// the enter reply. Ids and records are resolved through the binding table at load; the records
// are read through their field declaration. docs/formats.md gives the form.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/store.h"
#include "game/login_res/common/msgbind.h"
#include "tools/devserver/values.h"

namespace devserver {

// One message the server sends: its id, the class of its record, the fields laid over it and
// when it goes; or, with close, the end of the client's connection at that time.
struct Message {
  int id = 0;
  std::string record_class;
  nlohmann::json record = nlohmann::json::object();
  double after = 0;       // seconds on the server's clock
  std::string cut_after;  // the record ends after this top-level field; "" whole
  bool copies_request = false;  // the record holds {"from_request": path} values
  bool close = false;           // sends nothing: closes the client's connection when due
};

// A rule's answer to each id of a request's list: each message of the rule goes once for every
// distinct id at ids that has a summary in the named collection, with that summary laid under
// the record that holds key, and key set to the id.
struct EachId {
  std::vector<std::string> ids;  // a field path through the request's lists ({"RoleID", "Value"})
  std::string from;              // "players" or "alliances"
  std::vector<std::string> key;  // a field path in each message's record ({"BatchAllianceBase", "Uid"})
  std::map<std::string, nlohmann::json> layers;  // by id: what its messages are laid with
};

struct Rule {
  int on = 0;
  nlohmann::json match = nlohmann::json::object();   // as the request's record holds the fields
  nlohmann::json expect = nlohmann::json::object();  // fields whose other values are failed checks
  std::optional<int64_t> times;                      // none: without limit
  std::vector<Message> send;
  std::optional<EachId> each;  // none: the messages go once
  nlohmann::json request_defaults = nlohmann::json::object();  // every field of the request, zero or empty
  std::vector<Change> changes;  // made to the named values when the rule answers, before its messages go
  std::string path;             // where the description gives it ("rules[3]", "include[0].rules[1]")
};

// The authentication gate: a request of answer_id must carry in answer_field the verify answer
// to challenge_field of the last message of challenge_id sent to the client, or it gets refusal.
struct Gate {
  int challenge_id = 0;
  std::string challenge_field;
  int answer_id = 0;
  std::string answer_field;
  Message refusal;
};

// A request the map answers and the reply it sends.
struct MapAnswer {
  int on = 0;     // 0: the map takes no such request
  Message reply;  // its record holds the fixed buildings; the blocks' reply is made per request
};

// The world map the server answers from: the fixed buildings, and the spots it sends by blocks
// of block_side grids around the grid an enter-map request names.
struct MapSection {
  int block_side = 16;  // the client's HEXAGON_GRID_COUNT_PER_BLOCK_SIDE
  int view_radius = 2;  // blocks each way: the client's HEXAGON_GRID_BLOCK_COUNT_FOR_VIEW_RADIUS
  MapAnswer fixed;
  MapAnswer blocks;
  std::vector<nlohmann::json> spots;  // CProtoMapInfo records, each with X and Y
  int exit_on = 0;                    // the request that leaves the map, logged; 0: none
  int update_on = 0;                  // the push whose MapInfo changes a spot when it is sent; 0: none
};

// A product the device's store knows for the account: its price as the store writes it, and
// the same in hundredths of the currency unit.
struct StoreProduct {
  std::string price;
  int64_t cents = 0;
};

struct Account {
  int server_id = 1;                                      // the id the app lists the local server under
  uint32_t server_time = 1700000100;                      // the server's time at its start
  int enter_id = 0;                                       // the enter reply's id; 0: none
  nlohmann::json enter_reply = nlohmann::json::object();  // enter.reply with enter.tables in it
  std::vector<Rule> rules;
  std::vector<Message> pushes;                            // after each enter reply
  std::optional<Gate> gate;                               // none: requests pass unchecked
  std::optional<MapSection> map;                          // none: map requests go to the rules alone
  NamedValues values;                                     // what the server remembers; its rules change them
  // The device's store for this account, by store product id (the client program's store
  // stand-in answers from it; the server never reads it).
  std::map<std::string, StoreProduct> store;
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

// Prices the account's store products in a device store's stand-in, as the client program does
// for the account it plays.
void StockStore(const Account& account, engine::StoreSdk& store);

// A message of the form of the description's messages ({"id", "record", "after", "cut_after"}),
// path naming it in the reason; default_id stands for an absent "id" (0: it is required).
std::optional<Message> ParseMessage(const nlohmann::json& message, const std::string& path, int default_id, int64_t now,
                                    std::string* error, BindingLookup lookup = &game::g_fnFindMsgBinding);

// The distinct ids of a request (its fields as DecodeFields gives them) at the rule's ids path,
// in the request's order.
std::vector<std::string> EachIdsOf(const EachId& each, const nlohmann::json& request);
// A request's fields (as DecodeFields gives them) laid over the rule's defaults, so that every
// field of it is there.
nlohmann::json RequestOf(const Rule& rule, const nlohmann::json& request);
// The message with each {"from_request": path} of its record replaced by the request's value at
// that path (request: the fields as DecodeFields gives them, laid over the rule's defaults).
Message WithRequest(const Message& message, const Rule& rule, const nlohmann::json& request);
// The message for one id: its record with the id's layer laid over it.
Message ForId(const Message& message, const nlohmann::json& layer);

// The map list reply to an enter-map request at grid (x, y): the blocks within the view radius of
// the grid's block, and the spots standing in them, in the description's order.
Message MapListFor(const MapSection& map, int32_t x, int32_t y);

// Lays a sent spot push (its fields decoded) onto the map's spots: UpdateType 1 removes the spot of
// its MapInfo's FunctionID, any other replaces it (or adds it when there is none). Gives the log
// line's text.
std::string ApplySpotUpdate(MapSection& map, const nlohmann::json& update);

// The fields the server lays under every enter reply, before the description's.
const nlohmann::json& EnterReplyDefaults();

}  // namespace devserver

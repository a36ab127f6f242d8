// A game client holding the caches of other players and alliances on the manual clock,
// connected to a loopback peer that sees the batched queries; replies go through the client's
// dispatcher as bytes, as they arrive from the server.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/game_states.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "support/loopback_peer.h"
#include "support/raised_count.h"

namespace test_support {

class CacheClient : public ::testing::Test {
 protected:
  CacheClient() : eng_({.manual_clock = true, .resource_root = CLIENT_ASSETS_DIR}) {
    game::net_detail::Reset();
    eng_.server_clock().Set(1700000000);
    game::g_game_client = std::make_unique<game::CGameClient>(game::game_states::Make());
    game::other_role_info::Init();
    game::other_alliance_info::Init();
    eng_.net().Connect("127.0.0.1", peer_.port());
    EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
    eng_.net().ClearCalls();
    eng_.console().Clear();
  }
  ~CacheClient() override {
    game::g_game_client.reset();
    game::net_detail::Reset();
    game::launch::Reset();
  }

  game::COtherPlayerRoleInfoMgr& Roles() { return *game::g_game_client->mgr_other_role_info; }
  game::COtherAllianceBaseMgr& Alliances() { return *game::g_game_client->mgr_other_alliance_info; }

  // Runs the clock to the caches' next frame tick.
  void NextFrame() { eng_.Advance(*eng_.timers().NextDue() - eng_.clock().Now()); }

  // The ids of each request of the id that the client sent since the last call, in order.
  template <class Rec, class List>
  std::vector<std::set<std::string>> Sent(int id, List Rec::*list) {
    std::size_t sends = 0;
    for (const std::string& call : eng_.net().Calls()) sends += call == "Send " + std::to_string(id);
    eng_.net().ClearCalls();
    auto count = [&] {
      std::size_t n = 0;
      for (const engine::Frame& f : peer_.Frames()) n += static_cast<int>(f.id) == id;
      return n;
    };
    EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return count() >= seen_[id] + sends; }));
    std::vector<std::set<std::string>> out;
    std::size_t index = 0;
    for (const engine::Frame& f : peer_.Frames()) {
      if (static_cast<int>(f.id) != id || index++ < seen_[id]) continue;
      Rec rec;
      engine::StreamReader reader(f.payload);
      EXPECT_TRUE(rec.Read(reader));
      std::set<std::string> ids;
      for (const auto& element : rec.*list) ids.insert(element.Value.value());
      out.push_back(std::move(ids));
    }
    seen_[id] = index;
    return out;
  }

  // Hands the record's bytes, cut to cut bytes when given, to the client's dispatcher.
  template <class Rec>
  void Arrive(int id, const Rec& record, std::optional<std::size_t> cut = std::nullopt) {
    engine::StreamWriter writer;
    record.Write(writer);
    std::string bytes = writer.bytes();
    if (cut) bytes.resize(*cut);
    eng_.Call("net", [&] {
      engine::StreamReader reader(bytes);
      game::g_game_client->handle_msg->Run(&reader, id);
    });
  }

  // How often the event was raised since the history was last cleared.
  int Raised(int event) {
    return test_support::RaisedCount(eng_.events(), event);
  }

  engine::Engine eng_;
  LoopbackPeer peer_;
  std::map<int, std::size_t> seen_;
};

}  // namespace test_support

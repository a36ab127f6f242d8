// A client in the game with the world map at hand, for tests: the game stage loaded, the
// player's base on a grid, the game connection on a loopback peer that sees the requests, and
// helpers to enter states, move the camera and hand the state its map replies.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/stream.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/world_view.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "support/player_in_game.h"
#include "support/loopback_peer.h"

namespace test_support {

class WorldMapRoad : public PlayerInGame {
 protected:
  static constexpr int kBaseX = 12;
  static constexpr int kBaseY = -30;

  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_buff.xml"});
    game::g_game_client->player_attribute->base_grid_x = kBaseX;
    game::g_game_client->player_attribute->base_grid_y = kBaseY;
    eng_.net().Connect("127.0.0.1", peer_.port());
    ASSERT_TRUE(peer_.PumpUntil(eng_, [&] { return eng_.net().IsConnected() && peer_.HasClient(); }));
    eng_.net().ClearCalls();
  }

  game::CGameStateMain& Map() { return *game::g_fnGetMainState(); }
  void Enter(game::EGameState id, game::StateContextPtr context = nullptr) {
    eng_.Call("state", [&] { game::g_game_client->EnterGameState(id, std::move(context)); });
    eng_.Advance(0);
    eng_.Advance(0.02);
  }
  // One camera tick.
  void Tick(double seconds = 0.02) { eng_.Advance(seconds); }
  // The world map entered, its first map list in and its entry settled, with no waiting mask.
  void EnterSettledMap() {
    Enter(game::EGameState::Main);
    MapListArrives();
    Tick(0.2);
    eng_.net().CancelAllMasks();
  }
  std::pair<double, double> WorldOf(int x, int y) { return Map().hexa_map->OffsetToWorld(x, y); }
  std::pair<int, int> CameraGrid() {
    const auto [x, y] = Map().main_camera->GetPosition();
    return Map().hexa_map->WorldToOffset(x, y);
  }
  void CameraTo(int x, int y) {
    const auto [wx, wy] = WorldOf(x, y);
    Map().main_camera->SetPosition(wx, wy, 0);
  }

  static game::CProtoMapInfo Spot(const std::string& uid, game::EHexaObjectType type, int x, int y,
                                  int32_t tid = 1) {
    game::CProtoMapInfo info;
    info.FunctionID = uid;
    info.TypeID = static_cast<int32_t>(type);
    info.Tid = tid;
    info.X = x;
    info.Y = y;
    info.AllianceId = "0";
    info.U64Param1 = "0";
    info.BuffFlag = 0;
    return info;
  }
  using GameRoad::MapListArrives;
  // A map list reply naming the blocks and the spots.
  void MapListArrives(const std::vector<std::pair<int, int>>& blocks,
                      const game::msgproto::List<game::CProtoMapInfo>& spots = {}, bool cut = false) {
    game::CProtoLogic2ClientMapListResp reply;
    reply.X = 0;
    reply.Y = 0;
    for (const auto& [bx, by] : blocks) {
      game::CProtoMapRegionPoint& point = reply.MapRegionPoint.emplace_back();
      point.X = bx;
      point.Y = by;
    }
    for (const game::CProtoMapInfo& spot : spots) reply.MapInfo.push_back(spot);
    Arrive(game::MSGID::S2C_MAP_LIST_RESP, reply, cut);
  }

  // Every record of the id the client has sent on the game connection so far, in order.
  template <class Rec>
  std::vector<Rec> SentRecords(int id) {
    std::size_t sends = 0;
    for (const std::string& call : eng_.net().Calls()) sends += call == SendOf(id);
    auto count = [&] {
      std::size_t n = 0;
      for (const engine::Frame& f : peer_.Frames()) n += static_cast<int>(f.id) == id;
      return n;
    };
    EXPECT_TRUE(peer_.PumpUntil(eng_, [&] { return count() >= sends; }));
    std::vector<Rec> out;
    for (const engine::Frame& f : peer_.Frames()) {
      if (static_cast<int>(f.id) != id) continue;
      engine::StreamReader reader(f.payload);
      EXPECT_TRUE(out.emplace_back().Read(reader));
    }
    return out;
  }

  LoopbackPeer peer_;
};

}  // namespace test_support

#include <array>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace game {

namespace {

using enum MsgDir;
namespace id = MSGID;

// A request that awaits its reply; replies reached only through that wait are not persistent.
constexpr MsgBinding Request(int msg, std::string_view record, int reply) {
  return {msg, record, ToServer, reply, -1, true};
}
constexpr MsgBinding Send(int msg, std::string_view record) { return {msg, record, ToServer}; }
constexpr MsgBinding Reply(int msg, std::string_view record) {
  return {msg, record, FromServer, 0, 0, false};
}
constexpr MsgBinding Push(int msg, std::string_view record) { return {msg, record, FromServer}; }

constexpr std::array kWorldBindings{
    // World-map view; the four pushes are registered only while the world map is current.
    Send(id::C2S_MAP_FIXED_BUILDING, "CProtoClient2LogicMapFixedBuilding"),
    Push(id::S2C_MAP_FIXED_BUILDING_RESP, "CProtoLogic2ClientMapFixedBuildingResp"),
    Send(id::C2S_ENTER_MAP, "CProtoClient2LogicEnterMap"),
    Push(id::S2C_MAP_LIST_RESP, "CProtoLogic2ClientMapListResp"),
    Push(id::S2C_MAP_SPOT_UPDATE, "CProtoS2CMapSpotUpdate"),
    Push(id::S2C_MAP_MARCH_UPDATE, "CProtoS2CMapMarchUpdate"),
    Send(id::C2S_EXIT_MAP, "CProtoClient2LogicExitMap"),
};

}  // namespace

std::span<const MsgBinding> WorldMsgBindings() { return kWorldBindings; }

}  // namespace game

// PvP replays: the battle ids of the report being watched and the position in them, one battle
// context per watched battle (fetched once from the server), and the starts, restarts and moves
// to the next or previous battle that the replay screens ask for.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/script/battle/client/battle_context.h"

namespace game {

struct CProtoS2CGetPvpBattleDataResp;

// One side of a reported battle as the report knows it.
struct CVideoBattlePlayerInfo {
  std::string name;
  std::string alliance_id = "0";
  int32_t alliance_flag_id = 0;
  std::string level;
};
using VideoPlayerInfoMap = std::map<std::string, CVideoBattlePlayerInfo>;

class CPvpMgr {
 public:
  CPvpMgr();

  void StartOne(const std::string& battle_id, std::optional<VideoPlayerInfoMap> info = std::nullopt);
  // position: 1 to the list's length (assertion).
  void StartOneOf(std::vector<std::string> battle_ids, int position, std::optional<VideoPlayerInfoMap> info = std::nullopt);
  bool HasPrev() const { return current_battle_index_ > 1; }
  bool HasNext() const { return current_battle_index_ < static_cast<int>(array_battle_id_.size()); }
  void TryStartNext();
  void TryStartPrev();
  void RestartCurrent() { StartCurrent(); }

  const CVideoBattlePlayerInfo* GetCurBattleVideoPlayerInfo(const std::string& role_id) const;
  std::optional<int64_t> GetDuration() const;
  int64_t GetRolePower(const std::string& role_id) const;

  const std::vector<std::string>& array_battle_id() const { return array_battle_id_; }
  int current_battle_index() const { return current_battle_index_; }

 private:
  // What a request for battle data asked: the answer, in time or late, is filed under it.
  struct Asked {
    uint64_t list = 0;     // the list of battle ids it belongs to
    int position = 0;      // the battle asked for
    int from = 0;          // the battle shown when it was asked
    bool move = false;     // asked by next or previous
    bool ran_out = false;  // its wait ran out, and a move went back to the battle shown
  };

  void StartCurrent();
  void OnBattleData(const CProtoS2CGetPvpBattleDataResp* reply, int error);
  void OnBattleDataCut(const CProtoS2CGetPvpBattleDataResp* reply, int error);
  // No battle came for the position asked for: the tip, and a move goes back to the battle shown.
  void NoBattle(const std::string& tip);
  void GoBack();
  BattleContextPtr MakeContext(const CProtoS2CGetPvpBattleDataResp& reply) const;
  static void Run(const BattleContextPtr& context);

  std::vector<std::string> array_battle_id_;
  int current_battle_index_ = 0;
  std::map<int, BattleContextPtr> table_battle_context_;
  std::optional<VideoPlayerInfoMap> battle_video_player_info_;
  // The position a request went out for: a failed reply puts the position back on it.
  int requested_from_ = 0;
  bool requested_move_ = false;
  uint64_t list_serial_ = 0;
  std::optional<Asked> asked_;  // the request whose answer is owed
};

namespace pvp_mgr {
// The module's load: puts the replay manager on the game client.
void Init();
}  // namespace pvp_mgr

}  // namespace game

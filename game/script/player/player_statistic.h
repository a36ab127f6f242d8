// Any player's statistics, fetched from the server each time they are looked at and kept until
// the next reply.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CProtoPlayerInfoStatistic;
struct CProtoS2CGetPlayerInfoStatisticResp;

// Statistic categories: a type divided by 1000.
enum class EStatisticTotalCategory : int32_t { Battle = 1, Develop = 2, Resource = 3 };

// One statistic of a reply.
class CPlayerStatisticInfo {
 public:
  explicit CPlayerStatisticInfo(const CProtoPlayerInfoStatistic& entry);
  int32_t GetType() const { return type; }
  int32_t GetCategory() const;
  // The dictionary text of the type's name; the type's number for a type without a name.
  std::string GetName() const;
  int32_t GetValue() const { return value; }

  int32_t type = 0;
  int32_t value = 0;
};

// The dictionary key of a category's heading; "" for a value that is no category.
std::string_view g_fnStatisticCategoryKey(int32_t category);

class CPlayerStatisticMgr {
 public:
  // Registers the reply, reached only through the request's wait.
  CPlayerStatisticMgr();
  // Asks for a role's statistics; a role id that is no 64-bit id text sends nothing (false).
  bool SendGetPlayerInfoStatistic(std::string_view role_id);
  // Replaces the list with the reply's entries, whatever its result, and raises
  // PLAYER_STATISTIC_UPDATE; a reply that stopped before its result leaves the list empty and
  // raises nothing.
  void HandleGetPlayerInfoStatistic(const CProtoS2CGetPlayerInfoStatisticResp* reply, int id);
  // The list in ascending type order.
  const std::vector<CPlayerStatisticInfo>& GetStatisticArr();

 private:
  std::vector<CPlayerStatisticInfo> arr_statistic;
};

namespace player_statistic {
// The module load: attaches the statistics manager to the game client.
void Init();
}  // namespace player_statistic

}  // namespace game

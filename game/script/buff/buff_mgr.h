// The buffs on the player's account: the catalogue of every buff and category from the data
// tables, each buff's state as the server pushes it, the category tree the buff list shows, the
// active buff of each replacement group, and the exchange that uses an item to add a buff.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/backpack/pack_checks.h"

namespace game {

struct CProtoPlayerBuffList;
struct CProtoS2CSynPlayerBuffChange;
struct CProtoS2CUseItemAddBuffResp;
class CItemOne;

#define ENUM_EBuffStatus(X) X(Add, 1) X(Delete, 2) X(Update, 3)
GAME_DECLARE_ENUM(EBuffStatus, ENUM_EBuffStatus)
#define ENUM_EBuffShowType(X) X(Show, 1) X(AutoHide, 2) X(Hide, 3)
GAME_DECLARE_ENUM(EBuffShowType, ENUM_EBuffShowType)
#define ENUM_EBuffRemainType(X) X(TimeRemain, 1) X(Spectal, 2) X(BindName, 3) X(Time, 4) X(Forever, 5)
GAME_DECLARE_ENUM(EBuffRemainType, ENUM_EBuffRemainType)
#define ENUM_EBuffGetWay(X) X(None, 0) X(Item, 1) X(Nest, 2)
GAME_DECLARE_ENUM(EBuffGetWay, ENUM_EBuffGetWay)
#define ENUM_EBuffErr(X)                                                                              \
  X(NoErr, 0) X(PlayerErr, 1) X(ParamErr, 2) X(WOVErr, 3) X(GetWay, 4) X(NoUseItem, 5) X(HasMetuxBuff, 6) \
  X(ItemNotEnough, 7) X(SpecialZoneLimit, 8)
GAME_DECLARE_ENUM(EBuffErr, ENUM_EBuffErr)

// The shield; the war fever's id stands with the pack's checks.
inline constexpr int32_t kShieldBuffId = 2001;

class CBuffInfo {
 public:
  // The row is held by shared ownership, so a table replaced at entry leaves it intact.
  explicit CBuffInfo(WovRecordPtr row);

  int32_t GetId() const;
  std::string GetName(std::optional<int64_t> level = std::nullopt) const;
  std::string GetDesc() const;
  std::string GetIcon() const;
  int32_t GetShowType() const;
  int32_t GetBuffType() const;
  int32_t GetActiveType() const;
  int32_t GetRemainType() const;
  int64_t GetRemainParm() const;
  int32_t GetWay() const;
  std::vector<int32_t> GetItemUse() const;
  std::optional<int64_t> GetTime() const;
  std::vector<std::pair<int64_t, double>> GetBuffContent() const;
  int32_t GetStatus() const { return status; }
  bool IsShow() const;

  WovRecordPtr row;
  int32_t category = 0;
  int32_t status = static_cast<int>(EBuffStatus::Delete);
  int64_t over_time = 0;

 private:
  int64_t Int(std::string_view column) const;
  std::string Text(std::string_view column) const;
};

class CBuffCategory {
 public:
  CBuffCategory(int32_t id, WovRecordPtr row) : id(id), row(std::move(row)) {}
  std::string GetName() const;
  std::string GetNotice() const;
  int32_t GetShowType() const;
  std::vector<int32_t> GetBuffs() const;
  bool IsShow() const;

  int32_t id = 0;
  WovRecordPtr row;
};

class CBuffMgr : public CPackBuffs {
 public:
  // Builds the catalogue from the tables as loaded now and registers the push and the reply.
  CBuffMgr();

  void InitFromGameMessage(const CProtoPlayerBuffList& list);
  // A push cut short applies the entries read whole, with a console line.
  void HandleSynBuffList(const CProtoS2CSynPlayerBuffChange* push, int id = 0);
  void HandleSynBuffListCut(const CProtoS2CSynPlayerBuffChange* push, int id = 0);
  CBuffInfo* GetBuffById(int64_t id) const;
  CBuffCategory* GetBuffCategory(int64_t id) const;
  // Indexed by category id, 1 to the number of categories.
  const std::map<int32_t, std::vector<int32_t>>& GetBuffHierachy() const { return hierarchy; }
  CBuffInfo* GetActiveBuff(int32_t group) const;
  bool IsBuffActive(int32_t id) const override;
  void CheckCurBuff(const CItemOne& item, const CBuffInfo& buff, std::function<void()> next) const;
  bool CheckItemBuff(const CItemOne& item, std::function<void()> next) const override;
  bool SendItemUse(int32_t item_id, std::string buff_name, int64_t seconds);
  void HandleUseItemAddBuff(const CProtoS2CUseItemAddBuffResp* reply, int id);

 private:
  void Apply(const msgproto::List<struct CProtoPlayerBuffData>& entries, std::optional<int32_t> change);
  void Place(CBuffInfo& buff);

  std::map<int32_t, std::unique_ptr<CBuffInfo>> buffs;
  std::map<int32_t, std::unique_ptr<CBuffCategory>> categories;
  std::map<int32_t, std::vector<int32_t>> hierarchy;
  std::map<int32_t, int32_t> active_by_group;
  std::map<int32_t, int32_t> first_of_family;
  std::function<void()> success_action;
};

// The player's nest as the buff list names its buff and leads to it. The marches' feature stands
// above the buffs and hands down, at its module load, how to read the nest (none without a nest
// record) and how to go to it; none handed down is no nest.
struct SBuffNest {
  int64_t tid = 0;
  int64_t level = 0;
};
namespace buff_nest {
using Reader = std::optional<SBuffNest> (*)();
using GoTo = void (*)();
void HandDown(Reader read, GoTo go);
std::optional<SBuffNest> Read();
void Go();
}  // namespace buff_nest

namespace buff_mgr {
// The module load: builds the buff manager on the game client.
void Init();
}  // namespace buff_mgr

}  // namespace game

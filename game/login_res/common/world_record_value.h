// Values the world-map records imply: how an update type is read, which block a grid lies in,
// where a march stands at a given server time, whose march it is, a map object's buff action,
// how far a gathering has come, the timing of scouting runs and transports, and the countdown
// and detail level of early warnings.
// Unset fields count as 0; a zero speed or block side gives the empty result, never a division.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/march.h"
#include "game/login_res/common/msgprotoclass/scout.h"
#include "game/login_res/common/msgprotoclass/warning.h"
#include "game/login_res/common/msgprotoclass/world_view.h"

namespace game {

#define ENUM_EMapUpdateType(X) \
  X(Update, 0) \
  X(Delete, 1)
GAME_DECLARE_ENUM(EMapUpdateType, ENUM_EMapUpdateType)

namespace world_record {

// A U64 field's decimal text as a number; "" and "0" are both 0 (for ids: none). Nothing for
// other text.
std::optional<uint64_t> U64Value(std::string_view text);
// Two ids compared as numbers; text that is no id equals nothing.
bool SameId(std::string_view a, std::string_view b);
// The text of a U64 field that may be unset ("" when unset).
std::string_view U64Text(const msgproto::Scalar<engine::WireKind::U64>& id);

// The map pushes read any value but Delete as an update.
EMapUpdateType MapViewUpdate(int32_t update_type);
// The march and gathering notices act on Update and Delete only; other values change nothing.
std::optional<EMapUpdateType> NoticeUpdate(int32_t update_type);

struct MapBlock {
  int64_t x = 0;
  int64_t y = 0;
  friend bool operator==(const MapBlock&, const MapBlock&) = default;
};
// The block of grid (x, y) with blocks of side grids on a side; nothing when side is not above 0.
std::optional<MapBlock> GridBlock(int64_t x, int64_t y, int64_t side);

// Distance the march has covered at server time now, in thousandths of a grid step.
int64_t MarchCoveredPath(const CProtoMarchBaseInfo& march, int64_t now);
// Whether the covered distance has reached the route's length.
bool MarchArrived(const CProtoMarchBaseInfo& march, int64_t length, int64_t now);
// Whole seconds until arrival, rounded up, never below 0; 0 for a march without speed.
int64_t MarchTimeLeft(const CProtoMarchBaseInfo& march, int64_t length, int64_t now);
// Seconds the whole route takes; 0 for a march without speed.
double MarchWholeTime(const CProtoMarchBaseInfo& march, int64_t length);
// Server time at which a march of that length arrives, past_path having been covered at
// change_time; none without speed (time unknown).
std::optional<double> MarchArrivalTime(double length, int64_t past_path, int64_t speed, int64_t change_time);
// The owning role: RoleId for a rally attack, FunctionId for every other kind.
std::string_view MarchOwner(const CProtoMarchBaseInfo& march);

// What a map buff table row gives: the display action and its rank.
struct MapBuffEffect {
  int64_t effect = 0;
  int64_t rank = 0;
};
// The display action of a BuffFlag. Bit n stands for buff_ids[n] (an entry that did not read as
// a number stands for no buff); among the set bits whose buff has a row, the highest rank wins,
// the lower id on equal ranks. A negative action counts as 0, and no such bit gives 0.
int64_t MapBuffAction(int32_t buff_flag, std::span<const std::optional<int64_t>> buff_ids,
                      const std::function<std::optional<MapBuffEffect>(int64_t)>& row);

// A march of the player's own can be recalled unless it is already going home or is a rally's
// attack.
bool MarchCanRecall(int32_t march_type);
// The two speed-up items offered for a march of that kind.
std::array<int32_t, 2> MarchAccelerateItems(int32_t march_type);

// Amount gathered at server time now: CurWeight plus Speed thousandths a second since StartTime,
// rounded up, never below 0.
int64_t CollectionGathered(const CProtoCollectionDetails& gathering, int64_t now);
// Full once the gathered amount reaches TotalWeight or takes all of ResourceWeight.
bool CollectionFull(const CProtoCollectionDetails& gathering, int64_t now);
// What the point still holds, never below 0.
int64_t CollectionLeft(const CProtoCollectionDetails& gathering, int64_t now);
// Whole seconds the gathering takes, rounded up; 0 without speed.
int64_t CollectionDuration(const CProtoCollectionDetails& gathering);
// Whole seconds of gathering left at server time now, rounded up, never below 0: until the point
// is empty when it holds less than the load limit, else until the army is full; 0 without speed.
int64_t CollectionTimeLeft(const CProtoCollectionDetails& gathering, int64_t now);
// What the army can still carry away: the smaller of the point's amount and the load limit;
// none once the gathering is full.
std::optional<int64_t> CollectionCanTake(const CProtoCollectionDetails& gathering, int64_t now);
// The Hostility of a gathering request: 1 when someone other than the player or a member of the
// player's alliance gathers at the point, else 0. A free point (RoleId "0") is nobody's.
int32_t CollectionHostility(const CProtoCollectionDetails& gathering, std::string_view own_role,
                            std::string_view own_alliance);

// Seconds to travel a map distance (1000 a grid step) at speed distance units a second; 0 without
// speed. Scouts and transports move at the speed their parameter gives.
double TravelTime(double distance, int64_t speed);

// A scouting run's way: out to the target, then back by SpyEndTime, each way taking one_way.
struct SpySchedule {
  double one_way = 0;
  double set_out = 0;  // leaves the start grid
  double arrive = 0;   // reaches the target
  double back = 0;     // SpyEndTime, back at the start grid
};
SpySchedule SpyRunSchedule(const CProtoS2CSpySyn& run, double distance, int64_t speed);
// A role can be scouted when it has no cooldown, or once start + interval is at most now.
bool SpyCooldownOver(std::optional<uint64_t> start, int64_t interval, int64_t now);

// A transport is on its way back while its leg ends at the launcher's base grid.
bool TransportReturning(const CProtoTransportData& transport, int32_t base_x, int32_t base_y);
// Seconds until the current leg ends, never below 0.
int64_t TransportTimeLeft(const CProtoTransportData& transport, int64_t now);
// The most of one resource a transport may take: the stock less 1, never below 0.
int64_t TransportResourceCap(int64_t stock);
// A transport goes out only when the total after the tax reduction (percent, rounded down) is
// above 0.
bool TransportHasLoad(int64_t total, int64_t tax_reduction);

// The one-string key of a warning: Type, "#", Uid.
std::string EarlyWarningKey(int32_t type, std::string_view uid);
// Seconds until a march warning's attack is due, received since seconds ago: TotalTime less Time
// and since, below 0 once it is due. A rally warning has no countdown.
std::optional<int64_t> EarlyWarningDue(const CProtoEarlyWarningInfo& warning, int64_t since);
// The same, never below 0.
std::optional<int64_t> EarlyWarningTimeLeft(const CProtoEarlyWarningInfo& warning, int64_t since);
// The warning's progress bar, 0 to 1; full for a rally and for a march without a whole time.
double EarlyWarningProgress(const CProtoEarlyWarningInfo& warning, int64_t since);

// What a looked-up report shows of the attacking armies at its Level; the power always shows.
struct EarlyWarningDetail {
  bool soldier_kind = false;   // from 1: the soldiers' kinds
  bool heroes = false;         // from 2: portraits, quality frames, rank images, captains' names
  bool soldier_count = false;  // from 3
  bool hero_level = false;     // from 4
  bool soldier_level = false;  // from 5: the exact soldier
  friend bool operator==(const EarlyWarningDetail&, const EarlyWarningDetail&) = default;
};
EarlyWarningDetail EarlyWarningDetailAt(int32_t level);
// A slot is shown only with both a hero and a soldier.
bool EarlyWarningSlotShown(const CProtoEarlyWarningHero& slot);
// The soldier whose icon the report shows: the kind's level-1 soldier below the exact level.
int32_t EarlyWarningSoldierIcon(int32_t soldier_tid, int32_t level);
// The slot's soldier bar, 0 to 1; empty without a capacity.
double EarlyWarningSoldierBar(const CProtoEarlyWarningHero& slot);

}  // namespace world_record
}  // namespace game

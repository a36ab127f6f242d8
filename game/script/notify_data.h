// Local reminders and the player's notification categories: each reminder kind keeps its last
// scheduled time in the user settings so that two reminders of a kind keep their interval, and
// each category is switched with the server.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/game_enum.h"

namespace game {

struct CProtoNotificationSwitch;
struct CProtoS2CSetNotificationSwitchResp;

#define ENUM_ENotifyType(X) \
  X(Product, 1)             \
  X(Warning, 2)             \
  X(Alliance, 3)            \
  X(Daily, 4)               \
  X(Social, 5)              \
  X(Update, 6)
GAME_DECLARE_ENUM(ENotifyType, ENUM_ENotifyType)

#define ENUM_ENotifyData(X) \
  X(VipFree, 1)             \
  X(Building, 2)            \
  X(Tech, 3)                \
  X(Tili, 5)
GAME_DECLARE_ENUM(ENotifyData, ENUM_ENotifyData)

class CNotifyCategory {
 public:
  CNotifyCategory(int32_t type, std::string member);

  std::string GetName() const;
  bool IsOpen() const { return is_open; }
  // Flips the switch, sends it and raises SETTING_NOTIFY_DATA_UPDATE.
  void Switch();
  // Sets and sends the switch when it differs; raises nothing.
  void SetOpen(bool open);

  int32_t notify_type = 0;
  std::string setting_name;
  bool is_open = true;
  // The switch before the latest toggle whose reply is still awaited.
  std::optional<bool> before_toggle;

 private:
  void SendIsOpen() const;
};

class CNotifyData {
 public:
  CNotifyData(int32_t category, const CWovRecord& row, std::string member);

  // Schedules the reminder due at `due` (server seconds), kept at least the kind's interval after
  // the last one; the time scheduled, or nothing while the kind's category is off.
  std::optional<int64_t> OnNotifyTriggered(int64_t due, std::optional<int32_t> sub_id = std::nullopt,
                                           std::optional<std::string> argument = std::nullopt);
  // Cancels a pending reminder and rewinds its saved time by the interval.
  void CancelNotify(std::optional<int32_t> sub_id = std::nullopt);

  std::string NotifyId(std::optional<int32_t> sub_id) const;
  std::string SaveKey(std::optional<int32_t> sub_id) const;

  int32_t type = 0;
  std::string str_id;
  std::string str_save_key;
  int64_t min_time_interval = 0;
  std::string str_content;
  std::set<int32_t> id;

 private:
  int64_t GetLastTriggeredTime() const;
};

class CNotifyDataMgr {
 public:
  // The six categories, switched on, and one kind per row of "information_push.wov" that names a
  // kind; registers the switch reply.
  CNotifyDataMgr();

  CNotifyData* GetNotifyData(int kind);
  CNotifyCategory* GetNotifyCategory(int type);
  bool GetIsOpen(int type);
  // Applies the enter list.
  void InitFromGameMessage(const game::msgproto::List<CProtoNotificationSwitch>& list) { SetSwitchData(list); }
  // On Result 0 applies the reply's list; a refusal puts the toggled category back as it was
  // before the toggle, without a request, and raises SETTING_NOTIFY_DATA_UPDATE.
  void HandleSwitch(const CProtoS2CSetNotificationSwitchResp* reply, int id = 0);
  void SwitchAll(bool open);
  void Switch(int type);

  std::map<int32_t, CNotifyCategory> map_notify_category;
  std::map<int32_t, CNotifyData> map_notify_data;

 private:
  void SetSwitchData(const game::msgproto::List<CProtoNotificationSwitch>& list);
};

namespace notify_data {
// The module load: puts the notification manager on the game client.
void Init();
}  // namespace notify_data

}  // namespace game

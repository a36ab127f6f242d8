// The main screen's chat strip: the four newest messages that pass the player's channel
// switches, a list to switch the channels, and the chat button it collapses to. It carries an
// open chat screen across a visit to another state.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CChatMsg;

// The strip's widths, in display units.
inline constexpr int kStripSystemWidth = 45;
inline constexpr int kStripNormalBudget = 46;

// A strip row's markup for one message.
std::string g_fnStripSystemRow(const CChatMsg& message);
std::string g_fnStripNormalRow(const CChatMsg& message);

#define PREFAB_CONTROLS_CChatBreviaryPrefab(ONE, ARRAY) ONE(message_rlb, RichLabel, 1)
class CChatBreviaryPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CChatBreviaryPrefab";
  static constexpr const char* kLayout = "/gui/main_chat_fun_item.gui";
  explicit CChatBreviaryPrefab(const CChatMsg* message) : CPrefabGui(kTypeName), chat_info(message) {}
  const CChatMsg* chat_info;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatBreviaryPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CMainChatPrefab(ONE, ARRAY) \
  ONE(img_bg, Image, 1)                             \
  ONE(chat_scl, ScrollList, 2)                      \
  ONE(btn_chat_scl, Button, 3)                      \
  ONE(btn_chat, Button, 4)                          \
  ONE(btn_setting, Button, 5)
class CMainChatPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CMainChatPrefab";
  static constexpr const char* kLayout = "/gui/main_chat_fun.gui";
  explicit CMainChatPrefab(engine::Scene* scene);
  ~CMainChatPrefab() override;
  void ShowChatBreviary();
  void UpdateShow();
  PREFAB_CONTROLS(PREFAB_CONTROLS_CMainChatPrefab)
};

#define PREFAB_CONTROLS_CChatChannelItemPrefab(ONE, ARRAY) \
  ONE(btn_channel, Button, 1)                              \
  ONE(lb_channel_name, Label, 2)
class CChatChannelItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CChatChannelItemPrefab";
  static constexpr const char* kLayout = "/gui/main_chat_setting01.gui";
  explicit CChatChannelItemPrefab(int c) : CPrefabGui(kTypeName), channel(c) {}
  int channel;
  void UpdateChannelButton();
  void ClickChannelButton();
  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatChannelItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CChatChannelMainPrefab(ONE, ARRAY) \
  ONE(img_bg, Image, 1)                                    \
  ONE(channel_scl, ScrollList, 2)
class CChatChannelMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CChatChannelMainPrefab";
  static constexpr const char* kLayout = "/gui/main_chat_setting.gui";
  explicit CChatChannelMainPrefab(engine::Scene* scene);
  ~CChatChannelMainPrefab() override;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatChannelMainPrefab)

 protected:
  void VirtualShowed() override;
};

class CMainChatUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CMainChatUI";
  explicit CMainChatUI(std::string name);

  void RefreshChatBreviary();
  void ChannelSettingUIOpen();
  void ChangeDownShow();

  CMainChatPrefab* main_chat = nullptr;
  CChatChannelMainPrefab* ui_chat_channel_select_main = nullptr;
  bool chat_has_open = false;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;

 private:
  void OnStateEnter(EGameState state);
};

namespace ui_main_chat {
// The module load: registers the strip.
void Init();
}  // namespace ui_main_chat

}  // namespace game

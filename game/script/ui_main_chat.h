// The main screen's chat strip: the four newest messages that pass the player's channel
// switches, a list to switch the channels, and the chat button it collapses to. It carries an
// open chat screen across a visit to another state.
#pragma once
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/main_chat_fun.h"
#include "layouts/main_chat_setting.h"
#include "layouts/main_chat_setting01.h"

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
  PREFAB_ROW(CChatBreviaryPrefab, "/gui/main_chat_fun_item.gui")
  explicit CChatBreviaryPrefab(const CChatMsg* message) : CPrefabGui(kTypeName), chat_info(message) {}
  const CChatMsg* chat_info;
};

#define PREFAB_CONTROLS_CMainChatPrefab LAYOUT_main_chat_fun
class CMainChatPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainChatPrefab, "/gui/main_chat_fun.gui")
  ~CMainChatPrefab() override;
  void ShowChatBreviary();
  void UpdateShow();
};

#define PREFAB_CONTROLS_CChatChannelItemPrefab LAYOUT_main_chat_setting01
class CChatChannelItemPrefab : public CPrefabGui {
  PREFAB_ROW(CChatChannelItemPrefab, "/gui/main_chat_setting01.gui")
  explicit CChatChannelItemPrefab(int c) : CPrefabGui(kTypeName), channel(c) {}
  int channel;
  void UpdateChannelButton();
  void ClickChannelButton();
};

#define PREFAB_CONTROLS_CChatChannelMainPrefab LAYOUT_main_chat_setting
class CChatChannelMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CChatChannelMainPrefab, "/gui/main_chat_setting.gui")
  ~CChatChannelMainPrefab() override;

 protected:
  void VirtualShowed() override;
};

class CMainChatUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainChatUI)

  void RefreshChatBreviary();
  void ChannelSettingUIOpen();
  void ChangeDownShow();

  CMainChatPrefab* main_chat = nullptr;
  CChatChannelMainPrefab* ui_chat_channel_select_main = nullptr;
  bool chat_has_open = false;

 protected:
  SCREEN_SHOW_HIDE

 private:
  void OnStateEnter(EGameState state);
};

SCREEN_MODULE(ui_main_chat)

}  // namespace game

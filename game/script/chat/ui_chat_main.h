// The chat screen: one channel's messages at a time (World, Alliance, Team) with the system
// messages listed for it, translation, the player action menu from a name or a role link, the
// input line with emoticons and the send, the unread count while scrolled up, and the switch
// that collapses the main screen's chat strip.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/chat/ui_chat_basic.h"
#include "game/script/common/common_prefab.h"
#include "layouts/chat_main.h"
#include "layouts/chat_main_down.h"

namespace game {

class CChatMsg;
class CCommonSideTabMgr;
class CVanoCommonBgPrefab;

// The bubble backgrounds, by VIP (entry 2) or not (entry 1).
inline constexpr const char* EImgBg[] = {"", "/image/gui_2/chat_ditu_01.png", "/image/gui_2/chat_ditu_02.png"};
inline constexpr int kChatInputLimit = 2500;

class CChatMsgTextTempletPrefab : public CChatBasicMsgTextTempletPrefab {
  PREFAB_TYPE(CChatMsgTextTempletPrefab, "/gui/chat_msg_text_templet.gui")
  CChatMsgTextTempletPrefab(CChatMsg* message, bool show_translate);
  CChatMsg* chat_msg;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CChatMainMsgItemPrefab : public CChatBasicMsgItemPrefab {
  PREFAB_TYPE(CChatMainMsgItemPrefab)
  static constexpr const char* kLayoutOther = "/gui/chat_main_item2.gui";
  static constexpr const char* kLayoutOwn = "/gui/chat_main_item3.gui";
  explicit CChatMainMsgItemPrefab(CChatMsg* message);
  void UpdateContent();
  void UpdateFaceAndTime();
  CChatMsg* chat_msg;

 protected:
  void VirtualScrollListInitFinish() override;
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;
};

#define PREFAB_CONTROLS_CChatMainDownPrefab LAYOUT_chat_main_down
class CChatMainDownPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CChatMainDownPrefab, "/gui/chat_main_down.gui")
};

#define PREFAB_CONTROLS_CChatMainPrefab LAYOUT_chat_main
class CChatMainPrefab : public CPrefabGui {
  PREFAB_PIECE(CChatMainPrefab, "/gui/chat_main.gui")
  CChatMainPrefab(engine::Scene* scene, CChatMainDownPrefab* down);
  ~CChatMainPrefab() override;

  void InitAll();
  void UpdateChannelButton();
  void SetCurChannel(int channel);
  void RefreshMiddle(int channel);
  void RefreshMsgItem(int channel, CChatMsg* message);
  void SynChatOnMiddle(int channel, int64_t index);
  // The list's scrolling: locks away from the end, unlocks at it.
  void OnScrollingOnScrolling();
  void SetCurLock();
  void CancelCurLock();
  void EditExpression(int number);
  void SendMsg();
  void ChangeChatBoxShow();
  void SetInputText(const std::string& text);
  // The list's content height, its scroll position and height.
  double VirtualRange();
  void ScrollToEnd();

  CChatMainDownPrefab* down;
  int cur_channel;
  bool cur_lock = false;
  std::string last_content;
  bool refresh_scl = false;
  int unread = 0;
  std::optional<int> lock_channel;
  std::unique_ptr<CCommonSideTabMgr> ChannelBoxManager;

 protected:
  void VirtualShowed() override;

 private:
  void UpdateChatBoxButton();
  void OnEdit(const engine::ControlInput& in);
  void OnDrag(engine::Control& list, const engine::ControlInput& in);
  double drag_y_ = 0;
  // The lines given back that the box took, while it may still hold them.
  std::string given_back_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

class CChatMainUI final : public CFramedScreen {
  PREFAB_SCREEN(CChatMainUI)

  CChatMainDownPrefab* ui_down = nullptr;
  CChatMainPrefab* ui_main = nullptr;
};

SCREEN_MODULE(ui_chat_main)

}  // namespace game

// The person-mail conversation: every mail exchanged with one player as chat bubbles, the
// other's on one side and the player's own on the other, with a reply input, emoticons, send
// and delete of the whole conversation.
#pragma once
#include <memory>
#include <string>

#include "game/script/chat/ui_chat_basic.h"
#include "layouts/mail_main_di02.h"

namespace game {

class CMailMsg;

class CMailMsgTextTempletPrefab : public CChatBasicMsgTextTempletPrefab {
  PREFAB_TYPE(CMailMsgTextTempletPrefab, "/gui/mail_chat_text_templet.gui")
  CMailMsgTextTempletPrefab(CMailMsg* mail, bool show_translate);
  CMailMsg* mail_data;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CMailMainMsgItemPrefab : public CChatBasicMsgItemPrefab {
  PREFAB_TYPE(CMailMainMsgItemPrefab)
  explicit CMailMainMsgItemPrefab(CMailMsg* mail);
  void UpdateContent();
  CMailMsg* mail_data;

 protected:
  void VirtualScrollListInitFinish() override;
  bool VirtualRefreshScrollItem(std::span<const Value> args) override;

 private:
  void UpdateFaceAndTime();
};

#define PREFAB_CONTROLS_CMailPersonPrefab LAYOUT_mail_main_di02
class CMailPersonPrefab : public CPrefabGui {
  PREFAB_PIECE(CMailPersonPrefab, "/gui/mail_main_di02.gui")
  static constexpr const char* kOtherRow = "/gui/mail_main_siliao01.gui";
  static constexpr const char* kOwnRow = "/gui/mail_main_siliao02.gui";
  CMailPersonPrefab(engine::Scene* scene, std::string role_id);
  ~CMailPersonPrefab() override;

  void UpdateAll();
  void RefreshAll(const std::string& mail_id);
  void EditExpression(int number);
  void RefreshMsgSclPos();
  void Send();
  void Delete();

  std::string role_id;
  std::string last_content;
  bool awaiting_reply = false;

 private:
  void OnEdit(const engine::ControlInput& in);
  void OnSendResult(int result);
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace game

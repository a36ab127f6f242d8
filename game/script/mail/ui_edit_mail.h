// The compose screen: a mail to one player, to the whole alliance or to the team, with
// emoticons; the text stays until a send succeeds.
#pragma once
#include <optional>
#include <string>

#include "game/script/common/common_prefab.h"
#include "layouts/mail_bianji.h"

namespace game {

#define PREFAB_CONTROLS_CMailEditMainPrefab LAYOUT_mail_bianji
class CMailEditMainPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMailEditMainPrefab, "/gui/mail_bianji.gui")

  void UpdateRecipient(std::optional<std::string> id, std::optional<std::string> name, int send_type);
  void EditExpression(int index);
  void EditChanged();
  void SendMail();
  // The send reply: a success empties the text and closes the screen.
  void OnSendResult(int result);

  std::optional<std::string> role_id;
  std::optional<std::string> role_name;
  int send_type = 0;
  std::string last_content;

 protected:
  void VirtualShowed() override;

 private:
  void MessageChanged(const engine::ControlInput& input);
  int limit_showing = 0;
  bool awaiting_reply = false;
  std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

class CMailEditUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CMailEditUI)
  CMailEditMainPrefab* ui_mail_edit = nullptr;
};

SCREEN_MODULE(ui_edit_mail)

}  // namespace game

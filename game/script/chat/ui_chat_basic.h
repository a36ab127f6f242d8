// The bases of a conversation's rows: a text bubble fitted to its text, and the message row
// around it (speaker line, face, age, background bubble and translate button) fitted to the
// bubble. The chat screen and the person-mail conversation derive their rows from them.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "layouts/chat_main_item2.h"

namespace game {

// The width given up beside a bubble for its row's translate button.
inline constexpr double kTranslateButtonRoom = 45;
inline constexpr double kBubbleMinWidth = 38;

#define PREFAB_CONTROLS_CChatBasicMsgTextTempletPrefab(ONE, ARRAY) ONE(message_rlb, RichLabel, 1)
class CChatBasicMsgTextTempletPrefab : public CPrefabGui {
 public:
  CChatBasicMsgTextTempletPrefab(std::string type_name, bool show_translate)
      : CPrefabGui(std::move(type_name)), is_show_translate(show_translate) {}

  void SaveOldSize();
  void ReSize(bool is_self);

  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatBasicMsgTextTempletPrefab)
  bool is_show_translate = false;
  double w_msg_rlb = 0, h_msg_rlb = 0;
  double width_gui = 0, height_gui = 0;
};

#define PREFAB_CONTROLS_CChatBasicMsgItemPrefab LAYOUT_chat_main_item2
class CChatBasicMsgItemPrefab : public CPrefabGui {
 public:
  CChatBasicMsgItemPrefab(std::string type_name, bool show_translate)
      : CPrefabGui(std::move(type_name)), is_show_translate(show_translate) {}

  // Keeps the bound row's sizes for the fitting and lets the bubble list draw unclipped.
  void Init();
  void SaveOldSize();
  void ReSize(bool is_self);
  void UpdateTranslateBtnShow(bool is_translated);

  PREFAB_CONTROLS(PREFAB_CONTROLS_CChatBasicMsgItemPrefab)
  CPrefabGui* content_item = nullptr;
  bool is_show_translate = false;
  std::optional<double> w_bk_img, h_bk_img;
  double w_msg_rlb = 0, h_msg_rlb = 0;
  double width_gui = 0, height_gui = 0;
  double translate_btn_x = 0;
  double x_time = 0, y_time = 0;
};

// Raises the player action menu for the role at the control's place plus the touch offset.
void g_fnOpenActionMenuAt(engine::Control* control, double dx, double dy, const std::string& role_id);

// The shown width of a rich text on one line.
double g_fnRichTextWidth(std::string_view markup);

}  // namespace game

/*
 * Fits chat rows to their text by differences: SaveOldSize records the sizes of the bound layout,
 * and ReSize measures the text and moves or stretches the controls by how far it departs from
 * them. The bubble has to be fitted before the row, because the row reads the bubble's finished
 * size through content_item.
 */
#include "game/script/chat/ui_chat_basic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/gui/rich_markup.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"

namespace game {

void g_fnOpenActionMenuAt(engine::Control* control, double dx, double dy, const std::string& role_id) {
  // A control without a screen position counts as lying at 0, 0, so the menu then opens at the
  // bare offset.
  const auto at = g_fnGetControlsScreenPosition(control).value_or(std::pair{0.0, 0.0});
  Raise(EVTID::INTERACTIVE_MENU_OPEN,
        engine::Args(0, std::to_string(static_cast<int64_t>(at.first + dx)),
                     std::to_string(static_cast<int64_t>(at.second + dy)), role_id));
}

double g_fnRichTextWidth(std::string_view markup) {
  return Eng().gui().metrics().TextWidth(engine::RichShownText(markup));
}

namespace {
// The lines a rich label needs at its width.
int RichLines(const engine::Control& label) {
  const std::string shown = engine::RichShownText(label.text);
  int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
  const double w = Eng().gui().metrics().TextWidth(shown);
  // The larger count wins: one line break gives 2 lines, but text 250 wide in a label 100 wide
  // needs 3. A label without a width goes by its line breaks alone.
  if (label.width > 0 && w > label.width) lines = std::max(lines, static_cast<int>(std::ceil(w / label.width)));
  return lines;
}
}  // namespace

void CChatBasicMsgTextTempletPrefab::SaveOldSize() {
  auto [w, h] = GetSize();
  // The button's room comes off before the sizes are recorded, so ReSize measures from the
  // narrowed bubble. Each call takes the room again, so a bubble should pass here once.
  if (is_show_translate) {
    message_rlb->width -= kTranslateButtonRoom;
    SetSize(w - kTranslateButtonRoom, h);
  }
  w_msg_rlb = message_rlb->width;
  h_msg_rlb = message_rlb->height;
  std::tie(width_gui, height_gui) = GetSize();
}

void CChatBasicMsgTextTempletPrefab::ReSize(bool) {
  const int lines = RichLines(*message_rlb);
  const double t = lines * Eng().gui().metrics().line_height;
  // Several lines keep the label's full width, while a single line shrinks to its text plus 5.
  // Text 100 wide gives 105; text 20 wide gives 25, which is raised to 38 and centred.
  double width = lines > 1 ? message_rlb->width : g_fnRichTextWidth(message_rlb->text) + 5;
  if (width < kBubbleMinWidth) {
    width = kBubbleMinWidth;
    message_rlb->align = engine::TextAlign::Center;
  }
  const double height = std::max(t, h_msg_rlb);
  const double shift = t < h_msg_rlb ? 6 : 0;
  message_rlb->width = width;
  message_rlb->height = height;
  message_rlb->y -= shift;
  SetSize(width_gui + width - w_msg_rlb, height_gui + height - h_msg_rlb);
}

void CChatBasicMsgItemPrefab::Init() {
  message_scl->list()->SetClip(false);
  SaveOldSize();
}

void CChatBasicMsgItemPrefab::SaveOldSize() {
  w_bk_img = background_img->width;
  h_bk_img = background_img->height;
  w_msg_rlb = message_scl->width;
  h_msg_rlb = message_scl->height;
  std::tie(width_gui, height_gui) = GetSize();
  translate_btn_x = btn_translate->x;
  x_time = rlb_time->x;
  // Kept relative to the background's top, so that ReSize can place the time from wherever the
  // background lies.
  y_time = rlb_time->y - background_img->y;
}

void CChatBasicMsgItemPrefab::ReSize(bool is_self) {
  const double s = g_fnRichTextWidth(rlb_speaker->text);
  // The speaker's right edge stays in place: a label 200 wide with text 80 wide becomes 82 wide
  // and moves by 118. Repeating this with the same text moves nothing.
  if (is_self) {
    const double w0 = rlb_speaker->width;
    const double w1 = s;
    rlb_speaker->width = w1 + 2;
    rlb_speaker->x += (w0 - w1) - 2;
  }
  const auto [c, d] = content_item ? content_item->GetSize() : std::pair{w_msg_rlb, h_msg_rlb};
  // The background spans the wider of speaker line and bubble, but the list takes the bubble's own
  // width.
  const double b = std::max(s, c);
  const double dh = d - h_msg_rlb;
  const double dw = b - w_msg_rlb;
  double bx = background_img->x, by = background_img->y;
  double lx = message_scl->x, ly = message_scl->y;
  rlb_time->x = x_time;
  rlb_time->y = by + y_time + dh;
  if (is_self) {
    lx = lx - dw + 5;
    bx = bx - dw;
  } else {
    btn_translate->x = translate_btn_x + dw;
  }
  message_scl->x = lx;
  message_scl->y = ly;
  background_img->x = bx;
  background_img->y = by;
  message_scl->width = c;
  message_scl->height = d;
  background_img->width = w_bk_img.value_or(0) + dw;
  background_img->height = h_bk_img.value_or(0) + dh;
  // Just the height follows the bubble; the row keeps its recorded width.
  SetSize(width_gui, height_gui + dh);
  if (rlb_speaker->align == engine::TextAlign::Right) message_scl->x += w_msg_rlb - c;
  background_img->scale_x = is_self ? -1 : 1;
  background_img->scale_y = 1;
  Raise(EVTID::CHAT_REFRESH_MSG_SCL_SIZE);
}

void CChatBasicMsgItemPrefab::UpdateTranslateBtnShow(bool is_translated) {
  btn_translate->visible = is_show_translate;
  btn_translate->image = btn_translate->pressed_image =
      is_translated ? "/image/gui_2/news_fanyi01.png" : "/image/gui_2/news_fanyi02.png";
}

}  // namespace game

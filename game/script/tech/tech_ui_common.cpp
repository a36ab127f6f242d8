/*
 * The helpers turn research state into a title, a button look and a tap action. Drawing and
 * tapping each ask anew whether the running research finishes free, so a tap follows the state at
 * that moment and not the look drawn earlier. The escaping stands apart and works on text alone.
 */
#include "game/script/tech/tech_ui_common.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/tech/tech_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

std::string g_fnTechNextLevelTitle(const CTechItem& tech) {
  if (tech.IsHideLevel()) return tech.GetNextName();
  return g_fnStringFormat("tech_level_name", std::to_string(tech.GetLevel() + 1), tech.GetName());
}

std::string g_fnEscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The mark goes in front and the character itself still follows, so "a/b<c" becomes "a//b/<c".
    if (c == '/' || c == '<') out += '/';
    out += c;
  }
  return out;
}

void g_fnTechDrawQuickButton(engine::Control* button, engine::Control* caption) {
  const bool free = game_client::Research().GetUpgradingItemDiamondFree();
  const char* image = free ? "/image/gui_2/button_02_huang.png" : "/image/gui_2/button_02_lan.png";
  g_fnUtilsGuiSetButtonImage(button, image);
  // The pressed picture changes along with the normal one; otherwise a press could show the
  // picture of the other look.
  button->pressed_image = image;
  (caption ? caption : button)->text = g_fnStringFormat(free ? "tech_upgrade_vip_finish" : "tech_quick");
  g_fnUtilsGuiSetButtonEnable(free ? GuiColor{0.820, 0.655, 0.039, 1} : GuiColor{0.353, 0.745, 0.784, 1}, button);
}

void g_fnTechQuickUpgradingItem() {
  const CTechMgr& mgr = game_client::Research();
  if (mgr.GetUpgradingItemList().empty()) return;
  const TechPtr& first = mgr.GetUpgradingItemList().front();
  if (mgr.GetUpgradingItemDiamondFree())
    game_client::Research().SendQuickDiamondUpgrade(*first);
  else
    Raise(EVTID::TECH_EXPEDITE_ITEM_OPEN, first->GetId());
}

}  // namespace game

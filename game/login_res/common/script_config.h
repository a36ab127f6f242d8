// Floating tooltip lines, the engine's native dialogs, and the build and platform switches
// every feature asks: platform, mainland build, store-review mode, tutorial switch. The module's
// label colouring is a screen helper, in script_config_gui.h.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dialog/dialogs.h"
#include "engine/gui/control.h"
#include "game/script/game_enum.h"

namespace game {

// Build switches. Only the enter-game reply changes them at run time.
extern bool g_guide_enable;          // the tutorial is switched on in this build
extern bool g_version_ios_tishen;    // store review, iOS outside the mainland (from IosAudit)
extern bool g_version_ios_cm_tishen; // store review, mainland iOS; nothing sets it
extern bool g_version_banshu;        // the country lookups answer country 0
extern bool g_recharge_enable;
inline constexpr int g_const_gate_tid = 701;
inline constexpr int g_gui_design_height = 720;

// The social network's standard app event names, for analytics.
namespace Fb_EventsConstants {
inline constexpr std::string_view EVENT_NAME_ACTIVATED_APP = "fb_mobile_activate_app";
inline constexpr std::string_view EVENT_NAME_COMPLETED_REGISTRATION = "fb_mobile_complete_registration";
inline constexpr std::string_view EVENT_NAME_COMPLETED_TUTORIAL = "fb_mobile_tutorial_completion";
inline constexpr std::string_view EVENT_NAME_UNLOCKED_ACHIEVEMENT = "fb_mobile_achievement_unlocked";
}  // namespace Fb_EventsConstants

// Image paths of the common currencies and resources.
namespace ECommonIcon {
inline constexpr std::string_view Gold = "/image/gui_2/icon_0_jinbi.png";
inline constexpr std::string_view GoldHui = "/image/gui_2/icon_0_jinbi_hui.png";
inline constexpr std::string_view GoldBig = "/image/icon/item/jinbi.png";
inline constexpr std::string_view Diamond = "/image/gui_2/icon_0_zuanshi.png";
inline constexpr std::string_view DiamondHui = "/image/gui_2/icon_0_zuanshi.png";
inline constexpr std::string_view DiamondBig = "/image/icon/item/zuanshi.png";
inline constexpr std::string_view Res1 = "/image/icon/item/1000.png";
inline constexpr std::string_view Res2 = "/image/icon/item/1010.png";
inline constexpr std::string_view Res3 = "/image/icon/item/1020.png";
inline constexpr std::string_view Resrve = "/image/icon/item/1040.png";
inline constexpr std::string_view Tili = "/image/icon/item/1050.png";
inline constexpr std::string_view Vip = "/image/icon/item/1070.png";
}  // namespace ECommonIcon

// The native dialogs live in this notification scene.
inline constexpr std::string_view kInfoNotifyScene = "SGGuiInfoNotify";

// The text as a dialog title: the language manager's title form, or unchanged before there is one.
std::string g_fnMakeTitle(std::string_view text);

// Shows one floating tooltip line (TOOLTIP_ADD_MSG with 0, the text and the colour when given).
// The time and the title are not used: the tooltip screen decides how long a line stays.
void g_fnToolTipTitle(double time, std::string_view text, std::string_view title = {},
                      std::optional<EToolTipColorType> colour = std::nullopt);
// The one floating tooltip line of a ready text that features show, for the usual time.
void Tip(std::string_view text);

using DialogCallback = std::function<void()>;

// Confirm dialog; the title (default: the text of "common_tip") goes through g_fnMakeTitle.
void g_fnToopTipTitleConfirm(int mode, std::string_view text, std::optional<std::string> title = std::nullopt,
                             DialogCallback ok = {}, std::optional<std::string> ok_text = std::nullopt,
                             engine::TextAlign align = engine::TextAlign::Center);
// The same dialog; the title is a dictionary key or a ready text, formatted.
void g_fnToolTipTitleConfirm(int mode, std::string_view text, std::optional<std::string> title = std::nullopt,
                             DialogCallback ok = {}, std::optional<std::string> ok_text = std::nullopt,
                             engine::TextAlign align = engine::TextAlign::Center);
// Ok/cancel dialog; ok is required, the title is formatted.
void g_fnTooltipTitleOkCancel(int mode, std::string_view text, DialogCallback ok,
                              std::optional<std::string> title = std::nullopt, DialogCallback cancel = {},
                              std::optional<std::string> ok_text = std::nullopt,
                              std::optional<std::string> cancel_text = std::nullopt,
                              engine::TextAlign align = engine::TextAlign::Center);
// Ok/cancel dialog with a one-line edit field; ok is required, the title is formatted.
void g_fnTooltipTitleEditOkCancel(int mode, std::string_view text, DialogCallback ok,
                                  std::optional<std::string> title = std::nullopt, DialogCallback cancel = {},
                                  std::optional<std::string> ok_text = std::nullopt,
                                  std::optional<std::string> cancel_text = std::nullopt);
// What was typed into the edit field, as the engine reports it.
std::string g_fnGetTooltipEditString();

// Enables or disables the backdrop's touch area (control 10) that closes a dialog on a tap.
void g_fnSetEnableBackgroundClick(bool enabled);
// Binds the link callback of the rich label (control 0) of each dialog layout and the backdrop;
// none clears it. A missing layout, control or rich label is skipped.
void g_fnTooltipSetHyperlinkCallback(engine::LinkFn fn);

// Platform switches.
bool g_fnIsIosApp();
bool g_fnIsIosPb();
bool g_fnIsAndroid();
bool g_fnIsWin32();
int g_fnGetScriptApiVer();
bool g_fnIsMainLandVersion();
bool g_fnIsEnableFackbook();
bool g_fnIsEnableGoogle();
// Store-review mode: only on the iOS runtime platform, from the flag of the build kind.
bool g_fnCheckIsIosTiShen();
bool g_fnIsGuideEnable();

namespace script_config {
inline constexpr int kPlatformIos = 2;
// Sets the build switches to their start values (the module's load).
void Init();
// The language manager installs its title form here; none gives the text unchanged.
using TitleMaker = std::string (*)(std::string_view text);
void SetTitleMaker(TitleMaker maker);
}  // namespace script_config

}  // namespace game

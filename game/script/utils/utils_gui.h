// GUI helpers every screen uses: named colours and their rich-text tag, placing a piece inside
// the design screen, button looks and click sounds, binding callbacks to controls, and making
// and dropping GUI scenes by name. They hold no state.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/gui/gui.h"
#include "game/script/game_enum.h"

namespace game {

class CPrefabGui;

// A colour as red, green, blue and alpha in 0..1.
using GuiColor = std::array<double, 4>;

namespace EColorType {
constexpr GuiColor Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }
inline constexpr GuiColor WHITE = Rgb255(255, 255, 255);
inline constexpr GuiColor GRAY1 = Rgb255(164, 164, 164);
inline constexpr GuiColor YELLOW1 = Rgb255(240, 218, 60);
inline constexpr GuiColor GREEN = Rgb255(183, 234, 8);
inline constexpr GuiColor RED = Rgb255(255, 0, 0);
inline constexpr GuiColor RED1 = Rgb255(254, 124, 124);
inline constexpr GuiColor RED2 = Rgb255(255, 73, 73);
inline constexpr GuiColor YELLOW2 = Rgb255(240, 218, 60);
inline constexpr GuiColor GRAY2 = Rgb255(168, 192, 195);
inline constexpr GuiColor BLUE1 = Rgb255(90, 191, 200);
inline constexpr GuiColor YELLOW3 = Rgb255(255, 252, 218);
inline constexpr GuiColor BLUE2 = Rgb255(15, 229, 232);
inline constexpr GuiColor BLUE3 = Rgb255(5, 255, 240);
inline constexpr GuiColor BLUE4 = Rgb255(5, 53, 65);
inline constexpr GuiColor GRAY3 = Rgb255(50, 50, 50);
}  // namespace EColorType

inline constexpr GuiColor kBlack = {0, 0, 0, 1};

enum class EAutoAlignment : int { Top = 0, Middle = 1, Bottom = 2 };

// "/c" and four groups "#XX", alpha first, then red, green and blue; XX is the component times
// 255 in upper-case hexadecimal (rounded, and held to 0..255).
std::string g_fnRGBAfloatToRichControllChar(const GuiColor& colour);

// Places the piece with its left edge at x and its top, middle or bottom at y, inside the design
// screen; nothing when the piece, x or y is missing.
void g_fnUtilsGuiAutoAlignment(CPrefabGui* piece, std::optional<double> x, std::optional<double> y,
                               EAutoAlignment alignment = EAutoAlignment::Middle);

// Nothing when the control is missing or the colour has no alpha component.
void g_fnUtilsGuiSetForegroundColor(engine::Control* control, std::span<const double> colour);
void g_fnUtilsGuiSetBackgroundColor(engine::Control* control, std::span<const double> colour);

void g_fnUtilsGuiSetButtonEnable(std::span<const double> effect_colour, engine::Control* button,
                                 EBtnSoundType sound = EBtnSoundType::Normal,
                                 std::span<const double> foreground = kBlack);
// The colour argument is not read: the disabled look always takes GRAY1.
void g_fnUtilsGuiSetButtonDisable(std::span<const double> colour, engine::Control* button, bool click_anim = false);
void g_fnUtilsGuiSetButtonImage(engine::Control* button, std::string_view image);
// The click sound of a sound type; none for a value outside the table.
std::optional<std::string> g_fnUtilsGuiGetButtonSound(int sound_type);
// The button must be given (assertion).
void g_fnUtilsGuiSetButtonSound(engine::Control* button, EBtnSoundType sound);

void g_fnUtilsGuiSetHyperlinkCallback(engine::Control* rich_label, engine::LinkFn fn);
void g_fnUtilsGuiSetMouseCallback(engine::Control* control, engine::ControlFn fn);
void g_fnUtilsGuiSetEventCallback(engine::Control* control, engine::ControlFn fn);

// A fresh scene of that name: one that exists already is destroyed first.
engine::Scene* g_fnUtilsGuiCreateGuiScene(std::string_view name);
void g_fnUtilsGuiDestroyGuiScene(std::string_view name);
// Sets the height and keeps the width; nothing when either is missing.
void g_fnUtilsGuiSetControlHeight(engine::Control* control, std::optional<double> height);

}  // namespace game

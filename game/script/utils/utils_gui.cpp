/*
 * Applies looks, sounds, colours and callbacks directly to controls, and places pieces within the
 * design screen. Colours pass through one check that wants four components, and click sounds come
 * from one table. The enable and disable helpers write the same button fields, so either can
 * follow the other on the same button. Most setters ignore a null control, while the button look
 * and sound helpers assert one.
 */
#include "game/script/utils/utils_gui.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/uibase/prefab_gui.h"

namespace game {

namespace {

// Searched by type, not indexed, so the order of entries is free.
constexpr std::array<std::pair<EBtnSoundType, const char*>, 7> kButtonSounds{{
    {EBtnSoundType::None, ""},
    {EBtnSoundType::Normal, "/sound/button_1.wav"},
    {EBtnSoundType::Close, "/sound/button_2.wav"},
    {EBtnSoundType::Info, "/sound/button_3.wav"},
    {EBtnSoundType::Empty, ""},
    {EBtnSoundType::Invalid, "/sound/button_4.wav"},
    {EBtnSoundType::Unlock, "/sound/building_inside_03.wav"},
}};

// Infinity and NaN are turned away first, as rounding them to an integer has no defined result.
// Halves round away from zero: 0.5 gives 127.5 and so 128.
int Byte(double component) {
  if (!std::isfinite(component)) return 0;
  return std::clamp(static_cast<int>(std::lround(component * 255)), 0, 255);
}

// Components beyond the fourth are ignored; with fewer than four the callers leave the control's
// colour as it was.
std::optional<engine::Color> ColorOf(std::span<const double> c) {
  if (c.size() < 4) return std::nullopt;
  return engine::Color{c[0], c[1], c[2], c[3]};
}

}  // namespace

// The array holds alpha last but the tag wants it first: {1, 0.5, 0, 1} becomes "/c#FF#FF#80#00".
std::string g_fnRGBAfloatToRichControllChar(const GuiColor& colour) {
  return fmt::format("/c#{:02X}#{:02X}#{:02X}#{:02X}", Byte(colour[3]), Byte(colour[0]), Byte(colour[1]),
                     Byte(colour[2]));
}

void g_fnUtilsGuiAutoAlignment(CPrefabGui* piece, std::optional<double> x, std::optional<double> y,
                               EAutoAlignment alignment) {
  if (!piece || !x || !y) return;
  const auto [w, h] = piece->GetSize();
  // The share of the height that lies above y: a piece 100 high at y 300 starts at 300, 250 or 200
  // for top, middle or bottom.
  const double factor = alignment == EAutoAlignment::Top ? 0 : alignment == EAutoAlignment::Bottom ? 1 : 0.5;
  double px = *x;
  double py = *y - h * factor;
  const auto& gui = Eng().gui();
  // A piece over the right edge is set 20 in from it, while one over the bottom edge sits flush.
  if (px + w > gui.DesignWidth()) px = gui.DesignWidth() - w - 20;
  if (py + h > gui.DesignHeight()) py = gui.DesignHeight() - h;
  // The zero limit comes last, so a piece larger than the screen keeps its left and top edges
  // visible.
  piece->SetPosition(std::max(px, 0.0), std::max(py, 0.0));
}

void g_fnUtilsGuiSetForegroundColor(engine::Control* control, std::span<const double> colour) {
  if (control)
    if (auto c = ColorOf(colour)) control->foreground = *c;
}

void g_fnUtilsGuiSetBackgroundColor(engine::Control* control, std::span<const double> colour) {
  if (control)
    if (auto c = ColorOf(colour)) control->background = *c;
}

// Resets the grey state, click animation, effect colour and sound that the disable helper sets. An
// effect colour with fewer than four components leaves the old one in place.
void g_fnUtilsGuiSetButtonEnable(std::span<const double> effect_colour, engine::Control* button, EBtnSoundType sound,
                                 std::span<const double> foreground) {
  g_fnDebugAssert(button != nullptr, "g_fnUtilsGuiSetButtonEnable needs a button");
  button->click_anim = true;
  button->grey = false;
  g_fnUtilsGuiSetForegroundColor(button, foreground);
  if (auto c = ColorOf(effect_colour)) button->effect_color = *c;
  g_fnUtilsGuiSetButtonSound(button, sound);
}

// Changes look and sound only; the button's callbacks stay bound, and its foreground is kept.
void g_fnUtilsGuiSetButtonDisable(std::span<const double> /*colour*/, engine::Control* button, bool click_anim) {
  g_fnDebugAssert(button != nullptr, "g_fnUtilsGuiSetButtonDisable needs a button");
  button->click_anim = click_anim;
  button->grey = true;
  // GRAY1 has four components, so the optional always holds a value here.
  button->effect_color = *ColorOf(EColorType::GRAY1);
  g_fnUtilsGuiSetButtonSound(button, EBtnSoundType::Empty);
}

// The pressed picture is set too, or a press would still show the previous one.
void g_fnUtilsGuiSetButtonImage(engine::Control* button, std::string_view image) {
  if (!button) return;
  button->image = std::string(image);
  button->pressed_image = std::string(image);
}

// Takes a plain int so that a value outside the enum can be asked for; it yields none, whereas
// g_fnUtilsGuiSetButtonSound falls back to an empty name.
std::optional<std::string> g_fnUtilsGuiGetButtonSound(int sound_type) {
  for (const auto& [type, file] : kButtonSounds)
    if (static_cast<int>(type) == sound_type) return std::string(file);
  return std::nullopt;
}

void g_fnUtilsGuiSetButtonSound(engine::Control* button, EBtnSoundType sound) {
  g_fnDebugAssert(button != nullptr, "g_fnUtilsGuiSetButtonSound needs a button");
  const auto file = std::find_if(kButtonSounds.begin(), kButtonSounds.end(), [&](const auto& s) { return s.first == sound; });
  button->sound = file == kButtonSounds.end() ? "" : file->second;
}

void g_fnUtilsGuiSetHyperlinkCallback(engine::Control* rich_label, engine::LinkFn fn) {
  if (rich_label) rich_label->on_link = std::move(fn);
}

void g_fnUtilsGuiSetMouseCallback(engine::Control* control, engine::ControlFn fn) {
  if (control) control->on_mouse = std::move(fn);
}

void g_fnUtilsGuiSetEventCallback(engine::Control* control, engine::ControlFn fn) {
  if (control) control->on_event = std::move(fn);
}

// A null first result is taken to mean that the name is in use. The old scene is then destroyed,
// so pointers to it must not be used after this call.
engine::Scene* g_fnUtilsGuiCreateGuiScene(std::string_view name) {
  auto& gui = Eng().gui();
  if (engine::Scene* scene = gui.CreateScene(name)) return scene;
  gui.DestroyScene(name);
  return gui.CreateScene(name);
}

void g_fnUtilsGuiDestroyGuiScene(std::string_view name) { Eng().gui().DestroyScene(name); }

void g_fnUtilsGuiSetControlHeight(engine::Control* control, std::optional<double> height) {
  if (control && height) control->height = *height;
}

}  // namespace game

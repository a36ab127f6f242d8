/*
 * Sends tooltip lines as events, passes dialog requests to the engine and answers platform and
 * build questions from the device data and a few global switches. The dialog functions share one
 * course: register the callbacks, open the dialog with their handles, then reset the backdrop and
 * the link callback. A caller that wants links or a backdrop that ignores taps must therefore set
 * them after opening the dialog.
 */
#include "game/login_res/common/script_config.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_event.h"

namespace game {

bool g_guide_enable = true;
bool g_version_ios_tishen = false;
bool g_version_ios_cm_tishen = false;
bool g_version_banshu = false;
bool g_recharge_enable = true;

namespace {

// Null until SetTitleMaker is called; Init does not touch it.
script_config::TitleMaker g_title_maker = nullptr;

engine::DeviceInfo& Device() { return Eng().device(); }
engine::NativeDialogs& Dialogs() { return Eng().dialogs(); }

// The key is looked up only when no text was given; a given empty text counts as given and stays
// empty.
std::string TextOf(const std::optional<std::string>& given, std::string_view key) {
  return given ? *given : g_fnStringFormat(key);
}

// Null when either the scene or the layout is absent, so callers test the result.
engine::Layout* NotifyLayout(const char* path) {
  engine::Scene* scene = Eng().gui().FindScene(kInfoNotifyScene);
  return scene ? scene->FindLayout(path) : nullptr;
}

// What every dialog request does after handing over its callbacks.
void AfterDialogRequest() {
  // The layouts are found by fixed paths and shared between requests, so settings made for an
  // earlier dialog would otherwise carry over to this one.
  g_fnSetEnableBackgroundClick(true);
  g_fnTooltipSetHyperlinkCallback({});
}

}  // namespace

namespace script_config {
void Init() {
  // The device is asked only once an engine exists, which lets Init run without one; the tutorial
  // then counts as enabled.
  g_guide_enable = engine::Engine::Exists() ? Eng().device().guide_enabled : true;
  g_version_ios_tishen = false;
  g_version_ios_cm_tishen = false;
  g_version_banshu = false;
  g_recharge_enable = true;
}

void SetTitleMaker(TitleMaker maker) { g_title_maker = maker; }
}  // namespace script_config

std::string g_fnMakeTitle(std::string_view text) {
  return g_title_maker ? g_title_maker(text) : std::string(text);
}

void g_fnToolTipTitle(double /*time*/, std::string_view text, std::string_view /*title*/,
                      std::optional<EToolTipColorType> colour) {
  engine::EventArgs args{0, 0, {std::string(text)}};
  // The colour is added as a second text only when given, so its absence shows in the number of
  // texts.
  if (colour) args.texts.push_back(NumberText(static_cast<int64_t>(*colour)));
  Raise(EVTID::TOOLTIP_ADD_MSG, std::move(args));
}

void Tip(std::string_view text) { g_fnToolTipTitle(g_tooltip_timeout, text); }

void g_fnToopTipTitleConfirm(int mode, std::string_view text, std::optional<std::string> title, DialogCallback ok,
                             std::optional<std::string> ok_text, engine::TextAlign align) {
  auto& dialogs = Dialogs();
  dialogs.Confirm(mode, std::string(text), g_fnMakeTitle(TextOf(title, "common_tip")), TextOf(ok_text, "ok"),
                  dialogs.AddCallback(std::move(ok)), align);
  AfterDialogRequest();
}

void g_fnToolTipTitleConfirm(int mode, std::string_view text, std::optional<std::string> title, DialogCallback ok,
                             std::optional<std::string> ok_text, engine::TextAlign align) {
  auto& dialogs = Dialogs();
  // The outer formatting lets a given title be a dictionary key; the default has already been
  // turned into its text by TextOf.
  dialogs.Confirm(mode, std::string(text), g_fnStringFormat(TextOf(title, "common_tip")), TextOf(ok_text, "ok"),
                  dialogs.AddCallback(std::move(ok)), align);
  AfterDialogRequest();
}

void g_fnTooltipTitleOkCancel(int mode, std::string_view text, DialogCallback ok, std::optional<std::string> title,
                              DialogCallback cancel, std::optional<std::string> ok_text,
                              std::optional<std::string> cancel_text, engine::TextAlign align) {
  // Checked before the move below, after which ok could no longer be tested reliably.
  g_fnDebugAssert(static_cast<bool>(ok), "g_fnTooltipTitleOkCancel needs an ok callback");
  auto& dialogs = Dialogs();
  // Separate statements fix the order of registration, ok before cancel; as arguments of one call
  // their order would be unspecified. An empty cancel is registered as well.
  const engine::CallbackHandle ok_handle = dialogs.AddCallback(std::move(ok));
  const engine::CallbackHandle cancel_handle = dialogs.AddCallback(std::move(cancel));
  dialogs.OkCancel(mode, std::string(text), g_fnStringFormat(TextOf(title, "common_tip")),
                   TextOf(ok_text, "common_ok"), TextOf(cancel_text, "common_cancel"), ok_handle, cancel_handle, 0,
                   align);
  AfterDialogRequest();
}

void g_fnTooltipTitleEditOkCancel(int mode, std::string_view text, DialogCallback ok,
                                  std::optional<std::string> title, DialogCallback cancel,
                                  std::optional<std::string> ok_text, std::optional<std::string> cancel_text) {
  g_fnDebugAssert(static_cast<bool>(ok), "g_fnTooltipTitleEditOkCancel needs an ok callback");
  auto& dialogs = Dialogs();
  // Takes the same steps as g_fnTooltipTitleOkCancel; the typed text is read separately through
  // g_fnGetTooltipEditString.
  const engine::CallbackHandle ok_handle = dialogs.AddCallback(std::move(ok));
  const engine::CallbackHandle cancel_handle = dialogs.AddCallback(std::move(cancel));
  dialogs.EditOkCancel(mode, std::string(text), g_fnStringFormat(TextOf(title, "common_tip")),
                       TextOf(ok_text, "common_ok"), TextOf(cancel_text, "common_cancel"), ok_handle,
                       cancel_handle);
  AfterDialogRequest();
}

void g_fnSetEnableBackgroundClick(bool enabled) {
  if (engine::Layout* backdrop = NotifyLayout(engine::NativeDialogs::kBackgroundLayout))
    if (engine::Control* area = backdrop->Find(engine::NativeDialogs::kBackgroundControl)) area->enabled = enabled;
}

// The callback is copied, not moved, because up to four labels each need their own.
void g_fnTooltipSetHyperlinkCallback(engine::LinkFn fn) {
  for (const char* path : {engine::NativeDialogs::kConfirmLayout, engine::NativeDialogs::kOkCancelLayout,
                           engine::NativeDialogs::kEditOkCancelLayout, engine::NativeDialogs::kBackgroundLayout})
    if (engine::Layout* layout = NotifyLayout(path))
      if (engine::Control* label = layout->Find(engine::NativeDialogs::kTextControl, engine::ControlKind::RichLabel))
        label->on_link = fn;
}

std::string g_fnGetTooltipEditString() { return Dialogs().EditText(); }

// This and the next three tests compare one value, so at most one of them is true, and none for a
// value outside 0 to 3.
bool g_fnIsIosApp() { return Device().sdk_channel_param == 0; }
bool g_fnIsIosPb() { return Device().sdk_channel_param == 1; }
bool g_fnIsAndroid() { return Device().sdk_channel_param == 2; }
bool g_fnIsWin32() { return Device().sdk_channel_param == 3; }
int g_fnGetScriptApiVer() { return Device().script_api_version.value_or(0); }
bool g_fnIsMainLandVersion() { return Device().mainland_build; }
bool g_fnIsEnableFackbook() { return !g_fnIsMainLandVersion(); }

bool g_fnIsEnableGoogle() {
  // Asks the runtime platform, a different field from the channel value that g_fnIsIosApp and its
  // neighbours test.
  return !(Device().runtime_platform == script_config::kPlatformIos || g_fnIsMainLandVersion());
}

bool g_fnCheckIsIosTiShen() {
  // Tested first, so the review flags have no effect on other platforms even when set.
  if (Device().runtime_platform != script_config::kPlatformIos) return false;
  return g_fnIsMainLandVersion() ? g_version_ios_cm_tishen : g_version_ios_tishen;
}

// Store review hides the tutorial without changing g_guide_enable, so it returns once the review
// flag is cleared.
bool g_fnIsGuideEnable() { return g_guide_enable && !g_fnCheckIsIosTiShen(); }

}  // namespace game

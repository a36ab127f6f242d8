// The platform's native modal dialogs as a stand-in: confirm, ok/cancel and ok/cancel with a
// one-line edit field. Every request is recorded; tests and the app answer by tapping.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui/layout_file.h"

namespace engine {

class Engine;

enum class DialogKind { Confirm, OkCancel, EditOkCancel };

// The game hands its callbacks to the engine as handles; 0 stands for none.
using CallbackHandle = uint64_t;

struct DialogRequest {
  DialogKind kind = DialogKind::Confirm;
  int mode = 0;
  std::string text;
  std::string title;
  std::string ok_text;
  std::string cancel_text;  // "" for a confirm dialog
  CallbackHandle ok = 0;
  CallbackHandle cancel = 0;
  int flag = 0;  // the integer argument of the ok/cancel dialog
  TextAlign align = TextAlign::Center;
};

class Scene;

class NativeDialogs {
 public:
  // The engine's notification scene: one layout per dialog kind and the shared backdrop, each
  // loaded under its path. Control 0 of each is the rich label of the text; control 10 of the
  // backdrop is the touch area that closes a dialog when the background is tapped.
  static constexpr const char* kScene = "SGGuiInfoNotify";
  static constexpr const char* kConfirmLayout = "/login_res/common/info_tooltiptitle_confirm.gui";
  static constexpr const char* kOkCancelLayout = "/login_res/common/info_tooltiptitle_ok_cancel.gui";
  static constexpr const char* kEditOkCancelLayout = "/login_res/common/info_tooltiptitle_edit_ok_cancel.gui";
  static constexpr const char* kBackgroundLayout = "/login_res/common/info_background.gui";
  static constexpr int kTextControl = 0;
  static constexpr int kBackgroundControl = 10;

  explicit NativeDialogs(Engine& engine) : engine_(engine) {}

  CallbackHandle AddCallback(std::function<void()> fn);
  bool HasCallback(CallbackHandle handle) const { return callbacks_.count(handle) != 0; }

  // Each request is recorded at once and the dialog shows in turn with the events raised
  // before it (after the current engine call). A new dialog goes on top of an open one.
  // A confirm dialog's background tap runs on_background (0: it closes with nothing run).
  void Confirm(int mode, std::string text, std::string title, std::string ok_text, CallbackHandle ok,
               TextAlign align, CallbackHandle on_background = 0);
  void OkCancel(int mode, std::string text, std::string title, std::string ok_text, std::string cancel_text,
                CallbackHandle ok, CallbackHandle cancel, int flag, TextAlign align);
  void EditOkCancel(int mode, std::string text, std::string title, std::string ok_text,
                    std::string cancel_text, CallbackHandle ok, CallbackHandle cancel);
  // The text typed into the edit field of the latest edit dialog ("" until something is typed).
  const std::string& EditText() const { return edit_text_; }

  // Every request, oldest first.
  const std::vector<DialogRequest>& Asked() const { return asked_; }
  // The dialog on top, or null when none shows.
  const DialogRequest* Shown() const { return open_.empty() ? nullptr : &open_.back(); }
  std::size_t OpenCount() const { return open_.size(); }

  // Taps on the dialog on top: it closes and its callback runs once, as one engine call.
  // The background closes it as cancel does, unless the backdrop's touch area is disabled.
  // False when nothing shows or the dialog has no such button.
  bool TapOk();
  bool TapCancel();
  bool TapBackground();
  // Typing into the edit field of the dialog on top; false when it has none.
  bool TypeEditText(std::string text);

 private:
  void Show(DialogRequest request);
  void Close(CallbackHandle run);
  // The notification scene with whatever of its layouts load; made on the first request.
  Scene* EnsureScene();
  void ShowLayouts();

  Engine& engine_;
  std::unordered_map<CallbackHandle, std::function<void()>> callbacks_;
  std::vector<DialogRequest> asked_;
  std::vector<DialogRequest> open_;
  std::string edit_text_;
  CallbackHandle next_handle_ = 1;
};

}  // namespace engine

#include "engine/dialog/dialogs.h"

#include "engine/core/engine.h"

namespace engine {

CallbackHandle NativeDialogs::AddCallback(std::function<void()> fn) {
  if (!fn) return 0;
  CallbackHandle handle = next_handle_++;
  callbacks_.emplace(handle, std::move(fn));
  return handle;
}

void NativeDialogs::Show(DialogRequest request) {
  asked_.push_back(request);
  engine_.events().Post([this, request = std::move(request)] {
    if (request.kind == DialogKind::EditOkCancel) edit_text_.clear();
    open_.push_back(request);
  });
}

void NativeDialogs::Confirm(int mode, std::string text, std::string title, std::string ok_text,
                            CallbackHandle ok, TextAlign align) {
  Show({DialogKind::Confirm, mode, std::move(text), std::move(title), std::move(ok_text), {}, ok, 0, 0, align});
}

void NativeDialogs::OkCancel(int mode, std::string text, std::string title, std::string ok_text,
                             std::string cancel_text, CallbackHandle ok, CallbackHandle cancel, int flag,
                             TextAlign align) {
  Show({DialogKind::OkCancel, mode, std::move(text), std::move(title), std::move(ok_text), std::move(cancel_text),
        ok, cancel, flag, align});
}

void NativeDialogs::EditOkCancel(int mode, std::string text, std::string title, std::string ok_text,
                                 std::string cancel_text, CallbackHandle ok, CallbackHandle cancel) {
  Show({DialogKind::EditOkCancel, mode, std::move(text), std::move(title), std::move(ok_text),
        std::move(cancel_text), ok, cancel, 0, TextAlign::Center});
}

void NativeDialogs::Close(CallbackHandle run) {
  DialogRequest closed = std::move(open_.back());
  open_.pop_back();
  std::function<void()> fn;
  if (auto it = callbacks_.find(run); it != callbacks_.end()) fn = std::move(it->second);
  // Both handles die with the dialog, so a callback can never run twice.
  callbacks_.erase(closed.ok);
  callbacks_.erase(closed.cancel);
  if (fn) engine_.Call("dialog", fn);
}

bool NativeDialogs::TapOk() {
  if (open_.empty()) return false;
  Close(open_.back().ok);
  return true;
}

bool NativeDialogs::TapCancel() {
  if (open_.empty() || open_.back().kind == DialogKind::Confirm) return false;
  Close(open_.back().cancel);
  return true;
}

bool NativeDialogs::TapBackground() {
  if (open_.empty()) return false;
  Close(open_.back().cancel);
  return true;
}

bool NativeDialogs::TypeEditText(std::string text) {
  if (open_.empty() || open_.back().kind != DialogKind::EditOkCancel) return false;
  edit_text_ = std::move(text);
  return true;
}

}  // namespace engine

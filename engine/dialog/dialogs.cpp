/*
 * Queues native dialogs, keeps the open ones as a stack and closes the top one when it is tapped.
 * The three request methods pack their arguments into a record for Show, which logs it and posts
 * the opening to the event queue. The taps choose a callback handle and go through Close.
 * ShowLayouts follows each push and pop, so the scene mirrors the top entry.
 */
#include "engine/dialog/dialogs.h"

#include "engine/core/engine.h"

namespace engine {

CallbackHandle NativeDialogs::AddCallback(std::function<void()> fn) {
  if (!fn) return 0;
  // Handles count up from 1, so 0 is never a key here and Close finds nothing to run for it.
  CallbackHandle handle = next_handle_++;
  callbacks_.emplace(handle, std::move(fn));
  return handle;
}

namespace {
const char* LayoutOf(DialogKind kind) {
  switch (kind) {
    case DialogKind::Confirm:
      return NativeDialogs::kConfirmLayout;
    case DialogKind::OkCancel:
      return NativeDialogs::kOkCancelLayout;
    case DialogKind::EditOkCancel:
      return NativeDialogs::kEditOkCancelLayout;
  }
  return NativeDialogs::kConfirmLayout;
}
}  // namespace

Scene* NativeDialogs::EnsureScene() {
  Gui& gui = engine_.gui();
  if (Scene* scene = gui.FindScene(kScene)) return scene;
  Scene* scene = gui.CreateScene(kScene);
  for (const char* path : {kConfirmLayout, kOkCancelLayout, kEditOkCancelLayout, kBackgroundLayout})
    scene->LoadLayout(path, path);
  return scene;
}

// The layout of the dialog on top shows its text over the backdrop; the others hide.
void NativeDialogs::ShowLayouts() {
  Scene* scene = engine_.gui().FindScene(kScene);
  if (!scene) return;
  const DialogRequest* top = Shown();
  for (DialogKind kind : {DialogKind::Confirm, DialogKind::OkCancel, DialogKind::EditOkCancel}) {
    Layout* layout = scene->FindLayout(LayoutOf(kind));
    if (!layout) continue;
    const bool on = top && top->kind == kind;
    layout->SetVisible(on);
    // Dialogs of one kind share a label. With confirm dialogs A and B open it shows B; closing B
    // comes back here and writes A again.
    if (Control* label = layout->Find(kTextControl); on && label) label->text = top->text;
  }
  if (Layout* backdrop = scene->FindLayout(kBackgroundLayout)) backdrop->SetVisible(top != nullptr);
}

void NativeDialogs::Show(DialogRequest request) {
  asked_.push_back(request);
  EnsureScene();
  engine_.events().Post([this, request = std::move(request)] {
    // Cleared on opening, not on asking, so the text of an earlier edit dialog stays readable
    // while this one waits in the queue.
    if (request.kind == DialogKind::EditOkCancel) edit_text_.clear();
    open_.push_back(request);
    ShowLayouts();
  });
}

void NativeDialogs::Confirm(int mode, std::string text, std::string title, std::string ok_text,
                            CallbackHandle ok, TextAlign align, CallbackHandle on_background) {
  // The background callback travels in the cancel slot, which is where TapBackground looks for it.
  Show({DialogKind::Confirm, mode, std::move(text), std::move(title), std::move(ok_text), {}, ok, on_background, 0,
        align});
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

// Needs an open dialog; the taps check that first.
void NativeDialogs::Close(CallbackHandle run) {
  DialogRequest closed = std::move(open_.back());
  open_.pop_back();
  std::function<void()> fn;
  // Moved out before the erases below destroy the entry. A handle with no entry leaves fn empty,
  // and the dialog just closes.
  if (auto it = callbacks_.find(run); it != callbacks_.end()) fn = std::move(it->second);
  // Both handles die with the dialog, so a callback can never run twice.
  callbacks_.erase(closed.ok);
  callbacks_.erase(closed.cancel);
  // The scene is brought up to date first, so the callback already finds the next dialog on top.
  ShowLayouts();
  if (fn) engine_.Call("dialog", fn);
}

bool NativeDialogs::TapOk() {
  if (open_.empty()) return false;
  Close(open_.back().ok);
  return true;
}

bool NativeDialogs::TapCancel() {
  // A confirm dialog's cancel slot holds its background callback, which this button must not run.
  if (open_.empty() || open_.back().kind == DialogKind::Confirm) return false;
  Close(open_.back().cancel);
  return true;
}

bool NativeDialogs::TapBackground() {
  if (open_.empty()) return false;
  if (Scene* scene = engine_.gui().FindScene(kScene))
    if (Layout* backdrop = scene->FindLayout(kBackgroundLayout))
      if (Control* area = backdrop->Find(kBackgroundControl); area && !area->enabled) return false;
  Close(open_.back().cancel);
  return true;
}

bool NativeDialogs::TypeEditText(std::string text) {
  if (open_.empty() || open_.back().kind != DialogKind::EditOkCancel) return false;
  edit_text_ = std::move(text);
  return true;
}

}  // namespace engine

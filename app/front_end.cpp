#include "app/front_end.h"

#include "app/screen_view.h"
#include "game/login_res/common/ui_touch.h"

namespace app {

namespace {

bool Passes(const Options& options, const std::string& line) {
  if (options.quiet) return false;
  if (options.filters.empty()) return true;
  for (const std::string& f : options.filters)
    if (line.find(f) != std::string::npos) return true;
  return false;
}

}  // namespace

FrontEnd::FrontEnd(engine::Engine& eng, const Options& options, Out out)
    : eng_(eng), out_(std::move(out)), bars_(eng, out_) {
  eng_.console().SetEcho(false);
  eng_.console().SetListener([this, options](const std::string& line) {
    if (Passes(options, line)) out_(line);
  });
}

FrontEnd::~FrontEnd() { eng_.console().SetListener({}); }

void FrontEnd::AfterFrame() {
  bars_.Preload();
  std::vector<std::string> shown = DescribeScreens(eng_, true);
  if (printed_once_ && shown == shown_) return;
  printed_once_ = true;
  shown_ = std::move(shown);
  PrintScreens(shown_);
}

void FrontEnd::PrintScreens(const std::vector<std::string>& lines) {
  out_("--- screens");
  if (lines.empty()) out_("(nothing shown)");
  for (const std::string& l : lines) out_(l);
  out_("---");
}

void FrontEnd::Error(std::string_view message) { out_("error: " + std::string(message)); }

bool FrontEnd::Run(std::string_view line) {
  std::string error;
  std::optional<Command> command = ParseCommand(line, &error);
  if (!command) {
    if (error.empty()) return true;
    Error(error + " (commands: tap, type, wait, screens, quit)");
    return false;
  }
  return Execute(*command);
}

bool FrontEnd::Waiting() const { return wait_until_ && eng_.clock().Now() < *wait_until_; }

bool FrontEnd::Execute(const Command& command) {
  switch (command.kind) {
    case CommandKind::Tap:
      return Tap(command.path);
    case CommandKind::Type:
      return Type(command.path, command.text);
    case CommandKind::Wait:
      wait_until_ = eng_.clock().Now() + command.seconds;
      return true;
    case CommandKind::Screens:
      PrintScreens(DescribeScreens(eng_, false));
      return true;
    case CommandKind::Quit:
      quit_ = true;
      return true;
  }
  return false;
}

bool FrontEnd::Tap(const std::string& path) {
  engine::NativeDialogs& dialogs = eng_.dialogs();
  if (path.rfind("dialog/", 0) == 0) {
    bool done = false;
    if (path == "dialog/ok") done = dialogs.TapOk();
    else if (path == "dialog/cancel") done = dialogs.TapCancel();
    else if (path == "dialog/background") done = dialogs.TapBackground();
    if (!done) Error("no dialog button at \"" + path + "\"");
    return done;
  }
  engine::Control* control = game::ui_touch::Find(path);
  if (!control) {
    Error("no control at \"" + path + "\"");
    return false;
  }
  if (!eng_.gui().Touch(*control)) {
    Error("\"" + path + "\" takes no touch now (hidden, disabled or behind a waiting mask)");
    return false;
  }
  return true;
}

bool FrontEnd::Type(const std::string& path, const std::string& text) {
  if (path == "dialog/edit") {
    if (eng_.dialogs().TypeEditText(text)) return true;
    Error("no dialog with an edit field shows");
    return false;
  }
  engine::Control* control = game::ui_touch::Find(path);
  if (!control) {
    Error("no control at \"" + path + "\"");
    return false;
  }
  if (control->kind != engine::ControlKind::Edit && control->kind != engine::ControlKind::RichEdit) {
    Error("\"" + path + "\" is no edit");
    return false;
  }
  if (!eng_.gui().TypeText(*control, text)) {
    Error("\"" + path + "\" takes no typing now (hidden, disabled or behind a waiting mask)");
    return false;
  }
  return true;
}

}  // namespace app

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
  return Execute(*command) == Outcome::Done;
}

bool FrontEnd::Waiting() const { return wait_until_ && eng_.clock().Now() < *wait_until_; }

FrontEnd::Outcome FrontEnd::Execute(const Command& command, bool report_not_ready) {
  switch (command.kind) {
    case CommandKind::Tap:
      return Tap(command.path, report_not_ready);
    case CommandKind::Type:
      return Type(command.path, command.text, report_not_ready);
    case CommandKind::Wait:
      wait_until_ = eng_.clock().Now() + command.seconds;
      return Outcome::Done;
    case CommandKind::Screens:
      PrintScreens(DescribeScreens(eng_, false));
      return Outcome::Done;
    case CommandKind::Quit:
      quit_ = true;
      return Outcome::Done;
  }
  return Outcome::Failed;
}

FrontEnd::Outcome FrontEnd::NotReady(bool report, std::string_view message) {
  if (report) Error(message);
  return Outcome::NotReady;
}

FrontEnd::Outcome FrontEnd::Tap(const std::string& path, bool report_not_ready) {
  engine::NativeDialogs& dialogs = eng_.dialogs();
  if (path.rfind("dialog/", 0) == 0) {
    if (path != "dialog/ok" && path != "dialog/cancel" && path != "dialog/background") {
      Error("no dialog button at \"" + path + "\"");
      return Outcome::Failed;
    }
    const bool done = path == "dialog/ok" ? dialogs.TapOk() : path == "dialog/cancel" ? dialogs.TapCancel()
                                                                                        : dialogs.TapBackground();
    return done ? Outcome::Done : NotReady(report_not_ready, "no dialog button at \"" + path + "\"");
  }
  engine::Control* control = game::ui_touch::Lookup(path);
  if (!control) return NotReady(report_not_ready, "no control at \"" + path + "\"");
  if (!eng_.gui().Touch(*control))
    return NotReady(report_not_ready,
                    "\"" + path + "\" takes no touch now (hidden, disabled or behind a waiting mask)");
  return Outcome::Done;
}

FrontEnd::Outcome FrontEnd::Type(const std::string& path, const std::string& text, bool report_not_ready) {
  if (path == "dialog/edit") {
    if (eng_.dialogs().TypeEditText(text)) return Outcome::Done;
    return NotReady(report_not_ready, "no dialog with an edit field shows");
  }
  engine::Control* control = game::ui_touch::Lookup(path);
  if (!control) return NotReady(report_not_ready, "no control at \"" + path + "\"");
  if (control->kind != engine::ControlKind::Edit && control->kind != engine::ControlKind::RichEdit) {
    Error("\"" + path + "\" is no edit");
    return Outcome::Failed;
  }
  if (!eng_.gui().TypeText(*control, text))
    return NotReady(report_not_ready,
                    "\"" + path + "\" takes no typing now (hidden, disabled or behind a waiting mask)");
  return Outcome::Done;
}

}  // namespace app

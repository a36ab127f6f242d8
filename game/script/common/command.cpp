/*
 * Runs queued commands in order for a single global loader and turns their sizes into one progress
 * value. Init makes the loader, the AddCommand functions queue into it, and Run starts it; then an
 * engine timer or an immediate loop calls Tick until it returns false. An immediate run completes
 * itself, while a timed run ends with COMMAND_END and leaves CCommandExecutor_Complete to a
 * separate call. Commands may queue further commands while they run.
 */
#include "game/script/common/command.h"

#include <filesystem>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/base_class.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/login_event.h"

namespace game {

namespace {

constexpr double kTickPeriod = 0.01;

std::unique_ptr<CCommandExecutor> g_executor;
std::unique_ptr<CDelegate<void()>> g_on_complete;

}  // namespace

CommandStep CCommand::VirtualExecute() {
  CommandAnswer answer = VirtualExecuteImpl();
  const std::optional<bool> flag = answer.first.AsBool();
  if (!flag || !*flag) return {false, guess_size, false};
  // The fraction is scaled to the command's size: 0.5 of size 4 gives 2. Without a fraction the
  // command shows no progress until it finishes.
  return {true, answer.fraction.value_or(0.0) * guess_size, answer.waiting};
}

void CCommand::Debug() const {
  auto& console = Eng().console();
  const std::string stars(29, '*');
  console.Line(stars);
  console.Line(std::string("file_name =\t") + std::filesystem::path(where.file_name()).filename().string());
  console.Line("line =\t" + std::to_string(where.line()));
  console.Line(stars);
}

CCommandExecutor::~CCommandExecutor() {
  // The timer callback holds a bare this, so the timer must not outlive the loader. The engine is
  // checked first because the static loader can be destroyed after it.
  if (timer_id && engine::Engine::Exists()) Eng().timers().Cancel(*timer_id);
}

CCommand* CCommandExecutor::Current() const {
  // The index is 1-based, so 0, the markers -1 and -2, and a position past the end all give null.
  if (next_command_index < 1 || next_command_index > static_cast<int>(command_stack.size())) return nullptr;
  return command_stack[static_cast<std::size_t>(next_command_index - 1)].get();
}

void CCommandExecutor::Insert(std::unique_ptr<CCommand> command) {
  left_guess_size += command->guess_size;
  if (next_command_index == -1) {
    command_stack.push_back(std::move(command));
    return;
  }
  // The 1-based index of the current command is also the 0-based slot behind it. If B of A, B, C
  // queues X and then Y, they go to slots 2 and 3, giving A, B, X, Y, C.
  const auto at = std::min(static_cast<std::size_t>(current_insert_index), command_stack.size());
  command_stack.insert(command_stack.begin() + static_cast<std::ptrdiff_t>(at), std::move(command));
  ++current_insert_index;
}

void CCommandExecutor::MoveNext() {
  next_command_index += 1;
  current_insert_index = next_command_index;
  done_progress += run_progress;
  CCommand* next = Current();
  const double size = next ? next->guess_size : 0.0;
  // Each command gets its part of the bar still left, by size. Of two commands of size 1 the first
  // gets 0.5; if it queues a third of size 1, the other two get 0.25 each, so late commands divide
  // only what is not yet given out.
  run_progress = left_guess_size <= 0 ? 0.0 : size * left_progress / left_guess_size;
  run_progress_done = 0;
  left_progress -= run_progress;
  left_guess_size -= size;
}

void CCommandExecutor::RaiseWithKind(int event, std::vector<std::string> texts) {
  Raise(event, engine::EventArgs{static_cast<int>(loading_type), 0, std::move(texts)});
}

bool CCommandExecutor::Tick() {
  if (Ended()) return false;
  if (next_command_index == -1) {
    // MoveNext adds 1, so starting from 0 lands on command 1; from -1 it would land on 0, which
    // Current reads as the end.
    next_command_index = 0;
    MoveNext();
  }
  const engine::Clock& clock = Eng().clock();
  const double start = clock.CpuNow();
  double last = start;
  int calls = 0;
  while (CCommand* current = Current()) {
    // A command that raises a script error is reported and counts as finished, so that it is
    // not called again on every later tick.
    CommandStep answer{false, current->guess_size, false};
    Eng().Guard("command", [&] { answer = current->VirtualExecute(); });
    const double now = clock.CpuNow();
    // Time since last covers this one call, while time since start covers the whole tick. Finished
    // commands stay in the stack, so current is still valid here.
    if (now - last > tick_debug_time) current->Debug();
    if (!answer.again) {
      MoveNext();
    } else {
      // A command of size 0 or less holds no share of the bar.
      run_progress_done = current->guess_size > 0 ? answer.done * run_progress / current->guess_size : 0.0;
    }
    ++calls;
    // A waiting command ends the tick: nothing it waits for can come before the next one.
    if (answer.waiting || calls >= tick_max_index || now - start >= tick_max_time) break;
    last = now;
  }
  RaiseWithKind(EVTID::COMMAND_PROGRESS, {NumberText(done_progress + run_progress_done)});
  if (Current()) return true;
  // Set before the event, so that its handlers already see Ended() as true.
  next_command_index = -2;
  RaiseWithKind(EVTID::COMMAND_END);
  return false;
}

void CCommandExecutor::Start(bool immediate) {
  // Set before any command runs, so a Run called from inside a command only adds its completion
  // function.
  started_ = true;
  if (immediate) {
    while (Tick()) {
    }
    // This deletes the loader itself, so no member may be touched afterwards.
    CCommandExecutor_Complete();
    return;
  }
  RaiseWithKind(EVTID::COMMAND_BEGIN);
  timer_id = Eng().timers().Add(kTickPeriod, -1, [this](engine::TimerId id, double) {
    // Once set, held_ stays set: closing the dialog does not resume the ticks.
    held_ = held_ || Eng().net_login().ReconnectDialogUp();
    if (held_ || Tick()) return;
    Eng().timers().Cancel(id);
    timer_id.reset();
  });
}

CCommandExecutor* CCommandExecutor_Get() { return g_executor.get(); }

void CCommandExecutor_Init(ECommandLoadingType loading_type) {
  if (g_executor) return;
  g_executor = std::make_unique<CCommandExecutor>(loading_type);
  g_on_complete = std::make_unique<CDelegate<void()>>();
}

namespace command {

bool IsGiven(const Value& v) { return !v.IsNil() && v.AsBool() != std::optional<bool>(false); }

void AssertGiven(bool given) { g_fnDebugAssert(given, "CCommandExecutor_AddCommand: no function"); }

void AddMade(double size, std::unique_ptr<CCommand> made, engine::SourcePlace where) {
  g_fnDebugAssert(g_executor != nullptr, "CCommandExecutor_AddCommand: no loader");
  g_fnDebugAssert(!g_executor->Ended(), "CCommandExecutor_AddCommand: the loader has ended");
  // Size must be set before Insert, which adds it to left_guess_size.
  made->guess_size = size;
  made->where = where;
  g_executor->Insert(std::move(made));
}

}  // namespace command

void CCommandExecutor_AddCommandWithSize(double size, CommandFn func) {
  command::AssertGiven(static_cast<bool>(func));
  const engine::SourcePlace where = func.where();
  command::AddMade(size, std::make_unique<CCommandCallFunction>(std::move(func)), where);
}

void CCommandExecutor_AddCommandWithSize(double size, CommandParamFn func, Value param1, Value param2, Value param3) {
  command::AssertGiven(static_cast<bool>(func));
  // Read before func is moved from.
  const engine::SourcePlace where = func.where();
  std::unique_ptr<CCommand> made;
  if (command::IsGiven(param1))
    made = std::make_unique<CCommandCallFunctionWithParam>(std::move(func), std::move(param1), std::move(param2),
                                                           std::move(param3));
  else
    made = std::make_unique<CCommandCallFunction>([f = std::move(func)] { return f(Value(), Value(), Value()); });
  command::AddMade(size, std::move(made), where);
}

void CCommandExecutor_AddCommand(CommandFn func) { CCommandExecutor_AddCommandWithSize(1, std::move(func)); }

void CCommandExecutor_AddCommand(CommandParamFn func, Value param1, Value param2, Value param3) {
  CCommandExecutor_AddCommandWithSize(1, std::move(func), std::move(param1), std::move(param2), std::move(param3));
}

void CCommandExecutor_Run(bool immediate, std::function<void()> on_complete) {
  g_fnDebugAssert(g_executor != nullptr, "CCommandExecutor_Run: no loader");
  if (on_complete) g_on_complete->AddFunction(nullptr, nullptr, std::move(on_complete));
  if (!g_executor->started()) g_executor->Start(immediate);
}

void CCommandExecutor_Complete() {
  g_fnDebugAssert(g_executor != nullptr, "CCommandExecutor_Complete: no loader");
  // With the loader gone first, an Init inside a completion function makes a new loader instead of
  // keeping this one.
  g_executor.reset();
  // Taken out first: a completion function may make the next loader with its own list.
  std::unique_ptr<CDelegate<void()>> done = std::move(g_on_complete);
  if (done) done->Run();
}

namespace command {

void Init() {
  g_fnRegisterNetLoginEventHandler(ENetLoginEvent::ExitGame,
                                   [](ENetLoginEvent, const std::optional<std::string>&,
                                      const std::vector<std::string>&) { g_executor.reset(); });
}

void Reset() {
  g_executor.reset();
  g_on_complete.reset();
}

}  // namespace command

}  // namespace game

// The step-wise loader: long work cut into weighted commands, called one after another from a
// 0.01-second engine timer within a processor-time budget per tick, with begin, progress and end
// events for the loading screen. There is at most one loader at a time.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include "engine/core/source_place.h"
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/value.h"
#include "game/login_res/login_enum.h"

namespace game {

// What a command's function gives back: a first value and an optional fraction done. Only a
// first value of exactly true asks to be called again; nothing, false, a number or a text means
// finished. A command that waits for something outside (a reply, a push, a dialog) answers Wait:
// called again, but on the next tick, as calling it again in this one cannot change its answer.
struct CommandAnswer {
  Value first;
  std::optional<double> fraction;
  bool waiting = false;

  CommandAnswer() = default;
  template <class T>
    requires std::is_constructible_v<Value, T>
  CommandAnswer(T&& v) : first(std::forward<T>(v)) {}  // NOLINT: `return true;` reads as the answer
  CommandAnswer(Value v, double done) : first(std::move(v)), fraction(done) {}

  static CommandAnswer Again() { return CommandAnswer(true); }
  static CommandAnswer Again(double done) { return CommandAnswer(true, done); }
  static CommandAnswer Done() { return {}; }
  static CommandAnswer Wait() {
    CommandAnswer answer(true);
    answer.waiting = true;
    return answer;
  }
  // Wait while the condition does not hold, else finished.
  static CommandAnswer WaitUnless(bool done) { return done ? Done() : Wait(); }
};

// A command's answer as the loader reads it.
struct CommandStep {
  bool again = false;    // call it again
  double done = 0;       // fraction done × size while again, else the size
  bool waiting = false;  // again, but not before the next tick
};

// One queued command.
class CCommand {
 public:
  virtual ~CCommand() = default;

  // Calls the command's work.
  CommandStep VirtualExecute();
  // Prints where the command's function was defined.
  void Debug() const;

  double guess_size = 1;
  engine::SourcePlace where = engine::SourcePlace::current();

 protected:
  virtual CommandAnswer VirtualExecuteImpl() { return {}; }
};

template <class Signature>
class PlacedFunction;

// A command's function with the place where it was written: a lambda or function object takes
// the place where it becomes one (a variable of this type, or the argument of a queueing call),
// and copies keep it, so a function defined in one file and queued in another names its own.
template <class R, class... A>
class PlacedFunction<R(A...)> {
 public:
  PlacedFunction() = default;
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, PlacedFunction> && std::is_invocable_r_v<R, F&, A...>)
  PlacedFunction(F&& f, engine::SourcePlace where = engine::SourcePlace::current())  // NOLINT: made implicitly
      : fn_(std::forward<F>(f)), where_(where) {}

  R operator()(A... args) const { return fn_(std::forward<A>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  engine::SourcePlace where() const { return where_; }

 private:
  std::function<R(A...)> fn_;
  engine::SourcePlace where_;
};

using CommandFn = PlacedFunction<CommandAnswer()>;
using CommandParamFn = PlacedFunction<CommandAnswer(const Value&, const Value&, const Value&)>;

class CCommandCallFunction : public CCommand {
 public:
  explicit CCommandCallFunction(CommandFn f) : func(std::move(f)) {}
  CommandFn func;

 protected:
  CommandAnswer VirtualExecuteImpl() override { return func(); }
};

class CCommandCallFunctionWithParam : public CCommand {
 public:
  CCommandCallFunctionWithParam(CommandParamFn f, Value p1, Value p2, Value p3)
      : func(std::move(f)), param1(std::move(p1)), param2(std::move(p2)), param3(std::move(p3)) {}
  CommandParamFn func;
  Value param1, param2, param3;

 protected:
  CommandAnswer VirtualExecuteImpl() override { return func(param1, param2, param3); }
};

// The object is held weakly: once it is gone the command finishes without a call.
template <class T>
class CCommandCallObjectMethod : public CCommand {
 public:
  CCommandCallObjectMethod(std::weak_ptr<T> obj, std::function<CommandAnswer(T&)> f)
      : object(std::move(obj)), func(std::move(f)) {}
  std::weak_ptr<T> object;
  std::function<CommandAnswer(T&)> func;

 protected:
  CommandAnswer VirtualExecuteImpl() override {
    auto held = object.lock();
    return held ? func(*held) : CommandAnswer{};
  }
};

template <class T>
class CCommandCallObjectMethodWithParam : public CCommand {
 public:
  using Fn = std::function<CommandAnswer(T&, const Value&, const Value&, const Value&)>;
  CCommandCallObjectMethodWithParam(std::weak_ptr<T> obj, Fn f, Value p1, Value p2, Value p3)
      : object(std::move(obj)), func(std::move(f)), param1(std::move(p1)), param2(std::move(p2)),
        param3(std::move(p3)) {}
  std::weak_ptr<T> object;
  Fn func;
  Value param1, param2, param3;

 protected:
  CommandAnswer VirtualExecuteImpl() override {
    auto held = object.lock();
    return held ? func(*held, param1, param2, param3) : CommandAnswer{};
  }
};

class CCommandExecutor {
 public:
  explicit CCommandExecutor(ECommandLoadingType type) : loading_type(type) {}
  // Deletes the queued commands and destroys the timer, if one is left.
  ~CCommandExecutor();
  CCommandExecutor(const CCommandExecutor&) = delete;
  CCommandExecutor& operator=(const CCommandExecutor&) = delete;

  double tick_max_time = 0.033;
  int tick_max_index = 999999;
  double tick_debug_time = 0.1;
  ECommandLoadingType loading_type;
  std::vector<std::unique_ptr<CCommand>> command_stack;
  int next_command_index = -1;  // -1 before the start, -2 after the end, else 1-based
  int current_insert_index = 0;
  double done_progress = 0;
  double run_progress = 0;
  double left_progress = 1;
  double run_progress_done = 0;
  double left_guess_size = 0;
  std::optional<engine::TimerId> timer_id;

  bool Ended() const { return next_command_index == -2; }
  // Queues a command: at the end before the start, else right after the current command and
  // behind the commands added during it.
  void Insert(std::unique_ptr<CCommand> command);
  // One tick: calls commands within the budget, raises the progress and, after the last
  // command, the end. True while more is left to do.
  bool Tick();
  // Starts the loader (once): immediate runs every tick now and completes it; otherwise raises
  // COMMAND_BEGIN and ticks on the engine timer.
  void Start(bool immediate);
  bool started() const { return started_; }
  // The server window (or the kick notice) came up over the timed run: from then on no tick
  // calls a command, until the reconnect deletes the loader.
  bool held() const { return held_; }

 private:
  CCommand* Current() const;
  void MoveNext();
  void RaiseWithKind(int event, std::vector<std::string> texts = {});

  bool started_ = false;
  bool held_ = false;
};

// The loader, or null.
CCommandExecutor* CCommandExecutor_Get();

// Makes the loader when there is none (with a new, empty completion list); otherwise keeps the
// existing one and its kind.
void CCommandExecutor_Init(ECommandLoadingType loading_type = ECommandLoadingType::Common);

// Queues a command of size. The loader must exist and not have ended. Parameters are passed only
// when param1 is given (neither nil nor false); without it a parameter function is called with
// nil for each. The command's place is its function's.
void CCommandExecutor_AddCommandWithSize(double size, CommandFn func);
void CCommandExecutor_AddCommandWithSize(double size, CommandParamFn func, Value param1, Value param2 = {},
                                         Value param3 = {});
void CCommandExecutor_AddCommand(CommandFn func);
void CCommandExecutor_AddCommand(CommandParamFn func, Value param1, Value param2 = {}, Value param3 = {});

namespace command {
// Queues a made command; the checks of CCommandExecutor_AddCommandWithSize.
void AddMade(double size, std::unique_ptr<CCommand> command, engine::SourcePlace where);
bool IsGiven(const Value& v);
// The assertion that a command's function is given.
void AssertGiven(bool given);
}  // namespace command

// A method of object: func(object), or func(object, param1, param2, param3) when func takes the
// parameters and param1 is given. The command's place is where it is queued.
template <class T, class F>
void CCommandExecutor_AddCommandWithSize(double size, F func, const std::shared_ptr<T>& object, Value param1 = {},
                                         Value param2 = {}, Value param3 = {},
                                         engine::SourcePlace where = engine::SourcePlace::current()) {
  constexpr bool kTakesParams = std::is_invocable_r_v<CommandAnswer, F, T&, const Value&, const Value&, const Value&>;
  static_assert(kTakesParams || std::is_invocable_r_v<CommandAnswer, F, T&>, "a command method takes the object");
  if constexpr (std::is_constructible_v<bool, const F&>) command::AssertGiven(static_cast<bool>(func));
  std::unique_ptr<CCommand> made;
  if constexpr (kTakesParams) {
    if (command::IsGiven(param1))
      made = std::make_unique<CCommandCallObjectMethodWithParam<T>>(object, std::move(func), std::move(param1),
                                                                   std::move(param2), std::move(param3));
    else
      made = std::make_unique<CCommandCallObjectMethod<T>>(
          object, [f = std::move(func)](T& o) { return f(o, Value(), Value(), Value()); });
  } else {
    made = std::make_unique<CCommandCallObjectMethod<T>>(object, std::move(func));
  }
  command::AddMade(size, std::move(made), where);
}

// Adds on_complete (when given) to the completion functions, and starts the loader when it has
// not started yet: immediate runs it to its end and completes it before returning.
void CCommandExecutor_Run(bool immediate, std::function<void()> on_complete = {});

// Deletes the loader, then runs its completion functions in the order added.
void CCommandExecutor_Complete();

namespace command {
// The module's set-up: leaving the game deletes the loader without its completion functions.
void Init();
// Forgets the loader and its completion functions (tests).
void Reset();
}  // namespace command

}  // namespace game

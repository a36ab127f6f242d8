// The instruction queue: everything a player does to a running battle is queued as an instruction,
// executed on the next logic frame in queue order, and recorded with that frame's number, so that
// a battle replays exactly from its init data and its record.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

enum class EInstructionType : int {
  CustomFormation = 0,
  ContainerMarkTarget = 1,
  CreatePlayerTeam = 2,
  CreateSecondaryActor = 3,
  CastFieldSkill = 4,
  MoveTeam = 5,
  ReleaseTower = 6,
  ReleaseTowerGhost = 7,
  Holding = 8,
};

using SInstructionValue = std::variant<bool, int64_t, double, std::string>;

// One executed instruction as the record keeps it: its class name, its frame and its fields.
struct SInstructionRecord {
  std::string type_name;
  int64_t tick_frame = 0;
  std::map<std::string, SInstructionValue> fields;
  bool operator==(const SInstructionRecord&) const = default;
};

class CInstruction {
 public:
  explicit CInstruction(std::string type_name) : type_name_(std::move(type_name)) {}
  virtual ~CInstruction() = default;
  // Each kind applies itself; the base versions fail the assertion.
  virtual void Execute();
  virtual EInstructionType GetType() const;
  // The kind's fields for the record.
  virtual std::map<std::string, SInstructionValue> Fields() const { return {}; }
  void ExecuteCallback() {
    if (execute_callback) execute_callback(*this);
  }
  const std::string& type_name() const { return type_name_; }

  std::optional<int64_t> tick_frame;
  std::function<void(CInstruction&)> execute_callback;

 private:
  std::string type_name_;
};

struct SInstructionKind {
  std::string class_name;
  // From the construction arguments of a live instruction, and from a record entry.
  std::function<std::unique_ptr<CInstruction>(const std::vector<SInstructionValue>&)> make;
  std::function<std::unique_ptr<CInstruction>(const SInstructionRecord&)> load;
};

class CInstructionManager {
 public:
  // The kinds, shared by all managers; a later registration of a type replaces the earlier.
  static void RegisterInstruction(EInstructionType type, SInstructionKind kind);
  static void UnregisterInstruction(EInstructionType type);

  // Nothing for a type without a kind.
  void AddInstruction(EInstructionType type, const std::vector<SInstructionValue>& args);
  void AddInstructionWithCallback(EInstructionType type, std::function<void(CInstruction&)> callback,
                                  const std::vector<SInstructionValue>& args);
  // Entries whose class name names no kind are skipped.
  void LoadRecord(const std::vector<SInstructionRecord>& record);
  void Tick();

  int64_t tick_frame() const { return tick_frame_; }
  std::size_t PendingCount() const { return array_instruction_.size(); }
  // The battle's record: executed instructions in execution order.
  std::vector<SInstructionRecord> GetRecord() const;

 private:
  std::vector<std::unique_ptr<CInstruction>> array_instruction_;
  std::vector<std::unique_ptr<CInstruction>> array_instruction_record_;
  int64_t tick_frame_ = 0;
};

}  // namespace game

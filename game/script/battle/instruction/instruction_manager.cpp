/*
 * Live instructions enter through AddInstruction without a frame and recorded ones through
 * LoadRecord with theirs; both wait in one pending list. Tick advances the frame, runs what is due
 * and moves it to the executed list, from which GetRecord builds entries that LoadRecord can read
 * back. A table of kinds shared by all managers builds the instruction objects, so a kind must be
 * registered before anything of that type is queued or loaded.
 */
#include "game/script/battle/instruction/instruction_manager.h"

#include "game/launch_res/debug/launch_debug.h"

namespace game {

namespace {
// Filled as the kinds' modules load; read by every battle.
std::map<EInstructionType, SInstructionKind>& Kinds() {
  // A function-local static is built on first use, so a registration made during static
  // initialization already finds the map.
  static std::map<EInstructionType, SInstructionKind> kinds;
  return kinds;
}
}  // namespace

void CInstruction::Execute() {
  g_fnDebugAssert(false, "Class method error:class [" + type_name_ +
                             "] lacks of implementation of the method[CInstruction_Execute]");
}

EInstructionType CInstruction::GetType() const {
  g_fnDebugAssert(false, "Class method error:class [" + type_name_ +
                             "] lacks of implementation of the method[CInstruction_GetType]");
  // Only gives the function a result if the assertion returns.
  return EInstructionType::ReleaseTowerGhost;
}

void CInstructionManager::RegisterInstruction(EInstructionType type, SInstructionKind kind) {
  Kinds()[type] = std::move(kind);
}

void CInstructionManager::UnregisterInstruction(EInstructionType type) { Kinds().erase(type); }

void CInstructionManager::AddInstruction(EInstructionType type, const std::vector<SInstructionValue>& args) {
  AddInstructionWithCallback(type, nullptr, args);
}

void CInstructionManager::AddInstructionWithCallback(EInstructionType type, std::function<void(CInstruction&)> callback,
                                                     const std::vector<SInstructionValue>& args) {
  auto it = Kinds().find(type);
  // An unknown type, or a kind without a make function, drops the request silently, and its
  // callback never runs.
  if (it == Kinds().end() || !it->second.make) return;
  std::unique_ptr<CInstruction> instruction = it->second.make(args);
  if (!instruction) return;
  instruction->execute_callback = std::move(callback);
  array_instruction_.push_back(std::move(instruction));
}

void CInstructionManager::LoadRecord(const std::vector<SInstructionRecord>& record) {
  for (const SInstructionRecord& entry : record) {
    const SInstructionKind* kind = nullptr;
    // The record names the class, not the type, so this searches by name; if two kinds shared a
    // name, the one with the higher type value would win.
    for (const auto& [type, k] : Kinds())
      if (k.class_name == entry.type_name) kind = &k;
    if (!kind || !kind->load) continue;
    std::unique_ptr<CInstruction> instruction = kind->load(entry);
    if (!instruction) continue;
    instruction->tick_frame = entry.tick_frame;
    array_instruction_.push_back(std::move(instruction));
  }
}

void CInstructionManager::Tick() {
  ++tick_frame_;
  const int64_t frame = tick_frame_;
  // By index: an executing instruction may queue more, which this walk reaches too.
  std::vector<std::unique_ptr<CInstruction>> kept;
  for (std::size_t i = 0; i < array_instruction_.size(); ++i) {
    // The raw pointer stays valid if Execute queues more and the vector reallocates, because only
    // the owning pointers move.
    CInstruction* instruction = array_instruction_[i].get();
    // A live instruction has no frame yet and runs at once; one loaded with frame 120 is passed
    // over until tick_frame_ is exactly 120.
    if (instruction->tick_frame && *instruction->tick_frame != frame) continue;
    instruction->Execute();
    instruction->ExecuteCallback();
    // Stamped after the callback, so live instructions are recorded with the frame they ran on.
    instruction->tick_frame = frame;
    array_instruction_record_.push_back(std::move(array_instruction_[i]));
  }
  // Executed slots were moved from and are null; what remains keeps its queue order.
  for (auto& instruction : array_instruction_)
    if (instruction) kept.push_back(std::move(instruction));
  array_instruction_ = std::move(kept);
}

std::vector<SInstructionRecord> CInstructionManager::GetRecord() const {
  std::vector<SInstructionRecord> out;
  for (const auto& instruction : array_instruction_record_)
    out.push_back({instruction->type_name(), instruction->tick_frame.value_or(0), instruction->Fields()});
  return out;
}

}  // namespace game

#include "game/login_res/common/msgprotoclass/record_storage.h"

#include <algorithm>
#include <ostream>

namespace game::msgproto {

namespace {

// What a block's count holds while its read fills it; the read gives it up when it moves on.
constexpr std::size_t kFilling = std::size_t{1} << 40;

StorageBlock* NewBlock(std::size_t bytes, std::size_t refs) {
  void* at = ::operator new(bytes);
  return new (at) StorageBlock{refs};
}

// Drops n of a block's references, and frees it with the last.
void Drop(StorageBlock* block, std::size_t n) noexcept {
  block->refs -= n;
  if (block->refs == 0) storage_detail::FreeBlock(block);
}

}  // namespace

namespace storage_detail {

void* HeapPiece(std::size_t bytes) {
  auto* piece = static_cast<char*>(::operator new(kPieceHeader + bytes));
  StorageBlock* none = nullptr;
  std::memcpy(piece, &none, sizeof none);
  return piece + kPieceHeader;
}

void FreeHeapPiece(char* head) noexcept { ::operator delete(static_cast<void*>(head)); }

void FreeBlock(StorageBlock* block) noexcept {
  block->~StorageBlock();
  ::operator delete(static_cast<void*>(block));
}

}  // namespace storage_detail

void* ReadStorage::AllocateInNewBlock(std::size_t need) {
  if (need > kBlockBytes / 4) {
    // A block of its own, so that the current one keeps filling.
    StorageBlock* own = NewBlock(sizeof(StorageBlock) + need, 1);
    char* piece = reinterpret_cast<char*>(own + 1);
    std::memcpy(piece, &own, sizeof own);
    return piece + storage_detail::kPieceHeader;
  }
  Seal();
  const std::size_t bytes = sizeof(StorageBlock) + std::max(need, std::min(kBlockBytes, need + left_));
  block_ = NewBlock(bytes, kFilling);
  at_ = reinterpret_cast<char*>(block_ + 1);
  end_ = reinterpret_cast<char*>(block_) + bytes;
  pieces_ = 0;
  return Allocate(need - storage_detail::kPieceHeader);
}

void ReadStorage::Seal() noexcept {
  if (block_ == nullptr) return;
  Drop(block_, kFilling - pieces_);
  block_ = nullptr;
  at_ = end_ = nullptr;
}

std::ostream& operator<<(std::ostream& os, const FieldText& t) { return os << t.view(); }

}  // namespace game::msgproto

// Storage of records: the blocks a read fills, the list type that takes its arrays from them, and
// the text a text field holds in 16 bytes.
//
// Every list array and every long text is a piece: eight bytes naming the block it lies in (none
// for a piece of its own from the heap), then its bytes. A read fills blocks in order; each piece
// holds one reference to its block, and a block is freed with its last piece. So a record read
// from a message owns few blocks, outlives the bytes it came from, and can be copied (a copy takes
// pieces of its own) and moved (a move takes the pieces with it) like any value. Records live on
// the thread that reads them (the game's one thread): the counts are plain, so a record given to
// another thread goes as a copy.
#pragma once
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
enum class WireKind : uint8_t;
}

namespace game::msgproto {

template <engine::WireKind K> class Scalar;

// The head of one block: how many pieces in it are alive, plus a large count while a read still
// fills it.
struct StorageBlock {
  std::size_t refs;
};

class ReadStorage;

namespace storage_detail {

inline constexpr std::size_t kPieceHeader = sizeof(StorageBlock*);
inline constexpr std::size_t kPieceAlign = alignof(StorageBlock*);
static_assert(sizeof(StorageBlock) == kPieceHeader);

// The read filling blocks on this thread, if any; lists made meanwhile take their arrays from it.
inline constinit thread_local ReadStorage* g_current = nullptr;

constexpr std::size_t RoundUp(std::size_t n) { return (n + kPieceAlign - 1) & ~(kPieceAlign - 1); }

// A piece of its own from the heap.
void* HeapPiece(std::size_t bytes);
void FreeHeapPiece(char* head) noexcept;
void FreeBlock(StorageBlock* block) noexcept;
// Frees a piece: its heap block, or its reference to the block it lies in.
inline void ReleasePiece(void* piece) noexcept {
  char* head = static_cast<char*>(piece) - kPieceHeader;
  StorageBlock* const block = *static_cast<StorageBlock**>(static_cast<void*>(head));
  if (block == nullptr) FreeHeapPiece(head);
  else if (--block->refs == 0) FreeBlock(block);
}
void* Piece(std::size_t bytes);

}  // namespace storage_detail

// The blocks one read fills. Made by the top of a read, on its thread; while it lives, list arrays
// and long texts made on that thread lie in its blocks. A block is as large as the wire bytes left
// (and at most kBlockBytes), so what a read holds stays within a small factor of its bytes; a piece
// larger than a quarter block has a block of its own.
class ReadStorage {
 public:
  static constexpr std::size_t kBlockBytes = 32 * 1024;

  ReadStorage() : outer_(storage_detail::g_current) { storage_detail::g_current = this; }
  ReadStorage(const ReadStorage&) = delete;
  ReadStorage& operator=(const ReadStorage&) = delete;
  ~ReadStorage() {
    storage_detail::g_current = outer_;
    Seal();
  }

  // The wire bytes left after the field being read, which sizes the next block.
  void SetLeft(std::size_t left) { left_ = left; }

  void* Allocate(std::size_t bytes) {
    const std::size_t need = storage_detail::kPieceHeader + storage_detail::RoundUp(bytes);
    if (need <= static_cast<std::size_t>(end_ - at_)) [[likely]] {
      char* piece = at_;
      at_ += need;
      ++pieces_;
      *static_cast<StorageBlock**>(static_cast<void*>(piece)) = block_;
      return piece + storage_detail::kPieceHeader;
    }
    return AllocateInNewBlock(need);
  }

 private:
  void* AllocateInNewBlock(std::size_t need);
  // Hands the current block over to its pieces: the block is freed when the last of them goes.
  void Seal() noexcept;

  ReadStorage* outer_;
  StorageBlock* block_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
  std::size_t pieces_ = 0;
  std::size_t left_ = 0;
};

inline void* storage_detail::Piece(std::size_t bytes) {
  if (ReadStorage* s = g_current) return s->Allocate(bytes);
  return HeapPiece(bytes);
}

// The allocator of record lists: pieces, from the current read's blocks or the heap.
template <class T>
struct PieceAllocator {
  using value_type = T;
  using is_always_equal = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;

  PieceAllocator() = default;
  template <class U>
  PieceAllocator(const PieceAllocator<U>&) noexcept {}  // NOLINT: rebinding

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= storage_detail::kPieceAlign);
    if (n > std::numeric_limits<std::size_t>::max() / 2 / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(storage_detail::Piece(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { storage_detail::ReleasePiece(p); }

  template <class U>
  friend bool operator==(const PieceAllocator&, const PieceAllocator<U>&) {
    return true;
  }
};

// A list of records, as record classes hold them.
template <class T>
using List = std::vector<T, PieceAllocator<T>>;

// The text of a text field in 16 bytes: up to kInlineBytes in itself, a longer one in one piece.
// It reads as a std::string_view and converts to a std::string; it is always followed by a zero
// byte, so c_str() holds.
class FieldText {
 public:
  static constexpr std::size_t kInlineBytes = 14;

  FieldText() noexcept { SetWords(0, TagWord(0)); }
  FieldText(std::string_view text) { Assign(text.data(), text.size()); }  // NOLINT: text converts
  FieldText(const char* text) : FieldText(std::string_view(text)) {}      // NOLINT
  FieldText(const std::string& text) : FieldText(std::string_view(text)) {}  // NOLINT
  FieldText(const char* data, std::size_t size) { Assign(data, size); }
  FieldText(const FieldText& o) { Assign(o.data(), o.size()); }
  FieldText(FieldText&& o) noexcept {
    SetWords(o.w_[0], o.w_[1]);
    o.SetWords(0, TagWord(0));
  }
  FieldText& operator=(const FieldText& o) {
    if (this != &o) *this = FieldText(o);
    return *this;
  }
  FieldText& operator=(FieldText&& o) noexcept {
    if (this != &o) {
      Release();
      SetWords(o.w_[0], o.w_[1]);
      o.SetWords(0, TagWord(0));
    }
    return *this;
  }
  FieldText& operator=(std::string_view text) { return *this = FieldText(text); }
  ~FieldText() { Release(); }

  const char* data() const {
    if (tag() == kOut) return reinterpret_cast<const char*>(static_cast<uintptr_t>(w_[0]));
    return reinterpret_cast<const char*>(w_);
  }
  const char* c_str() const { return data(); }
  std::size_t size() const {
    if (tag() < kOut) return tag();
    return tag() == kOut ? static_cast<uint32_t>(w_[1]) : 0;
  }
  std::size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }
  char operator[](std::size_t i) const { return data()[i]; }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }  // NOLINT: a text reads as a view
  operator std::string() const { return std::string(view()); }  // NOLINT
  std::string str() const { return std::string(view()); }

  friend bool operator==(const FieldText& a, const FieldText& b) { return a.view() == b.view(); }
  friend bool operator==(const FieldText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FieldText& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const FieldText& a, const std::string& b) { return a.view() == b; }
  friend std::strong_ordering operator<=>(const FieldText& a, const FieldText& b) { return a.view() <=> b.view(); }
  friend std::strong_ordering operator<=>(const FieldText& a, std::string_view b) { return a.view() <=> b; }
  friend std::string operator+(const FieldText& a, std::string_view b) { return Join(a.view(), b); }
  friend std::string operator+(std::string_view a, const FieldText& b) { return Join(a, b.view()); }
  friend std::string operator+(const FieldText& a, const char* b) { return Join(a.view(), b); }
  friend std::string operator+(const char* a, const FieldText& b) { return Join(a, b.view()); }
  friend std::string operator+(const FieldText& a, const std::string& b) { return Join(a.view(), b); }
  friend std::string operator+(const std::string& a, const FieldText& b) { return Join(a, b.view()); }
  friend std::string operator+(const FieldText& a, const FieldText& b) { return Join(a.view(), b.view()); }
  friend std::string operator+(std::string&& a, const FieldText& b) { return std::move(a.append(b.view())); }
  friend std::ostream& operator<<(std::ostream& os, const FieldText& t);
  friend std::string_view format_as(const FieldText& t) { return t.view(); }

 private:
  template <engine::WireKind> friend class Scalar;
  static constexpr uint8_t kOut = 0x40;    // the bytes are in a piece
  static constexpr uint8_t kUnset = 0x80;  // a field that holds no value (empty, inline)

  struct UnsetTag {};
  explicit FieldText(UnsetTag) noexcept { SetWords(0, TagWord(kUnset)); }
  bool unset() const { return tag() == kUnset; }
  // Inlined into a read's walk, but for a long text's piece. A fresh text (as made, never given
  // a value) has no piece to release.
  template <bool kFresh = false>
  [[gnu::always_inline]] void Read(const char* data, std::size_t n, const char* end) {
    if (n <= kInlineBytes && end - data >= static_cast<std::ptrdiff_t>(sizeof w_)) [[likely]] {
      if constexpr (!kFresh) Release();
      // The 16 bytes there, cut at the text's end: the first n bytes are the text, then zeros,
      // then the tag.
      uint64_t lo, hi;
      std::memcpy(&lo, data, sizeof lo);
      std::memcpy(&hi, data + 8, sizeof hi);
      const unsigned bits = static_cast<unsigned>(n) * 8;
      lo &= bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
      hi &= bits <= 64 ? 0 : (uint64_t{1} << (bits - 64)) - 1;
      SetWords(lo, hi | TagWord(static_cast<uint8_t>(n)));
    } else {
      ReadOther(data, n);
    }
  }
  [[gnu::noinline]] void ReadOther(const char* data, std::size_t n) {
    Release();
    SetWords(0, TagWord(0));
    Assign(data, n);
  }

  static std::string Join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
  }
  // The last byte in memory holds the tag: an inline text's length, kOut or kUnset. The words are
  // written whole, as words, so that filling a text never looks to the compiler like a store that
  // may change the reader's position.
  static_assert(std::endian::native == std::endian::little, "the tag is the high byte of the second word");
  static constexpr uint64_t TagWord(uint8_t tag) { return uint64_t{tag} << 56; }
  uint8_t tag() const { return static_cast<uint8_t>(w_[1] >> 56); }
  void SetWords(uint64_t lo, uint64_t hi) noexcept {
    w_[0] = lo;
    w_[1] = hi;
  }
  // Fills a text known to hold no piece.
  void Assign(const char* data, std::size_t n) {
    if (n <= kInlineBytes) {
      uint64_t words[2] = {0, 0};
      if (n != 0) std::memcpy(words, data, n);
      SetWords(words[0], words[1] | TagWord(static_cast<uint8_t>(n)));
      return;
    }
    auto* p = static_cast<char*>(storage_detail::Piece(n + 1));
    std::memcpy(p, data, n);
    p[n] = 0;
    SetWords(reinterpret_cast<uintptr_t>(p), static_cast<uint32_t>(n) | TagWord(kOut));
  }
  void Release() noexcept {
    if (tag() == kOut) storage_detail::ReleasePiece(const_cast<char*>(data()));
  }

  uint64_t w_[2];
};

}  // namespace game::msgproto

template <>
struct std::hash<game::msgproto::FieldText> {
  std::size_t operator()(const game::msgproto::FieldText& t) const noexcept {
    return std::hash<std::string_view>{}(t.view());
  }
};

// Message records: the field types every record class is declared with, and the operations that
// come from a record's one field list (read, write, type check, equality, record text).
//
// A record is declared once, as its fields in wire order:
//
//   #define MSGPROTO_FIELDS_CProtoGameWov(FIELD, SECRET, LIST, RECORD, LOCAL)
//     FIELD(WovFileName, STR) FIELD(WovData, BIGSTR)
//
// (one field a line, each line ended by a backslash), with these entries:
//
//   FIELD(Name, KIND)    a scalar of one of the eleven wire kinds
//   FIELD(Name, KIND, RANGE) a whole number that the dispatcher refuses outside RANGE
//                        (a FieldRange of field_range.h: range::kCount, range::kBetween<1, 4>)
//   SECRET(Name, KIND)   a scalar that record text shows as hidden (tokens, session ids, answers)
//   LIST(Name, CProtoX)  a list of CProtoX records, with the adder AddName()
//   RECORD(Name, CProtoX) one nested CProtoX, inline on the wire
//   LOCAL(Name, Type)    an in-memory value beside the wire fields, never read or written
//
// The class itself is made by MSGPROTO_DECLARE(CProtoGameWov), through its group's list.
#pragma once
#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/field_range.h"
#include "game/login_res/common/msgprotoclass/record_storage.h"

namespace game::msgproto {

using engine::WireKind;

// A list count above this fails the read: zero-width elements could otherwise be made without
// end, and no real message comes near it.
inline constexpr int64_t kMaxListCount = int64_t{1} << 20;

// The most bytes a record class takes in memory (its own size, before its pieces) for
// each of the fewest bytes it takes on the wire; a record with no wire bytes counts as one. The
// short text sets it: 16 bytes for its 2-byte length. Every record class keeps within it (a test
// walks them all), which bounds what a list read reserves from a count off the wire.
inline constexpr std::size_t kMemoryPerWireByte = 8;

// What record text shows in place of a secret field's value.
inline constexpr std::string_view kHiddenText = "<hidden>";

template <WireKind K> struct KindValue { using type = std::string; };  // N64, U64
template <> struct KindValue<WireKind::STR> { using type = FieldText; };
template <> struct KindValue<WireKind::BIGSTR> { using type = FieldText; };
template <> struct KindValue<WireKind::N8> { using type = int8_t; };
template <> struct KindValue<WireKind::U8> { using type = uint8_t; };
template <> struct KindValue<WireKind::N16> { using type = int16_t; };
template <> struct KindValue<WireKind::U16> { using type = uint16_t; };
template <> struct KindValue<WireKind::N32> { using type = int32_t; };
template <> struct KindValue<WireKind::U32> { using type = uint32_t; };
template <> struct KindValue<WireKind::F32> { using type = float; };

template <WireKind K> inline constexpr bool kIsDecimal = K == WireKind::N64 || K == WireKind::U64;
template <WireKind K> inline constexpr bool kIsText = K == WireKind::STR || K == WireKind::BIGSTR;

// Decimal text of a whole number, as a 64-bit field holds it.
template <std::integral I>
std::string DecimalText(I value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// Storage of a 64-bit field in two words: the bits a read or a number gave, and decimal text on
// the heap, made when the value is first asked for (most 64-bit fields of a message are never
// looked at) or given as text. A field that holds bits writes them straight back. The text is
// only ever made from the bits by <charconv>, and the reference value() gives stays valid until
// the field is changed or destroyed.
template <WireKind K>
class [[gnu::packed]] DecimalSlot {
 public:
  DecimalSlot() = default;
  // A copy takes the bits, or the text when there are no bits; a cached text is made again.
  DecimalSlot(const DecimalSlot& o) : bits_(o.bits_), word_(o.word_ & kHasBits) {
    if (!(o.word_ & kHasBits) && o.text()) SetText(new std::string(*o.text()), false);
  }
  DecimalSlot(DecimalSlot&& o) noexcept : bits_(o.bits_), word_(o.word_) { o.word_ = 0; }
  DecimalSlot& operator=(const DecimalSlot& o) {
    if (this != &o) *this = DecimalSlot(o);
    return *this;
  }
  DecimalSlot& operator=(DecimalSlot&& o) noexcept {
    if (this != &o) {
      delete text();
      bits_ = o.bits_;
      word_ = o.word_;
      o.word_ = 0;
    }
    return *this;
  }
  ~DecimalSlot() { delete text(); }

  bool has_value() const { return word_ != 0; }
  const std::string& operator*() const {
    if (!text()) {
      char buf[24];
      const auto r = K == WireKind::U64 ? std::to_chars(buf, buf + sizeof buf, bits_)
                                        : std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(bits_));
      SetText(new std::string(buf, r.ptr), true);
    }
    return *text();
  }
  std::string& emplace() {
    std::string* t = text();
    if (t) t->clear();
    else t = new std::string;
    SetText(t, false);
    return *t;
  }
  void reset() {
    delete text();
    word_ = 0;
  }
  DecimalSlot& operator=(std::string text) {
    std::string* t = this->text();
    if (t) *t = std::move(text);
    else t = new std::string(std::move(text));
    SetText(t, false);
    return *this;
  }
  // A fresh slot (as made, never given a value) has no text to drop.
  template <bool kFresh = false>
  void SetBits(uint64_t bits) {
    if constexpr (!kFresh)
      if (text()) [[unlikely]] DropText();
    bits_ = bits;
    word_ = kHasBits;
  }
  // The bits, when the value came as bits (a read or a number) rather than as text.
  std::optional<uint64_t> bits() const {
    const uint64_t bits = bits_;  // a copy: the slot is packed, so no reference binds to it
    return word_ & kHasBits ? std::optional<uint64_t>(bits) : std::nullopt;
  }

  friend bool operator==(const DecimalSlot& a, const DecimalSlot& b) {
    if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
    if ((a.word_ & kHasBits) && (b.word_ & kHasBits)) return a.bits_ == b.bits_;
    return *a == *b;
  }

 private:
  // Out of line, so that a read's walk keeps its position in registers past a field it sets.
  [[gnu::noinline]] void DropText() {
    delete text();
    word_ = 0;
  }
  // word_: 0 when unset; bit 0 set when bits_ hold the value; the other bits the owned text.
  static constexpr uintptr_t kHasBits = 1;
  static_assert(alignof(std::string) > 1);
  std::string* text() const { return reinterpret_cast<std::string*>(word_ & ~kHasBits); }
  void SetText(std::string* t, bool keep_bits) const {
    word_ = reinterpret_cast<uintptr_t>(t) | (keep_bits ? (word_ & kHasBits) : 0);
  }
  uint64_t bits_ = 0;
  mutable uintptr_t word_ = 0;
};

// One scalar field: unset until a value is given. 64-bit kinds hold decimal text; a whole number
// given to one reads back as its text. A text field is a FieldText with its set flag inside, and
// a fixed-width field its value's bytes and a flag byte, unaligned, so it gives its value as a copy.
template <WireKind K>
class Scalar {
 public:
  using value_type = typename KindValue<K>::type;
  static constexpr WireKind kKind = K;
  static constexpr bool kFixed = !kIsDecimal<K> && !kIsText<K>;
  using const_reference = std::conditional_t<kFixed, value_type, const value_type&>;

  template <class T>
  static constexpr bool kAccepts = [] {
    using U = std::remove_cvref_t<T>;
    if constexpr (kIsDecimal<K>)
      return (std::integral<U> && !std::same_as<U, bool>) || std::convertible_to<T, std::string_view>;
    else if constexpr (kIsText<K>) return std::convertible_to<T, std::string_view>;
    else if constexpr (K == WireKind::F32) return std::is_arithmetic_v<U>;
    else return std::integral<U>;
  }();

  Scalar() = default;
  template <class T>
    requires kAccepts<T>
  Scalar(T&& v) {  // NOLINT: a value converts to a set field
    Assign(std::forward<T>(v));
  }
  template <class T>
    requires kAccepts<T>
  Scalar& operator=(T&& v) {
    Assign(std::forward<T>(v));
    return *this;
  }

  bool has_value() const {
    if constexpr (kFixed) return v_.is_set();
    else if constexpr (kIsText<K>) return !v_.unset();
    else return v_.has_value();
  }
  // The value; an unset field is a programming error here (value_or reads a maybe-unset one).
  const_reference value() const;
  value_type value_or(value_type fallback) const {
    if (!has_value()) return fallback;
    if constexpr (kFixed) return Get();
    else return *this->v_ref();
  }
  // Sets the field to an empty value and gives it for filling in place.
  value_type& emplace()
    requires(!kFixed)
  {
    if constexpr (kIsText<K>) {
      v_ = FieldText();
      return v_;
    } else {
      return v_.emplace();
    }
  }
  // A fixed-width field is set to zero.
  void emplace()
    requires kFixed
  {
    Set(value_type{});
  }
  void reset() {
    if constexpr (kFixed) v_.clear();
    else if constexpr (kIsText<K>) v_ = FieldText(FieldText::UnsetTag{});
    else v_.reset();
  }

  // What the codec uses of a 64-bit field: the bits a read gave, kept until the text is asked for.
  // kFresh: the field is as its record's constructor made it.
  template <bool kFresh = false>
  void SetWireBits(uint64_t bits)
    requires kIsDecimal<K>
  {
    v_.template SetBits<kFresh>(bits);
  }
  std::optional<uint64_t> WireBits() const
    requires kIsDecimal<K>
  {
    return v_.bits();
  }
  // What the codec uses of a text field: the text's bytes, copied in; `end` is where the bytes
  // the text lies in end, so a short text is copied in one move of 16 bytes when they are there.
  template <bool kFresh = false>
  void SetWireText(const char* data, std::size_t size, const char* end)
    requires kIsText<K>
  {
    v_.template Read<kFresh>(data, size, end);
  }

  // Floats compare by their bits, so a value read back equals the value written, NaN included.
  friend bool operator==(const Scalar& a, const Scalar& b) {
    if constexpr (kFixed) {
      if (a.v_.is_set() != b.v_.is_set()) return false;
      if (!a.v_.is_set()) return true;
      if constexpr (K == WireKind::F32) {
        const float x = a.v_.get(), y = b.v_.get();
        return std::memcmp(&x, &y, sizeof x) == 0;
      } else {
        return a.v_.get() == b.v_.get();
      }
    } else if constexpr (kIsText<K>) {
      return a.has_value() == b.has_value() && a.v_ == b.v_;
    } else {
      return a.v_ == b.v_;
    }
  }

 private:
  template <class T>
  void Assign(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (kIsDecimal<K> && std::integral<U>) {
      // A number within the kind's range is kept as its bits, and shows as its decimal text; one
      // outside it is kept as text, which writes as 0.
      using Wire = std::conditional_t<K == WireKind::U64, uint64_t, int64_t>;
      if (std::in_range<Wire>(v)) v_.SetBits(static_cast<uint64_t>(static_cast<Wire>(v)));
      else v_ = DecimalText(v);
    } else if constexpr (kIsDecimal<K>) {
      if constexpr (std::is_same_v<U, std::string>) v_ = std::forward<T>(v);
      else v_ = std::string(std::string_view(v));
    } else if constexpr (kIsText<K>) {
      v_ = FieldText(std::string_view(v));
    } else {
      Set(static_cast<value_type>(v));
    }
  }
  value_type Get() const
    requires kFixed
  {
    return v_.get();
  }
  void Set(value_type v)
    requires kFixed
  {
    v_.put(v);
  }
  const value_type* v_ref() const
    requires(!kFixed)
  {
    if constexpr (kIsText<K>) return &v_;
    else return &*v_;
  }

  // A fixed-width field's slot: packed, and written as its own type, so that a read's stores into
  // a wide field never look to the compiler as if they could change the reader's position.
  struct [[gnu::packed]] FixedSlot {
    value_type v;
    bool set;
    value_type get() const { return v; }
    bool is_set() const { return set; }
    void put(value_type x) {
      v = x;
      set = true;
    }
    void clear() { set = false; }
  };
  // A one-byte value and its flag are one 16-bit word: a store of a byte type could change any
  // object as far as the compiler knows, the reader's position included.
  struct [[gnu::packed]] ByteSlot {
    uint16_t word;
    value_type get() const { return static_cast<value_type>(static_cast<uint8_t>(word)); }
    bool is_set() const { return (word >> 8) != 0; }
    void put(value_type x) { word = static_cast<uint16_t>(0x100u | static_cast<uint8_t>(x)); }
    void clear() { word = 0; }
  };
  using FixedSlotOf = std::conditional_t<sizeof(value_type) == 1, ByteSlot, FixedSlot>;
  using Slot = std::conditional_t<kFixed, FixedSlotOf, std::conditional_t<kIsDecimal<K>, DecimalSlot<K>, FieldText>>;
  static Slot InitialSlot() {
    if constexpr (kIsText<K>) return FieldText(FieldText::UnsetTag{});
    else if constexpr (kIsDecimal<K>) return DecimalSlot<K>();
    else if constexpr (sizeof(value_type) == 1) return ByteSlot{0};
    else return FixedSlot{value_type{}, false};
  }
  Slot v_ = InitialSlot();
};

// Fails the debug assertion: the caller read an unset field with value().
void FailUnsetValue();

template <WireKind K>
typename Scalar<K>::const_reference Scalar<K>::value() const {
  if (!has_value()) FailUnsetValue();
  if constexpr (kFixed) return Get();
  else return *v_ref();
}

// What a visitor learns of a field besides its value: its range when its declaration names one.
struct FieldInfo {
  std::string_view name;
  bool secret = false;
  const FieldRange* range = nullptr;
};

// A record class: what MSGPROTO_DECLARE makes.
template <class T>
concept Record = requires {
  { T::kName } -> std::convertible_to<std::string_view>;
};

// A record's own check across its fields, which MSGPROTO_RULE (record_check.h) declares beside
// the record: none unless declared.
template <class Rec>
struct RecordRule {
  static constexpr bool kDeclared = false;
};

// Whether a record class has anything to check: a range of its own fields, its rule, or a nested
// record that has. The dispatcher checks only these. Dep keeps a class's question of its nested
// records unasked until it is asked itself, after every rule of its group is declared.
template <class Rec, class Dep = void>
inline constexpr bool kChecked =
    Rec::kOwnRanges || RecordRule<Rec>::kDeclared || Rec::template kNestedChecked<Dep>;

// Prints the call stack, then "<record> Write <field> type <TAG> error!! \t<held>".
void ReportBadField(std::string_view record, std::string_view field, WireKind kind);

template <Record Rec> int CheckType(const Rec& rec);
template <Record Rec> bool Read(Rec& rec, engine::StreamReader& reader);
template <Record Rec> void Write(const Rec& rec, engine::StreamWriter& writer);

namespace detail {

template <class T> struct IsScalar : std::false_type {};
template <WireKind K> struct IsScalar<Scalar<K>> : std::true_type {};

class CheckVisitor {
 public:
  explicit CheckVisitor(std::string_view record) : record_(record) {}
  template <WireKind K>
  bool operator()(FieldInfo f, const Scalar<K>& v) {
    // Typed fields can only fail by being unset; big strings are not tested.
    if constexpr (K != WireKind::BIGSTR) {
      if (!v.has_value()) {
        ReportBadField(record_, f.name, K);
        ++failures_;
      }
    }
    return true;
  }
  // Lists and nested records test themselves when they are written.
  template <class T>
    requires(!IsScalar<T>::value)
  bool operator()(FieldInfo, const T&) {
    return true;
  }
  int failures() const { return failures_; }

 private:
  std::string_view record_;
  int failures_ = 0;
};

// Adds up the bytes a record takes on the wire as it stands.
class WireSizeVisitor {
 public:
  template <WireKind K>
  bool operator()(FieldInfo, const Scalar<K>& f) {
    if constexpr (kIsText<K>) {
      constexpr std::size_t limit =
          K == WireKind::STR ? engine::wire_limits::kMaxStrBytes : engine::wire_limits::kMaxBigStrBytes;
      bytes_ += K == WireKind::STR ? 2 : 4;
      if (f.has_value() && f.value().size() <= limit) bytes_ += f.value().size();
    } else {
      bytes_ += static_cast<std::size_t>(engine::wire_detail::WidthOf(K));
    }
    return true;
  }
  template <Record Rec>
  bool operator()(FieldInfo, const List<Rec>& list) {
    bytes_ += 4;
    for (const Rec& e : list) e.Visit(*this);
    return true;
  }
  template <Record Rec>
  bool operator()(FieldInfo, const Rec& nested) {
    return nested.Visit(*this);
  }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

template <Record Rec>
std::size_t WireBytes(const Rec& rec) {
  WireSizeVisitor v;
  rec.Visit(v);
  return v.bytes();
}

// The fewest bytes a field takes on the wire: its width, a text's length prefix, a list's count,
// or the fewest of a nested record. A record class adds up its fields' into kMinWireBytes.
template <class F> inline constexpr std::size_t kMinWireOf = F::kMinWireBytes;
template <WireKind K>
inline constexpr std::size_t kMinWireOf<Scalar<K>> =
    K == WireKind::STR ? 2 : K == WireKind::BIGSTR ? 4 : static_cast<std::size_t>(engine::wire_detail::WidthOf(K));
template <class T> inline constexpr std::size_t kMinWireOf<List<T>> = 4;

template <Record Rec>
constexpr std::size_t MinWireBytes() {
  return Rec::kMinWireBytes;
}

// How many elements a list read reserves room for: the count, but no more than the bytes left
// can hold, each element taking at least its fewest wire bytes. Every record class takes at most
// kMemoryPerWireByte times those bytes in memory, so the reservation stays within that factor of
// the bytes left, and a list that reads whole never grows again.
template <Record Rec>
std::size_t ReserveFor(std::size_t count, std::size_t bytes_left) {
  return std::min(count, bytes_left / std::max<std::size_t>(MinWireBytes<Rec>(), 1));
}

// Stores a fixed-width or 64-bit field from bytes known to be there.
template <bool kFresh, WireKind K>
[[gnu::always_inline]] inline void StoreFixed(Scalar<K>& f, const char* p) {
  constexpr int width = engine::wire_detail::WidthOf(K);
  const uint64_t v = engine::wire_detail::LoadLE(p, width);
  if constexpr (kIsDecimal<K>) {
    f.template SetWireBits<kFresh>(v);
  } else if constexpr (K == WireKind::F32) {
    float x;
    const auto bits = static_cast<uint32_t>(v);
    std::memcpy(&x, &bits, sizeof x);
    f = x;
  } else {
    // Narrowing to the field's own type keeps the bits read, signed or not.
    f = static_cast<typename Scalar<K>::value_type>(v);
  }
}

// The lists a fast read was inside when it stopped: where the list's elements of this read begin,
// and how many it had appended (the last of them perhaps read in part). One entry a level of
// nesting, so they are held in the log itself, on the heap only past kInline levels.
class ResumeLog {
 public:
  struct Entry {
    const void* list;
    std::size_t first;
    std::size_t appended;
  };
  [[gnu::noinline, gnu::cold]] void Add(const void* list, std::size_t first, std::size_t appended) {
    if (size_ < kInline) inline_[size_++] = {list, first, appended};
    else more_.push_back({list, first, appended});
  }
  const Entry* Find(const void* list) const {
    for (std::size_t i = 0; i < size_; ++i)
      if (inline_[i].list == list) return &inline_[i];
    for (const Entry& e : more_)
      if (e.list == list) return &e;
    return nullptr;
  }

 private:
  static constexpr std::size_t kInline = 16;
  Entry inline_[kInline];
  std::size_t size_ = 0;
  std::vector<Entry> more_;
};

// The read of a record whose bytes hold at least its fewest wire bytes. It keeps the slack: the
// bytes left beyond the fewest that every field not yet read still takes. A fixed-width field
// leaves the slack as it is, so it is read with no bounds check; only a text's length and each
// list element take from the slack, and those are checked. When one does not fit in the slack,
// the read cannot succeed: the fast read stops there (everything before it read exactly as a
// checked read would) and the checked read resumes from that point.
//
// kFresh: the fields are as their record's constructor made them (a list's new elements), so
// no text or 64-bit field has a piece or text of its own to give up first.
template <bool kFresh>
class FastReadVisitor {
 public:
  FastReadVisitor(const char* p, const char* end, std::size_t slack, ReadStorage& storage, ResumeLog& log)
      : p_(p), end_(end), slack_(slack), storage_(storage), log_(log) {}
  FastReadVisitor(const FastReadVisitor&) = delete;
  FastReadVisitor& operator=(const FastReadVisitor&) = delete;

  template <WireKind K>
  [[gnu::always_inline]] bool operator()(FieldInfo, Scalar<K>& f) {
    if constexpr (kIsText<K>) {
      constexpr int prefix = K == WireKind::STR ? 2 : 4;
      const auto n = static_cast<std::size_t>(engine::wire_detail::LoadLE(p_, prefix));
      if (prefix == 4 && n > engine::wire_limits::kMaxBigStrBytes) [[unlikely]]
        return false;
      if (n > slack_) [[unlikely]]
        return Stop();
      if (n > FieldText::kInlineBytes) storage_.SetLeft(static_cast<std::size_t>(end_ - p_) - prefix - n);
      f.template SetWireText<kFresh>(p_ + prefix, n, end_);
      // After the text: a word stored into the visitor could be the text's as far as the compiler
      // knows, which would make it load back what it just stored.
      slack_ -= n;
      p_ += prefix + n;
    } else {
      StoreFixed<kFresh>(f, p_);
      p_ += engine::wire_detail::WidthOf(K);
    }
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo info, List<Rec>& list) {
    if constexpr (!kFresh) {
      // The new elements are fresh: they are read by the fresh walk, from where this one is.
      FastReadVisitor<true> elements(p_, end_, slack_, storage_, log_);
      const bool ok = elements(info, list);
      p_ = elements.p_;
      slack_ = elements.slack_;
      stopped_ = elements.stopped_;
      return ok;
    } else {
      const auto count = static_cast<int32_t>(engine::wire_detail::LoadLE(p_, 4));
      p_ += 4;
      if (count > kMaxListCount) [[unlikely]]
        return false;
      if (count <= 0) return true;
      const auto left = static_cast<std::size_t>(end_ - p_);
      storage_.SetLeft(left);
      const std::size_t first = list.size();
      list.reserve(first + ReserveFor<Rec>(static_cast<std::size_t>(count), left));
      constexpr std::size_t least = MinWireBytes<Rec>();
      for (int32_t i = 0; i < count; ++i) {
        if (slack_ < least) [[unlikely]] {
          log_.Add(&list, first, static_cast<std::size_t>(i));
          return Stop();
        }
        slack_ -= least;
        if (!Rec::ReadFields(list.emplace_back(), *this)) [[unlikely]] {
          if (stopped_) log_.Add(&list, first, static_cast<std::size_t>(i) + 1);
          else list.pop_back();
          return false;
        }
      }
      return true;
    }
  }

  template <Record Rec>
  bool operator()(FieldInfo, Rec& nested) {
    return Rec::ReadFields(nested, *this);
  }

  const char* position() const { return p_; }
  bool stopped() const { return stopped_; }

 private:
  friend class FastReadVisitor<!kFresh>;
  bool Stop() {
    stopped_ = true;
    return false;
  }
  const char* p_;
  const char* end_;
  std::size_t slack_;
  bool stopped_ = false;
  // Apart from the visitor, whose address never leaves the walk, so that the position stays in
  // registers.
  ReadStorage& storage_;
  ResumeLog& log_;
};

// The checked read: every field tested against the bytes left, so that it stops at the first one
// that does not fit with what came before kept. Given where a fast read stopped, it first walks
// what that read did without storing (into the elements it appended) and reads from there.
class CheckedReadVisitor {
 public:
  CheckedReadVisitor(engine::StreamReader& r, ReadStorage& storage, const char* resume_at = nullptr,
                     const ResumeLog* log = nullptr)
      : r_(r), p_(r.cursor()), end_(r.end()), storage_(storage), resume_at_(resume_at), log_(log),
        skipping_(resume_at != nullptr) {}
  CheckedReadVisitor(const CheckedReadVisitor&) = delete;
  CheckedReadVisitor& operator=(const CheckedReadVisitor&) = delete;
  ~CheckedReadVisitor() {
    if (failed_) r_.FailShort();
    else r_.Commit(p_);
  }

  // A field whose read fails keeps its earlier (constructor) state.
  template <WireKind K>
  bool operator()(FieldInfo, Scalar<K>& f) {
    if (skipping_) {
      if (p_ < resume_at_) {
        Skip<K>();
        return true;
      }
      skipping_ = false;
    }
    if constexpr (kIsText<K>) {
      // Both prefixes are within their kind's limit by their width but the u32 one, tested here.
      constexpr int prefix = K == WireKind::STR ? 2 : 4;
      if (end_ - p_ < prefix) return Fail();
      const auto n = static_cast<std::size_t>(engine::wire_detail::LoadLE(p_, prefix));
      if ((prefix == 4 && n > engine::wire_limits::kMaxBigStrBytes) ||
          static_cast<std::size_t>(end_ - p_ - prefix) < n)
        return Fail();
      if (n > FieldText::kInlineBytes) storage_.SetLeft(static_cast<std::size_t>(end_ - p_) - prefix - n);
      f.SetWireText(p_ + prefix, n, end_);
      p_ += prefix + n;
    } else {
      constexpr int width = engine::wire_detail::WidthOf(K);
      if (end_ - p_ < width) return Fail();
      StoreFixed<false>(f, p_);
      p_ += width;
    }
    return true;
  }

  // Elements are appended as they read; the one that fails is dropped. The count never sizes an
  // allocation by itself: see ReserveFor. Zero-width elements are capped by kMaxListCount.
  template <Record Rec>
  bool operator()(FieldInfo, List<Rec>& list) {
    std::size_t i = 0, first = 0;
    int32_t count;
    if (skipping_) {
      // Before where the fast read stopped: this read's elements are the list's last ones, all
      // of them unless the fast read stopped inside the list.
      count = static_cast<int32_t>(engine::wire_detail::LoadLE(p_, 4));
      p_ += 4;
      if (count <= 0) return true;
      const ResumeLog::Entry* inside = log_->Find(&list);
      first = inside ? inside->first : list.size() - static_cast<std::size_t>(count);
      const std::size_t appended = inside ? inside->appended : static_cast<std::size_t>(count);
      for (; i < appended; ++i) {
        if (!list[first + i].Visit(*this)) {
          list.pop_back();  // the last element: the fast read appended none after it
          return false;
        }
      }
      if (inside) skipping_ = false;
    } else {
      if (end_ - p_ < 4) return Fail();
      count = static_cast<int32_t>(engine::wire_detail::LoadLE(p_, 4));
      p_ += 4;
      if (count > kMaxListCount) return Fail();
      if (count <= 0) return true;
      storage_.SetLeft(Left());
      list.reserve(list.size() + ReserveFor<Rec>(static_cast<std::size_t>(count), Left()));
    }
    for (; i < static_cast<std::size_t>(count); ++i) {
      // An element that cannot fit in what is left fails before it is made, so the list never
      // grows past its reservation.
      if (Left() < MinWireBytes<Rec>()) return Fail();
      if (!list.emplace_back().Visit(*this)) {
        list.pop_back();
        return false;
      }
    }
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo, Rec& nested) {
    return nested.Visit(*this);
  }

 private:
  // A field the fast read stored: its bytes are there.
  template <WireKind K>
  void Skip() {
    if constexpr (kIsText<K>) {
      constexpr int prefix = K == WireKind::STR ? 2 : 4;
      p_ += prefix + static_cast<std::size_t>(engine::wire_detail::LoadLE(p_, prefix));
    } else {
      p_ += engine::wire_detail::WidthOf(K);
    }
  }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
  bool Fail() {
    failed_ = true;
    end_ = p_;
    return false;
  }
  engine::StreamReader& r_;
  const char* p_;
  const char* end_;
  bool failed_ = false;
  ReadStorage& storage_;
  const char* resume_at_;
  const ResumeLog* log_;
  bool skipping_;
};

// Writes a run of fields straight into the writer's room, keeping the position in itself so that
// a record's walk holds it in a register; the writer learns how far the run went when it ends.
class FieldWriter {
 public:
  explicit FieldWriter(engine::StreamWriter& w) : w_(w), p_(w.room()), end_(w.room_end()) {}
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;
  ~FieldWriter() { w_.Commit(p_); }

  // An unset field goes out as zero or empty text (docs/protocol.md). Scalars are inlined into
  // their record's walk, so that each is a few moves into the buffer.
  template <WireKind K>
  [[gnu::always_inline]] bool operator()(FieldInfo, const Scalar<K>& f) {
    if constexpr (kIsText<K>) {
      constexpr int prefix = K == WireKind::STR ? 2 : 4;
      constexpr std::size_t limit =
          K == WireKind::STR ? engine::wire_limits::kMaxStrBytes : engine::wire_limits::kMaxBigStrBytes;
      const std::string_view text = f.has_value() ? std::string_view(f.value()) : std::string_view();
      // Text over the limit goes out empty.
      const std::size_t n = text.size() <= limit ? text.size() : 0;
      Put<prefix>(n);
      PutBytes(text.data(), n);
    } else if constexpr (kIsDecimal<K>) {
      if (const auto bits = f.WireBits()) {
        Put<8>(*bits);
      } else {
        w_.Commit(p_);
        w_.WriteInt64Text(K, f.has_value() ? std::string_view(f.value()) : std::string_view("0"));
        p_ = w_.room();
        end_ = w_.room_end();
      }
    } else if constexpr (K == WireKind::F32) {
      const float v = f.value_or(0.0f);
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      Put<4>(bits);
    } else {
      Put<engine::wire_detail::WidthOf(K)>(static_cast<uint64_t>(f.value_or(0)));
    }
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo, const List<Rec>& list) {
    Put<4>(list.size());
    for (const Rec& e : list) WriteRecord(e);
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo, const Rec& nested) {
    WriteRecord(nested);
    return true;
  }

  // One record: its own check, then its fields.
  template <Record Rec>
  void WriteRecord(const Rec& rec) {
    CheckType(rec);
    rec.Visit(*this);
  }

 private:
  struct Room {
    char* begin;
    char* end;
  };
  // Commits the run so far and makes room for n more bytes; out of line, and given the position
  // by value, so that the position never has its address taken.
  [[gnu::noinline]] static Room MakeRoom(engine::StreamWriter& w, char* at, std::size_t n) {
    w.Commit(at);
    w.Reserve(n);
    return {w.room(), w.room_end()};
  }
  template <int W>
  [[gnu::always_inline]] void Put(uint64_t v) {
    if (end_ - p_ < W) [[unlikely]] {
      const Room r = MakeRoom(w_, p_, W);
      p_ = r.begin;
      end_ = r.end;
    }
    engine::wire_detail::StoreLE(p_, v, W);
    p_ += W;
  }
  [[gnu::always_inline]] void PutBytes(const char* data, std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) [[unlikely]] {
      const Room r = MakeRoom(w_, p_, n);
      p_ = r.begin;
      end_ = r.end;
    }
    if (n != 0) std::memcpy(p_, data, n);
    p_ += n;
  }

  engine::StreamWriter& w_;
  char* p_;
  char* end_;
};

// Writes fields one call at a time, each in full before the call returns.
class WriteVisitor {
 public:
  explicit WriteVisitor(engine::StreamWriter& w) : w_(w) {}

  template <class F>
  bool operator()(FieldInfo f, const F& field) {
    FieldWriter run(w_);
    return run(f, field);
  }

  template <Record Rec>
  void WriteRecord(const Rec& rec) {
    FieldWriter run(w_);
    run.WriteRecord(rec);
  }

 private:
  engine::StreamWriter& w_;
};

}  // namespace detail

// Tests the record's own scalars in wire order and reports each unset one; gives the count.
template <Record Rec>
int CheckType(const Rec& rec) {
  detail::CheckVisitor v(Rec::kName);
  rec.Visit(v);
  return v.failures();
}

// Fills the fields in wire order; false at the first failed read, with what came before kept.
template <Record Rec>
bool Read(Rec& rec, engine::StreamReader& reader) {
  ReadStorage storage;  // its blocks go to their pieces when the walk ends
  const char* const begin = reader.cursor();
  const auto left = static_cast<std::size_t>(reader.end() - begin);
  if (left < Rec::kMinWireBytes) {
    detail::CheckedReadVisitor checked(reader, storage);
    return rec.Visit(checked);
  }
  detail::ResumeLog log;
  detail::FastReadVisitor<false> fast(begin, reader.end(), left - Rec::kMinWireBytes, storage, log);
  if (Rec::ReadFields(rec, fast)) {
    reader.Commit(fast.position());
    return true;
  }
  if (!fast.stopped()) {
    reader.FailShort();
    return false;
  }
  detail::CheckedReadVisitor checked(reader, storage, fast.position(), &log);
  return rec.Visit(checked);
}

// Runs CheckType, then writes the fields in wire order; inner records check themselves on the way.
template <Record Rec>
void Write(const Rec& rec, engine::StreamWriter& writer) {
  writer.Reserve(detail::WireBytes(rec));
  detail::WriteVisitor v(writer);
  v.WriteRecord(rec);
}

// Record text of a record for logs: one entry per line, its class in _type_name, unset fields
// left out and secret fields shown as kHiddenText.
template <Record Rec> std::string RecordText(const Rec& rec);

namespace detail {

// The lines of record text; the walk over a record is TextVisitor below.
class TextOut {
 public:
  void Open(std::string_view type_name);  // "{", then the _type_name entry when one is given
  void Close();                           // "}", and "," when inside a table
  void Key(std::string_view name);        // indent and "name="
  void Index(std::size_t position);       // indent and "[n]="
  // Values end their entry with "," and a line break.
  void Integer(int64_t v);
  void Real(double v);
  void Text(std::string_view v);  // quoted, with " and \ escaped
  std::string Take() { return std::move(out_); }

 private:
  void Raw(std::string_view v);
  std::string out_;
  int depth_ = 0;
};

class TextVisitor {
 public:
  explicit TextVisitor(TextOut& out) : out_(out) {}

  template <WireKind K>
  bool operator()(FieldInfo f, const Scalar<K>& v) {
    if (!v.has_value()) return true;
    out_.Key(f.name);
    if (f.secret) out_.Text(kHiddenText);
    else if constexpr (kIsDecimal<K> || kIsText<K>) out_.Text(v.value());
    else if constexpr (K == WireKind::F32) out_.Real(v.value());
    else out_.Integer(v.value());
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo f, const List<Rec>& list) {
    out_.Key(f.name);
    out_.Open({});
    for (std::size_t i = 0; i < list.size(); ++i) {
      out_.Index(i + 1);
      Nested(list[i]);
    }
    out_.Close();
    return true;
  }

  template <Record Rec>
  bool operator()(FieldInfo f, const Rec& nested) {
    out_.Key(f.name);
    Nested(nested);
    return true;
  }

  template <Record Rec>
  void Nested(const Rec& rec) {
    out_.Open(Rec::kName);
    rec.Visit(*this);
    out_.Close();
  }

 private:
  TextOut& out_;
};

}  // namespace detail

template <Record Rec>
std::string RecordText(const Rec& rec) {
  detail::TextOut out;
  detail::TextVisitor v(out);
  v.Nested(rec);
  return out.Take();
}

}  // namespace game::msgproto

// Expansions of a field list into a record class. A scalar's entry may end in its range.
#define MSGPROTO_MEMBER_SCALAR_(name, kind, ...) ::game::msgproto::Scalar<::engine::WireKind::kind> name;
#define MSGPROTO_MEMBER_LIST_(name, type) ::game::msgproto::List<type> name;
#define MSGPROTO_MEMBER_RECORD_(name, type) type name;
#define MSGPROTO_MEMBER_LOCAL_(name, type) type name{};
#define MSGPROTO_ADDER_(name, type) \
  type& Add##name() { return name.emplace_back(); }
#define MSGPROTO_SKIP_(name, ...)
#define MSGPROTO_VISIT_(name, x, ...) \
  &&v(::game::msgproto::FieldInfo{#name, false __VA_OPT__(, &(__VA_ARGS__))}, self.name)
#define MSGPROTO_VISIT_SECRET_(name, x) &&v(::game::msgproto::FieldInfo{#name, true}, self.name)
#define MSGPROTO_MIN_WIRE_(name, x, ...) +::game::msgproto::detail::kMinWireOf<decltype(name)>
#define MSGPROTO_HAS_RANGE_(name, x, ...) __VA_OPT__(|| true)
#define MSGPROTO_NESTED_CHECKED_(name, type) || ::game::msgproto::kChecked<type, Dep>

// The class of one record. The adder's reference is valid until the list next changes.
#define MSGPROTO_DECLARE(cls)                                                                      \
  struct cls {                                                                                     \
    static constexpr std::string_view kName = #cls;                                                \
    /* User-provided, so that a new list element is not zero-filled before its fields are made. */ \
    cls() {}                                                                                       \
    MSGPROTO_FIELDS_##cls(MSGPROTO_MEMBER_SCALAR_, MSGPROTO_MEMBER_SCALAR_, MSGPROTO_MEMBER_LIST_, \
                          MSGPROTO_MEMBER_RECORD_, MSGPROTO_MEMBER_LOCAL_)                         \
    MSGPROTO_FIELDS_##cls(MSGPROTO_SKIP_, MSGPROTO_SKIP_, MSGPROTO_ADDER_, MSGPROTO_SKIP_,         \
                          MSGPROTO_SKIP_)                                                          \
    /* The fewest bytes a record of this class takes on the wire: every list and text empty. */  \
    static constexpr std::size_t kMinWireBytes =                                                   \
        0 MSGPROTO_FIELDS_##cls(MSGPROTO_MIN_WIRE_, MSGPROTO_MIN_WIRE_, MSGPROTO_MIN_WIRE_,         \
                                MSGPROTO_MIN_WIRE_, MSGPROTO_SKIP_);                               \
    /* Whether a field of its own names a range; kNestedChecked<>: whether a nested one is checked. */ \
    static constexpr bool kOwnRanges =                                                             \
        false MSGPROTO_FIELDS_##cls(MSGPROTO_HAS_RANGE_, MSGPROTO_SKIP_, MSGPROTO_SKIP_, MSGPROTO_SKIP_, \
                                    MSGPROTO_SKIP_);                                               \
    template <class Dep>                                                                           \
    static constexpr bool kNestedChecked =                                                         \
        false MSGPROTO_FIELDS_##cls(MSGPROTO_SKIP_, MSGPROTO_SKIP_, MSGPROTO_NESTED_CHECKED_,       \
                                    MSGPROTO_NESTED_CHECKED_, MSGPROTO_SKIP_);                     \
    template <class V>                                                                             \
    bool Visit(V& v) {                                                                             \
      return VisitFields(*this, v);                                                                \
    }                                                                                              \
    template <class V>                                                                             \
    bool Visit(V& v) const {                                                                       \
      return VisitFields(*this, v);                                                                \
    }                                                                                              \
    int CheckType() const { return ::game::msgproto::CheckType(*this); }                           \
    bool Read(::engine::StreamReader& reader) { return ::game::msgproto::Read(*this, reader); }    \
    void Write(::engine::StreamWriter& writer) const { ::game::msgproto::Write(*this, writer); }   \
    bool operator==(const cls&) const = default;                                                   \
    template <class Self, class V>                                                                 \
    static bool VisitFields([[maybe_unused]] Self& self, [[maybe_unused]] V& v) {                  \
      return true MSGPROTO_FIELDS_##cls(MSGPROTO_VISIT_, MSGPROTO_VISIT_SECRET_, MSGPROTO_VISIT_,  \
                                        MSGPROTO_VISIT_, MSGPROTO_SKIP_);                          \
    }                                                                                              \
    /* The walk of a read, whose visitor is reached only through v: its position then stays in  */ \
    /* registers, though a load of wire bytes could read any object as far as the compiler knows. */ \
    template <class V>                                                                             \
    static bool ReadFields([[maybe_unused]] cls& self, [[maybe_unused]] V& __restrict__ v) {       \
      return true MSGPROTO_FIELDS_##cls(MSGPROTO_VISIT_, MSGPROTO_VISIT_SECRET_, MSGPROTO_VISIT_,  \
                                        MSGPROTO_VISIT_, MSGPROTO_SKIP_);                          \
    }                                                                                              \
  };

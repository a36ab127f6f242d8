// The check of a record's figures against what its declaration says they can be: each field's
// range (FIELD(Name, KIND, RANGE)) and the record's own rule across its fields (MSGPROTO_RULE),
// nested records and list elements included. The dispatcher runs it on every record it reads, the
// local server on every record it sends.
#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "game/login_res/common/msgprotoclass/record.h"

namespace game::msgproto {

// The first figure of the record, in wire order, outside its field's range or breaking its
// record's rule (a nested record's rule after that record's fields); none when all hold.
template <Record Rec>
std::optional<RangeBreak> FirstOutOfRange(const Rec& rec);

// Empties a record refused for a figure down to what a read cut before it would keep of its top
// level: the scalars before its first list or nested record and before the field broken there.
// So a registration's on-incomplete function, which is given it, takes none of its entries.
template <Record Rec>
void KeepLeadingFields(Rec& rec, const RangeBreak& broken);

// The break of a rule that one field is not below another ("LastRank 3 is below Rank 5"), or none
// when either is unset.
template <Record Rec, class A, class B>
std::optional<RangeBreak> NotBelow(std::string_view field, const A& value, std::string_view other, const B& floor);

namespace detail {

// A whole-number field's value, when it holds one: 64-bit kinds from their bits or their text.
template <WireKind K>
std::optional<int64_t> WholeOf(const Scalar<K>& v, bool* above_int64) {
  *above_int64 = false;
  if (!v.has_value()) return std::nullopt;
  if constexpr (kIsDecimal<K>) {
    if (const auto bits = v.WireBits()) {
      if (K == WireKind::U64 && *bits > static_cast<uint64_t>(kNoMost)) {
        *above_int64 = true;
        return std::nullopt;
      }
      return static_cast<int64_t>(*bits);
    }
    const std::string& text = v.value();
    int64_t n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec == std::errc::result_out_of_range && K == WireKind::U64 && !text.empty() && text[0] != '-') {
      *above_int64 = true;
      return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return n;
  } else {
    return static_cast<int64_t>(v.value());
  }
}

// What a range break says of a value outside it.
std::string OutOfRangeWhy(FieldRange range);

class RangeVisitor {
 public:
  explicit RangeVisitor(std::string_view record) : record_(record) {}

  template <WireKind K>
  bool operator()(FieldInfo f, const Scalar<K>& v) {
    if constexpr (!kIsText<K> && K != WireKind::F32) {
      if (!f.range) return true;
      bool above = false;
      const std::optional<int64_t> n = WholeOf(v, &above);
      const bool out = above ? f.range->hi != kNoMost : n && (*n < f.range->lo || *n > f.range->hi);
      if (out) {
        std::string value;
        if constexpr (kIsDecimal<K>) value = above ? v.value() : std::to_string(*n);
        else value = std::to_string(*n);
        broken_ = RangeBreak{record_, f.name, std::move(value), OutOfRangeWhy(*f.range)};
        return false;
      }
    }
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo, const List<R>& list) {
    if constexpr (kChecked<R>)
      for (const R& e : list)
        if ((broken_ = FirstOutOfRange(e))) return false;
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo, const R& nested) {
    if constexpr (kChecked<R>)
      if ((broken_ = FirstOutOfRange(nested))) return false;
    return true;
  }
  std::optional<RangeBreak>& broken() { return broken_; }

 private:
  std::string_view record_;
  std::optional<RangeBreak> broken_;
};

class KeepLeadingVisitor {
 public:
  KeepLeadingVisitor(std::string_view record, const RangeBreak& broken)
      : stop_at_(broken.record == record ? broken.field : std::string_view()) {}
  template <WireKind K>
  bool operator()(FieldInfo f, Scalar<K>& v) {
    if (!stopped_ && !stop_at_.empty() && f.name == stop_at_) stopped_ = true;
    if (stopped_) v.reset();
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo, List<R>& list) {
    stopped_ = true;
    list.clear();
    return true;
  }
  template <Record R>
  bool operator()(FieldInfo, R& nested) {
    stopped_ = true;
    nested = R{};
    return true;
  }

 private:
  std::string_view stop_at_;
  bool stopped_ = false;
};

}  // namespace detail

template <Record Rec>
std::optional<RangeBreak> FirstOutOfRange(const Rec& rec) {
  if constexpr (!kChecked<Rec>) {
    return std::nullopt;
  } else {
    detail::RangeVisitor v(Rec::kName);
    rec.Visit(v);
    if (v.broken()) return std::move(v.broken());
    if constexpr (RecordRule<Rec>::kDeclared) return RecordRule<Rec>::Check(rec);
    return std::nullopt;
  }
}

template <Record Rec>
void KeepLeadingFields(Rec& rec, const RangeBreak& broken) {
  detail::KeepLeadingVisitor v(Rec::kName, broken);
  rec.Visit(v);
}

template <Record Rec, class A, class B>
std::optional<RangeBreak> NotBelow(std::string_view field, const A& value, std::string_view other, const B& floor) {
  bool above = false;
  const std::optional<int64_t> a = detail::WholeOf(value, &above);
  const std::optional<int64_t> b = detail::WholeOf(floor, &above);
  if (!a || !b || *a >= *b) return std::nullopt;
  return RangeBreak{Rec::kName, field, std::to_string(*a), "is below " + std::string(other) + " " + std::to_string(*b)};
}

}  // namespace game::msgproto

// Declares the rule of a record class beside the record, at the top level of its group's header,
// and opens the body of its check, which names the record `rec` and gives its first break or none:
//
//   MSGPROTO_RULE(CProtoActivityRankingPlayer, rec) {
//     return game::msgproto::NotBelow<game::CProtoActivityRankingPlayer>("LastRank", rec.LastRank, "Rank", rec.Rank);
//   }
#define MSGPROTO_RULE(cls, rec)                                                                         \
  template <>                                                                                           \
  struct game::msgproto::RecordRule<game::cls> {                                                        \
    static constexpr bool kDeclared = true;                                                             \
    static std::optional<::game::msgproto::RangeBreak> Check(const ::game::cls& rec);                   \
  };                                                                                                    \
  inline std::optional<::game::msgproto::RangeBreak> game::msgproto::RecordRule<game::cls>::Check(      \
      [[maybe_unused]] const ::game::cls& rec)

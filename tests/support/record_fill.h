// Fills a message record for tests: every scalar of the record tree a value no other scalar of
// it has, every list two elements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/record.h"

namespace test_support {

class RecordFiller {
 public:
  // Values are numbered from first + 1, so that two fills with far apart firsts differ everywhere.
  explicit RecordFiller(int first = 0) : n_(first) {}

  template <engine::WireKind K>
  bool operator()(game::msgproto::FieldInfo, game::msgproto::Scalar<K>& f) {
    using engine::WireKind;
    const int n = ++n_;
    if constexpr (K == WireKind::STR) {
      f = "text " + std::to_string(n);
    } else if constexpr (K == WireKind::BIGSTR) {
      f = std::string("big\0\xff", 5) + std::to_string(n);
    } else if constexpr (K == WireKind::U64 || K == WireKind::N64) {
      // Numbers and decimal text alternate, so both forms meet the values that come back read.
      const auto v = K == WireKind::U64 ? std::to_string(uint64_t{18446744073709000000u} + static_cast<uint64_t>(n))
                                        : std::to_string(int64_t{-9000000000000000000} - n);
      if (n % 2) f = v;
      else if constexpr (K == WireKind::U64) f = std::stoull(v);
      else f = std::stoll(v);
    } else if constexpr (K == WireKind::F32) {
      f = static_cast<float>(n) + 0.25f;
    } else if constexpr (K == WireKind::N8) {
      f = -(n % 120) - 1;
    } else if constexpr (K == WireKind::U8) {
      f = 130 + n % 120;
    } else if constexpr (K == WireKind::N16) {
      f = -1000 - n;
    } else if constexpr (K == WireKind::U16) {
      f = 40000 + n;
    } else if constexpr (K == WireKind::N32) {
      f = -100000 * n;
    } else {
      f = 3000000000u + static_cast<uint32_t>(n);
    }
    return true;
  }
  template <game::msgproto::Record R>
  bool operator()(game::msgproto::FieldInfo, game::msgproto::List<R>& list) {
    for (int i = 0; i < 2; ++i) list.emplace_back().Visit(*this);
    return true;
  }
  template <game::msgproto::Record R>
  bool operator()(game::msgproto::FieldInfo, R& nested) {
    return nested.Visit(*this);
  }

 private:
  int n_ = 0;
};

template <game::msgproto::Record R>
R FilledRecord(int first = 0) {
  R rec;
  RecordFiller fill(first);
  rec.Visit(fill);
  return rec;
}

}  // namespace test_support

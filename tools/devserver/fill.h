// Sets every unset scalar of a record to zero or empty text, its nested records and list
// elements included. The local server sends records complete this way.
#pragma once
#include "game/login_res/common/msgprotoclass/record.h"

namespace devserver {

struct FillUnsetVisitor {
  template <engine::WireKind K>
  bool operator()(game::msgproto::FieldInfo, game::msgproto::Scalar<K>& f) {
    if (f.has_value()) return true;
    if constexpr (game::msgproto::kIsDecimal<K>)
      f = "0";
    else
      f.emplace();
    return true;
  }
  template <game::msgproto::Record Rec>
  bool operator()(game::msgproto::FieldInfo, game::msgproto::List<Rec>& list) {
    for (Rec& e : list) e.Visit(*this);
    return true;
  }
  template <game::msgproto::Record Rec>
  bool operator()(game::msgproto::FieldInfo, Rec& nested) {
    return nested.Visit(*this);
  }
};

template <class Rec>
Rec Filled(Rec rec) {
  FillUnsetVisitor fill;
  rec.Visit(fill);
  return rec;
}

}  // namespace devserver

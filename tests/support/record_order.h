// The values of one field of a list of records in their order, for tests of sorts.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "game/login_res/common/msgprotoclass/record_storage.h"

template <class R, class A, class F>
auto FieldOrder(const std::vector<R, A>& records, F R::*field) {
  using V = std::remove_cvref_t<decltype((records.front().*field).value())>;
  std::vector<std::conditional_t<std::is_same_v<V, game::msgproto::FieldText>, std::string, V>> values;
  for (const R& r : records) values.push_back((r.*field).value());
  return values;
}

template <class R, class A>
std::vector<std::string> RoleIdOrder(const std::vector<R, A>& records) {
  return FieldOrder(records, &R::RoleId);
}

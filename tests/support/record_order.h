// The values of one field of a list of records in their order, for tests of sorts.
#pragma once
#include <string>
#include <type_traits>
#include <vector>

template <class R, class F>
auto FieldOrder(const std::vector<R>& records, F R::*field) {
  std::vector<std::remove_cvref_t<decltype((records.front().*field).value())>> values;
  for (const R& r : records) values.push_back((r.*field).value());
  return values;
}

template <class R>
std::vector<std::string> RoleIdOrder(const std::vector<R>& records) {
  return FieldOrder(records, &R::RoleId);
}

// The role ids of a list of records in their order, for tests of sorts.
#pragma once
#include <string>
#include <vector>

template <class R>
std::vector<std::string> RoleIdOrder(const std::vector<R>& records) {
  std::vector<std::string> ids;
  for (const R& r : records) ids.push_back(r.RoleId.value());
  return ids;
}

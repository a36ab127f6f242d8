/*
 * Joins the group tables of four units into one list, then flattens that into one reader list;
 * both are built on first call and never changed, so the returned spans stay valid.
 */
#include "fuzz/record_readers.h"

#include <algorithm>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace fuzz_records {

std::span<const Group> Groups() {
  static const std::vector<Group> groups = [] {
    std::vector<Group> all;
    for (auto table : {BaseToEnterGameGroups, MailToFriendGroups, WorldViewToAllianceFestGroups, RallyToRoleSetupGroups})
      for (const Group& g : table()) all.push_back(g);
    return all;
  }();
  return groups;
}

std::span<const Reader> Readers() {
  static const std::vector<Reader> readers = [] {
    std::vector<Reader> all;
    for (const Group& g : Groups()) all.insert(all.end(), g.readers.begin(), g.readers.end());
#define RECORD_NAME(cls) game::cls::kName,
    constexpr std::string_view kOrder[] = {MSGPROTO_ALL_RECORDS(RECORD_NAME)};
#undef RECORD_NAME
    // Inputs and seeds pick a class by its place here, so a missing, extra or misplaced group
    // traps.
    Check(std::ranges::equal(all, kOrder, {}, &Reader::record));
    return all;
  }();
  return readers;
}

}  // namespace fuzz_records

// The dispatcher's line for a record it refuses for a figure that the record's declaration does
// not allow, as the tests of the handlers that never see it look for it.
#pragma once
#include <string>
#include <string_view>

#include "game/login_res/common/msgid.h"

namespace test_support {

// "Recv out-of-range record\tID\tNAME\tCLASS\tBROKEN", where broken names the field and what is
// wrong with it ("CProtoAllianceMember.PowerVal -5 is out of range (0..)").
template <class Rec>
std::string OutOfRangeLine(int id, std::string_view broken) {
  return "Recv out-of-range record\t" + std::to_string(id) + "\t" + game::g_fnMsgID2Str(id) + "\t" +
         std::string(Rec::kName) + "\t" + std::string(broken);
}

}  // namespace test_support

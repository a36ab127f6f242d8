// The fault relay of tools/fault_relay under the tests' own namespace.
#pragma once
#include "tools/fault_relay/fault_relay.h"

namespace test_support {
using fault_relay::FaultRelay;
}  // namespace test_support

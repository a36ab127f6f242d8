// A 128-bit integer for products of 64-bit values that must not overflow (costs, march times,
// stamina units). `__extension__` keeps -Wpedantic quiet about the compiler extension.
#pragma once

namespace engine {

__extension__ typedef __int128 Int128;

}  // namespace engine

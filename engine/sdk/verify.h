// The verify answer of the login handshake: a keyed hash of the server's verify id. The client's
// login SDK and the local server compute it with the same key, which is configuration of both
// (never built in, never a user setting). docs/protocol.md gives the function.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

using VerifyKey = std::array<uint8_t, 16>;

// The key from its text form, 32 hexadecimal digits; none for any other text.
std::optional<VerifyKey> ParseVerifyKey(std::string_view hex);

// SipHash-2-4 of the 8 bytes given, under the key.
uint64_t SipHash24(const VerifyKey& key, const uint8_t* data, std::size_t size);

// The low 32 bits of SipHash-2-4 over the verify id's four little-endian bytes.
uint32_t VerifyAnswer(const VerifyKey& key, uint32_t verify_id);

}  // namespace engine

/*
 * Turns a hexadecimal key and a verify id into the login answer, using the keyed hash SipHash-2-4.
 */
#include "engine/sdk/verify.h"

namespace engine {

namespace {

uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// Reads the lowest byte first on any machine: bytes 01 02 followed by zeros give 0x0201, or 513.
uint64_t Load64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<VerifyKey> ParseVerifyKey(std::string_view hex) {
  VerifyKey key{};
  // The exact length check keeps the digit indexes below in range. Each pair makes one byte: "7f"
  // is 7 * 16 + 15 = 127.
  if (hex.size() != key.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int hi = HexDigit(hex[2 * i]);
    const int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    key[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return key;
}

uint64_t SipHash24(const VerifyKey& key, const uint8_t* data, std::size_t size) {
  const uint64_t k0 = Load64(key.data());
  const uint64_t k1 = Load64(key.data() + 8);
  uint64_t v0 = 0x736f6d6570736575ull ^ k0;
  uint64_t v1 = 0x646f72616e646f6dull ^ k1;
  uint64_t v2 = 0x6c7967656e657261ull ^ k0;
  uint64_t v3 = 0x7465646279746573ull ^ k1;
  auto round = [&] {
    v0 += v1; v1 = Rotl(v1, 13); v1 ^= v0; v0 = Rotl(v0, 32);
    v2 += v3; v3 = Rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = Rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = Rotl(v1, 17); v1 ^= v2; v2 = Rotl(v2, 32);
  };
  const std::size_t whole = size - size % 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    const uint64_t m = Load64(data + i);
    v3 ^= m;
    round();
    round();
    v0 ^= m;
  }
  // The final block holds the size in its top byte and up to seven leftover bytes below it. A
  // four-byte id has no whole block, so this is the only one hashed.
  uint64_t last = static_cast<uint64_t>(size & 0xff) << 56;
  for (std::size_t i = 0; i < size % 8; ++i) last |= static_cast<uint64_t>(data[whole + i]) << (8 * i);
  v3 ^= last;
  round();
  round();
  v0 ^= last;
  v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) round();
  return v0 ^ v1 ^ v2 ^ v3;
}

uint32_t VerifyAnswer(const VerifyKey& key, uint32_t verify_id) {
  // The id is split low byte first, so the answer doesn't depend on the machine's byte order. Only
  // the low 32 bits of the hash are returned.
  const uint8_t bytes[4] = {static_cast<uint8_t>(verify_id), static_cast<uint8_t>(verify_id >> 8),
                            static_cast<uint8_t>(verify_id >> 16), static_cast<uint8_t>(verify_id >> 24)};
  return static_cast<uint32_t>(SipHash24(key, bytes, sizeof bytes));
}

}  // namespace engine

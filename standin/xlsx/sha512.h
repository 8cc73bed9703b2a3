// SHA-512, for the salted password hashes of protected sheets and workbooks, computed by
// the system's cryptography provider (BCrypt).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using Sha512Digest = std::array<std::uint8_t, 64>;

// Throws std::runtime_error when the provider fails, which a working system never does.
Sha512Digest Sha512(std::string_view bytes);

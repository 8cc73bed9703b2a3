// SHA-512, for the salted password hashes of protected sheets and workbooks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using Sha512Digest = std::array<std::uint8_t, 64>;

Sha512Digest Sha512(std::string_view bytes);

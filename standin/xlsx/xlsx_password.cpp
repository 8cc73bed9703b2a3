/*
 * Turns protection passwords into the hashes a workbook file stores, and checks a typed password
 * against them. A new hash uses a 16-byte salt and SHA-512 over the salt plus the UTF-16LE
 * password. It then runs kSpinCount rounds, each hashing the previous digest with the round
 * number, and stores the salt and the result as base64. The legacy routine folds the characters
 * into a 15-bit value printed as four hex digits. Matching prefers the salted hash when one is
 * present.
 */
#include "xlsx/xlsx_password.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "xlsx/sha512.h"

namespace {

constexpr std::uint32_t kSpinCount = 100000;
constexpr const wchar_t* kAlgorithm = L"SHA-512";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard base64 with '=' padding, four characters per three bytes; e.g. the bytes "Ma" give n =
// 0x4D6100 and the text "TWE=".
std::wstring Base64(std::string_view bytes) {
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Decoded bytes are appended to out, and decoding stops at the first '='. For "TWE=", 'M' comes
// out after the second character and 'a' after the third. n loses its high bits past 32, but only
// its low bits are read.
bool FromBase64(const std::wstring& text, std::string& out) {
    std::uint32_t n = 0;
    int bits = 0;
    for (wchar_t c : text) {
        if (c == L'=')
            break;
        const char* at = c < 128 ? std::strchr(kBase64, static_cast<char>(c)) : nullptr;
        // For a zero character strchr would match the table's terminating NUL, so zero is refused
        // explicitly; non-ASCII characters never reach the lookup.
        if (!at || c == 0)
            return false;
        n = n << 6 | static_cast<std::uint32_t>(at - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((n >> bits) & 0xFF);
        }
    }
    return true;
}

std::string Utf16Bytes(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

// H0 = SHA-512(salt + password as UTF-16LE); then spinCount times
// H = SHA-512(H + the round number as 4 little-endian bytes).
std::string IteratedHash(const std::string& salt, const std::wstring& password,
                         std::uint32_t spinCount) {
    Sha512Digest h = Sha512(salt + Utf16Bytes(password));
    // Holds the 64-byte previous digest followed by the 4-byte round number, reused each round.
    std::string buffer(68, '\0');
    for (std::uint32_t i = 0; i < spinCount; ++i) {
        std::copy(h.begin(), h.end(), buffer.begin());
        for (int k = 0; k < 4; ++k)
            buffer[64 + k] = static_cast<char>((i >> (8 * k)) & 0xFF);
        h = Sha512(buffer);
    }
    return std::string(h.begin(), h.end());
}

} // namespace

XlsxPasswordHash XlsxHashPassword(const std::wstring& password) {
    XlsxPasswordHash hash;
    if (password.empty())
        return hash;
    std::string salt(16, '\0');
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&salt[0]), 16,
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
        // No random source: a salt from the clock still keeps equal passwords apart
        // across workbooks most of the time, which is all a salt is for here.
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        // Only the first 8 of the 16 salt bytes come from the counter; the rest stay zero.
        for (int k = 0; k < 8; ++k)
            salt[k] = static_cast<char>((now.QuadPart >> (8 * k)) & 0xFF);
    }
    hash.algorithmName = kAlgorithm;
    hash.saltValue = Base64(salt);
    hash.spinCount = kSpinCount;
    hash.hashValue = Base64(IteratedHash(salt, password, kSpinCount));
    return hash;
}

std::wstring XlsxLegacyPasswordHash(const std::wstring& password) {
    // Each character's low byte, as the older format's files hash them.
    std::uint32_t hash = 0;
    // Characters are folded from last to first, rotating the 15-bit value left by one before each
    // XOR. For "a": 0x61 after the loop, rotated to 0xC2, XOR length 1 gives 0xC3, and XOR 0xCE4B
    // gives "CE88".
    for (std::size_t i = password.size(); i-- > 0;) {
        hash = ((hash >> 14) & 0x01) | ((hash << 1) & 0x7FFF);
        hash ^= static_cast<std::uint32_t>(password[i]) & 0xFF;
    }
    hash = ((hash >> 14) & 0x01) | ((hash << 1) & 0x7FFF);
    hash ^= static_cast<std::uint32_t>(password.size()) & 0xFFFF;
    hash ^= 0xCE4B;
    wchar_t text[8];
    std::swprintf(text, 8, L"%04X", static_cast<unsigned>(hash & 0xFFFF));
    return text;
}

bool XlsxPasswordMatches(const XlsxPasswordHash& hash, const std::wstring& password) {
    if (hash.empty())
        return password.empty();
    if (!hash.hashValue.empty()) {
        std::string salt;
        // Only SHA-512 is recomputed. Another algorithm name, an undecodable salt or a spin count
        // above ten million counts as no match, which bounds the hashing a file can demand.
        if (hash.algorithmName != kAlgorithm || !FromBase64(hash.saltValue, salt) ||
            hash.spinCount > 10000000)
            return false;
        return Base64(IteratedHash(salt, password, hash.spinCount)) == hash.hashValue;
    }
    if (password.empty())
        return false;
    std::wstring legacy = XlsxLegacyPasswordHash(password);
    // Compared without case, so a stored hash with lower-case hex digits still matches.
    return _wcsicmp(legacy.c_str(), hash.legacy.c_str()) == 0;
}

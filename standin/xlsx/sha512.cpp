/*
 * Computes SHA-512 through BCrypt. One algorithm provider is opened on first use and kept for the
 * process. Each call gets a fresh hash object, which HashHandle releases when the call ends.
 */
#include "xlsx/sha512.h"

#include <windows.h>
#include <bcrypt.h>

#include <memory>
#include <stdexcept>

namespace {

struct CloseAlgorithm {
    void operator()(BCRYPT_ALG_HANDLE algorithm) const {
        BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};
struct DestroyHash {
    void operator()(BCRYPT_HASH_HANDLE hash) const { BCryptDestroyHash(hash); }
};
using AlgorithmHandle = std::unique_ptr<void, CloseAlgorithm>;
using HashHandle = std::unique_ptr<void, DestroyHash>;

// Opened once: checking one password hashes a hundred thousand times.
AlgorithmHandle OpenSha512() {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA512_ALGORITHM, nullptr, 0)))
        return nullptr;
    return AlgorithmHandle(algorithm);
}

} // namespace

Sha512Digest Sha512(std::string_view bytes) {
    // A function-local static is initialised once, even when first calls run concurrently. If
    // opening fails, it stays null and every call throws.
    static const AlgorithmHandle algorithm = OpenSha512();
    BCRYPT_HASH_HANDLE created = nullptr;
    if (!algorithm ||
        !BCRYPT_SUCCESS(BCryptCreateHash(algorithm.get(), &created, nullptr, 0, nullptr, 0, 0)))
        throw std::runtime_error("SHA-512 is not available");
    HashHandle hash(created);
    // BCryptHashData takes a non-const pointer but only reads through it.
    auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
    Sha512Digest digest{};
    // The digest array's 64 bytes are exactly SHA-512's output length, which BCryptFinishHash
    // requires as the output size.
    if (!BCRYPT_SUCCESS(BCryptHashData(hash.get(), input, static_cast<ULONG>(bytes.size()), 0)) ||
        !BCRYPT_SUCCESS(BCryptFinishHash(hash.get(), digest.data(), digest.size(), 0)))
        throw std::runtime_error("SHA-512 failed");
    return digest;
}

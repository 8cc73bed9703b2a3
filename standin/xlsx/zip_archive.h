// Reads a zip archive held in memory: the central directory, then each entry on
// demand, stored or deflated, with its CRC checked. Sizes are bounded so that a
// hostile archive cannot make the reader allocate more than it is allowed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

constexpr std::size_t kZipMaxEntries = 10000;
constexpr std::uint64_t kZipMaxEntryBytes = 256u * 1024 * 1024;

class ZipArchive {
  public:
    // Reads the directory of `bytes`, which must outlive the archive.
    bool Open(std::string_view bytes, std::string& error);

    bool Contains(const std::string& name) const;
    // The uncompressed bytes of entry `name` (names as stored, '/' separated).
    bool Extract(const std::string& name, std::string& out, std::string& error) const;

  private:
    struct Entry {
        std::uint16_t method = 0;
        std::uint16_t flags = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t localHeaderOffset = 0;
    };
    std::string_view bytes_;
    std::map<std::string, Entry> entries_;
};

// Builds a zip archive in memory, each entry deflated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZipWriter {
  public:
    bool Add(const std::string& name, std::string_view data, std::string& error);
    // Appends the central directory; the archive is then complete.
    std::string Finish();

  private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t compressedSize = 0;
        std::uint32_t size = 0;
        std::uint32_t localHeaderOffset = 0;
    };
    std::string out_;
    std::vector<Entry> entries_;
};

/*
 * Builds a zip in one string. Each Add deflates an entry, writes its local header and data at
 * once, and remembers what the central directory will need. Finish then appends that directory and
 * the end record and hands the bytes back. Sizes and CRC are known before each header is written,
 * so no data descriptors follow the entries. Finish has to come last.
 */
#include "xlsx/zip_writer.h"

#include <zlib.h>

namespace {

constexpr std::uint16_t kVersionNeeded = 20; // deflate
constexpr std::uint16_t kFlagUtf8Names = 1 << 11;
constexpr std::uint16_t kMethodDeflated = 8;
// 1980-01-01 00:00: the entries carry no meaningful time, and a fixed one makes two
// saves of the same workbook byte-identical.
constexpr std::uint16_t kDosTime = 0;
// The year (counted from 1980) goes in bits 9 and up, the month in bits 5 to 8, and the day in
// bits 0 to 4.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Writes little-endian: Put16(0x1234) appends 0x34 then 0x12, and Put32 writes the low half first.
void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

bool Deflate(std::string_view in, std::string& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    // deflateBound gives enough room for the whole input, so one Z_FINISH call ends the stream.
    // The buffer is then cut to what was written.
    out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return status == Z_STREAM_END;
}

} // namespace

bool ZipWriter::Add(const std::string& name, std::string_view data, std::string& error) {
    // Plain zip (no zip64) holds 32-bit sizes and offsets.
    if (data.size() >= 0xFFFFFFF0u || out_.size() >= 0xFFFFFFF0u - data.size()) {
        error = "the workbook is too large for a zip file";
        return false;
    }
    std::string packed;
    if (!Deflate(data, packed)) {
        error = "compression failed";
        return false;
    }
    Entry e;
    e.name = name;
    e.crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uInt>(data.size()));
    e.compressedSize = static_cast<std::uint32_t>(packed.size());
    e.size = static_cast<std::uint32_t>(data.size());
    e.localHeaderOffset = static_cast<std::uint32_t>(out_.size());
    Put32(out_, 0x04034b50);
    Put16(out_, kVersionNeeded);
    Put16(out_, kFlagUtf8Names);
    Put16(out_, kMethodDeflated);
    Put16(out_, kDosTime);
    Put16(out_, kDosDate);
    Put32(out_, e.crc);
    Put32(out_, e.compressedSize);
    Put32(out_, e.size);
    Put16(out_, static_cast<std::uint32_t>(name.size()));
    // There is no extra field, so the data begins right after the name.
    Put16(out_, 0);
    out_ += name;
    out_ += packed;
    entries_.push_back(std::move(e));
    return true;
}

std::string ZipWriter::Finish() {
    std::uint32_t directoryOffset = static_cast<std::uint32_t>(out_.size());
    // Each directory entry repeats its local header's fields and adds the offset where that header
    // starts.
    for (const Entry& e : entries_) {
        Put32(out_, 0x02014b50);
        Put16(out_, kVersionNeeded);
        Put16(out_, kVersionNeeded);
        Put16(out_, kFlagUtf8Names);
        Put16(out_, kMethodDeflated);
        Put16(out_, kDosTime);
        Put16(out_, kDosDate);
        Put32(out_, e.crc);
        Put32(out_, e.compressedSize);
        Put32(out_, e.size);
        Put16(out_, static_cast<std::uint32_t>(e.name.size()));
        Put16(out_, 0); // extra
        Put16(out_, 0); // comment
        Put16(out_, 0); // disk
        Put16(out_, 0); // internal attributes
        Put32(out_, 0); // external attributes
        Put32(out_, e.localHeaderOffset);
        out_ += e.name;
    }
    std::uint32_t directorySize = static_cast<std::uint32_t>(out_.size()) - directoryOffset;
    // The end record has no comment, so it is the last 22 bytes, the position ZipArchive::Open
    // tries first. Entry counts are given both for this disk and in total.
    Put32(out_, 0x06054b50);
    Put16(out_, 0);
    Put16(out_, 0);
    Put16(out_, static_cast<std::uint32_t>(entries_.size()));
    Put16(out_, static_cast<std::uint32_t>(entries_.size()));
    Put32(out_, directorySize);
    Put32(out_, directoryOffset);
    Put16(out_, 0);
    entries_.clear();
    return std::move(out_);
}

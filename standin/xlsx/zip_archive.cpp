/*
 * Reads a zip held in memory in two stages. Open finds the end-of-directory record from the back
 * of the input, checks its counts and bounds, and fills a map from each entry name to the sizes,
 * CRC, method and local-header offset given in the central directory. Extract later looks a name
 * up there, finds the data behind that entry's local header, copies or inflates it, and checks its
 * CRC. Both stages read the same byte view, so that view must stay valid between the calls.
 */
#include "xlsx/zip_archive.h"

#include <zlib.h>

namespace {

constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint16_t kFlagEncrypted = 1;

// Reads little-endian, as zip stores every field: the bytes 0x34 0x12 give 0x1234. Callers check
// bounds first.
std::uint16_t Read16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t Read32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(Read16(b, at)) | static_cast<std::uint32_t>(Read16(b, at + 2))
                                                           << 16;
}

// Inflates a raw deflate stream (no zlib header, hence the negative window bits) into a buffer of
// exactly the declared size. It fails unless the stream ends having produced exactly that many
// bytes.
bool Inflate(std::string_view in, std::uint64_t expected, std::string& out, std::string& error) {
    out.assign(static_cast<std::size_t>(expected), '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        error = "the decompressor could not start";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    // One spare byte of room tells an entry longer than declared from an exact one.
    char spare = 0;
    z.next_out = reinterpret_cast<Bytef*>(out.empty() ? &spare : &out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    // The buffer filled before the stream ended. One more byte either shows that the entry is
    // longer than declared or lets inflate reach the end of the stream.
    if (status != Z_STREAM_END && z.avail_out == 0 && out.size() > 0) {
        z.next_out = reinterpret_cast<Bytef*>(&spare);
        z.avail_out = 1;
        status = inflate(&z, Z_FINISH);
    }
    std::uint64_t produced = z.total_out;
    inflateEnd(&z);
    // This is checked before the status, so an entry that overflows the buffer is reported as a
    // size mismatch rather than as truncated data.
    if (produced > expected) {
        error = "an entry's size differs from its directory entry";
        return false;
    }
    if (status != Z_STREAM_END) {
        error = status == Z_DATA_ERROR ? "damaged compressed data" : "truncated compressed data";
        return false;
    }
    if (produced != expected) {
        error = "an entry's size differs from its directory entry";
        return false;
    }
    return true;
}

} // namespace

bool ZipArchive::Open(std::string_view bytes, std::string& error) {
    bytes_ = bytes;
    entries_.clear();
    if (bytes.size() < kEndOfDirectorySize) {
        error = "not a zip file (too short)";
        return false;
    }
    // The end record sits at the end, after a comment of at most 65535 bytes.
    std::size_t lowest =
        bytes.size() > kEndOfDirectorySize + 65535 ? bytes.size() - kEndOfDirectorySize - 65535 : 0;
    std::size_t end = std::string_view::npos;
    // Walks backward from the last offset where a 22-byte record fits, down to and including
    // `lowest`. A signature counts only when its comment length makes the record end exactly at
    // the end of the input, so signature bytes inside a comment are passed over. For example, in a
    // 1000-byte file with no comment the record is found at 978.
    for (std::size_t at = bytes.size() - kEndOfDirectorySize + 1; at-- > lowest;) {
        if (Read32(bytes, at) == kEndOfDirectorySignature &&
            at + kEndOfDirectorySize + Read16(bytes, at + 20) == bytes.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string_view::npos) {
        error = "not a zip file, or a truncated one (no end of central directory)";
        return false;
    }
    std::size_t count = Read16(bytes, end + 10);
    std::uint64_t directorySize = Read32(bytes, end + 12);
    std::uint64_t directoryOffset = Read32(bytes, end + 16);
    // All-ones values in these fields mean that the real values live in zip64 records.
    if (count == 0xFFFF || directoryOffset == 0xFFFFFFFF) {
        error = "zip64 archives are not supported";
        return false;
    }
    if (count > kZipMaxEntries) {
        error = "too many zip entries";
        return false;
    }
    // Both values come from 32-bit fields, so their sum cannot overflow. Keeping the sum at or
    // below the end record also keeps every read below inside the input.
    if (directoryOffset + directorySize > end) {
        error = "truncated zip file (central directory out of bounds)";
        return false;
    }
    std::size_t at = static_cast<std::size_t>(directoryOffset);
    std::size_t directoryEnd = at + static_cast<std::size_t>(directorySize);
    for (std::size_t i = 0; i < count; ++i) {
        // The fixed 46 bytes are checked before any field is read.
        if (at + kDirectoryEntrySize > directoryEnd ||
            Read32(bytes, at) != kDirectoryEntrySignature) {
            error = "damaged zip central directory";
            return false;
        }
        Entry e;
        e.flags = Read16(bytes, at + 8);
        e.method = Read16(bytes, at + 10);
        e.crc = Read32(bytes, at + 16);
        e.compressedSize = Read32(bytes, at + 20);
        e.size = Read32(bytes, at + 24);
        std::size_t nameLength = Read16(bytes, at + 28);
        std::size_t extraLength = Read16(bytes, at + 30);
        std::size_t commentLength = Read16(bytes, at + 32);
        e.localHeaderOffset = Read32(bytes, at + 42);
        std::size_t next = at + kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (next > directoryEnd) {
            error = "damaged zip central directory";
            return false;
        }
        std::string name(bytes.substr(at + kDirectoryEntrySize, nameLength));
        // If a name appears twice, the later entry is kept.
        entries_[name] = e;
        at = next;
    }
    return true;
}

bool ZipArchive::Contains(const std::string& name) const {
    return entries_.count(name) != 0;
}

bool ZipArchive::Extract(const std::string& name, std::string& out, std::string& error) const {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        error = "missing zip entry " + name;
        return false;
    }
    const Entry& e = found->second;
    auto fail = [&](const char* why) {
        error = std::string(why) + " (" + name + ")";
        return false;
    };
    if (e.flags & kFlagEncrypted)
        return fail("encrypted zip entry");
    // This is checked before anything is allocated, so a declared size can drive an allocation
    // only up to this bound.
    if (e.size > kZipMaxEntryBytes || e.compressedSize > kZipMaxEntryBytes)
        return fail("zip entry too large");
    std::uint64_t header = e.localHeaderOffset;
    if (header + kLocalHeaderSize > bytes_.size() ||
        Read32(bytes_, static_cast<std::size_t>(header)) != kLocalHeaderSignature)
        return fail("damaged zip entry header");
    // The local header's own name and extra lengths are used, because its extra field may differ
    // in length from the one in the directory. Its sizes and CRC are not read.
    std::uint64_t data = header + kLocalHeaderSize +
                         Read16(bytes_, static_cast<std::size_t>(header + 26)) +
                         Read16(bytes_, static_cast<std::size_t>(header + 28));
    if (data + e.compressedSize > bytes_.size())
        return fail("truncated zip entry");
    std::string_view packed =
        bytes_.substr(static_cast<std::size_t>(data), static_cast<std::size_t>(e.compressedSize));
    if (e.method == kMethodStored) {
        if (e.compressedSize != e.size)
            return fail("damaged stored zip entry");
        out.assign(packed.data(), packed.size());
    } else if (e.method == kMethodDeflated) {
        std::string why;
        if (!Inflate(packed, e.size, out, why))
            return fail(why.c_str());
    } else {
        return fail("unsupported zip compression method");
    }
    // The CRC is taken over the output, so it covers stored entries too. Sizes are at most the
    // bound above, which fits the uInt length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
    if (crc != e.crc)
        return fail("zip entry CRC mismatch");
    return true;
}

// PNG encoding with "stored" deflate blocks: CRC-32 for chunks, Adler-32 for the zlib stream.
#include "platform/sdl/PngWriter.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

namespace eng::sdl {

namespace {

// Table-driven CRC-32 that takes one byte per step. The inversion on entry undoes the one on
// return, so passing an earlier result as crc continues that checksum over further bytes; the
// default 0 starts a new one.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Each of the eight steps shifts out the lowest bit and folds the polynomial in when
            // that bit was 1, so t[i] holds the effect of a whole byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Appends the most significant byte first, the order PNG uses for lengths, sizes and checksums,
// whatever the machine's own order.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
    put32(out, std::uint32_t(body.size()));
    // The checksum covers the type and the body but not the length, so the start is noted after
    // the length is written.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(&out[start], out.size() - start));
}

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> raw;
    std::size_t rowBytes = std::size_t(width) * 4;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        // Each row gets a filter byte in front, so a row takes width * 4 + 1 bytes in raw.
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba + y * rowBytes, rgba + (y + 1) * rowBytes);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t pos = 0;
    // A stored block's length has 16 bits, so raw is cut into pieces of at most 65535 bytes. A 100
    // x 200 image gives 401 * 200 = 80200 bytes: one block of 65535, then a last one of 14665.
    // Testing at the end of the loop still writes one final block when raw is empty.
    do {
        std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, unlike the PNG fields, and is followed by its
        // complement: 14665 is 0x3949, written 49 39 B6 C6.
        z.push_back(std::uint8_t(len));
        z.push_back(std::uint8_t(len >> 8));
        z.push_back(std::uint8_t(~len));
        z.push_back(std::uint8_t(~len >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Adler-32 runs over the uncompressed rows, filter bytes included, not over the block headers.
    // Reducing both sums at every byte keeps them below 65521, so they can't overflow and each
    // fits its 16-bit half.
    std::uint32_t s1 = 1, s2 = 0;
    for (std::uint8_t b : raw) {
        s1 = (s1 + b) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    put32(z, (s2 << 16) | s1);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, std::uint32_t(width));
    put32(ihdr, std::uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    auto bytes = encodePng(width, height, rgba);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::error("screenshot: cannot write " + path);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a short write. Its
    // result counts too, because buffered bytes may only reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) Log::error("screenshot: write failed for " + path);
    return ok;
}

// Undoes encodePng: collects the IDAT bodies, joins their stored blocks and strips the filter
// bytes. Width and height may already be set when a later step fails, so the empty result is the
// sign of failure.
std::vector<std::uint8_t> decodeStoredPng(const std::vector<std::uint8_t>& file, int& width,
                                          int& height) {
    width = height = 0;
    if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return {};
    std::vector<std::uint8_t> z;
    std::size_t p = 8;
    // 12 is what a chunk needs besides its body: 4 bytes each of length, type and checksum.
    while (p + 12 <= file.size()) {
        std::uint32_t len = get32(&file[p]);
        if (p + 12 + len > file.size()) return {};
        const char* type = reinterpret_cast<const char*>(&file[p + 4]);
        const std::uint8_t* body = &file[p + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && len >= 8) {
            width = int(get32(body));
            height = int(get32(body + 4));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            z.insert(z.end(), body, body + len);
        }
        p += 12 + len;
    }
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header that encodePng puts before the first block.
    std::size_t q = 2;
    while (q + 5 <= z.size()) {
        bool last = z[q] & 1;
        std::size_t len = z[q + 1] | (z[q + 2] << 8);
        q += 5;
        if (q + len > z.size()) return {};
        raw.insert(raw.end(), z.begin() + long(q), z.begin() + long(q + len));
        q += len;
        // Stops at the block marked last, so the four Adler-32 bytes after it aren't taken for
        // another block header.
        if (last) break;
    }
    std::size_t rowBytes = std::size_t(width) * 4;
    // Without an IHDR both sizes are still 0 and are refused here. The exact size match guarantees
    // that the row copies below stay inside raw.
    if (width <= 0 || height <= 0 || raw.size() != (rowBytes + 1) * height) return {};
    std::vector<std::uint8_t> out;
    out.reserve(rowBytes * height);
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), raw.begin() + long(y * (rowBytes + 1) + 1),
                   raw.begin() + long((y + 1) * (rowBytes + 1)));
    return out;
}

}  // namespace eng::sdl

// PNG encoding with "stored" deflate blocks: CRC-32 for chunks, Adler-32 for the zlib stream.
#include "art/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

namespace eng::art {

namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::uint8_t* out, std::uint32_t v) {
    out[0] = std::uint8_t(v >> 24);
    out[1] = std::uint8_t(v >> 16);
    out[2] = std::uint8_t(v >> 8);
    out[3] = std::uint8_t(v);
}

// Writes a chunk whose body is given in pieces, keeping its CRC as it goes.
class ChunkWriter {
  public:
    ChunkWriter(const PngSink& sink, const char* type, std::size_t length) : mSink(sink) {
        std::uint8_t head[8];
        put32(head, std::uint32_t(length));
        std::memcpy(head + 4, type, 4);
        mSink(head, 8);
        mCrc = crc32(head + 4, 4);
    }
    void put(const std::uint8_t* data, std::size_t n) {
        mCrc = crc32(data, n, mCrc);
        mSink(data, n);
    }
    void finish() {
        std::uint8_t tail[4];
        put32(tail, mCrc);
        mSink(tail, 4);
    }

  private:
    const PngSink& mSink;
    std::uint32_t mCrc = 0;
};

std::uint32_t get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

}  // namespace

void encodePng(int width, int height, const std::uint8_t* rgba, const PngSink& sink) {
    // Streamed a stored block at a time: a screenshot never exists twice in memory.
    const std::size_t rowBytes = std::size_t(width) * 4, rawSize = (rowBytes + 1) * height;
    const std::size_t blocks = std::max<std::size_t>(1, (rawSize + 65534) / 65535);
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    sink(kSignature, 8);

    std::uint8_t ihdr[13];
    put32(ihdr, std::uint32_t(width));
    put32(ihdr + 4, std::uint32_t(height));
    const std::uint8_t format[5] = {8, 6, 0, 0, 0};  // 8-bit RGBA, no interlace
    std::memcpy(ihdr + 8, format, 5);
    ChunkWriter header(sink, "IHDR", 13);
    header.put(ihdr, 13);
    header.finish();

    ChunkWriter data(sink, "IDAT", 2 + blocks * 5 + rawSize + 4);
    const std::uint8_t zlibHead[2] = {0x78, 0x01};
    data.put(zlibHead, 2);
    std::vector<std::uint8_t> block;
    block.reserve(5 + 65535);
    std::uint32_t s1 = 1, s2 = 0;
    std::size_t pos = 0;  // in the filtered rows: a 0 (filter: none) before every row
    do {
        const std::size_t len = std::min<std::size_t>(65535, rawSize - pos);
        const bool last = pos + len == rawSize;
        block.assign({std::uint8_t(last ? 1 : 0), std::uint8_t(len), std::uint8_t(len >> 8),
                      std::uint8_t(~len), std::uint8_t(~len >> 8)});
        for (std::size_t end = pos + len; pos < end;) {
            const std::size_t row = pos / (rowBytes + 1), col = pos % (rowBytes + 1);
            if (col == 0) {
                block.push_back(0);
                ++pos;
                continue;
            }
            const std::size_t n = std::min(end - pos, rowBytes + 1 - col);
            const std::uint8_t* from = rgba + row * rowBytes + (col - 1);
            block.insert(block.end(), from, from + n);
            pos += n;
        }
        for (std::size_t i = 5; i < block.size(); ++i) {
            s1 = (s1 + block[i]) % 65521;
            s2 = (s2 + s1) % 65521;
        }
        data.put(block.data(), block.size());
    } while (pos < rawSize);
    std::uint8_t adler[4];
    put32(adler, (s2 << 16) | s1);
    data.put(adler, 4);
    data.finish();

    ChunkWriter end(sink, "IEND", 0);
    end.finish();
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> out;
    encodePng(width, height, rgba, [&](const std::uint8_t* data, std::size_t n) {
        out.insert(out.end(), data, data + n);
    });
    return out;
}

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::error("screenshot: cannot write " + path);
        return false;
    }
    bool ok = true;
    encodePng(width, height, rgba, [&](const std::uint8_t* data, std::size_t n) {
        ok = ok && std::fwrite(data, 1, n, f) == n;
    });
    ok = std::fclose(f) == 0 && ok;
    if (!ok) Log::error("screenshot: write failed for " + path);
    return ok;
}

std::vector<std::uint8_t> decodeStoredPng(const std::vector<std::uint8_t>& file, int& width,
                                          int& height) {
    width = height = 0;
    if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return {};
    std::vector<std::uint8_t> z;
    std::size_t p = 8;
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
    std::size_t q = 2;
    while (q + 5 <= z.size()) {
        bool last = z[q] & 1;
        std::size_t len = z[q + 1] | (z[q + 2] << 8);
        q += 5;
        if (q + len > z.size()) return {};
        raw.insert(raw.end(), z.begin() + long(q), z.begin() + long(q + len));
        q += len;
        if (last) break;
    }
    std::size_t rowBytes = std::size_t(width) * 4;
    if (width <= 0 || height <= 0 || raw.size() != (rowBytes + 1) * height) return {};
    std::vector<std::uint8_t> out;
    out.reserve(rowBytes * height);
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), raw.begin() + long(y * (rowBytes + 1) + 1),
                   raw.begin() + long((y + 1) * (rowBytes + 1)));
    return out;
}

}  // namespace eng::art

// Writes RGBA pixels as a PNG file (uncompressed deflate blocks; no library needed).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::art {

// Receives the encoded file piece by piece.
using PngSink = std::function<void(const std::uint8_t* data, std::size_t n)>;

// Encodes straight-alpha RGBA bytes (row-major, width * 4 per row) as a PNG image.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba);
// The same bytes, handed to the sink in pieces of at most a deflate block.
void encodePng(int width, int height, const std::uint8_t* rgba, const PngSink& sink);
// Returns false (and logs) when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

// Reads back a PNG this encoder wrote (stored blocks only); for tests. Empty on failure.
std::vector<std::uint8_t> decodeStoredPng(const std::vector<std::uint8_t>& file, int& width,
                                          int& height);

}  // namespace eng::art

// Writes RGBA pixels as a PNG file (uncompressed deflate blocks; no library needed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng::sdl {

// Encodes straight-alpha RGBA bytes (row-major, width * 4 per row) as a PNG image.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba);
// Returns false (and logs) when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

// Reads back a PNG this encoder wrote (stored blocks only); for tests. Empty on failure.
std::vector<std::uint8_t> decodeStoredPng(const std::vector<std::uint8_t>& file, int& width,
                                          int& height);

}  // namespace eng::sdl

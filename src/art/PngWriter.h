// Writes RGBA pixels as a compressed PNG file through libpng, and reads one back for tests.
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
// The same bytes, handed to the sink in pieces as libpng produces them. False when libpng
// gives up (out of memory).
bool encodePng(int width, int height, const std::uint8_t* rgba, const PngSink& sink);
// Returns false (and logs) when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

// Decodes any PNG file to straight-alpha RGBA bytes; for tests. Empty on failure.
std::vector<std::uint8_t> decodePng(const std::vector<std::uint8_t>& file, int& width, int& height);

}  // namespace eng::art

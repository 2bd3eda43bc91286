// Reading the game's own JSON files without trusting them: a value nested deeper than any
// file of ours is refused before anything copies, compares or prints it (each of those takes
// a stack frame per level), and every number is checked against the range the game can hold.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// No file of the game nests more than six levels deep.
inline constexpr int kMaxJsonDepth = 16;

// A count kept in a file (matches, hands, points): far above what anybody plays, and far
// enough below the limits of the types that hold it that it can go on growing.
inline constexpr std::int64_t kLargestCount = 1'000'000'000;

// `text` as JSON, or a discarded value when it is not JSON or nests deeper than kMaxJsonDepth
// (`error` says which).
nlohmann::json parseBoundedJson(const std::string& text, std::string* error);

// A number in a file that is not a whole number from its range.
struct NumberOutOfRange : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole number `j` from `min` to `max`; throws NumberOutOfRange (naming `what`) for
// anything else: a fraction, 1e30, a number past the range, a value that is not a number.
std::int64_t wholeNumberIn(const nlohmann::json& j, std::int64_t min, std::int64_t max,
                           const std::string& what);
// The member `key` of `object` as such a number (nlohmann's out_of_range when it is missing).
std::int64_t wholeNumberAt(const nlohmann::json& object, const char* key, std::int64_t min,
                           std::int64_t max);

// The on-disk form of the preference store: a JSON object that keeps every value's type.
#include "shell/PreferenceFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/StdCompat.h"
#include "shell/BoundedJson.h"

namespace {

using nlohmann::json;

// Turns the preference map into JSON text and back without losing a value's type or bits. Each
// value is written as an object with one member whose name is its type, such as {"int": 3}, and
// decodeValue() picks the reader by that name. What JSON cannot hold goes in as a string: text
// that is not UTF-8 as hex, and NaN and the infinities under names of their own. Decoding is all
// or nothing: one bad entry rejects the whole file with a reason.
constexpr const char* kFormatName = "twentynine-preferences";
// decodePreferences() accepts this number only, so raising it makes files already written
// unreadable unless the old version is handled there too.
constexpr int kFormatVersion = 1;

// Lets the library judge: dump() throws on a string that is not valid UTF-8. encodePreferences()
// asks this first, so that its own dump() does not throw.
bool isValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Read as unsigned: a plain char may be negative from 0x80 up, and the shift would then index
    // before the digits. The byte 0xe9 gives "e9".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops quietly at the first character that is not a digit, so "4g" would read
        // as 4; the end check refuses it.
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// The shortest decimal that reads back as this float keeps the file readable ("0.75", not
// "0.75000000000000000"); when going through a double would round it differently, the exact
// double of the float is written instead.
json encodeFloat(float value) {
    if (std::isnan(value)) {
        // The sign and payload of a NaN are kept too: "nan:7fc00001".
        char bits[16];
        std::snprintf(bits, sizeof bits, "nan:%08x",
                      static_cast<unsigned>(eng::compat::bitCast<std::uint32_t>(value)));
        return bits;
    }
    // JSON has no infinity, and the library would write null for it.
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    auto [end, ec] = eng::compat::toChars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        const double shortest = std::strtod(std::string(buffer, end).c_str(), nullptr);
        // The sign is compared apart because -0.0 == 0.0. For 0.1f the shortest text "0.1" reads
        // back as the same float, so 0.1 is written and not 0.10000000149011612.
        if (static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value))
            return shortest;
    }
    return static_cast<double>(value);
}

std::optional<float> decodeFloat(const json& value) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // Four characters of prefix and the eight hex digits that encodeFloat() writes.
        if (s.size() == 12 && s.compare(0, 4, "nan:") == 0) {
            std::uint32_t bits = 0;
            auto [end, ec] = std::from_chars(s.data() + 4, s.data() + s.size(), bits, 16);
            const float f = eng::compat::bitCast<float>(bits);
            // The digits must spell a NaN: "nan:3f800000" holds the bits of 1.0 and is refused.
            if (ec == std::errc() && end == s.data() + s.size() && std::isnan(f)) return f;
        }
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // From here on a double would round to infinity: not a float that we wrote.
    constexpr double kOverflow = 0x1.ffffffp+127;
    if (!std::isfinite(d) || std::fabs(d) >= kOverflow) return std::nullopt;
    // Between the largest float and the overflow point it rounds to the largest float.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::fabs(d) > kLargest)
        return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

std::optional<std::int32_t> decodeInt(const json& value) {
    // Must come before the signed case, because is_number_integer() is true for unsigned numbers
    // as well: 18446744073709551615 read as int64 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() ||
            i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    // A number written with a fraction, even 3.0, is not taken as an int.
    return std::nullopt;
}

std::optional<eng::PreferenceValue> decodeValue(const json& entry) {
    // Exactly one member, so that the type is never in doubt: an empty object or one with two
    // types is refused.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    if (type == "int") {
        if (auto i = decodeInt(value)) return *i;
    } else if (type == "float") {
        if (auto f = decodeFloat(value)) return *f;
    } else if (type == "text") {
        if (value.is_string()) return value.get<std::string>();
    } else if (type == "textHex") {
        if (value.is_string())
            if (auto bytes = fromHex(value.get<std::string>())) return *bytes;
    }
    return std::nullopt;
}

std::optional<PreferenceMap> reject(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string encodePreferences(const PreferenceMap& values, std::string* warning) {
    json entries = json::object();
    for (const auto& [key, value] : values) {
        // One bad key costs only its own entry; the rest are still written. The warning shows the
        // key in hex because its bytes are not readable text.
        if (!isValidUtf8(key)) {
            if (warning) *warning = "key left out (not UTF-8): " + toHex(key);
            continue;
        }
        json entry;
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            entry["float"] = encodeFloat(*f);
        } else {
            // Whatever is neither int nor float must be text here; std::get throws if the variant
            // holds something else, so a new type needs its own branch, and one in decodeValue().
            const auto& text = std::get<std::string>(value);
            if (isValidUtf8(text))
                entry["text"] = text;
            else
                entry["textHex"] = toHex(text);
        }
        entries[key] = std::move(entry);
    }
    json root = {
        {"format", kFormatName}, {"version", kFormatVersion}, {"values", std::move(entries)}};
    return root.dump(2) + "\n";
}

std::optional<PreferenceMap> decodePreferences(const std::string& text, std::string* error) {
    std::string notJson;
    const json root = parseBoundedJson(text, &notJson);
    if (root.is_discarded()) return reject(error, notJson);
    if (!root.is_object()) return reject(error, "not a JSON object");
    auto format = root.find("format");
    if (format == root.end() || *format != kFormatName)
        return reject(error, "not a preference file (no \"format\")");
    auto version = root.find("version");
    // The integer test matters because the library compares numbers by value, and 1.0 would equal
    // 1.
    if (version == root.end() || !version->is_number_integer() || *version != kFormatVersion)
        return reject(error, "unknown version");
    auto entries = root.find("values");
    if (entries == root.end() || !entries->is_object())
        return reject(error, "no \"values\" object");
    PreferenceMap values;
    for (const auto& [key, entry] : entries->items()) {
        auto value = decodeValue(entry);
        // Values read so far are dropped with the local map, so the caller never sees half a file.
        if (!value) return reject(error, "bad value for key " + eng::quoteForLog(key));
        values.emplace(key, std::move(*value));
    }
    return values;
}

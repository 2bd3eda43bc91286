// Reading the game's own JSON files without trusting them (see BoundedJson.h).
#include "shell/BoundedJson.h"

using nlohmann::json;

json parseBoundedJson(const std::string& text, std::string* error) {
    bool tooDeep = false;
    // The parser itself keeps its levels on the heap; only what comes after it recurses.
    auto watchDepth = [&](int depth, json::parse_event_t event, json&) {
        // The outermost value starts at depth 0, so 16 nested levels pass and the start of a 17th
        // sets the flag.
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            tooDeep = true;
        return !tooDeep;
    };
    json j = json::parse(text, watchDepth, /*allow_exceptions=*/false);
    // Tested before the syntax result, so text that is both too deep and malformed is reported as
    // too deep.
    if (tooDeep) {
        if (error) *error = "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
        return json(json::value_t::discarded);
    }
    if (j.is_discarded() && error) *error = "not JSON";
    return j;
}

std::int64_t wholeNumberIn(const json& j, std::int64_t min, std::int64_t max,
                           const std::string& what) {
    bool inRange = false;
    std::int64_t value = 0;
    // The parser stores whole numbers without a minus sign as unsigned; a fraction or 1e30 is a
    // float, enters neither branch and is thrown out below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        // Compared as unsigned before the cast: 2^64 - 1 would turn into -1 and could pass a range
        // of -5 to 5. A negative `max` is ruled out first, since its own cast would make it huge.
        inRange = max >= 0 && u <= std::uint64_t(max) && std::int64_t(u) >= min;
        value = std::int64_t(u);
    } else if (j.is_number_integer()) {
        value = j.get<std::int64_t>();
        inRange = value >= min && value <= max;
    }
    if (!inRange)
        throw NumberOutOfRange(what + " " + j.dump() + " is not a whole number from " +
                               std::to_string(min) + " to " + std::to_string(max));
    return value;
}

std::int64_t wholeNumberAt(const json& object, const char* key, std::int64_t min,
                           std::int64_t max) {
    return wholeNumberIn(object.at(key), min, max, std::string("\"") + key + "\"");
}

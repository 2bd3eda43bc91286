// The on-disk form of the preference store: a JSON object that keeps every value's type.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"

using PreferenceMap = std::map<std::string, eng::PreferenceValue>;

// {"format": "twentynine-preferences", "version": 1, "values": {"coins": {"text": "1000"},
//  "bgTheme": {"int": 2}, "sfxVolume": {"float": 1.0}}}. Floats read back bit for bit
// (non-finite ones are written as "inf", "-inf" and "nan:<bits>"); texts that are not valid
// UTF-8 are written as {"textHex": "..."}. Keys that are not valid UTF-8 cannot be written and
// are left out (reported in `warning`).
std::string encodePreferences(const PreferenceMap& values, std::string* warning = nullptr);

// The values of a file written by encodePreferences, or nothing (with the reason in `error`)
// when the text is not such a file: not JSON, another shape, or a value of the wrong type.
std::optional<PreferenceMap> decodePreferences(const std::string& text,
                                               std::string* error = nullptr);

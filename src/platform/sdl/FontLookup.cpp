// fontconfig's best match for a family, kept only when it is that family at that weight.
#include "platform/sdl/FontLookup.h"

#ifdef __EMSCRIPTEN__

namespace eng::sdl {

// A page carries its faces at the packaged place; there is no fontconfig to ask.
std::string findFontFile(const std::string&, bool) {
    // Reached from fileOf only when the packaged file is absent; the empty path tells Fonts the
    // face was not found.
    return "";
}

}  // namespace eng::sdl

#else

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace eng::sdl {

std::string findFontFile(const std::string& family, bool bold) {
    if (!FcInit()) return "";
    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return "";
    std::string path;
    FcChar8* foundFamily = nullptr;
    FcChar8* file = nullptr;
    int foundWeight = -1, foundSlant = -1, foundWidth = -1;
    // FcFontMatch returns the nearest font, not necessarily the one asked for, so each property is
    // compared again. With bold wanted (200) and only regular installed (80), the weights differ
    // and path stays empty. The && order also ensures that foundFamily and file are read only
    // after their lookup succeeded. Case is ignored in the family name, and only the first name
    // listed is compared.
    if (FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(foundFamily), family.c_str()) == 0 &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &foundWeight) == FcResultMatch &&
        foundWeight == weight &&
        FcPatternGetInteger(match, FC_SLANT, 0, &foundSlant) == FcResultMatch &&
        foundSlant == FC_SLANT_ROMAN &&
        FcPatternGetInteger(match, FC_WIDTH, 0, &foundWidth) == FcResultMatch &&
        foundWidth == FC_WIDTH_NORMAL &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    // The file string belongs to match, so it is copied into path before this.
    FcPatternDestroy(match);
    return path;
}

}  // namespace eng::sdl

#endif

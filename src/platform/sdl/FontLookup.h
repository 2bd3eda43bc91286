// Which file holds a font face, asked of fontconfig.
#pragma once
#include <string>

namespace eng::sdl {

// The file of `family` in its upright regular or bold face; empty when fontconfig knows no
// such face. A look-alike fontconfig would substitute is refused: the art is measured for
// the face it asks for.
std::string findFontFile(const std::string& family, bool bold);

}  // namespace eng::sdl

// Fonts for the native window's controls, and for a caption the font that fits it into its box
// when the system's face for the table's family is wider than the one the table was drawn in.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string_view>

#include "form/layout.h"

namespace zorvane {

// The height of a font of `points` at `dpi`, as LOGFONT takes it (negative: the character
// height, without the leading).
int FontHeight(double points, UINT dpi);

// A font of the family at that height, its characters of their natural width, or of `width`.
HFONT MakeFont(std::wstring_view family, int height, int width = 0);

// The font for a label's or button's caption at `height`, fitted to `box` in pixels: the
// table's where the text fits its box in the face the system gave; else the first stand-in that
// is installed and fits; else the first face, among the one given and the stand-ins, that fits
// once narrowed; else the table's, cut as it must be. Measured in the face really selected,
// since a missing family is quietly replaced by another.
HFONT CaptionFont(HDC dc, const ControlLayout& c, int height, SIZE box);

}  // namespace zorvane

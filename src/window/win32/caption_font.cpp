#include "window/win32/caption_font.h"

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace zorvane {
namespace {

// Families that stand in when a caption does not fit in the face the system gave for the
// table's, those closest to MS Sans Serif first: Wine's own Tahoma (package fonts-wine), then
// Arial and the free fonts that a Wine without Windows' fonts falls back on.
constexpr std::wstring_view kStandIns[] = {
    L"Microsoft Sans Serif", L"Tahoma", L"Arial", L"Liberation Sans", L"Liberation Sans Narrow",
    L"DejaVu Sans Condensed"};

// A face may be narrowed to this share of its own width at the most.
constexpr int kNarrowestPercent = 75;

// The face the system really gave for `font`, and its average character width.
std::pair<std::wstring, int> FaceOf(HDC dc, HFONT font) {
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  return {face, metrics.tmAveCharWidth};
}

// True when `text`, broken at blanks as a label or button breaks it, fits `box` in `font`.
bool Fits(HDC dc, HFONT font, std::wstring_view text, SIZE box) {
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT needed = {0, 0, box.cx, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, previous);
  return needed.right <= box.cx && needed.bottom <= box.cy;
}

}  // namespace

int FontHeight(double points, UINT dpi) {
  // In hundredths of a point, so that 8.25 points scale without rounding first.
  return -MulDiv(static_cast<int>(points * 100 + 0.5), static_cast<int>(dpi), kPointsPerInch * 100);
}

HFONT MakeFont(std::wstring_view family, int height, int width) {
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  family.substr(0, LF_FACESIZE - 1).copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

HFONT CaptionFont(HDC dc, const ControlLayout& c, int height, SIZE box) {
  const std::wstring text(c.text.begin(), c.text.end());
  const std::wstring family(c.font.family.begin(), c.font.family.end());
  std::vector<std::pair<std::wstring, int>> faces;  // installed faces, with their natural widths
  const auto tryFace = [&](std::wstring_view wanted) -> HFONT {
    const HFONT font = MakeFont(wanted, height, 0);
    const auto [face, width] = FaceOf(dc, font);
    const bool installed =
        wanted == family || _wcsicmp(face.c_str(), std::wstring(wanted).c_str()) == 0;
    if (installed) {
      faces.emplace_back(wanted, width);
      if (Fits(dc, font, text, box)) return font;
    }
    DeleteObject(font);
    return nullptr;
  };
  if (const HFONT font = tryFace(family)) return font;
  for (const std::wstring_view standIn : kStandIns) {
    if (const HFONT font = tryFace(standIn)) return font;
  }
  for (const auto& [face, natural] : faces) {
    for (int width = natural - 1; width * 100 >= natural * kNarrowestPercent && width > 0;
         --width) {
      const HFONT font = MakeFont(face, height, width);
      if (Fits(dc, font, text, box)) return font;
      DeleteObject(font);
    }
  }
  return MakeFont(family, height, 0);  // fits nowhere: the table's, cut as it must be
}

}  // namespace zorvane

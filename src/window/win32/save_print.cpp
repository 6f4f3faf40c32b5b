#include "window/win32/save_print.h"

#include <algorithm>
#include <cwchar>

namespace zorvane {
namespace {

std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

// A font `points` tall on the device, of the family, bold or not.
HFONT PrinterFont(HDC printer, const wchar_t* family, int points, bool bold) {
  LOGFONTW font = {};
  font.lfHeight = -MulDiv(points, GetDeviceCaps(printer, LOGPIXELSY), 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(font.lfFaceName, family, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

int LineHeight(HDC printer) {
  TEXTMETRICW metrics = {};
  GetTextMetricsW(printer, &metrics);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

}  // namespace

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const std::wstring temporary = path + L".partial";
  const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  if (wrote && MoveFileExW(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

bool DrawPages(HDC device, const PrintJob& job, const std::function<bool()>& nextPage) {
  // An inch of margin on every side, or a tenth of the page where the page is small.
  const int width = GetDeviceCaps(device, HORZRES);
  const int height = GetDeviceCaps(device, VERTRES);
  const int marginX = std::min(GetDeviceCaps(device, LOGPIXELSX), width / 10);
  const int marginY = std::min(GetDeviceCaps(device, LOGPIXELSY), height / 10);
  const HFONT heading = PrinterFont(device, L"Arial", 14, true);
  const HFONT plain = PrinterFont(device, L"Arial", 11, false);
  const HFONT lines = PrinterFont(device, L"Courier New", 11, false);
  const HGDIOBJ previous = SelectObject(device, heading);
  bool ok = true;
  int y = marginY;
  const auto put = [&](HFONT font, std::u16string_view text) {
    SelectObject(device, font);
    const int step = LineHeight(device);
    if (y + step > height - marginY && y > marginY) {
      ok = ok && nextPage();
      y = marginY;
      SelectObject(device, font);  // a printer's new page starts with the device's own font
    }
    const std::wstring wide = Wide(text);
    ok = ok && TextOutW(device, marginX, y, wide.c_str(), static_cast<int>(wide.size()));
    y += step;
  };
  for (std::size_t i = 0; i < job.heading.size(); ++i)
    put(i == 0 ? heading : plain, job.heading[i]);
  put(plain, u"");
  for (const std::u16string& line : job.lines) put(lines, line);
  SelectObject(device, previous);
  DeleteObject(heading);
  DeleteObject(plain);
  DeleteObject(lines);
  return ok;
}

bool PrintOn(HDC printer, const PrintJob& job) {
  const std::wstring title = Wide(job.title);
  DOCINFOW document = {};
  document.cbSize = sizeof document;
  document.lpszDocName = title.c_str();
  if (StartDocW(printer, &document) <= 0) return false;
  const bool printed =
      StartPage(printer) > 0 &&
      DrawPages(printer, job,
                [printer] { return EndPage(printer) > 0 && StartPage(printer) > 0; }) &&
      EndPage(printer) > 0;
  if (!printed) {
    AbortDoc(printer);
    return false;
  }
  return EndDoc(printer) > 0;
}

}  // namespace zorvane

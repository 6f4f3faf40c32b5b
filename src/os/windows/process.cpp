#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <bit>
#include <cerrno>

#include "os/os.h"

namespace zorvane::os {
namespace {

std::string Utf8Of(const wchar_t* text, int length = -1) {
  if (length == 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  if (length < 0) utf8.pop_back();  // the terminating zero, converted with the rest
  return utf8;
}

}  // namespace

// Windows writes a crash dump only where Windows Error Reporting has been set up to keep
// them; a process has no limit of its own to set.
void DisableCoreDumps() {}

unsigned UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

LocalTime LocalTimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
}

std::vector<std::string> TakeArguments(int, char**) {
  std::vector<std::string> words;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return words;
}

std::optional<std::u16string> WholeCommandLine() {
  return std::u16string(reinterpret_cast<const char16_t*>(GetCommandLineW()));
}

bool DisplayNamed() { return true; }

bool ReadableByOthers(const std::string&) { return false; }

bool IsClosedPipe(int error) {
  if (error == EPIPE) return true;
  // The C library turns the pipe's "being closed" into EINVAL.
  if (error != EINVAL) return false;
  const DWORD last = GetLastError();
  return last == ERROR_NO_DATA || last == ERROR_BROKEN_PIPE ||
         GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE;
}

}  // namespace zorvane::os

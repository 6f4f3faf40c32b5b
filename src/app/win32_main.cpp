// Zorvane.exe's entry: the process's own UTF-16 command line after the program's name, in one
// piece, and the native window.
#include <windows.h>

#include <string>

#include "app/launch.h"
#include "os/os.h"
#include "window/win32/win32_window.h"

namespace {

std::wstring Wide(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  zorvane::os::DisableCoreDumps();
  const std::u16string commandLine = zorvane::os::WholeCommandLine().value_or(u"");
  const zorvane::LaunchRequest request =
      zorvane::ReadLaunchText(zorvane::ArgumentTextOf(commandLine));
  // A program without a console says these in a message box.
  switch (request.action) {
    case zorvane::LaunchRequest::Action::ShowHelp:
      MessageBoxW(nullptr, Wide(zorvane::WindowUsage()).c_str(), L"Zorvane", MB_OK);
      return 0;
    case zorvane::LaunchRequest::Action::ShowVersion:
      MessageBoxW(nullptr, Wide(zorvane::WindowVersion()).c_str(), L"Zorvane", MB_OK);
      return 0;
    case zorvane::LaunchRequest::Action::RejectOption:
      MessageBoxW(nullptr, Wide(zorvane::kUnknownOptionMessage).c_str(), L"Zorvane",
                  MB_OK | MB_ICONERROR);
      return 2;
    case zorvane::LaunchRequest::Action::OpenWindow:
      break;
  }
  zorvane::Win32Window window(request.passPhrase, zorvane::os::LocalTimeNow().year);
  window.SetYearSource([] { return zorvane::os::LocalTimeNow().year; });
  ShowWindow(window.handle(), show);
  UpdateWindow(window.handle());
  return window.RunMessageLoop();
}

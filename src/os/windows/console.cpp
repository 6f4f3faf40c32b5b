#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "os/os.h"

namespace zorvane::os {
namespace {

// Reads a console as UTF-16 and gives it out as UTF-8; Ctrl+Z at the start of a line ends it.
class ConsoleInput final : public std::streambuf {
 public:
  explicit ConsoleInput(HANDLE console) : console_(console) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    wchar_t units[512];
    DWORD read = 0;
    if (!ReadConsoleW(console_, units, 512, &read, nullptr) || read == 0) return traits_type::eof();
    if (units[0] == 0x1A) return traits_type::eof();
    std::wstring text = pending_;
    pending_.clear();
    text.append(units, read);
    // A character in two halves may be split between two reads.
    if (text.back() >= 0xD800 && text.back() <= 0xDBFF) {
      pending_ = text.back();
      text.pop_back();
    }
    bytes_.clear();
    if (!text.empty()) {
      const int length = static_cast<int>(text.size());
      const int size =
          WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
      bytes_.resize(static_cast<std::size_t>(size > 0 ? size : 0));
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes_.data(), size, nullptr, nullptr);
    }
    if (bytes_.empty()) return underflow();
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  HANDLE console_;
  std::wstring pending_;
  std::string bytes_;
};

// The console's input mode from before the echo went off; read by the control handler.
DWORD savedMode = 0;
volatile LONG echoOff = 0;

// Ctrl+C, Ctrl+Break and closing the console end the program: the echo comes back first.
BOOL WINAPI RestoreEcho(DWORD) {
  if (echoOff) SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), savedMode);
  return FALSE;  // and the next handler, at last the system's, ends the program
}

}  // namespace

struct Console::Streams {
  std::unique_ptr<ConsoleInput> console;
  std::unique_ptr<std::istream> stream;
  UINT outputCodePage = 0;
};

Console::Console() : streams_(std::make_unique<Streams>()) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  streams_->outputCodePage = GetConsoleOutputCP();
  if (streams_->outputCodePage != 0) SetConsoleOutputCP(CP_UTF8);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(input, &mode)) {
    streams_->console = std::make_unique<ConsoleInput>(input);
    streams_->stream = std::make_unique<std::istream>(streams_->console.get());
  } else {
    _setmode(_fileno(stdin), _O_BINARY);
  }
}

Console::~Console() {
  std::cout.flush();
  if (streams_->outputCodePage != 0) SetConsoleOutputCP(streams_->outputCodePage);
}

std::istream& Console::in() { return streams_->stream ? *streams_->stream : std::cin; }

bool Console::InputIsTerminal() const { return streams_->console != nullptr; }

// A console program on Windows is never stopped while it reads.
bool Console::TakeInputInterruption() { return false; }

void Console::SetInputEcho(bool echo) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!echo && !echoOff) {
    if (!GetConsoleMode(input, &savedMode)) return;
    SetConsoleCtrlHandler(RestoreEcho, TRUE);
    echoOff = 1;
    SetConsoleMode(input, savedMode & ~DWORD{ENABLE_ECHO_INPUT});
  } else if (echo && echoOff) {
    SetConsoleMode(input, savedMode);
    echoOff = 0;
    SetConsoleCtrlHandler(RestoreEcho, FALSE);
  }
}

}  // namespace zorvane::os

// Standard output that cannot be written, for the command line's write-error tests.
#pragma once

#include <cerrno>
#include <streambuf>

namespace zorvane {
namespace {

// Output whose every write fails with one error number, as a full disk or a closed pipe does.
class FailingOutput : public std::streambuf {
 public:
  explicit FailingOutput(int error) : error_(error) {}
  int writes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize) override {
    ++writes;
    errno = error_;
    return 0;
  }
  int_type overflow(int_type) override {
    ++writes;
    errno = error_;
    return traits_type::eof();
  }

 private:
  int error_;
};

}  // namespace
}  // namespace zorvane

#include "app/qt_command_line.h"

#include <QStringList>

#include "app/launch.h"
#include "os/os.h"

namespace zorvane {

QString TakeCommandLine(int argc, char** argv) {
  // Taken first, so that the words are wiped even where the whole line is what counts.
  const std::vector<std::string> words = os::TakeArguments(argc, argv);
  if (const std::optional<std::u16string> whole = os::WholeCommandLine()) {
    const std::u16string_view text = ArgumentTextOf(*whole);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  }
  QStringList joined;
  for (const std::string& word : words) joined << QString::fromStdString(word);
  return joined.join(QLatin1Char(' '));
}

}  // namespace zorvane

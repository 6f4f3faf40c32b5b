// What Save and Print put out on Windows: a file written whole or not at all, and a print job's
// pages on a printer's device context.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>

#include "form/dialogs.h"

namespace zorvane {

// Writes `bytes` to `path` through a file beside it that then takes its name, so that a failed
// save leaves a file of that name as it was; false when it failed.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// Draws the job's heading, then its lines, from the top of the page down; `nextPage` ends a full
// page and starts the next. False when drawing or a new page failed.
bool DrawPages(HDC device, const PrintJob& job, const std::function<bool()>& nextPage);

// Prints the job's pages as one document named by its title; false when the printer failed.
bool PrintOn(HDC printer, const PrintJob& job);

}  // namespace zorvane

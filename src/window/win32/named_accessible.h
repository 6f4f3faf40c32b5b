// The object a screen reader gets for a field of the native window: the system's own, but for
// the name, which is the window's (the caption of the field's label).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace zorvane {

// The answer to WM_GETOBJECT for `control`'s client area, with `flags` as the message gave them:
// an object named `name`, or 0 where none can be made (the caller then leaves the message to
// the system). COM must be initialized in the calling thread.
LRESULT NamedAccessibleObject(HWND control, std::wstring name, WPARAM flags);

}  // namespace zorvane

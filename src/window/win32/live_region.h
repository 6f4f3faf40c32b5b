// A control that screen readers watch as a live region: UI Automation's LiveSetting property,
// Polite, set on the control's object, and the event that tells them its text changed.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zorvane {

// Windows 8's event for a live region's change; older headers lack it.
inline constexpr DWORD kLiveRegionChangedEvent = 0x8019;

// Marks the control as a polite live region: what it says is read after what the reader is
// saying. Does nothing where the system has no annotation service (Wine lacks one).
void MarkPoliteLiveRegion(HWND control);

// Tells screen readers that the live region's text changed.
void AnnounceLiveRegion(HWND control);

}  // namespace zorvane

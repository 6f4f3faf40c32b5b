#include "window/win32/live_region.h"

#include <oleacc.h>

#include "window/win32/system_function.h"

namespace zorvane {
namespace {

// UI Automation's LiveSetting property and its value Polite, as UIAutomationClient.h has them.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// The annotation service and its interface, as oleacc.h names them, without linking uuid.lib.
constexpr GUID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

}  // namespace

void MarkPoliteLiveRegion(HWND control) {
  using CoCreateInstanceFunction = HRESULT WINAPI(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
  static const auto create =
      SystemFunction<CoCreateInstanceFunction>(L"ole32.dll", "CoCreateInstance");
  if (create == nullptr) return;
  IAccPropServices* services = nullptr;
  if (FAILED(create(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                    reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return;
  }
  VARIANT polite;
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                        kLiveSettingProperty, polite);
  services->Release();
}

void AnnounceLiveRegion(HWND control) {
  NotifyWinEvent(kLiveRegionChangedEvent, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace zorvane

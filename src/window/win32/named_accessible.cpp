#include "window/win32/named_accessible.h"

#include <oleacc.h>

#include <utility>

#include "window/win32/system_function.h"

namespace zorvane {
namespace {

// What a screen reader asks of a field, as the system answers it, but for the field's name,
// which is the window's own. Where the system makes no object for a field (Wine makes none for
// edit controls), the name and role are all there is.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(IAccessible* system, std::wstring name)
      : system_(system), name_(std::move(name)) {}
  ~NamedAccessible() {
    if (system_ != nullptr) system_->Release();
  }
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
      return Ask([&](IAccessible* a) { return a->get_accName(child, name); });
    }
    static const auto allocate =
        SystemFunction<BSTR WINAPI(const OLECHAR*)>(L"oleaut32.dll", "SysAllocString");
    *name = allocate != nullptr ? allocate(name_.c_str()) : nullptr;
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (system_ != nullptr) return system_->get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_TEXT;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return Ask([&](IAccessible* a) { return a->GetTypeInfoCount(count); });
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return Ask([&](IAccessible* a) { return a->GetTypeInfo(index, locale, info); });
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return Ask([&](IAccessible* a) { return a->GetIDsOfNames(id, names, count, locale, ids); });
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return Ask([&](IAccessible* a) {
      return a->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    });
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Ask([&](IAccessible* a) { return a->get_accParent(parent); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return Ask([&](IAccessible* a) { return a->get_accChildCount(count); });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return Ask([&](IAccessible* a) { return a->get_accChild(child, object); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Ask([&](IAccessible* a) { return a->get_accValue(child, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Ask([&](IAccessible* a) { return a->get_accDescription(child, text); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Ask([&](IAccessible* a) { return a->get_accState(child, state); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Ask([&](IAccessible* a) { return a->get_accHelp(child, help); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return Ask([&](IAccessible* a) { return a->get_accHelpTopic(file, child, topic); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return Ask([&](IAccessible* a) { return a->get_accKeyboardShortcut(child, keys); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return Ask([&](IAccessible* a) { return a->get_accFocus(child); });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return Ask([&](IAccessible* a) { return a->get_accSelection(children); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Ask([&](IAccessible* a) { return a->get_accDefaultAction(child, action); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
    return Ask([&](IAccessible* a) { return a->accSelect(how, child); });
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return Ask([&](IAccessible* a) { return a->accLocation(left, top, width, height, child); });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return Ask([&](IAccessible* a) { return a->accNavigate(direction, start, end); });
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return Ask([&](IAccessible* a) { return a->accHitTest(left, top, child); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Ask([&](IAccessible* a) { return a->accDoDefaultAction(child); });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return Ask([&](IAccessible* a) { return a->put_accName(child, name); });
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return Ask([&](IAccessible* a) { return a->put_accValue(child, value); });
  }

 private:
  template <class Question>
  HRESULT Ask(Question question) {
    return system_ != nullptr ? question(system_) : E_NOTIMPL;
  }

  IAccessible* system_;
  std::wstring name_;
  ULONG references_ = 1;
};

}  // namespace

LRESULT NamedAccessibleObject(HWND control, std::wstring name, WPARAM flags) {
  using LresultFromObjectFunction = LRESULT WINAPI(REFIID, WPARAM, LPUNKNOWN);
  using CreateStdAccessibleObjectFunction = HRESULT WINAPI(HWND, LONG, REFIID, void**);
  static const auto lresultFromObject =
      SystemFunction<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject");
  static const auto createStandard =
      SystemFunction<CreateStdAccessibleObjectFunction>(L"oleacc.dll", "CreateStdAccessibleObject");
  if (lresultFromObject == nullptr) return 0;
  void* system = nullptr;
  if (createStandard == nullptr ||
      FAILED(createStandard(control, OBJID_CLIENT, __uuidof(IAccessible), &system))) {
    system = nullptr;
  }
  auto* named = new NamedAccessible(static_cast<IAccessible*>(system), std::move(name));
  const LRESULT object = lresultFromObject(__uuidof(IAccessible), flags, named);
  named->Release();
  return object > 0 ? object : 0;
}

}  // namespace zorvane

// Shorthands on the dialog registry (see DialogWindows.h).
#include "engine/gui/DialogWindows.h"

#include <array>

namespace {

// Adapter that lets a bare window handle stand in the dialog registry, which deals in
// RegisteredWindow_c objects.
class PlainWindow_c : public RegisteredWindow_c {
public:
  win::HWND Window() const override { return m_window; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }
  win::HWND m_window;
};

// One slot per dialog number, with static storage so the pointers handed to the registry stay
// valid between calls.
std::array<PlainWindow_c, DialogRegistrySize> PlainWindows;

// Rejects 0 and negatives too, so callers can index by Number afterwards.
Boolean_t WindowNumberInRange(int32_t Number) {
  return Number >= 1 && Number <= MaxDialogNumber;
}

} // namespace

win::HWND ControlWindow(ControlId_t Id) {
  return DlgIdToWindow(Id);
}

// An empty result means either an empty control or one that is not up.
std::string ControlText(ControlId_t Id) {
  win::HWND w = ControlWindow(Id);
  return w ? win::GetWindowTextString(w) : std::string();
}

void SetControlText(ControlId_t Id, const char *Text) {
  if (win::HWND w = ControlWindow(Id))
    win::SetWindowText(w, Text ? Text : "");
}

win::HWND ParentWindow(const RegisteredWindow_c *Parent) {
  return Parent ? Parent->Window() : win::HWND();
}

void RegisterPlainWindow(int32_t Number, win::HWND Window) {
  if (!WindowNumberInRange(Number))
    return;
  PlainWindow_c &plain = PlainWindows[static_cast<size_t>(Number)];
  // The handle is stored before registering and cleared only after unregistering, so Window() has
  // an answer while the slot is registered.
  if (Window) {
    plain.m_window = Window;
    RegisterDialogWindow(Number, &plain);
  } else {
    UnregisterDialogWindow(Number, &plain);
    plain.m_window = win::HWND();
  }
}

Boolean_t GetSavedDialogPosition(int32_t Number, win::RECT *Rect) {
  // The range test must come first, as it guards the array index; on false, *Rect is left
  // untouched.
  if (!WindowNumberInRange(Number) || !DialogRegistry.PositionSaved[Number])
    return false;
  *Rect = DialogRegistry.SavedRect[Number];
  return true;
}

void SetSavedDialogPosition(int32_t Number, const win::RECT &Rect) {
  if (!WindowNumberInRange(Number))
    return;
  DialogRegistry.PositionSaved[Number] = true;
  DialogRegistry.SavedRect[Number] = Rect;
}

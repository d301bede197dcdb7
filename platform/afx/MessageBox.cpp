// The framework's message box: one replaceable handler, else the window
// system's box.
#include "platform/afx/MessageBox.h"

#include "platform/win/Win.h"

#include <vector>

namespace afx {

namespace {

MessageBoxHook &InstalledHook() {
  static MessageBoxHook Hook;
  return Hook;
}

std::string &AppName() {
  static std::string Name;
  return Name;
}

// The buttons of a box type, left to right.
std::vector<int> Buttons(unsigned Type) {
  switch (Type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {IDOK, IDCANCEL};
  case MB_ABORTRETRYIGNORE:
    return {IDABORT, IDRETRY, IDIGNORE};
  case MB_YESNOCANCEL:
    return {IDYES, IDNO, IDCANCEL};
  case MB_YESNO:
    return {IDYES, IDNO};
  case MB_RETRYCANCEL:
    return {IDRETRY, IDCANCEL};
  default:
    return {IDOK};
  }
}

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook Hook) {
  MessageBoxHook Old = std::move(InstalledHook());
  InstalledHook() = std::move(Hook);
  return Old;
}

int DefaultMessageBoxResult(unsigned Type) {
  std::vector<int> Choices = Buttons(Type);
  size_t Default = (Type & MB_DEFMASK) >> 8;
  return Default < Choices.size() ? Choices[Default] : Choices.front();
}

int AfxMessageBox(const std::string &Text, unsigned Type, const char *Caption) {
  // A copy, so a handler may replace itself while it runs.
  MessageBoxHook Hook = InstalledHook();
  if (Hook)
    return Hook(Text, Type);
  if (!Caption && !AppName().empty())
    Caption = AppName().c_str();
  return win::MessageBox(nullptr, Text.c_str(), Caption, Type);
}

void AfxSetAppName(const std::string &Name) {
  AppName() = Name;
}

std::string AfxGetAppName() {
  return AppName();
}

} // namespace afx

// The framework's message box: one replaceable handler, and the default
// answer (the box's default button) when none is installed.
#include "platform/afx/MessageBox.h"

#include <cstdio>
#include <vector>

namespace afx {

namespace {

MessageBoxHook &InstalledHook() {
  static MessageBoxHook Hook;
  return Hook;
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

int AfxMessageBox(const std::string &Text, unsigned Type) {
  // A copy, so a handler may replace itself while it runs.
  MessageBoxHook Hook = InstalledHook();
  if (Hook)
    return Hook(Text, Type);
  fprintf(stderr, "%s\n", Text.c_str());
  return DefaultMessageBoxResult(Type);
}

} // namespace afx

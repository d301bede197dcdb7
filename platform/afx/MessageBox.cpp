// The framework's message box: one replaceable handler, else the window
// system's box.
#include "platform/afx/MessageBox.h"

#include "platform/win/Win.h"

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

} // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook Hook) {
  MessageBoxHook Old = std::move(InstalledHook());
  InstalledHook() = std::move(Hook);
  return Old;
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

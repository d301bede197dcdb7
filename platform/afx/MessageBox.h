// Message boxes of the application framework. Every box goes through one
// replaceable handler: tests install one that records the text and answers
// from a script. Without a handler the window system's box is shown, with
// the application's name as its caption.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/afx/MessageBoxTypes.h"

#include <functional>
#include <string>

namespace afx {

// Answers a box: one of the ID results above.
using MessageBoxHook = std::function<int(const std::string &Text, unsigned Type)>;

// Installs a handler (an empty one restores the default); returns the old one.
PLATFORM_API MessageBoxHook SetMessageBoxHook(MessageBoxHook Hook);

// The caption of the framework's boxes: the application object sets it to
// its name ("" before, when the window system uses its own).
PLATFORM_API void AfxSetAppName(const std::string &Name);
PLATFORM_API std::string AfxGetAppName();

// Shows a modal box (owned by the active window) and returns the button
// pressed. The box is captioned with the application's name unless the
// caller gives a caption of its own (an empty one leaves the title bar
// blank).
PLATFORM_API int AfxMessageBox(const std::string &Text, unsigned Type = MB_OK,
                               const char *Caption = nullptr);

} // namespace afx

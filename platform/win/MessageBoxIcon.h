// The icon control of message boxes (MessageBoxIcon.cpp).
#pragma once

#include "platform/win/Win.h"

namespace win {

constexpr const char *MessageBoxIconClass = "MessageBoxIcon";
// The control id of a box's icon, and its size in pixels.
constexpr int MessageBoxIconId = 20;
constexpr int MessageBoxIconSize = 32;

// The picture a box type asks for ("error", "question", "warning",
// "information"), the icon control's text; NULL for none.
const char *MessageBoxIconKind(unsigned Type);
void RegisterMessageBoxIconClass();

} // namespace win

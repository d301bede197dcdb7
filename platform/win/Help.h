// Help requests: WinHelp with the commands callers use (a context, the
// contents, quitting). Every request is recorded, and tests read the record.
// Showing help is left to a presenter: the headless display has none, and a
// display back end would install one that opens the topic's page.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

// WinHelp commands.
constexpr UINT HELP_CONTEXT = 0x0001;  // Data: the context number
constexpr UINT HELP_QUIT = 0x0002;     // the help file may close
constexpr UINT HELP_CONTENTS = 0x0003; // the file's contents page
constexpr UINT HELP_INDEX = HELP_CONTENTS;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008; // Data: the context number
constexpr UINT HELP_FINDER = 0x000B;       // the contents page

struct HelpRequest {
  HWND Window;
  std::string File;
  UINT Command = 0;
  ULONG_PTR Data = 0;
};

// Records the request and hands it to the presenter, if one is installed.
// FALSE (nothing recorded) without a file name or for a command not listed
// above.
PLATFORM_API bool WinHelp(HWND Window, const char *HelpFile, UINT Command, ULONG_PTR Data);

// The requests since the last reset (ResetWindowSystem clears them), oldest
// first.
PLATFORM_API const std::vector<HelpRequest> &HelpRequests();
PLATFORM_API void ClearHelpRequests();

// Shows a request. A display back end installs one that starts the help
// browser on the topic's page (an argument vector, the location as its own
// argument); FALSE when the help could not be shown, which WinHelp returns.
using HelpPresenter = std::function<bool(const HelpRequest &)>;
// Returns the old presenter; an empty one shows nothing.
PLATFORM_API HelpPresenter SetHelpPresenter(HelpPresenter Presenter);

} // namespace win

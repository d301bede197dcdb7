// Help requests: the record every WinHelp call adds to, and the presenter
// that shows them (none in the headless display). See Help.h.
#include "platform/win/Help.h"

#include <utility>

namespace win {

namespace {

struct HelpState {
  std::vector<HelpRequest> Requests;
  HelpPresenter Presenter;
};

HelpState &HelpRecord() {
  static HelpState S;
  return S;
}

bool KnownCommand(UINT Command) {
  switch (Command) {
  case HELP_CONTEXT:
  case HELP_QUIT:
  case HELP_CONTENTS:
  case HELP_CONTEXTPOPUP:
  case HELP_FINDER:
    return true;
  default:
    return false;
  }
}

} // namespace

bool WinHelp(HWND Window, const char *HelpFile, UINT Command, ULONG_PTR Data) {
  if (!HelpFile || !*HelpFile || !KnownCommand(Command))
    return false;
  HelpRequest Request{Window, HelpFile, Command, Data};
  HelpRecord().Requests.push_back(Request);
  // A copy, so a presenter may replace itself while it runs.
  HelpPresenter Presenter = HelpRecord().Presenter;
  return Presenter ? Presenter(Request) : true;
}

const std::vector<HelpRequest> &HelpRequests() {
  return HelpRecord().Requests;
}

void ClearHelpRequests() {
  HelpRecord().Requests.clear();
}

HelpPresenter SetHelpPresenter(HelpPresenter Presenter) {
  return std::exchange(HelpRecord().Presenter, std::move(Presenter));
}

} // namespace win

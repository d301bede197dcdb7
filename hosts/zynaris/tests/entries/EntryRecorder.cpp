// An engine library reduced to its host entries, defined exactly as the
// installed header declares them: the start posts one message and the quit,
// the filter and the pre-translation note the message they are given, and
// the exit code says which of the two saw it (1 the filter, 2 the
// pre-translation). Built with the undefined-behaviour sanitizer, a host
// that calls an entry through a pointer of another type stops there.
#include "engine/addonapi/ZynAddOn.h"

#include "platform/win/Win.h"

namespace {

constexpr win::UINT Probe = win::WM_USER + 7;
constexpr win::WPARAM ProbeWord = 1234;
int Seen = 0;

bool IsProbe(ZynHostMessage_t *Message) {
  const win::MSG *M = reinterpret_cast<const win::MSG *>(Message);
  return M && M->message == Probe && M->wParam == ProbeWord;
}

} // namespace

uint8_t LibZynInitInstance(void) {
  Seen = 0;
  win::PostMessage(win::HWND(), Probe, ProbeWord, 0);
  win::PostQuitMessage(0);
  return 1;
}

int LibZynExitInstance(int QuitCode) {
  return QuitCode == 0 ? Seen : 100 + QuitCode;
}

int LibZynMsgFilter(int Code, ZynHostMessage_t *Message) {
  if (Code == 0 && IsProbe(Message))
    Seen |= 1;
  return 0;
}

int LibZynPreTransMsg(ZynHostMessage_t *Message) {
  if (IsProbe(Message))
    Seen |= 2;
  return 0;
}

void LibZynMopUp(void) {}

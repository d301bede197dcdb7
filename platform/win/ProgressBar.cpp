// The progress bar: a range, a position and a step, painted as a filled
// part of its box.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

namespace {

// ---- Progress bar ----------------------------------------------------------

struct Progress : WindowState {
  // SetRange and SetPos keep Min <= Pos <= Max; Step is stored unchecked and may be negative.
  int Min = 0;
  int Max = 100;
  int Pos = 0;
  int Step = 10;
};

void PaintProgress(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Progress &P = StateFor<Progress>(Bar);
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  SunkenEdge(Dc, R);
  RECT Inner{R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  // An empty range leaves just the sunken box, and the division below never sees zero.
  if (IsEmpty(Inner) || P.Max <= P.Min)
    return;
  // The product is taken in 64 bits before dividing: 200 pixels inside, range 0 to 100 and
  // position 25 fill 50.
  long long Done = static_cast<long long>(Width(Inner)) * (P.Pos - P.Min) / (P.Max - P.Min);
  RECT Bar2 = Inner;
  Bar2.right = Inner.left + static_cast<int>(Done);
  if (!IsEmpty(Bar2))
    FillSolid(Dc, Bar2, GetSysColor(COLOR_HIGHLIGHT));
}

LRESULT ProgressProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Progress &P = StateFor<Progress>(Bar);
  // Takes 64 bits so that a sum past the int range is clamped to the nearer end rather than
  // wrapping.
  auto SetPos = [&](long long Pos) {
    int Old = P.Pos;
    P.Pos = static_cast<int>(std::clamp<long long>(Pos, P.Min, P.Max));
    if (P.Pos != Old)
      InvalidateRect(Bar, nullptr, true);
    return Old;
  };
  // A Max below Min is raised to Min, which makes the range empty. The old range is returned as
  // two 16-bit halves, so wider limits lose their upper bits there.
  auto SetRange = [&](int Min, int Max) {
    LRESULT Old =
        static_cast<LRESULT>(MAKELONG(static_cast<unsigned>(P.Min), static_cast<unsigned>(P.Max)));
    P.Min = Min;
    P.Max = std::max(Min, Max);
    P.Pos = std::clamp(P.Pos, P.Min, P.Max);
    InvalidateRect(Bar, nullptr, true);
    return Old;
  };
  switch (Message) {
  case WM_PAINT:
    PaintProgress(Bar);
    return 0;
  case WM_ERASEBKGND:
    // Claims the erase as done, since PaintProgress fills the whole box itself.
    return 1;
  case PBM_SETRANGE:
    // The casts to short keep the sign: a low word of 0xFFF6 means -10.
    return SetRange(static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam))),
                    static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam))));
  case PBM_SETRANGE32:
    return SetRange(static_cast<int>(WParam), static_cast<int>(LParam));
  case PBM_GETRANGE:
    return WParam ? P.Min : P.Max;
  case PBM_SETPOS:
    return SetPos(static_cast<int>(WParam));
  case PBM_DELTAPOS:
    return SetPos(static_cast<long long>(P.Pos) + static_cast<int>(WParam));
  case PBM_GETPOS:
    return P.Pos;
  case PBM_SETSTEP: {
    int Old = P.Step;
    P.Step = static_cast<int>(WParam);
    return Old;
  }
  case PBM_STEPIT: {
    // Past the end the bar starts again from the beginning.
    long long Next = static_cast<long long>(P.Pos) + P.Step;
    int Span = P.Max - P.Min;
    // Landing exactly on Max stays there. With 0 to 100, 95 plus 10 gives 5; adding Span keeps a
    // backward step positive, so 5 minus 10 gives 95.
    if (Span > 0 && (Next > P.Max || Next < P.Min))
      Next = P.Min + ((Next - P.Min) % Span + Span) % Span;
    return SetPos(Next);
  }
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC ProgressWindowProc() {
  return ProgressProc;
}

} // namespace win

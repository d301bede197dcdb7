// The one message queue and the one pump: posted messages, WM_QUIT, the
// paint and timer messages made when they are due, the message filters and
// pre-translate hooks, the idle step, modal loops with their handlers, and
// what a loop does when it finds nothing to do (a stall) in each run mode.
//
// States of a loop iteration: a message is ready -> it is pumped; nothing is
// ready and the idle step is due -> the idle handlers run; nothing is ready
// but a modal handler waits -> the handler runs; nothing but a timer
// that is not yet due -> wait for input or the timer (headless: sleep on the
// platform clock); nothing at all -> wait for input on a real display,
// headless stall (the stall handler is told, then the loop is ended).
// Every look at the queue first takes the input that has arrived and
// presents what changed on screen; so does every dispatch. A poll of long
// work (PeekMessageOfKinds) does so at most every PollInterval.
#include "platform/display/Presenter.h"
#include "platform/os/Os.h"
#include "platform/win/WinInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <utility>

namespace win {

namespace {

struct Timer {
  HWND Window;
  uintptr_t Id = 0;
  UINT Elapse = 0;
  int64_t Due = 0;
  TIMERPROC Proc = nullptr;
};

struct Hook {
  int Id = 0;
  MessageFilter Fn;
};

struct QueueState {
  std::deque<MSG> Posted;
  bool QuitPending = false;
  int QuitCode = 0;
  std::vector<Timer> Timers;
  uintptr_t NextThreadTimer = 1;
  std::vector<Hook> Filters;
  std::vector<Hook> PreTranslate;
  int NextHookId = 1;
  std::deque<ModalHandler> ModalHandlers;
  std::vector<HWND> ModalStack;
  StallHandler OnStall;
  std::optional<RunMode> Mode;
  std::vector<std::pair<int, IdleHandler>> Idle;
  // The idle step is due once a message other than a paint or a timer has
  // been pumped since it last ran (so that repainting what it changed does
  // not start it again).
  bool IdleDue = true;
  // When the input was last read and the screen presented (platform clock).
  int64_t LastLook = std::numeric_limits<int64_t>::min() / 2;
  // Whether the last input taken from the queue was a key (else a mouse
  // message, or none yet).
  bool LastInputKey = false;
};

// A poll (PeekMessageOfKinds) reads the input and presents the screen at
// most this often, in milliseconds: long operations poll thousands of times
// a second, and a look at a screen that is being drawn on (a large window
// compared with what shows) each time would cost more than their work. The
// progress boxes still move 50 times a second, and a click on Stop waits
// no longer than this.
constexpr int64_t PollInterval = 20;

QueueState &Queue() {
  static QueueState State;
  return State;
}

DWORD Now() {
  return static_cast<DWORD>(os::NowMilliseconds());
}

bool KindPasses(UINT Message, UINT First, UINT Last) {
  if (First == 0 && Last == 0)
    return true;
  return Message >= First && Message <= Last;
}

bool WindowPasses(HWND Target, HWND Filter) {
  return !Filter || Target == Filter;
}

// The first window in the tree (parents before children) with an update
// region, visible, and passing the filter.
HWND FindPaintWindow(HWND Under, HWND Filter) {
  Window *W = FindWindow(Under);
  if (!W || !(W->Style & WS_VISIBLE))
    return nullptr;
  if (W->Update && WindowPasses(Under, Filter))
    return Under;
  for (HWND Child : W->Children)
    if (HWND Found = FindPaintWindow(Child, Filter))
      return Found;
  return nullptr;
}

HWND NextPaintWindow(HWND Filter) {
  for (HWND Top : TopLevelWindows())
    if (HWND Found = FindPaintWindow(Top, Filter))
      return Found;
  return nullptr;
}

Timer *NextDueTimer(HWND Filter) {
  Timer *Best = nullptr;
  int64_t Clock = os::NowMilliseconds();
  for (Timer &T : Queue().Timers)
    if (T.Due <= Clock && WindowPasses(T.Window, Filter) && (!Best || T.Due < Best->Due))
      Best = &T;
  return Best;
}

MSG Make(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  MSG M;
  M.hwnd = Window;
  M.message = Message;
  M.wParam = WParam;
  M.lParam = LParam;
  M.time = Now();
  return M;
}

// The next message the filters let through, removed when Remove is set.
// The mouse buttons' key states follow the mouse messages as they are taken,
// so GetKeyState on a press says the button is down even when its release
// has already been queued behind it.
void TakeButtonStates(const MSG &M) {
  if (M.message < WM_MOUSEMOVE || M.message > WM_MBUTTONDBLCLK)
    return;
  SetKeyState(static_cast<int>(VK_LBUTTON), (M.wParam & MK_LBUTTON) != 0);
  SetKeyState(static_cast<int>(VK_RBUTTON), (M.wParam & MK_RBUTTON) != 0);
  SetKeyState(static_cast<int>(VK_MBUTTON), (M.wParam & MK_MBUTTON) != 0);
}

// So do Shift, Ctrl and Alt with the key messages that carry them: a
// Shift+Tab whose Shift release has been read already still tabs backwards.
void TakeModifierStates(const MSG &M) {
  if (!(M.modifiers & KeyModifiers::Known))
    return;
  SetKeyState(static_cast<int>(VK_SHIFT), (M.modifiers & KeyModifiers::Shift) != 0);
  SetKeyState(static_cast<int>(VK_CONTROL), (M.modifiers & KeyModifiers::Control) != 0);
  SetKeyState(static_cast<int>(VK_MENU), (M.modifiers & KeyModifiers::Alt) != 0);
}

// Takes the input that has arrived and shows what changed on the screen:
// the start of every look at the queue.
void ReadInputAndPresent() {
  display::Presenter &Screen = display::ActivePresenter();
  Screen.ReadInput();
  Screen.Present();
  Queue().LastLook = os::NowMilliseconds();
}

// A key from the display goes to the window that has the focus as it is
// taken, not as it was read: keys typed ahead of a Tab, or of the Enter that
// closes a dialog, go where that key put the focus. A key no window takes
// then is dropped (FALSE).
// A key typed on the keyboard ahead of one that moved the keyboard to
// another window of the program (Alt+F6) follows it there.
bool Address(MSG &M) {
  if (!(M.modifiers & KeyModifiers::ForFocus))
    return true;
  if (M.modifiers & KeyModifiers::Keyboard)
    if (const HWND Focus = GetFocus()) {
      const HWND FocusTop = GetAncestorTopLevel(Focus);
      if (FocusTop && IsWindowEnabled(FocusTop))
        M.hwnd = FocusTop;
    }
  M.hwnd = display::ActivePresenter().KeyTarget(M.hwnd);
  M.modifiers &= ~(KeyModifiers::ForFocus | KeyModifiers::Keyboard);
  return static_cast<bool>(M.hwnd);
}

bool IsMouseMessage(UINT Message) {
  constexpr UINT NonClientFirst = 0x00A0, NonClientLast = 0x00A9;
  return (Message >= WM_MOUSEFIRST && Message <= WM_MOUSELAST) ||
         (Message >= NonClientFirst && Message <= NonClientLast);
}

// The first posted message that Passes, into Out (removed with Remove). The
// messages the program posts come before the keys typed ahead of them: what
// a key began (a field committed after Tab took the focus from it) is done
// before the next key is taken. The keys and the mouse keep their order.
template <class Test>
bool TakePosted(MSG *Out, bool Remove, Test &&Passes) {
  auto &Posted = Queue().Posted;
  std::optional<size_t> Taken;
  for (size_t I = 0; I < Posted.size();) {
    MSG M = Posted[I];
    const bool Typed = (M.modifiers & KeyModifiers::ForFocus) != 0;
    if (!Address(M)) {
      Posted.erase(Posted.begin() + static_cast<std::ptrdiff_t>(I));
      continue;
    }
    if (Passes(M) && (!Taken || (!Typed && !IsMouseMessage(M.message)))) {
      const bool First = !Taken;
      Taken = I;
      *Out = M;
      if (!First || !Typed)
        break;
    }
    ++I;
  }
  if (!Taken)
    return false;
  if (Remove) {
    Posted.erase(Posted.begin() + static_cast<std::ptrdiff_t>(*Taken));
    TakeButtonStates(*Out);
    TakeModifierStates(*Out);
    if (Out->message >= WM_KEYFIRST && Out->message <= WM_KEYLAST)
      Queue().LastInputKey = true;
    else if (IsMouseMessage(Out->message))
      Queue().LastInputKey = false;
  }
  return true;
}

bool TakeMessage(MSG *Out, HWND Filter, UINT First, UINT Last, bool Remove) {
  QueueState &Q = Queue();
  ReadInputAndPresent();
  if (TakePosted(Out, Remove, [&](const MSG &M) {
        return WindowPasses(M.hwnd, Filter) && KindPasses(M.message, First, Last);
      }))
    return true;
  if (Q.QuitPending) {
    *Out = Make(nullptr, WM_QUIT, static_cast<WPARAM>(Q.QuitCode), 0);
    if (Remove)
      Q.QuitPending = false;
    return true;
  }
  if (KindPasses(WM_PAINT, First, Last))
    if (HWND Paint = NextPaintWindow(Filter)) {
      *Out = Make(Paint, WM_PAINT, 0, 0);
      return true;
    }
  if (KindPasses(WM_TIMER, First, Last))
    if (Timer *T = NextDueTimer(Filter)) {
      *Out = Make(T->Window, WM_TIMER, T->Id, reinterpret_cast<LPARAM>(T->Proc));
      if (Remove)
        T->Due = os::NowMilliseconds() + T->Elapse;
      return true;
    }
  return false;
}

// Milliseconds to the next timer the filter lets through, if any.
std::optional<int64_t> WaitForTimer(HWND Filter, UINT First = 0, UINT Last = 0) {
  if (!KindPasses(WM_TIMER, First, Last))
    return std::nullopt;
  std::optional<int64_t> Soonest;
  for (const Timer &T : Queue().Timers)
    if (WindowPasses(T.Window, Filter) && (!Soonest || T.Due < *Soonest))
      Soonest = T.Due;
  if (!Soonest)
    return std::nullopt;
  return std::max<int64_t>(*Soonest - os::NowMilliseconds(), 0);
}

// Waits for input or the next timer; FALSE when neither can come (the loop
// then stalls).
bool WaitForInputOrTimer(std::optional<int64_t> Timer) {
  display::Presenter &Screen = display::ActivePresenter();
  if (!Timer && !Screen.CanWaitForInput())
    return false;
  // Waiting begins: the input read so far has been handled, unless a loop
  // that takes only some messages left others queued.
  if (Queue().Posted.empty() && !NextPaintWindow(nullptr))
    Screen.Settled();
  Screen.WaitForInput(Timer);
  return true;
}

std::string CaptionOf(HWND Window) {
  return Window ? GetWindowTextString(Window) : std::string();
}

// The texts a window shows in its labels (a message box's message), one
// line apart.
std::string LabelTextsOf(HWND Window) {
  std::string Texts;
  for (HWND Child = Window ? GetWindow(Window, GW_CHILD) : HWND(); Child;
       Child = GetWindow(Child, GW_HWNDNEXT)) {
    if (GetClassName(Child) != "Static")
      continue;
    const std::string Text = GetWindowTextString(Child);
    if (!Text.empty())
      Texts += (Texts.empty() ? "" : "\n") + Text;
  }
  return Texts;
}

// Nothing to do. Tells the stall handler (or standard error) and answers
// whether the loop may go on (FALSE: end it).
enum class StallAction { Ended, Quit };

StallAction Stall(HWND Modal, int &PressedDefault) {
  QueueState &Q = Queue();
  HWND Top = Modal ? Modal : TopWindowForStall();
  std::string Caption = CaptionOf(Top);
  if (Q.OnStall) {
    Q.OnStall(Caption);
    if (Modal)
      EndDialog(Modal, IDCANCEL);
    return Modal ? StallAction::Ended : StallAction::Quit;
  }
  std::fprintf(stderr, "window \"%s\" is waiting for input that nobody gives\n", Caption.c_str());
  // What it says is not lost with it: "Caption: text".
  if (const std::string Texts = LabelTextsOf(Top); !Texts.empty())
    std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Texts.c_str());
  if (!Modal)
    return StallAction::Quit;
  if (PressedDefault++ == 0 && IsDialogWindow(Modal)) {
    LRESULT Def = SendMessage(Modal, DM_GETDEFID, 0, 0);
    int Id = HIWORD(static_cast<uintptr_t>(Def)) == DC_HASDEFID
                 ? LOWORD(static_cast<uintptr_t>(Def))
                 : IDOK;
    SendMessage(Modal, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(Id), BN_CLICKED),
                static_cast<LPARAM>(GetDlgItem(Modal, Id).Id));
    return StallAction::Ended;
  }
  EndDialog(Modal, IDCANCEL);
  return StallAction::Ended;
}

// Runs the idle handlers when the idle step is due; TRUE when it ran.
bool RunIdle() {
  QueueState &Q = Queue();
  if (!Q.IdleDue || Q.Idle.empty())
    return false;
  Q.IdleDue = false;
  // A copy: a handler may add or remove handlers.
  std::vector<std::pair<int, IdleHandler>> Handlers = Q.Idle;
  for (auto &[Id, Handler] : Handlers)
    if (Handler)
      Handler();
  return true;
}

bool RunHooks(std::vector<Hook> Hooks, MSG &Message) {
  for (auto It = Hooks.rbegin(); It != Hooks.rend(); ++It)
    if (It->Fn && It->Fn(Message))
      return true;
  return false;
}

} // namespace

// ---- Posting -----------------------------------------------------------------

bool PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Window && !IsWindow(Window))
    return false;
  Queue().Posted.push_back(Make(Window, Message, WParam, LParam));
  return true;
}

bool PostKeyMessage(HWND Window, UINT Message, WPARAM Key, LPARAM Flags,
                    std::optional<unsigned char> Typed, UINT Modifiers) {
  if (Window && !IsWindow(Window))
    return false;
  MSG M = Make(Window, Message, Key, Flags);
  if (Typed)
    M.typed = 0x100u | *Typed;
  M.modifiers = Modifiers | KeyModifiers::ForFocus;
  Queue().Posted.push_back(M);
  return true;
}

void PostQuitMessage(int ExitCode) {
  Queue().QuitPending = true;
  Queue().QuitCode = ExitCode;
}

bool HandlingKeyInput() {
  return Queue().LastInputKey;
}

bool ButtonPressQueued() {
  const auto &Posted = Queue().Posted;
  return std::any_of(Posted.begin(), Posted.end(), [](const MSG &M) {
    switch (M.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
      return true;
    default:
      return false;
    }
  });
}

bool MouseMoveQueued() {
  const auto &Posted = Queue().Posted;
  return std::any_of(Posted.begin(), Posted.end(),
                     [](const MSG &M) { return M.message == WM_MOUSEMOVE; });
}

void RemoveWindowFromQueue(HWND Window) {
  // A key typed ahead is not the window's yet: it goes to the focus.
  auto &Posted = Queue().Posted;
  Posted.erase(std::remove_if(Posted.begin(), Posted.end(),
                              [&](const MSG &M) {
                                return M.hwnd == Window &&
                                       !(M.modifiers & KeyModifiers::ForFocus);
                              }),
               Posted.end());
}

// ---- Timers ------------------------------------------------------------------

uintptr_t SetTimer(HWND Window, uintptr_t Id, UINT Elapse, TIMERPROC Proc) {
  if (Window && !IsWindow(Window))
    return 0;
  QueueState &Q = Queue();
  if (!Window)
    Id = Q.NextThreadTimer++;
  Elapse = std::max<UINT>(Elapse, 1);
  int64_t Due = os::NowMilliseconds() + Elapse;
  for (Timer &T : Q.Timers)
    if (T.Window == Window && T.Id == Id) {
      T.Elapse = Elapse;
      T.Due = Due;
      T.Proc = Proc;
      return Window ? 1 : Id;
    }
  Q.Timers.push_back({Window, Id, Elapse, Due, Proc});
  return Window ? 1 : Id;
}

bool KillTimer(HWND Window, uintptr_t Id) {
  auto &Timers = Queue().Timers;
  auto Found = std::find_if(Timers.begin(), Timers.end(),
                            [&](const Timer &T) { return T.Window == Window && T.Id == Id; });
  if (Found == Timers.end())
    return false;
  Timers.erase(Found);
  return true;
}

void KillWindowTimers(HWND Window) {
  auto &Timers = Queue().Timers;
  Timers.erase(std::remove_if(Timers.begin(), Timers.end(),
                              [&](const Timer &T) { return T.Window == Window; }),
               Timers.end());
}

// ---- Getting and dispatching -------------------------------------------------

bool PeekMessage(MSG *Message, HWND Window, UINT First, UINT Last, UINT Remove) {
  if (!Message)
    return false;
  return TakeMessage(Message, Window, First, Last, (Remove & PM_REMOVE) != 0);
}

bool PeekMessageOfKinds(MSG *Message, HWND Window, std::span<const UINT> Kinds, UINT Remove) {
  if (!Message)
    return false;
  if (os::NowMilliseconds() - Queue().LastLook >= PollInterval)
    ReadInputAndPresent();
  for (UINT Kind : Kinds)
    if (TakePosted(Message, (Remove & PM_REMOVE) != 0,
                   [&](const MSG &M) { return M.message == Kind && WindowPasses(M.hwnd, Window); }))
      return true;
  return false;
}

bool GetMessage(MSG *Message, HWND Window, UINT First, UINT Last) {
  if (!Message)
    return false;
  int Pressed = 0;
  for (;;) {
    if (TakeMessage(Message, Window, First, Last, true))
      return Message->message != WM_QUIT;
    if (RunIdle())
      continue;
    if (WaitForInputOrTimer(WaitForTimer(Window, First, Last)))
      continue;
    if (Stall(nullptr, Pressed) == StallAction::Quit) {
      *Message = Make(nullptr, WM_QUIT, 0, 0);
      return false;
    }
  }
}

void WaitMessage() {
  MSG Message;
  int Pressed = 0;
  while (!TakeMessage(&Message, nullptr, 0, 0, false)) {
    if (RunIdle())
      continue;
    if (WaitForInputOrTimer(WaitForTimer(nullptr)))
      continue;
    if (Stall(nullptr, Pressed) == StallAction::Quit) {
      PostQuitMessage(0);
      return;
    }
  }
}

namespace {

// The character of a key press comes next, ahead of any input read after
// the press (a key typed fast after it, or Enter), as the program expects
// it right after its key-down.
void PostCharacter(HWND Window, unsigned char Char, LPARAM Flags) {
  if (IsWindow(Window))
    Queue().Posted.push_front(Make(Window, WM_CHAR, Char, Flags));
}

} // namespace

bool TranslateMessage(const MSG *Message) {
  if (!Message || Message->message != WM_KEYDOWN)
    return false;
  if (Message->typed) {
    PostCharacter(Message->hwnd, static_cast<unsigned char>(Message->typed & 0xFFu),
                  Message->lParam);
    return true;
  }
  UINT Key = static_cast<UINT>(Message->wParam);
  char Char = 0;
  if ((Key >= '0' && Key <= '9') || Key == VK_SPACE || Key == VK_TAB || Key == VK_RETURN ||
      Key == VK_ESCAPE || Key == VK_BACK)
    Char = static_cast<char>(Key);
  else if (Key >= 'A' && Key <= 'Z')
    Char = static_cast<char>(Key - 'A' + 'a');
  if (!Char)
    return false;
  PostCharacter(Message->hwnd, static_cast<unsigned char>(Char), Message->lParam);
  return true;
}

LRESULT DispatchMessage(const MSG *Message) {
  if (!Message)
    return 0;
  if (Message->message == WM_TIMER && Message->lParam) {
    auto Proc = reinterpret_cast<TIMERPROC>(Message->lParam);
    Proc(Message->hwnd, WM_TIMER, Message->wParam, Now());
    return 0;
  }
  if (!Message->hwnd)
    return 0;
  // Mouse and keyboard input does not reach disabled windows.
  bool Input = (Message->message >= WM_KEYFIRST && Message->message <= WM_KEYLAST) ||
               (Message->message >= WM_MOUSEFIRST && Message->message <= WM_MOUSELAST);
  if (Input)
    for (HWND H = Message->hwnd; H;
         H = (GetWindowLongPtr(H, GWL_STYLE) & WS_CHILD) ? GetParent(H) : HWND())
      if (!IsWindowEnabled(H))
        return 0;
  if (Message->message >= WM_MOUSEFIRST && Message->message <= WM_MOUSELAST &&
      HandleWindowBarMouse(*Message))
    return 0;
  LRESULT Result = SendMessage(Message->hwnd, Message->message, Message->wParam, Message->lParam);
  display::ActivePresenter().Present();
  return Result;
}

int AddMessageFilter(MessageFilter Filter) {
  int Id = Queue().NextHookId++;
  Queue().Filters.push_back({Id, std::move(Filter)});
  return Id;
}

int AddPreTranslateHook(MessageFilter Hook) {
  int Id = Queue().NextHookId++;
  Queue().PreTranslate.push_back({Id, std::move(Hook)});
  return Id;
}

int AddIdleHandler(IdleHandler Handler) {
  int Id = Queue().NextHookId++;
  Queue().Idle.emplace_back(Id, std::move(Handler));
  return Id;
}

void RemoveIdleHandler(int Id) {
  auto &Idle = Queue().Idle;
  Idle.erase(std::remove_if(Idle.begin(), Idle.end(), [&](const auto &H) { return H.first == Id; }),
             Idle.end());
}

void RemoveMessageHook(int Id) {
  for (auto *List : {&Queue().Filters, &Queue().PreTranslate})
    List->erase(
        std::remove_if(List->begin(), List->end(), [&](const Hook &H) { return H.Id == Id; }),
        List->end());
}

// ---- Keys between the windows of a program ----------------------------------------
//
// The windows a key goes round: the first owner of Top and every shown,
// enabled window it owns, directly or through others (modeless dialogs,
// palettes), in the order they were made; pop-ups without a caption
// (menus, dropped lists) are none of them. A window that a modal one holds
// is disabled, and while a modal loop runs the keys stay in its window.

namespace {

bool TakesWindowKeys(HWND Top) {
  const auto Style = static_cast<DWORD>(GetWindowLongPtr(Top, GWL_STYLE));
  if ((Style & WS_POPUP) && (Style & WS_CAPTION) != WS_CAPTION)
    return false;
  return IsWindowVisible(Top) && IsWindowEnabled(Top);
}

HWND FirstOwner(HWND Top) {
  while (HWND Owner = GetWindow(Top, GW_OWNER))
    Top = Owner;
  return Top;
}

// The window after Top (before it with Previous) in its round; Top itself
// when it is alone.
HWND NextWindowOfProgram(HWND Top, bool Previous) {
  const HWND Root = FirstOwner(Top);
  std::vector<HWND> Round;
  for (HWND W : TopLevelWindows())
    if ((W == Top || TakesWindowKeys(W)) && FirstOwner(W) == Root)
      Round.push_back(W);
  const auto At = std::find(Round.begin(), Round.end(), Top);
  if (At == Round.end() || Round.size() < 2)
    return Top;
  const size_t N = Round.size();
  const size_t I = static_cast<size_t>(At - Round.begin());
  return Round[(I + (Previous ? N - 1 : 1)) % N];
}

constexpr UINT VK_F6 = VK_F1 + 5;

// Alt+F6 goes from the active window to the next of its round (with Shift
// to the one before), the keyboard to where it was last in that window. F6
// does the same from an owned dialog (a modeless one), which has no panes
// to take it; a frame's own F6 goes round its panes and then to the windows
// it owns (its pre-translate hook). Ctrl+F6 is left to the windows.
bool WindowSwitchKey(const MSG &Message) {
  if (Message.wParam != VK_F6 || !Message.hwnd)
    return false;
  const bool Alt = Message.message == WM_SYSKEYDOWN;
  if (!Alt && Message.message != WM_KEYDOWN)
    return false;
  if (GetKeyState(static_cast<int>(VK_CONTROL)) < 0)
    return false;
  const HWND Top = GetAncestorTopLevel(Message.hwnd);
  if (!Top || !IsWindowEnabled(Top) || GetModalWindow())
    return false;
  if (!Alt && !(IsDialogWindow(Top) && GetWindow(Top, GW_OWNER)))
    return false;
  const HWND Next = NextWindowOfProgram(Top, GetKeyState(static_cast<int>(VK_SHIFT)) < 0);
  if (Next != Top)
    SetActiveWindow(Next);
  return true;
}

} // namespace

std::vector<HWND> OwnedWindowsOf(HWND Owner) {
  std::vector<HWND> Owned;
  if (!IsWindow(Owner))
    return Owned;
  for (HWND W : TopLevelWindows()) {
    if (W == Owner || !TakesWindowKeys(W))
      continue;
    for (HWND Up = GetWindow(W, GW_OWNER); Up; Up = GetWindow(Up, GW_OWNER))
      if (Up == Owner) {
        Owned.push_back(W);
        break;
      }
  }
  return Owned;
}

void PumpMessage(MSG &Message) {
  if (Message.message != WM_PAINT && Message.message != WM_TIMER)
    Queue().IdleDue = true;
  if (RunHooks(Queue().Filters, Message))
    return;
  if (RunHooks(Queue().PreTranslate, Message))
    return;
  bool Keyboard = Message.message >= WM_KEYFIRST && Message.message <= WM_KEYLAST;
  if (Keyboard && WindowSwitchKey(Message))
    return;
  if (Keyboard && Message.hwnd) {
    HWND Top = GetAncestorTopLevel(Message.hwnd);
    if (IsDialogWindow(Top) && IsDialogMessage(Top, &Message))
      return;
  }
  TranslateMessage(&Message);
  DispatchMessage(&Message);
}

bool KeepQuit(const MSG &Message) {
  if (Message.message != WM_QUIT)
    return false;
  PostQuitMessage(static_cast<int>(Message.wParam));
  return true;
}

bool PumpOneMessage() {
  MSG Message;
  if (!GetMessage(&Message, nullptr, 0, 0)) {
    KeepQuit(Message);
    return false;
  }
  PumpMessage(Message);
  return true;
}

bool PumpPending() {
  MSG Message;
  do {
    while (PeekMessage(&Message, nullptr, 0, 0, PM_REMOVE)) {
      if (KeepQuit(Message))
        return false;
      PumpMessage(Message);
    }
  } while (RunIdle()); // the idle step may have made new work
  return true;
}

int RunMessageLoop() {
  MSG Message;
  while (GetMessage(&Message, nullptr, 0, 0))
    PumpMessage(Message);
  return static_cast<int>(Message.wParam);
}

// ---- Modal loops ---------------------------------------------------------------

bool RunModalLoop(HWND Modal, const std::function<bool()> &Done) {
  QueueState &Q = Queue();
  Q.ModalStack.push_back(Modal);
  bool HandlerRan = false;
  int Pressed = 0;
  bool Quit = false;
  MSG Message;
  while (!Done() && IsWindow(Modal)) {
    if (TakeMessage(&Message, nullptr, 0, 0, true)) {
      if (KeepQuit(Message)) {
        Quit = true;
        break;
      }
      PumpMessage(Message);
      continue;
    }
    if (RunIdle())
      continue;
    if (!HandlerRan && !Q.ModalHandlers.empty()) {
      HandlerRan = true;
      ModalHandler Handler = std::move(Q.ModalHandlers.front());
      Q.ModalHandlers.pop_front();
      Handler(Modal);
      continue;
    }
    if (WaitForInputOrTimer(WaitForTimer(nullptr)))
      continue;
    Stall(Modal, Pressed);
  }
  // Whatever the window asked, nobody answered it: it answers what changes
  // nothing, with the quit it ended on posted again for the loops around it.
  if (Quit && IsWindow(Modal))
    EndUnanswered(Modal);
  Q.ModalStack.erase(std::find(Q.ModalStack.begin(), Q.ModalStack.end(), Modal));
  return !Quit;
}

HWND GetModalWindow() {
  auto &Stack = Queue().ModalStack;
  for (auto It = Stack.rbegin(); It != Stack.rend(); ++It)
    if (IsWindow(*It))
      return *It;
  return nullptr;
}

HWND TopWindowForStall() {
  if (HWND Modal = GetModalWindow())
    return Modal;
  if (HWND Active = GetActiveWindow())
    return Active;
  for (HWND Top : TopLevelWindows())
    if (IsWindowVisible(Top))
      return Top;
  return nullptr;
}

void PushModalHandler(ModalHandler Handler) {
  Queue().ModalHandlers.push_back(std::move(Handler));
}

size_t PendingModalHandlers() {
  return Queue().ModalHandlers.size();
}

void ClearModalHandlers() {
  Queue().ModalHandlers.clear();
}

StallHandler SetStallHandler(StallHandler Handler) {
  return std::exchange(Queue().OnStall, std::move(Handler));
}

// ---- Run modes -----------------------------------------------------------------

bool ChooseInteractiveRunMode(std::string *Error) {
  const char *Display = std::getenv("PLATFORM_DISPLAY");
  if (Display && std::strcmp(Display, "headless") == 0) {
    SetRunMode(RunMode::Headless);
    return true;
  }
  std::string Why;
  std::unique_ptr<display::Presenter> Screen = display::OpenX11Presenter(nullptr, &Why);
  if (!Screen) {
    if (Error)
      *Error = Why + "; set PLATFORM_DISPLAY=headless to run without a display";
    return false;
  }
  display::InstallPresenter(std::move(Screen));
  Queue().Mode = RunMode::Display;
  return true;
}

bool StartInteractive(const char *Program) {
  std::string Error;
  if (ChooseInteractiveRunMode(&Error))
    return true;
  std::fprintf(stderr, "%s: %s\n", Program, Error.c_str());
  return false;
}

// Batch and headless runs show nothing: they get the headless presenter.
// Display keeps the presenter ChooseInteractiveRunMode installed.
void SetRunMode(RunMode Mode) {
  if (Mode != RunMode::Display && Queue().Mode == RunMode::Display)
    display::InstallPresenter(display::MakeHeadlessPresenter());
  Queue().Mode = Mode;
}

RunMode GetRunMode() {
  return Queue().Mode.value_or(RunMode::Headless);
}

void ResetWindowSystem() {
  QueueState &Q = Queue();
  DestroyAllWindows();
  Q.Posted.clear();
  Q.QuitPending = false;
  Q.Timers.clear();
  Q.Filters.clear();
  Q.PreTranslate.clear();
  Q.ModalHandlers.clear();
  Q.ModalStack.clear();
  Q.OnStall = nullptr;
  Q.Idle.clear();
  Q.IdleDue = true;
  Q.LastLook = std::numeric_limits<int64_t>::min() / 2;
  Q.LastInputKey = false;
  SetMessageBoxHandler(nullptr);
  ClearHelpRequests();
}

} // namespace win

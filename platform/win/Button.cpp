// The "Button" class: push buttons (the default one framed), check boxes,
// three-state boxes, radio buttons (automatic ones uncheck the rest of their
// group) and group boxes. A click is a press and release inside the button
// by mouse, the space bar, or BM_CLICK; it sends BN_CLICKED to the parent.
// Radio, owner-drawn and BS_NOTIFY buttons also send BN_DOUBLECLICKED on
// the second press of a double click; the others take it as a press.
#include "platform/win/ControlDraw.h"

namespace win {

namespace {

// Pushed is how the button looks and whether a release counts; Tracking is set from a mouse press
// until the release or the loss of capture. The space bar sets only Pushed, so mouse moves don't
// disturb a press made with the key.
struct ButtonState : WindowState {
  UINT Check = BST_UNCHECKED;
  bool Pushed = false;
  bool Tracking = false;
  bool Focused = false;
};

// Read from the style on each call rather than stored, so a type set by BM_SETSTYLE holds from the
// next message on.
DWORD TypeOf(HWND Button) {
  return static_cast<DWORD>(GetWindowLongPtr(Button, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsPush(DWORD Type) {
  return Type == BS_PUSHBUTTON || Type == BS_DEFPUSHBUTTON || Type == BS_USERBUTTON ||
         Type == BS_OWNERDRAW;
}
bool IsRadio(DWORD Type) {
  return Type == BS_RADIOBUTTON || Type == BS_AUTORADIOBUTTON;
}
bool NotifiesDoubleClick(HWND Button, DWORD Type) {
  return IsRadio(Type) || Type == BS_OWNERDRAW ||
         (static_cast<DWORD>(GetWindowLongPtr(Button, GWL_STYLE)) & BS_NOTIFY);
}
bool IsCheck(DWORD Type) {
  return Type == BS_CHECKBOX || Type == BS_AUTOCHECKBOX || Type == BS_3STATE ||
         Type == BS_AUTO3STATE;
}

// Only marks the button for painting; the drawing comes with a later WM_PAINT, which reads the
// state as it is then.
void Redraw(HWND Button) {
  InvalidateRect(Button, nullptr, true);
}

// The check changes before the parent hears of the click, so a handler of BN_CLICKED that asks for
// BM_GETCHECK gets the new value. The handler may destroy the button, so nothing touches its state
// after the notification.
void Click(HWND Button) {
  DWORD Type = TypeOf(Button);
  ButtonState *S = StateOf<ButtonState>(Button);
  if (!S)
    return;
  // An automatic three-state box goes round 0, 1, 2 and back to 0, that is unchecked, checked,
  // indeterminate. An automatic check box that is indeterminate or unchecked becomes checked.
  if (Type == BS_AUTOCHECKBOX)
    SendMessage(Button, BM_SETCHECK, S->Check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  else if (Type == BS_AUTO3STATE)
    SendMessage(Button, BM_SETCHECK, (S->Check + 1) % 3, 0);
  else if (Type == BS_AUTORADIOBUTTON) {
    // Only automatic radio buttons of the group are unchecked; plain BS_RADIOBUTTON ones are left
    // to their owner. The others go first, so two are not checked at once along the way.
    for (HWND Other : GroupOf(Button))
      if (Other != Button && GetClassName(Other) == "Button" && TypeOf(Other) == BS_AUTORADIOBUTTON)
        SendMessage(Other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessage(Button, BM_SETCHECK, BST_CHECKED, 0);
  }
  NotifyParent(Button, BN_CLICKED);
}

// Ends a press by mouse or space bar. It clicks only if the button was still pushed and the
// release fell inside. The state is cleared before Click because the parent may destroy the button
// while it handles the notification.
void Release(HWND Button, bool Inside) {
  ButtonState *S = StateOf<ButtonState>(Button);
  if (!S)
    return;
  bool WasPushed = S->Pushed;
  S->Pushed = false;
  S->Tracking = false;
  Redraw(Button);
  if (WasPushed && Inside)
    Click(Button);
}

// The caption of a push button: laid out in the whole button, centred; it
// must stay on the face, inside the raised edge and the frame the button
// gets while it is the default one (a push button with the focus is).
TextLayout PushLayout(HWND Button) {
  TextLayout Layout;
  Layout.Horizontal = Align::Center;
  Layout.VerticalCenter = true;
  Layout.WordWrap = (GetWindowLongPtr(Button, GWL_STYLE) & BS_MULTILINE) != 0;
  return Layout;
}
// For a client area of 75 x 23 the face is {3, 3, 72, 20}. Measure passes it as the room the
// caption must keep to, while the text is laid out in the whole button.
RECT PushFace(const RECT &R) {
  constexpr int Edge = 3;
  return {R.left + Edge, R.top + Edge, R.right - Edge, R.bottom - Edge};
}

// The caption of a check box or radio button: beside the box.
constexpr int CheckTextLeft = 17;
// The box is 13 pixels wide, so text at 17 leaves a gap of 4. The left side is a fixed client
// coordinate and does not add R.left, which is 0 for a client rectangle.
RECT CheckTextRect(const RECT &R) {
  return {CheckTextLeft, R.top, R.right, R.bottom};
}
TextLayout CheckLayout(HWND Button) {
  TextLayout Layout;
  Layout.VerticalCenter = true;
  Layout.WordWrap = (GetWindowLongPtr(Button, GWL_STYLE) & BS_MULTILINE) != 0;
  return Layout;
}

// The caption of a group box: one line over the frame's top, from 10
// pixels in; it must end before the frame's right side.
RECT GroupTextRect(const RECT &R, int LineHeight) {
  return {R.left + 10, R.top, R.right, R.top + LineHeight};
}

// A picture button shows a picture its owner gives it (afx::CBitmapButton),
// no caption; without one it lacks its picture.
bool IsPicture(HWND Button) {
  return (GetWindowLongPtr(Button, GWL_STYLE) & BS_BITMAP) != 0;
}

// Answers WM_MEASURECAPTION. False means there is no caption to measure: no text, or an
// owner-drawn or picture button. Check boxes, radio buttons and group boxes are measured with the
// same rectangles and layouts they are painted with, so a change to one of those helpers reaches
// both.
bool Measure(HWND Button, CaptionExtent *Extent) {
  const DWORD Type = TypeOf(Button);
  const std::string Text = GetWindowTextString(Button);
  if (!Extent || Text.empty() || Type == BS_OWNERDRAW || IsPicture(Button))
    return false;
  RECT R;
  GetClientRect(Button, &R);
  WithControlFont(Button, [&](HDC Dc) {
    if (Type == BS_GROUPBOX) {
      // The room ends at R.right - 2 because the shadow and highlight lines of the frame take the
      // last two pixel columns.
      const RECT Line = GroupTextRect(R, LineHeight(Dc));
      *Extent = MeasureText(Dc, Text, Line, TextLayout{},
                            {Line.left, Line.top, R.right - 2, Line.bottom});
    } else if (IsCheck(Type) || IsRadio(Type)) {
      const RECT Room = CheckTextRect(R);
      *Extent = MeasureText(Dc, Text, Room, CheckLayout(Button), Room);
    } else {
      *Extent = MeasureText(Dc, Text, R, PushLayout(Button), PushFace(R));
    }
  });
  return true;
}

void PaintPush(HWND Button, const ButtonState &S, HDC Dc, RECT R) {
  bool Default = TypeOf(Button) == BS_DEFPUSHBUTTON;
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  // R shrinks by the frame's one pixel, so the edge, the caption and the focus rectangle drawn
  // after it all move inside the frame.
  if (Default) {
    FrameSolid(Dc, R, GetSysColor(COLOR_WINDOWFRAME));
    R = {R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
  }
  if (S.Pushed || S.Check)
    FrameSolid(Dc, R, GetSysColor(COLOR_BTNSHADOW));
  else
    RaisedEdge(Dc, R);
  // While pushed, the caption shifts one pixel right and down. All four sides move, so the
  // rectangle keeps its size and the text wraps and centres as before.
  RECT Text = R;
  if (S.Pushed)
    Text = {R.left + 1, R.top + 1, R.right + 1, R.bottom + 1};
  bool Enabled = IsWindowEnabled(Button);
  DrawTextIn(Dc, GetWindowTextString(Button), Text, PushLayout(Button),
             GetSysColor(Enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (S.Focused)
    FocusRect(Dc, {R.left + 3, R.top + 3, R.right - 3, R.bottom - 3});
}

// Each pass draws a short stroke down and a long one up, one pixel lower than the last, which
// makes the tick three pixels thick. The first runs from (1, 3) to (3, 5) and on to (8, 0),
// relative to (X, Y).
void PaintCheckMark(HDC Dc, int X, int Y, COLORREF Colour) {
  // A tick in the 9 x 9 interior starting at (X, Y).
  for (int I = 0; I < 3; ++I) {
    Line(Dc, X + 1, Y + 3 + I, X + 3, Y + 5 + I, Colour);
    Line(Dc, X + 3, Y + 5 + I, X + 8, Y + I, Colour);
  }
}

void PaintCheckOrRadio(HWND Button, const ButtonState &S, HDC Dc, RECT R) {
  DWORD Type = TypeOf(Button);
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  bool Enabled = IsWindowEnabled(Button);
  // Centres the 13-pixel box in the height: 20 pixels give (20 - 13) / 2 = 3, so the box covers
  // rows 3 to 15.
  int Top = (R.bottom - R.top - 13) / 2;
  RECT Box{0, Top, 13, Top + 13};
  // The inside takes the face colour while pushed or disabled, which is the only sign of a press
  // on these types.
  COLORREF Inside = GetSysColor(S.Pushed || !Enabled ? COLOR_BTNFACE : COLOR_WINDOW);
  COLORREF Mark = GetSysColor(Enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  if (IsRadio(Type)) {
    gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    gdi::HBRUSH Fill = gdi::CreateSolidBrush(Inside);
    gdi::HGDIOBJ OldPen = gdi::SelectObject(Dc, Pen);
    gdi::HGDIOBJ OldBrush = gdi::SelectObject(Dc, Fill);
    gdi::Ellipse(Dc, Box.left, Box.top, Box.right - 1, Box.bottom - 1);
    // The old brush goes back before Fill is deleted, since GDI objects must not be deleted while
    // selected. The dot's brush and the pen below follow the same order.
    gdi::SelectObject(Dc, OldBrush);
    gdi::DeleteObject(Fill);
    if (S.Check == BST_CHECKED) {
      gdi::HBRUSH Dot = gdi::CreateSolidBrush(Mark);
      // Without a pen the dot is filled but gets no outline. The stock pen stays selected until
      // OldPen is put back, and it needs no deletion.
      gdi::SelectObject(Dc, gdi::GetStockObject(gdi::NULL_PEN));
      OldBrush = gdi::SelectObject(Dc, Dot);
      gdi::Ellipse(Dc, Box.left + 4, Box.top + 4, Box.left + 9, Box.top + 9);
      gdi::SelectObject(Dc, OldBrush);
      gdi::DeleteObject(Dot);
    }
    gdi::SelectObject(Dc, OldPen);
    gdi::DeleteObject(Pen);
  } else {
    // The edge takes two pixels on each side, so 13 - 4 leaves the 9 x 9 interior PaintCheckMark
    // draws in.
    SunkenEdge(Dc, Box);
    FillSolid(Dc, {Box.left + 2, Box.top + 2, Box.right - 2, Box.bottom - 2}, Inside);
    if (S.Check == BST_CHECKED)
      PaintCheckMark(Dc, Box.left + 2, Box.top + 2, Mark);
    else if (S.Check == BST_INDETERMINATE)
      PaintCheckMark(Dc, Box.left + 2, Box.top + 2, GetSysColor(COLOR_BTNSHADOW));
  }
  DrawTextIn(Dc, GetWindowTextString(Button), CheckTextRect(R), CheckLayout(Button),
             GetSysColor(Enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (S.Focused) {
    // The focus rectangle goes round the caption, not the box. It starts 2 pixels before the text
    // at 17 and ends 2 after it: text 50 wide gives 15 to 69, cut off at the button's right side.
    int Wide = TextWidth(Dc, GetWindowTextString(Button));
    int H = LineHeight(Dc);
    int Y = R.top + (R.bottom - R.top - H) / 2;
    FocusRect(Dc, {15, Y - 1, std::min<int>(R.right, 19 + Wide), Y + H + 1});
  }
}

void PaintGroupBox(HWND Button, HDC Dc, RECT R) {
  std::string Text = GetWindowTextString(Button);
  int H = LineHeight(Dc);
  // The frame starts half a line down, so its top line runs behind the middle of the caption.
  RECT Frame{R.left, R.top + H / 2, R.right, R.bottom};
  // Two frames one pixel apart, shadow then highlight, look like an engraved groove. The area they
  // enclose is not filled.
  FrameSolid(Dc, {Frame.left, Frame.top, Frame.right - 1, Frame.bottom - 1},
             GetSysColor(COLOR_BTNSHADOW));
  FrameSolid(Dc, {Frame.left + 1, Frame.top + 1, Frame.right, Frame.bottom},
             GetSysColor(COLOR_BTNHIGHLIGHT));
  if (Text.empty())
    return;
  const RECT Line = GroupTextRect(R, H);
  // Covers the frame's top line behind the caption with 2 pixels to spare on each side: text 40
  // wide clears 8 to 52. It must come after the frames, or they would run through the text.
  RECT Label{Line.left - 2, Line.top, Line.left + TextWidth(Dc, Text) + 2, Line.bottom};
  FillSolid(Dc, Label, GetSysColor(COLOR_BTNFACE));
  DrawTextIn(Dc, Text, Line, TextLayout{},
             GetSysColor(IsWindowEnabled(Button) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void Paint(HWND Button) {
  ButtonState *S = StateOf<ButtonState>(Button);
  PaintScope Scope(Button);
  if (!S)
    return;
  DWORD Type = TypeOf(Button);
  if (Type == BS_GROUPBOX)
    PaintGroupBox(Button, Scope.Dc(), Scope.Client());
  else if (IsCheck(Type) || IsRadio(Type))
    PaintCheckOrRadio(Button, *S, Scope.Dc(), Scope.Client());
  else
    PaintPush(Button, *S, Scope.Dc(), Scope.Client());
}

// Left and top belong to the button, right and bottom do not: at a width of 75, x = 74 is inside
// and 75 is not. The coordinates are read as signed because a captured mouse can be left of or
// above the button.
bool Inside(HWND Button, LPARAM Point) {
  RECT R;
  GetClientRect(Button, &R);
  int X = GET_X_LPARAM(Point), Y = GET_Y_LPARAM(Point);
  return X >= R.left && X < R.right && Y >= R.top && Y < R.bottom;
}

// S is null until WM_NCCREATE has stored the state, so the cases test it. S and Type are read once
// on entry; after a call that can run other window procedures S must be fetched again.
LRESULT ButtonProc(HWND Button, UINT Message, WPARAM WParam, LPARAM LParam) {
  ButtonState *S = StateOf<ButtonState>(Button);
  DWORD Type = TypeOf(Button);
  switch (Message) {
  case WM_NCCREATE:
    FindWindow(Button)->State = std::make_unique<ButtonState>();
    return DefWindowProc(Button, Message, WParam, LParam);
  case WM_PAINT:
    Paint(Button);
    return 0;
  // Claims the background is erased, which saves a flicker: the push button and check box painters
  // fill the whole client area themselves.
  case WM_ERASEBKGND:
    return 1;
  case WM_MEASURECAPTION:
    return Measure(Button, reinterpret_cast<CaptionExtent *>(LParam));
  case WM_HASPICTURE: // a plain picture button's owner draws it: it has none of its own
    return 0;
  case WM_GETDLGCODE:
    if (Type == BS_GROUPBOX)
      return DLGC_STATIC;
    if (IsRadio(Type))
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (Type == BS_DEFPUSHBUTTON)
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(Type))
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
  case WM_SETFOCUS:
    if (S)
      S->Focused = true;
    Redraw(Button);
    return 0;
  case WM_KILLFOCUS:
    // Dropping Pushed here cancels a press of the space bar: a later WM_KEYUP finds nothing pushed
    // and does not click.
    if (S) {
      S->Focused = false;
      S->Pushed = false;
    }
    Redraw(Button);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (!S || Type == BS_GROUPBOX)
      return 0;
    // After the notification the message goes on as an ordinary press, so the release still sends
    // BN_CLICKED. The parent may have destroyed the button in its handler, hence the check before
    // going on.
    if (Message == WM_LBUTTONDBLCLK && NotifiesDoubleClick(Button, Type)) {
      NotifyParent(Button, BN_DOUBLECLICKED);
      if (!IsWindow(Button))
        return 0;
    }
    SetFocus(Button);
    SetCapture(Button);
    // SetFocus and SetCapture send messages whose handlers may destroy the button, so the state is
    // looked up again.
    if ((S = StateOf<ButtonState>(Button))) {
      S->Tracking = true;
      S->Pushed = true;
      Redraw(Button);
    }
    return 0;
  case WM_MOUSEMOVE:
    // Acts only when the pointer crosses the button's border with the mouse held, so moves within
    // one side cause no repaint.
    if (S && S->Tracking && S->Pushed != Inside(Button, LParam)) {
      S->Pushed = !S->Pushed;
      Redraw(Button);
    }
    return 0;
  case WM_LBUTTONUP:
    if (!S || !S->Tracking)
      return 0;
    // Must come before ReleaseCapture: that sends WM_CAPTURECHANGED, and its case would take a
    // button still tracking for a cancelled press and drop Pushed.
    S->Tracking = false;
    {
      bool In = Inside(Button, LParam);
      bool WasPushed = S->Pushed;
      ReleaseCapture();
      // Pushed is put back as it was at the release, in case a handler run by ReleaseCapture
      // changed it, for Release decides on the click by it.
      if ((S = StateOf<ButtonState>(Button)))
        S->Pushed = WasPushed;
      Release(Button, In);
    }
    return 0;
  case WM_CAPTURECHANGED:
    // The capture went elsewhere during a press, so the press is dropped without a click.
    if (S && S->Tracking) {
      S->Tracking = false;
      S->Pushed = false;
      Redraw(Button);
    }
    return 0;
  case WM_KEYDOWN:
    if (S && WParam == VK_SPACE && Type != BS_GROUPBOX) {
      S->Pushed = true;
      Redraw(Button);
    }
    return 0;
  case WM_KEYUP:
    // A key has no position, so the release counts as inside. Without a press still held, the key
    // does nothing.
    if (S && WParam == VK_SPACE && S->Pushed)
      Release(Button, true);
    return 0;
  case WM_CHAR:
    return 0;
  case BM_CLICK:
    // Goes straight to Click: the check and the notification are those of a real click, but the
    // button is not shown pushed and does not take the focus.
    if (IsWindowEnabled(Button) && Type != BS_GROUPBOX)
      Click(Button);
    return 0;
  case BM_GETCHECK:
    return S && (IsCheck(Type) || IsRadio(Type)) ? S->Check : 0;
  case BM_SETCHECK:
    if (S && (IsCheck(Type) || IsRadio(Type))) {
      UINT Check = static_cast<UINT>(WParam);
      // Only three-state types can hold the third value; a two-state box or radio button sent 2
      // stores 1.
      if (Check == BST_INDETERMINATE && Type != BS_3STATE && Type != BS_AUTO3STATE)
        Check = BST_CHECKED;
      // Setting a check sends no notification to the parent, so Click can use this message and
      // still report one click. An unchanged value costs no repaint.
      if (S->Check != Check) {
        S->Check = Check;
        Redraw(Button);
      }
    }
    return 0;
  case BM_GETSTATE:
    if (!S)
      return 0;
    // The check value takes the low two bits, with flags above it: checked, pushed and focused
    // gives 1 + 4 + 8 = 13.
    return S->Check | (S->Pushed ? BST_PUSHED : 0) | (S->Focused ? BST_FOCUS : 0);
  case BM_SETSTATE:
    if (S && S->Pushed != (WParam != 0)) {
      S->Pushed = WParam != 0;
      Redraw(Button);
    }
    return 0;
  case BM_SETSTYLE: {
    DWORD Style = static_cast<DWORD>(GetWindowLongPtr(Button, GWL_STYLE));
    // Only the low word, which holds the button's own styles, is replaced. The WS_ bits stay:
    // 0x50010000 with WParam 1 becomes 0x50010001.
    SetWindowLongPtr(Button, GWL_STYLE, (Style & ~0xFFFFu) | (static_cast<DWORD>(WParam) & 0xFFFF));
    if (LParam)
      Redraw(Button);
    return 0;
  }
  default:
    return DefWindowProc(Button, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC ButtonWindowProc() {
  return ButtonProc;
}

} // namespace win

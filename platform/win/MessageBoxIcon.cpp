// The icon of a message box: a control of the private "MessageBoxIcon"
// class whose text names the picture ("error", "question", "warning",
// "information"), drawn in code at 32 x 32 pixels.
#include "platform/win/MessageBoxIcon.h"

#include "platform/win/ControlDraw.h"

#include <cstring>

namespace win {

namespace {

// Paints the picture of a message box's icon from code rather than from a stored image.
// MessageBoxIconKind turns the box type into a word, which becomes the control's text; on
// WM_PAINT, IconProc reads that text back and picks the matching drawing function. The control
// therefore keeps no state but its text, and the words in both functions must stay the same. The
// class has to be registered before such a control can be created.
constexpr COLORREF Red = gdi::RGB(200, 0, 0);
constexpr COLORREF Blue = gdi::RGB(0, 70, 200);
constexpr COLORREF Yellow = gdi::RGB(255, 220, 0);
constexpr COLORREF White = gdi::RGB(255, 255, 255);
constexpr COLORREF Black = gdi::RGB(0, 0, 0);

// Fills a shape with Fill, outlined in Edge, through Draw(Dc).
template <class Shape>
void Filled(HDC Dc, COLORREF Fill, COLORREF Edge, Shape Draw) {
  // The old brush and pen go back into the context before the new ones are deleted, since GDI
  // objects must not be deleted while selected.
  HBRUSH Brush = gdi::CreateSolidBrush(Fill);
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 1, Edge);
  gdi::HGDIOBJ OldBrush = gdi::SelectObject(Dc, Brush);
  gdi::HGDIOBJ OldPen = gdi::SelectObject(Dc, Pen);
  Draw(Dc);
  gdi::SelectObject(Dc, OldBrush);
  gdi::SelectObject(Dc, OldPen);
  gdi::DeleteObject(Brush);
  gdi::DeleteObject(Pen);
}

void Block(HDC Dc, int Left, int Top, int Right, int Bottom, COLORREF Colour) {
  FillSolid(Dc, RECT{Left, Top, Right, Bottom}, Colour);
}

void DrawError(HDC Dc) {
  Filled(Dc, Red, gdi::RGB(120, 0, 0), [](HDC D) { gdi::Ellipse(D, 1, 1, 31, 31); });
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 3, White);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  gdi::MoveToEx(Dc, 10, 10, nullptr);
  gdi::LineTo(Dc, 22, 22);
  gdi::MoveToEx(Dc, 22, 10, nullptr);
  gdi::LineTo(Dc, 10, 22);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
}

void DrawWarning(HDC Dc) {
  const POINT Corners[] = {{16, 1}, {31, 29}, {1, 29}};
  Filled(Dc, Yellow, Black, [&](HDC D) { gdi::Polygon(D, Corners, 3); });
  // The bar is 3 wide and 12 high (9 to 21); the dot starts at 23, so a gap of 2 shows between
  // them.
  Block(Dc, 15, 9, 18, 21, Black);
  Block(Dc, 15, 23, 18, 26, Black);
}

void DrawInformation(HDC Dc) {
  Filled(Dc, Blue, gdi::RGB(0, 30, 120), [](HDC D) { gdi::Ellipse(D, 1, 1, 31, 31); });
  Block(Dc, 14, 7, 18, 11, White);
  Block(Dc, 14, 13, 18, 25, White);
  Block(Dc, 12, 13, 14, 15, White);
  Block(Dc, 12, 23, 20, 25, White);
}

void DrawQuestion(HDC Dc) {
  Filled(Dc, Blue, gdi::RGB(0, 30, 120), [](HDC D) { gdi::Ellipse(D, 1, 1, 31, 31); });
  // A "?" of blocks: the hook, the stem and the dot.
  Block(Dc, 11, 7, 21, 10, White);
  Block(Dc, 10, 9, 13, 13, White);
  Block(Dc, 19, 9, 22, 16, White);
  Block(Dc, 15, 15, 20, 18, White);
  Block(Dc, 15, 17, 18, 20, White);
  Block(Dc, 15, 22, 18, 25, White);
}

LRESULT IconProc(HWND Icon, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_PAINT)
    return DefWindowProc(Icon, Message, WParam, LParam);
  PaintScope Scope(Icon);
  HDC Dc = Scope.Dc();
  std::string Kind = GetWindowTextString(Icon);
  // A text that matches none of the four words draws no picture, yet the message still counts as
  // handled.
  if (Kind == "error")
    DrawError(Dc);
  else if (Kind == "warning")
    DrawWarning(Dc);
  else if (Kind == "question")
    DrawQuestion(Dc);
  else if (Kind == "information")
    DrawInformation(Dc);
  return 0;
}

} // namespace

const char *MessageBoxIconKind(unsigned Type) {
  // The mask drops the button and default-button bits, so MB_YESNO | MB_ICONQUESTION still gives
  // "question".
  switch (Type & afx::MB_ICONMASK) {
  case afx::MB_ICONERROR:
    return "error";
  case afx::MB_ICONQUESTION:
    return "question";
  case afx::MB_ICONWARNING:
    return "warning";
  case afx::MB_ICONINFORMATION:
    return "information";
  default:
    return nullptr;
  }
}

void RegisterMessageBoxIconClass() {
  WNDCLASS Class;
  Class.lpszClassName = MessageBoxIconClass;
  Class.lpfnWndProc = IconProc;
  RegisterClass(&Class); // FALSE once registered: nothing to do
}

} // namespace win

// Bitmap buttons and the registry of named bitmaps they load from (see
// BitmapButton.h).
#include "platform/afx/BitmapButton.h"

#include <cctype>
#include <map>
#include <utility>

namespace afx {

namespace {

// Turns registered painters into bitmaps on demand and makes existing button windows show them.
// AutoLoad runs the whole path: the window's text gives the picture names, LoadBitmaps takes the
// pictures, SubclassDlgItem routes the window's messages to ButtonProc, and SizeToContent fits the
// window. ButtonProc finds its object through a map shared by the buttons and keyed by window id,
// so the map entry has to last as long as the replaced procedure. The picture is chosen anew at
// every paint from the window's state.
struct BitmapEntry {
  int Width = 0;
  int Height = 0;
  BitmapPainter Painter;
};

// Makes lookups ignore case: "okU" and "OKu" both become "OKU". The cast to unsigned char is
// needed because toupper is undefined for negative values.
std::string Folded(const std::string &Name) {
  std::string Out = Name;
  for (char &C : Out)
    C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return Out;
}

// The map is built on first use, so static initialisers elsewhere may register bitmaps before this
// file's own statics exist.
std::map<std::pair<uint32_t, std::string>, BitmapEntry> &Bitmaps() {
  static std::map<std::pair<uint32_t, std::string>, BitmapEntry> Map;
  return Map;
}

// Holds plain pointers and owns nothing: an entry lasts from SubclassDlgItem to Unsubclass or
// WM_NCDESTROY.
std::map<uint32_t, CBitmapButton *> &Buttons() {
  static std::map<uint32_t, CBitmapButton *> Map;
  return Map;
}

// A null module means the resource module current at the time of the call, for registering and
// loading alike.
win::HINSTANCE ModuleOr(win::HINSTANCE Module) {
  return Module ? Module : AfxGetResourceHandle();
}

void Delete(gdi::HBITMAP &Bitmap) {
  if (Bitmap)
    gdi::DeleteObject(Bitmap);
  Bitmap = nullptr;
}

void Line(win::HDC Dc, int X1, int Y1, int X2, int Y2, win::COLORREF Colour) {
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 1, Colour);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  gdi::MoveToEx(Dc, X1, Y1, nullptr);
  gdi::LineTo(Dc, X2, Y2);
  // The pen has to leave the context before it is deleted.
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
}

} // namespace

void RegisterBitmapResource(win::HINSTANCE Module, const std::string &Name, int Width, int Height,
                            BitmapPainter Painter) {
  // Registering the same module and name again replaces the earlier entry. The size is checked
  // only on loading.
  Bitmaps()[{ModuleOr(Module).Id, Folded(Name)}] = {Width, Height, std::move(Painter)};
}

// Paints a new bitmap on every call; the caller owns it and must delete it. An unknown name or a
// size of zero or less gives null.
gdi::HBITMAP LoadBitmapResource(win::HINSTANCE Module, const std::string &Name) {
  auto Found = Bitmaps().find({ModuleOr(Module).Id, Folded(Name)});
  if (Found == Bitmaps().end() || Found->second.Width <= 0 || Found->second.Height <= 0)
    return nullptr;
  const BitmapEntry &Entry = Found->second;
  gdi::HBITMAP Bitmap = gdi::CreateBitmap(Entry.Width, Entry.Height, 1, 32, nullptr);
  if (!Bitmap)
    return nullptr;
  win::HDC Dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Bitmap);
  if (Entry.Painter)
    Entry.Painter(Dc, Entry.Width, Entry.Height);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteDC(Dc);
  return Bitmap;
}

void PaintPlaceholderBitmap(win::HDC Dc, int Width, int Height, win::COLORREF Face,
                            const std::string &Label) {
  gdi::HBRUSH Brush = gdi::CreateSolidBrush(Face);
  win::RECT All{0, 0, Width, Height};
  gdi::FillRect(Dc, &All, Brush);
  gdi::DeleteObject(Brush);
  win::COLORREF Light = gdi::RGB(255, 255, 255), Dark = gdi::RGB(64, 64, 64);
  // The four lines run round the border, each starting where the last one ended: left and top
  // light, right and bottom dark, for a raised look.
  Line(Dc, 0, Height - 1, 0, 0, Light);
  Line(Dc, 0, 0, Width - 1, 0, Light);
  Line(Dc, Width - 1, 0, Width - 1, Height - 1, Dark);
  Line(Dc, Width - 1, Height - 1, 0, Height - 1, Dark);
  if (Label.empty())
    return;
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, gdi::GetStockObject(gdi::SYSTEM_FONT));
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  gdi::SetTextColor(Dc, gdi::RGB(0, 0, 0));
  win::SIZE Size{};
  gdi::GetTextExtentPoint32(Dc, Label.c_str(), static_cast<int>(Label.size()), &Size);
  // Centres the label: a width of 60 and a text 20 wide give x = 20. A text wider than the picture
  // starts left of it, at a negative x.
  gdi::TextOut(Dc, (Width - Size.cx) / 2, (Height - Size.cy) / 2, Label.c_str(),
               static_cast<int>(Label.size()));
  gdi::SelectObject(Dc, Old);
}

// ---- The button ------------------------------------------------------------------

CBitmapButton::~CBitmapButton() {
  // The window gets its old procedure back first, so no message can reach an object that is going
  // away.
  Unsubclass();
  FreeBitmaps();
}

void CBitmapButton::FreeBitmaps() {
  Delete(m_up);
  Delete(m_down);
  Delete(m_focus);
  Delete(m_disabled);
}

// Takes ownership of all four handles, even on failure: without an up picture the others are
// deleted too. The pictures held before are freed first, so none of them may be passed in again.
bool CBitmapButton::LoadBitmaps(gdi::HBITMAP Up, gdi::HBITMAP Down, gdi::HBITMAP Focus,
                                gdi::HBITMAP Disabled) {
  FreeBitmaps();
  m_up = Up;
  m_down = Down;
  m_focus = Focus;
  m_disabled = Disabled;
  if (!m_up) {
    FreeBitmaps();
    return false;
  }
  if (m_hWnd)
    win::InvalidateRect(m_hWnd, nullptr, true);
  return true;
}

bool CBitmapButton::LoadBitmaps(const char *Up, const char *Down, const char *Focus,
                                const char *Disabled, win::HINSTANCE Module) {
  // A missing name or bitmap becomes null, which only the up picture cannot afford.
  auto Load = [Module](const char *Name) {
    return Name && *Name ? LoadBitmapResource(Module, Name) : gdi::HBITMAP{};
  };
  return LoadBitmaps(Load(Up), Load(Down), Load(Focus), Load(Disabled));
}

bool CBitmapButton::SubclassDlgItem(int Id, win::HWND Parent) {
  win::HWND Button = win::GetDlgItem(Parent, Id);
  // A window already in the map is refused, even if it is this object's own: ButtonProc would
  // otherwise be saved as the old procedure and call itself without end.
  if (!Button || Buttons().count(Button.Id))
    return false;
  Unsubclass();
  m_hWnd = Button;
  // Entered before the procedure is swapped, so that ButtonProc finds the object from its first
  // message.
  Buttons()[Button.Id] = this;
  m_oldProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtr(
      Button, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&CBitmapButton::ButtonProc)));
  win::InvalidateRect(Button, nullptr, true);
  return true;
}

void CBitmapButton::Unsubclass() {
  if (!m_hWnd)
    return;
  // Restored before the map entry goes, since ButtonProc hands messages of unlisted windows to
  // DefWindowProc instead of the button's own procedure.
  if (win::IsWindow(m_hWnd) && m_oldProc)
    win::SetWindowLongPtr(m_hWnd, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(m_oldProc));
  Buttons().erase(m_hWnd.Id);
  m_hWnd = nullptr;
  m_oldProc = nullptr;
}

bool CBitmapButton::AutoLoad(int Id, CDialog *Parent) {
  return Parent && AutoLoad(Id, Parent->GetSafeHwnd());
}

bool CBitmapButton::AutoLoad(int Id, win::HWND Parent) {
  win::HWND Button = win::GetDlgItem(Parent, Id);
  if (!Button)
    return false;
  std::string Base = win::GetWindowTextString(Button);
  // A button with the text "OK" looks for OKU, OKD, OKF and OKX.
  std::string Names[4] = {Base + "U", Base + "D", Base + "F", Base + "X"};
  // The pictures of the dialog's own module, else of the resource module.
  win::HINSTANCE Module(static_cast<uint32_t>(win::GetWindowLongPtr(Parent, win::GWLP_HINSTANCE)));
  // Loaded only to learn whether this module has the up picture, then deleted. All four pictures
  // therefore come from one module.
  gdi::HBITMAP Probe = LoadBitmapResource(Module, Names[0]);
  if (!Probe)
    Module = AfxGetResourceHandle();
  else
    gdi::DeleteObject(Probe);
  if (Base.empty() ||
      !LoadBitmaps(Names[0].c_str(), Names[1].c_str(), Names[2].c_str(), Names[3].c_str(), Module))
    return false;
  if (!SubclassDlgItem(Id, Parent))
    return false;
  SizeToContent();
  return true;
}

void CBitmapButton::SizeToContent() {
  auto Picture = m_up ? gdi::SurfaceOfBitmap(m_up) : nullptr;
  if (!m_hWnd || !Picture)
    return;
  win::RECT Where;
  win::GetWindowRect(m_hWnd, &Where);
  win::POINT TopLeft{Where.left, Where.top};
  // GetWindowRect gives screen coordinates, but MoveWindow wants a child's place in its parent's
  // client area.
  win::ScreenToClient(win::GetParent(m_hWnd), &TopLeft);
  win::MoveWindow(m_hWnd, TopLeft.x, TopLeft.y, Picture->Width(), Picture->Height(), true);
}

// Disabled wins over pushed, and pushed over focus. A pushed button without a down picture can
// still show the focus one; otherwise the up picture stands in.
gdi::HBITMAP CBitmapButton::CurrentBitmap() const {
  if (!m_hWnd)
    return m_up;
  auto State = win::SendMessage(m_hWnd, win::BM_GETSTATE, 0, 0);
  if (!win::IsWindowEnabled(m_hWnd))
    return m_disabled ? m_disabled : m_up;
  if ((State & win::BST_PUSHED) && m_down)
    return m_down;
  if (win::GetFocus() == m_hWnd && m_focus)
    return m_focus;
  return m_up;
}

void CBitmapButton::Paint() {
  win::PAINTSTRUCT Ps;
  // BeginPaint and EndPaint run even without a picture, as they validate the window; otherwise
  // WM_PAINT would keep coming.
  win::HDC Dc = win::BeginPaint(m_hWnd, &Ps);
  gdi::HBITMAP Picture = CurrentBitmap();
  auto Pixels = Picture ? gdi::SurfaceOfBitmap(Picture) : nullptr;
  if (Pixels) {
    win::HDC Source = gdi::CreateCompatibleDC(Dc);
    gdi::HGDIOBJ Old = gdi::SelectObject(Source, Picture);
    gdi::BitBlt(Dc, 0, 0, Pixels->Width(), Pixels->Height(), Source, 0, 0, gdi::SRCCOPY);
    gdi::SelectObject(Source, Old);
    gdi::DeleteDC(Source);
  }
  win::EndPaint(m_hWnd, &Ps);
}

win::LRESULT CBitmapButton::ButtonProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                       win::LPARAM LParam) {
  auto Found = Buttons().find(Window.Id);
  if (Found == Buttons().end())
    return win::DefWindowProc(Window, Message, WParam, LParam);
  CBitmapButton *Self = Found->second;
  win::WNDPROC Old = Self->m_oldProc;
  switch (Message) {
  case win::WM_PAINT:
    Self->Paint();
    return 0;
  case win::WM_ERASEBKGND:
    // Claims the background is erased, so it does not flicker before the picture is drawn.
    return 1;
  case win::WM_MEASURECAPTION: // it shows pictures, no caption
    return 0;
  case win::WM_HASPICTURE:
    return Self->m_up ? 1 : 0;
  case win::WM_NCDESTROY:
    // The window is ending, so the object lets go of it but keeps its pictures. Old was copied
    // beforehand because m_oldProc is cleared here.
    Buttons().erase(Found);
    Self->m_hWnd = nullptr;
    Self->m_oldProc = nullptr;
    return win::CallWindowProc(Old, Window, Message, WParam, LParam);
  default: {
    // The old procedure goes first, so that the repaint sees the new state.
    win::LRESULT Result = win::CallWindowProc(Old, Window, Message, WParam, LParam);
    // The state shown may have changed (pushed, focus, enabled).
    if (Message == win::WM_LBUTTONDOWN || Message == win::WM_LBUTTONUP ||
        Message == win::WM_SETFOCUS || Message == win::WM_KILLFOCUS || Message == win::WM_ENABLE ||
        Message == win::BM_SETSTATE)
      win::InvalidateRect(Window, nullptr, false);
    return Result;
  }
  }
}

} // namespace afx

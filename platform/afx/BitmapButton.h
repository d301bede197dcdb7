// Bitmap buttons: a push button drawn from up to four pictures (up, down,
// focused, disabled) instead of its face and text, and the named bitmaps a
// module registers for them. Registered bitmaps are drawn in code on
// demand; a dialog's button finds its pictures by its text followed by U, D,
// F and X (AutoLoad).
#pragma once

#include "platform/afx/Dialog.h"

#include <functional>
#include <string>

namespace afx {

// Paints a registered bitmap of Width x Height on Dc.
using BitmapPainter = std::function<void(win::HDC Dc, int Width, int Height)>;

// Registers (or replaces) the bitmap Name of Module (NULL: the framework's
// resource module). Names are matched without regard to ASCII case.
PLATFORM_API void RegisterBitmapResource(win::HINSTANCE Module, const std::string &Name, int Width,
                                         int Height, BitmapPainter Painter);
// A new bitmap (the caller deletes it) of the registered name; NULL when
// the module has none.
PLATFORM_API gdi::HBITMAP LoadBitmapResource(win::HINSTANCE Module, const std::string &Name);
// A placeholder picture: a raised face of Face colour with Label centred.
PLATFORM_API void PaintPlaceholderBitmap(win::HDC Dc, int Width, int Height, win::COLORREF Face,
                                         const std::string &Label);

class PLATFORM_API CBitmapButton {
public:
  CBitmapButton() = default;
  ~CBitmapButton();
  CBitmapButton(const CBitmapButton &) = delete;
  CBitmapButton &operator=(const CBitmapButton &) = delete;

  // The button takes the bitmaps (it deletes them); Up is required (FALSE
  // without it, and then the others are deleted).
  bool LoadBitmaps(gdi::HBITMAP Up, gdi::HBITMAP Down = {}, gdi::HBITMAP Focus = {},
                   gdi::HBITMAP Disabled = {});
  // By registered names (NULL or "" for none) of Module (NULL: the
  // framework's resource module); FALSE when Up is not registered.
  bool LoadBitmaps(const char *Up, const char *Down = nullptr, const char *Focus = nullptr,
                   const char *Disabled = nullptr, win::HINSTANCE Module = {});

  // Takes over the button Id of Parent: it is drawn from the bitmaps from
  // now on. FALSE when there is no such control or another object has it.
  bool SubclassDlgItem(int Id, win::HWND Parent);
  // The dialog's button Id, its bitmaps named by its text followed by "U"
  // (required), "D", "F" and "X" (of the dialog's module, else of the
  // framework's resource module), sized to them.
  bool AutoLoad(int Id, CDialog *Parent);
  bool AutoLoad(int Id, win::HWND Parent);
  // Makes the button the size of its up bitmap.
  void SizeToContent();

  win::HWND GetSafeHwnd() const { return m_hWnd; }
  // The bitmap the button shows in its present state.
  gdi::HBITMAP CurrentBitmap() const;

  win::HWND m_hWnd;

private:
  static win::LRESULT ButtonProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                 win::LPARAM LParam);
  void Paint();
  void FreeBitmaps();
  void Unsubclass();

  gdi::HBITMAP m_up, m_down, m_focus, m_disabled;
  win::WNDPROC m_oldProc = nullptr;
};

} // namespace afx

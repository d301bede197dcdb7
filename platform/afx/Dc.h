// The framework's device-context object: a CDC wraps one device context
// handle (attached, or made by CreateDC) and forwards the drawing, mapping
// and printing calls to it. A CDC that still holds its handle when it goes
// deletes it; Detach takes the handle back out first.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/print/Print.h"

#include <string>

namespace afx {

class PLATFORM_API CDC {
public:
  CDC() = default;
  ~CDC();
  CDC(const CDC &) = delete;
  CDC &operator=(const CDC &) = delete;

  // FALSE when Dc is NULL or the object already holds a handle.
  bool Attach(gdi::HDC Dc);
  // The handle, now no longer held (NULL when there was none).
  gdi::HDC Detach();
  gdi::HDC GetSafeHdc() const { return m_hDC; }
  // A printer's device context (print::CreateDC), held by the object.
  bool CreateDC(const char *Driver, const char *Device, const char *Output,
                const print::DEVMODE *InitData);
  bool DeleteDC();

  // Printing.
  int StartDoc(const char *DocName);
  int StartDoc(const print::DOCINFO *Info);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
  int SetAbortProc(print::ABORTPROC Proc);

  int GetDeviceCaps(int Index) const;

  // Mapping: each returns the previous value.
  int SetMapMode(int Mode);
  int GetMapMode() const;
  gdi::SIZE SetWindowExt(int X, int Y);
  gdi::SIZE SetViewportExt(int X, int Y);
  gdi::POINT SetViewportOrg(int X, int Y);

  // Text in logical units.
  gdi::SIZE GetTextExtent(const char *Text, int Length) const;
  gdi::SIZE GetTextExtent(const std::string &Text) const;
  bool TextOut(int X, int Y, const char *Text, int Length);
  bool TextOut(int X, int Y, const std::string &Text);

  gdi::HGDIOBJ SelectObject(gdi::HGDIOBJ Object);

  gdi::HDC m_hDC;
};

} // namespace afx

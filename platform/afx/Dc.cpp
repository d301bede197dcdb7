// CDC: the device-context object's calls, each forwarded to the handle it
// holds (failing as the handle's calls do when it holds none).
#include "platform/afx/Dc.h"

#include <utility>

namespace afx {

CDC::~CDC() {
  DeleteDC();
}

bool CDC::Attach(gdi::HDC Dc) {
  // A second handle is refused because storing it would drop the one held, which the object could
  // then no longer delete.
  if (!Dc || m_hDC)
    return false;
  m_hDC = Dc;
  return true;
}

gdi::HDC CDC::Detach() {
  return std::exchange(m_hDC, gdi::HDC());
}

bool CDC::CreateDC(const char *Driver, const char *Device, const char *Output,
                   const print::DEVMODE *InitData) {
  // A failed creation gives NULL, which Attach turns into FALSE.
  return Attach(print::CreateDC(Driver, Device, Output, InitData));
}

bool CDC::DeleteDC() {
  // Let go before the deletion, so that a second call, or the destructor afterwards, finds no
  // handle and deletes nothing twice.
  gdi::HDC Dc = Detach();
  return Dc && gdi::DeleteDC(Dc);
}

int CDC::StartDoc(const char *DocName) {
  print::DOCINFO Info;
  // Only the name is filled in; the other fields stay as DOCINFO initialises them.
  Info.lpszDocName = DocName;
  return print::StartDoc(m_hDC, &Info);
}

int CDC::StartDoc(const print::DOCINFO *Info) {
  return print::StartDoc(m_hDC, Info);
}

int CDC::StartPage() {
  return print::StartPage(m_hDC);
}

int CDC::EndPage() {
  return print::EndPage(m_hDC);
}

int CDC::EndDoc() {
  return print::EndDoc(m_hDC);
}

int CDC::AbortDoc() {
  return print::AbortDoc(m_hDC);
}

int CDC::SetAbortProc(print::ABORTPROC Proc) {
  return print::SetAbortProc(m_hDC, Proc);
}

int CDC::GetDeviceCaps(int Index) const {
  return gdi::GetDeviceCaps(m_hDC, Index);
}

int CDC::SetMapMode(int Mode) {
  return gdi::SetMapMode(m_hDC, Mode);
}

int CDC::GetMapMode() const {
  return gdi::GetMapMode(m_hDC);
}

gdi::SIZE CDC::SetWindowExt(int X, int Y) {
  // Old receives the extent in force before; the call's success result is not passed on.
  gdi::SIZE Old;
  gdi::SetWindowExtEx(m_hDC, X, Y, &Old);
  return Old;
}

gdi::SIZE CDC::SetViewportExt(int X, int Y) {
  gdi::SIZE Old;
  gdi::SetViewportExtEx(m_hDC, X, Y, &Old);
  return Old;
}

gdi::POINT CDC::SetViewportOrg(int X, int Y) {
  gdi::POINT Old;
  gdi::SetViewportOrgEx(m_hDC, X, Y, &Old);
  return Old;
}

gdi::SIZE CDC::GetTextExtent(const char *Text, int Length) const {
  gdi::SIZE Size;
  gdi::GetTextExtentPoint32(m_hDC, Text, Length, &Size);
  return Size;
}

gdi::SIZE CDC::GetTextExtent(const std::string &Text) const {
  // The length goes along explicitly, so a zero byte inside the string does not cut the text
  // short.
  return GetTextExtent(Text.data(), static_cast<int>(Text.size()));
}

bool CDC::TextOut(int X, int Y, const char *Text, int Length) {
  return gdi::TextOut(m_hDC, X, Y, Text, Length);
}

bool CDC::TextOut(int X, int Y, const std::string &Text) {
  return TextOut(X, Y, Text.data(), static_cast<int>(Text.size()));
}

gdi::HGDIOBJ CDC::SelectObject(gdi::HGDIOBJ Object) {
  // The object returned is the one replaced; GDI code keeps it to select it back before deleting
  // its own.
  return gdi::SelectObject(m_hDC, Object);
}

} // namespace afx

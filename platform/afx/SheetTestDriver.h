// Test-driver helpers for property sheets: the tabs of a sheet (through its
// tab strip), which is active, and a click on a tab as a user would make it.
// Header-only: it reports through GoogleTest.
#pragma once

#include "platform/afx/PropertySheet.h"
#include "platform/win/TestDriver.h"

namespace afx::testing {

inline win::HWND TabStrip(win::testing::Driver &Sheet) {
  return Sheet.Item(AFX_IDC_TAB_CONTROL);
}

inline int TabCount(win::testing::Driver &Sheet) {
  win::HWND Tabs = TabStrip(Sheet);
  return Tabs ? static_cast<int>(win::SendMessage(Tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

inline int ActiveTab(win::testing::Driver &Sheet) {
  win::HWND Tabs = TabStrip(Sheet);
  return Tabs ? static_cast<int>(win::SendMessage(Tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

// A left click in the middle of tab Index.
inline void ClickTab(win::testing::Driver &Sheet, int Index) {
  win::HWND Tabs = TabStrip(Sheet);
  if (!Tabs)
    return;
  win::RECT R{};
  if (!win::SendMessage(Tabs, TCM_GETITEMRECT, static_cast<win::WPARAM>(Index),
                        reinterpret_cast<win::LPARAM>(&R))) {
    ADD_FAILURE() << "sheet \"" << Sheet.Caption() << "\" has no tab " << Index << " (it has "
                  << TabCount(Sheet) << ")";
    return;
  }
  win::LPARAM Where = win::MAKELPARAM(static_cast<unsigned>((R.left + R.right) / 2),
                                      static_cast<unsigned>((R.top + R.bottom) / 2));
  win::PostMessage(Tabs, win::WM_LBUTTONDOWN, win::MK_LBUTTON, Where);
  win::PostMessage(Tabs, win::WM_LBUTTONUP, 0, Where);
  win::PumpPending();
}

} // namespace afx::testing

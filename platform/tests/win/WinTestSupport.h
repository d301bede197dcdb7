// Shared pieces of the window-system tests: a window class whose procedure
// logs the messages it gets (by name) into one list, so tests compare
// message orders as text, the notes a test dialog's procedure takes, a
// modeless test dialog, and a fixture that runs each test in a fresh
// headless session.
#pragma once

#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wintest {

using namespace win;

// Messages named in logs; others are logged as their number.
inline std::string MessageName(UINT Message) {
  static const std::map<UINT, std::string> Names = {
      {WM_CREATE, "CREATE"},
      {WM_NCCREATE, "NCCREATE"},
      {WM_DESTROY, "DESTROY"},
      {WM_NCDESTROY, "NCDESTROY"},
      {WM_SETFOCUS, "SETFOCUS"},
      {WM_KILLFOCUS, "KILLFOCUS"},
      {WM_PAINT, "PAINT"},
      {WM_TIMER, "TIMER"},
      {WM_COMMAND, "COMMAND"},
      {WM_USER, "USER"},
      {WM_CHAR, "CHAR"},
      {WM_KEYDOWN, "KEYDOWN"},
      {WM_CAPTURECHANGED, "CAPTURECHANGED"},
      {WM_ACTIVATE, "ACTIVATE"},
      {WM_ERASEBKGND, "ERASEBKGND"},
  };
  auto Found = Names.find(Message);
  return Found != Names.end() ? Found->second : std::to_string(Message);
}

// The log of the logging class: "<window name> <message>" per entry, for
// the messages in Watched.
struct MessageLog {
  std::vector<std::string> Entries;
  std::vector<UINT> Watched;
  std::map<uint32_t, std::string> Names;
  // Runs for every message before logging; a result stops default handling.
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> Hook;
};

inline MessageLog &Log() {
  static MessageLog TheLog;
  return TheLog;
}

inline LRESULT LoggingProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  MessageLog &L = Log();
  if (std::find(L.Watched.begin(), L.Watched.end(), Message) != L.Watched.end()) {
    auto Name = L.Names.find(Window.Id);
    L.Entries.push_back((Name != L.Names.end() ? Name->second : "?") + " " + MessageName(Message));
  }
  if (L.Hook)
    if (auto Result = L.Hook(Window, Message, WParam, LParam))
      return *Result;
  return DefWindowProc(Window, Message, WParam, LParam);
}

// What a test dialog's procedure noted, in the order it got the messages;
// empty at the start of each test.
inline std::vector<std::string> &Notes() {
  static std::vector<std::string> List;
  return List;
}

// A modeless, visible test dialog of Cx x Cy dialog units in "MS Sans Serif"
// 8 (base units 6 x 13) holding Items, created and settled; Notes() is
// emptied of what its creation noted. The test fails when it cannot open.
inline HWND OpenTestDialog(const char *Caption, int Cx, int Cy,
                           std::vector<DialogItemTemplate> Items, DLGPROC Proc) {
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = Cx;
  T.Cy = Cy;
  T.Items = std::move(Items);
  HWND Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, Proc, 0);
  EXPECT_TRUE(Dialog) << Caption;
  PumpPending();
  Notes().clear();
  return Dialog;
}

class WinTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log() = MessageLog{};
    Notes().clear();
    // A case before may have taken a button's press without its release.
    for (int key : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU})
      SetKeyState(key, false);
    WNDCLASS Class;
    Class.lpszClassName = "LoggingWindow";
    Class.lpfnWndProc = LoggingProc;
    Class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&Class);
  }
  void TearDown() override { Log() = MessageLog{}; }

  // A logging window named Name in the log.
  HWND Make(const std::string &Name, HWND Parent = nullptr, int Id = 0, RECT R = {0, 0, 100, 80},
            DWORD Style = WS_VISIBLE) {
    HWND Window = CreateWindowEx(
        0, "LoggingWindow", Name.c_str(), Style | (Parent ? WS_CHILD : WS_POPUP), R.left, R.top,
        R.right - R.left, R.bottom - R.top, Parent, static_cast<uintptr_t>(Id), nullptr, nullptr);
    EXPECT_TRUE(Window) << Name;
    Log().Names[Window.Id] = Name;
    return Window;
  }
  void Watch(std::vector<UINT> Messages) {
    Log().Watched = std::move(Messages);
    Log().Entries.clear();
  }
  std::vector<std::string> &Entries() { return Log().Entries; }

  win::testing::HeadlessSession Session;
};

} // namespace wintest

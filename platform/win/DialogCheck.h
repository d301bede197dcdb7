// Checks of what dialogs show, for tests: every control's caption fits in
// its control, measured by the control itself with the font it draws in
// (MeasureCaption), and every picture button shows a picture of its own
// (ToolButtonsWithoutPicture, HasPicture). A module's templates are
// checked as a user sees them: each made into a dialog with the platform's
// dialog-unit conversion and the template's font. Each check returns the
// faults it found, one text each, naming the template (or window), the
// control and its caption.
// Header-only, for test programs.
#pragma once

#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace win::testing {

// "control 4821 \"Reset Timing\""
inline std::string DescribeControl(HWND Control) {
  return "control " + std::to_string(GetDlgCtrlID(Control)) + " \"" + GetWindowTextString(Control) +
         "\"";
}

// The windows inside Window, depth first in child order: the controls of a
// dialog and of the dialogs it holds (property-sheet pages).
inline std::vector<HWND> DescendantWindows(HWND Window) {
  std::vector<HWND> Out;
  for (HWND Child = GetWindow(Window, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    Out.push_back(Child);
    for (HWND Inner : DescendantWindows(Child))
      Out.push_back(Inner);
  }
  return Out;
}

// The controls of Window whose caption is wider or taller than the room
// they have for it. OnlyShown leaves out controls hidden by their own
// style (a live dialog's unused controls).
inline std::vector<std::string> CaptionFaults(HWND Window, const std::string &Where,
                                              bool OnlyShown = false) {
  std::vector<std::string> Faults;
  for (HWND Control : DescendantWindows(Window)) {
    if (OnlyShown && !(GetWindowLongPtr(Control, GWL_STYLE) & WS_VISIBLE))
      continue;
    const CaptionExtent Extent = MeasureCaption(Control);
    const int Width = Extent.Box.right - Extent.Box.left;
    const int Height = Extent.Box.bottom - Extent.Box.top;
    if (!Extent.Measured || (Extent.Needed.cx <= Width && Extent.Needed.cy <= Height))
      continue;
    std::string Shown;
    for (const std::string &Line : Extent.Lines)
      Shown += (Shown.empty() ? "\"" : " / \"") + Line + "\"";
    Faults.push_back(Where + ": " + DescribeControl(Control) + " needs " +
                     std::to_string(Extent.Needed.cx) + " x " + std::to_string(Extent.Needed.cy) +
                     " pixels, has " + std::to_string(Width) + " x " + std::to_string(Height) +
                     " (lines " + Shown + ")");
  }
  return Faults;
}

// A control that frames others: a group box, a static frame or filled
// rectangle, a tab control. Controls may lie wholly inside it, but none
// may cross its edge.
inline bool FramesOthers(HWND Control) {
  const std::string Class = GetClassName(Control);
  const auto Style = static_cast<DWORD>(GetWindowLongPtr(Control, GWL_STYLE));
  if (Class == "Button")
    return (Style & BS_TYPEMASK) == BS_GROUPBOX;
  if (Class == "Static") {
    const DWORD Type = Style & SS_TYPEMASK;
    return (Type >= SS_BLACKRECT && Type <= SS_WHITEFRAME) || Type == SS_ETCHEDFRAME;
  }
  return Class == "SysTabControl32";
}

// Control's rectangle in its parent's client area.
inline RECT RectInParent(HWND Control) {
  RECT R{};
  GetWindowRect(Control, &R);
  POINT TopLeft{R.left, R.top}, BottomRight{R.right, R.bottom};
  ScreenToClient(GetParent(Control), &TopLeft);
  ScreenToClient(GetParent(Control), &BottomRight);
  return {TopLeft.x, TopLeft.y, BottomRight.x, BottomRight.y};
}

inline bool Meet(const RECT &A, const RECT &B) {
  return std::max(A.left, B.left) < std::min(A.right, B.right) &&
         std::max(A.top, B.top) < std::min(A.bottom, B.bottom);
}

inline bool Inside(const RECT &Inner, const RECT &Outer) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

// "(10, 20)-(90, 34)"
inline std::string DescribeRect(const RECT &R) {
  return "(" + std::to_string(R.left) + ", " + std::to_string(R.top) + ")-(" +
         std::to_string(R.right) + ", " + std::to_string(R.bottom) + ")";
}

// Calls Check with each window of Window that holds controls (Window and
// the dialogs it holds), its client rectangle and its controls, each with
// its rectangle in that client area. OnlyShown leaves out windows and
// controls hidden by their own style.
inline void ForEachControlSet(
    HWND Window, bool OnlyShown,
    const std::function<void(const RECT &Client, const std::vector<std::pair<HWND, RECT>> &)>
        &Check) {
  auto Shown = [OnlyShown](HWND Control) {
    return !OnlyShown || (GetWindowLongPtr(Control, GWL_STYLE) & WS_VISIBLE);
  };
  std::vector<HWND> Parents = {Window};
  for (HWND Control : DescendantWindows(Window))
    if (GetWindow(Control, GW_CHILD))
      Parents.push_back(Control);
  for (HWND Parent : Parents) {
    if (!Shown(Parent))
      continue;
    RECT Client{};
    GetClientRect(Parent, &Client);
    std::vector<std::pair<HWND, RECT>> Controls;
    for (HWND Child = GetWindow(Parent, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
      if (Shown(Child))
        Controls.emplace_back(Child, RectInParent(Child));
    Check(Client, Controls);
  }
}

// The controls of Window (and of the dialogs it holds) that run past the
// edge of the window they sit in, so that part of them is cut off.
inline std::vector<std::string> EdgeFaults(HWND Window, const std::string &Where,
                                           bool OnlyShown = false) {
  std::vector<std::string> Faults;
  ForEachControlSet(Window, OnlyShown, [&](const RECT &Client, const auto &Controls) {
    for (const auto &[Control, R] : Controls)
      if (!Inside(R, Client))
        Faults.push_back(Where + ": " + DescribeControl(Control) + " at " + DescribeRect(R) +
                         " runs past the edge " + DescribeRect(Client));
  });
  return Faults;
}

// The controls of Window (and of the dialogs it holds) that hide part of
// one another: two controls of one parent whose rectangles meet, a control
// that crosses the edge of a frame (a group box, a frame, a tab control),
// and a control inside a group box that covers its title. A frame may
// hold whole controls. Meant for dialogs as they are shown (OnlyShown):
// a template may stack controls that are never shown together.
inline std::vector<std::string> OverlapFaults(HWND Window, const std::string &Where,
                                              bool OnlyShown = true) {
  std::vector<std::string> Faults;
  ForEachControlSet(Window, OnlyShown, [&](const RECT &, const auto &Controls) {
    for (size_t I = 0; I < Controls.size(); I++)
      for (size_t J = I + 1; J < Controls.size(); J++) {
        const auto &[A, RectA] = Controls[I];
        const auto &[B, RectB] = Controls[J];
        if (!Meet(RectA, RectB))
          continue;
        const bool FrameA = FramesOthers(A), FrameB = FramesOthers(B);
        if ((FrameA && Inside(RectB, RectA)) || (FrameB && Inside(RectA, RectB))) {
          const bool AOuter = FrameA && Inside(RectB, RectA);
          const HWND Outer = AOuter ? A : B, Inner = AOuter ? B : A;
          const RECT &OuterRect = AOuter ? RectA : RectB, &InnerRect = AOuter ? RectB : RectA;
          const CaptionExtent Title = MeasureCaption(Outer);
          const RECT TitleRect{OuterRect.left + Title.Box.left, OuterRect.top + Title.Box.top,
                               OuterRect.left + Title.Box.left + Title.Needed.cx,
                               OuterRect.top + Title.Box.top + Title.Needed.cy};
          if (Title.Measured && Meet(InnerRect, TitleRect))
            Faults.push_back(Where + ": " + DescribeControl(Inner) + " at " +
                             DescribeRect(InnerRect) + " covers the title of " +
                             DescribeControl(Outer) + " at " + DescribeRect(TitleRect));
          continue;
        }
        Faults.push_back(Where + ": " + DescribeControl(A) + " at " + DescribeRect(RectA) +
                         " and " + DescribeControl(B) + " at " + DescribeRect(RectB) +
                         (FrameA || FrameB ? " cross" : " overlap"));
      }
  });
  return Faults;
}

// A picture button the picture check lets go without a picture: button
// Button (from 0) of the tool bar (button box) Bar.
struct BlankPictureAllowed {
  int Bar;
  int Button;
};

// The picture buttons of Window that show no picture of their own: each
// button of a shown tool bar whose face is that of a button without a
// picture (ToolButtonsWithoutPicture), and each picture button (BS_BITMAP)
// that holds no picture (HasPicture). A tool bar that is not shown has no
// face to tell by; it is left to the caller to show it.
inline std::vector<std::string>
PictureFaults(HWND Window, const std::string &Where,
              const std::vector<BlankPictureAllowed> &Allowed = {}) {
  std::vector<std::string> Faults;
  for (HWND Control : DescendantWindows(Window)) {
    const std::string Class = GetClassName(Control);
    if (Class == "ToolbarWindow32") {
      if (!IsWindowVisible(Control))
        continue;
      const int Bar = GetDlgCtrlID(Control);
      for (int Button : ToolButtonsWithoutPicture(Control))
        if (std::none_of(Allowed.begin(), Allowed.end(), [&](const BlankPictureAllowed &A) {
              return A.Bar == Bar && A.Button == Button;
            }))
          Faults.push_back(Where + ": " + DescribeControl(Control) + " (" + Class + ") button " +
                           std::to_string(Button) + " shows no picture");
    } else if (Class == "Button" && (GetWindowLongPtr(Control, GWL_STYLE) & BS_BITMAP) &&
               !HasPicture(Control)) {
      Faults.push_back(Where + ": " + DescribeControl(Control) + " (" + Class +
                       ") shows no picture");
    }
  }
  return Faults;
}

// TRUE when the template holds picture buttons: a tool bar (its buttons
// show pictures) or a button that shows a picture.
inline bool HasPictureButtons(const DialogTemplate &T) {
  return std::any_of(T.Items.begin(), T.Items.end(), [](const DialogItemTemplate &Item) {
    return Item.ClassName == "ToolbarWindow32" ||
           (Item.ClassName == "Button" && (Item.Style & BS_BITMAP));
  });
}

// "libzyn template 4812 \"Timing\""
inline std::string TemplateName(const std::string &Module, int Id, const DialogTemplate &T) {
  return Module + " template " + std::to_string(Id) + " \"" + T.Caption + "\"";
}

// Called with each template's dialog before it is checked, to attach what
// the module attaches to every dialog of its own (its custom controls).
using TemplateDresser = std::function<void(HWND Dialog, const DialogTemplate &Template)>;

// Every dialog template of Module but those in Except checked for
// captions that do not fit and controls that run past the dialog's edge:
// each made into a shown dialog owned by Owner (a page or bar template as
// a pop-up of its own), dressed, measured, written as a screenshot
// "<Module>-template-<id>" (Driver::Screenshot) and destroyed. Controls
// that overlap are left to checks of the dialogs as they are shown
// (OverlapFaults): a template may stack controls shown one set at a time.
inline std::vector<std::string> ModuleTemplateFaults(const std::string &Module,
                                                     const TemplateDresser &Dress = {},
                                                     HWND Owner = {},
                                                     const std::vector<int> &Except = {}) {
  std::vector<std::string> Faults;
  const HINSTANCE Handle = GetModuleHandle(Module);
  if (!Handle)
    return {"module " + Module + " has no resources"};
  for (int Id : DialogTemplateIds(Handle)) {
    if (std::find(Except.begin(), Except.end(), Id) != Except.end())
      continue;
    DialogTemplate T = *FindDialogTemplate(Handle, Id);
    const std::string Where = TemplateName(Module, Id, T);
    T.Style = (T.Style & ~(WS_CHILD | WS_VISIBLE | WS_DISABLED)) | WS_POPUP;
    T.X = T.Y = 0;
    HWND Dialog = CreateDialogIndirectParam(
        Handle, &T, Owner, [](HWND, UINT, WPARAM, LPARAM) -> intptr_t { return 0; }, 0);
    if (!Dialog) {
      Faults.push_back(Where + ": the dialog could not be made");
      continue;
    }
    if (Dress)
      Dress(Dialog, T);
    for (std::string &Fault : CaptionFaults(Dialog, Where))
      Faults.push_back(std::move(Fault));
    for (std::string &Fault : EdgeFaults(Dialog, Where))
      Faults.push_back(std::move(Fault));
    ShowWindow(Dialog, SW_SHOWNOACTIVATE);
    Driver(Dialog).Screenshot(Module + "-template-" + std::to_string(Id));
    DestroyWindow(Dialog);
  }
  return Faults;
}

} // namespace win::testing

// Status-line texts: hints by mouse mode and handle, the nested working
// status and the coordinate panes.
#include "engine/gui/StatusLine.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/MouseModeServices.h"
#include "engine/gui/StateChange.h"

#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Chooses and writes the texts of the status line. The hint functions pick a text by mouse mode,
// handle or control and all end in SetStatusLineText, which applies the user's settings and writes
// pane 0. Coordinates take a separate path straight to panes 1 and 2, with the last position
// cached to skip repeated writes. Working status is counted, so nested begin and end calls must
// balance before the busy state ends.
std::string MouseModeHintOverride;
Boolean_t WorkingBusy = false;

namespace {

// Number of begun and not yet ended ShowWorkingStatus calls; it does not go below 0.
int32_t WorkingDepth = 0;

// What panes 1 and 2 showed last. The defaults stand for two empty panes.
struct CoordCache {
  Boolean_t ShowX = false;
  double X = -1.0E150;
  Boolean_t ShowY = false;
  double Y = -1.0E150;
} Shown;

// The mouse-mode hints: Nearest marks those that add the nearest-point
// note, Rotate those built into the rotation sentence.
struct ModeHint {
  int32_t Mode;
  const char *Text;
  bool Nearest;
  bool Rotate;
};

// Rotate rows hold only a fragment that ShowModeHint completes. A mode with no row, such as 7, 12
// or 24, gets no text from this table.
constexpr ModeHint ModeHints[] = {
    {1, "Click to Select, Drag to Select Group", false, false},
    {2, "Click to Select, Drag to adjust", false, false},
    {3, "Drag for data zoom region.  Shift for paper zoom.", false, false},
    {4, "Drag to move data (+/- to grow/shrink).  Shift for paper move.", false, false},
    {5, "Select position to display data.", true, false},
    {6, "Select location to place text", true, false},
    {8, "Drag to create a square", true, false},
    {9, "Drag to create a circle", true, false},
    {10, "Drag to create a rectangle", true, false},
    {11, "Drag to create an ellipse", true, false},
    {13, "Drag to create a frame.", false, false},
    {14, "do spherical rotation", false, true},
    {15, "do rollerball rotation", false, true},
    {16, "do twist rotation", false, true},
    {17, "rotate about the X-Axis", false, true},
    {18, "rotate about the Y-Axis", false, true},
    {19, "rotate about the Z-Axis", false, true},
    {20, "Click to place a contour label.  Press \"A\" to toggle alignment", false, false},
    {21, "Click to add a contour level.", false, false},
    {22, "Click to delete a contour level.", false, false},
    {23, "Click to place single streamtrace.  Drag to place rake.", true, false},
    {25, "click to extract data points.", false, false},
    {26, "Drag to create data extraction line.", false, false},
    {27, "Drag to create a rectangular zone.", false, false},
    {28, "Drag to create a circular zone.", false, false},
};

// Kind 3 is absent because ShowHandleDragHint builds its text itself.
constexpr std::pair<int32_t, const char *> HandleHints[] = {
    {1, "Click to Select, Drag to Select Group"},
    {7, "Move the upper left corner"},
    {8, "Move the upper right corner"},
    {9, "Move the left edge"},
    {10, "Move the lower left corner"},
    {11, "Move the lower right corner"},
    {12, "Move the right edge"},
    {13, "Move the bottom edge"},
    {14, "Move the top edge"},
    {15, "Move the edge"},
    {16, "Move the edge"},
};

void ShowModeHint(const ModeHint &Hint) {
  if (Hint.Rotate) {
    char text[120];
    // "do twist rotation" becomes "Drag to do twist rotation.  Press X,Y,Z,S,R,T to switch".
    std::snprintf(text, sizeof text, "Drag to %s.  Press X,Y,Z,S,R,T to switch", Hint.Text);
    SetStatusLineText(StatusHint_MouseMode, text);
  } else if (Hint.Nearest) {
    ShowHintWithNearest(StatusHint_MouseMode, Hint.Text);
  } else {
    SetStatusLineText(StatusHint_MouseMode, Hint.Text);
  }
}

// The polyline modes say whether a line is under way.
void ShowPolylineHint(int32_t Mode) {
  // Asked anew at each call, so the hint must be shown again when a line starts or ends for the
  // text to follow.
  bool underWay = GetMouseModeServices().PolylineInProgress();
  if (Mode == Mouse_Polyline)
    ShowHintWithNearest(StatusHint_MouseMode,
                        underWay ? "Move to next position.  'U'=PenUp, 'V','H' or 'A' to restrict"
                                 : "Select position for start of polyline");
  else
    ShowHintWithNearest(StatusHint_MouseMode,
                        underWay ? "Move to next termination line position."
                                 : "Select position for start of Stream Termination line");
}

} // namespace

void SetStatusLineText(int32_t Kind, const char *Text) {
  // With the status line off every text turns blank; with only continuous status off just kind 0
  // does, and mode hints and working status still show.
  if (!GuiSettings.ShowStatusLine || (!GuiSettings.ShowContinuousStatus && Kind == 0))
    Text = " ";
  if (Gui().MainWindowExists())
    Gui().SetStatusPane(0, Text ? Text : "");
  ProcessPaintMessages(true);
}

void ShowHintWithNearest(int32_t Kind, const char *Text) {
  std::string hint = Text ? Text : "";
  if (!Gui().IsSketchFrame())
    hint += " Use <Cntrl> for nearest point.";
  SetStatusLineText(Kind, hint.c_str());
}

// The line is "Working..." and the text, kept to 80 characters.
void ShowWorkingStatus(const char *Text, Boolean_t Begin) {
  // Skipped calls are not counted either, so a begin and its end should meet the same conditions
  // here.
  if (BatchModeFlag || !Gui().GraphicsStarted())
    return;
  if (Begin) {
    // Begin, begin, end leaves a depth of 1 and the line still busy; only the second end clears
    // it. Counting goes on while the interface is suspended, only the display is left out.
    ++WorkingDepth;
    WorkingBusy = true;
    if (!InterfaceSuspended) {
      char line[80];
      // The buffer holds 79 characters and the terminator. "Working..." takes 10, which leaves 69
      // for Text; the rest is cut off.
      std::snprintf(line, sizeof line, "Working...%s", Text ? Text : "");
      SetStatusLineText(StatusHint_Working, line);
      GetMouseModeServices().SetWorkAreaCursor(17);
      Gui().MainWindowWaitCursor(true);
    }
  } else if (WorkingDepth > 0 && --WorkingDepth == 0) {
    WorkingBusy = false;
    if (!InterfaceSuspended) {
      Gui().MainWindowWaitCursor(false);
      SetStatusLineText(StatusHint_Working, " ");
      // The cursor is taken from the mode current now, which may differ from the one at the begin.
      GetMouseModeServices().SetWorkAreaCursor(MouseModeCursorKind(CurrentMouseMode));
    }
  }
  ProcessPaintMessages(true);
}

void ShowMouseModeHint() {
  // An override wins over every mode, including the polyline modes.
  if (!MouseModeHintOverride.empty()) {
    SetStatusLineText(StatusHint_MouseMode, MouseModeHintOverride.c_str());
    return;
  }
  if (CurrentMouseMode == Mouse_Polyline || CurrentMouseMode == Mouse_StreamTermLine) {
    ShowPolylineHint(CurrentMouseMode);
    return;
  }
  // When no row matches, the line keeps its earlier text.
  for (const ModeHint &hint : ModeHints)
    if (hint.Mode == CurrentMouseMode) {
      ShowModeHint(hint);
      return;
    }
}

void ShowHandleDragHint(int32_t HandleKind) {
  if (HandleKind == 3) {
    // In this mode the hint already on the line stays.
    if (CurrentMouseMode == Mouse_Translate)
      return;
    std::string hint = "Move the object(s).  'V','H' or 'A' to restrict";
    if (GetMouseModeServices().PickCanGrowShrink())
      hint += ".  '+','-' to Grow/Shrink";
    SetStatusLineText(StatusHint_MouseMode, hint.c_str());
    return;
  }
  for (const auto &[kind, text] : HandleHints)
    if (kind == HandleKind) {
      SetStatusLineText(StatusHint_MouseMode, text);
      return;
    }
}

void ShowStatusHelpForId(ControlId_t Id) {
  // The work area shows the mode hint, which is not of kind 0 and so survives the
  // continuous-status setting.
  if (Id == Gui().WorkAreaControlId()) {
    ShowMouseModeHint();
    return;
  }
  std::string hint;
  bool found = Gui().StatusHintOfId(Id, &hint);
  // An id without a hint blanks the line, so the hint of the previous control does not linger.
  SetStatusLineText(StatusHint_Help, found ? hint.c_str() : " ");
}

std::string StatusCoordinateText(double Value, double Scale, double Resolution,
                                 Boolean_t Single) {
  // The resolution is scaled along with the value, by the absolute scale so that it stays
  // positive. With scale 100, a value of 0.25 known to 0.001 is formatted as 25 known to 0.1.
  std::string text =
      Resolution > 0.0 ? os::ResolvedText(Value * Scale, Resolution * std::fabs(Scale), "%+.*G", 9)
      : Single         ? os::FormatOrRoundTripText("%+.9G", static_cast<float>(Value), Scale)
                       : os::FormatOrRoundTripText("%+.9G", Value, Scale);
  // Guarantees a leading sign, even if the formatter returned an empty text.
  if (text.empty() || (text[0] != '-' && text[0] != '+'))
    text.insert(0, "+");
  // Pads short texts only: "+25" gets nine spaces, while a text of more than 12 characters is kept
  // whole.
  if (text.size() < 12)
    text.resize(12, ' ');
  return text;
}

void ShowStatusCoordinates(Boolean_t ShowX, double X, Boolean_t ShowY, double Y, int32_t System,
                           double XResolution, double YResolution, Boolean_t XSingle,
                           Boolean_t YSingle) {
  if (BatchModeFlag || !GuiSettings.ShowCoordinates)
    return;
  // The value of a hidden coordinate is not compared, so its changes cause no redraw.
  if (ShowX == Shown.ShowX && ShowY == Shown.ShowY && (!ShowX || X == Shown.X) &&
      (!ShowY || Y == Shown.Y))
    return;
  std::string x, y;
  if (System == CoordSys_Screen) {
    char text[64];
    // Adding 0.499 before the cut rounds positive values to the nearest whole number, with halves
    // going down: 10.6 gives 11, 10.5 gives 10.
    std::snprintf(text, sizeof text, "W=%-12ld", static_cast<long>(X + 0.499));
    x = text;
    std::snprintf(text, sizeof text, "H=%-12ld", static_cast<long>(Y + 0.499));
    y = text;
  } else {
    // The offset frame system shows like the frame system.
    char letter = System == CoordSys_Frame || System == CoordSys_FrameOffset ? 'F'
                  : System == CoordSys_Paper                                 ? 'P'
                                                                             : ' ';
    // Frame positions are shown times 100, so 0.25 reads as 25.
    double factor = letter == 'F' ? 100.0 : 1.0;
    if (ShowX)
      x = std::string(1, letter) + "X=" + StatusCoordinateText(X, factor, XResolution, XSingle);
    if (ShowY)
      y = std::string(1, letter) + "Y=" + StatusCoordinateText(Y, factor, YResolution, YSingle);
  }
  // A coordinate that is not shown leaves its string empty here, which clears its pane.
  Gui().SetStatusPane(1, x.c_str());
  Gui().SetStatusPane(2, y.c_str());
  Shown = {ShowX, X, ShowY, Y};
}

void ClearStatusCoordinates() {
  if (BatchModeFlag)
    return;
  // Without this, showing the same position again after a clear would match the cache and leave
  // the panes empty.
  Shown = CoordCache();
  Gui().SetStatusPane(1, "");
  Gui().SetStatusPane(2, "");
}

// Resets only the variables; the panes keep what they show.
void ResetStatusLine() {
  MouseModeHintOverride.clear();
  WorkingBusy = false;
  WorkingDepth = 0;
  Shown = CoordCache();
}

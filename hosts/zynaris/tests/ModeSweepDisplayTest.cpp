// Every mouse mode worked in a real window: zynaris runs on a private X
// server with the sweep's probe add-on loaded (it answers, from inside, the
// mouse mode, the objects of the frame, the places of the work area and of
// the sidebar's tools), and every click, drag and key goes through the
// server as a user's do (XTEST). The modes come from the engine's own mode
// table and the frame kinds each is offered in from the sidebar's tool
// buttons (which are also what chooses each mode), so a new mode or a mode
// newly offered in a frame kind fails the sweep until it has its cases or
// a row of Exclusions with its reason. One zynaris serves every case: a
// macro of New Layout and the frame kind's data resets it. A case's steps
// each check what the mode's steps say can be seen (a value set, an
// object made, a dialog opened) and then that the work area shows what
// Redraw All (the sidebar's button) draws from the same state, apart from
// the probe markers the modes leave on purpose. The whole sweep is
// recorded as a macro (File > Macro > Record), and each case's commands
// are checked in the record at the end. A case that differs keeps both
// pictures as screenshots (modesweep-<case>-action.png, -redrawall.png).
// MODESWEEP_ONLY=<part of a case's name> runs only the cases that match;
// MODESWEEP_TRACE=1 prints every request to the probe and its answer;
// MODESWEEP_KEEP=1 keeps both pictures of every step.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "ProbeRequests.h"
#include "ZynarisWindowTest.h"
#include "engine/interact/MouseModeTable.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// ---- The data and the set-up of each frame kind -------------------------------------

enum class Kind { TwoD, ThreeD, XY, Sketch };
constexpr Kind Kinds[] = {Kind::TwoD, Kind::ThreeD, Kind::XY, Kind::Sketch};

const char *KindName(Kind K) {
  switch (K) {
  case Kind::TwoD:
    return "2D";
  case Kind::ThreeD:
    return "3D";
  case Kind::XY:
    return "XY";
  case Kind::Sketch:
    return "sketch";
  }
  return "";
}

// A 21 x 21 grid over 0..10 with a smooth P and a steady flow across it
// (its streamtraces leave the grid soon); a 6 x 6 x 6 box over 0..1;
// twenty XY points.
void WriteData(const fs::path &Folder) {
  std::ofstream Grid(Folder / "grid2d.dat");
  Grid << "VARIABLES = \"X\" \"Y\" \"P\" \"U\" \"V\"\nZONE I=21, J=21, F=POINT\n";
  for (int J = 0; J <= 20; ++J)
    for (int I = 0; I <= 20; ++I) {
      const double X = I * 0.5, Y = J * 0.5;
      Grid << X << " " << Y << " " << X * X + 2 * Y << " 1 0.3\n";
    }
  std::ofstream Box(Folder / "box3d.dat");
  Box << "VARIABLES = \"X\" \"Y\" \"Z\" \"C\" \"U\" \"V\" \"W\"\nZONE I=6, J=6, K=6, F=POINT\n";
  for (int K = 0; K <= 5; ++K)
    for (int J = 0; J <= 5; ++J)
      for (int I = 0; I <= 5; ++I) {
        const double X = I * 0.2, Y = J * 0.2, Z = K * 0.2;
        Box << X << " " << Y << " " << Z << " " << X + 2 * Y + 3 * Z << " 1 0.5 0.25\n";
      }
  std::ofstream Curve(Folder / "xy.dat");
  Curve << "VARIABLES = \"T\" \"A\" \"B\"\nZONE I=20, F=POINT\n";
  for (int T = 0; T < 20; ++T)
    Curve << T << " " << T * T / 10.0 << " " << 20 - T << "\n";
}

// What every case starts from: a new layout (the paper fitted, snapping
// off) with the kind's data, a text and a polyline in frame units, drawn
// once at its end.
std::string SetupMacro(Kind K) {
  std::string M = "#!MC 750\n$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n"
                  "$!GLOBALFRAME SNAPTOGRID = NO SNAPTOPAPER = NO\n";
  switch (K) {
  case Kind::TwoD:
    M += "$!READDATASET '\"grid2d.dat\"'\n$!FRAMEMODE = TWOD\n"
         "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALTWODVECTOR UVAR = 4 VVAR = 5\n"
         "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 2 Y = 5 }\n";
    break;
  case Kind::ThreeD:
    M += "$!READDATASET '\"box3d.dat\"'\n$!FRAMEMODE = THREED\n"
         "$!FRAMESETUP DEFAULT3DSTREAMTRACE {STREAMTYPE = VOLUMELINE}\n"
         "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALTHREEDVECTOR UVAR = 5 VVAR = 6 WVAR = 7\n"
         "$!STREAMTRACE ADD STREAMTYPE = VOLUMELINE STARTPOS { X = 0.1 Y = 0.5 Z = 0.5 }\n";
    break;
  case Kind::XY:
    M += "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n";
    break;
  case Kind::Sketch:
    break;
  }
  M += "$!ATTACHTEXT XYPOS { X = 12 Y = 88 } TEXT = 'Swept text'\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = LINESEGS XYZPOS { X = 62 Y = 80 }\n"
       "RAWDATA\n1\n3\n0 0\n10 6\n20 0\n"
       "$!WORKSPACEVIEW FITPAPER\n$!DRAWGRAPHICS YES\n$!REDRAWALL\n";
  return M;
}

// ---- What the probe reports --------------------------------------------------------

struct Box {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int X() const { return (Left + Right) / 2; }
  int Y() const { return (Top + Bottom) / 2; }
};

struct Point {
  int X = 0, Y = 0;
  Point Plus(int DX, int DY) const { return {X + DX, Y + DY}; }
};

struct Tool {
  Box Place;
  bool Enabled = false, Checked = false;
};

struct Geom {
  int Type = 0;
  double X = 0, Y = 0;
  // Polyline: the number of lines, then the points of each; rectangle and
  // ellipse: width and height; square: its side; circle: its radius.
  std::vector<double> Sizes;
};

struct Text {
  double X = 0, Y = 0;
  std::string String;
};

struct DialogButton {
  std::string Window, Caption;
  Box Place; // on the screen
};

struct EngineState {
  int Mode = 0, Lock = 0, Frames = 0, FrameMode = 0, Picks = 0, Zones = 0;
  std::map<char, std::pair<double, double>> Ranges;
  std::vector<Text> Texts;
  std::vector<Geom> Geoms;
  std::vector<std::string> Windows, Labels;
  std::vector<DialogButton> Buttons;
  Box WorkArea, RedrawAllButton;
  bool RedrawLit = false;
  std::vector<Tool> Tools;
  // The frame's style sheet then (in the sweep's cases): the values and the
  // placed objects the state does not list (levels, streamtraces, labels).
  std::string Style;

  bool Shows(const std::string &Title) const {
    return std::find(Windows.begin(), Windows.end(), Title) != Windows.end();
  }
};

EngineState ParseState(const std::string &Reply) {
  EngineState S;
  std::istringstream In(Reply);
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream L(Line);
    std::string Word;
    L >> Word;
    auto ReadBox = [&](Box &B) { L >> B.Left >> B.Top >> B.Right >> B.Bottom; };
    if (Word == "mode")
      L >> S.Mode;
    else if (Word == "lock")
      L >> S.Lock;
    else if (Word == "frames")
      L >> S.Frames;
    else if (Word == "framemode")
      L >> S.FrameMode;
    else if (Word == "picks")
      L >> S.Picks;
    else if (Word == "zones")
      L >> S.Zones;
    else if (Word == "range") {
      char Axis = 0;
      double Min = 0, Max = 0;
      L >> Axis >> Min >> Max;
      S.Ranges[Axis] = {Min, Max};
    } else if (Word == "text") {
      Text T;
      L >> T.X >> T.Y >> std::ws;
      std::getline(L, T.String);
      S.Texts.push_back(T);
    } else if (Word == "geom") {
      Geom G;
      L >> G.Type >> G.X >> G.Y;
      for (double V; L >> V;)
        G.Sizes.push_back(V);
      S.Geoms.push_back(G);
    } else if (Word == "window") {
      std::string Title;
      std::getline(L >> std::ws, Title);
      S.Windows.push_back(Title);
    } else if (Word == "label") {
      std::string Label;
      std::getline(L >> std::ws, Label);
      S.Labels.push_back(Label);
    } else if (Word == "button") {
      DialogButton B;
      std::string Rest;
      std::getline(L >> std::ws, Rest);
      std::istringstream R(Rest);
      std::getline(R, B.Window, '\t');
      std::getline(R, B.Caption, '\t');
      R >> B.Place.Left >> B.Place.Top >> B.Place.Right >> B.Place.Bottom;
      S.Buttons.push_back(B);
    } else if (Word == "workarea") {
      ReadBox(S.WorkArea);
    } else if (Word == "redrawall") {
      ReadBox(S.RedrawAllButton);
    } else if (Word == "redraw") {
      Box Ignored;
      ReadBox(Ignored);
      L >> S.RedrawLit;
    } else if (Word == "tool") {
      Tool T;
      int Index = 0;
      L >> Index;
      ReadBox(T.Place);
      L >> T.Enabled >> T.Checked;
      S.Tools.resize(std::max<size_t>(S.Tools.size(), size_t(Index) + 1));
      S.Tools[size_t(Index)] = T;
    }
  }
  return S;
}

// A picture of the work area as the X server holds its pixels.
struct Shot {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  unsigned long Red = 0, Green = 0, Blue = 0;

  bool operator==(const Shot &Other) const {
    return Width == Other.Width && Height == Other.Height && Pixels == Other.Pixels;
  }
  // As a drawing surface, to be kept as a screenshot.
  gdi::Surface Surface() const {
    auto Channel = [](uint32_t P, unsigned long Mask) {
      int Shift = 0;
      while (Mask && !((Mask >> Shift) & 1))
        ++Shift;
      return Mask ? int(((P & Mask) >> Shift) * 255 / (Mask >> Shift)) : 0;
    };
    gdi::Surface S(std::max(Width, 1), std::max(Height, 1));
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) {
        const uint32_t P = Pixels[size_t(Y) * size_t(Width) + size_t(X)];
        S.SetPixel(X, Y, gdi::RGB(Channel(P, Red), Channel(P, Green), Channel(P, Blue)));
      }
    return S;
  }
};

// ---- Cases ---------------------------------------------------------------------------

class ModeSweepTest;

// One step of a case: its input, then what it must have made (checked
// against the state before the case), then the comparison with Redraw All.
struct Step {
  std::function<void(ModeSweepTest &)> Work;
  std::function<void(ModeSweepTest &, const EngineState &Before, const EngineState &After)>
      Check = nullptr;
  // The step draws a quick picture at once and leaves Redraw lit, as its
  // Part says (the lines of a contour level added or taken away): the
  // picture changes and Redraw is lit, and Redraw All puts it right.
  bool Quick = false;
};

struct Case {
  std::string Name;
  int Mode;
  Kind Frame;
  std::vector<Step> Steps;
  // Lines (parts of lines) the macro recorded while the case ran must hold.
  std::vector<std::string> Records = {};
  // Parts of lines that must appear exactly once.
  std::vector<std::string> RecordedOnce = {};
};

// A mode left out of the sweep in a frame kind (Kind empty: in all), with
// its reason.
struct Exclusion {
  int Mode;
  std::optional<Kind> Frame;
  const char *Reason;
};

// None today: every mode is swept in every frame kind that offers it.
const std::vector<Exclusion> Exclusions = {};

class ModeSweepTest : public zynaristest::ZynarisWindowTest {
public:
  // ---- Asking the probe ----------------------------------------------------------------

  // The probe's answer, given once the input before has been handled (and
  // the windows presented): see ProbeRequests.h.
  std::optional<std::string> Ask(const std::string &Request,
                                 std::chrono::milliseconds Limit = 20000ms) {
    const auto Start = std::chrono::steady_clock::now();
    std::optional<std::string> Reply = zynaristest::AskProbe(Probe, Peer, Main, Request, Limit);
    if (Tracing)
      std::cout << "> " << Request << " ("
                << std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - Start)
                       .count()
                << " ms)\n"
                << Reply.value_or("no answer\n") << std::flush;
    return Reply;
  }

  // Once the input before has been handled (and the windows presented).
  void Sync() {
    EXPECT_TRUE(SettleWithin(20s)) << "the program answered nothing for 20 seconds";
  }

  // The engine's state once the input before has been handled.
  EngineState Now() {
    std::optional<std::string> Reply = Ask("state");
    EXPECT_TRUE(Reply.has_value()) << "the program answered nothing for 20 seconds";
    return Reply ? ParseState(*Reply) : EngineState{};
  }

  // Where a point of the current frame shows in the main window (cs 0
  // grid, 1 frame percent, 3 paper inches).
  Point At(int CoordSys, double X, double Y) {
    std::ostringstream Request;
    Request << "at " << CoordSys << " " << X << " " << Y;
    std::optional<std::string> Reply = Ask(Request.str());
    Point P;
    if (Reply)
      std::istringstream(*Reply) >> P.X >> P.Y;
    return P;
  }
  Point Grid(double X, double Y) { return At(0, X, Y); }
  Point Frame(double X, double Y) { return At(1, X, Y); }
  Point Paper(double X, double Y) { return At(3, X, Y); }

  void Run(const std::string &Request) {
    std::optional<std::string> Reply = Ask(Request);
    EXPECT_TRUE(Reply && *Reply == "ok\n") << Request << ": " << Reply.value_or("no answer");
  }

  // ---- The user's hands ------------------------------------------------------------------

  // Main window pixels to the screen's.
  void PointerAt(Point P) {
    XTestFakeMotionEvent(Peer, DefaultScreen(Peer), Origin.X + P.X, Origin.Y + P.Y, CurrentTime);
    Pointer = P;
  }
  void ScreenPointerAt(int X, int Y) {
    XTestFakeMotionEvent(Peer, DefaultScreen(Peer), X, Y, CurrentTime);
    Pointer = {X - Origin.X, Y - Origin.Y};
  }
  // A press that comes after Delay milliseconds of the server's clock, so
  // that a press at the place of the click before it is no double click.
  void ButtonDown(bool Down, unsigned long Delay = 0) {
    XTestFakeButtonEvent(Peer, Button1, Down ? True : False, Delay);
  }
  void KeyDown(KeySym Sym, bool Down) {
    XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, Sym), Down ? True : False, CurrentTime);
  }
  void Flush() { XSync(Peer, False); }

  void ClickAt(Point P, unsigned long Delay = 0) {
    PointerAt(P);
    ButtonDown(true, Delay);
    ButtonDown(false);
    Flush();
  }
  void DoubleClickAt(Point P) {
    ClickAt(P);
    ClickAt(P);
  }
  // A drag from A to B in Steps moves, the Held keys down from before the
  // press to after the release.
  void DragFrom(Point A, Point B, int Steps = 6, std::initializer_list<KeySym> Held = {},
                unsigned long Delay = 0) {
    for (KeySym H : Held)
      KeyDown(H, true);
    PointerAt(A);
    ButtonDown(true, Delay);
    for (int S = 1; S <= Steps; ++S)
      PointerAt({A.X + (B.X - A.X) * S / Steps, A.Y + (B.Y - A.Y) * S / Steps});
    ButtonDown(false);
    for (KeySym H : Held)
      KeyDown(H, false);
    Flush();
  }
  // A drag through the Points, a few moves from each to the next.
  void DragAlong(const std::vector<Point> &Points) {
    PointerAt(Points.front());
    ButtonDown(true);
    for (size_t I = 1; I < Points.size(); ++I)
      for (int S = 1; S <= 5; ++S) {
        const Point &A = Points[I - 1], &B = Points[I];
        PointerAt({A.X + (B.X - A.X) * S / 5, A.Y + (B.Y - A.Y) * S / 5});
      }
    ButtonDown(false);
    Flush();
  }
  // A drag from A to B that Escape ends before the release.
  void DragEscaped(Point A, Point B) { DragWithKey(A, B, XK_Escape); }
  // A drag from A to B with Key typed before the release (the outline
  // drawn).
  void DragWithKey(Point A, Point B, KeySym Key) {
    PointerAt(A);
    ButtonDown(true);
    for (int S = 1; S <= 4; ++S)
      PointerAt({A.X + (B.X - A.X) * S / 4, A.Y + (B.Y - A.Y) * S / 4});
    Flush();
    Sync();
    KeyDown(Key, true);
    KeyDown(Key, false);
    Flush();
    Sync();
    ButtonDown(false);
    Flush();
  }
  void Type(KeySym Sym, std::initializer_list<KeySym> Held = {}) { RealKey(Peer, Sym, Held); }
  // Letters, digits and . - _ as a keyboard types them.
  void TypeText(const std::string &Text) {
    for (char C : Text) {
      const unsigned char U = static_cast<unsigned char>(C);
      KeySym Sym = C == '.' ? XK_period : C == '-' ? XK_minus : C == '_' ? XK_minus : C;
      if (std::isupper(U))
        Sym = XK_a + (std::tolower(U) - 'a');
      if (std::isupper(U) || C == '_')
        Type(Sym, {XK_Shift_L});
      else
        Type(Sym);
    }
  }

  // The button Caption of the window Title clicked as a user clicks it;
  // FALSE when the window does not show it.
  bool PressButton(const std::string &Title, const std::string &Caption) {
    const EngineState S = Now();
    for (const DialogButton &B : S.Buttons)
      if (B.Window == Title && B.Caption == Caption) {
        ScreenPointerAt(B.Place.X(), B.Place.Y());
        ButtonDown(true);
        ButtonDown(false);
        Flush();
        return true;
      }
    ADD_FAILURE() << "no button '" << Caption << "' in '" << Title << "'";
    return false;
  }

  // Every window a failed case left open closed by its first button of
  // OK, Close and Cancel, so that the cases after it run.
  void CloseLeftWindows(EngineState S) {
    for (int Round = 0; Round < 5; ++Round) {
      const auto Left = std::find_if(S.Buttons.begin(), S.Buttons.end(), [&](const DialogButton &B) {
        return std::find(Windows.begin(), Windows.end(), B.Window) == Windows.end() &&
               (B.Caption == "OK" || B.Caption == "Close" || B.Caption == "Cancel");
      });
      if (Left == S.Buttons.end())
        return;
      ScreenPointerAt(Left->Place.X(), Left->Place.Y());
      ButtonDown(true);
      ButtonDown(false);
      Flush();
      S = Now();
    }
  }

  // The button Caption of the window Title clicked, and the window gone
  // (the click handled; within twenty seconds).
  void CloseBy(const std::string &Title, const std::string &Caption) {
    if (!PressButton(Title, Caption))
      return;
    bool Shown = true;
    const auto End = std::chrono::steady_clock::now() + 20s;
    while (Shown && std::chrono::steady_clock::now() < End)
      Shown = Now().Shows(Title);
    EXPECT_FALSE(Shown) << "'" << Title << "' stays after its " << Caption;
  }

  // The window Title once it shows (the input before it handled).
  bool WindowShows(const std::string &Title) {
    const EngineState S = Now();
    EXPECT_TRUE(S.Shows(Title)) << "no window '" << Title << "'; shown: " << Joined(S.Windows);
    return S.Shows(Title);
  }

  // The windows but the main window (whose title names the layout).
  static std::vector<std::string> Dialogs(std::vector<std::string> Titles) {
    Titles.erase(std::remove_if(Titles.begin(), Titles.end(),
                                [](const std::string &T) { return T.rfind("Zynaris", 0) == 0; }),
                 Titles.end());
    return Titles;
  }

  static std::string Joined(const std::vector<std::string> &Parts) {
    std::string Out;
    for (const std::string &P : Parts)
      Out += (Out.empty() ? "" : ", ") + P;
    return Out;
  }

  // ---- Modes and pictures ----------------------------------------------------------------

  // The tool button of each mode, found by clicking the sidebar's buttons.
  std::map<int, size_t> ModeButtons;
  std::set<size_t> NoModeButtons;

  // Clicks every enabled tool button not yet known and notes its mode;
  // the modes the sidebar offers now.
  std::set<int> OfferedModes() {
    EngineState S = Now();
    for (size_t I = 0; I < S.Tools.size(); ++I) {
      const bool Known = NoModeButtons.count(I) ||
                         std::any_of(ModeButtons.begin(), ModeButtons.end(),
                                     [&](const auto &M) { return M.second == I; });
      if (!S.Tools[I].Enabled || Known)
        continue;
      ClickAt({S.Tools[I].Place.X(), S.Tools[I].Place.Y()});
      const EngineState After = Now();
      // The button of the mode already on changes nothing: its mode is the
      // one the probe last heard of.
      if (After.Mode != 0 && After.Tools.size() > I && After.Tools[I].Checked)
        ModeButtons[After.Mode] = I;
      else if (After.Mode != 0)
        NoModeButtons.insert(I);
    }
    S = Now();
    std::set<int> Offered;
    for (const auto &[Mode, Index] : ModeButtons)
      if (Index < S.Tools.size() && S.Tools[Index].Enabled)
        Offered.insert(Mode);
    return Offered;
  }

  // The mode chosen as a user chooses it: its tool button clicked.
  // FALSE (a failure added) when it cannot be chosen.
  bool ChooseMode(int Mode) {
    if (!ModeButtons.count(Mode))
      OfferedModes();
    if (!ModeButtons.count(Mode)) {
      ADD_FAILURE() << "no tool button gives mode " << Mode;
      return false;
    }
    const EngineState S = Now();
    if (ModeButtons[Mode] >= S.Tools.size()) {
      ADD_FAILURE() << "the sidebar's tools do not show";
      return false;
    }
    const Tool &T = S.Tools[ModeButtons[Mode]];
    if (!T.Enabled) {
      ADD_FAILURE() << "the tool of mode " << Mode << " is not offered";
      return false;
    }
    ClickAt({T.Place.X(), T.Place.Y()});
    const int Chosen = Now().Mode;
    EXPECT_EQ(Chosen, Mode);
    return Chosen == Mode;
  }

  // The work area's picture as the X server shows it, once the input
  // before has been handled: its pixels as the server holds them (only
  // compared), read in one request.
  Shot WorkPicture() {
    Sync();
    const Box &A = WorkArea;
    Shot Picture;
    XImage *Image = XGetImage(Peer, Main, A.Left, A.Top, unsigned(A.Right - A.Left),
                              unsigned(A.Bottom - A.Top), AllPlanes, ZPixmap);
    EXPECT_NE(Image, nullptr) << "the work area cannot be read";
    if (!Image)
      return Picture;
    Picture.Width = Image->width, Picture.Height = Image->height;
    Picture.Red = Image->red_mask, Picture.Green = Image->green_mask,
    Picture.Blue = Image->blue_mask;
    Picture.Pixels.resize(size_t(Picture.Width) * size_t(Picture.Height));
    for (int Y = 0; Y < Picture.Height; ++Y) {
      uint32_t *Row = Picture.Pixels.data() + size_t(Y) * size_t(Picture.Width);
      if (Image->bits_per_pixel == 32)
        std::memcpy(Row, Image->data + ptrdiff_t(Y) * Image->bytes_per_line,
                    size_t(Picture.Width) * 4);
      else
        for (int X = 0; X < Picture.Width; ++X)
          Row[X] = uint32_t(XGetPixel(Image, X, Y));
    }
    XDestroyImage(Image);
    return Picture;
  }

  // What follows the pointer (the rulers' marks, a mode's feedback) shown
  // where it is: a full redraw takes the rulers' marks away until the
  // pointer moves, and a dialog's button was pressed over the work area
  // that did not see the pointer go there. The work area takes no move to
  // the place of the last one it had, and the queue keeps only the last
  // of the moves in it: a move beside it first.
  void SettlePointer() {
    const Point Was = Pointer;
    PointerAt(Was.Plus(1, 0));
    Flush();
    Sync();
    PointerAt(Was);
    Flush();
  }

  // Redraw All, as the sidebar's button does it (it paints once the
  // queue is empty); the pointer then goes back where it was.
  void RedrawAll() {
    const Point Was = Pointer;
    ClickAt({RedrawAllButton.X(), RedrawAllButton.Y()});
    Sync();
    Pointer = Was;
    SettlePointer();
  }

  // The pixels outside every marker box in which two pictures differ, and
  // their bounding box.
  static long DifferingOutside(const Shot &A, const Shot &B, const std::vector<Box> &Allowed,
                               Box *Where) {
    if (A.Width != B.Width || A.Height != B.Height)
      return long(A.Width) * A.Height;
    long N = 0;
    *Where = {A.Width, A.Height, -1, -1};
    for (int Y = 0; Y < A.Height; ++Y) {
      const size_t Row = size_t(Y) * size_t(A.Width);
      if (std::memcmp(&A.Pixels[Row], &B.Pixels[Row], size_t(A.Width) * 4) == 0)
        continue;
      for (int X = 0; X < A.Width; ++X)
        if (A.Pixels[Row + size_t(X)] != B.Pixels[Row + size_t(X)] &&
            std::none_of(Allowed.begin(), Allowed.end(), [&](const Box &M) {
              return X >= M.Left && X <= M.Right && Y >= M.Top && Y <= M.Bottom;
            })) {
          ++N;
          *Where = {std::min(Where->Left, X), std::min(Where->Top, Y), std::max(Where->Right, X),
                    std::max(Where->Bottom, Y)};
        }
    }
    return N;
  }

  // The pixels a marker drew about At (main window pixels) between two
  // pictures: some, and each of them in Color.
  void ExpectMarkedIn(const Shot &Before, const Shot &After, Point At, gdi::COLORREF Color) {
    if (Before.Width != After.Width || Before.Height != After.Height) {
      ADD_FAILURE() << "the work area changed its size";
      return;
    }
    const gdi::Surface Was = Before.Surface(), Is = After.Surface();
    const Point W = InWorkArea(At);
    int Marked = 0, Other = 0;
    gdi::COLORREF Seen = Color, Under = Color;
    for (int Y = W.Y - MarkerReach; Y <= W.Y + MarkerReach; ++Y)
      for (int X = W.X - MarkerReach; X <= W.X + MarkerReach; ++X) {
        if (Is.Pixel(X, Y) == Was.Pixel(X, Y))
          continue;
        if (Is.Pixel(X, Y) == Color) {
          ++Marked;
        } else {
          ++Other;
          Seen = Is.Pixel(X, Y), Under = Was.Pixel(X, Y);
        }
      }
    EXPECT_GT(Marked, 4) << "no marker at (" << W.X << ", " << W.Y << ")";
    EXPECT_EQ(Other, 0) << "marker pixels of another colour at (" << W.X << ", " << W.Y << "): RGB "
                        << std::hex << Seen << " over " << Under;
  }

  // The current frame's style sheet written now, as text: its values and
  // the objects placed in it.
  std::string Style() {
    const fs::path Path = Probe / "now.sty";
    fs::remove(Path);
    Run("style " + Path.string());
    std::ifstream In(Path);
    std::stringstream Whole;
    Whole << In.rdbuf();
    return Whole.str();
  }

  // ---- The sweep -------------------------------------------------------------------------

  void SetUpCase(Kind K) {
    Run("macrofile " + (Folder / ("setup-" + std::string(KindName(K)) + ".mcr")).string());
  }

  void RunCase(const Case &C) {
    SCOPED_TRACE(C.Name);
    SetUpCase(C.Frame);
    if (!ChooseMode(C.Mode))
      return;
    EngineState Start = Now();
    Start.Style = Style();
    Run("mark # mouse mode sweep: " + C.Name);
    int StepNumber = 0;
    for (const Step &S : C.Steps) {
      ++StepNumber;
      Markers.clear();
      const Shot Before = S.Quick ? WorkPicture() : Shot{};
      S.Work(*this);
      EngineState After = Now();
      After.Style = Style();
      if (S.Check)
        S.Check(*this, Start, After);
      EXPECT_EQ(After.Lock, Start.Lock) << "step " << StepNumber << ": the engine lock is left at "
                                        << After.Lock;
      SettlePointer();
      const Shot Acted = WorkPicture();
      if (S.Quick) {
        EXPECT_TRUE(After.RedrawLit) << "step " << StepNumber << ": Redraw is not lit";
        EXPECT_FALSE(Acted == Before) << "step " << StepNumber << ": nothing was drawn";
        RedrawAll();
        EXPECT_FALSE(Now().RedrawLit) << "step " << StepNumber << ": Redraw stays lit";
        continue;
      }
      RedrawAll();
      const Shot Redrawn = WorkPicture();
      std::vector<Box> Allowed;
      for (const Point &M : Markers) {
        const Point W = InWorkArea(M);
        Allowed.push_back({W.X - MarkerReach, W.Y - MarkerReach, W.X + MarkerReach,
                           W.Y + MarkerReach});
      }
      Box Where;
      const long Differing = DifferingOutside(Acted, Redrawn, Allowed, &Where);
      EXPECT_EQ(Differing, 0) << "step " << StepNumber
                              << ": the work area differs from what Redraw All draws, within ("
                              << Where.Left << ", " << Where.Top << ") - (" << Where.Right << ", "
                              << Where.Bottom << ")";
      if (Differing || Keeping) {
        const std::string Name = "modesweep-" + FileName(C.Name) + "-" + std::to_string(StepNumber);
        Keep(Acted.Surface(), Name + "-action");
        Keep(Redrawn.Surface(), Name + "-redrawall");
      }
    }
    // Every dialog a case opens, it closes.
    const EngineState End = Now();
    EXPECT_EQ(Joined(Dialogs(End.Windows)), Joined(Dialogs(Windows)))
        << "the windows shown at the end, saying: " << Joined(End.Labels);
    CloseLeftWindows(End);
  }

  static std::string FileName(std::string Name) {
    for (char &C : Name)
      if (!std::isalnum(static_cast<unsigned char>(C)))
        C = '-';
    return Name;
  }

  // Points of the work area (for markers) from points of the main window.
  Point InWorkArea(Point P) const { return {P.X - WorkArea.Left, P.Y - WorkArea.Top}; }

  const bool Tracing = std::getenv("MODESWEEP_TRACE") != nullptr;
  const bool Keeping = std::getenv("MODESWEEP_KEEP") != nullptr;
  // Where the current step's mode drew probe markers on purpose (main
  // window pixels): Redraw All does not draw them again.
  std::vector<Point> Markers;
  void Mark(Point P) { Markers.push_back(P); }
  fs::path Probe, Folder;
  // The top-level windows shown when the sweep begins: each case leaves
  // them so.
  std::vector<std::string> Windows;
  Point Origin;
  // The work area and the sidebar's Redraw All button in the main window.
  Box WorkArea, RedrawAllButton;
  // Where the pointer is, in the main window's pixels.
  Point Pointer;
  // Half the side of a probe marker's box, with a pixel to spare: a
  // quarter centimetre at 96 pixels per inch.
  static constexpr int MarkerReach = 7;

protected:
  fs::path RunFolder() override {
    const char *Tmp = std::getenv("TMPDIR");
    Folder = fs::path(Tmp ? Tmp : "/tmp") / "modesweep";
    fs::create_directories(Folder);
    WriteData(Folder);
    for (Kind K : Kinds)
      std::ofstream(Folder / ("setup-" + std::string(KindName(K)) + ".mcr")) << SetupMacro(K);
    std::ofstream(Folder / "start.mcr") << SetupMacro(Kind::Sketch);
    std::ofstream(Folder / "flood.mcr")
        << "#!MC 750\n$!FIELD [1] CONTOUR {CONTOURTYPE = FLOOD}\n$!REDRAWALL\n";
    return Folder;
  }
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "start.mcr"}; }
  void AddToOptions(testsupport::ChildOptions &Options) override {
    const char *Tmp = std::getenv("TMPDIR");
    Probe = fs::path(Tmp ? Tmp : "/tmp") / "modesweep-probe";
    fs::create_directories(Probe);
    std::ofstream(Probe / "sweep.add") << "#!MC 750\n$!LOADADDON \"" << MODESWEEP_PROBE << "\"\n";
    Options.Set.push_back("ZYNADDONFILE=" + (Probe / "sweep.add").string());
    Options.Set.push_back("ZYN_MODESWEEP_DIR=" + Probe.string());
  }
};

// ---- The table -------------------------------------------------------------------------

using T = ModeSweepTest;
using S = EngineState;

// Geometry forms as the add-on interface numbers them.
constexpr int LineSegs = 0, Rectangle = 1, Square = 2, Circle = 3, Ellipse = 4;

int GeomsOf(const S &State, int Type) {
  return int(std::count_if(State.Geoms.begin(), State.Geoms.end(),
                           [&](const Geom &G) { return G.Type == Type; }));
}

// The text and the polyline every set-up attaches, found where they show.
Point TextSpot(T &t) { return t.Frame(12, 88).Plus(12, -6); }
Point VertexSpot(T &t) { return t.Frame(72, 86); }

// The lines of a style sheet that hold the 3D view's angles.
std::string ViewAngles(const std::string &Style) {
  std::istringstream In(Style);
  std::string Angles;
  for (std::string Line; std::getline(In, Line);)
    if (Line.find("ANGLE") != std::string::npos)
      Angles += Line + "\n";
  return Angles;
}

int Count(const std::string &Text, const std::string &Part) {
  int N = 0;
  for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
    ++N;
  return N;
}

// What a style sheet places: its contour levels (the count after the
// RAWDATA of the levels' command), streamtraces and contour labels.
int Levels(const S &State) {
  const size_t New = State.Style.find("$!CONTOURLEVELS NEW");
  const size_t Raw = New == std::string::npos ? New : State.Style.find("RAWDATA", New);
  const size_t Line = Raw == std::string::npos ? Raw : State.Style.find('\n', Raw);
  return Line == std::string::npos ? 0 : std::atoi(State.Style.c_str() + Line + 1);
}
int Streams(const S &State) { return Count(State.Style, "$!STREAMTRACE ADD"); }
int ContourLabels(const S &State) { return Count(State.Style, "$!CONTOURLABELS ADD"); }

std::vector<Case> SelectAndAdjust() {
  std::vector<Case> Cases;
  for (Kind K : Kinds) {
    Cases.push_back(
        {std::string("select: a click picks the text, a drag moves it, ") + KindName(K),
         Mouse_Select,
         K,
         {{[](T &t) { t.ClickAt(TextSpot(t)); },
           [](T &, const S &, const S &A) { EXPECT_EQ(A.Picks, 1) << "the text is picked"; }},
          {[](T &t) {
             // Pressed beside the click's place: no double click.
             const Point From = TextSpot(t).Plus(14, 0);
             t.DragFrom(From, From.Plus(40, 20));
           },
           [](T &, const S &B, const S &A) {
             ASSERT_EQ(A.Texts.size(), B.Texts.size());
             EXPECT_GT(A.Texts[0].X, B.Texts[0].X + 2) << "moved right (frame percent)";
             EXPECT_LT(A.Texts[0].Y, B.Texts[0].Y - 2) << "moved down";
           }}},
         {"$!PICK ADD", "$!PICK SHIFT"}});
    Cases.push_back(
        {std::string("adjust: a vertex of the polyline dragged alone, ") + KindName(K),
         Mouse_Adjust,
         K,
         {{[](T &t) { t.ClickAt(VertexSpot(t)); },
           [](T &, const S &, const S &A) { EXPECT_EQ(A.Picks, 1) << "the vertex is picked"; }},
          {[](T &t) {
             // A user's pause: a press at the click's place within the
             // double-click time would open the geometry's dialog.
             t.DragFrom(VertexSpot(t), VertexSpot(t).Plus(30, 24), 6, {}, 600);
           },
           [](T &, const S &B, const S &A) {
             ASSERT_EQ(A.Geoms.size(), B.Geoms.size());
             EXPECT_EQ(A.Geoms[0].X, B.Geoms[0].X) << "the anchor stays";
           }}},
         {"$!PICK ADD", "$!PICK SHIFT"}});
  }
  Cases.push_back({"select: + magnifies the picked text, Delete clears it after asking, 2D",
                   Mouse_Select,
                   Kind::TwoD,
                   {{[](T &t) {
                      t.ClickAt(TextSpot(t));
                      t.Type(XK_plus, {XK_Shift_L});
                    }},
                    {[](T &t) {
                       // The keys go to the work area again (Redraw All took
                       // them): a click on the text, beside the first one.
                       t.ClickAt(TextSpot(t).Plus(14, 0));
                       t.Type(XK_Delete);
                       if (t.WindowShows("Question"))
                         t.CloseBy("Question", "OK");
                     },
                     [](T &, const S &B, const S &A) {
                       EXPECT_EQ(A.Texts.size() + 1, B.Texts.size()) << "the text is gone";
                       EXPECT_EQ(A.Picks, 0);
                     }}},
                   {"$!PICK MAGNIFY", "$!PICK CLEAR"}});
  Cases.push_back({"select: a region dragged about the polyline opens Group Select, 2D",
                   Mouse_Select,
                   Kind::TwoD,
                   {{[](T &t) {
                     t.DragFrom(t.Frame(58, 92), t.Frame(86, 74));
                     if (t.WindowShows("Group Select"))
                       t.CloseBy("Group Select", "Cancel");
                   }}}});
  return Cases;
}

std::vector<Case> ViewChanges() {
  std::vector<Case> Cases;
  for (Kind K : {Kind::TwoD, Kind::XY}) {
    const bool Plane = K == Kind::TwoD;
    Cases.push_back({std::string("zoom: a dragged rectangle becomes the view, ") + KindName(K),
                     Mouse_Zoom,
                     K,
                     {{[Plane](T &t) {
                         t.DragFrom(Plane ? t.Grid(2, 2) : t.Grid(4, 5),
                                    Plane ? t.Grid(6, 7) : t.Grid(12, 25));
                       },
                       [Plane](T &, const S &B, const S &A) {
                         EXPECT_NE(A.Ranges.at('X'), B.Ranges.at('X'));
                         EXPECT_NEAR(A.Ranges.at('X').first, Plane ? 2 : 4, Plane ? 0.2 : 0.5);
                       }}},
                     {"$!VIEW ZOOM"}});
    Cases.push_back({std::string("translate: a drag moves the view, ") + KindName(K),
                     Mouse_Translate,
                     K,
                     {{[](T &t) { t.DragFrom(t.Frame(50, 50), t.Frame(50, 50).Plus(60, 40), 8); },
                       [](T &, const S &B, const S &A) {
                         EXPECT_LT(A.Ranges.at('X').first, B.Ranges.at('X').first);
                         EXPECT_GT(A.Ranges.at('Y').first, B.Ranges.at('Y').first);
                       }}},
                     {"$!VIEW TRANSLATE"}});
  }
  // + in the translate mode: the XY frame's grid area scaled and zoomed
  // to; the 2D frame, whose axes keep their proportions, magnified. Both
  // are drawn in full.
  for (Kind K : {Kind::TwoD, Kind::XY}) {
    const bool Magnified = K == Kind::TwoD;
    Cases.push_back({std::string("translate: + after a click zooms the view in, ") + KindName(K),
                     Mouse_Translate,
                     K,
                     {{[](T &t) {
                         t.ClickAt(t.Frame(50, 50));
                         t.Type(XK_plus, {XK_Shift_L});
                       },
                       [](T &, const S &B, const S &A) {
                         const auto Width = [](const S &State) {
                           return State.Ranges.at('X').second - State.Ranges.at('X').first;
                         };
                         EXPECT_LT(Width(A), Width(B)) << "the view is narrower";
                       }}},
                     {Magnified ? "$!VIEW SETMAGNIFICATION" : "$!VIEW ZOOM"}});
  }
  // + and - in the translate mode magnify a 3D view: the view drawn in
  // full, not the reduced wire picture of a turning view with Redraw lit.
  // Keys go to the work area once it has been clicked (Redraw All's button
  // takes them).
  const auto MagnifyKey = [](KeySym Key) {
    return Step{[Key](T &t) {
                  t.ClickAt(t.Frame(50, 50));
                  t.Type(Key, {XK_Shift_L});
                },
                [](T &, const S &, const S &A) { EXPECT_FALSE(A.RedrawLit) << "Redraw is lit"; }};
  };
  Cases.push_back({"translate: + and - after a click magnify the view, 3D",
                   Mouse_Translate,
                   Kind::ThreeD,
                   {MagnifyKey(XK_plus), MagnifyKey(XK_underscore)},
                   {"$!VIEW SETMAGNIFICATION"}});
  Cases.push_back({"zoom: a dragged rectangle becomes the view, 3D",
                   Mouse_Zoom,
                   Kind::ThreeD,
                   {{[](T &t) { t.DragFrom(t.Frame(35, 35), t.Frame(60, 65)); }}},
                   {"$!VIEW ZOOM"}});
  Cases.push_back({"translate: a drag moves the view, 3D",
                   Mouse_Translate,
                   Kind::ThreeD,
                   {{[](T &t) { t.DragFrom(t.Frame(50, 50), t.Frame(50, 50).Plus(60, 40), 8); }}},
                   {"$!VIEW TRANSLATE"}});
  // A sketch frame's view holds nothing that moves: the view operation
  // says so.
  Cases.push_back({"zoom: a drag in a sketch frame warns, sketch",
                   Mouse_Zoom,
                   Kind::Sketch,
                   {{[](T &t) {
                     t.DragFrom(t.Frame(35, 35), t.Frame(60, 65));
                     if (t.WindowShows("Warning"))
                       t.CloseBy("Warning", "OK");
                   }}}});
  Cases.push_back(
      {"translate: a drag in a sketch frame, sketch",
       Mouse_Translate,
       Kind::Sketch,
       {{[](T &t) { t.DragFrom(t.Frame(50, 50), t.Frame(50, 50).Plus(60, 40), 8); }}}});
  Cases.push_back({"zoom: a Shift drag zooms the paper, sketch",
                   Mouse_Zoom,
                   Kind::Sketch,
                   {{[](T &t) { t.DragFrom(t.Paper(2, 2), t.Paper(7, 6), 6, {XK_Shift_L}); }}},
                   {"$!WORKSPACEVIEW ZOOM"}});
  Cases.push_back(
      {"translate: a Shift drag moves the paper, 2D",
       Mouse_Translate,
       Kind::TwoD,
       {{[](T &t) { t.DragFrom(t.Paper(5, 4), t.Paper(5, 4).Plus(60, 40), 8, {XK_Shift_L}); }}},
       {"$!WORKSPACEVIEW TRANSLATE"}});
  Cases.push_back({"zoom: Escape during the drag leaves no outline and the view, 2D",
                   Mouse_Zoom,
                   Kind::TwoD,
                   {{[](T &t) { t.DragEscaped(t.Grid(2, 2), t.Grid(6, 7)); },
                     [](T &, const S &B, const S &A) {
                       EXPECT_EQ(A.Ranges.at('X'), B.Ranges.at('X'));
                     }}}});
  Cases.push_back({"zoom: S during the drag switches snapping, 2D",
                   Mouse_Zoom,
                   Kind::TwoD,
                   {{[](T &t) { t.DragWithKey(t.Grid(2, 2), t.Grid(6, 7), XK_s); }}},
                   {"$!GLOBALFRAME SNAPTO", "$!VIEW ZOOM"}});
  const std::pair<int, const char *> Rotations[] = {
      {Mouse_SphericalRotate, "spherical"}, {Mouse_RollerballRotate, "rollerball"},
      {Mouse_TwistRotate, "twist"},         {Mouse_XRotate, "about X"},
      {Mouse_YRotate, "about Y"},           {Mouse_ZRotate, "about Z"}};
  for (const auto &[Mode, Name] : Rotations)
    Cases.push_back({std::string("rotation ") + Name + ": a drag turns the view, 3D",
                     Mode,
                     Kind::ThreeD,
                     {{[](T &t) {
                       const std::string Before = ViewAngles(t.Style());
                       // Across every axis of the view: right, then up.
                       t.DragAlong({t.Frame(50, 30), t.Frame(50, 30).Plus(90, 0),
                                    t.Frame(50, 30).Plus(90, -70)});
                       EXPECT_NE(ViewAngles(t.Style()), Before) << "the view turned";
                     }}},
                     {},
                     {"$!GLOBALTHREED"}});
  return Cases;
}

std::vector<Case> Annotations() {
  std::vector<Case> Cases;
  for (Kind K : Kinds) {
    const std::string In = std::string(", ") + KindName(K);
    Cases.push_back({"text: a click opens the Text dialog, its text placed there" + In,
                     Mouse_Text,
                     K,
                     {{[](T &t) {
                         t.ClickAt(t.Frame(40, 40));
                         if (!t.WindowShows("Text"))
                           return;
                         t.TypeText("Added");
                         t.CloseBy("Text", "Close");
                       },
                       [](T &, const S &B, const S &A) {
                         ASSERT_EQ(A.Texts.size(), B.Texts.size() + 1);
                         EXPECT_NEAR(A.Texts.back().X, 40, 1);
                         EXPECT_EQ(A.Texts.back().String, "Added");
                       }}},
                     {"$!ATTACHTEXT"}});
    Cases.push_back({"polyline: clicks and a double click make a polyline" + In,
                     Mouse_Polyline,
                     K,
                     {{[](T &t) {
                         t.ClickAt(t.Frame(30, 30));
                         t.ClickAt(t.Frame(45, 50));
                         t.DoubleClickAt(t.Frame(60, 35));
                       },
                       [](T &, const S &B, const S &A) {
                         ASSERT_EQ(GeomsOf(A, LineSegs), GeomsOf(B, LineSegs) + 1);
                         EXPECT_EQ(A.Geoms.back().Sizes, (std::vector<double>{1, 3}));
                       }}},
                     {"$!ATTACHGEOM"}});
    if (K == Kind::Sketch)
      Cases.push_back({"polyline: U ends a line, the next clicks start another in it" + In,
                       Mouse_Polyline,
                       K,
                       {{[](T &t) {
                           t.ClickAt(t.Frame(30, 30));
                           t.ClickAt(t.Frame(45, 50));
                           t.Type(XK_u);
                           t.ClickAt(t.Frame(30, 60));
                           t.DoubleClickAt(t.Frame(45, 70));
                         },
                         [](T &, const S &B, const S &A) {
                           ASSERT_EQ(GeomsOf(A, LineSegs), GeomsOf(B, LineSegs) + 1);
                           EXPECT_EQ(A.Geoms.back().Sizes, (std::vector<double>{2, 2, 2}))
                               << "two polylines of two points";
                         }}},
                       {"$!ATTACHGEOM"}});
    const std::pair<int, int> Shapes[] = {{Mouse_Square, Square},
                                          {Mouse_Rectangle, Rectangle},
                                          {Mouse_Circle, Circle},
                                          {Mouse_Ellipse, Ellipse}};
    for (const auto &[Mode, Form] : Shapes)
      Cases.push_back({std::string(FindMouseModeRow(Mode)->Name) + ": a drag makes the shape" + In,
                       Mode,
                       K,
                       {{[](T &t) { t.DragFrom(t.Frame(30, 30), t.Frame(45, 50)); },
                         [Form = Form](T &, const S &B, const S &A) {
                           ASSERT_EQ(GeomsOf(A, Form), GeomsOf(B, Form) + 1);
                           for (double Size : A.Geoms.back().Sizes)
                             EXPECT_GT(std::fabs(Size), 0.05) << "sized by the drag";
                         }}},
                       {"$!ATTACHGEOM"}});
    Cases.push_back({"create frame: a drag on the paper makes a frame" + In,
                     Mouse_CreateFrame,
                     K,
                     {{[](T &t) { t.DragFrom(t.Paper(1.5, 1), t.Paper(4.5, 3.5)); },
                       [](T &, const S &B, const S &A) { EXPECT_EQ(A.Frames, B.Frames + 1); }}},
                     {"$!CREATENEWFRAME"}});
  }
  // Outside every frame (on the paper beside it) the modes that create
  // say so and make nothing.
  const std::pair<int, const char *> Outside[] = {
      {Mouse_Text, "Cannot place text outside of a frame"},
      {Mouse_Polyline, "Cannot start polyline geometry outside of a frame"},
      {Mouse_Rectangle, "Cannot place geometry outside of a frame"}};
  for (const auto &[Mode, Message] : Outside)
    Cases.push_back({std::string(FindMouseModeRow(Mode)->Name) +
                         ": a click outside every frame says so and makes nothing, 2D",
                     Mode,
                     Kind::TwoD,
                     {{[Message = std::string(Message)](T &t) {
                         t.ClickAt(t.Paper(0.5, 4));
                         if (!t.WindowShows("Error"))
                           return;
                         const std::vector<std::string> Said = t.Now().Labels;
                         EXPECT_NE(std::find(Said.begin(), Said.end(), "Error\t" + Message),
                                   Said.end())
                             << "it says: " << T::Joined(Said);
                         t.CloseBy("Error", "OK");
                       },
                       [](T &, const S &B, const S &A) {
                         EXPECT_EQ(A.Texts.size(), B.Texts.size());
                         EXPECT_EQ(A.Geoms.size(), B.Geoms.size());
                       }}}});
  Cases.push_back({"square: Escape during the drag leaves no outline and no square, sketch",
                   Mouse_Square,
                   Kind::Sketch,
                   {{[](T &t) { t.DragEscaped(t.Frame(30, 30), t.Frame(45, 50)); },
                     [](T &, const S &B, const S &A) {
                       EXPECT_EQ(A.Geoms.size(), B.Geoms.size());
                     }}}});
  Cases.push_back({"create frame: Escape during the drag leaves no outline and no frame, 2D",
                   Mouse_CreateFrame,
                   Kind::TwoD,
                   {{[](T &t) { t.DragEscaped(t.Paper(1.5, 1), t.Paper(4.5, 3.5)); },
                     [](T &, const S &B, const S &A) { EXPECT_EQ(A.Frames, B.Frames); }}}});
  Cases.push_back({"create frame: a drag under a quarter inch makes none, 2D",
                   Mouse_CreateFrame,
                   Kind::TwoD,
                   {{[](T &t) { t.DragFrom(t.Paper(1.5, 1), t.Paper(1.7, 3.5)); },
                     [](T &, const S &B, const S &A) { EXPECT_EQ(A.Frames, B.Frames); }}}});
  Cases.push_back({"rectangle: S during the drag switches snapping, sketch",
                   Mouse_Rectangle,
                   Kind::Sketch,
                   {{[](T &t) { t.DragWithKey(t.Frame(30, 30), t.Frame(45, 50), XK_s); },
                     [](T &, const S &B, const S &A) {
                       EXPECT_EQ(GeomsOf(A, Rectangle), GeomsOf(B, Rectangle) + 1);
                     }}},
                   {"$!GLOBALFRAME SNAPTO", "$!ATTACHGEOM"}});
  return Cases;
}

// The probed point of each field kind, in grid units of 2D and frame
// percent of 3D.
Point FieldSpot(T &t, Kind K, double DX = 0) {
  return K == Kind::TwoD ? t.Grid(5 + DX, 5) : t.Frame(50 + 4 * DX, 50);
}

std::vector<Case> FieldTools() {
  std::vector<Case> Cases;
  for (Kind K : {Kind::TwoD, Kind::ThreeD}) {
    const std::string In = std::string(", ") + KindName(K);
    Cases.push_back({"probe: a click probes the data and the Probe dialog shows it" + In,
                     Mouse_Probe,
                     K,
                     {{[K](T &t) {
                       const Point At = FieldSpot(t, K);
                       t.ClickAt(At);
                       t.Mark(At);
                       if (t.WindowShows("Probe"))
                         t.CloseBy("Probe", "Close");
                     }}}});
    Cases.push_back({"contour label: a click places a label, shown and kept" + In,
                     Mouse_ContourLabel,
                     K,
                     {{[K](T &t) { t.ClickAt(FieldSpot(t, K)); },
                       [](T &, const S &B, const S &A) {
                         EXPECT_EQ(ContourLabels(A), ContourLabels(B) + 1) << "the label is kept";
                       }}},
                     {"$!CONTOURLABELS ADD", "SHOW = YES", "GENERATEAUTOLABELS = NO"}});
    Cases.push_back({"add contour level: a click adds a level" + In,
                     Mouse_ContourAdd,
                     K,
                     {{[K](T &t) { t.ClickAt(FieldSpot(t, K)); },
                       [](T &, const S &B, const S &A) { EXPECT_EQ(Levels(A), Levels(B) + 1); },
                       true}},
                     {"$!CONTOURLEVELS ADD"}});
    Cases.push_back({"remove contour level: a click removes the nearest level" + In,
                     Mouse_ContourDelete,
                     K,
                     {{[K](T &t) { t.ClickAt(FieldSpot(t, K)); },
                       [](T &, const S &B, const S &A) { EXPECT_EQ(Levels(A), Levels(B) - 1); },
                       true}},
                     {"$!CONTOURLEVELS DELETENEAREST"}});
    Cases.push_back({"streamtrace: a click places a streamtrace" + In,
                     Mouse_StreamPlacement,
                     K,
                     {{[K](T &t) {
                         t.ClickAt(FieldSpot(t, K, 2));
                         t.Mark(FieldSpot(t, K, 2));
                       },
                       [](T &, const S &B, const S &A) { EXPECT_EQ(Streams(A), Streams(B) + 1); }}},
                     {"$!STREAMTRACE ADD"}});
    Cases.push_back({"termination line: clicks and a double click set the line" + In,
                     Mouse_StreamTermLine,
                     K,
                     {{[K](T &t) {
                       // Across the streamtrace of the set-up.
                       t.ClickAt(K == Kind::TwoD ? t.Grid(5, 3) : FieldSpot(t, K, -2));
                         t.DoubleClickAt(K == Kind::TwoD ? t.Grid(5, 8) : FieldSpot(t, K, 2));
                       },
                       [](T &, const S &, const S &A) {
                         EXPECT_EQ(Count(A.Style, "$!STREAMTRACE SETTERMINATIONLINE"), 1);
                       }}},
                     {"$!STREAMTRACE SETTERMINATIONLINE", "ISACTIVE = YES"}});
    Cases.push_back({"extract points: clicks and a double click open Extract Data Points" + In,
                     Mouse_ExtractPoints,
                     K,
                     {{[K](T &t) {
                       t.ClickAt(FieldSpot(t, K, -2));
                       t.DoubleClickAt(FieldSpot(t, K, 2));
                       t.Mark(FieldSpot(t, K, -2));
                       t.Mark(FieldSpot(t, K, 2));
                       if (t.WindowShows("Extract DataPoints"))
                         t.CloseBy("Extract DataPoints", "Cancel");
                     }}}});
    Cases.push_back({"extraction line: clicks and a double click open Extract Data Points" + In,
                     Mouse_ExtractLine,
                     K,
                     {{[K](T &t) {
                       t.ClickAt(FieldSpot(t, K, -2));
                       t.DoubleClickAt(FieldSpot(t, K, 2));
                       if (t.WindowShows("Extract DataPoints"))
                         t.CloseBy("Extract DataPoints", "Cancel");
                     }}}});
  }
  Cases.push_back({"streamtrace: a drag places a rake of streamtraces, 2D",
                   Mouse_StreamPlacement,
                   Kind::TwoD,
                   {{[](T &t) {
                       t.DragFrom(t.Grid(1, 2), t.Grid(1, 8));
                       for (int N = 0; N < 10; ++N)
                         t.Mark(t.Grid(1, 2 + 6.0 * N / 9));
                     },
                     // The global number of rake points.
                     [](T &, const S &B, const S &A) { EXPECT_EQ(Streams(A), Streams(B) + 10); }}},
                   {"$!STREAMTRACE ADD"}});
  // A label beside the left axis: shown at once as the frame's redraw
  // draws it, under the axis's ticks.
  Cases.push_back({"contour label: a click beside the axis shows the label under its ticks, 2D",
                   Mouse_ContourLabel,
                   Kind::TwoD,
                   {{[](T &t) { t.ClickAt(t.Grid(0.3, 5.2)); },
                     [](T &, const S &B, const S &A) {
                       EXPECT_EQ(ContourLabels(A), ContourLabels(B) + 1) << "the label is kept";
                       EXPECT_FALSE(A.RedrawLit) << "Redraw is lit";
                     }}},
                   {"$!CONTOURLABELS ADD"}});
  // The markers of the points clicked are black on the plot (its
  // background is white), over the contour flood too.
  Cases.push_back({"extract points: the clicked points are marked black on a flood, 2D",
                   Mouse_ExtractPoints,
                   Kind::TwoD,
                   {{[](T &t) {
                     t.Run("macrofile " + (t.Folder / "flood.mcr").string());
                     t.ClickAt(t.Grid(1, 1));
                     for (const Point &At : {t.Grid(3, 6), t.Grid(8, 8)}) {
                       const Shot Before = t.WorkPicture();
                       t.ClickAt(At, 600);
                       t.Mark(At);
                       t.ExpectMarkedIn(Before, t.WorkPicture(), At, gdi::RGB(0, 0, 0));
                     }
                     t.DoubleClickAt(t.Grid(9, 2));
                     t.Mark(t.Grid(1, 1));
                     t.Mark(t.Grid(9, 2));
                     if (t.WindowShows("Extract DataPoints"))
                       t.CloseBy("Extract DataPoints", "Cancel");
                   }}}});
  // Keys go to the work area once it has been clicked (the sidebar's
  // buttons take them): a label placed first, and the frame drawn with it
  // (a key during the drawing interrupts it).
  Cases.push_back({"contour label: A switches the labels' aligning, 2D",
                   Mouse_ContourLabel,
                   Kind::TwoD,
                   {{[](T &t) {
                     t.ClickAt(FieldSpot(t, Kind::TwoD));
                     t.Sync();
                     t.Type(XK_a);
                   }}},
                   {"$!CONTOURLABELS ADD", "$!FRAMESETUP ALIGNINGCONTOURLABELS"}});
  Cases.push_back({"termination line: Escape ends the line with its points, 2D",
                   Mouse_StreamTermLine,
                   Kind::TwoD,
                   {{[](T &t) {
                       t.ClickAt(t.Grid(5, 3));
                       t.ClickAt(t.Grid(5, 8));
                       t.Type(XK_Escape);
                     },
                     [](T &, const S &, const S &A) {
                       EXPECT_EQ(Count(A.Style, "$!STREAMTRACE SETTERMINATIONLINE"), 1);
                     }}},
                   {"$!STREAMTRACE SETTERMINATIONLINE", "ISACTIVE = YES"}});
  Cases.push_back({"extraction line: Escape ends the line with its points, 2D",
                   Mouse_ExtractLine,
                   Kind::TwoD,
                   {{[](T &t) {
                     t.ClickAt(FieldSpot(t, Kind::TwoD, -2));
                     t.ClickAt(FieldSpot(t, Kind::TwoD, 2));
                     t.Type(XK_Escape);
                     if (t.WindowShows("Extract DataPoints"))
                       t.CloseBy("Extract DataPoints", "Cancel");
                   }}}});
  // Keys go to the work area once it has been clicked, and a probe's
  // dialog takes them when it comes up: a click in the translate mode
  // first, then the probe mode chosen again.
  Cases.push_back({"probe: S switches snapping and draws the probe line again, XY",
                   Mouse_Probe,
                   Kind::XY,
                   {{[](T &t) {
                     if (!t.ChooseMode(Mouse_Translate))
                       return;
                     t.ClickAt(t.Grid(10, 10));
                     if (!t.ChooseMode(Mouse_Probe))
                       return;
                     t.PointerAt(t.Grid(12, 12));
                     t.Type(XK_s);
                   }}},
                   {"$!GLOBALFRAME SNAPTOGRID"}});
  // The Probe dialog that a click opens takes the keys, and closed by its
  // button it gives them back to the work area: S then needs no click.
  Cases.push_back({"probe: S after the Probe dialog is closed by its button, XY",
                   Mouse_Probe,
                   Kind::XY,
                   {{[](T &t) {
                     t.ClickAt(t.Grid(10, 10));
                     t.Mark(t.Grid(10, 10));
                     if (!t.WindowShows("Probe"))
                       return;
                     t.CloseBy("Probe", "Close");
                     t.PointerAt(t.Grid(12, 12));
                     t.Type(XK_s);
                   }}},
                   {"$!GLOBALFRAME SNAPTOGRID"}});
  Cases.push_back({"probe: a click probes the curves, XY",
                   Mouse_Probe,
                   Kind::XY,
                   {{[](T &t) {
                     t.ClickAt(t.Grid(10, 10));
                     t.Mark(t.Grid(10, 10));
                     if (t.Now().Shows("Probe"))
                       t.CloseBy("Probe", "Close");
                   }}}});
  Cases.push_back({"rectangular zone: a drag opens Create Rectangular Zone, 2D",
                   Mouse_RectangularZone,
                   Kind::TwoD,
                   {{[](T &t) {
                       t.DragFrom(t.Grid(2, 2), t.Grid(4, 4));
                       if (!t.WindowShows("Create Rectangular Zone"))
                         return;
                       t.PressButton("Create Rectangular Zone", "Create");
                       if (t.WindowShows("Information"))
                         t.CloseBy("Information", "OK");
                       t.CloseBy("Create Rectangular Zone", "Close");
                     },
                     // The dialog leaves the new zone to the redraw, as its
                     // command does: Redraw is lit.
                     [](T &, const S &B, const S &A) { EXPECT_EQ(A.Zones, B.Zones + 1); },
                     true}},
                   {"$!CREATERECTANGULARZONE"}});
  Cases.push_back({"circular zone: a drag opens Create Circular Zone, 2D",
                   Mouse_CircularZone,
                   Kind::TwoD,
                   {{[](T &t) {
                       t.DragFrom(t.Grid(3, 3), t.Grid(4, 3));
                       if (!t.WindowShows("Create Circular Zone"))
                         return;
                       t.PressButton("Create Circular Zone", "Create");
                       if (t.WindowShows("Information"))
                         t.CloseBy("Information", "OK");
                       t.CloseBy("Create Circular Zone", "Close");
                     },
                     // The dialog leaves the new zone to the redraw, as its
                     // command does: Redraw is lit.
                     [](T &, const S &B, const S &A) { EXPECT_EQ(A.Zones, B.Zones + 1); },
                     true}},
                   {"$!CREATECIRCULARZONE"}});
  return Cases;
}

std::vector<Case> AllCases() {
  std::vector<Case> All;
  for (auto Part : {SelectAndAdjust, ViewChanges, Annotations, FieldTools})
    for (Case &C : Part())
      All.push_back(std::move(C));
  return All;
}

bool Excluded(int Mode, Kind K) {
  return std::any_of(Exclusions.begin(), Exclusions.end(), [&](const Exclusion &E) {
    return E.Mode == Mode && (!E.Frame || *E.Frame == K);
  });
}

TEST_F(ModeSweepTest, EveryModeDoesWhatItsStepsSayAndLeavesThePictureOfRedrawAll) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server has no XTEST";
  int RootX = 0, RootY = 0;
  ::Window Child;
  XTranslateCoordinates(Peer, Main, DefaultRootWindow(Peer), 0, 0, &RootX, &RootY, &Child);
  Origin = {RootX, RootY};
  const EngineState First = Now();
  WorkArea = First.WorkArea;
  RedrawAllButton = First.RedrawAllButton;
  const std::vector<Case> Cases = AllCases();
  const char *Only = std::getenv("MODESWEEP_ONLY");

  // Every mode of the engine's table, in every frame kind whose sidebar
  // offers it, has a case or an exclusion.
  if (!Only) {
    for (Kind K : Kinds) {
      SetUpCase(K);
      for (int Mode : OfferedModes())
        EXPECT_TRUE(Excluded(Mode, K) ||
                    std::any_of(Cases.begin(), Cases.end(),
                                [&](const Case &C) { return C.Mode == Mode && C.Frame == K; }))
            << "mode " << Mode << " (" << FindMouseModeRow(Mode)->Name << ") is offered in "
            << KindName(K) << " frames and has no case";
    }
    for (const MouseModeRow_s &Row : MouseModeTable)
      EXPECT_TRUE(ModeButtons.count(Row.Mode) || Excluded(Row.Mode, Kind::TwoD))
          << "no tool button gives the mode " << Row.Name;
  }

  // Recorded from here: File > Macro > Record.
  // The file dialog starts in the folder zynaris runs in.
  const fs::path Record = Folder / "sweep-record.mcr";
  Run("command 3168");
  ASSERT_TRUE(WindowShows("Write Macro File"));
  TypeText(Record.filename().string());
  Type(XK_Return);
  ASSERT_TRUE(WindowShows("Macro Recorder"));
  // The recorder's palette would cover a part of the work area.
  Run("hide Macro Recorder");
  Windows = Now().Windows;

  std::vector<std::string> Ran;
  for (const Case &C : Cases) {
    if (Only && C.Name.find(Only) == std::string::npos)
      continue;
    RunCase(C);
    Ran.push_back(C.Name);
  }

  // The record: each case's part from its mark to the next.
  Run("click Macro Recorder 3081");
  if (WindowShows("Question"))
    CloseBy("Question", "OK");
  Now(); // the file is whole once the answer to the question is handled
  std::ifstream In(Record);
  std::stringstream Whole;
  Whole << In.rdbuf();
  const std::string Recorded = Whole.str();
  ASSERT_FALSE(Recorded.empty()) << "nothing was recorded";
  for (const Case &C : Cases) {
    if (std::find(Ran.begin(), Ran.end(), C.Name) == Ran.end())
      continue;
    const std::string Mark = "# mouse mode sweep: " + C.Name + "\n";
    const size_t From = Recorded.find(Mark);
    if (From == std::string::npos) {
      ADD_FAILURE() << C.Name << ": its mark is not in the record";
      continue;
    }
    const size_t To = Recorded.find("# mouse mode sweep: ", From + Mark.size());
    const std::string Part = Recorded.substr(From, To == std::string::npos ? To : To - From);
    for (const std::string &R : C.Records)
      EXPECT_NE(Part.find(R), std::string::npos) << C.Name << ": no " << R << " in\n" << Part;
    for (const std::string &R : C.RecordedOnce)
      EXPECT_EQ(Count(Part, R), 1) << C.Name << ": " << R << " once in\n" << Part;
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
}

} // namespace

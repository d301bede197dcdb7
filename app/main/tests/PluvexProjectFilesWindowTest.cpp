// pluvex in a real window on a private X server, driven by keys as a user
// drives it, over one folder of project files: every road that changes
// the open project (the command line, File New, File Open, a recent file,
// Save As, Close, a file without a grid, a file that cannot be read, an
// analysis) followed by the roads that save it or ask about it (Save, the
// save questions of New, Open, a recent file, Close and exit, and the one
// after an analysis). After each step every file but the one the user
// named is byte for byte as it was, and each question names the project
// that is open ("*.pvx" for one without a file, whose save asks for a
// name). The flow results of one project are not offered to the next one
// opened or made. One program runs the whole table.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexUnderTest.h"
#include "platform/gdi/Gdi.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

using TextInk = std::set<std::pair<int, int>>;

// The black pixels of one line of text as the message boxes draw it (MS
// Sans Serif 8, the box template's font), relative to their own box.
TextInk InkOfBoxText(const std::string &Text) {
  auto Own = std::make_shared<gdi::Surface>(static_cast<int>(Text.size()) * 12 + 20, 40,
                                            gdi::RGB(255, 255, 255));
  const gdi::HDC Dc = gdi::CreateSurfaceDC(Own);
  gdi::LOGFONT Log;
  Log.lfHeight = -11;
  std::snprintf(Log.lfFaceName, sizeof Log.lfFaceName, "%s", "MS Sans Serif");
  const gdi::HFONT Font = gdi::CreateFontIndirect(&Log);
  const gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Font);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  gdi::TextOut(Dc, 10, 10, Text.c_str(), static_cast<int>(Text.size()));
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Font);
  gdi::DeleteDC(Dc);
  TextInk Found;
  int Left = Own->Width(), Top = Own->Height();
  for (int Y = 0; Y < Own->Height(); ++Y)
    for (int X = 0; X < Own->Width(); ++X)
      if (Own->Pixel(X, Y) == gdi::RGB(0, 0, 0)) {
        Found.insert({X, Y});
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
      }
  TextInk Shifted;
  for (const auto &[X, Y] : Found)
    Shifted.insert({X - Left, Y - Top});
  return Shifted;
}

// Where the picture shows exactly that ink (the top left of its box):
// every pixel of it black and no other black pixel inside its box.
std::optional<std::pair<int, int>> FindInk(const gdi::Surface &Picture, const TextInk &Wanted) {
  if (Wanted.empty())
    return std::nullopt;
  int Width = 0, Height = 0;
  for (const auto &[X, Y] : Wanted) {
    Width = std::max(Width, X + 1);
    Height = std::max(Height, Y + 1);
  }
  auto Black = [&](int X, int Y) {
    return X >= 0 && Y >= 0 && X < Picture.Width() && Y < Picture.Height() &&
           Picture.Pixel(X, Y) == gdi::RGB(0, 0, 0);
  };
  const auto [FirstX, FirstY] = *Wanted.begin();
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X) {
      if (!Black(X, Y))
        continue;
      const int OX = X - FirstX, OY = Y - FirstY;
      bool Match = true;
      for (int DY = 0; DY < Height && Match; ++DY)
        for (int DX = 0; DX < Width && Match; ++DX)
          Match = Black(OX + DX, OY + DY) == (Wanted.count({DX, DY}) != 0);
      if (Match)
        return std::pair<int, int>{OX, OY};
    }
  return std::nullopt;
}

// Black pixels inside a rectangle of a picture.
int BlackIn(const gdi::Surface &Picture, int X0, int Y0, int X1, int Y1) {
  int Count = 0;
  for (int Y = std::max(0, Y0); Y < std::min(Y1, Picture.Height()); ++Y)
    for (int X = std::max(0, X0); X < std::min(X1, Picture.Width()); ++X)
      Count += Picture.Pixel(X, Y) == gdi::RGB(0, 0, 0);
  return Count;
}

// Whether a menu's picture shows an item that can be chosen: black text,
// or white text on the highlight (navy) of the item under the selection; a
// disabled item is grey, also under the selection.
bool ShowsEnabledItem(const gdi::Surface &Menu) {
  if (BlackIn(Menu, 3, 3, Menu.Width() - 3, Menu.Height() - 3) > 0)
    return true;
  const gdi::COLORREF Navy = gdi::RGB(0, 0, 128), White = gdi::RGB(255, 255, 255);
  for (int Y = 0; Y < Menu.Height(); ++Y) {
    int First = -1, Last = -1;
    for (int X = 0; X < Menu.Width(); ++X)
      if (Menu.Pixel(X, Y) == Navy) {
        First = First < 0 ? X : First;
        Last = X;
      }
    for (int X = First + 1; X < Last; ++X)
      if (Menu.Pixel(X, Y) == White)
        return true;
  }
  return false;
}

// A project file of the example with its own title (the example's title,
// "Example site", replaced by one of the same length), so that any two of
// them differ.
std::string ProjectWithTitle(const std::string &Title) {
  std::ifstream In(fs::path(EXAMPLE_PROJECT_DIR) / "site1.pvx", std::ios::binary);
  std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const std::string Old = "Example site";
  const size_t At = Bytes.find(Old);
  if (At != std::string::npos && Title.size() == Old.size())
    Bytes.replace(At, Old.size(), Title);
  return Bytes;
}

std::string ReadBytes(const fs::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

class PluvexProjectFilesWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
    Folder = fs::temp_directory_path() / "pluvex-project-files";
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    fs::copy(EXAMPLE_PROJECT_DIR, Folder, fs::copy_options::recursive);
    fs::remove(Folder / "site1.pvx");
    std::ofstream(Folder / "a.pvx", std::ios::binary) << ProjectWithTitle("Site A title");
    std::ofstream(Folder / "b.pvx", std::ios::binary) << ProjectWithTitle("Site B title");
    std::ofstream(Folder / "c.pvx", std::ios::binary) << ProjectWithTitle("Site C title");
    // A project without a grid: the version and a grid flag of 0.
    std::ofstream(Folder / "nogrid.pvx", std::ios::binary) << std::string("\x98\0\0\0\0\0\0\0", 8);
    // A Surfer grid over the site, rising to the north.
    std::ofstream Grid(Folder / "plume.grd");
    Grid << "DSAA\n10 10\n0 2000\n0 2000\n0 99\n";
    for (int Row = 0; Row < 10; ++Row) {
      for (int Column = 0; Column < 10; ++Column)
        Grid << Row * 10 + Column << (Column == 9 ? "\n" : " ");
      Grid << "\n"; // a blank line ends each row
    }
    // A project cut short.
    std::ofstream(Folder / "broken.pvx", std::ios::binary)
        << ProjectWithTitle("Site A title").substr(0, 300);
    for (const auto &Entry : fs::directory_iterator(Folder))
      if (Entry.path().extension() == ".pvx")
        OnDisk[Entry.path().filename().string()] = ReadBytes(Entry.path());
    // The folder is the project directory; the two damaged files are
    // recent files already.
    const fs::path Settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "KRVA_Q2V";
    fs::create_directories(Settings);
    std::ofstream(Settings / "pluvex.ini")
        << "[Directories]\nProject Directory=" << Folder.string()
        << "\n[My Recent File List]\nFILE1=" << (Folder / "nogrid.pvx").string()
        << "\nFILE2=" << (Folder / "broken.pvx").string() << "\n";
  }
  void TearDown() override {
    Pluvex.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }

  // ---- What the program shows

  std::string MainTitle() {
    char *Name = nullptr;
    std::string Title;
    if (Main && XFetchName(Peer, Main, &Name) && Name)
      Title = Name;
    if (Name)
      XFree(Name);
    return Title;
  }
  // Waits for the main window's title; FALSE when it does not come.
  bool TitleBecomes(const std::string &Wanted) {
    return WaitFor([&] { return MainTitle() == Wanted ? Main : ::Window(0); }, 30s) != 0;
  }
  // The window titled Title once it has the keyboard (keys typed before
  // would go elsewhere); 0 when it does not come.
  ::Window Focused(const std::string &Title) {
    return WaitFor(
        [&] {
          const ::Window W = WindowTitled(Peer, Title);
          return W && FocusedWindow(Peer) == W ? W : ::Window(0);
        },
        30s);
  }
  bool Gone(::Window W) {
    return WaitFor(
               [&] {
                 for (const TopLevel &T : TopLevels(Peer))
                   if (T.Id == W)
                     return ::Window(0);
                 return Main;
               },
               30s) != 0;
  }
  void Shot(::Window W, const std::string &Name) {
    if (const std::optional<gdi::Surface> Picture = WindowPicture(Peer, W)) {
      std::string Error;
      SaveScreenshot(*Picture, "pluvex-files-" + Name, &Error);
    }
  }

  // A click on the text of a control of Shown (as the message boxes draw
  // their text) once it is drawn; FALSE when it does not show.
  bool ClickText(::Window Shown, const std::string &Text) {
    const TextInk Wanted = InkOfBoxText(Text);
    std::optional<std::pair<int, int>> At;
    WaitFor(
        [&] {
          const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown);
          At = Picture ? FindInk(*Picture, Wanted) : std::nullopt;
          return At ? Shown : ::Window(0);
        },
        10s);
    return At && RealClick(Peer, Shown, At->first + 3, At->second + 3);
  }

  // ---- Keys as a user types them

  void Key(KeySym Sym, std::initializer_list<KeySym> Held = {}) { RealKey(Peer, Sym, Held); }
  void Type(const std::string &Text) {
    for (const char C : Text) {
      const unsigned char U = static_cast<unsigned char>(C);
      if (std::isupper(U))
        Key(std::tolower(U), {XK_Shift_L});
      else if (C == '*')
        Key(XK_asterisk, {XK_Shift_L});
      else
        Key(U);
    }
  }
  // A menu of the menu bar opened by Alt and its letter; the menu's window
  // once it is up (0 when it does not open).
  ::Window OpenMenu(KeySym Title) {
    EXPECT_NE(WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 30s), 0u)
        << "the main window does not have the keyboard";
    Key(Title, {XK_Alt_L});
    const ::Window Popup = WaitFor(
        [&] {
          for (const TopLevel &W : TopLevels(Peer))
            if (W.OverrideRedirect)
              return W.Id;
          return ::Window(0);
        },
        30s);
    EXPECT_NE(Popup, 0u) << "the menu did not open";
    return Popup;
  }
  // A command of the menu bar: the menu, then the item's key.
  void Menu(KeySym Title, KeySym Item) {
    if (OpenMenu(Title))
      Key(Item);
  }

  // The message box in front (captioned with the program's name) once it
  // has the keyboard and shows its first line, Line; the test fails when
  // it does not come or says something else.
  ::Window Box(const std::string &Line) {
    const ::Window Shown = Focused("pluvex");
    EXPECT_NE(Shown, 0u) << "no message box for \"" << Line << "\"";
    if (!Shown)
      return 0;
    const TextInk Wanted = InkOfBoxText(Line);
    const bool Says = WaitFor(
                          [&] {
                            const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown);
                            return Picture && FindInk(*Picture, Wanted) ? Shown : ::Window(0);
                          },
                          10s) != 0;
    if (!Says)
      Shot(Shown, "unexpected-box");
    EXPECT_TRUE(Says) << "the message box does not say \"" << Line << "\"";
    return Shown;
  }
  // Answers the box asking Line with a key (y, n, Return, Escape).
  void Answer(const std::string &Line, KeySym Sym) {
    const ::Window Shown = Box(Line);
    ASSERT_NE(Shown, 0u);
    Key(Sym);
    ASSERT_TRUE(Gone(Shown)) << "the box asking \"" << Line << "\" stayed";
  }

  // ---- The roads

  // Edit > Title: a title of its own each time, so that every save gives
  // a file of its own.
  void EditTitle() {
    Menu(XK_e, XK_t);
    const ::Window Dialog = Focused("Type in grid title");
    ASSERT_NE(Dialog, 0u) << "Edit > Title showed no dialog";
    Type(std::to_string(++Edits));
    Key(XK_Return);
    ASSERT_TRUE(Gone(Dialog));
  }
  // A file dialog titled Title: the name typed over the one it proposes,
  // then Return; with an empty Name, Escape.
  void FileDialog(const std::string &Title, const std::string &Name) {
    const ::Window Dialog = Focused(Title);
    ASSERT_NE(Dialog, 0u) << "no " << Title << " dialog";
    if (Name.empty()) {
      Key(XK_Escape);
    } else {
      for (int I = 0; I < 12; ++I) {
        Key(XK_BackSpace);
        Key(XK_Delete);
      }
      Type(Name);
      Key(XK_Return);
    }
    ASSERT_TRUE(Gone(Dialog)) << "the " << Title << " dialog stayed";
  }
  // File New through its dialogs with their defaults (the site typed in),
  // after the question Asked when one is expected.
  void NewWithDefaults(const std::string &Asked = "", KeySym Reply = XK_n) {
    Key(XK_n, {XK_Control_L});
    if (!Asked.empty())
      Answer(Asked, Reply);
    for (const char *Title : {"Select units", "Site coordinates selection type",
                              "Grid specification", "TRANSPORT Option Selection"}) {
      const ::Window Dialog = Focused(Title);
      ASSERT_NE(Dialog, 0u) << "File New showed no \"" << Title << "\"";
      Key(XK_Return);
      ASSERT_TRUE(Gone(Dialog)) << Title;
    }
    Answer("The grid can be refined now or after Pumping Wells are added.", XK_Return);
    ASSERT_TRUE(TitleBecomes("Plumora Program"));
  }
  // File > recent file Number.
  void Recent(int Number) { Menu(XK_f, XK_0 + Number); }

  // Every project file is as it was but Written (none when empty), which
  // must have been written anew.
  void OnlyWritten(const std::string &Written, const std::string &Step) {
    SCOPED_TRACE(Step);
    // A save follows the answer that asked for it.
    if (!Written.empty())
      WaitFor(
          [&] {
            const auto Before = OnDisk.find(Written);
            return Before == OnDisk.end() ? (fs::exists(Folder / Written) ? Main : ::Window(0))
                   : ReadBytes(Folder / Written) != Before->second ? Main
                                                                   : ::Window(0);
          },
          30s);
    std::set<std::string> Seen;
    for (const auto &Entry : fs::directory_iterator(Folder)) {
      if (Entry.path().extension() != ".pvx")
        continue;
      const std::string Name = Entry.path().filename().string();
      Seen.insert(Name);
      const std::string Bytes = ReadBytes(Entry.path());
      const auto Before = OnDisk.find(Name);
      if (Name == Written) {
        EXPECT_TRUE(Before == OnDisk.end() || Before->second != Bytes) << Name << " not written";
      } else {
        EXPECT_TRUE(Before != OnDisk.end() && Before->second == Bytes)
            << Name << " was written, though the user named "
            << (Written.empty() ? "no file" : Written);
      }
      OnDisk[Name] = Bytes;
    }
    for (const auto &[Name, Bytes] : OnDisk)
      EXPECT_TRUE(Seen.count(Name)) << Name << " is gone";
  }

  // "Plot results" of the Analyse dialog (185, 135 dialog units, 58 x 14,
  // at 6 x 13 base units) shows black text only while it is enabled; so
  // does "Start analysis" beside it (127, 135).
  bool AnalysePlotEnabled(::Window Analyse) {
    std::optional<gdi::Surface> Picture;
    WaitFor(
        [&] {
          Picture = WindowPicture(Peer, Analyse);
          return Picture && BlackIn(*Picture, 195, 224, 273, 238) > 20 ? Analyse : ::Window(0);
        },
        10s);
    EXPECT_TRUE(Picture && BlackIn(*Picture, 195, 224, 273, 238) > 20)
        << "\"Start analysis\" is not drawn";
    return Picture && BlackIn(*Picture, 282, 224, 360, 238) > 0;
  }

  XvfbServer Server;
  Display *Peer = nullptr;
  fs::path Folder;
  std::map<std::string, std::string> OnDisk;
  std::unique_ptr<testsupport::ChildProcess> Pluvex;
  ::Window Main = 0;
  int Edits = 0;
};

TEST_F(PluvexProjectFilesWindow, EveryRoadSavesAndAsksAboutTheProjectThatIsOpen) {
  Pluvex = std::make_unique<testsupport::ChildProcess>(
      std::vector<std::string>{PLUVEX_EXECUTABLE, "a.pvx"},
      PluvexOptions(Server.Name(), Folder.string()));
  ASSERT_TRUE(Pluvex->Started());
  // Enter answers the greeting; a key sent before it takes input is lost,
  // so it is sent again while the greeting is up.
  Main = WaitFor(
      [&] {
        if (::Window Still = TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
          SendKey(Peer, Still, XK_Return);
        return TopLevelWindowNamed(Peer, "Plumora - a.pvx");
      },
      60s);
  ASSERT_NE(Main, 0u) << "the command line did not open a.pvx";
  // Recent files from here on: a, nogrid, broken.

  // The command line's project, then File New: the question names it; Yes
  // saves it to its own file.
  EditTitle();
  NewWithDefaults("Save file a.pvx ?", XK_y);
  OnlyWritten("a.pvx", "New after the command line");

  // The new project has no file: the question of a recent file, Save and
  // Yes ask for a name (cancelled); nothing is written, nothing opened.
  Recent(1);
  Answer("Save changes to *.pvx?", XK_y);
  FileDialog("Save As", "");
  EXPECT_EQ(MainTitle(), "Plumora Program");
  Key(XK_s, {XK_Control_L});
  FileDialog("Save As", "");
  OnlyWritten("", "a recent file and Save after New");
  Recent(1);
  Answer("Save changes to *.pvx?", XK_n);
  ASSERT_TRUE(TitleBecomes("Plumora - a.pvx"));
  OnlyWritten("", "a recent file after New, not saved");

  // A recent file without a grid: the project read is empty and has no
  // file, also once it has a grid again.
  Recent(2);
  Answer("Incomplete data file:", XK_Return);
  ASSERT_TRUE(TitleBecomes("Plumora Program"));
  NewWithDefaults();
  Recent(1);
  Answer("Save changes to *.pvx?", XK_y);
  FileDialog("Save As", "");
  OnlyWritten("", "a recent file after the file without a grid");
  Recent(1);
  Answer("Save changes to *.pvx?", XK_n);
  ASSERT_TRUE(TitleBecomes("Plumora - a.pvx"));

  // A recent file that cannot be read leaves the project, its file and its
  // changes: Save writes them to that file.
  EditTitle();
  Recent(3);
  Answer("Save changes to a.pvx?", XK_n);
  Answer("Failed to open document.", XK_Return);
  EXPECT_EQ(MainTitle(), "Plumora - a.pvx");
  OnlyWritten("", "a recent file that cannot be read");
  Key(XK_s, {XK_Control_L});
  OnlyWritten("a.pvx", "Save after the failed open");
  // Recent files: a, nogrid.

  // File Open by its dialog: its question saves the open project to its
  // own file; then the one opened is the one the next questions name.
  EditTitle();
  Key(XK_o, {XK_Control_L});
  Answer("Do you want to save changes to the document ?", XK_y);
  FileDialog("Open", "b.pvx");
  ASSERT_TRUE(TitleBecomes("Plumora - b.pvx"));
  OnlyWritten("a.pvx", "the question of File Open");
  EditTitle();
  Recent(2); // a
  Answer("Save changes to b.pvx?", XK_y);
  ASSERT_TRUE(TitleBecomes("Plumora - a.pvx"));
  OnlyWritten("b.pvx", "a recent file after File Open");
  // Recent files: a, b, nogrid.

  // Save As names the project's file: the next question names it, Yes
  // writes it.
  EditTitle();
  Menu(XK_f, XK_a);
  FileDialog("Save As", "d.pvx");
  ASSERT_TRUE(TitleBecomes((Folder / "d.pvx").string()));
  OnlyWritten("d.pvx", "Save As");
  EditTitle();
  Recent(2); // a
  Answer("Save changes to d.pvx?", XK_y);
  ASSERT_TRUE(TitleBecomes("Plumora - a.pvx"));
  OnlyWritten("d.pvx", "a recent file after Save As");
  // Recent files: a, d, b, nogrid.

  // Close: its question saves to the project's file; the closed project
  // leaves no file behind.
  EditTitle();
  Menu(XK_f, XK_c);
  Answer("Save file a.pvx ?", XK_y);
  ASSERT_TRUE(TitleBecomes("Plumora Program"));
  OnlyWritten("a.pvx", "the question of Close");
  NewWithDefaults();
  Recent(1);
  Answer("Save changes to *.pvx?", XK_n);
  ASSERT_TRUE(TitleBecomes("Plumora - a.pvx"));
  OnlyWritten("", "a recent file after Close and New");

  // The Surfer import changes the project: the question of a recent file
  // names it, Yes saves it to its own file. (Transport inputs > Select
  // TRANSPORT inputs > Initial Conditions > Plume..., then the palette's
  // Read File and its button.)
  ASSERT_NE(OpenMenu(XK_t), 0u);
  for (KeySym Sym : {XK_Down, XK_Right, XK_Down, XK_Right, XK_p})
    Key(Sym);
  ASSERT_TRUE(ClickText(Main, "Read File")) << "no plume palette";
  ASSERT_TRUE(ClickText(Main, "map to grid")) << "no Read surfer file button";
  const ::Window Wizard = Focused("Surfer File Import");
  ASSERT_NE(Wizard, 0u) << "no Surfer import";
  Type("plume.grd");
  Key(XK_Return);
  ASSERT_TRUE(ClickText(Wizard, "Read Surfer File"));
  ASSERT_NE(WaitFor(
                [&] {
                  const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Wizard);
                  return Picture &&
                                 FindInk(*Picture, InkOfBoxText("100 data points read from file"))
                             ? Wizard
                             : ::Window(0);
                },
                10s),
            0u)
      << "the grid was not read";
  // Next twice (Alt+N), then Finish, which maps the grid.
  Key(XK_n, {XK_Alt_L});
  Key(XK_n, {XK_Alt_L});
  ASSERT_TRUE(ClickText(Wizard, "Finish")) << "no last page";
  ASSERT_TRUE(Gone(Wizard)) << "Finish did not end the import";
  OnlyWritten("", "the Surfer import");
  Recent(3); // b
  Answer("Save changes to a.pvx?", XK_y);
  ASSERT_TRUE(TitleBecomes("Plumora - b.pvx"));
  OnlyWritten("a.pvx", "a recent file after the Surfer import");
  Recent(2); // a
  ASSERT_TRUE(TitleBecomes("Plumora - a.pvx"));
  // Recent files: a, b, d, nogrid.

  // The flow analysis: its question saves to the project's file.
  Menu(XK_a, XK_f);
  ::Window Analyse = Focused("Analyse");
  ASSERT_NE(Analyse, 0u) << "Analyze > Flow showed no dialog";
  EXPECT_TRUE(RealClick(Peer, Analyse, 234, 231)) << "Start analysis";
  Answer("Analysis completed", XK_y);
  OnlyWritten("a.pvx", "the question after the analysis");
  ASSERT_EQ(Focused("Analyse"), Analyse);
  Key(XK_Escape);
  ASSERT_TRUE(Gone(Analyse));

  // The results of a's analysis are not b's, nor a new project's.
  Recent(2); // b
  ASSERT_TRUE(TitleBecomes("Plumora - b.pvx"));
  Menu(XK_a, XK_f);
  Analyse = Focused("Analyse");
  ASSERT_NE(Analyse, 0u) << "Analyze > Flow showed no dialog for b.pvx";
  Shot(Analyse, "analyse-b");
  EXPECT_FALSE(AnalysePlotEnabled(Analyse)) << "b.pvx is offered a.pvx's results";
  Key(XK_Escape);
  ASSERT_TRUE(Gone(Analyse));
  NewWithDefaults();
  // Results > Plot Flow.Results.. and the transport results are grey: the
  // menu shows no black text.
  const ::Window Popup = OpenMenu(XK_r);
  ASSERT_NE(Popup, 0u);
  std::optional<gdi::Surface> Results;
  WaitFor(
      [&] {
        Results = WindowPicture(Peer, Popup);
        return Results && PixelsOf(*Results, gdi::RGB(128, 128, 128)) > 50 ? Popup : ::Window(0);
      },
      10s);
  ASSERT_TRUE(Results) << "the Results menu is not drawn";
  Shot(Popup, "results-menu-new");
  EXPECT_FALSE(ShowsEnabledItem(*Results)) << "a new project is offered a.pvx's results";
  Key(XK_Escape);
  Key(XK_Escape);
  ASSERT_TRUE(Gone(Popup));
  OnlyWritten("", "the results of another project");

  // Exit: the question names the new project; Yes asks for a name
  // (cancelled, the program stays), No ends the program.
  EditTitle();
  SendClose(Peer, Main);
  Answer("Save file *.pvx ?", XK_y);
  FileDialog("Save As", "");
  SendClose(Peer, Main);
  Answer("Save file *.pvx ?", XK_n);
  EXPECT_EQ(Pluvex->WaitForExit(30s), std::optional<int>(0));
  OnlyWritten("", "the question of exit");
}

} // namespace

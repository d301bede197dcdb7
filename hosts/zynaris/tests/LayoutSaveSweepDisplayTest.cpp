// Pages of one to four frames, with data sets of their own and shared (one
// made in the program, without a file), any of them changed and any frame
// current, saved by Save Layout as (Ctrl+W) in a real window, each question
// answered by keys, and opened again: every frame shows its own data,
// changed where they were changed, with the title it had; every changed
// data set was asked about once and written under the name given for it;
// no other file was touched. A data set appended to another (and shared)
// keeps one title before and after. Data sets read from a subfolder, by a
// relative or an absolute name, are offered in their own folder: Enter on
// the offered name asks whether their own file is replaced, also after
// another name was refused. One zynaris start on a private X server
// (Xvfb) for every case: each case's page is made by a macro played from
// File > Macro > Play..., which first opens the layout of the case before
// and writes out what each of its frames shows.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace layoutsavesweep {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// Data set L (A to D, and E, which is only appended), in the file d<l>.dat
// (l the lower-case letter): 2 by 2 points, X, Y and P = 100 * (L's place
// from 1) + the point's number from 1, titled "D" and L.
std::string DataFileName(char L) {
  return std::string("d") + char(L - 'A' + 'a') + ".dat";
}

std::string DataFile(char L) {
  const int base = 100 * (L - 'A' + 1);
  std::string text = std::string("TITLE = \"D") + L +
                     "\"\nVARIABLES = \"X\" \"Y\" \"P\"\nZONE I=2, J=2, F=POINT\n";
  const int xy[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int p = 0; p < 4; ++p)
    text += std::to_string(xy[p][0]) + " " + std::to_string(xy[p][1]) + " " +
            std::to_string(base + p + 1) + "\n";
  return text;
}

// N is a data set created internally (a rectangular zone of 2 by 2 points
// with P = 7): it has no file, and is asked about at every save.
constexpr char Internal = 'N';

struct Row {
  const char *Frames;   // frame k's data set, a letter each, bottom frame first
  const char *Changed;  // the data sets changed
  int Current;          // the frame current at the save, from 1
  const char *Appended; // the data sets that have E appended
  // The first question's first answers, separated by spaces, each before
  // the name that is kept: "=" OK on the offered name, the data set's own
  // source (its replacing is asked, and cancelled); "+" the same through
  // Change File Name..., whose file dialog is taken as it comes (Enter);
  // a file name, another data set's source (refused); "" none.
  const char *FirstAnswers;
  // The folder the data files are read from: "" the page's own, "sub/"
  // a subfolder by a relative name, "/sub/" the same by an absolute name.
  const char *Dir = "";
};

const std::vector<Row> Rows = {
    {"A", "A", 1, "", ""},
    {"AB", "A", 2, "", "="}, // only the frame not current changed
    {"AB", "AB", 2, "", ""},
    {"AB", "AB", 1, "", "da.dat"},
    {"AB", "B", 1, "", ""},
    {"AB", "", 1, "", ""},
    {"AA", "A", 2, "", ""},
    {"ABA", "A", 2, "", ""},
    {"ABC", "AC", 2, "", ""},
    {"ABAC", "BC", 1, "", "da.dat"},
    {"ABCD", "ABCD", 3, "", ""},
    {"AABB", "AB", 4, "", ""},
    {"AA", "", 1, "A", ""},
    {"ABA", "A", 3, "A", ""},
    {"NA", "", 2, "", ""},
    {"ANB", "B", 1, "", ""},
    {"A", "A", 1, "", "+", "d/"},
    {"AB", "A", 2, "", "+ =", "d/"},
    {"AB", "AB", 2, "", "db.dat +", "d/"},
    {"AB", "B", 2, "", "+", "/d/"},
    {"AB", "AB", 2, "", "db.dat + =", ""},
};

std::string FrameName(size_t K) {
  return "f" + std::to_string(K + 1);
}

std::string CaseName(size_t N) {
  return "c" + std::to_string(N + 1);
}

// The P values frame K of Row shows: its data set's (and E's after them,
// when appended), 1000 more when changed.
std::vector<double> ExpectedValues(const Row &R, size_t K) {
  const char L = R.Frames[K];
  if (L == Internal)
    return {7, 7, 7, 7};
  std::vector<char> sets{L};
  if (std::string(R.Appended).find(L) != std::string::npos)
    sets.push_back('E');
  const bool changed = std::string(R.Changed).find(L) != std::string::npos;
  std::vector<double> values;
  for (char S : sets)
    for (int p = 0; p < 4; ++p)
      values.push_back(100 * (S - 'A' + 1) + p + 1 + (changed ? 1000 : 0));
  return values;
}

// The macro lines that write what every frame of Row shows: the title (and
// with Whole the values) into Prefix-f<k>.dat. A file of the first two
// variables only is not the whole data set: writing it changes nothing of
// the data set's state.
std::string WriteFrames(const Row &R, const std::string &Prefix, bool Whole) {
  std::string text;
  for (size_t k = 0; k < std::string(R.Frames).size(); ++k)
    text += "$!FRAMECONTROL POPBYNAME NAME = '" + FrameName(k) + "'\n$!WRITEDATASET \"" + Prefix +
            "-" + FrameName(k) + ".dat\" BINARY = NO INCLUDETEXT = NO INCLUDEGEOM = NO" +
            (Whole ? "" : " VARPOSITIONLIST = [1-2]") + "\n";
  return text;
}

// The page of Row: frame k reads its data set or, when an earlier frame
// holds it, attaches that one; the changes are made with the frame that
// first holds each changed data set current; then frame Current is popped.
// Frames are popped by name and so go to the top: Stack follows the order.
std::string PageMacro(const Row &R, const std::string &Case, const std::string &Folder,
                      std::vector<size_t> *Stack) {
  const std::string dir = R.Dir[0] == '/' ? Folder + R.Dir : R.Dir;
  const std::string frames = R.Frames;
  std::string text = "$!NEWLAYOUT\n";
  for (size_t k = 0; k < frames.size(); ++k) {
    if (k > 0)
      text += "$!CREATENEWFRAME\n";
    const size_t first = frames.find(frames[k]);
    if (first == k && frames[k] == Internal) {
      text += "$!CREATERECTANGULARZONE IMAX = 2 JMAX = 2 KMAX = 1 X1 = 0 Y1 = 0 Z1 = 0 X2 = 1 "
              "Y2 = 1 Z2 = 0\n$!ALTERDATA EQUATION = '{P} = 7'\n";
    } else if (first == k) {
      text += "$!READDATASET '\"" + dir + DataFileName(frames[k]) + "\"'\n";
      if (std::string(R.Appended).find(frames[k]) != std::string::npos)
        text += "$!READDATASET '\"" + dir + DataFileName('E') + "\"' READDATAOPTION = APPEND\n";
    } else {
      text += "$!ATTACHDATASET FRAME = " + std::to_string(first + 1) + "\n";
    }
    text += "$!FRAMEMODE = TWOD\n$!FRAMENAME = '" + FrameName(k) + "'\n";
  }
  // What each frame shows before the save; popping every frame in order
  // leaves the stack as it was.
  text += WriteFrames(R, "pre-" + Case, false);
  Stack->clear();
  for (size_t k = 0; k < frames.size(); ++k)
    Stack->push_back(k);
  auto pop = [&](size_t K) {
    text += "$!FRAMECONTROL POPBYNAME NAME = '" + FrameName(K) + "'\n";
    Stack->erase(std::find(Stack->begin(), Stack->end(), K));
    Stack->push_back(K);
  };
  for (const char L : std::string(R.Changed)) {
    pop(frames.find(L));
    text += "$!ALTERDATA EQUATION = '{P} = {P} + 1000'\n";
  }
  pop(size_t(R.Current - 1));
  // Last, a sign that the page is made (of the current frame's data set,
  // written as the titles before).
  text += "$!WRITEDATASET \"ready-" + Case +
          ".dat\" BINARY = NO INCLUDETEXT = NO INCLUDEGEOM = NO VARPOSITIONLIST = [1-2]\n";
  return text;
}

// The data sets asked about, in the order of the questions: the changed
// ones and the one without a file, at the lowest frame of the stack that
// holds each.
std::string AskedDataSets(const Row &R, const std::vector<size_t> &Stack) {
  std::string asked;
  for (size_t k : Stack) {
    const char L = R.Frames[k];
    if ((L == Internal || std::string(R.Changed).find(L) != std::string::npos) &&
        asked.find(L) == std::string::npos)
      asked += L;
  }
  return asked;
}

// The title line and the P values of a data file written as text (three
// variables, blocks of 2 by 2 points: X, Y and P rows of four).
struct Written {
  std::string Title;
  std::vector<double> P;
};

Written ReadWritten(const fs::path &File) {
  Written out;
  std::istringstream in(testsupport::ReadFile(File.string()));
  int dataRow = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("TITLE", 0) == 0) {
      out.Title = line;
      continue;
    }
    if (line.empty() || line[0] != ' ' || line.find('=') != std::string::npos)
      continue;
    if (dataRow++ % 3 != 2)
      continue;
    std::istringstream numbers(line);
    for (double v; numbers >> v;)
      out.P.push_back(v);
  }
  return out;
}

// Every file of Folder and its subfolders, by its name there, with what it
// holds.
std::map<std::string, std::string> FolderFiles(const fs::path &Folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry &e : fs::recursive_directory_iterator(Folder))
    if (e.is_regular_file())
      files[e.path().lexically_relative(Folder).string()] =
          testsupport::ReadFile(e.path().string());
  return files;
}

KeySym KeyOf(char C) {
  if (C >= 'a' && C <= 'z')
    return XK_a + (C - 'a');
  if (C >= '0' && C <= '9')
    return XK_0 + (C - '0');
  return C == '.' ? XK_period : C == '/' ? XK_slash : XK_minus;
}

class LayoutSaveSweep : public zynaristest::ZynarisWindowTest {
protected:
  fs::path RunFolder() override {
    Folder = fs::path(std::getenv("TMPDIR")) / "layoutsave";
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    fs::create_directories(Folder / "d");
    for (char L : std::string("ABCDE")) {
      std::ofstream(Folder / DataFileName(L)) << DataFile(L);
      std::ofstream(Folder / "d" / DataFileName(L)) << DataFile(L);
    }
    Stacks.resize(Rows.size());
    std::ofstream(Folder / "s1.mcr")
        << "#!MC 750\n"
        << PageMacro(Rows[0], CaseName(0), Folder.string(), &Stacks[0]);
    return Folder;
  }
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "s1.mcr"}; }

  void TypeText(::Window Target, const std::string &Text) {
    for (char C : Text)
      Key(Target, KeyOf(C));
  }

  // The macro Name played from File > Macro > Play...
  void PlayByKeys(const std::string &Name) {
    const ::Window Play = OpenFromMenu({XK_f, XK_m, XK_p}, "Load/Play Macro File");
    ASSERT_NE(Play, 0u) << "Play... showed no file dialog";
    TypeText(Play, Name);
    Key(Play, XK_Return);
    ASSERT_TRUE(Closed("Load/Play Macro File"));
    Settle();
  }

  // Ctrl+W, the layout's name, and a name for every data set asked about.
  void SaveByKeys(const Row &R, const std::string &Case, const std::string &Asked) {
    Key(Main, XK_w, ControlMask);
    const ::Window Save = Shown("Save Layout");
    ASSERT_NE(Save, 0u) << "Ctrl+W showed no file dialog";
    TypeText(Save, Case + ".lay");
    Key(Save, XK_Return);
    std::istringstream answers(R.FirstAnswers);
    std::vector<std::string> first;
    for (std::string a; answers >> a;)
      first.push_back(a);
    for (char L : Asked) {
      ::Window Entry = Shown("Enter a Dataset File Name");
      ASSERT_NE(Entry, 0u) << "no question for data set " << L;
      for (const std::string &answer : first) {
        SCOPED_TRACE("answer " + answer);
        if (answer == "=" || answer == "+") {
          // OK on the offered name: the question's own, or that of the
          // file dialog of Change File Name..., which opens in the folder
          // of the data set's file with its name.
          if (answer == "=") {
            Key(Entry, XK_Tab);
            Key(Entry, XK_Return);
          } else {
            Key(Entry, XK_Return);
            const ::Window File = Shown("Write Dataset");
            ASSERT_NE(File, 0u) << "Change File Name... showed no file dialog";
            Key(File, XK_Return);
            ASSERT_TRUE(Gone(File)) << "the file dialog refused the offered name";
          }
          const ::Window Overwrite = Shown("Question");
          ASSERT_NE(Overwrite, 0u)
              << "not asked whether the data set's own file is replaced (the name offered "
                 "was another, or it was replaced without a question)";
          Key(Overwrite, XK_Escape);
          ASSERT_TRUE(Gone(Overwrite));
        } else {
          ASSERT_NO_FATAL_FAILURE(NameByKeys(Entry, answer));
          const ::Window Refused = Shown("Error");
          ASSERT_NE(Refused, 0u) << "another frame's file would be replaced";
          Key(Refused, XK_Return);
          ASSERT_TRUE(Gone(Refused));
        }
        Entry = Shown("Enter a Dataset File Name");
        ASSERT_NE(Entry, 0u) << "not asked again for data set " << L;
      }
      first.clear();
      ASSERT_NO_FATAL_FAILURE(NameByKeys(Entry, Case + "x" + char(L - 'A' + 'a') + ".plt"));
    }
    EXPECT_NE(Shown("Zynaris: " + Case + ".lay"), 0u) << "the layout was not saved";
  }

  // Name given in the question Entry: its focus is on Change File
  // Name..., whose file dialog takes the name and ends the question.
  void NameByKeys(::Window Entry, const std::string &Name) {
    Key(Entry, XK_Return);
    const ::Window File = Shown("Write Dataset");
    ASSERT_NE(File, 0u) << "Change File Name... showed no file dialog";
    TypeText(File, Name);
    Key(File, XK_Return);
    ASSERT_TRUE(Gone(File));
    ASSERT_TRUE(Gone(Entry));
  }

  // Whether File exists within a minute, once zynaris has handled what it
  // was sent.
  bool Ready(const fs::path &File) {
    const bool made = WaitFor([&] { return fs::exists(File) ? Main : ::Window(0); }, 60s) != 0;
    Settle();
    return made;
  }

  // Whether Window has gone within ten seconds.
  bool Gone(::Window Window) {
    return WaitFor(
               [&] {
                 for (const TopLevel &W : TopLevels(Peer))
                   if (W.Id == Window)
                     return ::Window(0);
                 return Main;
               },
               10s) != 0;
  }

  fs::path Folder;
  std::vector<std::vector<size_t>> Stacks;
};

TEST_F(LayoutSaveSweep, EveryFrameReopensWithItsOwnDataAndOnlyTheNamedFilesAreWritten) {
  for (size_t n = 0; n < Rows.size(); ++n) {
    const Row &row = Rows[n];
    const std::string name = CaseName(n);
    SCOPED_TRACE(name + ": frames " + row.Frames + ", changed " + row.Changed + ", current " +
                 std::to_string(row.Current));
    if (n > 0) {
      ASSERT_NO_FATAL_FAILURE(PlayByKeys("s" + std::to_string(n + 1) + ".mcr"));
    }
    ASSERT_TRUE(Ready(Folder / ("ready-" + name + ".dat"))) << "the page was not made";
    for (const char *Box : {"Error", "Warning"})
      ASSERT_EQ(WindowTitled(Peer, Box), 0u) << Box << " shown";
    const std::string asked = AskedDataSets(row, Stacks[n]);
    const std::map<std::string, std::string> before = FolderFiles(Folder);
    ASSERT_NO_FATAL_FAILURE(SaveByKeys(row, name, asked));
    EXPECT_EQ(WindowTitled(Peer, "Enter a Dataset File Name"), 0u) << "asked more than once";

    // Only the layout and the data files named were written.
    std::map<std::string, std::string> after = FolderFiles(Folder);
    std::vector<std::string> added;
    for (const auto &[file, text] : after) {
      const auto was = before.find(file);
      if (was == before.end()) {
        // A data file is written in the folder its file dialog opened in.
        added.push_back(fs::path(file).filename().string());
        continue;
      }
      EXPECT_EQ(text, was->second) << file << " was touched";
    }
    std::vector<std::string> named{name + ".lay"};
    for (char L : asked)
      named.push_back(name + "x" + char(L - 'A' + 'a') + ".plt");
    std::sort(named.begin(), named.end());
    EXPECT_EQ(added, named);

    // The next step opens the layout and writes out what every frame shows,
    // then makes the next page.
    std::string step =
        "#!MC 750\n$!OPENLAYOUT \"" + name + ".lay\"\n" + WriteFrames(row, "post-" + name, true);
    if (n + 1 < Rows.size())
      step += PageMacro(Rows[n + 1], CaseName(n + 1), Folder.string(), &Stacks[n + 1]);
    std::ofstream(Folder / ("s" + std::to_string(n + 2) + ".mcr")) << step;
  }
  ASSERT_NO_FATAL_FAILURE(PlayByKeys("s" + std::to_string(Rows.size() + 1) + ".mcr"));
  ASSERT_TRUE(Ready(Folder / ("post-" + CaseName(Rows.size() - 1) + "-f" +
                              std::to_string(std::string(Rows.back().Frames).size()) + ".dat")));
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();

  for (size_t n = 0; n < Rows.size(); ++n) {
    const Row &row = Rows[n];
    const std::string name = CaseName(n);
    for (size_t k = 0; k < std::string(row.Frames).size(); ++k) {
      SCOPED_TRACE(name + " (frames " + row.Frames + ", changed " + row.Changed + ", current " +
                   std::to_string(row.Current) + "), frame " + std::to_string(k + 1));
      const Written pre = ReadWritten(Folder / ("pre-" + name + "-" + FrameName(k) + ".dat"));
      const Written post = ReadWritten(Folder / ("post-" + name + "-" + FrameName(k) + ".dat"));
      ASSERT_FALSE(pre.Title.empty());
      EXPECT_EQ(post.Title, pre.Title) << "the title shown before the save";
      EXPECT_EQ(post.P, ExpectedValues(row, k));
    }
  }
}

// A stylesheet read right after a draw that failed (an exponential fit of
// Y values of both signs stops its draw as an interrupt would) is read
// whole: the failed draw's stop is not taken for the user's stop of the
// read.
class StyleAfterFailedDraw : public LayoutSaveSweep {
protected:
  fs::path RunFolder() override {
    Folder = fs::path(std::getenv("TMPDIR")) / "styleafterdraw";
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    std::ofstream(Folder / "xy.dat")
        << "VARIABLES = \"X\" \"Y\"\nZONE I=4, F=POINT\n1 -1\n2 2\n3 -3\n4 4\n";
    std::ofstream(Folder / "s1.mcr") << "#!MC 750\n$!READDATASET '\"xy.dat\"'\n";
    std::ofstream(Folder / "fit.mcr")
        << "#!MC 750\n$!FRAMEMODE = XY\n$!XYMAP [1] LINES {FORM = ETORFIT}\n$!REDRAW\n"
           "$!READSTYLESHEET \"page.sty\"\n";
    std::ofstream(Folder / "page.sty")
        << "#!MC 750\n$!ATTACHTEXT XYPOS {X = 10 Y = 10} TEXT = 'first'\n"
           "$!ATTACHTEXT XYPOS {X = 30 Y = 30} TEXT = 'second'\n";
    std::ofstream(Folder / "save.mcr") << "#!MC 750\n$!SAVELAYOUT \"saved.lay\"\n";
    return Folder;
  }
};

TEST_F(StyleAfterFailedDraw, TheStylesheetReadNextIsReadWhole) {
  // The macro draws the fit, which fails, and reads the stylesheet; each
  // draw of the fit after it fails again.
  ASSERT_NO_FATAL_FAILURE(PlayByKeys("fit.mcr"));
  const ::Window Failed = Shown("Error");
  ASSERT_NE(Failed, 0u) << "the fit was drawn";
  Key(Failed, XK_Return);
  ASSERT_TRUE(Gone(Failed));
  Settle();
  for (int i = 0; i < 4; ++i)
    if (const ::Window Again = WindowTitled(Peer, "Error")) {
      Key(Again, XK_Return);
      ASSERT_TRUE(Gone(Again));
      Settle();
    }

  ASSERT_NO_FATAL_FAILURE(PlayByKeys("save.mcr"));
  ASSERT_TRUE(Ready(Folder / "saved.lay"));
  const std::string saved = testsupport::ReadFile((Folder / "saved.lay").string());
  for (const char *Text : {"'first'", "'second'"})
    EXPECT_NE(saved.find(Text), std::string::npos) << Text << " is missing:\n" << saved;
  for (int i = 0; i < 4; ++i)
    if (const ::Window Again = WindowTitled(Peer, "Error")) {
      Key(Again, XK_Return);
      ASSERT_TRUE(Gone(Again));
      Settle();
    }
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace layoutsavesweep
} // namespace

// Engine start-up from a command line: the reader's instruction string,
// batch mode, the configuration file's header and where start-up files are
// looked for, and the add-ons named by the command line and list files.
#include "engine/startup/Startup.h"

#include "MessageRecorder.h"
#include "engine/base/ErrorReport.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs start-up on made-up command lines and checks the names it keeps, the messages it shows and
// the actions it calls. SetUp gives each test a temporary tree with a start directory, a user's
// home and an engine home, so the places searched for files are under the test's control. Run
// covers the steps up to the first frame; add-ons, the quick macro file and the files to open are
// later steps that a test calls itself. Start-up state is global, so tests that repeat a run
// mostly reset start-up, frames and templates in between.
class StartupTest : public ::testing::Test {
protected:
  void SetUp() override {
    Old = fs::current_path();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zyn_startup_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    for (const char *dir : {"start", "home", "engine"})
      fs::create_directory(Root / dir);
    fs::current_path(Root / "start");
    // Read back after the change of directory, because the system returns the path with symbolic
    // links resolved. Expected absolute names are built from this string and not from Root.
    StartDir = fs::current_path().string();
    setenv("HOME", (Root / "home").c_str(), 1);
    setenv("ZYN75HOME", (Root / "engine").c_str(), 1);
    // The engine home holds the engine's font, which start-up reads.
    fs::copy_file(ZYN_FONT_FILE, Root / "engine" / "zynaris.fnt");
    // Values inherited from the developer's shell would change the results; ZYNADDONFILE, for one,
    // names an add-on list.
    for (const char *name : {"HOMEDRIVE", "HOMEPATH", "ZYNADDONFILE"})
      unsetenv(name);
    InstallStyleSetValue();
    // Counts INTERFACE commands without storing their values. A test reads from the count whether
    // a configuration file was played at all.
    InstallSetValueHandler(MacroOption_INTERFACE, [this](const SetValueCall_s &) {
      InterfaceSettings++;
      return SetValue_Ok;
    });
    InstallStartupActions({{},
                           [this](const char *Name, const char *, LibraryType_e Kind) {
                             // Records the name and the kind number, for example "MyTool 1".
                             AddOns.push_back(std::string(Name) + " " + std::to_string(Kind));
                             return true;
                           },
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           {}});
  }
  void TearDown() override {
    // The working directory lies inside Root, so it is left before the tree is removed.
    fs::current_path(Old);
    // Drops the LoadAddOn action, which holds a pointer to this fixture.
    InstallStartupActions({});
    ResetEngineStartup();
    ResetFrameStack();
    ResetFrameTemplates();
    ResetSetValue();
    ResetMacroInterpreter();
    ResetStyleCore();
    fs::remove_all(Root);
  }

  Boolean_t Run(std::vector<const char *> Args) {
    // The options start at index 1, after the program name. Args is a copy, so the lists in a
    // table of cases stay unchanged.
    Args.insert(Args.begin(), "zynaris");
    return InitEngineStartup(int(Args.size()), Args.data());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // start-up reads it.
  static void Write(const fs::path &Path, const std::string &Text) { std::ofstream(Path) << Text; }

  fs::path Old, Root;
  std::string StartDir;
  MessageRecorder Messages;
  // Keeps counting across ResetEngineStartup, so a test with several runs compares running totals.
  int InterfaceSettings = 0;
  std::vector<std::string> AddOns;
};

TEST_F(StartupTest, DataFileArgumentsBecomeQuotedAbsoluteNames) {
  ASSERT_TRUE(Run({"a.dat+b.dat", "c.dat"}));
  // The plus sign splits an argument into separately quoted names and stays between them. A blank
  // follows every argument, the last one too.
  EXPECT_EQ(StartupNames.ReaderInstructions,
            "\"" + StartDir + "/a.dat\"+\"" + StartDir + "/b.dat\" \"" + StartDir + "/c.dat\" ");
  EXPECT_NE(CurFrame, nullptr);
  EXPECT_NE(ScratchFile, nullptr);
}

TEST_F(StartupTest, RefusalsOfTheCommandLine) {
  struct Case {
    std::vector<const char *> Args;
    const char *Message;
  };
  // B.LAY clashes with a.lay because endings are compared without regard to case. A bare .mcr name
  // and -p fill the same place, so the two together are refused.
  const std::vector<Case> cases = {
      {{"-b"}, "No macro file specified for batch mode"},
      {{"-p"}, "Missing macro filename"},
      {{"x.mcr", "-p", "y.mcr"}, "Only one -p flag or macro (.mcr) file allowed"},
      {{"a.lay", "B.LAY"}, "Not allowed to specify multiple layout files on the command line"},
      {{"-nosuch"}, "Unknown command line option: -nosuch"},
      {{"-c"}, "Missing alternate config fname"},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    EXPECT_FALSE(Run(c.Args)) << c.Message;
    ASSERT_FALSE(Messages.Texts().empty()) << c.Message;
    // Only the last message is compared, which leaves room for others before the refusal.
    EXPECT_EQ(Messages.Texts().back(), c.Message);
    ResetEngineStartup();
    ResetFrameStack();
    ResetFrameTemplates();
  }
}

TEST_F(StartupTest, BatchModeWritesItsLogInTheStartDirectory) {
  ASSERT_TRUE(Run({"-b", "x.mcr"}));
  EXPECT_TRUE(BatchModeFlag);
  EXPECT_EQ(StartupNames.MacroFile, StartDir + "/x.mcr");
  // The log is still open here, so its first line must already have been written out when start-up
  // returns.
  std::ifstream log(Root / "start" / "batch.log");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "Zynaris 7.5-1-2 Batch Log");
}

TEST_F(StartupTest, DebugAlwaysTakesTheNextWordAsItsFile) {
  // "-p" names the log; run.mcr is still the macro by its ending.
  ASSERT_TRUE(Run({"-debug", "-p", "run.mcr"}));
  EXPECT_EQ(StartupNames.MacroFile, StartDir + "/run.mcr");
  EXPECT_TRUE(GlobalStyle.Interface.PrintDebug);
  EXPECT_NE(DebugLog, stderr);
  EXPECT_TRUE(fs::exists(fs::path(StartDir) / "-p"));

  ResetEngineStartup();
  ResetFrameStack();
  ResetFrameTemplates();
  // The directory does not exist, so the log cannot be opened. Start-up still succeeds, with debug
  // printing off and the log back on stderr.
  ASSERT_TRUE(Run({"-debug", (Root / "missing" / "debug.txt").c_str()}));
  EXPECT_FALSE(GlobalStyle.Interface.PrintDebug);
  EXPECT_EQ(DebugLog, stderr);
}

TEST_F(StartupTest, ConfigurationHeadersThatAreRefused) {
  struct Case {
    const char *Header;
    const char *Message;
  };
  const Case cases[] = {
      {"#!MC 699\n", "Configuration file is out of date.  Using factory defaults."},
      {"#!MC 751\n",
       "Configuration file is for a newer version of Zynaris.  Using factory defaults."},
      {"$!INTERFACE ENABLEDELAYS = NO\n",
       "Bad header in configuration file.  Using factory defaults."},
  };
  for (const Case &c : cases) {
    // A valid command follows each header, so a count of zero proves that nothing after a refused
    // header is played.
    Write(Root / "my.cfg", std::string(c.Header) + "$!INTERFACE ENABLEDELAYS = NO\n");
    Messages.Boxes.clear();
    EXPECT_TRUE(Run({"-c", (Root / "my.cfg").c_str()}));
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(InterfaceSettings, 0);
    ResetEngineStartup();
    ResetFrameStack();
    ResetFrameTemplates();
  }
}

TEST_F(StartupTest, EverySavedPaperViewShowsThePaperOfTheConfiguration) {
  Write(Root / "my.cfg", "#!MC 750\n$!PAPER ORIENTPORTRAIT = YES\n");
  ASSERT_TRUE(Run({"-c", (Root / "my.cfg").c_str()}));
  ASSERT_TRUE(GlobalStyle.Paper.OrientPortrait);
  const Rect_s &View = GlobalStyle.Paper.RegionInWorkArea;
  // Portrait paper 8.5 wide and 11 high is shown with a margin of 0.05 on each side: X runs from
  // -0.05 to 8.55, Y from -0.05 to 11.05.
  EXPECT_DOUBLE_EQ(View.X2, 8.55);
  EXPECT_DOUBLE_EQ(View.Y2, 11.05);
  for (const Rect_s &Saved : WorkViewStack) {
    EXPECT_DOUBLE_EQ(Saved.X1, -0.05);
    EXPECT_DOUBLE_EQ(Saved.Y1, -0.05);
    EXPECT_DOUBLE_EQ(Saved.X2, 8.55);
    EXPECT_DOUBLE_EQ(Saved.Y2, 11.05);
  }
  ResetPaperView();
}

TEST_F(StartupTest, DefaultConfigurationIsNotTakenFromTheStartDirectory) {
  const std::string config = "#!MC 750\n$!INTERFACE ENABLEDELAYS = NO\n";
  Write(Root / "start" / "zynaris.cfg", config);
  ASSERT_TRUE(Run({}));
  EXPECT_EQ(InterfaceSettings, 0);
  ResetEngineStartup();
  ResetFrameStack();
  ResetFrameTemplates();

  // The same file is read once it is named, since a given name is resolved against the start
  // directory.
  ASSERT_TRUE(Run({"-c", "zynaris.cfg"}));
  EXPECT_EQ(InterfaceSettings, 1);
  ResetEngineStartup();
  ResetFrameStack();
  ResetFrameTemplates();

  Write(Root / "engine" / "zynaris.cfg", config);
  ASSERT_TRUE(Run({}));
  // One setting from the named file and one from the engine home make two; the copy in the start
  // directory is still there and adds nothing.
  EXPECT_EQ(InterfaceSettings, 2);
  EXPECT_EQ(StartupNames.ConfigFileName, (Root / "engine" / "zynaris.cfg").string());
}

TEST_F(StartupTest, AddOnsOfTheCommandLine) {
  // One option takes several names, up to the next option. The library ending is dropped in either
  // case, while "Ax.Control" keeps its dot.
  ASSERT_TRUE(Run({"-LOADADDON", "MyTool.DLL", "Other.dll", "-loadaxaddon", "Ax.Control",
                   "-ADDONFILE", "missing.add"}));
  // A list named on the command line takes the place of this one, so only missing.add is reported.
  setenv("ZYNADDONFILE", "also-missing.add", 1);
  Messages.Boxes.clear();
  LoadAddOnsAtStartup();
  EXPECT_EQ(AddOns, (std::vector<std::string>{"MyTool 1", "Other 1", "Ax.Control 2"}));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Cannot open addon file " + StartDir + "/missing.add"});
}

TEST_F(StartupTest, AddOnListFromTheEnvironmentThatIsMissingIsNamed) {
  setenv("ZYNADDONFILE", "gone.add", 1);
  ASSERT_TRUE(Run({"-nostdaddons"}));
  Messages.Boxes.clear();
  LoadAddOnsAtStartup();
  EXPECT_TRUE(AddOns.empty());
  // The relative name is made absolute against the start directory, and the added sentence tells
  // the user that the name came from the environment.
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Cannot open addon file " + StartDir +
                                     "/gone.add.  Check ZYNADDONFILE environment variable."});
}

} // namespace

namespace {

TEST_F(StartupTest, QuickMacroFileIsMissedOnlyWhenNamed) {
  // No quick macro file exists in either home, and a missing default file is passed over silently.
  ASSERT_TRUE(Run({}));
  Messages.Boxes.clear();
  LoadQuickMacroFile();
  EXPECT_TRUE(Messages.Texts().empty());

  ASSERT_TRUE(Run({"-qm", "none.mcr"}));
  Messages.Boxes.clear();
  LoadQuickMacroFile();
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Cannot open quick macro file."});
}

TEST_F(StartupTest, NamedFilesAreOpenedInOrderAndBatchModeQuits) {
  std::vector<std::string> done;
  auto note = [&](const std::string &What) {
    // What is captured by value because the returned action outlives the call to note. Only the
    // bare file name is kept, so the expected list does not depend on the temporary directory.
    return [&done, What](const char *File) {
      done.push_back(What + " " + fs::path(File).filename().string());
      return true;
    };
  };
  StartupActions_s actions;
  actions.ReadDataSet = [&](const char *Reader, const char *) {
    done.push_back(std::string("data ") + Reader);
    return true;
  };
  actions.LoadColorMap = note("colormap");
  actions.ReadStylesheet = note("stylesheet");
  actions.RunMacroFile = note("macro");
  actions.Quit = [&] { done.push_back("quit"); };
  InstallStartupActions(actions);
  // The arguments are deliberately out of processing order. The stylesheet is named twice, as -s
  // and -S, and the later name wins.
  ASSERT_TRUE(Run({"-b", "x.mcr", "-s", "a.sty", "-m", "a.map", "-S", "b.sty", "a.dat"}));
  ProcessCommandLineFiles();
  EXPECT_EQ(done, (std::vector<std::string>{"data ZYNARIS", "colormap a.map", "stylesheet b.sty",
                                            "macro x.mcr", "quit"}));
}

} // namespace

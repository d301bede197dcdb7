// Loading add-ons by the add-on name rules, the duplicate and failure
// messages, and the callback lists as the engine calls them.
#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AddOnServices.h"

#include "MessageRecorder.h"
#include "RecordedCallbacks.h"
#include "TestSupport.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::ScratchPath;
using testsupport::WriteFile;

// Takes the name without prefix and ending: "testaddon" reads libtestaddon.so. Returning the bytes
// lets a test install the module under another name or cut it short.
std::string ModuleBytes(const char *Name) {
  return ReadFile(std::string(ZYN_TEST_ADDON_DIR) + "/lib" + Name + ".so");
}

// Keeps the engine home and the start directory in separate scratch folders, so a test can tell
// which of them a name was resolved against.
class AddOnRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLockAndCurZone();
    InitAddOnLists();
    Log = ScratchPath("addon.log");
    os::SetEnv("ZYN_TEST_ADDON_LOG", Log);
    Home = ScratchPath("home");
    Start = ScratchPath("start");
    os::MakeDirectories(Home);
    os::MakeDirectories(Start);
    SavedHome = EngineHomeDirectory;
    SavedStart = StartDirectory;
    // Both directory variables point into strings owned by the fixture, so these must not change
    // until TearDown has restored the old pointers.
    EngineHomeDirectory = Home.data();
    StartDirectory = Start.data();
  }
  void TearDown() override {
    // Unloading runs the modules' exit function, which writes to the log, so it comes before the
    // variable is unset.
    FreeAddOnLists();
    EngineHomeDirectory = SavedHome;
    StartDirectory = SavedStart;
    os::UnsetEnv("ZYN_TEST_ADDON_LOG");
    ResetLockAndCurZone();
  }
  // Installs the test add-on's module as Folder/File.
  static void Install(const std::string &Folder, const std::string &File,
                      const char *Module = "testaddon") {
    // A plain copy under a chosen file name, so the same module can stand for differently named
    // add-ons.
    WriteFile(Folder + "/" + File, ModuleBytes(Module));
  }
  static size_t NumAddOns() {
    size_t n = 0;
    for (const AddOn_s *a = FirstAddOn(); a; a = a->Next)
      ++n;
    return n;
  }

  std::string Log, Home, Start;
  char *SavedHome = nullptr;
  char *SavedStart = nullptr;
};

TEST_F(AddOnRegistryTest, BareNameLoadsFromTheEngineHomeAndRunsStartThenInit) {
  Install(Home, "libfoo.so");
  MessageRecorder recorder;
  // The ".dll" ending is replaced and a "lib" prefix tried, so "foo.dll" finds libfoo.so.
  EXPECT_TRUE(LoadAndInitAddOn("foo.dll", nullptr, LibraryType_V7X));
  ASSERT_EQ(NumAddOns(), 1u);
  EXPECT_EQ(FirstAddOn()->FullPath, Home + "/libfoo.so");
  // The module resolved the engine's exports; its init ran under its lock.
  EXPECT_EQ(ReadFile(Log), "start 0\ninit-lock-count 1\n");
  // It registered nothing, so it stays loaded with a message.
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{"Add-on \"foo\" failed to register version information."});
  // About Add-Ons names the module file that was loaded.
  ASSERT_EQ(AddOnSummaries().size(), 1u);
  // The summary drops the "lib" prefix, while FullPath above keeps it.
  EXPECT_EQ(AddOnSummaries()[0].LibraryName, "foo.so");
  FreeAddOnLists();
  EXPECT_EQ(NumAddOns(), 0u);
  EXPECT_EQ(ReadFile(Log), "start 0\ninit-lock-count 1\nexit 0\n");
}

TEST_F(AddOnRegistryTest, SecondLoadUnderALibNameIsADuplicate) {
  Install(Home, "foo.so");
  EXPECT_TRUE(LoadAndInitAddOn("foo", nullptr, LibraryType_V7X));
  // Made after the first load, so the message about missing version information from that load is
  // not among the texts compared below.
  MessageRecorder recorder;
  // "libFOO" loses its prefix and then matches "foo" in any letter case. The message shows the
  // name as given this time, and the result is true although nothing was loaded.
  EXPECT_TRUE(LoadAndInitAddOn("libFOO", nullptr, LibraryType_V7X));
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Add-on \"FOO\" is already loaded."});
  EXPECT_EQ(NumAddOns(), 1u);
  // Only the first load ran the module.
  EXPECT_EQ(ReadFile(Log), "start 0\ninit-lock-count 1\n");
}

TEST_F(AddOnRegistryTest, ShortNamesDropOnlyALeadingLib) {
  // The folder goes first, with either kind of slash, and then the prefix: "c:\\dir\\liby" becomes
  // "liby" and then "y". A bare "lib" stays because nothing would be left, "LIBfoo" because the
  // prefix is matched in lower case only.
  const struct {
    const char *LibName;
    const char *Short;
  } cases[] = {{"libfoo", "foo"},  {"lib", "lib"},         {"LIBfoo", "LIBfoo"},
               {"/a/b/libx", "x"}, {"c:\\dir\\liby", "y"}, {"foolib", "foolib"}};
  for (const auto &c : cases)
    EXPECT_EQ(AddOnShortName(c.LibName), c.Short) << c.LibName;
}

TEST_F(AddOnRegistryTest, FailedLoadsAreReportedAndLeaveNoRecord) {
  Install(Home, "libnoinit.so", "noinitaddon");
  Install(Home, "libunresolved.so", "unresolvedaddon");
  // A real add-on cut short, as an interrupted copy leaves it.
  WriteFile(Home + "/libcut.so", ModuleBytes("registeringaddon").substr(0, 4096));
  // A module only in the start directory (the current directory here) is
  // never looked for.
  Install(Start, "startonly.so");
  ASSERT_TRUE(os::ChangeDirectory(Start));
  // A bare name that is not found is reported with ".so" added where it lacks one, while a name
  // with a separator is reported with the start directory in front, its "./" left as it is. Where
  // a file was found but would not load, the system's reason follows on a second line.
  const struct {
    const char *Name;
    std::string Message;
  } cases[] = {
      {"noinit", "Init Function: InitZynAddOn Not Found in: " + Home + "/libnoinit.so\n"},
      {"startonly", "Cannot open addon 'startonly.so'\n"},
      {"missing", "Cannot open addon 'missing.so'\n"},
      {"missing.so", "Cannot open addon 'missing.so'\n"},
      {"./missing.so", "Cannot open addon '" + Start + "/./missing.so'\n"},
      {"cut", "Cannot open addon '" + Home +
                  "/libcut.so'\nthe file is cut short or damaged: a segment lies past its end"},
      {"unresolved",
       "Cannot open addon '" + Home + "/libunresolved.so'\nundefined symbol: ZynUtilNoSuchExport"},
  };
  for (const auto &c : cases) {
    MessageRecorder recorder;
    // True even for a failed load, so callers cannot learn of the failure from the result.
    EXPECT_TRUE(LoadAndInitAddOn(c.Name, nullptr, LibraryType_V7X)) << c.Name;
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{c.Message}) << c.Name;
    EXPECT_EQ(NumAddOns(), 0u) << c.Name;
  }
  // None of these attempts got as far as running a start or init function that logs.
  EXPECT_EQ(ReadFile(Log), "");
}

TEST_F(AddOnRegistryTest, NameWithASeparatorIsTakenAgainstTheStartDirectory) {
  Install(Start + "/sub", "bar.so");
  // ".so" is added only where it is missing.
  for (const char *name : {"sub/bar", "sub/bar.so", "sub/bar.dll"}) {
    // The three spellings lead to one file, so without an empty list the second pass would be a
    // duplicate.
    InitAddOnLists();
    MessageRecorder recorder;
    EXPECT_TRUE(LoadAndInitAddOn(name, nullptr, LibraryType_V7X));
    ASSERT_EQ(NumAddOns(), 1u) << name;
    // The path is the start directory plus the name, with ".dll" turned into ".so" and no "lib"
    // prefix added.
    EXPECT_EQ(FirstAddOn()->FullPath, Start + "/sub/bar.so");
  }
}

TEST_F(AddOnRegistryTest, UnnamedInitFunctionIsLookedUpByTheGivenName) {
  Install(Home, "foo.so");
  MessageRecorder recorder;
  // An existing export that logs is named as the init function, so its line in the log proves that
  // the given name was the one called.
  EXPECT_TRUE(LoadAndInitAddOn("foo", "AddOnExitInstance", LibraryType_V7X));
  EXPECT_EQ(NumAddOns(), 1u);
  // The list has not been freed yet, so "exit 0" comes from the init call and not from unloading;
  // the usual init-lock-count line is absent.
  EXPECT_EQ(ReadFile(Log), "start 0\nexit 0\n");
}

// ---- Callback lists ------------------------------------------------------

using recorded_callbacks::AllowQuit;
using recorded_callbacks::Calls;
using recorded_callbacks::FirstListener;
using recorded_callbacks::RefuseQuit;
using recorded_callbacks::SecondListener;
ZynBoolean_t EchoCommand(char *Command, char **) {
  Calls.push_back(std::string("command ") + Command);
  return 1;
}
// Registered only to be refused; "other" among the calls would mean that it had displaced the
// first callback.
ZynBoolean_t OtherCommand(char *, char **) {
  Calls.push_back("other");
  return 1;
}
// Neither 0 nor 1, so it breaks the rule for truth values.
ZynBoolean_t BadTruth(char *, char **) {
  return 2;
}
// A callback that returns 0 has to hand back an error text through its second parameter; this one
// leaves it unset.
ZynBoolean_t FalseWithoutMessage(char *, char **) {
  return 0;
}
ZynBoolean_t BadQuitAnswer() {
  return 7;
}

// Calls is shared by the recording callbacks and outlives a test, so it is emptied before each
// one.
class AddOnCallbackTest : public AddOnRegistryTest {
protected:
  void SetUp() override {
    AddOnRegistryTest::SetUp();
    Calls.clear();
  }
};

TEST_F(AddOnCallbackTest, StateChangesReachListenersInRegistrationOrder) {
  AddStateChangeCallback(FirstListener);
  AddStateChangeCallback(SecondListener);
  BroadcastStateChangeToAddOns(StateChange_e(5), 42);
  EXPECT_EQ(Calls, (std::vector<std::string>{"first 5 42", "second 5"}));
}

TEST_F(AddOnCallbackTest, QuitQueryStopsAtTheFirstRefusal) {
  // With no callback registered nobody can object, so quitting is allowed.
  EXPECT_TRUE(QueryToMopupAddOns());
  AddQuitQueryCallback(AllowQuit);
  AddQuitQueryCallback(RefuseQuit);
  AddQuitQueryCallback(AllowQuit);
  EXPECT_FALSE(QueryToMopupAddOns());
  // The third callback would have agreed, but it is not asked once the second has refused.
  EXPECT_EQ(Calls, (std::vector<std::string>{"allow", "refuse"}));
}

TEST_F(AddOnCallbackTest, OneMacroCommandCallbackPerAddOnIdInAnyCase) {
  EXPECT_TRUE(AddMacroCommandCallback("FOO", EchoCommand));
  MessageRecorder recorder;
  EXPECT_FALSE(AddMacroCommandCallback("foo", OtherCommand));
  EXPECT_EQ(
      recorder.Texts(),
      std::vector<std::string>{"A macro command add-on callback is already registered for foo."});
  // "FOO" was registered and "Foo" is dispatched: the look-up ignores case, and the refused second
  // registration has left the first in place.
  EXPECT_TRUE(DispatchAddOnMacroCommand("Foo", "ping", 3, "$!ADDONCOMMAND"));
  EXPECT_EQ(Calls, std::vector<std::string>{"command ping"});
}

TEST_F(AddOnCallbackTest, CommandForAnUnknownAddOnIsAMacroErrorBuiltWhole) {
  // Long enough to show up any cutting of the message, which must contain all 400 characters.
  const std::string longId(400, 'N');
  MessageRecorder recorder;
  EXPECT_FALSE(DispatchAddOnMacroCommand(longId.c_str(), "ping", 7, "$!ADDONCOMMAND"));
  ASSERT_EQ(recorder.Texts().size(), 1u);
  EXPECT_NE(
      recorder.Texts()[0].find("Macro command callback not registered for " + longId + " add-on."),
      std::string::npos)
      << recorder.Texts()[0];
}

TEST_F(AddOnCallbackTest, BatchRunLogsTheDispatchedCommand) {
  AddMacroCommandCallback("TestAddOn", EchoCommand);
  const std::string logName = ScratchPath("batch.log");
  BatchLogFile = std::fopen(logName.c_str(), "w");
  BatchModeFlag = true;
  EXPECT_TRUE(DispatchAddOnMacroCommand("TestAddOn", "ping", 1, "$!ADDONCOMMAND"));
  // This test runs in the parent process, so the log is closed before it is read, to flush it, and
  // the pointer and flag are cleared so that later messages do not go to a closed file.
  std::fclose(BatchLogFile);
  BatchLogFile = nullptr;
  BatchModeFlag = false;
  EXPECT_EQ(ReadFile(logName), "ADDONCOMMAND: ADDON=TestAddOn COMMAND=ping\n");
}

using AddOnCallbackDeathTest = AddOnCallbackTest;

TEST_F(AddOnCallbackDeathTest, CallbackResultsOutsideTheContractEndTheProcess) {
  // Each Run registers its callback inside the child, so the parent's lists stay empty and two
  // cases can both use the name "A".
  const struct {
    const char *Name;
    void (*Run)();
    const char *Assertion;
  } cases[] = {
      {"truth value 2",
       [] {
         AddMacroCommandCallback("A", BadTruth);
         DispatchAddOnMacroCommand("A", "x", 1, "");
       },
       "Assertion: VALID_BOOLEAN\\(IsOk\\)"},
      {"FALSE without a message",
       [] {
         AddMacroCommandCallback("A", FalseWithoutMessage);
         DispatchAddOnMacroCommand("A", "x", 1, "");
       },
       "Invalid macro command callback error message result."},
      {"quit answer 7",
       [] {
         AddQuitQueryCallback(BadQuitAnswer);
         QueryToMopupAddOns();
       },
       "Assertion: VALID_BOOLEAN\\(OkToExit\\)"},
  };
  // No batch log is opened here, so the report is matched on the child's standard error. The
  // expected text is a regular expression, hence the escaped parentheses.
  for (const auto &c : cases)
    EXPECT_EXIT(
        {
          BatchModeFlag = true;
          c.Run();
        },
        ::testing::ExitedWithCode(1), c.Assertion)
        << c.Name;
}

} // namespace

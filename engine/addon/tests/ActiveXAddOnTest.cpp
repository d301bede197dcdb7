// Automation add-ons: the once-per-process check of the automation
// component's registration, its load as an add-on, objects made by ProgID
// and started by their init method, and the messages of each failure.
#include "engine/addon/ActiveXAddOn.h"

#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AutomationIds.h"
#include "engine/data/Lock.h"
#include "engine/settings/StyleCore.h"
#include "platform/com/ComRuntime.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::ScratchPath;
using testsupport::WriteFile;

// SetUp does not write this key, so each test decides for itself whether the component is
// unregistered, registered elsewhere or registered in the engine's folder.
const std::string ServerKey = std::string("CLSID\\") + ZYN_AUTOMATION_CLSID + "\\InprocServer32";
// One library plays both parts: its bytes are copied to the engine home as libzynax.so, and its
// own path is registered as the in-process server of the test classes.
const std::string TestModule = ZYN_TEST_ADDON_DIR "/libtestcomponent.so";
const char *const AddOnClass = "{7E570001-0000-0000-0000-000000000001}";

// Reported with the first failed look-up only, while RefusedAddOn comes again for each add-on that
// is turned away.
const std::string NotRegistered =
    "Failed to load Zynaris's ActiveX component.  No ActiveX Add-Ons will be loaded.\n"
    "LibZynAX.dll may not be registered.  Try running:\n\n   zynregsvr libzynax.so\n\n";
// The add-on name is part of the text, so a test that expects it has to ask for exactly
// "Test.AddOn".
const std::string RefusedAddOn =
    "Cannot load ActiveX Add-On Test.AddOn.\nZynaris's ActiveX component failed to load.";

// Gives each test an empty add-on list, a forgotten component outcome and a scratch engine home
// holding a loadable component. Tests then differ in what they register under ServerKey and in
// what they do to the copied module.
class ActiveXAddOnTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLockAndCurZone();
    InitAddOnLists();
    // The outcome of the component's load is remembered for the process, so without this a test
    // would get the answer of the one before it.
    ResetActiveXComponent();
    Log = ScratchPath("addon.log");
    os::SetEnv("ZYN_TEST_ADDON_LOG", Log);
    Home = ScratchPath("home");
    os::MakeDirectories(Home);
    SavedHome = EngineHomeDirectory;
    // The engine gets a bare pointer into Home's buffer, so Home must not be reassigned or resized
    // while a test runs.
    EngineHomeDirectory = Home.data();
    // The engine code of this test lives in the test program.
    EngineFile = os::ModuleFileName(reinterpret_cast<void *>(&LoadActiveXComponent)).value();
    // Cut before the last slash, so the folder has none at its end ("/a/b/prog" gives "/a/b") and
    // callers add "/" themselves.
    EngineDir = EngineFile.substr(0, EngineFile.rfind('/'));
    // The component is found by the add-on name rules (in the engine home
    // here); its registration names the engine's folder.
    WriteFile(Home + "/libzynax.so", ReadFile(TestModule));
    com::SetKeyValue("ZynTest.AddOn\\CLSID", AddOnClass);
    com::SetKeyValue(std::string("CLSID\\") + AddOnClass + "\\InprocServer32", TestModule);
  }
  void TearDown() override {
    // Releasing the add-ons writes to the log, so it comes before the log's variable is unset.
    FreeAddOnLists();
    ResetActiveXComponent();
    // Home dies with the fixture; leaving the engine's pointer on it would let it dangle.
    EngineHomeDirectory = SavedHome;
    os::UnsetEnv("ZYN_TEST_ADDON_LOG");
    ResetLockAndCurZone();
  }
  // Names come in list order, so comparing the result checks the order of loading as well as the
  // names.
  static std::vector<std::string> AddOnNames() {
    std::vector<std::string> names;
    for (const AddOn_s *a = FirstAddOn(); a; a = a->Next)
      names.push_back(a->OfficialName);
    return names;
  }

  std::string Log, Home, EngineFile, EngineDir;
  char *SavedHome = nullptr;
};

TEST_F(ActiveXAddOnTest, UnregisteredComponentIsReportedOnceAndLaterAddOnsAreRefusedAtOnce) {
  MessageRecorder recorder;
  EXPECT_FALSE(EnsureActiveXComponent("Test.AddOn"));
  // Registered now, but the outcome stands for the process: no new look-up.
  com::SetKeyValue(ServerKey, EngineDir + "/libzynax.so");
  EXPECT_FALSE(EnsureActiveXComponent("Test.AddOn"));
  // The first call gives two messages, the component's report and the refusal of the add-on; the
  // second gives the refusal alone, which makes three.
  EXPECT_EQ(recorder.Texts(),
            (std::vector<std::string>{NotRegistered, RefusedAddOn, RefusedAddOn}));
  EXPECT_TRUE(AddOnNames().empty());
  // The module lies ready in the engine home, but an empty log shows that its init never ran.
  EXPECT_EQ(ReadFile(Log), "");
}

TEST_F(ActiveXAddOnTest, ComponentRegisteredElsewhereIsAVersionConflict) {
  const std::string other = ScratchPath("other");
  os::MakeDirectories(other);
  // Only the folder is made and no module is put in it, yet the expected message is the conflict
  // and not a missing file.
  com::SetKeyValue(ServerKey, other + "/libzynax.so");
  MessageRecorder recorder;
  EXPECT_FALSE(LoadActiveXComponent());
  EXPECT_FALSE(LoadActiveXComponent());
  // Two failed calls leave one text, because the second returns the remembered outcome in silence.
  // No refusal follows either, since LoadActiveXComponent is given no add-on name.
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{
                "Failed to load Zynaris's ActiveX component.  No ActiveX Add-Ons will be loaded.\n"
                "\nZynaris's ActiveX component is registered at \"" +
                other + "/libzynax.so\".\nZynaris is in \"" + EngineFile +
                "\".\nThere may be a version conflict.\n\nTry reinstalling Zynaris, or try "
                "running the following from the \"" +
                EngineDir + "\" directory:\n\n   zynregsvr libzynax.so\n\n"});
  EXPECT_TRUE(AddOnNames().empty());
}

TEST_F(ActiveXAddOnTest, RegistrationInTheEnginesFolderUnderAnotherSpellingIsAccepted) {
  std::string upper = EngineDir;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  const std::string link = ScratchPath("link");
  std::filesystem::create_directory_symlink(EngineDir, link);
  // The four spellings are the plain folder, one differing in letter case, a symbolic link to it
  // and one with a needless "/." at the end. The file name differs in case from the copied module
  // too.
  for (const std::string &dir : {EngineDir, upper, link, EngineDir + "/."}) {
    SCOPED_TRACE(dir);
    InitAddOnLists();
    // Without this the later passes would return the first pass's success and never look at the
    // new key; the list is emptied as well so that each pass can expect exactly one name.
    ResetActiveXComponent();
    com::SetKeyValue(ServerKey, dir + "/LibZynAX.so");
    MessageRecorder recorder;
    EXPECT_TRUE(LoadActiveXComponent());
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_EQ(AddOnNames(), std::vector<std::string>{"Zynaris ActiveX Component"});
  }
}

TEST_F(ActiveXAddOnTest, ComponentThatCannotBeLoadedIsReportedWithTheSystemsReason) {
  // The registration is correct here, so both failures come from loading the copy in the engine
  // home.
  com::SetKeyValue(ServerKey, EngineDir + "/libzynax.so");
  const struct {
    const char *Name;
    const char *Reason;
  } cases[] = {
      {"missing", "The specified module could not be found."},
      {"cut short", "the file is cut short or damaged: a segment lies past its end"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // The second case needs a fresh attempt; with the first failure remembered it would report
    // nothing.
    ResetActiveXComponent();
    // Takes away the whole copy made by SetUp. The "missing" case leaves it so, and the "cut
    // short" case puts back only the first 4096 bytes.
    os::RemoveFile(Home + "/libzynax.so");
    if (std::string(c.Name) == "cut short")
      WriteFile(Home + "/libzynax.so", ReadFile(TestModule).substr(0, 4096));
    MessageRecorder recorder;
    EXPECT_FALSE(LoadActiveXComponent());
    EXPECT_EQ(recorder.Texts(),
              std::vector<std::string>{"Failed to load Zynaris's ActiveX component.  No ActiveX "
                                       "Add-Ons will be loaded.\nThere may be a version conflict."
                                       "\nSystem Error : " +
                                       std::string(c.Reason)});
    EXPECT_TRUE(AddOnNames().empty());
  }
}

TEST_F(ActiveXAddOnTest, AddOnObjectIsMadeStartedKeptAndReleasedAtUnload) {
  com::SetKeyValue(ServerKey, EngineDir + "/libzynax.so");
  MessageRecorder recorder;
  ASSERT_TRUE(EnsureActiveXComponent("ZynTest.AddOn"));
  // No init method is named, yet the log gets an object-init line, so a null name still leads to
  // an init call.
  EXPECT_TRUE(LoadAndInitAddOn("ZynTest.AddOn", nullptr, LibraryType_V7ActiveX));
  // A second automation add-on does not load the component again; one of
  // library type 0 is opened (and released) the same way.
  ASSERT_TRUE(EnsureActiveXComponent("ZynTest.Second"));
  // Both ProgIDs lead to the same class, so the two records carry the same official name and the
  // second is still not refused as a duplicate.
  com::SetKeyValue("ZynTest.Second\\CLSID", AddOnClass);
  EXPECT_TRUE(LoadAndInitAddOn("ZynTest.Second", nullptr, LibraryType_Foreign));
  EXPECT_TRUE(recorder.Texts().empty());
  EXPECT_EQ(AddOnNames(), (std::vector<std::string>{"Zynaris ActiveX Component",
                                                    "Test ActiveX Add-On", "Test ActiveX Add-On"}));
  // A single component-init line beside two object-init lines shows that the second
  // EnsureActiveXComponent used the component already loaded.
  EXPECT_EQ(ReadFile(Log), "component-init\nobject-init\nobject-init\n");
  FreeAddOnLists();
  EXPECT_EQ(ReadFile(Log),
            "component-init\nobject-init\nobject-init\nobject-released\nobject-released\n");
}

TEST_F(ActiveXAddOnTest, FailedCreationOrInitIsReportedAndLeavesNoAddOn) {
  // The refusing class gives back the code in its id's last group.
  // An object whose in-process server was cut short.
  const char *cutClass = "{7E570003-0000-0000-0000-000000000001}";
  com::SetKeyValue("Cut.Server\\CLSID", cutClass);
  com::SetKeyValue(
      std::string("CLSID\\") + cutClass + "\\InprocServer32",
      WriteFile(ScratchPath("cut/libcutserver.so"), ReadFile(TestModule).substr(0, 4096)));
  // The last twelve digits carry the result: 0000800A01AD makes creation fail with 800A01AD, which
  // has a message of its own, while 000080041234 below gets the general text that prints 80041234.
  com::SetKeyValue("Refuses.Create\\CLSID", "{7E570002-0000-0000-0000-0000800A01AD}");
  com::SetKeyValue("Refuses.Other\\CLSID", "{7E570002-0000-0000-0000-000080041234}");
  for (const char *id :
       {"{7E570002-0000-0000-0000-0000800A01AD}", "{7E570002-0000-0000-0000-000080041234}"})
    com::SetKeyValue(std::string("CLSID\\") + id + "\\InprocServer32", TestModule);
  // The first four cases fail while the object is made, the last two in its init method.
  // "FailWithText" returns its own error text, whose last byte lies outside ASCII and must arrive
  // unchanged; "Missing" is a method the object does not have.
  const struct {
    const char *ProgId;
    const char *Init;
    std::string Message;
  } cases[] = {
      {"No.Such", nullptr,
       "Failed to load ActiveX addon :  No.Such\nCould not create object :  No.Such\nError code "
       "returned :  Invalid class string"},
      {"Cut.Server", nullptr,
       "Failed to load ActiveX addon :  Cut.Server\nCould not create object :  Cut.Server\nError "
       "code returned :  DLL for class not found"},
      {"Refuses.Create", nullptr,
       "Failed to load ActiveX addon : Refuses.Create.\nLibZynAX.dll may not be registered.  Try "
       "running:\n\n   zynregsvr libzynax.so\n\n"},
      {"Refuses.Other", nullptr,
       "Failed to load ActiveX addon : Refuses.Other\nResult code is 80041234"},
      {"ZynTest.AddOn", "FailWithText",
       "Failed to load ActiveX addon :  ZynTest.AddOn\nError code returned :  Init refused \xE9"},
      {"ZynTest.AddOn", "Missing",
       "Failed to load ActiveX addon :  ZynTest.AddOn\nError code returned :  Unknown name.\n"
       "Possibly could not find the initialization function Missing"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ProgId);
    MessageRecorder recorder;
    // The result is true although the load failed, so failure shows only in the messages and the
    // empty list. EnsureActiveXComponent is not called first, and the loader goes straight to
    // making the object.
    EXPECT_TRUE(LoadAndInitAddOn(c.ProgId, c.Init, LibraryType_V7ActiveX));
    // The loader's own report comes first, then the add-on's.
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{c.Message, "Cannot open ActiveX addon '" +
                                                       std::string(c.ProgId) + "'\n"}));
    EXPECT_TRUE(AddOnNames().empty());
  }
  // The two objects made for the failed inits were given back.
  EXPECT_EQ(ReadFile(Log), "object-released\nobject-released\n");
}

} // namespace

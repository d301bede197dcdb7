// Add-ons in batch runs of the executable: a C add-on installed in a copy
// of the engine home loads by its bare name from the add-on list and from
// $!LOADADDON, runs its start and init functions with the engine's exports,
// registers itself and carries out its macro commands, and is told before it
// is unloaded at the end; an add-on command for an add-on that registered
// none ends the run with the macro error; an add-on the system loader
// refuses is reported with the loader's reason; the batch log keeps its
// lines when the run is killed in the middle of a command. In an
// interactive start, every box the macro or the add-on opens while a quit is
// pending answers what changes nothing.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TempFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr std::chrono::minutes RunLimit{2};

using zynaristest::BuildDir;

class AddOnBatchRun : public testsupport::EngineHomeFolderTest {
protected:
  AddOnBatchRun() : EngineHomeFolderTest("zyn_addonrun") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EngineHomeFolderTest::SetUp());
    fs::copy_file(ZYN_HOST_TEST_ADDON, Home / "libTestAddOn.so");
  }

  // zynaris -b on Macro (written to run.mcr in the run folder).
  std::vector<std::string> BatchRun(const std::string &Macro) const {
    std::ofstream(Root / "run" / "run.mcr") << "#!MC 750\n" << Macro;
    return {BuildDir() + "/bin/zynaris", "-b", "run.mcr"};
  }
  testsupport::ChildOptions RunOptions() const { return AddOnRunOptions("addon.log"); }
  std::optional<int> Run(const std::string &Macro) {
    return testsupport::RunChild(BatchRun(Macro), RunOptions(), RunLimit);
  }
  std::string AddOnLog() const { return ReadFile(Root / "addon.log"); }
};

TEST_F(AddOnBatchRun, LoadsByBareNameFromTheAddOnListOrAMacroAndRunsItsCommands) {
  const struct {
    const char *Name;
    const char *List;
    const char *Macro;
  } cases[] = {{"add-on list", "#!MC 750\n$!LOADADDON \"TestAddOn\"\n", ""},
               {"macro", nullptr, "$!LOADADDON \"TestAddOn\"\n"}};
  for (const auto &c : cases) {
    fs::remove(Home / "zynaris.add");
    fs::remove(Root / "addon.log");
    if (c.List)
      std::ofstream(Home / "zynaris.add") << c.List;
    const std::optional<int> status =
        Run(std::string(c.Macro) + "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'ping'\n");
    // Its information, Tools item and command callback were all accepted,
    // the command reached the callback, and it was told before unloading.
    EXPECT_EQ(AddOnLog(), "start 0\ninit-lock-count 1\nmenu-added 1\ncallback-added 1\n"
                          "command-ping 0\nexit 0\n")
        << c.Name;
    EXPECT_NE(BatchLog().find("ADDONCOMMAND: ADDON=TestAddOn COMMAND=ping\n"), std::string::npos)
        << c.Name << ": " << BatchLog();
    EXPECT_EQ(BatchLog().find("failed to register"), std::string::npos) << c.Name;
    EXPECT_EQ(status, 0) << c.Name << ": " << BatchLog();
  }
}

// The add-on's commands call the action, data-operation and naming exports
// on the run's data, loaded either way; a macro command it tries to run
// from inside its own command is refused.
TEST_F(AddOnBatchRun, AddOnCommandsChangeAndWriteTheDataThroughTheExports) {
  const std::string commands = "$!CREATERECTANGULARZONE IMAX=3 JMAX=2 KMAX=1\n"
                               "$!FRAMEMODE = TWOD\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'dataops'\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'names'\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'actions'\n";
  for (const bool fromList : {true, false}) {
    fs::remove(Home / "zynaris.add");
    fs::remove(Root / "addon.log");
    fs::remove(Root / "run" / "exported.dat");
    if (fromList)
      std::ofstream(Home / "zynaris.add") << "#!MC 750\n$!LOADADDON \"TestAddOn\"\n";
    const std::optional<int> status =
        Run(std::string(fromList ? "" : "$!LOADADDON \"TestAddOn\"\n") + commands);
    EXPECT_EQ(status, 0) << BatchLog();
    EXPECT_NE(AddOnLog().find("mirror 1\nrename 1\nbase-path-ends-with-slash 1\nwrite 1\n"),
              std::string::npos)
        << AddOnLog();
    const std::string written = ReadFile(Root / "run" / "exported.dat");
    EXPECT_NE(written.find("\"Easting\""), std::string::npos) << written;
    // The zone and its mirror image.
    size_t zones = 0;
    for (size_t at = written.find("ZONE"); at != std::string::npos;
         at = written.find("ZONE", at + 1))
      ++zones;
    EXPECT_EQ(zones, 2u) << written;
  }
  Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'nested'\n");
  EXPECT_NE(AddOnLog().find("nested 0\n"), std::string::npos) << AddOnLog();
  // The log wraps the message's lines.
  EXPECT_NE(BatchLog().find("Not allowed to execute macro commands during execution of"),
            std::string::npos)
      << BatchLog();
}

// An add-on builds a data set of its own value by value, alters it and
// writes it; a second run reads the file back and finds the altered values.
TEST_F(AddOnBatchRun, DataSetBuiltByTheAddOnIsAlteredWrittenAndReadBack) {
  const std::optional<int> built = Run("$!LOADADDON \"TestAddOn\"\n"
                                       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'build'\n"
                                       "$!FRAMEMODE = TWOD\n"
                                       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'alter'\n");
  EXPECT_EQ(built, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("create 1\nzone 1\nalter 1\nwritten 1\n"), std::string::npos)
      << AddOnLog();
  ASSERT_TRUE(fs::exists(Root / "run" / "built.dat"));
  fs::remove(Root / "addon.log");
  const std::optional<int> read = Run("$!READDATASET '\"built.dat\"'\n"
                                      "$!LOADADDON \"TestAddOn\"\n"
                                      "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'check'\n");
  EXPECT_EQ(read, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("points 12\nq-is-2p 1\n"), std::string::npos) << AddOnLog();
}

// A data set the add-on makes replaces the frame's as a read one does: the
// add-ons hear of it.
TEST_F(AddOnBatchRun, DataSetMadeByAnAddOnIsAnnouncedAsReplaced) {
  const std::optional<int> status = Run("$!LOADADDON \"TestAddOn\"\n"
                                        "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'watch'\n"
                                        "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'build'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("watching 1\nstate-change 8\ncreate 1\n"), std::string::npos)
      << AddOnLog();
}

// Every way of adding zones tells the add-ons of the new zones, the macro
// commands and the add-on's own exports alike: one "zones created" (3)
// for each new zone, ahead of the command's result.
TEST_F(AddOnBatchRun, NewZonesAreAnnouncedAsCreated) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n"
          "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2 KMAX = 1\n"
          "$!FRAMEMODE = TWOD\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'watch'\n"
          "$!CREATERECTANGULARZONE IMAX = 2 JMAX = 2 KMAX = 1 X1 = 2 X2 = 3\n"
          "$!CREATECIRCULARZONE IMAX = 3 JMAX = 4 KMAX = 1 X = 5 Y = 5 RADIUS = 1\n"
          "$!DUPLICATEZONE SOURCEZONE = 1\n"
          "$!CREATEMIRRORZONES SOURCEZONES = [1-2] MIRRORVAR = 'X'\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'zones'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  // The lines after "watching", with the state changes other than 3 left out.
  std::string log = AddOnLog();
  log.erase(0, log.find("watching 1\n"));
  std::string heard;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("state-change", 0) != 0 || line == "state-change 3")
      heard += line + "\n";
  EXPECT_EQ(heard, "watching 1\n"
                   "state-change 3\nstate-change 3\nstate-change 3\n" // rectangle, circle, copy
                   "state-change 3\nstate-change 3\n"                 // two mirror images
                   "state-change 3\nrectangle 1\n"
                   "state-change 3\ncircle 1\n"
                   "state-change 3\ncopy 1\n"
                   // the mirror images of all nine zones
                   "state-change 3\nstate-change 3\nstate-change 3\nstate-change 3\n"
                   "state-change 3\nstate-change 3\nstate-change 3\nstate-change 3\n"
                   "state-change 3\nmirror 1\n"
                   "exit 0\n")
      << AddOnLog();
}

// A changed value and a data set written whole are announced to the add-ons:
// "values altered" (0) for a value that changed, through a macro or the
// add-on's export, but not for one stored again unchanged; "data set file
// name" (30) for the whole data set written, through a macro or the export,
// but not for a part of it.
TEST_F(AddOnBatchRun, ChangedValuesAndTheWrittenDataFileAreAnnounced) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n"
          "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2 KMAX = 1\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'watch'\n"
          "$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 3 FIELDVALUE = 7.5\n"
          "$!SETFIELDVALUE ZONE = 1 VAR = 2 INDEX = 3 FIELDVALUE = 7.5\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'setvalue'\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'setvalue'\n"
          "$!WRITEDATASET \"part.plt\" VARPOSITIONLIST = [1]\n"
          "$!WRITEDATASET \"out.plt\"\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'actions'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  // The lines after "watching", with the state changes other than 0 and 30
  // left out.
  std::string log = AddOnLog();
  log.erase(0, log.find("watching 1\n"));
  std::string heard;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("state-change", 0) != 0 || line == "state-change 0" || line == "state-change 30")
      heard += line + "\n";
  EXPECT_EQ(heard, "watching 1\n"
                   "state-change 0\n"             // the macro's new value
                   "state-change 0\nsetvalue 1\n" // the export's new value
                   "setvalue 1\n"                 // the same value again
                   "state-change 30\n"            // the whole data set written
                   "state-change 30\nwrite 1\n"   // and through the export
                   "exit 0\n")
      << AddOnLog();
}

// A list argument that is no list ends the run with the engine's report,
// which names the check as the export states it.
TEST_F(AddOnBatchRun, ListArgumentThatIsNoListIsReportedByItsCheck) {
  const struct {
    const char *Command;
    const char *Check;
  } cases[] = {
      {"readnull", "StringListValid(FileNamesOrInstructions)"},
      {"readbadnames", "VarNameList == NULL || StringListValid(VarNameList)"},
      {"openbadlist", "AltInstructionList == NULL || StringListValid(AltInstructionList)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Command);
    fs::remove(Root / "addon.log");
    const std::optional<int> status =
        Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = '" +
            std::string(c.Command) + "'\n");
    EXPECT_EQ(status, 1) << BatchLog();
    // The log breaks long lines at a blank.
    std::string log = BatchLog();
    std::replace(log.begin(), log.end(), '\n', ' ');
    EXPECT_NE(log.find("Assertion: " + std::string(c.Check) + " Function:"), std::string::npos)
        << BatchLog();
    EXPECT_EQ(AddOnLog().find("bad-list-accepted"), std::string::npos) << AddOnLog();
  }
}

// A data file read through an add-on's converter that writes no binary
// data file, or gives up without a message, ends the run with status 1 and
// a message naming the reader and the file in the batch log.
TEST_F(AddOnBatchRun, FailedConversionOfAnAddOnsReaderIsReported) {
  std::ofstream(Root / "run" / "site.txt") << "some data of the add-on's own form\n";
  const struct {
    const char *Reader;
    const char *Message;
  } cases[] = {{"Junk Writer",
                "Err: DataSet Reader Junk Writer did not write a binary datafile for "
                "site.txt"},
               {"Silent Refuser", "Err: DataSet Reader Silent Refuser could not convert site.txt"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Reader);
    const std::optional<int> status =
        Run(std::string("$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2 KMAX = 1\n"
                        "$!LOADADDON \"TestAddOn\"\n"
                        "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'converters'\n"
                        "$!READDATASET '\"site.txt\"' DATASETREADER = '") +
            c.Reader + "'\n");
    EXPECT_EQ(status, 1) << BatchLog();
    std::string log = BatchLog();
    std::replace(log.begin(), log.end(), '\n', ' ');
    EXPECT_NE(log.find(c.Message), std::string::npos) << BatchLog();
    EXPECT_NE(AddOnLog().find("junk-writer 1\nsilent-refuser 1\n"), std::string::npos)
        << AddOnLog();
  }
}

TEST_F(AddOnBatchRun, ModuleInTheRunFolderIsNotLoaded) {
  fs::rename(Home / "libTestAddOn.so", Root / "run" / "libTestAddOn.so");
  const std::optional<int> status = Run("$!LOADADDON \"TestAddOn\"\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(AddOnLog(), "");
  EXPECT_NE(BatchLog().find("Cannot open addon 'TestAddOn.so'"), std::string::npos) << BatchLog();
}

// A real add-on cut short (as an interrupted copy leaves it) and one that
// needs a function the engine does not have are refused with the loader's
// reason, whether a macro or the add-on list names them, and the run fails.
TEST_F(AddOnBatchRun, AddOnTheLoaderRefusesIsReportedWithItsReason) {
  std::ofstream(Home / "libCut.so", std::ios::binary)
      << ReadFile(ZYN_HOST_TEST_ADDON).substr(0, 4096);
  fs::copy_file(ZYN_HOST_UNRESOLVED_ADDON, Home / "libUnresolved.so");
  const struct {
    const char *Name;
    const char *Reason;
  } addOns[] = {{"Cut", "the file is cut short or damaged: a segment lies past its end"},
                {"Unresolved", "undefined symbol: ZynUtilNoSuchExport"}};
  for (const auto &addOn : addOns)
    for (const bool fromList : {true, false}) {
      SCOPED_TRACE(std::string(addOn.Name) + (fromList ? " from the add-on list" : " by macro"));
      fs::remove(Home / "zynaris.add");
      const std::string load = std::string("$!LOADADDON \"") + addOn.Name + "\"\n";
      if (fromList)
        std::ofstream(Home / "zynaris.add") << "#!MC 750\n" << load;
      const std::optional<int> status = Run(fromList ? "" : load);
      ASSERT_TRUE(status.has_value()) << "the run did not end by itself";
      EXPECT_NE(*status, 0);
      // The log breaks long texts into lines at blanks.
      std::string log = BatchLog();
      std::replace(log.begin(), log.end(), '\n', ' ');
      const std::string message = "Err: Cannot open addon '" + (Home / "lib").string() +
                                  addOn.Name + ".so' " + addOn.Reason;
      EXPECT_NE(log.find(message), std::string::npos) << BatchLog();
      EXPECT_EQ(AddOnLog(), "");
    }
}

// A run killed while a command is under way leaves the batch log with every
// line up to that command's: an outside command that waits, or an add-on's
// command that never returns after a macro action.
TEST_F(AddOnBatchRun, BatchLogKeepsTheLastCommandsLineWhenTheRunIsKilled) {
  const struct {
    const char *Name;
    const char *Macro;
    const char *Started; // a file that appears once the command runs
    std::vector<std::string> LastLines;
  } cases[] = {
      {"system command",
       "$!SYSTEM 'echo > started; sleep 600'\n",
       "run/started",
       {"Action_System: echo > started; sleep 600"}},
      {"add-on command",
       "$!LOADADDON \"TestAddOn\"\n"
       "$!CREATERECTANGULARZONE IMAX=3 JMAX=2 KMAX=1\n"
       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'hang'\n",
       "addon.log",
       {"Action_CreateRectangularZone", "ADDONCOMMAND: ADDON=TestAddOn COMMAND=hang"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Root / "addon.log");
    fs::remove(Root / "run" / "started");
    testsupport::ChildOptions options = RunOptions();
    options.EndSignal = SIGKILL;
    testsupport::ChildProcess child(BatchRun(c.Macro), options);
    ASSERT_TRUE(child.Started());
    const auto limit = std::chrono::steady_clock::now() + RunLimit;
    while (!fs::exists(Root / c.Started) && child.Running() &&
           std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(child.Running()) << BatchLog();
    if (std::string(c.Started) == "addon.log") {
      // The add-on logs before it hangs; wait for that line.
      while (AddOnLog().find("hanging 0\n") == std::string::npos &&
             std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    child.End();
    EXPECT_EQ(child.WaitForExit(RunLimit), std::nullopt);
    std::string expected;
    for (const std::string &line : c.LastLines)
      expected += line + "\n";
    const std::string log = BatchLog();
    ASSERT_GE(log.size(), expected.size()) << log;
    EXPECT_EQ(log.substr(log.size() - expected.size()), expected) << log;
  }
}

TEST_F(AddOnBatchRun, CommandForAnAddOnWithoutACallbackFailsTheRun) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'NOPE' COMMAND = 'ping'\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_NE(BatchLog().find("Macro command callback not registered for NOPE add-on."),
            std::string::npos)
      << BatchLog();
}

// The add-on's texts and geometries are the engine's own: what it set reads
// back through the getters, and the layout saved after it holds them.
TEST_F(AddOnBatchRun, AddOnCommandMakesTextsAndGeometriesThatTheLayoutKeeps) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'annotate'\n"
          "$!SAVELAYOUT 'annotated.lay'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  EXPECT_EQ(AddOnLog(), "start 0\ninit-lock-count 1\nmenu-added 1\ncallback-added 1\n"
                        "text-string-ok 0\ntext-box 1\ntext-box-fill 3\ntext-height 5\n"
                        "rectangle-width 2\nrectangle-height 0.5\narc-points 92\narc-end-y 1\n"
                        "arc-arrowheads 3\nnext-geometry-is-arc 1\nexit 0\n");
  const std::string layout = ReadFile(Root / "run" / "annotated.lay");
  EXPECT_NE(layout.find("$!ATTACHTEXT"), std::string::npos) << layout;
  EXPECT_NE(layout.find("TEXT = 'Hello'"), std::string::npos) << layout;
  size_t geoms = 0;
  for (size_t at = 0; (at = layout.find("$!ATTACHGEOM", at)) != std::string::npos; at++)
    geoms++;
  EXPECT_EQ(geoms, 2u) << layout;
}

// A PPM picture (P6, 8 bits) as 0xRRGGBB pixels; empty when unreadable.
std::vector<uint32_t> ReadPpm(const fs::path &File, int *Width, int *Height) {
  std::ifstream in(File, std::ios::binary);
  // The header's four fields, with comment lines between them.
  std::string fields[4];
  for (std::string &field : fields) {
    while (in >> std::ws && in.peek() == '#')
      in.ignore(1 << 20, '\n');
    in >> field;
  }
  in.get();
  *Width = std::atoi(fields[1].c_str());
  *Height = std::atoi(fields[2].c_str());
  if (fields[0] != "P6" || fields[3] != "255" || *Width <= 0 || *Height <= 0)
    return {};
  std::vector<uint32_t> pixels(size_t(*Width) * size_t(*Height));
  for (uint32_t &p : pixels) {
    unsigned char rgb[3] = {};
    in.read(reinterpret_cast<char *>(rgb), 3);
    p = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
  }
  return in ? pixels : std::vector<uint32_t>{};
}

// The whole road of an add-on's work: it annotates and styles a plot of the
// example's heads, the layout keeps it, a second run finds all of it again
// through the add-on's queries and exports it as EPS, whose picture (a PNG
// in the build folder) shows the text's blue box, the cyan arc and the green
// rectangle.
TEST_F(AddOnBatchRun, AddOnPlanIsKeptByTheLayoutFoundAgainAndExported) {
  fs::copy_file(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow" / "HEAD.PLT",
                Root / "run" / "head.plt");
  std::optional<int> status = Run("$!READDATASET '\"head.plt\"'\n"
                                  "$!VIEW DATAFIT\n"
                                  "$!LOADADDON \"TestAddOn\"\n"
                                  "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'plan'\n"
                                  "$!SAVELAYOUT 'plan.lay'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  // The mesh may be on already (a duplicate); its new colour is a change.
  EXPECT_NE(AddOnLog().find("mesh-color-set 0\nname-set 0\n"), std::string::npos) << AddOnLog();

  fs::remove(Root / "addon.log");
  status = Run("$!OPENLAYOUT 'plan.lay'\n"
               "$!LOADADDON \"TestAddOn\"\n"
               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'report'\n"
               "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
               "$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EXPORTFNAME = 'plan.eps'\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORT\n");
  EXPECT_EQ(status, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("callback-added 1\n"
                            "text Heads\ntext-coordsys 1\ntext-box 1\ntext-box-fill 3\n"
                            "text-color 7\n"
                            "geom 1\ngeom-coordsys 0\ngeom-color 2\n"
                            "geom 0\ngeom-coordsys 1\ngeom-color 4\ngeom-points 92\n"
                            "geom-arrowheads 3\n"
                            "mesh-already-purple 1\nmesh-already-shown 1\nname-already-set 1\n"),
            std::string::npos)
      << AddOnLog();

  const fs::path eps = Root / "run" / "plan.eps";
  ASSERT_TRUE(fs::exists(eps)) << BatchLog();
  const fs::path png = fs::path(BuildDir()) / "screenshots" / "addon-plan.png";
  fs::create_directories(png.parent_path());
  const fs::path ppm = Root / "plan.ppm";
  for (const auto &[device, out] : {std::pair{"png16m", png}, std::pair{"ppmraw", ppm}})
    EXPECT_EQ(testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                     "-r72", std::string("-sDEVICE=") + device,
                                     "-sOutputFile=" + out.string(), eps.string()},
                                    {}, RunLimit),
              0)
        << device;
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = ReadPpm(ppm, &width, &height);
  ASSERT_FALSE(pixels.empty());
  long blue = 0, cyan = 0, green = 0;
  for (uint32_t p : pixels) {
    const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
    blue += b > 160 && r < 64 && g < 64;
    cyan += b > 160 && g > 160 && r < 64;
    green += g > 160 && r < 64 && b < 64;
  }
  EXPECT_GT(blue, 200) << "the text's filled box";
  EXPECT_GT(cyan, 50) << "the arc";
  EXPECT_GT(green, 50) << "the rectangle";
}

// Once the add-on has asked to quit, earlier in the macro, nobody answers
// the boxes that follow (in an interactive start on the headless display):
// each closes by itself with the answer that changes nothing. The macro's
// yes/no prompt gets NO, its file prompt no name, the style command's
// question leaves the shade layer off, its pauses end; the add-on's OK and
// Cancel or Yes and No boxes give FALSE (a box of OK alone TRUE), its entry
// and file dialogs FALSE with its defaults kept; a failed check's report
// reaches standard error and the crash-layout question is answered No: the
// older crash.lay stays as it was, and the run ends with status 1.
TEST_F(AddOnBatchRun, EveryBoxOpenedWhileAQuitIsPendingAnswersWhatChangesNothing) {
  const fs::path config = Root / "config";
  fs::create_directories(config / "zynaris");
  const std::string older = "#!MC 750\n# the crash layout of an earlier run\n";
  std::ofstream(config / "zynaris" / "crash.lay") << older;
  std::ofstream(Root / "run" / "run.mcr")
      << "#!MC 750\n"
         "$!LOADADDON \"TestAddOn\"\n"
         "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2 KMAX = 1\n"
         "$!FRAMEMODE = TWOD\n"
         "$!FIELDLAYERS SHOWSHADE = NO\n"
         "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'quit'\n"
         "$!PROMPTFORYESNO |ANSWER| INSTRUCTIONS = \"Overwrite the results?\"\n"
         "$!PROMPTFORFILENAME |FILE| DIALOGTITLE = \"Results\" DEFAULTFNAME = \"results.dat\"\n"
         "$!PAUSE \"The plot is ready.\"\n"
         "$!PAUSE \"\"\n"
         "$!FIELD [1] SHADE{SHOW = YES}\n"
         "$!ATTACHTEXT TEXT = \"answer=|ANSWER| file=|FILE|.\"\n"
         "$!WRITEDATASET \"zone.plt\"\n"
         "$!SAVELAYOUT \"after.lay\"\n"
         "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'ask'\n"
         "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'failcheck'\n";
  testsupport::ChildOptions options = RunOptions();
  options.Set.push_back("PLATFORM_DISPLAY=headless");
  options.Set.push_back("XDG_CONFIG_HOME=" + config.string());
  options.KeepOutput = true;
  testsupport::ChildProcess zynaris({BuildDir() + "/bin/zynaris", "-p", "run.mcr"}, options);
  ASSERT_TRUE(zynaris.Started());
  const std::optional<int> status = zynaris.WaitForExit(RunLimit);
  const std::string output = zynaris.Output();
  EXPECT_EQ(status, std::optional<int>(1)) << output;

  const std::string layout = ReadFile(Root / "run" / "after.lay");
  EXPECT_NE(layout.find("answer=NO file=."), std::string::npos) << layout;
  // The layer is off, as the factory has it: the layout does not name it.
  EXPECT_EQ(layout.find("SHOWSHADE"), std::string::npos) << layout;
  // The lines after the quit, in order.
  std::string log = AddOnLog();
  log.erase(0, log.find("quit 1\n"));
  EXPECT_EQ(log, "quit 1\n"
                 "box-error 1\nbox-warning 1\nbox-information 1\n"
                 "box-okcancel 0\nbox-yesno 0\n"
                 "range 0\nrange-kept 1\n"
                 "variables-1 0\nvariables-2 0\nvariables-3 0\nvariables-kept 1\n"
                 "text 0\ntext-kept 1\n"
                 "file-read 0\nfile-write 0\nfiles-multi 0\nfiles-allow-multi 0\n"
                 "errmsg-returned 1\n")
      << AddOnLog();
  EXPECT_NE(output.find("Assertion trap in function call from an Add-on"), std::string::npos)
      << output;
  EXPECT_EQ(ReadFile(config / "zynaris" / "crash.lay"), older);
}

} // namespace

// An automation add-on in batch runs of the executable: registered with
// zynregsvr under its own ProgID (the component from the engine's folder),
// loaded by $!LOADADDON with ADDONSTYLE = V7ACTIVEX, it drives the engine by
// member name through "Zynaris.Application".
#include "ClientBatchRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using testsupport::BuildDir;
using testsupport::ReadFile;

TEST_F(ClientBatchRun, ClientCallsTheEngineByNameAndWritesADataFile) {
  EXPECT_EQ(Run("write"), 0) << BatchLog();
  EXPECT_EQ(ClientLog(), "ZynUtilLockOn done\n"
                         "ZynUtilAddOnRegisterInfo done\n"
                         "ZynUtilMacroAddCommandCallback -> TRUE\n"
                         "ZynUtilLockOff done\n"
                         "ZynUtilLockOn done\n"
                         "ZynUtilStringListAlloc -> id\n"
                         "ZynUtilStringListAppendString -> TRUE\n"
                         "ZynUtilStringListGetCount -> 1\n"
                         "ZynUtilStringListDealloc done\n"
                         "list variable 0\n"
                         "ZynUtilStringCreate -> id\n"
                         "ZynUtilStringGetFromID -> \"client.plt\"\n"
                         "ZynUtilZynIni -> 0\n"
                         "ZynUtilZynZne -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynEnd -> 0\n"
                         "ZynUtilAddOnGetRegisteredInfo -> TRUE\n"
                         "component version \"7.5-1-0 - Mar  9 1999\"\n"
                         "ZynUtilNoSuchMethod refused 80020006\n"
                         "ZynUtilStringListAlloc refused 8002000E\n"
                         "ZynUtilLockOff done\n");
  EXPECT_EQ(ReadFile(Root / "run" / "client.plt").substr(0, 4), "#!ZY");
}

// The client reads a data file, shows contour levels of P in 2D, redraws and
// exports; the picture is rendered into the build folder.
TEST_F(ClientBatchRun, ClientLoadsStylesRedrawsAndExportsThroughTheObject) {
  EXPECT_EQ(Run("show", "$!WRITESTYLESHEET \"after.sty\"\n"), 0) << BatchLog();
  EXPECT_EQ(ClientLog(), "ZynUtilLockOn done\n"
                         "ZynUtilAddOnRegisterInfo done\n"
                         "ZynUtilMacroAddCommandCallback -> TRUE\n"
                         "ZynUtilLockOff done\n"
                         "ZynUtilLockOn done\n"
                         "ZynUtilZynIni -> 0\n"
                         "ZynUtilZynZne -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynDat -> 0\n"
                         "ZynUtilZynEnd -> 0\n"
                         "ZynUtilStringListAlloc -> id\n"
                         "ZynUtilStringListAppendString -> TRUE\n"
                         "ZynUtilReadDataSet -> TRUE\n"
                         "ZynUtilStringListDealloc done\n"
                         "ZynUtilDataSetGetInfo -> TRUE\n"
                         "data set \"Grid\" zones 1 variables 3\n"
                         "ZynUtilZoneGetName -> TRUE\n"
                         "zone 1 \"Plate\"\n"
                         "ZynUtilFrameSetMode -> 1\n" // already 2D from the read
                         "ZynUtilContourSetVariable -> 0\n"
                         "ZynUtilFieldSetLayer -> 0\n"
                         "ZynUtilContourLevelNew -> TRUE\n"
                         "ZynUtilRedraw -> TRUE\n"
                         "ZynUtilStringCreate -> id\n"
                         "ZynUtilExportSetup -> 0\n"
                         "ZynUtilExportSetup -> 0\n"
                         "ZynUtilExportSetup -> 0\n"
                         "ZynUtilExport -> TRUE\n"
                         "ZynUtilFrameGetMode -> 2\n"
                         "ZynUtilNoSuchMethod refused 80020006\n"
                         "ZynUtilRedraw refused 8002000E\n"
                         "ZynUtilLockOff done\n");
  // The engine's own style after the run: the contour layer of P with the
  // four levels.
  const std::string style = ReadFile(Root / "run" / "after.sty");
  for (const char *expected : {"SHOWCONTOUR = YES", "VAR = 3", "RAWDATA\n4\n0.5\n1.5\n2.5\n3.5"})
    EXPECT_NE(style.find(expected), std::string::npos) << expected << "\n" << style;
  const fs::path eps = Root / "run" / "show.eps";
  EXPECT_EQ(ReadFile(eps).substr(0, 14), "%!PS-Adobe-2.0");
  const fs::path png = fs::path(BuildDir()) / "screenshots" / "zynax-client-show.png";
  fs::create_directories(png.parent_path());
  EXPECT_EQ(Child({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r72",
                   "-sDEVICE=png16m", "-sOutputFile=" + png.string(), eps.string()}),
            0);
  EXPECT_TRUE(fs::exists(png));
}

// Zones and variables take as many types as the data set has variables or
// zones; values and node maps are reached by raw-block id while their zone
// lives; a probe that finds nothing and a short polyline array change
// nothing.
TEST_F(ClientBatchRun, ClientBuildsADataSetWithArraysAndRawValues) {
  EXPECT_EQ(Run("data"), 0) << BatchLog();
  // Lines after the client's registration.
  const std::string log = ClientLog();
  EXPECT_EQ(log.substr(log.find("ZynUtilLockOff done\n") + 20),
            "ZynUtilLockOn done\n"
            "ZynUtilStringListAlloc -> id\n"
            "ZynUtilStringListAppendString -> TRUE\n"
            "ZynUtilStringListAppendString -> TRUE\n"
            "ZynUtilDataSetCreate -> TRUE\n"
            "ZynUtilStringListDealloc done\n"
            "ZynUtilDataSetAddZone -> FALSE\n" // one type for two variables
            "ZynUtilDataSetAddZone -> TRUE\n"
            "ZynUtilDataSetAddVar -> TRUE\n"
            "ZynUtilDataValueGetRawPtr done\n"
            "raw id type 2\n"
            "ZynUtilArrayAssignToID done\n"
            "ZynUtilDataValueGetByZoneVar -> 2\n"
            "ZynUtilArrayGetFromID done\n"
            "values 9: 0 1 2 0 1 2 0 1 2\n"
            "ZynUtilArrayGetFromID done\n"
            "values 10: empty\n" // beyond the zone's nine points
            "ZynUtilFrameSetMode -> 0\n"
            "ZynUtilProbeAtPosition -> FALSE\n"
            "probe cell 7 7 7 7 7: 7 7 7\n"
            "ZynUtilGeom2DMPolyCreate -> 1\n"
            "ZynUtilGeom2DMPolySetPolyline done\n"
            "ZynUtilGeom2DMPolySetPolyline done\n" // two points for three: not set
            "ZynUtilGeom2DMPolyGetPoint done\n"
            "point 1: 0 2\n"
            "ZynUtilGeom2DMPolyGetPoint done\n"
            "point 2: 1 1\n"
            "ZynUtilGeom2DMPolyGetPoint done\n"
            "point 3: 2 0\n"
            "ZynUtilDataSetAddZone -> TRUE\n"
            "ZynUtilDataNodeGetRawPtr done\n"
            "ZynUtilArrayAssignToID done\n"
            "ZynUtilDataNodeGetByZone -> 4\n"
            "ZynUtilArrayGetFromID done\n"
            "nodes: 0 1 2 3\n"
            "ZynUtilZoneGetEnabled -> TRUE\n"
            "ZynUtilSetGetMemberCount -> 2\n"
            "ZynUtilSetDealloc done\n"
            "ZynUtilSetAlloc -> id\n"
            "ZynUtilSetAddMember -> TRUE\n"
            "ZynUtilZoneDelete -> TRUE\n"
            "ZynUtilSetDealloc done\n"
            "ZynUtilArrayGetFromID done\n"
            "values after delete: empty\n"
            "ZynUtilLockOff done\n");
}

TEST_F(ClientBatchRun, UsingAFreedSetEndsTheRunWithTheEnginesReport) {
  EXPECT_EQ(Run("deadset"), 1);
  EXPECT_NE(BatchLog().find("Invalid set argument"), std::string::npos) << BatchLog();
  EXPECT_EQ(ClientLog().find("still running"), std::string::npos);
}

// A refused command's message is a text the client made through the object:
// handed back by its address or by its id, the run reports it and ends with
// status 1, and the engine frees it.
// The id of a text the engine freed dies with the text: no address, no
// text read through it, and a setting refuses it (the freed memory is never
// read); the export file name stays as it was.
TEST_F(ClientBatchRun, IdOfAFreedTextNamesNothing) {
  EXPECT_EQ(Run("deadtext", "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                            "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n$!EXPORT\n"),
            0)
      << BatchLog();
  const std::string log = ClientLog();
  EXPECT_EQ(log.substr(log.find("ZynUtilLockOff done\n") + 20),
            "ZynUtilLockOn done\n"
            "ZynUtilStringCreate -> id\n"
            "text of the id gone\n"
            "ZynUtilStringGetFromID -> \"\"\n"
            "ZynUtilExportSetup refused 80020005\n"
            "ZynUtilLockOff done\n");
  EXPECT_FALSE(fs::exists(Root / "run" / "dead.eps"));
}

TEST_F(ClientBatchRun, ARefusedCommandEndsTheRunWithTheClientsMessage) {
  for (const char *command : {"refuse", "refuse by id"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run(command), 1);
    const std::string log = BatchLog();
    EXPECT_NE(log.find("The client refuses this command."), std::string::npos) << log;
  }
}

TEST_F(ClientBatchRun, AProgIdWithoutAClassIsAnAddOnThatCannotBeOpened) {
  std::ofstream(Root / "run" / "run.mcr")
      << "#!MC 750\n$!LOADADDON \"No.Such.ProgId\" ADDONSTYLE = V7ACTIVEX\n";
  EXPECT_NE(Child({BuildDir() + "/bin/zynaris", "-b", "run.mcr"}), 0);
  EXPECT_NE(BatchLog().find("Cannot open ActiveX addon 'No.Such.ProgId'"), std::string::npos)
      << BatchLog();
}

// The host opens the engine through bin/../lib/zynaris; the report of a
// component registered elsewhere names the engine's folder as it is.
TEST_F(ClientBatchRun, VersionConflictNamesTheEnginesCanonicalPath) {
  fs::create_directories(Root / "other");
  fs::copy_file(ZYNAX_MODULE, Root / "other" / "libzynax.so");
  ASSERT_EQ(Child({BuildDir() + "/bin/zynregsvr", (Root / "other" / "libzynax.so").string()}), 0);
  Run("write");
  const std::string engineDir = fs::canonical(fs::path(BuildDir()) / "lib" / "zynaris").string();
  // The batch log wraps the report at blanks; the paths stay whole.
  EXPECT_NE(BatchLog().find("\"" + engineDir + "/libzyn.so\".\n"), std::string::npos) << BatchLog();
  // The folder, then "directory" after a blank or a line break, whichever
  // the wrapping chose for the length of the path.
  const std::string log = BatchLog();
  const size_t folder = log.find("\"" + engineDir + "\"");
  ASSERT_NE(folder, std::string::npos) << log;
  const size_t word = log.find_first_not_of(" \n", folder + engineDir.size() + 2);
  EXPECT_EQ(log.compare(word, 9, "directory"), 0) << log;
  EXPECT_EQ(BatchLog().find("/../"), std::string::npos) << BatchLog();
}

} // namespace

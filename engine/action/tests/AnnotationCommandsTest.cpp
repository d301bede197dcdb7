// Texts and geometries written as ATTACHTEXT and ATTACHGEOM commands: a
// recorded command replays to an equal record, a layout with annotations
// reads back into a fresh engine and saves to the same bytes, and the frame
// layer's attach-geometry service is the recorded action.
#include "engine/action/AnnotationCommands.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionCommandWriters.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/AnnotationActions.h"
#include "engine/action/FramePlotServices.h"
#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataLoad.h"
#include "engine/data/FieldData.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/render/ColorMaps.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/text/TextDrawing.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

using Errors = std::vector<std::string>;

// A fresh engine (factory styles, the built-in reader, one frame) with the
// attach-command writers installed as at start-up.
class AnnotationCommandsTest : public ActionFilesTest {
protected:
  AnnotationCommandsTest() : ActionFilesTest("annotationcommands/") {}

  void StartEngine() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    // Recorded commands leave out what equals the factory defaults, so a style left over from an
    // earlier test would change the expected text.
    GlobalStyle = FactoryGlobalStyle;
    InitValueLimits(nullptr, nullptr);
    InitValueRangeSpecs();
    InstallStyleSetValue();
    InstallFrameCoreAccess();
    InstallAnnotationCommandWriters();
    InstallFramePlotServices();
    ASSERT_NO_FATAL_FAILURE(RegisterAsciiReader());
    // The frame comes last, so it is created with the factory style and the installed services
    // already in place.
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }
  void StopEngine() override {
    ResetMacroRecording();
    ResetAnnotationActions();
    // An empty set takes the place of the writers, so the next fixture does not inherit them.
    InstallFrameObjectWriters({});
    ResetFrameDrawServices();
    ResetLayoutFiles();
    ResetStylesheets();
    ResetTextDrawing();
    StopActions();
    ClearMacroVariables();
  }

  // Through a macro file, where RAWDATA blocks are read.
  Errors Run(const std::string &Text) {
    const std::string path = Dir + "run.mcr";
    std::ofstream(path) << "#!MC 750\n" << Text << "\n";
    return RunFile(path);
  }
  // The base class has to be named here, because this one-argument version hides the other and the
  // call would not compile without it.
  Errors RunFile(const std::string &Path) { return ActionTest::RunFile(Path, true); }
};

// Each entry attaches exactly one record, which the replay test relies on. Other tests pick
// entries 0, 1 and 2 by index, so new entries belong at the end. The LINESEGS block has two
// segments: the count 2, then 3 with three points, then 2 with two points.
const char *const AttachCommands[] = {
    "$!ATTACHTEXT TEXT = 'plain'",
    "$!ATTACHTEXT POSITIONCOORDSYS = GRID XYPOS { X = 2.5 Y = 7 } TEXTSHAPE { SIZEUNITS = GRID "
    "HEIGHT = 1.5 } COLOR = BLUE ANGLE = 30 ANCHOR = CENTER BOX { BOXTYPE = FILLED MARGIN = 15 } "
    "LINESPACING = 1.5 SCOPE = GLOBAL ZONE = 2 ATTACHTOZONE = YES "
    "TEXT = 'Well \"A\"\\nscreened 10-20 m'",
    "$!ATTACHGEOM GEOMTYPE = LINESEGS POSITIONCOORDSYS = FRAME XYZPOS { X = 10 Y = 20 } "
    "COLOR = RED LINETHICKNESS = 0.4 ARROWHEADATTACHMENT = ATEND DATATYPE = DOUBLE\nRAWDATA\n2\n3\n"
    "0 0\n50 0\n50 25\n2\n1 1\n2 2\n",
    "$!ATTACHGEOM GEOMTYPE = CIRCLE POSITIONCOORDSYS = FRAME XYZPOS { X = 50 Y = 50 } "
    "ISFILLED = YES FILLCOLOR = CYAN\nRAWDATA\n20\n",
    "$!ATTACHGEOM GEOMTYPE = ELLIPSE XYZPOS { X = 1 Y = 2 } NUMELLIPSEPTS = 40\nRAWDATA\n3 1.5\n",
    "$!ATTACHGEOM GEOMTYPE = LINESEGS3D XYZPOS { X = 1 Y = 2 Z = 3 } LINEPATTERN = DASHED\n"
    "RAWDATA\n1\n2\n0 0 0\n1 2 3\n",
};

TEST_F(AnnotationCommandsTest, RecordedAttachCommandsReplayToEqualRecords) {
  for (const char *command : AttachCommands) {
    const std::string recorded = Dir + "recorded.mcr";
    // The same file is recorded again on each turn, so the replay has to finish before the next
    // turn starts.
    ASSERT_TRUE(StartMacroRecording(recorded.c_str()));
    EXPECT_EQ(Run(command), Errors{}) << command;
    ASSERT_TRUE(EndMacroRecording(false));
    // The frame must be empty at the start of a turn. With a total of one, exactly one of the two
    // pointers below is set, and the branch on text further down depends on that.
    ASSERT_EQ(CountTexts(CurFrame->TextList) + CountGeoms(CurFrame->GeomList), 1) << command;
    TextRecord_s *text = CurFrame->TextList;
    GeomRecord_s *geom = CurFrame->GeomList;
    // The record is unlinked and not deleted, because it is the original that the replay is
    // compared with. It also has to leave the frame: an equal record still there would make the
    // replayed one count as a duplicate and be left out.
    if (text)
      UnlinkTextFromFrame(text, CurFrame);
    if (geom)
      UnlinkGeomFromFrame(geom, CurFrame);

    // Recording has ended by now, so the replay does not write into the file it is reading.
    EXPECT_EQ(RunFile(recorded), Errors{}) << ReadFile(recorded);
    if (text) {
      ASSERT_EQ(CountTexts(CurFrame->TextList), 1) << ReadFile(recorded);
      EXPECT_TRUE(TextRecordsEqual(CurFrame->TextList, text, false)) << ReadFile(recorded);
      // These fields are checked one by one as well, so the test does not depend on
      // TextRecordsEqual covering them, and a failure names the field.
      EXPECT_STREQ(CurFrame->TextList->Text, text->Text);
      EXPECT_EQ(CurFrame->TextList->Scope, text->Scope);
      EXPECT_EQ(CurFrame->TextList->Zone, text->Zone);
      EXPECT_EQ(CurFrame->TextList->AttachToZone, text->AttachToZone);
      // The replayed record is deleted through its frame and the unlinked original with a null
      // frame. This leaves the frame empty for the next command.
      DeleteTextRecord(CurFrame->TextList, CurFrame);
      DeleteTextRecord(text, nullptr);
    } else {
      ASSERT_EQ(CountGeoms(CurFrame->GeomList), 1) << ReadFile(recorded);
      EXPECT_TRUE(GeomRecordsEqual(CurFrame->GeomList, geom)) << ReadFile(recorded);
      DeleteGeomRecord(CurFrame->GeomList, CurFrame);
      DeleteGeomRecord(geom, nullptr);
    }
  }
}

TEST_F(AnnotationCommandsTest, RecordedCommandsAreWrittenAgainstTheFactoryDefaults) {
  const std::string recorded = Dir + "recorded.mcr";
  ASSERT_TRUE(StartMacroRecording(recorded.c_str()));
  EXPECT_EQ(Run(AttachCommands[0]), Errors{});
  EXPECT_EQ(Run("$!ATTACHGEOM GEOMTYPE = SQUARE\nRAWDATA\n5\n"), Errors{});
  // No GEOMTYPE is given, so the line-segment default applies and is missing from the recording,
  // while DATATYPE = DOUBLE differs from the default and is written. In double precision 0.1 and
  // 0.2 come back with the same digits.
  EXPECT_EQ(Run("$!ATTACHGEOM DATATYPE = DOUBLE\nRAWDATA\n1\n2\n0 0\n0.1 0.2\n"), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string text = ReadFile(recorded);
  // The search string includes the blanks before line ends, so it pins the exact layout of the
  // three commands and shows that no other option was written between them.
  EXPECT_NE(text.find("$!ATTACHTEXT \n  TEXT = 'plain'\n$!ATTACHGEOM \n  GEOMTYPE = SQUARE\n"
                      "  RAWDATA\n5 \n$!ATTACHGEOM \n  DATATYPE = DOUBLE\n  RAWDATA\n1\n2\n"
                      "0 0 \n0.1 0.2 \n"),
            std::string::npos)
      << text;
}

TEST_F(AnnotationCommandsTest, LayoutWithTextsAndAGeometryReadsBackToTheSameFile) {
  WriteData("x.dat");
  WriteData("y.dat");
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "x.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  // The grid text and the line geometry go to the first frame. The new frame created below becomes
  // the current one, so the plain text lands there.
  EXPECT_EQ(Run(AttachCommands[1]), Errors{});
  EXPECT_EQ(Run(AttachCommands[2]), Errors{});
  EXPECT_EQ(Run("$!CREATENEWFRAME"), Errors{});
  EXPECT_EQ(Run("$!READDATASET '\"" + Dir + "y.dat\"'"), Errors{});
  EXPECT_EQ(Run("$!FRAMEMODE = TWOD"), Errors{});
  EXPECT_EQ(Run(AttachCommands[0]), Errors{});
  const std::string first = Dir + "page.lay";
  ASSERT_TRUE(SaveLayoutFile(first.c_str(), false, false, false));
  // The text is kept in memory to be compared with the second save after the engine has been
  // restarted.
  const std::string written = ReadFile(first);
  // Two saves that both lost the annotations would still be equal, so the first file is checked
  // for them here.
  EXPECT_NE(written.find("TEXT = 'plain'"), std::string::npos) << written;
  EXPECT_NE(written.find("$!ATTACHGEOM"), std::string::npos) << written;

  // Nothing of the first engine may remain, so that whatever the second save holds can have come
  // from the layout file alone.
  RestartEngine();
  {
    // The inner block limits the recorder to the load, which has to finish without a message box.
    MessageRecorder recorder;
    ASSERT_TRUE(OpenLayoutFile(first.c_str(), nullptr, false));
    EXPECT_TRUE(recorder.Boxes.empty());
  }
  // FrameStackTop is the index of the top frame, so 1 means two frames, and both indexes used
  // below are valid.
  ASSERT_EQ(FrameStackTop, 1);
  EXPECT_EQ(CountTexts(FrameStack[0]->TextList), 1);
  EXPECT_EQ(CountGeoms(FrameStack[0]->GeomList), 1);
  EXPECT_EQ(CountTexts(FrameStack[1]->TextList), 1);
  // The quotes and the line break have now gone through the command, the layout file and the
  // reader, and must be unescaped exactly once on each reading.
  EXPECT_STREQ(FrameStack[0]->TextList->Text, "Well \"A\"\nscreened 10-20 m");
  const std::string second = Dir + "again.lay";
  ASSERT_TRUE(SaveLayoutFile(second.c_str(), false, false, false));
  EXPECT_EQ(ReadFile(second), written);
}

TEST_F(AnnotationCommandsTest, FrameLayerAttachesGeometriesThroughTheRecordedAction) {
  const std::string recorded = Dir + "recorded.mcr";
  ASSERT_TRUE(StartMacroRecording(recorded.c_str()));
  GeomRecord_s *geom = AllocGeomRecord(false);
  ASSERT_NE(geom, nullptr);
  geom->GeomType = GeomForm_Square;
  ASSERT_TRUE(AllocGeomCoordArrays(&geom->GeomData, 1, FieldDataType_Double, false));
  // The counts are filled in by hand after the arrays are allocated: one segment with one point.
  geom->GeomData.NumGeoSegments = 1;
  geom->GeomData.NumSegPts[0] = 1;
  // A square is recorded with a single size, so although both arrays hold 4, the expected raw data
  // below has one 4.
  SetFieldDataValue(geom->GeomData.XGeomData, 0, 4);
  SetFieldDataValue(geom->GeomData.YGeomData, 0, 4);
  ASSERT_TRUE(FrameDrawServices().AttachGeomAction(geom));
  ASSERT_TRUE(EndMacroRecording(false));
  // The frame holds the very record that was passed in and not a copy, so it now belongs to the
  // frame and the test must not delete it.
  EXPECT_EQ(CurFrame->GeomList, geom);
  EXPECT_NE(ReadFile(recorded).find(
                "$!ATTACHGEOM \n  GEOMTYPE = SQUARE\n  DATATYPE = DOUBLE\n  RAWDATA\n4 \n"),
            std::string::npos)
      << ReadFile(recorded);
  // The light shade of plot rendering, not the stand-in's white.
  CurFrame->GlobalThreeD.LightSourceDirection = {0, 0, -1};
  // The service has to agree with the renderer's own function. The next check then rules out
  // white, which a service that ignores the light could also return.
  EXPECT_EQ(FrameDrawServices().LightShadeColorIndex(0, 0, 1), LightShadeColorIndex(0, 0, 1));
  EXPECT_NE(FrameDrawServices().LightShadeColorIndex(0, 0, 1), BasicColorIndex(7));
}

} // namespace

// ATTACHTEXT and ATTACHGEOM run from macro text and files: the records they
// attach, their messages, duplicates, and the record writers they call.
#include "engine/action/AnnotationActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ActionServices.h"
#include "engine/action/MacroRecord.h"
#include "engine/data/FieldData.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/text/TextDrawing.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// Runs attach commands as macro text or as a macro file against one new frame, then checks the
// records linked into that frame and the messages that came back. The writers installed in SetUp
// print one short line per record, so a recording shows which writer ran, in what order and with
// what record. TearDown clears the recording, the installed writers and the restricted-file flag,
// because these outlive a test that leaves early on a failed ASSERT.
class AnnotationActionsTest : public ActionTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartActions());
    InitValueLimits(nullptr, nullptr);
    InitValueRangeSpecs();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("annotationactions/");
    // Writers that name what they were given, one line each.
    InstallAttachCommandWriters(
        {[](const TextRecord_s *Text, FILE *File) {
           // fprintf returns the number of characters written, or a negative number on failure, so
           // the comparison turns it into a success flag. An empty text still writes "text " and a
           // newline and counts as success.
           return Boolean_t(std::fprintf(File, "text %s\n", Text->Text) > 0);
         },
         [](const GeomRecord_s *Geom, FILE *File) {
           // The shape is printed as its number, so a SQUARE shows up in a recording as "geom 2".
           return Boolean_t(std::fprintf(File, "geom %d\n", Geom->GeomType) > 0);
         }});
  }
  void TearDown() override {
    ResetMacroRecording();
    ResetAnnotationActions();
    ResetTextDrawing();
    ProcessingRestrictedFile = false;
    StopActions();
  }

  // Runs Body as a macro file.
  Errors RunFile(const std::string &Body, Boolean_t Expected) {
    // One path serves every call. The temporary stream truncates the old file and is closed at the
    // end of its own statement, so the body is on disk before the run opens it.
    const std::string path = Dir + "run.mcr";
    std::ofstream(path) << "#!MC 750\n" << Body;
    return ActionTest::RunFile(path, Expected);
  }
};

TEST_F(AnnotationActionsTest, TextTakesItsPositionShapeAndLines) {
  // The command below names no colour, so a 3 in the record can have come from the default text
  // alone.
  GlobalStyle.DefaultText.Color = 3;
  // Frame positions are given in percent and stored as fractions: X = 19.6 becomes 0.196. The
  // doubled backslash reaches the macro as a backslash and an n, which the command turns into a
  // real line break.
  EXPECT_EQ(Run("$!ATTACHTEXT XYPOS { X = 19.6 Y = 91.9 } TEXTSHAPE { SIZEUNITS = FRAME "
                "HEIGHT = 3 } TEXT = 'Groundwater\\nFlow'",
                true),
            Errors{});
  ASSERT_EQ(CountTexts(CurFrame->TextList), 1);
  const TextRecord_s *text = CurFrame->TextList;
  // No POSITIONCOORDSYS was given, so this is the default, and 1 is the frame system.
  EXPECT_EQ(text->PositionCoordSys, 1);
  EXPECT_DOUBLE_EQ(text->XYPos.X, 0.196);
  EXPECT_DOUBLE_EQ(text->XYPos.Y, 0.919);
  EXPECT_EQ(text->TextShape.SizeUnits, Units_Frame);
  EXPECT_EQ(text->Color, 3) << "the rest comes from DEFAULTTEXT";
  EXPECT_STREQ(text->Text, "Groundwater\nFlow");
}

TEST_F(AnnotationActionsTest, RefusedTextsAttachNothing) {
  // The first two cases mirror each other: a text placed in GRID may not be sized in POINT, and
  // one placed in FRAME may not be sized in GRID. The second case names no position system and so
  // depends on FRAME being the default.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"$!ATTACHTEXT POSITIONCOORDSYS = GRID TEXTSHAPE { SIZEUNITS = POINT } TEXT = 'a'",
       "Invalid character height units.  Must use FRAME or GRID when positioned in GRID."},
      {"$!ATTACHTEXT TEXTSHAPE { SIZEUNITS = GRID } TEXT = 'a'",
       "Invalid character height units.  Must use FRAME or POINT when positioned in FRAME."},
      {"$!ATTACHTEXT MAG = 2", "Invalid option \"MAG\"\nfor command: \"ATTACHTEXT\""},
  };
  for (const auto &[command, message] : cases) {
    // Comparing the whole list also proves that a refusal gives one message and no follow-up
    // errors.
    EXPECT_EQ(Run(command, false), Errors{message}) << command;
    EXPECT_EQ(CountTexts(CurFrame->TextList), 0) << command;
  }
}

TEST_F(AnnotationActionsTest, EqualTextInAFileIsAttachedOnce) {
  // The second command is dropped without an error, so three commands leave two records. A text
  // that differs is still attached after a dropped one.
  EXPECT_EQ(RunFile("$!ATTACHTEXT TEXT = 'same'\n$!ATTACHTEXT TEXT = 'same'\n"
                    "$!ATTACHTEXT TEXT = 'other'\n",
                    true),
            Errors{});
  EXPECT_EQ(CountTexts(CurFrame->TextList), 2);
}

TEST_F(AnnotationActionsTest, GeometryTakesItsPointsInFrameFractions) {
  // The raw data is a segment count of 1, a point count of 3, then one X Y pair per line.
  EXPECT_EQ(RunFile("$!ATTACHGEOM GEOMTYPE = LINESEGS POSITIONCOORDSYS = FRAME\n"
                    "  XYZPOS { X = 10 Y = 20 } COLOR = RED DATATYPE = DOUBLE\nRAWDATA\n1\n3\n"
                    "0 0\n50 0\n50 25\n",
                    true),
            Errors{});
  ASSERT_EQ(CountGeoms(CurFrame->GeomList), 1);
  const GeomRecord_s *geom = CurFrame->GeomList;
  EXPECT_EQ(geom->PositionCoordSys, 1);
  EXPECT_DOUBLE_EQ(geom->XYZPos.X, 0.1);
  EXPECT_DOUBLE_EQ(geom->XYZPos.Y, 0.2);
  EXPECT_EQ(geom->Color, 1);
  ASSERT_EQ(geom->GeomData.NumGeoSegments, 1);
  // This must be an ASSERT, because the checks below read point index 2 and need three points to
  // be there.
  ASSERT_EQ(geom->GeomData.NumSegPts[0], 3);
  EXPECT_EQ(GetFieldDataType(geom->GeomData.XGeomData), FieldDataType_Double);
  // Index 2 is the third point, 50 25, which is stored as 0.5 and 0.25 in the same way as the
  // position 10 20 becomes 0.1 and 0.2.
  EXPECT_DOUBLE_EQ(GetFieldDataValue(geom->GeomData.XGeomData, 2), 0.5);
  EXPECT_DOUBLE_EQ(GetFieldDataValue(geom->GeomData.YGeomData, 2), 0.25);
}

TEST_F(AnnotationActionsTest, CircleInTheFrameKeepsItsRadiusInXUnitsOnly) {
  EXPECT_EQ(RunFile("$!ATTACHGEOM GEOMTYPE = CIRCLE POSITIONCOORDSYS = FRAME\nRAWDATA\n20\n"
                    "$!ATTACHGEOM GEOMTYPE = CIRCLE POSITIONCOORDSYS = FRAME\nRAWDATA\n20\n",
                    true),
            Errors{});
  ASSERT_EQ(CountGeoms(CurFrame->GeomList), 1) << "the equal second circle is left out";
  const GeomData_s &data = CurFrame->GeomList->GeomData;
  // The command asks for no DATATYPE, so the radius of 20 percent is compared with 0.2 at float
  // precision. The Y array still holds the number as typed, 20, so code that reads a frame circle
  // has to take the radius from X.
  EXPECT_FLOAT_EQ(GetFieldDataValue(data.XGeomData, 0), 0.2);
  EXPECT_DOUBLE_EQ(GetFieldDataValue(data.YGeomData, 0), 20);
}

TEST_F(AnnotationActionsTest, GeometryWithoutRawDataIsRefused) {
  // The command is run as bare text with no data block after it, which is how a missing RAWDATA is
  // reached.
  EXPECT_EQ(Run("$!ATTACHGEOM GEOMTYPE = CIRCLE", false),
            Errors{"\"RAWDATA\" missing from ATTACHGEOM Command."});
  // Here the raw data is complete, one segment of one point, so the refusal comes from pairing a
  // 3D shape with the FRAME system.
  EXPECT_EQ(RunFile("$!ATTACHGEOM GEOMTYPE = LINESEGS3D POSITIONCOORDSYS = FRAME\nRAWDATA\n1\n1\n"
                    "1 2 3\n",
                    false),
            Errors{"Only allowed to use GRID coordinate system with 3D geometries."});
  EXPECT_EQ(CountGeoms(CurFrame->GeomList), 0);
}

TEST_F(AnnotationActionsTest, AttachedRecordsAreWrittenByTheInstalledWriters) {
  const std::string path = Dir + "record.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(
      RunFile("$!ATTACHTEXT TEXT = 'one'\n$!ATTACHGEOM GEOMTYPE = SQUARE\nRAWDATA\n5\n", true),
      Errors{});
  // The text tool's entry goes through the same action.
  EXPECT_TRUE(CommitTextEntry("typed", true, nullptr));
  // While this flag is set the text is still attached but not recorded. That is why the frame ends
  // with three texts and the recording with two.
  ProcessingRestrictedFile = true;
  EXPECT_EQ(Run("$!ATTACHTEXT TEXT = 'from a stylesheet'", true), Errors{});
  ProcessingRestrictedFile = false;
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(CountTexts(CurFrame->TextList), 3);
  const std::string text = ReadFile(path);
  // One search string covers the three lines, so they have to be adjacent and in this order; an
  // extra or repeated record between them fails the test.
  EXPECT_NE(text.find("text one\ngeom 2\ntext typed\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("stylesheet"), std::string::npos) << text;
}

TEST_F(AnnotationActionsTest, DialogChangesAreRecordedAsAClearAndAnAttach) {
  const std::string path = Dir + "dialog.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // These records are not linked to a frame. The recording call leaves them with the test, which
  // deletes them below with a null frame.
  TextRecord_s *text = MakeTextFromDefault("edited");
  TextRecord_s *empty = MakeTextFromDefault("");
  EXPECT_TRUE(RecordPickClearAndAttachText(text));
  EXPECT_TRUE(RecordPickClearAndAttachText(empty));
  DeleteTextRecord(text, nullptr);
  DeleteTextRecord(empty, nullptr);
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string recorded = ReadFile(path);
  // Two clears are expected: the first is followed by the edited text, while the empty text leaves
  // a clear on its own.
  EXPECT_NE(recorded.find("$!PICK CLEAR\ntext edited\n$!PICK CLEAR\n"), std::string::npos)
      << recorded;
  EXPECT_EQ(recorded.find("text \n"), std::string::npos) << "no line for the empty text";
}

} // namespace

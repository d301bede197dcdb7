// The frames' text and geometry records as the home of the records of data
// files: what a load adds lands in the frame's rings with every field, and
// reads back as the same file records.
#include "engine/frame/DataFileAnnotations.h"

#include "engine/data/DataLoadFrame.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleServices.h"

#include "FrameTemplatesTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Sends file records through AddFrameAnnotations into a frame's text and geometry rings, and reads
// them back with GetFrameAnnotations. The fixture needs a frame to load into and the frames'
// annotation services installed, and takes the services out again before the base class tears
// down. Expected and returned records are both turned into strings by Describe, so a mismatch
// shows the differing field in the test output. Loading empties the records passed in, which is
// why the expected ones are built separately.
class DataFileAnnotationsTest : public FrameTemplatesTest {
protected:
  void SetUp() override {
    FrameTemplatesTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function; without this test the set-up
    // would carry on with a half-built fixture.
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    InstallDataFileAnnotations();
  }
  void TearDown() override {
    // An empty set of services takes the frames' ones out, so the loader is back to its own store.
    InstallFrameAnnotationServices({});
    FrameTemplatesTest::TearDown();
  }
};

// Makes a fresh record on every call, strings included, so one can be consumed by a load while
// another serves as the expected value.
DataFileText_s BoxedText() {
  DataFileText_s text;
  text.PosCoordMode = 1;
  text.Scope = 1;
  text.XPos = 0.25;
  text.YPos = 0.75;
  text.BFont = 9;
  text.FontHeightUnits = 1;
  text.FontHeight = 0.05;
  text.BoxType = 2;
  text.BoxMargin = 0.3;
  text.BoxLineThickness = 0.002;
  text.BoxColor = 3;
  text.BoxFillColor = 9;
  text.Angle = 0.5;
  text.LineSpacing = 1.5;
  text.Anchor = 4;
  text.Zone = 2;
  text.TextColor = 1;
  text.MacroFunctionCommand.reset(DupString("RUN"));
  text.Text.reset(DupString("two\nlines"));
  return text;
}

DataFileGeom_s Geom(int32_t Type, std::vector<DataFileGeomSegment_s> Segments) {
  DataFileGeom_s geom;
  geom.GeomType = Type;
  geom.XPos = 1;
  geom.YPos = 2;
  // The fields that depend on Type make sure that the list of geometries covers both cases of
  // each: with and without a Z position, attached to zone 0 and to none (-1), filled and not
  // filled, double and float. Zone 0 matters because it is a valid zone and must not be read back
  // as unattached.
  geom.ZPos = Type == DataFileGeom_LineSegs3D ? 3 : 0;
  geom.Zone = Type == DataFileGeom_Circle ? 0 : -1;
  geom.Color = 4;
  geom.FillColor = 5;
  geom.IsFilled = Type == DataFileGeom_Rectangle;
  geom.LinePattern = 2;
  geom.PatternLength = 0.03;
  geom.LineThickness = 0.004;
  geom.NumEllipsePts = 36;
  geom.ArrowheadStyle = 1;
  geom.ArrowheadAttachment = 3;
  geom.ArrowheadSize = 0.06;
  geom.ArrowheadAngle = 0.3;
  geom.DataType = Type == DataFileGeom_LineSegs ? FieldDataType_Double : FieldDataType_Float;
  geom.Segments = std::move(Segments);
  return geom;
}

// Every field, so that a comparison names the one that differs.
std::string Describe(const DataFileText_s &T) {
  char line[400];
  // A line longer than the buffer is cut, not overrun, and %g prints six significant digits, so
  // differences past either limit would not show. Missing strings print as a dash.
  std::snprintf(line, sizeof line, "%d %d %g %g %d %d %g %d %g %g %d %d %g %g %d %d %d [%s] [%s]",
                T.PosCoordMode, T.Scope, T.XPos, T.YPos, T.BFont, T.FontHeightUnits, T.FontHeight,
                T.BoxType, T.BoxMargin, T.BoxLineThickness, T.BoxColor, T.BoxFillColor, T.Angle,
                T.LineSpacing, T.Anchor, T.Zone, T.TextColor,
                T.MacroFunctionCommand ? T.MacroFunctionCommand.get() : "-",
                T.Text ? T.Text.get() : "-");
  return line;
}

std::string Describe(const DataFileGeom_s &G) {
  char line[400];
  std::snprintf(line, sizeof line, "%d %d %g %g %g %d %d %d %d %d %d %g %g %d %d %d %g %g %d [%s]",
                G.PosCoordMode, G.Scope, G.XPos, G.YPos, G.ZPos, G.Zone, G.Color, G.FillColor,
                G.IsFilled, G.GeomType, G.LinePattern, G.PatternLength, G.LineThickness,
                G.NumEllipsePts, G.ArrowheadStyle, G.ArrowheadAttachment, G.ArrowheadSize,
                G.ArrowheadAngle, int(G.DataType),
                G.MacroFunctionCommand ? G.MacroFunctionCommand.get() : "-");
  std::string text = line;
  for (const DataFileGeomSegment_s &segment : G.Segments) {
    // The bar keeps segment borders visible: the same points split differently give different
    // strings. Z is printed when the segment has any, so an empty Z differs from zeros.
    text += " |";
    for (size_t p = 0; p < segment.X.size(); p++) {
      text += " " + std::to_string(segment.X[p]) + "," + std::to_string(segment.Y[p]);
      if (!segment.Z.empty())
        text += "," + std::to_string(segment.Z[p]);
    }
  }
  return text;
}

TEST_F(DataFileAnnotationsTest, LoadedRecordsBecomeTheFramesRecordsAndReadBack) {
  const std::vector<DataFileGeom_s> geoms = [] {
    std::vector<DataFileGeom_s> list;
    // Two segments of different length, 3 and 2 points, so that wrong segment offsets would show.
    list.push_back(Geom(DataFileGeom_LineSegs, {{{0, 1, 2}, {0, 1, 0}, {}}, {{5, 6}, {5, 4}, {}}}));
    list.push_back(Geom(DataFileGeom_Rectangle, {{{2}, {3}, {}}}));
    list.push_back(Geom(DataFileGeom_Square, {{{4}, {0}, {}}}));
    list.push_back(Geom(DataFileGeom_Circle, {{{1.5}, {0}, {}}}));
    list.push_back(Geom(DataFileGeom_Ellipse, {{{2}, {1}, {}}}));
    list.push_back(Geom(DataFileGeom_LineSegs3D, {{{0, 1}, {0, 1}, {0, 2}}}));
    return list;
  }();
  FrameAnnotations_s records;
  records.Texts.push_back(BoxedText());
  records.Texts.emplace_back(); // plain: no zone, no strings
  for (const DataFileGeom_s &geom : geoms) {
    // Built again from type and segments, because geoms must stay whole for the comparison at the
    // end.
    DataFileGeom_s copy = Geom(geom.GeomType, geom.Segments);
    records.Geoms.push_back(std::move(copy));
  }
  ASSERT_TRUE(AddFrameAnnotations(CurFrame, records));
  EXPECT_TRUE(records.Texts.empty() && records.Geoms.empty());

  // The frame's own records, as drawing and the layouts see them.
  ASSERT_EQ(CountTexts(CurFrame->TextList), 2);
  ASSERT_EQ(CountGeoms(CurFrame->GeomList), 6);
  const TextRecord_s &text = *CurFrame->TextList;
  EXPECT_TRUE(text.AttachToZone);
  EXPECT_EQ(text.Zone, 2);
  EXPECT_EQ(text.TextShape.Font, 9);
  EXPECT_EQ(text.Box.FillColor, 9);
  EXPECT_STREQ(text.Text, "two\nlines");
  EXPECT_FALSE(text.Next->AttachToZone);
  // The ring keeps the order of the file: three steps from the polyline pass the rectangle and the
  // square and reach the circle.
  const GeomRecord_s &circle = *CurFrame->GeomList->Next->Next->Next;
  EXPECT_EQ(circle.GeomType, GeomForm_Circle);
  EXPECT_EQ(GetFieldDataValue(circle.GeomData.YGeomData, 0), 1.5); // the radius in both
  const GeomRecord_s &polyline = *CurFrame->GeomList;
  EXPECT_EQ(polyline.GeomData.NumGeoSegments, 2);
  EXPECT_EQ(polyline.GeomData.NumSegPts[1], 2);
  EXPECT_EQ(GetFieldDataType(polyline.GeomData.XGeomData), FieldDataType_Double);
  // The points of the segments lie one after another: index 4 is past the 3 points of the first
  // segment, the second point of the second, whose Y is 4.
  EXPECT_EQ(GetFieldDataValue(polyline.GeomData.YGeomData, 4), 4);

  // Reading back has to undo the frame's form: the 5 polyline points split into 3 and 2 again, and
  // the circle's second value is 0 as in the file, although the record holds the radius there.
  const FrameAnnotations_s &back = GetFrameAnnotations(CurFrame);
  ASSERT_EQ(back.Texts.size(), 2u);
  EXPECT_EQ(Describe(back.Texts[0]), Describe(BoxedText()));
  // A plain text comes back equal to a default one, so the frame's record must not bring defaults
  // of its own.
  EXPECT_EQ(Describe(back.Texts[1]), Describe(DataFileText_s{}));
  ASSERT_EQ(back.Geoms.size(), geoms.size());
  for (size_t g = 0; g < geoms.size(); g++)
    EXPECT_EQ(Describe(back.Geoms[g]), Describe(geoms[g])) << g;
}

TEST_F(DataFileAnnotationsTest, RecordsAreAppendedAfterTheFramesOwn) {
  TextRecord_s *own = AllocTextRecord(true);
  own->Text = DupString("own");
  ASSERT_TRUE(AddTextToList(own, &CurFrame->TextList));
  FrameAnnotations_s records;
  records.Texts.push_back(BoxedText());
  ASSERT_TRUE(AddFrameAnnotations(CurFrame, records));
  ASSERT_EQ(CountTexts(CurFrame->TextList), 2);
  EXPECT_STREQ(CurFrame->TextList->Text, "own");
  EXPECT_STREQ(CurFrame->TextList->Next->Text, "two\nlines");
  // Without the frames' services the loader's store keeps its own records.
  InstallFrameAnnotationServices({});
  // The ring still holds both texts; the loader's store is empty because the load above went to
  // the ring.
  EXPECT_TRUE(GetFrameAnnotations(CurFrame).Texts.empty());
}

} // namespace

// A picked geometry edited in its Geometry dialog shows what Redraw All
// draws: the engine started in the test process as the host starts it, on
// the headless display; the grid's contour lines and mesh under a geometry
// of each shape, the geometry double-clicked in the work area (its dialog
// opens on it), one field or button of the dialog worked, then Close (or
// Cancel). The work area and its raster export are then compared with those
// after $!REDRAWALL: no part of the lines the geometry crossed is wiped
// where its old edges were. A row that differs keeps both pictures in the
// build folder's screenshots (geometry-<row>-edited.png and
// geometry-<row>-redrawall.png).
#include "StartedWorkArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace geometry_edits {

constexpr int GeomDialogNumber = 72;
constexpr int CloseButton = win::IDOK, CancelButton = 2109;
constexpr int XField = 2052, YField = 2054, LineColorCombo = 1990, PatternCombo = 2008,
              ThicknessCombo = 2023, FillCheck = 2029, FillColorCombo = 2030, GridRadio = 2059,
              ArrowStartCheck = 2064, ArrowFilledRadio = 2068, ArrowSizeCombo = 2071,
              RadiusField = 2089, CircleSidesField = 2091, HorizontalAxisField = 2094,
              VerticalAxisField = 2096, EllipseSidesField = 2098, WidthField = 2101,
              HeightField = 2103, SquareSizeField = 2106;

using Work_f = std::function<void(win::testing::Driver &)>;

struct Row {
  const char *Name;
  // The geometry: its $!ATTACHGEOM, in frame per cent.
  const char *Geometry;
  // A point of its outline, in frame per cent, where the double click goes.
  double EdgeX, EdgeY;
  Work_f Work;
  // The button that ends the edit.
  int End = CloseButton;
};

// A value typed into a field, taken when the focus leaves it for Away.
Work_f Typed(int Field, const char *Value, int Away = XField) {
  return [=](win::testing::Driver &D) {
    D.Type(Field, Value);
    D.Click(Away == Field ? YField : Away);
  };
}
Work_f Clicked(int Id) {
  return [=](win::testing::Driver &D) { D.Click(Id); };
}
Work_f Chosen(int Combo, int Index) {
  return [=](win::testing::Driver &D) { D.SelectEntry(Combo, Index); };
}
Work_f Both(Work_f First, Work_f Second) {
  return [=](win::testing::Driver &D) {
    First(D);
    Second(D);
  };
}

constexpr const char *Rectangle =
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE COLOR = GREEN "
    "XYZPOS {X = 30 Y = 30} LINETHICKNESS = 0.4 RAWDATA\n40 30\n";
constexpr const char *Circle =
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = CIRCLE COLOR = GREEN "
    "XYZPOS {X = 50 Y = 50} LINETHICKNESS = 0.4 RAWDATA\n20\n";
constexpr const char *Ellipse =
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = ELLIPSE COLOR = GREEN "
    "XYZPOS {X = 50 Y = 50} LINETHICKNESS = 0.4 RAWDATA\n25 15\n";
constexpr const char *Square =
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = SQUARE COLOR = GREEN "
    "XYZPOS {X = 30 Y = 30} LINETHICKNESS = 0.4 RAWDATA\n30\n";
constexpr const char *Polyline =
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = LINESEGS COLOR = GREEN "
    "XYZPOS {X = 20 Y = 50} LINETHICKNESS = 0.4 RAWDATA\n1\n2\n0 0\n50 0\n";

// Every field and button of the dialog that changes the picked geometry,
// on the shape whose group holds it. Left out: the zone and macro-function
// fields, the scope and attach check boxes (they change nothing drawn);
// the arrowhead angle (its group is worked by the size and style).
const Row Rows[] = {
    {"RectangleX", Rectangle, 30, 45, Typed(XField, "38", YField)},
    {"RectangleY", Rectangle, 30, 45, Typed(YField, "36")},
    {"RectangleWidth", Rectangle, 30, 45, Typed(WidthField, "25")},
    {"RectangleHeight", Rectangle, 30, 45, Typed(HeightField, "18")},
    {"RectangleXAndWidth", Rectangle, 30, 45,
     Both(Typed(XField, "38", YField), Typed(WidthField, "25"))},
    {"RectangleLineColor", Rectangle, 30, 45, Chosen(LineColorCombo, 3)},
    {"RectanglePattern", Rectangle, 30, 45, Chosen(PatternCombo, 1)},
    {"RectangleThickness", Rectangle, 30, 45, Typed(ThicknessCombo, "0.1")},
    {"RectangleFilled", Rectangle, 30, 45, Clicked(FillCheck)},
    {"RectangleFillColor", Rectangle, 30, 45, Both(Clicked(FillCheck), Chosen(FillColorCombo, 5))},
    {"RectangleToGrid", Rectangle, 30, 45, Clicked(GridRadio)},
    {"RectangleWidthCancelled", Rectangle, 30, 45, Typed(WidthField, "25"), CancelButton},
    {"CircleRadius", Circle, 70, 50, Typed(RadiusField, "12")},
    {"CircleSides", Circle, 70, 50, Typed(CircleSidesField, "5")},
    {"EllipseHorizontalAxis", Ellipse, 75, 50, Typed(HorizontalAxisField, "15")},
    {"EllipseVerticalAxis", Ellipse, 75, 50, Typed(VerticalAxisField, "8")},
    {"EllipseSides", Ellipse, 75, 50, Typed(EllipseSidesField, "6")},
    {"SquareSize", Square, 30, 45, Typed(SquareSizeField, "15")},
    {"PolylineArrowhead", Polyline, 45, 50, Clicked(ArrowStartCheck)},
    {"PolylineArrowheadStyle", Polyline, 45, 50,
     Both(Clicked(ArrowStartCheck), Clicked(ArrowFilledRadio))},
    {"PolylineArrowheadSize", Polyline, 45, 50,
     Both(Clicked(ArrowStartCheck), Typed(ArrowSizeCombo, "8"))},
};

// One row: the geometry picked and edited, then the work area against Redraw
// All's.
void CheckRow(redrawtable::StartedWorkArea &T, const Row &R) {
  T.Play(std::string("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                     "$!FIELDLAYERS SHOWCONTOUR = YES SHOWMESH = YES\n$!GLOBALCONTOUR VAR = 3\n") +
         R.Geometry + "$!REDRAWALL\n");
  double px = 0, py = 0;
  T.FramePercentToPaper(R.EdgeX, R.EdgeY, &px, &py);
  const win::POINT at = T.PaperToPixel(px, py);
  T.WorkArea().MouseDoubleClick(at.x, at.y);
  win::PumpPending();
  ASSERT_EQ(NumPickObjects, 1) << "the double click picked nothing";
  win::testing::Driver D = T.Dialog(GeomDialogNumber);
  R.Work(D);
  D.Click(R.End);
  win::PumpPending();
  const redrawtable::Screen edited = T.Take("edited");
  T.Play("$!REDRAWALL\n");
  const redrawtable::Screen all = T.Take("redrawall");
  const redrawtable::Difference d = redrawtable::Compare(edited, all);
  EXPECT_EQ(d.Count, 0) << "in " << d.Left << "," << d.Top << " - " << d.Right << "," << d.Bottom;
  EXPECT_TRUE(edited.Export == all.Export) << "the exported work area differs";
  if (d.Count != 0 || edited.Export != all.Export) {
    redrawtable::StartedWorkArea::Keep(edited, std::string("geometry-") + R.Name + "-edited");
    redrawtable::StartedWorkArea::Keep(all, std::string("geometry-") + R.Name + "-redrawall");
  }
}

} // namespace geometry_edits

namespace redrawtable {

TEST_F(StartedWorkArea, APickedGeometryEditedInItsDialogShowsWhatRedrawAllDraws) {
  const GlobalStyleKept started;
  for (const geometry_edits::Row &R : geometry_edits::Rows) {
    SCOPED_TRACE(R.Name);
    started.Restore();
    geometry_edits::CheckRow(*this, R);
  }
}

} // namespace redrawtable

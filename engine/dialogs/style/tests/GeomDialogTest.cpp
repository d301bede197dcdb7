// The Geometry dialog: placing a shape of a typed size, the zero-size
// warnings, Close and Cancel on a picked geometry, the type groups, and
// the engine lock that only an opened dialog holds.
#include "StylePanelTestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/dialogs/style/GeomDialog.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/dialogs/style/TextDialogs.h"
#include "engine/framedraw/GeomConstruction.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/WorkArea.h"

#include <fstream>

namespace {
namespace geomdlgtest {
// Works the geometry panel (72) in its two uses: creating a shape for the current mouse tool, and
// editing a picked geometry in place. Tests for new shapes choose a tool, open the panel, type or
// drag a size and count the frame's geometries. Tests for picked ones attach a geometry by macro,
// open it and follow its stored size through edits, Close and Cancel. A last test compares the
// engine's lock count before and after launching a dialog.
constexpr int RadiusField = 2089, XDimensionField = 2101, YDimensionField = 2103,
              PlaceButton = 2107, CancelButton = 2109, StartCheck = 2064, ArrowSizeCombo = 2071,
              XField = 2052;

// The geometry dialog is reset before the base fixture is torn down, so no open panel or picked
// geometry carries over.
class GeomDialogTest : public StyleDialogTest {
protected:
  void TearDown() override {
    ResetGeomDialog();
    StyleDialogTest::TearDown();
  }

  static win::testing::Driver Geom() { return Dialog(72); }

  // The dialog for new geometries of a tool's shape.
  void OpenForTool(int32_t MouseMode) {
    // The tool is set first because the dialog shows the fields of the shape that the current tool
    // draws.
    SetMouseMode(MouseMode);
    LaunchGeomDialog(false);
    ASSERT_TRUE(DlgIsUp(MakeControlId(72, 0, 0))) << testing::PrintToString(BoxTexts());
  }

  // The first geometry of the frame, picked and opened as Object Details
  // opens it.
  GeomRecord_s *OpenPickedGeom(const std::string &Attach) {
    Play(Attach);
    // This takes the head of the list, so it is the attached geometry only while the frame has no
    // others.
    GeomRecord_s *geom = CurFrame->GeomList;
    EXPECT_TRUE(geom);
    OpenPicked(PickObject_Geom, geom, 72);
    return geom;
  }

  static int GeomCount() {
    int n = 0;
    // The list may be a ring, so the walk ends on returning to the first record or on a null link.
    // The limit of 100 keeps damaged links from looping forever.
    if (const GeomRecord_s *first = CurFrame->GeomList) {
      const GeomRecord_s *g = first;
      do {
        n++;
        g = g->Next;
      } while (g && g != first && n < 100);
    }
    return n;
  }

  static double Size(const GeomRecord_s *G, bool X) {
    // The first value holds the size: width or height for a rectangle, the radius for a circle
    // when X is asked for.
    return GetFieldDataValue(X ? G->GeomData.XGeomData : G->GeomData.YGeomData, 0);
  }
};

TEST_F(GeomDialogTest, PlaceRefusesAZeroWidthAndCloseAttachesTheTypedRectangle) {
  OpenForTool(Mouse_Rectangle);
  EXPECT_TRUE(Geom().Enabled(PlaceButton));
  // Recording covers the refused Place as well as the Close, so the single attach command checked
  // at the end shows that the refusal recorded nothing.
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Geom().Type(XDimensionField, "0");
  Geom().Type(YDimensionField, "1");
  Geom().Click(PlaceButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "The geometry was not added because one of its dimensions is 0."});
  EXPECT_EQ(GeomCount(), 0);

  Geom().Type(XDimensionField, "2");
  Geom().Type(YDimensionField, "1");
  Geom().Click(XField);
  Geom().Screenshot("geometry-rectangle");
  // Place never succeeded here, so it is Close itself that attaches the rectangle of 2 by 1.
  Geom().Click(win::IDOK);
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_FALSE(DlgExists(MakeControlId(72, 0, 0)));
  ASSERT_EQ(GeomCount(), 1);
  EXPECT_EQ(CurFrame->GeomList->GeomType, GeomForm_Rectangle);
  EXPECT_DOUBLE_EQ(Size(CurFrame->GeomList, true), 2.0);
  EXPECT_DOUBLE_EQ(Size(CurFrame->GeomList, false), 1.0);
  EXPECT_EQ(Count(RecordedText(), "$!ATTACHGEOM"), 1) << RecordedText();
}

TEST_F(GeomDialogTest, TheSizeFieldsFollowAShapeDraggedOut) {
  OpenForTool(Mouse_Rectangle);
  EXPECT_EQ(Geom().Text(XDimensionField), "0");
  win::testing::Driver area(WorkAreaWindow());
  area.MousePress(400, 300);
  for (int step = 1; step <= 3; step++)
    area.MouseDrag(400 + 30 * step, 300 + 20 * step);
  // Read before the button is released, so the fields must follow the drag itself and not just the
  // finished shape.
  EXPECT_NE(Geom().Text(XDimensionField), "0");
  EXPECT_NE(Geom().Text(YDimensionField), "0");
  // The release is at the last drag point: 400 + 3 x 30 = 490 and 300 + 3 x 20 = 360.
  area.MouseRelease(490, 360);
  EXPECT_EQ(GeomCount(), 1);
}

TEST_F(GeomDialogTest, InThePolylineToolPlaceIsOffAndTheArrowheadWaitsForAnEnd) {
  OpenForTool(Mouse_Polyline);
  EXPECT_FALSE(Geom().Enabled(PlaceButton));
  EXPECT_TRUE(win::IsWindowVisible(Geom().Item(StartCheck)));
  EXPECT_FALSE(win::IsWindowVisible(Geom().Item(RadiusField)));
  EXPECT_FALSE(Geom().Enabled(ArrowSizeCombo));
  // An arrowhead size has meaning only once an end is chosen, so ticking the start end enables the
  // combo.
  Geom().Click(StartCheck);
  EXPECT_TRUE(Geom().Enabled(ArrowSizeCombo));
  EXPECT_EQ(GlobalStyle.DefaultGeom.ArrowheadAttachment, 1) << "ATBEGINNING";
  Geom().Screenshot("geometry-polyline");
  // No point was drawn, so Close has nothing to attach, unlike a rectangle with a typed size.
  Geom().Click(win::IDOK);
  EXPECT_EQ(GeomCount(), 0);
}

TEST_F(GeomDialogTest, ClosingAPickedRectangleOfZeroWidthIsRefused) {
  GeomRecord_s *geom =
      OpenPickedGeom("$!ATTACHGEOM GEOMTYPE = RECTANGLE XYZPOS {X = 1 Y = 0.5}\nRAWDATA\n1 0.5\n");
  Geom().Type(XDimensionField, "0");
  Geom().Click(XField);
  // The zero is accepted by the field and reaches the geometry at once; the refusal comes only
  // when closing.
  EXPECT_DOUBLE_EQ(Size(geom, true), 0.0);
  Geom().Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Geometry has zero as one of its dimensions."});
  EXPECT_TRUE(DlgIsUp(MakeControlId(72, 0, 0)));
}

TEST_F(GeomDialogTest, CancelRestoresTheRadiusOfAPickedCircle) {
  GeomRecord_s *geom =
      OpenPickedGeom("$!ATTACHGEOM GEOMTYPE = CIRCLE XYZPOS {X = 1 Y = 0.5} COLOR = RED\n"
                     "RAWDATA\n0.5\n");
  EXPECT_EQ(Geom().Text(RadiusField), "0.5");
  Geom().Type(RadiusField, "0.75");
  Geom().Click(XField);
  // Edits go straight to the picked record, which is why Cancel has to put the old radius back.
  EXPECT_DOUBLE_EQ(Size(geom, true), 0.75);
  Geom().Screenshot("geometry-circle");
  Geom().Click(CancelButton);
  EXPECT_FALSE(DlgExists(MakeControlId(72, 0, 0)));
  EXPECT_DOUBLE_EQ(Size(geom, true), 0.5);
  EXPECT_EQ(geom->Color, 1);
}

TEST_F(GeomDialogTest, CancelKeepsTheListLinksMadeWhileTheDialogWasUp) {
  GeomRecord_s *geom = OpenPickedGeom("$!ATTACHGEOM GEOMTYPE = CIRCLE XYZPOS {X = 1 Y = 0.5}\n"
                                      "RAWDATA\n0.4\n");
  // The second circle is linked in while the dialog is open, so the first record's links differ
  // from those it had at opening.
  Play("$!ATTACHGEOM GEOMTYPE = CIRCLE XYZPOS {X = 2 Y = 0.5}\nRAWDATA\n0.3\n");
  ASSERT_EQ(GeomCount(), 2);
  Geom().Click(CancelButton);
  EXPECT_EQ(GeomCount(), 2);
  EXPECT_EQ(CurFrame->GeomList, geom);
  // A lone record in a ring points to itself. If Cancel restored the old links with the old
  // values, the second circle would drop out of the list.
  EXPECT_NE(geom->Next, geom);
}

TEST_F(GeomDialogTest, ALaunchThatOpensNothingHoldsNoLock) {
  struct Case {
    const char *Name;
    void (*Launch)();
    void (*Drop)();
  };
  // The lambdas capture nothing, so they convert to the plain function pointers that the table
  // holds.
  const Case cases[] = {{"geometry", [] { LaunchGeomDialog(false); }, DropGeomDialog},
                        {"text", [] { LaunchTextDialog(false); }, DropTextDialog}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t before = LockCount;
    // While the interface is suspended the launch opens no dialog. A lock taken before that is
    // found out would never be released, as no dialog would be there to drop.
    SetInterfaceSuspended(true);
    c.Launch();
    SetInterfaceSuspended(false);
    EXPECT_EQ(LockCount, before);
    c.Launch();
    EXPECT_EQ(LockCount, before + 1) << "the open dialog holds the lock";
    c.Drop();
    // Dropping the dialog gives back exactly the one lock it took, so the next case starts from
    // the same count.
    EXPECT_EQ(LockCount, before);
  }
}

} // namespace geomdlgtest
} // namespace

// What the work area shows after an action is what Redraw All draws from
// the same state: the engine started in the test process as the host starts
// it, on the headless display; each row of the table is one action (a macro
// fragment, a menu command with its dialog, a mouse edit through the work
// area's window messages) followed by the redraw that the action itself
// makes (or the frame redraw a user asks for after a style command). The
// work area's window and a raster export of the whole work area are then
// compared, pixel for pixel and byte for byte, with those after
// $!REDRAWALL; an action whose own drawing is a quick one leaves Redraw lit
// and is compared with $!REDRAWALL DOFULLDRAWING = NO. A row that differs
// keeps both pictures in the build folder's screenshots
// (redraw-<row>-action.png and redraw-<row>-redrawall.png).
#include "StartedWorkArea.h"

#include "engine/addonapi/ZynAddOn.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/view/ThreeDView.h"
#include "platform/win/Clipboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace redrawtable {

// Rows print as their names.
void PrintTo(const struct Row &R, std::ostream *Out);

class StartedWorkArea;
using Act_f = std::function<void(StartedWorkArea &)>;

// How the action draws what it changed.
enum class Drawing { Full, Quick };

struct Row {
  const char *Name;
  // Run first, its picture not compared.
  const char *Setup;
  // The action with its own redraw.
  Act_f Act;
  Drawing Drawn = Drawing::Full;
};

void PrintTo(const Row &R, std::ostream *Out) {
  *Out << R.Name;
}

// The row's action and its redraw, then the work area against Redraw All's.
void CheckRow(StartedWorkArea &T, const Row &R) {
  if (*R.Setup)
    T.Play(std::string(R.Setup) + "$!REDRAWALL\n");
  R.Act(T);
  const bool quick = R.Drawn == Drawing::Quick;
  if (quick) {
    EXPECT_TRUE(RedrawLit());
  }
  const Screen action = T.Take("action");
  T.Play(quick ? "$!REDRAWALL DOFULLDRAWING = NO\n" : "$!REDRAWALL\n");
  const Screen all = T.Take("redrawall");
  const Difference d = Compare(action, all);
  EXPECT_EQ(d.Count, 0) << "in " << d.Left << "," << d.Top << " - " << d.Right << "," << d.Bottom;
  EXPECT_TRUE(action.Export == all.Export) << "the exported work area differs";
  if (d.Count != 0 || action.Export != all.Export) {
    StartedWorkArea::Keep(action, std::string("redraw-") + R.Name + "-action");
    StartedWorkArea::Keep(all, std::string("redraw-") + R.Name + "-redrawall");
  }
}

// A pick at the frame point (percent of the frame) and the pick operation
// Operation ("SHIFT X = 0.5 Y = 0.3") on it.
Act_f PickAt(double X, double Y, const char *Operation) {
  return [=](StartedWorkArea &T) {
    T.PickAtFramePercent(X, Y);
    T.Play(std::string("$!PICK ") + Operation + "\n");
  };
}

// A macro fragment as the action.
Act_f Macro(const char *Text) {
  return [Text](StartedWorkArea &T) { T.Play(Text); };
}

constexpr unsigned LoadDataFileItem = 3157;

// A 2D frame of the grid with a text, a rectangle of thin and one of thick
// lines and a contour legend that sticks out of the frame's top right.
constexpr const char *Annotated =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
    "$!GLOBALCONTOUR LEGEND{SHOW = YES XYPOS{X = 99 Y = 99} BOX{BOXTYPE = FILLED}}\n"
    "$!ATTACHTEXT XYPOS {X = 40 Y = 50} TEXT = 'Move me'\n"
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS {X = 20 Y = 20} "
    "RAWDATA\n10 10\n"
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS {X = 60 Y = 20} "
    "LINETHICKNESS = 0.4 RAWDATA\n10 10\n";

// A paper zoom with the zoom tool: a drag with Shift over the middle of the
// work area.
void PaperZoomByMouse(StartedWorkArea &T) {
  SetMouseMode(Mouse_Zoom);
  win::RECT r{};
  win::GetClientRect(WorkAreaWindow(), &r);
  T.WorkArea().MouseDragPath(r.right / 3, r.bottom / 3, r.right * 3 / 4, r.bottom * 3 / 4, 4,
                             {.Shift = true});
}

// File > Load Data File on a frame that shows a data set: the question's
// default (replace and reset the style), then the file.
void LoadDataFileByMenu(StartedWorkArea &T) {
  T.ChooseMenuCommand(LoadDataFileItem);
  T.Session->OnModal([](win::testing::Driver &D) {
    D.Type(win::IDC_FILE_NAME, "grid.dat");
    D.Click(win::IDOK);
  });
  T.Dialog(98).Click(win::IDOK);
}

constexpr unsigned AddTextItem = 3251;
constexpr int TextDialogNumber = 151, TextStringField = 4963;

// Style > Add Text, a click on the frame, the text typed key by key into the
// Text dialog (Greek and Math characters among them) and Close.
void TextByDialog(StartedWorkArea &T) {
  T.ChooseMenuCommand(AddTextItem);
  const win::POINT at = T.PaperToPixel(3.0, 3.0);
  T.WorkArea().MouseClick(at.x, at.y);
  win::testing::Driver text = T.Dialog(TextDialogNumber);
  win::HWND field = text.Item(TextStringField);
  win::SetFocus(field);
  for (char c : std::string("T1 ~a `b ~b end"))
    win::SendMessage(field, win::WM_CHAR, static_cast<unsigned char>(c), 1);
  win::PumpPending();
  text.Click(win::IDOK);
}

// The legend that sticks out of the frame dragged with the mouse in the
// select mode: a click picks it, a drag from its middle moves it.
void LegendDraggedByMouse(StartedWorkArea &T) {
  SetMouseMode(Mouse_Select);
  SetupFrameTransform();
  ScreenBox_s box;
  ASSERT_TRUE(LegendOnScreen(6, &box));
  const int x = int((box.Left + box.Right) / 2), y = int((box.Top + box.Bottom) / 2);
  const XY_s before = CurFrame->GlobalContour.Legend.XYPos;
  T.WorkArea().MouseMove(x, y);
  T.WorkArea().MouseClick(x, y);
  T.WorkArea().MouseMove(x, y);
  T.WorkArea().MouseDragPath(x, y, x - 150, y + 100);
  EXPECT_LT(CurFrame->GlobalContour.Legend.XYPos.X, before.X) << "the legend did not move";
}

// The sidebar's frame-mode button of Mode (3D, 2D, XY, Sketch from the
// left) clicked.
Act_f FrameModeButton(FrameMode_e Mode) {
  return [Mode](StartedWorkArea &) {
    ASSERT_TRUE(SidebarDialogBar) << "no sidebar";
    constexpr int FrameModeButtons = 3340;
    win::testing::Driver(SidebarDialogBar->Window())
        .ClickToolButton(FrameModeButtons, int(Mode) - int(Frame_ThreeD));
  };
}

// A frame dragged out with the create-frame tool beside the current one,
// which overlaps it at a corner.
void FrameByTool(StartedWorkArea &T) {
  SetMouseMode(Mouse_CreateFrame);
  const win::POINT from = T.PaperToPixel(6.0, 4.5), to = T.PaperToPixel(9.5, 7.5);
  T.WorkArea().MouseDragPath(from.x, from.y, to.x, to.y);
  EXPECT_EQ(FrameStackTop, 1) << "no frame was made";
}

// Two frames apart: the first, a 2D plot of the grid at the paper's left,
// under a second, empty one at its right.
constexpr const char *TwoFramesApart =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 4.5 HEIGHT = 3.5\n"
    "$!CREATENEWFRAME XYPOS {X = 5.5 Y = 4} WIDTH = 4.5 HEIGHT = 3.5\n";
// The same with the second frame over the first one's lower right part.
constexpr const char *TwoFramesOverlapping =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 4\n"
    "$!CREATENEWFRAME XYPOS {X = 4 Y = 3} WIDTH = 5 HEIGHT = 4\n";

// A click in the select mode on the frame below brings it to the top.
void FramePoppedByClick(StartedWorkArea &T) {
  SetMouseMode(Mouse_Select);
  const win::POINT at = T.PaperToPixel(1.5, 2.0);
  T.WorkArea().MouseMove(at.x, at.y);
  T.WorkArea().MouseClick(at.x, at.y);
  ASSERT_NE(CurFrame, nullptr);
  EXPECT_NE(CurFrame->DataSet, nullptr) << "the frame below did not come to the top";
}

// A 2D plot of the grid in a transparent frame, over the paper's grid.
constexpr const char *TransparentFrame = "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                                         "$!FRAMELAYOUT ISTRANSPARENT = YES\n";
// A transparent frame with a plot of its own over the lower right part of
// another frame's plot.
constexpr const char *TransparentOverAFrame =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 4\n"
    "$!CREATENEWFRAME XYPOS {X = 3 Y = 2.5} WIDTH = 5 HEIGHT = 4\n"
    "$!READDATASET '\"other.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMELAYOUT ISTRANSPARENT = YES\n";
// A narrower X range of the grid's plot, alone and with the frame's redraw.
constexpr const char *NarrowerXRange = "$!TWODAXIS XDETAIL{RANGEMIN = 1 RANGEMAX = 1.6}\n";
constexpr const char *NarrowerXRangeRedrawn =
    "$!TWODAXIS XDETAIL{RANGEMIN = 1 RANGEMAX = 1.6}\n$!REDRAW\n";
// A plot of the grid at the paper's left under a frame that reaches off the
// paper's right and bottom edges, over the paper's grid.
constexpr const char *FrameOffThePaper =
    "$!PAPER SHOWGRID = YES\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 4\n"
    "$!CREATENEWFRAME XYPOS {X = 4 Y = 3} WIDTH = 9 HEIGHT = 7\n";

// A drag of the mouse tool Mode across the middle of the current frame's
// grid area.
Act_f DragAcrossTheFrame(MouseMode_e Mode) {
  return [Mode](StartedWorkArea &T) {
    SetMouseMode(Mode);
    SetupFrameTransform();
    const int x = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 0.35)));
    const int y = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.35)));
    const int x2 = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 0.65)));
    const int y2 = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.6)));
    T.WorkArea().MouseMove(x, y);
    T.WorkArea().MouseDragPath(x, y, x2, y2);
  };
}

// A style command that leaves Redraw lit, then the lit button clicked.
Act_f RedrawButtonAfter(const char *Text) {
  return [Text](StartedWorkArea &T) {
    T.Play(Text);
    ASSERT_TRUE(RedrawLit());
    constexpr int RedrawButton = 3366;
    win::testing::Driver(SidebarDialogBar->Window()).Click(RedrawButton);
  };
}

constexpr unsigned DeleteFrameItem = 3308, EditFrameItem = 3301;

// Frame > Edit Current Frame: a smaller width and height typed, each taken
// when its field is left.
void FrameShrunkByDialog(StartedWorkArea &T) {
  T.ChooseMenuCommand(EditFrameItem);
  win::testing::Driver edit = T.Dialog(71);
  constexpr int LeftField = 1936, WidthField = 1940, HeightField = 1942;
  edit.Type(WidthField, "3");
  edit.Click(LeftField);
  edit.Type(HeightField, "2");
  edit.Click(LeftField);
  EXPECT_DOUBLE_EQ(CurFrame->FrameLayout.Position.X2 - CurFrame->FrameLayout.Position.X1, 3.0);
  edit.Click(win::IDOK); // Close
}

// A text and a rectangle in a transparent frame with a plot over the lower
// right part of another frame's plot, the text picked.
constexpr const char *TransparentOverAFrameAnnotated =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 4\n"
    "$!CREATENEWFRAME XYPOS {X = 3 Y = 2.5} WIDTH = 5 HEIGHT = 4\n"
    "$!READDATASET '\"other.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMELAYOUT ISTRANSPARENT = YES\n"
    "$!ATTACHTEXT XYPOS {X = 20 Y = 70} TEXTSHAPE {HEIGHT = 30} TEXT = 'Gone'\n"
    "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS {X = 15 Y = 55} "
    "RAWDATA\n20 20\n";

// The picked text or rectangle of TransparentOverAFrameAnnotated deleted by
// Operation: a macro's $!PICK, the Delete key in the work area or Edit >
// Clear (each of the last two asks first, and the test answers Yes).
enum class Deletion { PickClear, PickCut, DeleteKey, ClearMenu };
Act_f DeletedInTheTransparentFrame(double X, double Y, Deletion How) {
  return [=](StartedWorkArea &T) {
    T.PickAtFramePercent(X, Y);
    ASSERT_EQ(NumPickObjects, 1) << "nothing picked";
    constexpr unsigned ClearItem = 3188;
    switch (How) {
    case Deletion::PickClear:
      T.Play("$!PICK CLEAR\n");
      break;
    case Deletion::PickCut:
      T.Play("$!PICK CUT\n");
      break;
    case Deletion::DeleteKey:
      SetMouseMode(Mouse_Select);
      T.WorkArea().PressKey(win::VK_DELETE);
      break;
    case Deletion::ClearMenu:
      T.ChooseMenuCommand(ClearItem);
      break;
    }
    EXPECT_EQ(NumPickObjects, 0) << "the object was not deleted";
  };
}

// A plot of the grid at the left, a transparent frame with a plot of its
// own over its lower right part, and on top a third frame apart from both:
// deleting the top frame brings the transparent one to the top.
constexpr const char *TransparentFrameUnderAFrameApart =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
    "$!FRAMELAYOUT XYPOS {X = 0.5 Y = 0.5} WIDTH = 5 HEIGHT = 4\n"
    "$!CREATENEWFRAME XYPOS {X = 3 Y = 2.5} WIDTH = 5 HEIGHT = 4\n"
    "$!READDATASET '\"other.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMELAYOUT ISTRANSPARENT = YES\n"
    "$!CREATENEWFRAME XYPOS {X = 8.5 Y = 6.7} WIDTH = 2 HEIGHT = 1.5\n";

// A transparent frame with a plot whose right edge touches the left edge of
// an opaque frame with a plot of its own, and the same with the two kinds
// exchanged; the transparent frame is the current one.
constexpr const char *TransparentFrameBesideAFrame =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMELAYOUT XYPOS {X = 5 Y = 0.5} WIDTH = 4.5 HEIGHT = 3.5\n"
    "$!CREATENEWFRAME XYPOS {X = 0.5 Y = 0.5} WIDTH = 4.5 HEIGHT = 3.5\n"
    "$!READDATASET '\"other.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMELAYOUT ISTRANSPARENT = YES\n";
constexpr const char *OpaqueFrameBesideATransparentFrame =
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMELAYOUT XYPOS {X = 5 Y = 0.5} WIDTH = 4.5 HEIGHT = 3.5 ISTRANSPARENT = YES\n"
    "$!CREATENEWFRAME XYPOS {X = 0.5 Y = 0.5} WIDTH = 4.5 HEIGHT = 3.5\n"
    "$!READDATASET '\"other.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!FRAMECONTROL POP FRAME = 1\n";

// The current frame's view moved by an add-on.
void TranslatedByAnAddOn(StartedWorkArea &) {
  ZynUtilLockOn();
  EXPECT_TRUE(ZynUtilViewTranslate(10, 5));
  ZynUtilLockOff();
}

// The first text or geometry of the current frame deleted by an add-on.
void TextDeletedByAnAddOn(StartedWorkArea &) {
  ZynUtilLockOn();
  ZynUtilTextDelete(ZynUtilTextGetBase());
  const int32_t Left = ZynUtilTextGetBase();
  ZynUtilLockOff();
  EXPECT_EQ(Left, 0) << "the text was not deleted";
}
void GeomDeletedByAnAddOn(StartedWorkArea &) {
  ZynUtilLockOn();
  ZynUtilGeomDelete(ZynUtilGeomGetBase());
  const int32_t Left = ZynUtilGeomGetBase();
  ZynUtilLockOff();
  EXPECT_EQ(Left, 0) << "the geometry was not deleted";
}

const Row Rows[] = {
    {"TextByDialog", Annotated, TextByDialog},
    {"LegendDraggedByMouse", Annotated, LegendDraggedByMouse},
    {"TransparentFrameRedraw",
     "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
     "$!FRAMELAYOUT ISTRANSPARENT = YES\n",
     Macro("$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n$!REDRAW\n")},
    {"LoadDataFileMenu", "", LoadDataFileByMenu},
    {"TextMoved", Annotated, PickAt(41, 51, "SHIFT X = 0.7 Y = 0.4")},
    {"ThinRectangleMoved", Annotated, PickAt(25, 20, "SHIFT X = 0.5 Y = -0.3")},
    {"ThickRectangleMoved", Annotated, PickAt(65, 20, "SHIFT X = 0.5 Y = -0.3")},
    {"LegendMoved", Annotated,
     [](StartedWorkArea &T) {
       T.PickContourLegend();
       T.Play("$!PICK SHIFT X = -1.5 Y = 1\n");
     }},
    {"TextPickedAndDeleted", Annotated, PickAt(41, 51, "CLEAR")},
    {"FrameMoved", Annotated, PickAt(30, 0, "SHIFT X = 0.5 Y = 0.3")},
    {"FrameResized", Annotated, PickAt(30, 0, "SHIFT X = -1 Y = -1 POINTERSTYLE = LOWERRIGHT")},
    {"PaperZoom", Annotated, PaperZoomByMouse},
    {"ReadNew", "", Macro("$!READDATASET '\"grid.dat\"'\n")},
    {"ReadNewInitialTwoD", "", Macro("$!READDATASET '\"grid.dat\"' INITIALFRAMEMODE = TWOD\n")},
    {"ReadAppend", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n",
     Macro("$!READDATASET '\"more.dat\"' READDATAOPTION = APPEND\n$!REDRAW\n")},
    {"ReadReplace", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n",
     Macro("$!READDATASET '\"other.dat\"' READDATAOPTION = REPLACE\n")},
    {"FrameMode", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = XY\n", Macro("$!FRAMEMODE = TWOD\n"),
     Drawing::Quick},
    {"FrameModeBySidebar", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = XY\n",
     FrameModeButton(Frame_TwoD), Drawing::Quick},
    {"XYFrameModeBySidebar", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n",
     FrameModeButton(Frame_XY), Drawing::Quick},
    {"PaperZoomByMacro", Annotated, Macro("$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n")},
    {"PaperZoomAndFrameRedrawByMacro", Annotated,
     Macro("$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n$!REDRAW\n")},
    {"FrameByTool", Annotated, FrameByTool},
    {"FramePoppedApart", TwoFramesApart, Macro("$!FRAMECONTROL POP FRAME = 1\n")},
    {"FramePoppedOverlapping", TwoFramesOverlapping, Macro("$!FRAMECONTROL POP FRAME = 1\n")},
    {"FramePoppedByClick", TwoFramesApart, FramePoppedByClick},
    {"FramePushedApart", TwoFramesApart, Macro("$!FRAMECONTROL PUSHTOP\n")},
    {"FramePushedOverlapping", TwoFramesOverlapping, Macro("$!FRAMECONTROL PUSH FRAME = 2\n")},
    {"ThreeDFrameMode", "", Macro("$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n")},
    {"ThreeDFrameModeFromTwoD", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n",
     Macro("$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = TWOD\n$!FRAMEMODE = THREED\n"),
     Drawing::Quick},
    {"ThreeDReadNew", "$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n",
     Macro("$!READDATASET '\"bigbox.dat\"'\n")},
    {"ThreeDRotated", "$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n",
     Macro("$!GLOBALTHREED PSIANGLE = 30\n$!REDRAW\n")},
    {"ZoneActivation",
     "$!READDATASET '\"grid.dat\"'\n$!READDATASET '\"more.dat\"' READDATAOPTION = APPEND\n"
     "$!FRAMEMODE = TWOD\n",
     Macro("$!ACTIVEFIELDZONES = [2]\n$!REDRAW\n")},
    {"MapActivation",
     "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n$!CREATEXYMAP\n$!XYMAP [2] ASSIGN{YAXISVAR = "
     "3}\n"
     "$!ACTIVEXYMAPS = [1-2]\n",
     Macro("$!ACTIVEXYMAPS = [2]\n$!REDRAW\n")},
    {"XYMapToANewAxis",
     "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n$!CREATEXYMAP\n$!XYMAP [2] ASSIGN{YAXISVAR = "
     "3}\n"
     "$!ACTIVEXYMAPS = [1-2]\n",
     Macro("$!XYMAP [2] ASSIGN{YAXIS = 2}\n$!REDRAW\n")},
    {"ValueBlanking",
     "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
     "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n",
     Macro("$!BLANKING VALUE{INCLUDE = YES VAR = 3 VALUECUTOFF = 4 CUTBELOW = YES}\n$!REDRAW\n")},
    {"TransparentFrameNarrowed", TransparentFrame, Macro(NarrowerXRangeRedrawn)},
    {"TransparentFrameWithoutPaperNarrowed",
     "$!PAPER SHOWPAPER = NO\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
     "$!FRAMELAYOUT ISTRANSPARENT = YES\n",
     Macro(NarrowerXRangeRedrawn)},
    {"TransparentFrameOverAFrameNarrowed", TransparentOverAFrame,
     Macro("$!TWODAXIS XDETAIL{RANGEMIN = 0.5 RANGEMAX = 1.6}\n$!REDRAW\n")},
    {"TransparentFrameZoomedByMouse", TransparentFrame, DragAcrossTheFrame(Mouse_Zoom)},
    {"TransparentFrameTranslatedByMouse", TransparentFrame, DragAcrossTheFrame(Mouse_Translate)},
    {"TransparentFrameOverAFrameTranslatedByMouse", TransparentOverAFrame,
     DragAcrossTheFrame(Mouse_Translate)},
    {"TransparentFrameModeBySidebar",
     "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = XY\n$!FRAMELAYOUT ISTRANSPARENT = YES\n",
     FrameModeButton(Frame_TwoD), Drawing::Quick},
    {"TransparentFrameRedrawButton", TransparentFrame, RedrawButtonAfter(NarrowerXRange)},
    {"FrameOffThePaperDeleted", FrameOffThePaper, Macro("$!FRAMECONTROL DELETETOP\n")},
    {"FrameOffThePaperDeletedByMenu", FrameOffThePaper,
     [](StartedWorkArea &T) { T.ChooseMenuCommand(DeleteFrameItem); }},
    {"FrameOffThePaperShrunkByDialog", FrameOffThePaper, FrameShrunkByDialog},
    {"TextClearedInATransparentFrame", TransparentOverAFrameAnnotated,
     DeletedInTheTransparentFrame(21, 71, Deletion::PickClear)},
    {"TextCutInATransparentFrame", TransparentOverAFrameAnnotated,
     DeletedInTheTransparentFrame(21, 71, Deletion::PickCut)},
    {"RectangleDeletedByKeyInATransparentFrame", TransparentOverAFrameAnnotated,
     DeletedInTheTransparentFrame(25, 55, Deletion::DeleteKey)},
    {"TextClearedByMenuInATransparentFrame", TransparentOverAFrameAnnotated,
     DeletedInTheTransparentFrame(21, 71, Deletion::ClearMenu)},
    {"TextDeletedByAnAddOn", Annotated, TextDeletedByAnAddOn},
    {"TextDeletedByAnAddOnInATransparentFrame", TransparentOverAFrameAnnotated,
     TextDeletedByAnAddOn},
    {"RectangleDeletedByAnAddOnInATransparentFrame", TransparentOverAFrameAnnotated,
     GeomDeletedByAnAddOn},
    {"FrameOverATransparentFrameDeleted", TransparentFrameUnderAFrameApart,
     Macro("$!FRAMECONTROL DELETETOP\n")},
    {"FrameOverATransparentFrameDeletedByMenu", TransparentFrameUnderAFrameApart,
     [](StartedWorkArea &T) { T.ChooseMenuCommand(DeleteFrameItem); }},
    {"TransparentFrameBesideAFrameZoomedByMouse", TransparentFrameBesideAFrame,
     DragAcrossTheFrame(Mouse_Zoom)},
    {"TransparentFrameBesideAFrameTranslatedByMouse", TransparentFrameBesideAFrame,
     DragAcrossTheFrame(Mouse_Translate)},
    {"TransparentFrameBesideAFrameFitted", TransparentFrameBesideAFrame,
     Macro("$!VIEW ZOOM X1 = 1 Y1 = 1 X2 = 3 Y2 = 3\n$!VIEW FIT\n")},
    {"FrameBesideATransparentFrameTranslatedByMouse", OpaqueFrameBesideATransparentFrame,
     DragAcrossTheFrame(Mouse_Translate)},
    {"ViewTranslatedByMacro", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n",
     Macro("$!VIEW TRANSLATE X = 10 Y = 5\n")},
    {"ThreeDViewTranslatedByMacro", "$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n",
     Macro("$!VIEW TRANSLATE X = -10 Y = 5\n")},
    {"ViewTranslatedByAnAddOn", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n",
     TranslatedByAnAddOn},
};

// The rows on one start of the engine: before each row the page is again
// the one frame of the start with its data, in the global settings and the
// mouse mode of the start.
TEST_F(StartedWorkArea, EachActionShowsWhatRedrawAllDraws) {
  const GlobalStyleKept started;
  const int32_t startMode = CurrentMouseMode;
  for (const Row &row : Rows) {
    SCOPED_TRACE(row.Name);
    started.Restore();
    SetMouseMode(MouseMode_e(startMode));
    Play("$!NEWLAYOUT\n$!READDATASET '\"heads.dat\"'\n$!REDRAWALL\n");
    CheckRow(*this, row);
  }
}

} // namespace redrawtable

namespace redrawtable {

constexpr const char *TwoXYMaps = "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n$!CREATEXYMAP\n"
                                  "$!XYMAP [2] ASSIGN{YAXISVAR = 3}\n$!ACTIVEXYMAPS = [1-2]\n"
                                  "$!REDRAWALL\n";

// A map moved to a Y axis that no active map used shows its data there:
// the axis is fitted to the map's values (10 to 20), and the views saved
// before keep that range, so going back a view does not bring back 0 to 1.
TEST_F(StartedWorkArea, AnXYMapMovedToANewAxisFitsThatAxisToItsData) {
  Play(TwoXYMaps);
  const AxisDetail_s &y2 = CurFrame->XYAxes.YDetail[1];
  ASSERT_EQ(y2.RangeMin, 0.0);
  ASSERT_EQ(y2.RangeMax, 1.0);
  Play("$!XYMAP [2] ASSIGN{YAXIS = 2}\n$!REDRAW\n");
  EXPECT_LE(y2.RangeMin, 10.0);
  EXPECT_GE(y2.RangeMin, 5.0);
  EXPECT_GE(y2.RangeMax, 20.0);
  EXPECT_LE(y2.RangeMax, 25.0);
  const double min = y2.RangeMin, max = y2.RangeMax;
  Play("$!VIEW LAST\n");
  EXPECT_EQ(y2.RangeMin, min);
  EXPECT_EQ(y2.RangeMax, max);
  // An inactive map moved to a third axis leaves that axis's range alone:
  // there are no data shown on it to fit to.
  Play("$!ACTIVEXYMAPS = [1]\n$!XYMAP [2] ASSIGN{YAXIS = 3}\n$!REDRAW\n");
  EXPECT_EQ(CurFrame->XYAxes.YDetail[2].RangeMin, 0.0);
  EXPECT_EQ(CurFrame->XYAxes.YDetail[2].RangeMax, 1.0);
}

// A stylesheet sets the positions of its axes itself: an axis it puts
// where another axis lies stays there.
TEST_F(StartedWorkArea, AStylesheetPlacesTheXYAxesItUses) {
  Play(TwoXYMaps);
  const double y1 = CurFrame->XYAxes.YDetail[0].AxisPosition;
  WriteText(Root / "axes.sty", "#!MC 750\n$!XYAXIS YDETAIL 2 {AXISPOSITION = " +
                                   std::to_string(100 * y1) + "}\n$!XYMAP [2] ASSIGN{YAXIS = 2}\n");
  Play("$!READSTYLESHEET \"axes.sty\" MERGE = YES\n");
  EXPECT_DOUBLE_EQ(CurFrame->XYAxes.YDetail[1].AxisPosition, y1);
  EXPECT_GT(CurFrame->XYAxes.YDetail[1].RangeMax, 1.0) << "the range is fitted all the same";
}

// A drag of the translate tool recorded and the record played back on the
// frame as it was before the drag: the view moves as the drag moved it, and
// the work area shows it as Redraw All draws it, with Redraw not lit.
TEST_F(StartedWorkArea, ARecordedTranslateDragPlaysBackOnTheScreen) {
  const std::string page = "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                           "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
                           "$!REDRAWALL\n";
  Play(page);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  DragAcrossTheFrame(Mouse_Translate)(*this);
  ASSERT_TRUE(EndMacroRecording(false));
  const AxisDetail_s dragged = CurFrame->TwoDAxes.XDetail[0];
  ASSERT_NE(RecordedText().find("$!VIEW TRANSLATE"), std::string::npos) << RecordedText();
  Play(page);
  ASSERT_NE(CurFrame->TwoDAxes.XDetail[0].RangeMin, dragged.RangeMin);
  ASSERT_TRUE(Action_RunMacro(RecordFile.c_str())) << testing::PrintToString(BoxTexts());
  // The record holds 12 significant digits.
  EXPECT_NEAR(CurFrame->TwoDAxes.XDetail[0].RangeMin, dragged.RangeMin,
              1e-9 * (dragged.RangeMax - dragged.RangeMin));
  EXPECT_FALSE(RedrawLit());
  const Screen played = Take("played", false);
  Play("$!REDRAWALL\n");
  const Difference d = Compare(played, Take("redrawall", false));
  EXPECT_EQ(d.Count, 0) << "in " << d.Left << "," << d.Top << " - " << d.Right << "," << d.Bottom;
}

// What leaves the program is the page as it is now, also right after a
// command that left Redraw lit (the contours switched on): Edit > Copy
// Layout to Clipboard gives other programs the page, not the screen's
// picture, and a TIFF export and an EPS file's preview, which are read from
// the screen, draw the change there first. Each holds the change and is
// what it is after Redraw All.
TEST_F(StartedWorkArea, OutputsHoldThePageAsItIsNow) {
  const auto exported = [this](const char *Word, const char *File) {
    return [this, Word, File] {
      Play(std::string("$!EXPORTSETUP EXPORTFORMAT = ") + Word + "\n$!EXPORTSETUP EXPORTFNAME = '" +
           (Root / File).string() + "'\n$!EXPORT\n");
      std::ifstream in(Root / File, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
  };
  struct Output {
    const char *Name;
    std::function<std::string()> Take;
  };
  const Output outputs[] = {
      {"Copy Layout to Clipboard",
       [this] {
         win::ResetClipboard();
         ChooseMenuCommand(CopyLayoutItem);
         return win::GetClipboardPicturePng().value_or("");
       }},
      {"TIFF", exported("TIFF", "page.tif")},
      {"EPS", exported("EPS", "page.eps")},
  };
  for (const Output &o : outputs) {
    SCOPED_TRACE(o.Name);
    Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!GLOBALCONTOUR VAR = 3\n"
         "$!FIELDLAYERS SHOWCONTOUR = NO\n$!REDRAWALL\n");
    const std::string before = o.Take();
    ASSERT_FALSE(before.empty()) << "nothing came out";
    Play("$!FIELDLAYERS SHOWCONTOUR = YES\n");
    ASSERT_TRUE(RedrawLit());
    const std::string pending = o.Take();
    Play("$!REDRAWALL\n");
    const std::string redrawn = o.Take();
    EXPECT_TRUE(pending != before) << "the contours are missing";
    EXPECT_TRUE(pending == redrawn) << "it differs from the one after Redraw All";
  }
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  win::ResetClipboard();
}

// The rulers lie beside the paper view: a paper zoom that brings the frame
// over the whole work area leaves them whole, and so does Redraw All after
// it. Nothing of the plot (its red mesh) is on them; their white is.
TEST_F(StartedWorkArea, APaperZoomLeavesTheRulersWhole) {
  Play(std::string(Annotated) + "$!REDRAWALL\n");
  PaperZoomByMouse(*this);
  for (const char *step : {"zoom", "redrawall"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "redrawall")
      Play("$!REDRAWALL\n");
    const Screen s = Take(step);
    const int32_t right = WorkAreaGeometry.UsableRight, bottom = WorkAreaGeometry.UsableBottom;
    ASSERT_LT(right, s.Width);
    ASSERT_LT(bottom, s.Height);
    long red = 0, white = 0;
    for (int y = 0; y < s.Height; ++y)
      for (int x = 0; x < s.Width; ++x) {
        if (x < right && y < bottom)
          continue;
        const gdi::COLORREF c = s.Window[size_t(y) * s.Width + x];
        if (gdi::GetRValue(c) > 150 && gdi::GetGValue(c) < 80 && gdi::GetBValue(c) < 80)
          ++red;
        else if (c == gdi::RGB(255, 255, 255))
          ++white;
      }
    EXPECT_EQ(red, 0) << "the plot reaches into the ruler bands";
    EXPECT_GT(white, (s.Width - right) * (s.Height - bottom)) << "no rulers";
  }
}

// The screen draws texts with the engine's stroke fonts only when the
// interface asks for them, with the device fonts otherwise: the window and
// the raster export both change with the setting.
TEST_F(StartedWorkArea, TheScreenDrawsTextsInTheFontsTheInterfaceAsks) {
  Play("$!ATTACHTEXT XYPOS {X = 20 Y = 50} TEXTSHAPE {HEIGHT = 30} TEXT = 'Stroke or device'\n");
  std::vector<Screen> screens;
  for (const char *strokes : {"YES", "NO"}) {
    Play(std::string("$!INTERFACE USESTROKEFONTSONSCREEN = ") + strokes + "\n$!REDRAWALL\n");
    screens.push_back(Take(std::string("fonts-") + strokes));
  }
  EXPECT_GT(Compare(screens[0], screens[1]).Count, 100);
  EXPECT_NE(screens[0].Export, screens[1].Export);
}

// The pointer over a handle of a picked frame in the select mode shows
// what a drag from there does, and away from the handles the mode's hint
// again.
TEST_F(StartedWorkArea, AHandleUnderThePointerTellsWhatADragDoes) {
  PickAtFramePercent(30, 0);
  ASSERT_EQ(NumPickObjects, 1);
  const ScreenBox_s frame = FrameOnScreen(CurFrame);
  struct Case {
    double X, Y;
    const char *Hint;
  };
  const double middleX = (frame.Left + frame.Right) / 2, middleY = (frame.Top + frame.Bottom) / 2;
  const Case cases[] = {{frame.Left, frame.Top, "Move the upper left corner"},
                        {frame.Right, frame.Bottom, "Move the lower right corner"},
                        {frame.Left, middleY, "Move the left edge"},
                        {middleX, middleY, "Click to Select, Drag to Select Group"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Hint);
    WorkArea().MouseMove(int(std::lround(c.X)), int(std::lround(c.Y)));
    EXPECT_EQ(GetMainWnd()->StatusPaneText(0), c.Hint);
  }
}

// A text picked and dragged in the select mode: while the drag lasts the
// status line shows where its anchor goes, in its frame coordinates
// (percent); the release takes the coordinates away.
TEST_F(StartedWorkArea, AMoveDragShowsWhereThePickedObjectGoes) {
  Play(std::string(Annotated) + "$!REDRAWALL\n");
  PickAtFramePercent(41, 51);
  ASSERT_EQ(NumPickObjects, 1);
  const TextRecord_s *text = reinterpret_cast<const TextRecord_s *>(PickObjects[0].Object);
  const double anchorX = text->XYPos.X, anchorY = text->XYPos.Y;
  SetupFrameTransform();
  const int x = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 0.41)));
  const int y = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.51)));
  WorkArea().MouseMove(x, y);
  WorkArea().MouseDragPath(x, y, x + 60, y + 30, 3, {}, false);
  const auto value = [](int Pane) {
    const std::string text = GetMainWnd()->StatusPaneText(Pane);
    return text.size() > 3 ? std::atof(text.c_str() + 3) : -1e9;
  };
  EXPECT_EQ(GetMainWnd()->StatusPaneText(1).substr(0, 3), "FX=");
  const double movedX =
      TransformXCoord(CoordSys_Screen, CoordSys_Frame,
                      TransformXCoord(CoordSys_Frame, CoordSys_Screen, anchorX) + 60);
  const double movedY =
      TransformYCoord(CoordSys_Screen, CoordSys_Frame,
                      TransformYCoord(CoordSys_Frame, CoordSys_Screen, anchorY) + 30);
  EXPECT_NEAR(value(1), 100 * movedX, 1e-4);
  EXPECT_NEAR(value(2), 100 * movedY, 1e-4);
  WorkArea().MouseRelease(x + 60, y + 30);
  EXPECT_EQ(GetMainWnd()->StatusPaneText(1), "");
  EXPECT_NEAR(text->XYPos.X, movedX, 1e-9);
}

// The rulers carry their labels: the whole inches below the paper's width
// (landscape letter, 11 inches) on the bottom ruler, and below its height
// on the right one.
TEST_F(StartedWorkArea, TheRulersAreLabelled) {
  std::vector<std::string> laidOut;
  const GraphicsFrameServices_s saved = GetGraphicsFrameServices();
  GraphicsFrameServices_s counting = saved;
  counting.ExpandTextToGlyphs =
      [&laidOut, expand = saved.ExpandTextToGlyphs](const char *Text, const GrTextShape_s &Shape,
                                                    TextGlyphList *Glyphs) {
        laidOut.push_back(Text ? Text : "");
        return expand(Text, Shape, Glyphs);
      };
  InstallGraphicsFrameServices(counting);
  Play("$!PAPER RULERSPACING = ONEINCH\n$!REDRAWALL\n");
  InstallGraphicsFrameServices(saved);
  for (const char *label : {"1", "2", "8", "10"})
    EXPECT_NE(std::find(laidOut.begin(), laidOut.end(), label), laidOut.end()) << label;
}

// The eight corners of the data range (DataRange) or of the axis box, as
// the frame plots them.
std::vector<XY_s> ProjectedBox(bool DataRange) {
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  const AxisDetail_s *details[3] = {&axes.XDetail[0], &axes.YDetail[0], &axes.ZDetail};
  double lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    lo[a] = DataRange ? details[a]->DataMin : details[a]->RangeMin;
    hi[a] = DataRange ? details[a]->DataMax : details[a]->RangeMax;
  }
  std::vector<XY_s> corners;
  for (int c = 0; c < 8; ++c) {
    XY_s v{};
    double depth = 0.0;
    TransformXYZToView(c & 1 ? hi[0] : lo[0], c & 2 ? hi[1] : lo[1], c & 4 ? hi[2] : lo[2], &v.X,
                       &v.Y, &depth);
    corners.push_back(v);
  }
  return corners;
}

// The middle of the data as the frame plots it.
XY_s ProjectedDataCentre() {
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  XY_s v{};
  double depth = 0.0;
  TransformXYZToView((axes.XDetail[0].DataMin + axes.XDetail[0].DataMax) / 2,
                     (axes.YDetail[0].DataMin + axes.YDetail[0].DataMax) / 2,
                     (axes.ZDetail.DataMin + axes.ZDetail.DataMax) / 2, &v.X, &v.Y, &depth);
  return v;
}

// Whether the point lies in the eye window the frame shows.
::testing::AssertionResult InView(const XY_s &V) {
  const GlobalThreeD_s &g = CurFrame->GlobalThreeD;
  if (V.X >= g.TransformMin.X && V.X <= g.TransformMax.X && V.Y >= g.TransformMin.Y &&
      V.Y <= g.TransformMax.Y)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << V.X << ", " << V.Y << " outside " << g.TransformMin.X << ", " << g.TransformMin.Y
         << " - " << g.TransformMax.X << ", " << g.TransformMax.Y;
}

// The first view of data new to a 3D frame (a data set read, an axis
// variable changed) is fitted to them as they are seen: the axis box lies
// inside the frame and fills most of it, orthographic or in perspective.
TEST_F(StartedWorkArea, TheFirstThreeDViewOfNewDataHoldsTheirAxisBox) {
  WriteText(Root / "far.dat", BoxData(1.0, 100.0));
  const struct {
    const char *Name, *Macro;
  } cases[] = {
      {"data far from the factory origin", "$!READDATASET '\"far.dat\"'\n"},
      {"an axis variable changed in perspective",
       "$!READDATASET '\"box.dat\"'\n$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n$!REDRAW\n"
       "$!THREEDAXIS ZVAR = 4\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Play(std::string(c.Macro) + "$!REDRAW\n");
    const GlobalThreeD_s &g = CurFrame->GlobalThreeD;
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const XY_s &v : ProjectedBox(false)) {
      EXPECT_TRUE(InView(v));
      left = std::min(left, v.X), right = std::max(right, v.X);
      bottom = std::min(bottom, v.Y), top = std::max(top, v.Y);
    }
    EXPECT_GT(std::max((right - left) / (g.TransformMax.X - g.TransformMin.X),
                       (top - bottom) / (g.TransformMax.Y - g.TransformMin.Y)),
              0.6);
  }
}

// A turn of the view keeps the rotation origin where it is on the screen;
// for data just read that origin is their centre, so the data stay in view
// however far they lie from the factory origin.
TEST_F(StartedWorkArea, TurningTheViewOfNewDataKeepsTheirCentreInPlace) {
  WriteText(Root / "far.dat", BoxData(1.0, 100.0));
  Play("$!READDATASET '\"far.dat\"'\n$!REDRAW\n");
  const XY_s centre = ProjectedDataCentre();
  const GlobalThreeD_s &g = CurFrame->GlobalThreeD;
  for (const char *turn : {"$!GLOBALTHREED PSIANGLE = 30\n", "$!ROTATE THETA ANGLE = 40\n",
                           "$!ROTATE X ANGLE = 25\n"}) {
    SCOPED_TRACE(turn);
    Play(std::string(turn) + "$!REDRAW\n");
    const XY_s now = ProjectedDataCentre();
    EXPECT_NEAR(now.X, centre.X, 1e-9 * (g.TransformMax.X - g.TransformMin.X));
    EXPECT_NEAR(now.Y, centre.Y, 1e-9 * (g.TransformMax.Y - g.TransformMin.Y));
    for (const XY_s &v : ProjectedBox(true))
      EXPECT_TRUE(InView(v));
  }
}

// Forwards every call to the engine's renderer and counts the frames whose
// plot is drawn.
class CountingRenderer final : public FrameRenderer {
public:
  explicit CountingRenderer(FrameRenderer *Inner) : Inner(Inner) {}
  Boolean_t ComputeAxisDataRanges(Frame_s *F) override { return Inner->ComputeAxisDataRanges(F); }
  void ResetAxisTickSpacing(Frame_s *F) override { Inner->ResetAxisTickSpacing(F); }
  Boolean_t PerformThreeDSort(Frame_s *F) override { return Inner->PerformThreeDSort(F); }
  void DrawFrameBackground(Frame_s *F, Boolean_t Force) override {
    Inner->DrawFrameBackground(F, Force);
  }
  void DrawFrameBorder(Frame_s *F, int16_t Color) override { Inner->DrawFrameBorder(F, Color); }
  Boolean_t DrawFrameByMode(Frame_s *F, Boolean_t Full, Boolean_t Quick) override {
    ++Plots;
    return Inner->DrawFrameByMode(F, Full, Quick);
  }
  void DrawFrameHeader(Frame_s *F, Boolean_t IsCurrent) override {
    Inner->DrawFrameHeader(F, IsCurrent);
  }
  void ForgetFrame(const Frame_s *F) override { Inner->ForgetFrame(F); }

  FrameRenderer *Inner;
  int Plots = 0;
};

// A zoom key of the translate tool changes the view once and draws the frame
// once, in every kind of frame (a view zoomed in XY frames and 2D frames of
// independent axes, a magnification otherwise), and the work area shows
// what Redraw All draws (after the Redraw a quick picture lights).
TEST_F(StartedWorkArea, AZoomKeyDrawsTheFrameOnce) {
  struct Case {
    const char *Name;
    const char *Page;
  } const cases[] = {
      {"xy", "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n"},
      {"2d-independent", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                         "$!TWODAXIS AXISMODE = INDEPENDENT\n"},
      {"2d", "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"},
      {"3d", "$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    Play(std::string("$!NEWLAYOUT\n") + c.Page + "$!REDRAWALL\n");
    SetMouseMode(Mouse_Translate);
    CountingRenderer counting(InstallFrameRenderer(nullptr));
    InstallFrameRenderer(&counting);
    WorkArea().TypeChar('+');
    win::PumpPending();
    InstallFrameRenderer(counting.Inner);
    EXPECT_EQ(counting.Plots, 1);
    // A magnification is drawn quickly and leaves Redraw lit.
    if (RedrawLit())
      Play("$!REDRAW\n");
    const Screen zoomed = Take(std::string("zoomkey-") + c.Name, false);
    Play("$!REDRAWALL\n");
    const Difference d = Compare(zoomed, Take(std::string("zoomkey-") + c.Name, false));
    EXPECT_EQ(d.Count, 0) << "in " << d.Left << "," << d.Top << " - " << d.Right << "," << d.Bottom;
    SetMouseMode(Mouse_Select);
  }
}

} // namespace redrawtable

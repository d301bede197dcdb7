// EDIT of the picked objects (see PickAttributes.h): one function per kind
// takes the request and changes the records it applies to. Sizes arrive in
// percent and are stored as fractions; colour 255 (multi-colour) is passed
// over except where a kind says otherwise. Objects whose extent changes are
// erased and drawn as a whole around the edit; others are drawn in place,
// unless the interface shows edits by full frame redraws.
#include "engine/interact/PickAttributes.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/text/TextDrawing.h"
#include "engine/framedraw/ThreeDAxisBox.h"
#include "engine/frame/Transform.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickAttributeLayers.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/interact/PickMove.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/ValueRanges.h"
#include "engine/render/ContourLegend.h"
#include "engine/render/Scatter.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/XYLegend.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t PickMultiColor = 255;
// A hollow box has an outline without a fill; a filled one has both.
constexpr int32_t BoxNone = 0, BoxFilled = 1, BoxHollow = 2;
constexpr double DegreesToRadians = 0.017453292519943295;

// One EDIT request and what the edit found out along the way.
struct Edit_s {
  // Attr decides which of the two values is read: Value carries whole numbers, flags, colours and
  // enum choices, while DValue carries real numbers in the unit the user typed.
  int32_t Attr = 0, Sub = 0;
  ArbParam_t Value = 0;
  double DValue = 0.0;
  Boolean_t Adjust = false;
  Boolean_t FullRedraws = false;
  // The screen coordinate to line up with, found once before the first object is edited.
  double AlignReference = 0.0;
  Boolean_t GridFillUnchanged = false; // FILLCOLOR met a grid area filled so
  Boolean_t LayerRefused = false;      // a layer the user would not turn on
  Boolean_t GridAreaDone = false;      // the grid area takes one edit

  int32_t Int() const { return int32_t(Value); }
  int16_t Color() const { return int16_t(Value); }
  Boolean_t On() const { return Value != 0; }
  double Fraction() const { return os::FromShownUnit(DValue, 100.0); }
  Boolean_t Is(int32_t Option) const { return Attr == Option; }
};

// Attributes that can change the area an object covers. EditPickedObjects takes the objects off
// the screen before such an edit; one that is missing here would be changed while its old image is
// still displayed.
Boolean_t ChangesExtent(int32_t Attr) {
  return Attr == MacroOption_TEXTHEIGHTBYPERCENT || Attr == MacroOption_TEXTHEIGHTBYPOINTS ||
         Attr == MacroOption_OBJECTALIGN || Attr == MacroOption_FONT ||
         Attr == MacroOption_LINETHICKNESS;
}

// A height edit: percent of the frame, or points.
void SetTextHeight(const Edit_s &E, TextShape_s *Shape) {
  // A percentage becomes a fraction of the frame, so 5 is stored as 0.05. Points are stored as
  // typed.
  if (E.Is(MacroOption_TEXTHEIGHTBYPERCENT)) {
    Shape->SizeUnits = Units_Frame;
    Shape->Height = E.Fraction();
  } else {
    Shape->SizeUnits = Units_Point;
    Shape->Height = E.DValue;
  }
  // Through the unit conversion, so the height stays within its unit's
  // limits.
  ConvertTextSizeUnits(Shape, Units_e(Shape->SizeUnits));
}

Boolean_t IsHeightEdit(const Edit_s &E) {
  return E.Is(MacroOption_TEXTHEIGHTBYPERCENT) || E.Is(MacroOption_TEXTHEIGHTBYPOINTS);
}

void MarkCurrentFrame() {
  MarkOverlappingFrames(CurFrame, false, true);
}

// ---- Frames, grid area, axes -----------------------------------------------------------

void EditFrame(Edit_s &E, Frame_s *F) {
  // Changes the frame that was picked, which need not be the current one. Branches that find
  // nothing to change return early, so the frame is not marked for redrawing without cause.
  FrameLayout_s &l = F->FrameLayout;
  if (E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor)
    l.HeaderColor = E.Color(); // the frame's border and header colour
  else if (E.Is(MacroOption_FILLCOLOR) && E.Color() != PickMultiColor) {
    // The same colour on a transparent frame is still a change, because filling has to come back
    // on. That is why both fields are compared.
    if (!l.IsTransparent && l.BackgroundColor == E.Color())
      return;
    l.BackgroundColor = E.Color();
    l.IsTransparent = false;
  } else if (E.Is(MacroOption_LINETHICKNESS))
    l.BorderThickness = E.Fraction();
  else if (E.Is(MacroOption_SHOWBORDER))
    l.ShowBorder = E.On();
  else if (E.Is(MacroOption_ISTRANSPARENT)) {
    if (l.IsTransparent == E.On())
      return;
    l.IsTransparent = E.On();
  } else
    return;
  // Marks F instead of going through MarkCurrentFrame, which would mark CurFrame.
  MarkOverlappingFrames(F, true, true);
}

void EditGridArea(Edit_s &E) {
  GridArea_s *g = GetCurrentGridArea();
  // Several picked axis entries lead here within one request, and the grid area must be changed by
  // the first of them alone.
  if (!g || E.GridAreaDone)
    return;
  E.GridAreaDone = true;
  if (E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor)
    g->Color = E.Color();
  else if (E.Is(MacroOption_FILLCOLOR) && E.Color() != PickMultiColor) {
    // Both the fill state and the colour must match to count as unchanged; the same colour on an
    // unfilled area still has to turn the fill on.
    if (g->IsFilled && g->FillColor == E.Color()) {
      E.GridFillUnchanged = true;
      return;
    }
    g->FillColor = E.Color();
    g->IsFilled = true;
  } else if (E.Is(MacroOption_LINETHICKNESS))
    g->LineThickness = E.Fraction();
  else if (E.Is(MacroOption_ISTRANSPARENT))
    g->IsFilled = !g->IsFilled;
  else
    return;
  MarkCurrentFrame();
}

// Covers the axis line, its ticks and the tick labels. Text colour and height are handled here for
// the labels and in EditAxisTitle for the title, so running both changes labels and title
// together.
void EditAxisLine(const Edit_s &E, AxisDetail_s &A) {
  // The ticks take the thickness of the axis line, so the two stay equal after this edit.
  if (E.Is(MacroOption_LINETHICKNESS))
    A.LineThickness = A.Ticks.LineThickness = E.Fraction();
  else if (E.Is(MacroOption_COLOR))
    A.AxisColor = E.Color(); // the multi-colour value is stored as it is
  else if (E.Is(MacroOption_TEXTCOLOR))
    A.TickLabel.Color = E.Color();
  else if (IsHeightEdit(E))
    SetTextHeight(E, &A.TickLabel.TextShape);
}

void EditAxisTitle(const Edit_s &E, AxisDetail_s &A) {
  if (E.Is(MacroOption_OBJECTALIGN)) {
    // Title positions: LEFT 0, CENTER 1, RIGHT 2.
    const int32_t a = E.Int();
    // The alignment names are translated to the title's own numbering; top and bottom have no
    // counterpart there and leave the title where it is.
    if (a == ObjectAlign_LeftJustify)
      A.Title.TitlePosition = 0;
    else if (a == ObjectAlign_RightJustify)
      A.Title.TitlePosition = 2;
    else if (a == ObjectAlign_Center)
      A.Title.TitlePosition = 1;
  } else if (IsHeightEdit(E))
    SetTextHeight(E, &A.Title.TextShape);
  else if (E.Is(MacroOption_TEXTCOLOR))
    A.Title.Color = E.Color();
  else if (E.Is(MacroOption_FONT))
    A.Title.TextShape.Font = E.Int();
}

void EditAxisEntry(Edit_s &E, const PickListEntry_t &Entry) {
  const int32_t part = PickedAxisPart(Entry);
  // Outside adjust mode the grid area is edited along with the axes. In adjust mode it is edited
  // only when it is itself the picked part, part 0.
  if (part == 0 || !E.Adjust)
    EditGridArea(E);
  if (E.Adjust) {
    // Adjust mode narrows the edit to one part of one axis: part 1 is the line with its ticks and
    // labels, part 2 the title. A missing record is passed over.
    AxisDetail_s *a = GetAxisRecord(PickedAxisLetter(Entry), PickedAxisNumber(Entry));
    if (a && part == 1)
      EditAxisLine(E, *a);
    else if (a && part == 2)
      EditAxisTitle(E, *a);
  } else {
    // XY frames can have several X and Y axes; in the other modes the first of each letter is
    // used.
    const int32_t count = CurFrame->FrameMode == Frame_XY ? MaxXYAxes : 1;
    for (char letter : {'X', 'Y'})
      for (int32_t n = 0; n < count; ++n) {
        AxisDetail_s *a = GetAxisRecord(letter, n);
        // Axes that are not shown keep their settings, and so do axes of an XY frame that no
        // mapping uses.
        if (!a || !a->ShowAxis || (CurFrame->FrameMode == Frame_XY && !XYMapUsesAxis(letter, n)))
          continue;
        EditAxisLine(E, *a);
        EditAxisTitle(E, *a);
      }
  }
  MarkCurrentFrame();
}

// ---- Geometries and texts -------------------------------------------------------------

void DrawGeomInPlace(const Edit_s &E, const GeomRecord_s *G, Boolean_t Draw) {
  // With full redraws on, the frame is redrawn after the edit, so drawing the single object here
  // would be wasted.
  if (!E.FullRedraws)
    DrawGeom(G, Draw);
}

void DrawTextInPlace(const Edit_s &E, const TextRecord_s *T, Boolean_t Draw) {
  if (!E.FullRedraws)
    DrawTextRecord(T, Draw);
}

void AlignGeom(const Edit_s &E, GeomRecord_s *G) {
  // Three-dimensional line segments are not aligned; the alignment below moves an X and Y anchor
  // on the screen.
  if (G->GeomType == GeomForm_LineSegs3D)
    return;
  // The extent is measured on the screen because AlignReference is a screen coordinate too.
  const ScreenBox_s b = GeomOnScreen(G);
  AlignAnchor(b.Left, b.Top, b.Right, b.Bottom, E.AlignReference, E.Int(), G->PositionCoordSys,
              &G->XYZPos.X, &G->XYZPos.Y);
}

void EditGeom(const Edit_s &E, GeomRecord_s *G) {
  // Arrowhead style, size and attachment apply to line segments, and the first two only when an
  // arrowhead is attached. The angle arrives in degrees and is stored in radians, e.g. 30 becomes
  // about 0.5236.
  const Boolean_t lines = G->GeomType == GeomForm_LineSegs;
  // The multi-colour value fails this test and no later branch takes COLOR, so the geometry stays
  // unchanged. The fill colour works the same way.
  if (E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor) {
    G->Color = E.Color();
    DrawGeomInPlace(E, G, true);
  } else if (E.Is(MacroOption_FILLCOLOR) && E.Color() != PickMultiColor) {
    G->FillColor = E.Color();
    G->IsFilled = true;
    DrawGeomInPlace(E, G, true);
  } else if (E.Is(MacroOption_LINEPATTERN))
    G->LinePattern = MenuItemToEnum5A(E.Int());
  else if (E.Is(MacroOption_PATTERNLENGTH))
    G->PatternLength = E.Fraction();
  else if (E.Is(MacroOption_LINETHICKNESS))
    G->LineThickness = E.Fraction();
  else if (E.Is(MacroOption_ARROWHEADSTYLE) && lines && G->ArrowheadAttachment != Arrowhead_None)
    G->ArrowheadStyle = E.Int();
  else if (E.Is(MacroOption_ARROWHEADSIZE) && lines && G->ArrowheadAttachment != Arrowhead_None)
    G->ArrowheadSize = E.Fraction();
  else if (E.Is(MacroOption_ARROWHEADATTACHMENT) && lines)
    G->ArrowheadAttachment = E.Int();
  else if (E.Is(MacroOption_ARROWHEADANGLE))
    G->ArrowheadAngle = E.DValue * DegreesToRadians;
  else if (E.Is(MacroOption_SHOWBORDER) && !E.On() && G->IsFilled)
    G->Color = G->FillColor;
  else if (E.Is(MacroOption_ISTRANSPARENT) && G->IsFilled != !E.On())
    G->IsFilled = !E.On();
  else if (E.Is(MacroOption_OBJECTALIGN))
    AlignGeom(E, G);
}

void AlignText(const Edit_s &E, TextRecord_s *T) {
  double x[4], y[4];
  GetTextBoxCorners(T, true, x, y);
  // The extremes of the four corners give the text's extent in whatever order the corners come.
  // Minmax over a braced list returns values, not references to temporaries, so the bindings stay
  // valid. The smaller y is the top, as screen y grows downwards.
  const auto [left, right] = std::minmax({x[0], x[1], x[2], x[3]});
  const auto [top, bottom] = std::minmax({y[0], y[1], y[2], y[3]});
  AlignAnchor(left, top, right, bottom, E.AlignReference, E.Int(), T->PositionCoordSys, &T->XYPos.X,
              &T->XYPos.Y);
}

void EditTextBorder(const Edit_s &E, TextBox_s &B) {
  if (E.On()) {
    // A filled box already has its outline, so only a text without a box changes.
    if (B.BoxType == BoxNone)
      B.BoxType = BoxHollow;
  } else if (B.BoxType == BoxFilled) {
    // The fill stays and the outline takes its colour, which makes the border disappear. The
    // earlier outline colour is overwritten.
    B.Color = B.FillColor;
  } else if (B.BoxType == BoxHollow) {
    // A hollow box is nothing but its border, so hiding the border removes the box.
    B.BoxType = BoxNone;
  }
}

void EditText(const Edit_s &E, TextRecord_s *T) {
  TextBox_s &box = T->Box;
  if (E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor) {
    // COLOR is the box's colour; the characters' is TEXTCOLOR.
    box.Color = E.Color();
    // A text without a box gets a hollow one, since the new colour would have nothing to appear
    // on.
    if (box.BoxType == BoxNone)
      box.BoxType = BoxHollow;
    DrawTextInPlace(E, T, true);
  } else if (E.Is(MacroOption_FILLCOLOR) && E.Color() != PickMultiColor) {
    box.FillColor = E.Color();
    // Any earlier box type gives way to a filled one, including no box at all.
    box.BoxType = BoxFilled;
    DrawTextInPlace(E, T, true);
  } else if (E.Is(MacroOption_TEXTCOLOR) && E.Color() != PickMultiColor) {
    T->Color = E.Color();
    DrawTextInPlace(E, T, true);
  } else if (E.Is(MacroOption_FONT))
    T->TextShape.Font = E.Int();
  else if (E.Is(MacroOption_LINETHICKNESS))
    box.LineThickness = E.Fraction();
  else if (E.Is(MacroOption_SHOWBORDER))
    EditTextBorder(E, box);
  else if (E.Is(MacroOption_ISTRANSPARENT)) {
    // Transparency switches between filled and hollow. A text without a box matches neither test
    // and stays without one.
    if (E.On() && box.BoxType == BoxFilled)
      box.BoxType = BoxHollow;
    else if (!E.On() && box.BoxType == BoxHollow)
      box.BoxType = BoxFilled;
  } else if (IsHeightEdit(E)) {
    // SetTextHeight may leave the height in points, so the grid-units rule below has to be applied
    // after it.
    SetTextHeight(E, &T->TextShape);
    // A text placed in grid units takes its height in frame or grid units
    // only (as every setter and reader keeps it): a height given in points
    // becomes the same height in frame units.
    if (T->PositionCoordSys == CoordSys_Grid && T->TextShape.SizeUnits == Units_Point)
      ConvertTextSizeUnits(&T->TextShape, Units_Frame);
  } else if (E.Is(MacroOption_OBJECTALIGN))
    AlignText(E, T);
}

// ---- Legends, reference objects, streamtraces --------------------------------------

void DrawLegend(int32_t Kind, Boolean_t Draw) {
  const int32_t mode = Draw ? 1 : 0;
  if (Kind == PickObject_ContourLegend)
    DrawContourLegend(mode);
  else if (Kind == PickObject_ScatterLegend)
    DrawScatterLegend(mode);
  else
    DrawXYLegend(mode);
}

void EditLegend(const Edit_s &E, int32_t Kind) {
  // These point into the frame's own legend record, which lets one chain of tests below serve the
  // three legend kinds and write straight to the frame.
  TextBox_s *box;
  TextShape_s *shape;
  int16_t *textColor;
  if (Kind == PickObject_ContourLegend) {
    ContourLegend_s &l = CurFrame->GlobalContour.Legend;
    box = &l.Box, shape = &l.TextShape, textColor = &l.TextColor;
  } else {
    SymbolLegend_s &l = Kind == PickObject_ScatterLegend ? CurFrame->GlobalScatter.Legend
                                                         : CurFrame->GlobalXY.Legend;
    box = &l.Box, shape = &l.TextShape, textColor = &l.TextColor;
  }
  // These attributes change the legend's lettering, so the legend itself is drawn around the edit.
  // Box edits skip that step.
  const Boolean_t text = E.Is(MacroOption_TEXTCOLOR) || E.Is(MacroOption_TEXTHEIGHTBYPERCENT) ||
                         E.Is(MacroOption_FONT);
  // Has to come before the change, while the record still describes the legend that is on the
  // screen.
  if (text && !E.FullRedraws)
    DrawLegend(Kind, false);
  if (E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor)
    box->Color = E.Color();
  else if (E.Is(MacroOption_FILLCOLOR) && E.Color() != PickMultiColor) {
    box->FillColor = E.Color();
    box->BoxType = BoxFilled;
  } else if (E.Is(MacroOption_SHOWBORDER))
    EditTextBorder(E, *box);
  else if (E.Is(MacroOption_ISTRANSPARENT)) {
    const int32_t type = E.On() ? BoxNone : BoxFilled;
    if (box->BoxType != type)
      box->BoxType = type;
  } else if (E.Is(MacroOption_TEXTCOLOR) && E.Color() != PickMultiColor)
    *textColor = E.Color();
  else if (E.Is(MacroOption_TEXTHEIGHTBYPERCENT))
    SetTextHeight(E, shape);
  else if (E.Is(MacroOption_FONT))
    shape->Font = E.Int();
  // The same condition as above, so each call before the change is matched by one after it.
  if (text && !E.FullRedraws)
    DrawLegend(Kind, true);
}

void EditOrientationAxis(const Edit_s &E) {
  auto &axis = CurFrame->ThreeDAxis.FrameAxis;
  // Leaves before drawing when the attribute does not apply. Past this point COLOR is known to be
  // a plain colour, so the later test need not exclude 255 again.
  if (!(E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor) && !E.Is(MacroOption_LINETHICKNESS))
    return;
  if (!E.FullRedraws)
    DrawOrientationAxis(2, true, 0.0, 0.0, 0.0);
  if (E.Is(MacroOption_COLOR))
    axis.Color = E.Color();
  else
    axis.LineThickness = E.Fraction();
  if (!E.FullRedraws)
    DrawOrientationAxis(2, false, 0.0, 0.0, 0.0);
}

void EditReferenceObjects(const Edit_s &E, int32_t Kind) {
  const Boolean_t color = E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor;
  if (Kind == PickObject_ReferenceVector) {
    // Two- and three-dimensional frames keep separate reference vectors; the frame's mode decides
    // which one was picked.
    RefVector_s &v = CurFrame->FrameMode == Frame_ThreeD ? CurFrame->GlobalThreeDVector.RefVector
                                                         : CurFrame->GlobalTwoDVector.RefVector;
    if (color)
      v.Color = E.Color();
    else if (E.Is(MacroOption_LINETHICKNESS))
      v.LineThickness = E.Fraction();
    // Fill colour has no meaning for the vector, so it must not reach the symbol's branches below.
    return;
  }
  // The reference symbol has both an outline and a fill colour, and neither accepts the
  // multi-colour value.
  auto &s = CurFrame->GlobalScatter.RefScatSymbol;
  if (color)
    s.Color = E.Color();
  else if (E.Is(MacroOption_FILLCOLOR) && E.Color() != PickMultiColor)
    s.FillColor = E.Color();
  else if (E.Is(MacroOption_LINETHICKNESS))
    s.LineThickness = E.Fraction();
}

void EditStreamStyle(const Edit_s &E) {
  GlobalStream_s &s = CurFrame->GlobalStream;
  // The marker may have been a character until now, so the character mode is cleared together with
  // the new shape.
  if (E.Is(MacroOption_GEOMSHAPE)) {
    s.StreamTiming.MarkSymbol.GeomShape = E.Int();
    s.StreamTiming.MarkSymbol.IsASCII = false;
  } else if (E.Is(MacroOption_COLOR)) {
    // Streamtraces accept multi-colour, provided there is a contour variable to colour by. A plain
    // colour passes without that check.
    if (E.Color() != PickMultiColor || VerifyContourVariable(true, true))
      s.Color = E.Color();
  } else if (E.Is(MacroOption_LINETHICKNESS))
    s.LineThickness = E.Fraction();
  else if (E.Is(MacroOption_ARROWHEADSIZE))
    s.ArrowheadSize = E.Fraction();
}

void EditTermLine(const Edit_s &E) {
  auto &t = CurFrame->GlobalStream.TermLine;
  // Settled before any drawing, so a request that does not concern the termination line causes no
  // redraw of it.
  const Boolean_t applies = (E.Is(MacroOption_COLOR) && E.Color() != PickMultiColor) ||
                            E.Is(MacroOption_LINEPATTERN) || E.Is(MacroOption_PATTERNLENGTH) ||
                            E.Is(MacroOption_LINETHICKNESS);
  if (!applies)
    return;
  // A hidden line is still edited but not drawn; its new style is kept for when it is shown.
  if (!E.FullRedraws && t.Show)
    DrawStreamTermLine(false);
  // Filtered above, so a COLOR request here cannot carry 255, and the last branch can only be the
  // line thickness.
  if (E.Is(MacroOption_COLOR))
    t.Color = E.Color();
  else if (E.Is(MacroOption_LINEPATTERN))
    t.LinePattern = MenuItemToEnum5A(E.Int());
  else if (E.Is(MacroOption_PATTERNLENGTH))
    t.PatternLength = E.Fraction();
  else
    t.LineThickness = E.Fraction();
  if (!E.FullRedraws && t.Show)
    DrawStreamTermLine(true);
}

} // namespace

// ---- The edit ----------------------------------------------------------------------

namespace {

LayerEdit_s LayerEditOf(Edit_s &E) {
  // LayerRefused is passed by address so that a refusal at one zone or mapping is known at the
  // next. The result must therefore not outlive E.
  return {E.Attr, E.Sub, E.Value, E.DValue, &E.LayerRefused};
}

// The meaning of Entry.Object depends on the type: an address for frames, geometries and texts, an
// index for zones and mappings. A cast that does not fit the type would read unrelated memory.
void EditEntry(Edit_s &E, const PickListEntry_t &Entry) {
  switch (Entry.ObjectType) {
  case PickObject_Frame:
    EditFrame(E, reinterpret_cast<Frame_s *>(Entry.Object));
    break;
  case PickObject_Axis:
    EditAxisEntry(E, Entry);
    break;
  case PickObject_ThreeDOrientationAxis:
    EditOrientationAxis(E);
    break;
  case PickObject_Geom:
    EditGeom(E, reinterpret_cast<GeomRecord_s *>(Entry.Object));
    break;
  case PickObject_Text:
    EditText(E, reinterpret_cast<TextRecord_s *>(Entry.Object));
    break;
  case PickObject_ContourLegend:
  case PickObject_ScatterLegend:
  case PickObject_XYLegend:
    EditLegend(E, Entry.ObjectType);
    break;
  case PickObject_ReferenceVector:
  case PickObject_ReferenceScatterSymbol:
    EditReferenceObjects(E, Entry.ObjectType);
    // EditReferenceObjects draws nothing itself, so the frame is marked for it here.
    MarkCurrentFrame();
    break;
  case PickObject_StreamtracePosition:
    EditStreamStyle(E);
    break;
  case PickObject_StreamtraceTermLine:
    EditTermLine(E);
    break;
  case PickObject_Zone:
    // SubIndex becomes the picked point, which the boundary edit uses to find the nearest end
    // face.
    EditPickedZone(LayerEditOf(E), int32_t(Entry.Object), Entry.SubIndex);
    break;
  case PickObject_XYMapping:
    EditPickedXYMap(LayerEditOf(E), int32_t(Entry.Object));
    break;
  default: // contour labels and the paper take no attributes
    break;
  }
}

} // namespace

Boolean_t GetAlignReference(int32_t Alignment, double *Coordinate) {
  *Coordinate = 0.0;
  // The coordinate has already been set to 0, so a false return still leaves the caller a defined
  // value.
  if (NumPickObjects == 0)
    return false;
  // The first object in the pick list is the one the others line up with. It must be a geometry or
  // a text, because other kinds give no extent here.
  const PickListEntry_t &first = PickObjects[0];
  double left, top, right, bottom;
  if (first.ObjectType == PickObject_Geom) {
    const ScreenBox_s b = GeomOnScreen(reinterpret_cast<const GeomRecord_s *>(first.Object));
    left = b.Left, top = b.Top, right = b.Right, bottom = b.Bottom;
  } else if (first.ObjectType == PickObject_Text) {
    double x[4], y[4];
    GetTextBoxCorners(reinterpret_cast<const TextRecord_s *>(first.Object), true, x, y);
    // The outermost corners are taken, so the extent does not depend on the order in which the
    // corners are returned.
    left = *std::min_element(x, x + 4), right = *std::max_element(x, x + 4);
    top = *std::min_element(y, y + 4), bottom = *std::max_element(y, y + 4);
  } else {
    return false;
  }
  switch (Alignment) {
  case ObjectAlign_LeftJustify:
    *Coordinate = left;
    return true;
  case ObjectAlign_RightJustify:
    *Coordinate = right;
    return true;
  case ObjectAlign_Center:
    *Coordinate = (left + right) / 2;
    return true;
  case ObjectAlign_Top:
    *Coordinate = top;
    return true;
  case ObjectAlign_Bottom:
    *Coordinate = bottom;
    return true;
  default:
    return false;
  }
}

void AlignAnchor(double Left, double Top, double Right, double Bottom, double Reference,
                 int32_t Alignment, int32_t CoordSys, double *AnchorX, double *AnchorY) {
  const CoordSys_e cs = CoordSys_e(CoordSys);
  // The anchor goes to screen coordinates first, since the extent and the reference are given
  // there and the shift can then be added directly.
  double x = TransformXCoord(cs, CoordSys_Screen, *AnchorX);
  double y = TransformYCoord(cs, CoordSys_Screen, *AnchorY);
  double dx = 0.0, dy = 0.0;
  // Works out how far the edge must travel, not where the anchor should be, as the anchor need not
  // lie on that edge. With Left 120 and Reference 100, dx is -20 and an anchor at 150 moves to
  // 130.
  switch (Alignment) {
  case ObjectAlign_LeftJustify:
    dx = Reference - Left;
    break;
  case ObjectAlign_RightJustify:
    dx = Reference - Right;
    break;
  case ObjectAlign_Center:
    // For an extent from 100 to 200 the middle is 150, so a reference of 180 gives a shift of 30.
    dx = Reference - (Left + Right) / 2;
    break;
  case ObjectAlign_Top:
    dy = Reference - Top;
    break;
  case ObjectAlign_Bottom:
    dy = Reference - Bottom;
    break;
  default:
    return;
  }
  // An object already in line (the reference object itself) keeps its
  // anchor exactly; the round trip through the screen would not.
  if (dx == 0.0 && dy == 0.0)
    return;
  x += dx, y += dy;
  *AnchorX = TransformXCoord(CoordSys_Screen, cs, x);
  *AnchorY = TransformYCoord(CoordSys_Screen, cs, y);
  // Frame coordinates run from 0 to 1, and the anchor is held inside them. An object near the
  // frame's edge may therefore stop short of the reference.
  if (cs == CoordSys_Frame) {
    *AnchorX = std::clamp(*AnchorX, 0.0, 1.0);
    *AnchorY = std::clamp(*AnchorY, 0.0, 1.0);
  }
}

namespace {

// The range of a real attribute as every other setter keeps it (a value
// given in percent, degrees or points); NULL for the others. A value
// outside it is refused, not pulled in.
const InputSpec *EditRange(int32_t Attribute) {
  // The limits apply to the number as typed, before it is turned into a fraction or radians: 50
  // percent is compared as 50, not 0.5.
  switch (Attribute) {
  case MacroOption_PATTERNLENGTH:
    return &PatternLengthRange;
  case MacroOption_LINETHICKNESS:
    return &LineThicknessRange;
  case MacroOption_ARROWHEADSIZE:
    return &ArrowheadSizeRange;
  case MacroOption_ARROWHEADANGLE:
    return &ArrowheadAngleRange;
  case MacroOption_TEXTHEIGHTBYPERCENT:
    return GetTextHeightRange(Units_Frame);
  case MacroOption_TEXTHEIGHTBYPOINTS:
    return GetTextHeightRange(Units_Point);
  case MacroOption_SIZE: {
    // The symbol sizes: scatter FRAMESIZE, the XY symbols' and bars' SIZE.
    static const InputSpec symbolSize = FrameLengthRange(0, 100);
    // The spec is static because the caller receives its address and uses it after this function
    // has returned.
    return &symbolSize;
  }
  default:
    return nullptr;
  }
}

} // namespace

Boolean_t EditPickedObjects(int32_t Attribute, int32_t SubOption, ArbParam_t Value, double DValue) {
  // The edit functions use CurFrame without a test of their own, so this check has to come first.
  if (NumPickObjects == 0 || !CurFrame) {
    ReportError("No objects are currently picked");
    return false;
  }
  // Comes before anything is drawn or changed, so a refused value leaves the objects and the
  // screen as they were. Attributes without a range skip it.
  if (const InputSpec *range = EditRange(Attribute); range && !IsShownWithinSpec(DValue, *range)) {
    ReportError(FormatRangeError(*range).c_str());
    return false;
  }
  Edit_s e;
  e.Attr = Attribute, e.Sub = SubOption, e.Value = Value, e.DValue = DValue;
  e.Adjust = PickInAdjustMode();
  // Read once at the start, so that the drawing before and after the change follows the same mode
  // throughout the request.
  e.FullRedraws = GlobalStyle.Interface.AutoRedrawQuickEdit;
  // Old marks are cleared before the edit functions set their own; done later, it would wipe out
  // the marks they make.
  ClearFrameMarks();
  BeginWorkAreaDrawing();
  // With full redraws on, the frame is redrawn at the end anyway, so the separate erase and draw
  // is left out.
  const Boolean_t whole = ChangesExtent(Attribute) && !e.FullRedraws;
  if (whole)
    RedrawPickedObjects(false);
  // Found before the loop, so the objects are compared with one fixed coordinate. Attributes other
  // than OBJECTALIGN skip the lookup.
  const Boolean_t aligned =
      Attribute != MacroOption_OBJECTALIGN || GetAlignReference(int32_t(Value), &e.AlignReference);
  // An alignment without a usable reference edits nothing, as AlignReference would still be 0 and
  // the objects would be pulled to that coordinate.
  if (aligned)
    for (int32_t n = 0; n < NumPickObjects; ++n)
      EditEntry(e, PickObjects[n]);
  if (whole)
    RedrawPickedObjects(true);
  // Closes the drawing begun above. The returns before BeginWorkAreaDrawing need no such call,
  // while the ones after this line rely on it.
  EndWorkAreaDrawing(false, false);
  if (Attribute == MacroOption_FILLCOLOR && e.GridFillUnchanged)
    return true;
  // Sent after the records hold their new values, so that whoever responds reads the finished
  // edit.
  BroadcastStateChange(StateChange_PickedObjectsEdited, 0);
  // Full redraws bring the frame up to date at once. Otherwise the objects were at most drawn in
  // place, and the pending flag records that a proper redraw is still due.
  if (e.FullRedraws) {
    MarkCurrentFrame();
    RedrawMarkedFrames(true);
  } else {
    SetRedrawPending(true);
  }
  return true;
}

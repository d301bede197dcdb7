// The Geometry dialog: the edited record, the style and size controls, the
// type groups, Place, Close and Cancel, the listener and the template.
#include "engine/dialogs/style/GeomDialog.h"

#include "engine/action/AnnotationActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/FieldData.h"
#include "engine/data/ValueLimits.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/PaperView.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/GeomConstruction.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/interact/PickMove.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
namespace geodlg {

// Runs the Geometry dialog as an editor for one record: the first picked geometry while picked
// objects are being edited, otherwise the geometry under construction. The window class turns
// control messages into event numbers for GeomDialogCallback, which opens and closes a drawing
// bracket around HandleGeomEvent. A typical edit erases the geometry, changes the record, saves
// the style for the next construction and draws again. The record is looked up afresh by each
// handler, so PickEditState and the pick list decide what is edited. An undo copy taken when the
// dialog opens serves Cancel and is freed when the dialog is dropped.
constexpr int32_t GeomNumber = 72;

// The ids of LineColorCombo, PatternCombo, FillColorCombo and ArrowAngleCombo double as the
// numbers of the menu resources that fill their lists.
constexpr int LineColorCombo = 1990, PatternCombo = 2008, PatternLengthCombo = 2016,
              ThicknessCombo = 2023, FillCheck = 2029, FillColorCombo = 2030, AttachCheck = 2047,
              ZoneField = 2048, ScopeCheck = 2049, XField = 2052, YField = 2054, ZField = 2056,
              FrameRadio = 2058, GridRadio = 2059, MacroField = 2061, StartCheck = 2064,
              EndCheck = 2065, PlainRadio = 2067, FilledRadio = 2068, HollowRadio = 2069,
              ArrowSizeCombo = 2071, ArrowAngleCombo = 2078, RadiusField = 2089,
              CircleSidesField = 2091, HorizontalAxisField = 2094, VerticalAxisField = 2096,
              EllipseSidesField = 2098, XDimensionField = 2101, YDimensionField = 2103,
              SquareSizeField = 2106, PlaceButton = 2107, CancelButton = 2109;
constexpr int AttachmentLabel = 2063, StyleLabel = 2066, ArrowSizeLabel = 2070,
              ArrowAngleLabel = 2077;

// List, style and preset events are the first of a run, and the item's index is added: fill color
// item 3 arrives as 24083. A longer list must not grow into the next number; the pattern length
// presets from 24110 have room for eight before ThicknessCommitEvent at 24118.
constexpr int32_t PlaceEvent = 24000, CancelEvent = 24001, XEvent = 24002, YEvent = 24003,
                  ZEvent = 24004, FrameEvent = 24006, GridEvent = 24010, ScopeEvent = 24012,
                  FillEvent = 24016, AttachEvent = 24018, ZoneEvent = 24020, MacroEvent = 24025,
                  PatternEvent = 24030, LineColorEvent = 24050, FillColorEvent = 24080,
                  PatternLengthCommitEvent = 24108, PatternLengthOpenEvent = 24109,
                  PatternLengthPresetEvent = 24110, ThicknessCommitEvent = 24118,
                  ThicknessOpenEvent = 24119, ThicknessPresetEvent = 24120, StartEvent = 24130,
                  EndEvent = 24132, ArrowAngleCommitEvent = 24134, ArrowSizeCommitEvent = 24136,
                  ArrowStyleEvent = 24140, ArrowAnglePresetEvent = 24160,
                  ArrowSizeOpenEvent = 24189, ArrowSizePresetEvent = 24190, RadiusEvent = 24200,
                  CircleSidesEvent = 24201, HorizontalAxisEvent = 24202, VerticalAxisEvent = 24204,
                  EllipseSidesEvent = 24205, XDimensionEvent = 24206, YDimensionEvent = 24208,
                  SquareSizeEvent = 24210;

// The controls of each type group, shown only for their shape.
const std::vector<int> ArrowheadGroup = {
    2062,        AttachmentLabel, StartCheck,     EndCheck,       StyleLabel,      PlainRadio,
    FilledRadio, HollowRadio,     ArrowSizeLabel, ArrowSizeCombo, ArrowAngleLabel, ArrowAngleCombo};
// The bare numbers in the groups are the group boxes and labels of the template. They must be
// listed too, or they would stay hidden or show through another shape's group.
const std::vector<int> CircleGroup = {2087, 2088, RadiusField, 2090, CircleSidesField};
const std::vector<int> EllipseGroup = {
    2092, 2093, HorizontalAxisField, 2095, VerticalAxisField, 2097, EllipseSidesField};
const std::vector<int> RectangleGroup = {2099, 2100, XDimensionField, 2102, YDimensionField};
const std::vector<int> SquareGroup = {2104, 2105, SquareSizeField};

constexpr int32_t PolylineMouseMode = 7;
// Twelve significant digits without trailing zeros, which hides binary rounding:
// 0.30000000000000004 is shown as 0.3.
constexpr const char *RealFormat = "%.12lG";

// The geometry records' ranges (engine/datawriter/AnnotationRanges.h): what
// the dialog takes, every writer writes and every reader reads.
InputSpec GeomRecordSpec(const AnnotationFieldRange &Range,
                         InputSuffixCallback_pf Suffix = nullptr) {
  // A whole-number range becomes a short with scale 1 and the range's offset; Suffix applies to
  // real values alone and is dropped here.
  if (Range.Integer)
    return {InputKind_Short, Range.Min, Range.Max, 1.0, nullptr, Range.Offset};
  return {InputKind_Double, Range.Min, Range.Max, Range.Scale, Suffix};
}
const InputSpec PatternLengthSpec =
    GeomRecordSpec(annotationrange::PatternLength, FrameYSuffixToPercent);
const InputSpec ThicknessSpec =
    GeomRecordSpec(annotationrange::LineThickness, FrameYSuffixToPercent);
const InputSpec ArrowSizeSpec = GeomRecordSpec(annotationrange::ArrowheadSize);
const InputSpec ArrowAngleSpec = GeomRecordSpec(annotationrange::ArrowheadAngle);
const InputSpec SidesSpec = GeomRecordSpec(annotationrange::EllipsePoints);
// The zone's limits are written out by hand, in the field order GeomRecordSpec uses: kind,
// smallest, largest, scale, no suffix callback, and an offset of 1.
const InputSpec ZoneSpec = {InputKind_Short, 0.0, 32699.0, 1.0, nullptr, 1};

// The picked geometry as it was when the dialog opened: its style, anchor
// and macro function, and the two sizes (the arrays are the record's own,
// so only their first values are kept).
struct GeomUndo_s {
  // Owns its MacroFunctionCommand string, which FreeUndo releases. Its arrays and list links are
  // blanked, so nothing else in it may be followed back to the record.
  GeomRecord_s Style;
  // False until TakeUndo has filled the copy; RestoreUndo then leaves the record alone instead of
  // writing blank values into it.
  bool Have = false;
  // The first X value. For a square it stands for both sides, and for polylines it is kept as 0
  // and not written back.
  double SizeX = 0.0;
  double SizeY = 0.0;
};

// State of the one Geometry dialog. Lock is taken when the dialog initializes and given back by
// DropGeomDialog.
struct GeomState_s {
  GeomUndo_s Undo;
  DialogLock_c Lock;
};

// The static is built on first use, so it does not depend on the order in which global objects are
// constructed.
GeomState_s &St() {
  static GeomState_s state;
  return state;
}

// Id 0 names the dialog itself, which is how G(0) is used with DlgExists, DlgIsUp and DlgDrop.
ControlId_t G(int Id) {
  return MakeControlId(GeomNumber, 0, static_cast<uint32_t>(Id));
}

// ---- The edited record -------------------------------------------------------------

GeomRecord_s *PickedGeom() {
  // The object type must be checked before the cast below, since the pick list holds objects of
  // several kinds. Only the first entry is edited, however many are picked.
  if (PickEditState == 0 || NumPickObjects < 1 || PickObjects[0].ObjectType != PickObject_Geom)
    return nullptr;
  return reinterpret_cast<GeomRecord_s *>(PickObjects[0].Object);
}

// Never returns null. The answer changes as soon as PickEditState goes to 0, so code that still
// needs the picked record must fetch it before DropGeomDialog.
GeomRecord_s *Edited() {
  if (GeomRecord_s *picked = PickedGeom())
    return picked;
  return &GeomUnderConstruction;
}

// Every attribute of Geom but its position becomes the default style.
void CopyStyleToDefaultGeom(const GeomRecord_s *Geom) {
  DefaultGeomStyle_s &d = GlobalStyle.DefaultGeom;
  d.Zone = Geom->Zone;
  d.AttachToZone = Geom->AttachToZone;
  d.Color = Geom->Color;
  d.FillColor = Geom->FillColor;
  d.IsFilled = Geom->IsFilled;
  d.LinePattern = Geom->LinePattern;
  d.PatternLength = Geom->PatternLength;
  d.LineThickness = Geom->LineThickness;
  d.NumEllipsePts = Geom->NumEllipsePts;
  d.ArrowheadStyle = Geom->ArrowheadStyle;
  d.ArrowheadAttachment = Geom->ArrowheadAttachment;
  d.ArrowheadSize = Geom->ArrowheadSize;
  d.ArrowheadAngle = Geom->ArrowheadAngle;
  d.Scope = Geom->Scope;
  d.PositionCoordSys = Geom->PositionCoordSys;
}

// The construction takes its style from DEFAULTGEOM whenever it is
// committed, so the dialog's changes go there too.
void Save(const GeomRecord_s *Geom) {
  // Handlers call Save without asking what is being edited; for a picked geometry it does nothing,
  // so editing one does not change the defaults through this path.
  if (Geom != &GeomUnderConstruction)
    return;
  GlobalStyle.DefaultGeom.Position = {Geom->XYZPos.X, Geom->XYZPos.Y, Geom->XYZPos.Z};
  CopyStyleToDefaultGeom(Geom);
}

// Attribute changes are drawn only on a picked geometry; the construction
// is drawn by its tool. A picked geometry is shown changed as every edit of
// picked objects is: nothing wiped with the background (that would cut the
// plot's lines along its old edges), the frame drawn again from the records
// after the change (the page when the geometry reached past its frame).
void RedrawEditedGeom(const GeomRecord_s *, Boolean_t Draw) {
  if (PickEditState == 0)
    return;
  RedrawPickedObjects(Draw);
}

// Call this while the record still holds its old values, and Draw once the new ones are in. The
// line and fill color events call Draw alone.
void Erase(const GeomRecord_s *Geom) {
  RedrawEditedGeom(Geom, false);
}
void Draw(const GeomRecord_s *Geom) {
  RedrawEditedGeom(Geom, true);
}

// A geometry without the array reads as size 0.
double FirstValue(FieldData_pa Data) {
  return Data ? GetFieldDataValue(Data, 0) : 0.0;
}

// The shapes with a height of their own. A square is left out although it has a Y array, because
// its height follows its X size.
Boolean_t HasHeight(int32_t Form) {
  return Form == GeomForm_Rectangle || Form == GeomForm_Ellipse;
}

void SaveGeomSizes(const GeomRecord_s *Geom) {
  GeomUndo_s &u = St().Undo;
  // The arrays of a polyline have no single size to keep, so 0 is stored and RestoreGeomSizes
  // passes polylines by.
  u.SizeX = Geom->GeomType == GeomForm_LineSegs || Geom->GeomType == GeomForm_LineSegs3D
                ? 0.0
                : FirstValue(Geom->GeomData.XGeomData);
  u.SizeY = HasHeight(Geom->GeomType) ? FirstValue(Geom->GeomData.YGeomData) : 0.0;
}

// Writes the opening sizes into the record's own arrays. It serves Cancel and also
// FinishPickedGeomEdit, where it replaces a size of zero.
void RestoreGeomSizes(GeomRecord_s *Geom) {
  const GeomUndo_s &u = St().Undo;
  const GeomData_s &d = Geom->GeomData;
  if (Geom->GeomType == GeomForm_LineSegs || Geom->GeomType == GeomForm_LineSegs3D || !d.XGeomData)
    return;
  SetFieldDataValue(d.XGeomData, 0, u.SizeX);
  if (HasHeight(Geom->GeomType) && d.YGeomData)
    SetFieldDataValue(d.YGeomData, 0, u.SizeY);
  // Both sides come from SizeX: a square opened at 5 and changed to 8 gets 5 back in X and in Y.
  if (Geom->GeomType == GeomForm_Square && d.YGeomData)
    SetFieldDataValue(d.YGeomData, 0, u.SizeX);
}

// Resetting to a blank copy clears Have and the string pointer, so a second call frees nothing
// twice. ResetGeomDialog relies on that.
void FreeUndo() {
  GeomUndo_s &u = St().Undo;
  std::free(u.Style.MacroFunctionCommand);
  u = GeomUndo_s();
}

void TakeUndo() {
  // Releases the string of an earlier copy first; the assignment below would otherwise overwrite
  // its last pointer.
  FreeUndo();
  const GeomRecord_s *g = Edited();
  GeomUndo_s &u = St().Undo;
  // A plain copy shares the record's pointers, so each of them is blanked or duplicated before the
  // copy is used.
  u.Style = *g;
  u.Style.GeomData = GeomData_s(); // not ours: the arrays stay the record's
  u.Style.Next = u.Style.Prev = nullptr;
  // The copy needs its own string, because SetMacroFunction frees the record's string while the
  // dialog is open.
  u.Style.MacroFunctionCommand =
      g->MacroFunctionCommand ? strdup(g->MacroFunctionCommand) : nullptr;
  u.Have = true;
  SaveGeomSizes(g);
}

// The style, anchor and macro function back from the undo copy; the
// record's links, polyline counts and arrays are left as they are, since
// they may have changed under the dialog.
void RestoreUndo(GeomRecord_s *Geom) {
  const GeomUndo_s &u = St().Undo;
  if (!u.Have)
    return;
  const GeomRecord_s &s = u.Style;
  std::free(Geom->MacroFunctionCommand);
  // Duplicated again instead of handed over: the undo copy still owns its string and frees it when
  // the dialog is dropped.
  Geom->MacroFunctionCommand = s.MacroFunctionCommand ? strdup(s.MacroFunctionCommand) : nullptr;
  Geom->XYZPos = s.XYZPos;
  Geom->Zone = s.Zone;
  Geom->AttachToZone = s.AttachToZone;
  Geom->Color = s.Color;
  Geom->FillColor = s.FillColor;
  Geom->IsFilled = s.IsFilled;
  Geom->LinePattern = s.LinePattern;
  Geom->PatternLength = s.PatternLength;
  Geom->LineThickness = s.LineThickness;
  Geom->NumEllipsePts = s.NumEllipsePts;
  Geom->ArrowheadStyle = s.ArrowheadStyle;
  Geom->ArrowheadAttachment = s.ArrowheadAttachment;
  Geom->ArrowheadSize = s.ArrowheadSize;
  Geom->ArrowheadAngle = s.ArrowheadAngle;
  Geom->Scope = s.Scope;
  Geom->PositionCoordSys = s.PositionCoordSys;
  // Comes after the style and writes through the record's current arrays, since the undo copy
  // holds none.
  RestoreGeomSizes(Geom);
}

// ---- Controls ------------------------------------------------------------------------

void ShowGroup(const std::vector<int> &Group, Boolean_t Show) {
  for (int id : Group)
    DlgSetVisibility(G(id), Show);
}

// "Place" and the default button by the mouse mode and shape; the group of
// the shape shown and the others hidden.
void ShowGeomTypeControls() {
  const int32_t form = Edited()->GeomType;
  // In these two modes Close is the default button and Place is disabled, as there is no new shape
  // to put down.
  const Boolean_t picking = CurrentMouseMode == Mouse_Select || CurrentMouseMode == Mouse_Adjust;
  DlgSetSensitivity(G(PlaceButton), !picking && form != GeomForm_LineSegs);
  // Tells the dialog window which button Enter presses: Close while picking, Place otherwise. It
  // is passed over when the dialog has no window.
  if (win::HWND dialog = DlgIdToWindow(G(0)))
    win::SendMessage(dialog, 1025, picking ? win::IDOK : PlaceButton, 0);
  // Each group is set on each call, so changing shape also hides the previous group. A 3D polyline
  // matches none of the tests and leaves the shared area empty.
  ShowGroup(ArrowheadGroup, form == GeomForm_LineSegs);
  ShowGroup(RectangleGroup, form == GeomForm_Rectangle);
  ShowGroup(SquareGroup, form == GeomForm_Square);
  ShowGroup(CircleGroup, form == GeomForm_Circle);
  ShowGroup(EllipseGroup, form == GeomForm_Ellipse);
}

void SetArrowheadControlsSensitivity() {
  // Reads the two check boxes and not the record, so they must be up to date first;
  // RefreshGeomDialog sets both before it calls this.
  const Boolean_t any = DlgToggleGet(G(StartCheck)) || DlgToggleGet(G(EndCheck));
  for (int id : {ArrowSizeLabel, ArrowSizeCombo, ArrowAngleLabel, ArrowAngleCombo, StyleLabel,
                 PlainRadio, FilledRadio, HollowRadio})
    DlgSetSensitivity(G(id), any);
}

// The vertical limits also serve Z, which has none of its own here.
const InputSpec *PositionSpec(const GeomRecord_s *Geom, Boolean_t Horizontal) {
  return GetPositionLimits(CoordSys_e(Geom->PositionCoordSys), Horizontal);
}

// The limits of a size held in Data, of the kind of its values: a
// single-precision array's sizes are shown and read as floats, and a size
// keeps to the one range of the geometry's shape values of its axis
// (AnnotationRanges.h), by its coordinate system and data type; Limits
// give the units a size may be typed in.
InputSpec SizeSpec(const GeomRecord_s *Geom, FieldData_pa Data, const InputSpec &Limits) {
  InputSpec spec = Limits;
  // Without an array there is no data type or axis to go by, so the plain dimension limits stand.
  if (!Data)
    return spec;
  const FieldDataType_e type = GetFieldDataType(Data);
  // With the double kind, 0.1 held in a float array would show its widening error as
  // 0.10000000149.
  if (type == FieldDataType_Float)
    spec.Kind = InputKind_Float;
  // The axis is found by comparing pointers: the record's Y array takes the Y range, and any other
  // array the X range.
  const AnnotationField axis =
      Data == Geom->GeomData.YGeomData ? AnnotationField::ShapeY : AnnotationField::ShapeX;
  // When the table has no row for this coordinate system and type, the range from Limits is kept.
  if (const AnnotationFieldRange *row =
          annotationrange::ShapeRowOf(axis, Geom->PositionCoordSys, type)) {
    spec.Min = row->Min;
    spec.Max = row->Max;
  }
  return spec;
}

// A size as its field reads it: frame fractions in percent, grid units as
// they are.
void ShowValue(int Field, const GeomRecord_s *Geom, FieldData_pa Data) {
  const InputSpec *limits = GetDimensionLimits(CoordSys_e(Geom->PositionCoordSys), true);
  // A coordinate system without dimension limits leaves the field as it is.
  if (!limits)
    return;
  const InputSpec spec = SizeSpec(Geom, Data, *limits);
  DlgTextFieldSetValue(G(Field), &spec, FirstValue(Data), RealFormat);
}

// Value points into the edited record. The field is read into a local copy so that the record
// keeps its old value until Erase has run.
void GeomFieldGetDouble(int Field, double *Value, const InputSpec *Spec) {
  GeomRecord_s *g = Edited();
  double v = *Value;
  // Goes on only when the entry changed the value; otherwise nothing is stored, saved or redrawn.
  // A missing spec means the position has no limits to be read by.
  if (!Spec || DlgTextFieldGetDouble(G(Field), &v, Spec, true) != ValueEntry_Changed)
    return;
  Erase(g);
  *Value = v;
  Save(g);
  Draw(g);
}

// Array and limits are chosen separately because a square stores its one size in both arrays under
// the horizontal limits, while a height uses the Y array with the vertical ones.
void GeomSizeFieldGet(int Field, Boolean_t XArray, Boolean_t Horizontal) {
  GeomRecord_s *g = Edited();
  FieldData_pa data = XArray ? g->GeomData.XGeomData : g->GeomData.YGeomData;
  const InputSpec *limits = GetDimensionLimits(CoordSys_e(g->PositionCoordSys), Horizontal);
  // A shape without this array has nothing to edit, and without limits the text cannot be read.
  if (!data || !limits)
    return;
  const InputSpec spec = SizeSpec(g, data, *limits);
  double v = GetFieldDataValue(data, 0);
  if (DlgTextFieldGetDouble(G(Field), &v, &spec, true) != ValueEntry_Changed)
    return;
  Erase(g);
  // The value goes through KeptGeometryValue with the array's type before it is stored. No Save
  // follows, since sizes are not part of the default style.
  SetFieldDataValue(data, 0, KeptGeometryValue(v, GetFieldDataType(data)));
  Draw(g);
}

// Circle and ellipse have separate fields but share NumEllipsePts, so a count typed for one shape
// is the count the record would use for the other.
void ReadSides(int Field) {
  GeomRecord_s *g = Edited();
  int16_t sides = g->NumEllipsePts;
  if (DlgTextFieldGetShort(G(Field), &sides, &SidesSpec, true) != ValueEntry_Changed)
    return;
  Erase(g);
  g->NumEllipsePts = sides;
  Save(g);
  // Writes the stored count back to the field, so the text matches what the record holds.
  UpdateGeomDialog(true);
  Draw(g);
}

// Value points into the edited record. The chosen list entry is only a name or an index, so the
// dialog is refilled to put the number itself in the combo's text.
void ChoosePreset(double *Value, double Preset) {
  GeomRecord_s *g = Edited();
  Erase(g);
  *Value = Preset;
  Save(g);
  UpdateGeomDialog(true);
  Draw(g);
}

void ChangeCoordSys(CoordSys_e System) {
  GeomRecord_s *g = Edited();
  Erase(g);
  // The change goes through SetGeomPositionCoordSys instead of a plain assignment to
  // PositionCoordSys, which would leave the rest of the record out of it.
  SetGeomPositionCoordSys(g, System);
  Save(g);
  // The position and size fields are read and shown by limits that depend on the coordinate
  // system, so they are filled again right after the switch.
  UpdateGeomDialog(true);
  Draw(g);
  UpdatePickDependentControls();
}

// "&Start" toggles the arrowhead at the beginning, "&End" the one at the
// end: NONE 0, ATBEGINNING 1, ATEND 2, ATBOTHENDS 3.
void ToggleArrowhead(int32_t Bit) {
  GeomRecord_s *g = Edited();
  Erase(g);
  // Flips one end and keeps the other: 3 with Bit 1 becomes 2, an arrowhead at the end alone, and
  // a second click gives 3 again.
  g->ArrowheadAttachment ^= Bit;
  Save(g);
  SetArrowheadControlsSensitivity();
  Draw(g);
}

void SetMacroFunction(GeomRecord_s *Geom) {
  // The text returned by DlgGetText is owned here and released on return; the record gets its own
  // duplicate.
  UniqueHeapString text(DlgGetText(G(MacroField)));
  std::free(Geom->MacroFunctionCommand);
  // Empty text is stored as null, meaning no macro function; UpdateGeomDialog shows null as an
  // empty field again.
  Geom->MacroFunctionCommand = text && *text ? strdup(text.get()) : nullptr;
}

// Gives the construction one segment with one point, which is how a shape made by typed sizes
// counts as present. CancelGeomDialog tests the same count to see whether there is something to
// reset.
void MarkShapeDefined() {
  GeomData_s &d = GeomUnderConstruction.GeomData;
  d.NumGeoSegments = 1;
  d.NumSegPts[0] = 1;
}

void PlaceGeometry() {
  GeomRecord_s *g = Edited();
  // Place acts on a new shape only. A picked geometry is already in the layout, and a polyline
  // needs its points, so both go straight to the refresh.
  if (g == &GeomUnderConstruction && g->GeomType != GeomForm_LineSegs) {
    MarkShapeDefined();
    DrawGeom(g, true);
    FlushRegionToScreen(false, false);
    // Asked before the commit, so the warning below refers to the shape as it was offered. A
    // commit that fails with nonzero sizes gives no message here.
    const Boolean_t zero = IsGeomSizeZero(g);
    if (!CommitGeomUnderConstruction(true, nullptr) && zero)
      ReportWarning("The geometry was not added because one of its dimensions is 0.");
  }
  RefreshGeomDialog(false);
}

void CloseGeomDialog() {
  GeomRecord_s *g = Edited();
  if (g != &GeomUnderConstruction) {
    // A picked geometry with a zero size keeps the dialog open, so the user can correct the size
    // or cancel.
    if (IsGeomSizeZero(g)) {
      ReportError("Geometry has zero as one of its dimensions.");
      return;
    }
    // Drops the dialog itself once the edit is complete, hence the return.
    FinishPickedGeomEdit();
    return;
  }
  // Closing also adds a new shape that was set up by its fields; a polyline is not committed from
  // here.
  if (g->GeomType != GeomForm_LineSegs) {
    MarkShapeDefined();
    CommitGeomUnderConstruction(true, nullptr);
  }
  DropGeomDialog();
}

void CancelGeomDialog() {
  GeomRecord_s *g = Edited();
  if (g != &GeomUnderConstruction) {
    // The picked geometry is erased with its edited look before the old values return, then drawn
    // once more. The dialog is dropped last because that frees the undo copy.
    Erase(g);
    RestoreUndo(g);
    Save(g);
    Draw(g);
    DropGeomDialog();
    return;
  }
  // Drawn away directly, because Erase does nothing when no picked object is being edited.
  DrawGeom(g, false);
  RestoreUndo(g);
  // Earlier edits were written to the default style as they were made, so the restored values have
  // to be saved there as well.
  Save(g);
  // Reset is needed only when a drag is under way or the shape already has points; otherwise the
  // restored construction is left as it is.
  if (FrameDrawServices().DragInProgress() || g->GeomData.NumSegPts[0] > 0)
    ResetGeomUnderConstruction(g->GeomType, true);
  DropGeomDialog();
}

void HandleGeomEvent(int32_t Event) {
  GeomRecord_s *g = Edited();
  // Single events are matched first. Events that carry an item index fall through to the range
  // tests below.
  switch (Event) {
  case PlaceEvent:
    PlaceGeometry();
    return;
  case CancelEvent:
    CancelGeomDialog();
    return;
  case DialogEvent_Close:
    CloseGeomDialog();
    return;
  case XEvent:
    // The address points into the same record that GeomFieldGetDouble looks up again through
    // Edited, as nothing in between changes the pick state.
    GeomFieldGetDouble(XField, &g->XYZPos.X, PositionSpec(g, true));
    return;
  case YEvent:
    GeomFieldGetDouble(YField, &g->XYZPos.Y, PositionSpec(g, false));
    return;
  case ZEvent:
    GeomFieldGetDouble(ZField, &g->XYZPos.Z, PositionSpec(g, false));
    return;
  case FrameEvent:
  case GridEvent:
    ChangeCoordSys(Event == FrameEvent ? CoordSys_Frame : CoordSys_Grid);
    return;
  case ScopeEvent:
    g->Scope = g->Scope == Scope_Global ? Scope_Local : Scope_Global;
    // Scope, zone and zone attachment are stored without a redraw.
    Save(g);
    return;
  case FillEvent:
    Erase(g);
    g->IsFilled = !g->IsFilled;
    // The color combo is usable only while the geometry is filled; RefreshGeomDialog keeps the
    // same rule.
    DlgSetSensitivity(G(FillColorCombo), g->IsFilled);
    Save(g);
    Draw(g);
    return;
  case AttachEvent:
    g->AttachToZone = !g->AttachToZone;
    Save(g);
    return;
  case ZoneEvent:
    DlgTextFieldGetShort(G(ZoneField), &g->Zone, &ZoneSpec, true);
    Save(g);
    return;
  case MacroEvent:
    SetMacroFunction(g);
    return;
  case PatternLengthOpenEvent:
    // The size names are put into the list when it is opened, not when the dialog is filled.
    DlgOptionMenuSetSizeNames(G(PatternLengthCombo), SizeKind_LinePattern);
    return;
  case PatternLengthCommitEvent:
    GeomFieldGetDouble(PatternLengthCombo, &g->PatternLength, &PatternLengthSpec);
    return;
  case ThicknessOpenEvent:
    DlgOptionMenuSetSizeNames(G(ThicknessCombo), SizeKind_LineThickness);
    return;
  case ThicknessCommitEvent:
    GeomFieldGetDouble(ThicknessCombo, &g->LineThickness, &ThicknessSpec);
    return;
  case ArrowSizeOpenEvent:
    DlgOptionMenuSetSizeNames(G(ArrowSizeCombo), SizeKind_Arrowhead);
    return;
  case ArrowSizeCommitEvent:
    GeomFieldGetDouble(ArrowSizeCombo, &g->ArrowheadSize, &ArrowSizeSpec);
    return;
  case ArrowAngleCommitEvent:
    GeomFieldGetDouble(ArrowAngleCombo, &g->ArrowheadAngle, &ArrowAngleSpec);
    return;
  case StartEvent:
    // The argument is the bit of ArrowheadAttachment: 1 for the start, 2 for the end.
    ToggleArrowhead(1);
    return;
  case EndEvent:
    ToggleArrowhead(2);
    return;
  case RadiusEvent:
    GeomSizeFieldGet(RadiusField, true, true);
    return;
  case CircleSidesEvent:
    ReadSides(CircleSidesField);
    return;
  case EllipseSidesEvent:
    ReadSides(EllipseSidesField);
    return;
  case HorizontalAxisEvent:
    GeomSizeFieldGet(HorizontalAxisField, true, true);
    return;
  case VerticalAxisEvent:
    GeomSizeFieldGet(VerticalAxisField, false, false);
    return;
  case XDimensionEvent:
    GeomSizeFieldGet(XDimensionField, true, true);
    return;
  case YDimensionEvent:
    GeomSizeFieldGet(YDimensionField, false, false);
    return;
  case SquareSizeEvent:
    GeomSizeFieldGet(SquareSizeField, true, true);
    // The one field is read a second time against the Y array's own old value, so both sides take
    // the typed size. Leaving this out would turn the square into a rectangle.
    GeomSizeFieldGet(SquareSizeField, false, true);
    return;
  default:
    break;
  }
  const auto &basic = GlobalStyle.BasicSize;
  // The item index is the distance from the first event: 24053 is item 3, which is then turned
  // into a color.
  if (Event >= LineColorEvent && Event < LineColorEvent + 16) {
    g->Color = int16_t(ColorMenuItemToColor(Event - LineColorEvent));
    Save(g);
    Draw(g);
  } else if (Event >= PatternEvent && Event < PatternEvent + 6) {
    Erase(g);
    // The index is stored as the pattern itself, so 24032 gives 2, the menu's DashDot.
    g->LinePattern = Event - PatternEvent;
    Save(g);
    Draw(g);
  } else if (Event >= FillColorEvent && Event < FillColorEvent + 16) {
    g->FillColor = int16_t(ColorMenuItemToColor(Event - FillColorEvent));
    Save(g);
    // The color is remembered for an unfilled geometry too, but there is nothing to redraw until
    // it is filled.
    if (g->IsFilled)
      Draw(g);
  } else if (Event >= PatternLengthPresetEvent && Event < PatternLengthPresetEvent + NumSizes) {
    // The size is looked up in the current style at the moment of choice: event 24112 takes the
    // entry at index 2 of the pattern lengths.
    ChoosePreset(&g->PatternLength,
                 GetPresetSize(basic.LinePatLengths, Event - PatternLengthPresetEvent));
  } else if (Event >= ThicknessPresetEvent && Event < ThicknessPresetEvent + NumSizes) {
    ChoosePreset(&g->LineThickness,
                 GetPresetSize(basic.LineThicknesses, Event - ThicknessPresetEvent));
  } else if (Event >= ArrowSizePresetEvent && Event < ArrowSizePresetEvent + NumSizes) {
    ChoosePreset(&g->ArrowheadSize,
                 GetPresetSize(basic.ArrowheadSizes, Event - ArrowSizePresetEvent));
  } else if (Event >= ArrowAnglePresetEvent && Event < ArrowAnglePresetEvent + 8) {
    // Eight angles, one for each entry of the combo's menu; event 24163 is index 3, listed as 14.
    ChoosePreset(&g->ArrowheadAngle, PresetArrowheadAngle(Event - ArrowAnglePresetEvent));
  } else if (Event >= ArrowStyleEvent && Event < ArrowStyleEvent + 3) {
    Erase(g);
    // 0 is plain, 1 filled and 2 hollow, in the order of the radio buttons' events.
    g->ArrowheadStyle = Event - ArrowStyleEvent;
    Save(g);
    Draw(g);
  }
}

// ---- Window class ----------------------------------------------------------------------

class CQZGeomDialog : public CQZPatternDialog {
public:
  // The dialog window. It attaches the edit and combo controls, fills the fixed lists and passes
  // user actions on as event numbers; it keeps no geometry data itself.
  explicit CQZGeomDialog(DialogStart_s Start)
      : CQZPatternDialog(GeomNumber, Start, GeomDialogCallback, Events()) {}

protected:
  // The five groups occupy the same rectangle, so all are hidden to begin with. This comes before
  // the base call, so a group shown during that call stays visible.
  bool OnInitDialog() override {
    // The controller shows the one group of the shape.
    for (const auto *group :
         {&ArrowheadGroup, &CircleGroup, &EllipseGroup, &RectangleGroup, &SquareGroup})
      for (int id : *group)
        if (win::HWND w = GetDlgItem(id))
          win::ShowWindow(w, win::SW_HIDE);
    return CQZPatternDialog::OnInitDialog();
  }

  Boolean_t SubclassControls() override {
    // The count must equal the size of m_fields, which supplies one edit object for each id here.
    constexpr int Fields[13] = {ZoneField,
                                MacroField,
                                XField,
                                YField,
                                ZField,
                                RadiusField,
                                CircleSidesField,
                                HorizontalAxisField,
                                VerticalAxisField,
                                EllipseSidesField,
                                XDimensionField,
                                YDimensionField,
                                SquareSizeField};
    if (!SubclassEach(m_fields, Fields, m_hWnd))
      return false;
    constexpr int Combos[4] = {PatternLengthCombo, ThicknessCombo, ArrowSizeCombo, ArrowAngleCombo};
    if (!SubclassEach(m_combos, Combos, m_hWnd))
      return false;
    // Each combo is filled from the menu resource with its own id. The three size combos are
    // missing because their names are set when they open. A list that cannot be filled makes the
    // setup fail.
    for (int id : {LineColorCombo, PatternCombo, FillColorCombo, ArrowAngleCombo})
      if (!FillComboFromMenuResource(GetDlgItem(id), id))
        return false;
    return true;
  }

  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The event table gives this combo a commit event for typed text only, so a choice from its
    // list is turned into a preset event here.
    if (win::LOWORD(WParam) == ArrowAngleCombo && win::HIWORD(WParam) == win::CBN_SELENDOK) {
      const auto index = win::SendMessage(GetDlgItem(ArrowAngleCombo), win::CB_GETCURSEL, 0, 0);
      // The index is negative when no entry is selected; the message then counts as handled but
      // sends no event.
      if (index >= 0)
        GeomDialogCallback(ArrowAnglePresetEvent + static_cast<int32_t>(index));
      return true;
    }
    // Each relay looks at the message for its own combo, and the first to return true ends the
    // chain. What none of them takes goes to the base class and its event table.
    return RelaySizeCombo(m_hWnd, WParam, PatternLengthCombo, PatternLengthOpenEvent,
                          PatternLengthPresetEvent, GeomDialogCallback) ||
           RelaySizeCombo(m_hWnd, WParam, ThicknessCombo, ThicknessOpenEvent, ThicknessPresetEvent,
                          GeomDialogCallback) ||
           RelaySizeCombo(m_hWnd, WParam, ArrowSizeCombo, ArrowSizeOpenEvent, ArrowSizePresetEvent,
                          GeomDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // Static because the constructor passes the table to the base class before this object's own
  // members exist. The size combos have just their commit event here; opening and choosing are
  // relayed by OnCommand.
  static std::vector<ControlEvent_s> Events() {
    return {{LineColorCombo, ControlEvent_s::List, LineColorEvent},
            {PatternCombo, ControlEvent_s::List, PatternEvent},
            {FillColorCombo, ControlEvent_s::List, FillColorEvent},
            {PatternLengthCombo, ControlEvent_s::Commit, PatternLengthCommitEvent},
            {ThicknessCombo, ControlEvent_s::Commit, ThicknessCommitEvent},
            {ArrowSizeCombo, ControlEvent_s::Commit, ArrowSizeCommitEvent},
            {ArrowAngleCombo, ControlEvent_s::Commit, ArrowAngleCommitEvent},
            {FillCheck, ControlEvent_s::Clicked, FillEvent},
            {AttachCheck, ControlEvent_s::Clicked, AttachEvent},
            {ScopeCheck, ControlEvent_s::Clicked, ScopeEvent},
            {ZoneField, ControlEvent_s::Commit, ZoneEvent},
            {MacroField, ControlEvent_s::Commit, MacroEvent},
            {XField, ControlEvent_s::Commit, XEvent},
            {YField, ControlEvent_s::Commit, YEvent},
            {ZField, ControlEvent_s::Commit, ZEvent},
            {FrameRadio, ControlEvent_s::Clicked, FrameEvent},
            {GridRadio, ControlEvent_s::Clicked, GridEvent},
            {StartCheck, ControlEvent_s::Clicked, StartEvent},
            {EndCheck, ControlEvent_s::Clicked, EndEvent},
            {PlainRadio, ControlEvent_s::Clicked, ArrowStyleEvent},
            {FilledRadio, ControlEvent_s::Clicked, ArrowStyleEvent + 1},
            {HollowRadio, ControlEvent_s::Clicked, ArrowStyleEvent + 2},
            {RadiusField, ControlEvent_s::Commit, RadiusEvent},
            {CircleSidesField, ControlEvent_s::Commit, CircleSidesEvent},
            {HorizontalAxisField, ControlEvent_s::Commit, HorizontalAxisEvent},
            {VerticalAxisField, ControlEvent_s::Commit, VerticalAxisEvent},
            {EllipseSidesField, ControlEvent_s::Commit, EllipseSidesEvent},
            {XDimensionField, ControlEvent_s::Commit, XDimensionEvent},
            {YDimensionField, ControlEvent_s::Commit, YDimensionEvent},
            {SquareSizeField, ControlEvent_s::Commit, SquareSizeEvent},
            {PlaceButton, ControlEvent_s::Clicked, PlaceEvent},
            {CancelButton, ControlEvent_s::Clicked, CancelEvent}};
  }
  // One object for each attached control, held as members so that they live as long as the dialog
  // window does.
  std::array<CQZEdit, 13> m_fields;
  std::array<CQZCombo, 4> m_combos;
};

// Every road that opens the dialog comes here: a picked geometry is shown
// at once.
void LaunchGeomWindow(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  LaunchPatternDialog<CQZGeomDialog>(Parent, Mode);
  // The launch may leave no dialog, so it is checked before the picked geometry is filled in.
  if (DlgExists(G(0)) && PickEditState != 0)
    RefreshGeomDialog(false);
}

// ---- Template ------------------------------------------------------------------------------

win::DialogTemplate GeomTemplate() {
  using win::DialogItem;
  win::DialogTemplate t = stylepanel::Panel("Geometry", 300, 222);
  // Order matters: a label's underlined letter moves the focus to the control after it, so each
  // label stands directly before its field. WS_GROUP opens a radio group, and the next control
  // with that style ends it, which is why MacroField and ArrowSizeCombo carry it.
  t.Items = {
      DialogItem(1989, "Static", "Line &Color", 0, 6, 8, 62, 9),
      DialogItem(LineColorCombo, "ComboBox", "", stylepanel::ListStyle, 74, 6, 70, 120),
      DialogItem(2007, "Static", "&Line Pattern", 0, 6, 24, 62, 9),
      DialogItem(PatternCombo, "ComboBox", "", stylepanel::ListStyle, 74, 22, 70, 90),
      DialogItem(2015, "Static", "Pattern &Length (%)", 0, 6, 40, 66, 9),
      DialogItem(PatternLengthCombo, "ComboBox", "", stylepanel::EditComboStyle, 74, 38, 70, 90),
      DialogItem(2022, "Static", "Line Thic&kness (%)", 0, 6, 56, 66, 9),
      DialogItem(ThicknessCombo, "ComboBox", "", stylepanel::EditComboStyle, 74, 54, 70, 90),
      DialogItem(FillCheck, "Button", "&Fill with Color", stylepanel::CheckStyle, 6, 72, 66, 10),
      DialogItem(FillColorCombo, "ComboBox", "", stylepanel::ListStyle, 74, 70, 70, 120),
      DialogItem(AttachCheck, "Button", "&Attach to Zone/Map", stylepanel::CheckStyle, 6, 90, 86,
                 10),
      DialogItem(ZoneField, "Edit", "", stylepanel::FieldStyle, 100, 88, 44, 12),
      DialogItem(ScopeCheck, "Button", "&Show in All \"Like\" Frames", stylepanel::CheckStyle, 6,
                 106, 138, 10),
      DialogItem(2050, "Button", "Position", win::BS_GROUPBOX, 152, 4, 142, 64),
      DialogItem(2051, "Static", "&X", 0, 158, 17, 10, 9),
      DialogItem(XField, "Edit", "", stylepanel::FieldStyle, 170, 15, 64, 12),
      DialogItem(2053, "Static", "&Y", 0, 158, 33, 10, 9),
      DialogItem(YField, "Edit", "", stylepanel::FieldStyle, 170, 31, 64, 12),
      DialogItem(2055, "Static", "&Z", 0, 158, 49, 10, 9),
      DialogItem(ZField, "Edit", "", stylepanel::FieldStyle, 170, 47, 64, 12),
      DialogItem(2057, "Static", "Coordinate System", 0, 238, 14, 54, 18),
      DialogItem(FrameRadio, "Button", "Fra&me", stylepanel::RadioStyle | win::WS_GROUP, 240, 34,
                 50, 10),
      DialogItem(GridRadio, "Button", "G&rid", stylepanel::RadioStyle, 240, 48, 50, 10),
      DialogItem(2060, "Static", "Macro F&unction", 0, 6, 124, 60, 9),
      DialogItem(MacroField, "Edit", "", stylepanel::FieldStyle | win::WS_GROUP, 74, 122, 220, 12),
      // The type groups share one place; one of them is shown.
      DialogItem(2062, "Button", "Polyline Arrowhead", win::BS_GROUPBOX, 6, 140, 288, 58),
      DialogItem(AttachmentLabel, "Static", "Attachment", 0, 12, 152, 50, 9),
      DialogItem(StartCheck, "Button", "&Start", stylepanel::CheckStyle, 12, 164, 50, 10),
      DialogItem(EndCheck, "Button", "&End", stylepanel::CheckStyle, 12, 178, 50, 10),
      DialogItem(StyleLabel, "Static", "Style", 0, 70, 152, 40, 9),
      DialogItem(PlainRadio, "Button", "Plai&n", stylepanel::RadioStyle | win::WS_GROUP, 70, 162,
                 50, 10),
      DialogItem(FilledRadio, "Button", "Fille&d", stylepanel::RadioStyle, 70, 173, 50, 10),
      DialogItem(HollowRadio, "Button", "H&ollow", stylepanel::RadioStyle, 70, 184, 50, 10),
      DialogItem(ArrowSizeLabel, "Static", "S&ize (%)", 0, 140, 154, 56, 9),
      DialogItem(ArrowSizeCombo, "ComboBox", "", stylepanel::EditComboStyle | win::WS_GROUP, 200,
                 152, 70, 90),
      DialogItem(ArrowAngleLabel, "Static", "An&gle (deg)", 0, 140, 172, 56, 9),
      DialogItem(ArrowAngleCombo, "ComboBox", "", stylepanel::EditComboStyle, 200, 170, 70, 90),
      DialogItem(2087, "Button", "Circle", win::BS_GROUPBOX, 6, 140, 288, 58),
      DialogItem(2088, "Static", "Ra&dius", 0, 12, 156, 130, 9),
      DialogItem(RadiusField, "Edit", "", stylepanel::FieldStyle, 150, 154, 70, 12),
      DialogItem(2090, "Static", "Approximated by Number of &Sides", 0, 12, 174, 130, 9),
      DialogItem(CircleSidesField, "Edit", "", stylepanel::FieldStyle, 150, 172, 70, 12),
      DialogItem(2092, "Button", "Ellipse", win::BS_GROUPBOX, 6, 140, 288, 58),
      DialogItem(2093, "Static", "H&orizontal Axis", 0, 12, 152, 130, 9),
      DialogItem(HorizontalAxisField, "Edit", "", stylepanel::FieldStyle, 150, 150, 70, 12),
      DialogItem(2095, "Static", "&Vertical Axis", 0, 12, 166, 130, 9),
      DialogItem(VerticalAxisField, "Edit", "", stylepanel::FieldStyle, 150, 164, 70, 12),
      DialogItem(2097, "Static", "Approximated by Number of &Sides", 0, 12, 180, 130, 9),
      DialogItem(EllipseSidesField, "Edit", "", stylepanel::FieldStyle, 150, 178, 70, 12),
      DialogItem(2099, "Button", "Rectangle", win::BS_GROUPBOX, 6, 140, 288, 58),
      DialogItem(2100, "Static", "X &Dimension", 0, 12, 156, 130, 9),
      DialogItem(XDimensionField, "Edit", "", stylepanel::FieldStyle, 150, 154, 70, 12),
      DialogItem(2102, "Static", "Y D&imension", 0, 12, 174, 130, 9),
      DialogItem(YDimensionField, "Edit", "", stylepanel::FieldStyle, 150, 172, 70, 12),
      DialogItem(2104, "Button", "Square", win::BS_GROUPBOX, 6, 140, 288, 58),
      DialogItem(2105, "Static", "&Size", 0, 12, 160, 130, 9),
      DialogItem(SquareSizeField, "Edit", "", stylepanel::FieldStyle, 150, 158, 70, 12),
      DialogItem(PlaceButton, "Button", "Place", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, 204,
                 66, 14),
      DialogItem(win::IDOK, "Button", "Close", stylepanel::ButtonStyle, 80, 204, 66, 14),
      DialogItem(CancelButton, "Button", "Cancel", stylepanel::ButtonStyle, 154, 204, 66, 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 228, 204, 66, 14)};
  return t;
}

// Menus are stored under the id of the combo they fill, where SubclassControls looks for them.
void AddGeomDialogResources(win::ResourceTable *Table) {
  Table->Dialogs[1988] = GeomTemplate();
  const win::MenuTemplate colors = stylepanel::ColorMenu();
  Table->Menus[LineColorCombo] = colors;
  Table->Menus[FillColorCombo] = colors;
  // The position of a name is the LinePattern value stored in the record, so names may be added at
  // the end but not reordered.
  Table->Menus[PatternCombo] =
      stylepanel::OptionMenu({"Solid", "Dashed", "DashDot", "Dotted", "LongDash", "DashDotDot"});
  // Only the index of the chosen entry is sent, so this list must keep the order and number of the
  // angles given by PresetArrowheadAngle.
  Table->Menus[ArrowAngleCombo] =
      stylepanel::OptionMenu({"8", "10", "12", "14", "16", "18", "20", "22"});
}

} // namespace geodlg
} // namespace

// ---- Entry points ---------------------------------------------------------------------

void LaunchGeomDialog(Boolean_t Refill) {
  // A dialog that is already up is left untouched, even when Refill is asked for.
  if (DlgIsUp(geodlg::G(0)))
    return;
  // Goes through the launcher registered by InstallGeomDialog, which must have run before.
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), geodlg::G(0),
            FindDialogLauncher(geodlg::GeomNumber), DialogMode_Modeless);
  if (Refill)
    RefreshGeomDialog(false);
}

// Fills the typed values: macro function, position, line sizes and the values of the current
// shape. Check boxes, radio buttons and lists belong to RefreshGeomDialog, which ends by calling
// this; moves and drags use this lighter part alone.
void UpdateGeomDialog(Boolean_t OnlyIfUp) {
  using geodlg::G;
  if (!DlgExists(G(0)) || (OnlyIfUp && !DlgIsUp(G(0))))
    return;
  const GeomRecord_s *g = geodlg::Edited();
  DlgTextFieldSetString(G(geodlg::MacroField),
                        g->MacroFunctionCommand ? g->MacroFunctionCommand : "");
  DlgTextFieldSetValue(G(geodlg::XField), geodlg::PositionSpec(g, true), g->XYZPos.X,
                       geodlg::RealFormat);
  DlgTextFieldSetValue(G(geodlg::YField), geodlg::PositionSpec(g, false), g->XYZPos.Y,
                       geodlg::RealFormat);
  // Z has a meaning for 3D polylines alone. For other shapes the field is disabled and emptied, so
  // no old depth stays on view.
  const Boolean_t threeD = g->GeomType == GeomForm_LineSegs3D;
  DlgSetSensitivity(G(geodlg::ZField), threeD);
  if (threeD)
    DlgTextFieldSetValue(G(geodlg::ZField), geodlg::PositionSpec(g, false), g->XYZPos.Z,
                         geodlg::RealFormat);
  else
    DlgClearText(G(geodlg::ZField));
  DlgTextFieldSetValue(G(geodlg::PatternLengthCombo), &geodlg::PatternLengthSpec, g->PatternLength,
                       geodlg::RealFormat);
  DlgTextFieldSetValue(G(geodlg::ThicknessCombo), &geodlg::ThicknessSpec, g->LineThickness,
                       geodlg::RealFormat);
  // Only the fields of the visible group are filled; a 3D polyline has no such group and ends in
  // the default case.
  switch (g->GeomType) {
  case GeomForm_LineSegs:
    DlgTextFieldSetValue(G(geodlg::ArrowAngleCombo), &geodlg::ArrowAngleSpec, g->ArrowheadAngle,
                         geodlg::RealFormat);
    DlgTextFieldSetValue(G(geodlg::ArrowSizeCombo), &geodlg::ArrowSizeSpec, g->ArrowheadSize,
                         geodlg::RealFormat);
    return;
  case GeomForm_Rectangle:
    geodlg::ShowValue(geodlg::XDimensionField, g, g->GeomData.XGeomData);
    geodlg::ShowValue(geodlg::YDimensionField, g, g->GeomData.YGeomData);
    return;
  case GeomForm_Square:
    // The X size stands for both sides, as SquareSizeEvent writes the field to both arrays.
    geodlg::ShowValue(geodlg::SquareSizeField, g, g->GeomData.XGeomData);
    return;
  case GeomForm_Circle:
    geodlg::ShowValue(geodlg::RadiusField, g, g->GeomData.XGeomData);
    DlgTextFieldSetValue(G(geodlg::CircleSidesField), &geodlg::SidesSpec, g->NumEllipsePts, "%ld");
    return;
  case GeomForm_Ellipse:
    geodlg::ShowValue(geodlg::HorizontalAxisField, g, g->GeomData.XGeomData);
    geodlg::ShowValue(geodlg::VerticalAxisField, g, g->GeomData.YGeomData);
    DlgTextFieldSetValue(G(geodlg::EllipseSidesField), &geodlg::SidesSpec, g->NumEllipsePts, "%ld");
    return;
  default:
    return;
  }
}

// Brings the whole dialog in line with the edited record. DialogToFill decides whether there is a
// dialog to fill; Force is true on initialization alone.
void RefreshGeomDialog(Boolean_t Force) {
  using geodlg::G;
  if (!DialogToFill(G(0), Force))
    return;
  const GeomRecord_s *g = geodlg::Edited();
  geodlg::ShowGeomTypeControls();
  DlgToggleSet(G(geodlg::ScopeCheck), g->Scope == Scope_Global);
  DlgToggleSet(G(geodlg::FillCheck), g->IsFilled);
  const Boolean_t threeD = g->GeomType == GeomForm_LineSegs3D;
  DlgToggleSet(G(geodlg::FrameRadio), g->PositionCoordSys == CoordSys_Frame);
  DlgToggleSet(G(geodlg::GridRadio), g->PositionCoordSys == CoordSys_Grid);
  // The coordinate system of a 3D polyline cannot be chosen here, so both buttons are disabled.
  DlgSetSensitivity(G(geodlg::FrameRadio), !threeD);
  DlgSetSensitivity(G(geodlg::GridRadio), !threeD);
  if (g->GeomType == GeomForm_LineSegs) {
    DlgToggleSet(G(geodlg::PlainRadio), g->ArrowheadStyle == 0);
    DlgToggleSet(G(geodlg::FilledRadio), g->ArrowheadStyle == 1);
    DlgToggleSet(G(geodlg::HollowRadio), g->ArrowheadStyle == 2);
    // Both boxes are set from their bits before the call below, which reads them: attachment 2
    // clears Start and checks End, and the arrowhead controls stay enabled.
    DlgToggleSet(G(geodlg::StartCheck), (g->ArrowheadAttachment & 1) != 0);
    DlgToggleSet(G(geodlg::EndCheck), (g->ArrowheadAttachment & 2) != 0);
    geodlg::SetArrowheadControlsSensitivity();
  }
  DlgToggleSet(G(geodlg::AttachCheck), g->AttachToZone);
  DlgTextFieldSetValue(G(geodlg::ZoneField), &geodlg::ZoneSpec, g->Zone, "%ld");
  // A pattern outside 0 to 5 is shown as Solid; the record keeps its own value.
  DlgOptionMenuSet(G(geodlg::PatternCombo),
                   g->LinePattern >= 0 && g->LinePattern <= 5 ? g->LinePattern : 0);
  DlgOptionMenuSet(G(geodlg::LineColorCombo), ColorToColorMenuItem(g->Color));
  DlgOptionMenuSet(G(geodlg::FillColorCombo), ColorToColorMenuItem(g->FillColor));
  DlgSetSensitivity(G(geodlg::FillColorCombo), g->IsFilled);
  // False asks only that the dialog exists, so the text fields are filled even while it is not yet
  // up.
  UpdateGeomDialog(false);
  UpdatePickDependentControls();
}

// Ends the dialog and the picked edit together, keeping the changes made so far; undoing them is
// up to the caller, before this call.
void DropGeomDialog() {
  geodlg::GeomState_s &s = geodlg::St();
  if (DlgExists(geodlg::G(0))) {
    // The listener goes first, so a state change sent while the window closes does not come back
    // here.
    RemoveStateChangeListener(GeomDialogStateListener);
    DlgDrop(geodlg::G(0));
    geodlg::FreeUndo();
  }
  // Done even when no dialog exists, so the lock and the edit state are cleared on every path.
  // From here on Edited returns the construction.
  s.Lock.Give();
  PickEditState = 0;
}

void FinishPickedGeomEdit() {
  // Without a picked geometry there is nothing to finish, and the dialog is just dropped.
  if (GeomRecord_s *g = geodlg::PickedGeom()) {
    // Close refuses a zero size with a message, but the commit hook and quitting cannot wait for
    // the user, so the sizes from the opening of the dialog are put back.
    if (IsGeomSizeZero(g))
      geodlg::RestoreGeomSizes(g);
    // The edit may have moved the line in depth, so the frame has to sort its 3D objects again.
    if (g->GeomType == GeomForm_LineSegs3D && CurFrame)
      CurFrame->Marks.ThreeDSortNeeded = true;
    // Recorded after a zero size has been replaced, so the macro gets the values that stay in the
    // layout.
    if (MacroRecordingActive)
      RecordPickClearAndAttachGeom(g);
  }
  // Must come last: it clears PickEditState, which PickedGeom needs, and frees the saved sizes.
  DropGeomDialog();
}

// Entry point for initialization and for each control event. Drawing is collected between the
// Begin and End calls, which must stay paired, so no return may be added between them.
void GeomDialogCallback(int32_t Event) {
  if (PickEditState != 1)
    ResetIncompleteMouseMode(geodlg::PolylineMouseMode);
  BeginWorkAreaDrawing();
  if (Event == DialogEvent_Init) {
    geodlg::GeomState_s &s = geodlg::St();
    s.Lock.Take();
    AddStateChangeListener(GeomDialogStateListener);
    RefreshGeomDialog(true);
    // Taken before an edit event can arrive, so Cancel returns to the values the dialog opened
    // with.
    geodlg::TakeUndo();
  } else {
    geodlg::HandleGeomEvent(Event);
  }
  EndWorkAreaDrawing(false, false);
  FlushRegionToScreen(true, false);
  FlushGraphics();
}

void GeomDialogStateListener(StateChange_e Code, ArbParam_t) {
  switch (Code) {
  case StateChange_LayoutCleared:
  case StateChange_MouseModeChanged:
  case StateChange_PickListCleared:
  case StateChange_PickSelection:
    // These changes end the edit without restoring anything: what was already applied to the
    // geometry stays.
    DropGeomDialog();
    return;
  case StateChange_Quitting:
    // A picked edit is completed properly on quitting, with the zero-size repair and macro
    // recording; a construction is simply abandoned.
    if (PickEditState == 1)
      FinishPickedGeomEdit();
    else
      DropGeomDialog();
    return;
  case StateChange_PickedObjectsEdited:
    // The picked objects were changed elsewhere, so the fields are filled again from the record.
    RefreshGeomDialog(false);
    return;
  default:
    return;
  }
}

// ---- Installation ------------------------------------------------------------------------

void InstallGeomDialog() {
  AddEngineResourceAdder(geodlg::AddGeomDialogResources);
  RegisterDialogLauncher(geodlg::GeomNumber, geodlg::LaunchGeomWindow);

  // Installing an empty set hands back the current one; one entry is replaced and the set is put
  // back, so services installed by other code survive. The hooks below are handled the same way.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  updaters.GeomTypeForDialog = [] { return geodlg::Edited()->GeomType; };
  InstallUpdaterServices(std::move(updaters));

  PickEditHooks_s hooks = InstallPickEditHooks({});
  // The record passed in is not needed, since FinishPickedGeomEdit finds the geometry through the
  // pick list.
  hooks.CommitGeomDialog = [](GeomRecord_s *) { FinishPickedGeomEdit(); };
  // A moved geometry or a shape being dragged out shows its position and
  // sizes.
  AlsoShowMovedIn(&hooks, UpdateGeomDialog);
  hooks.CopyGeomToDialog = [](const GeomRecord_s *Geom) {
    // The next new geometry looks like the one being edited.
    geodlg::CopyStyleToDefaultGeom(Geom);
  };
  InstallPickEditHooks(std::move(hooks));
}

void ResetGeomDialog() {
  DropGeomDialog();
  // DropGeomDialog frees the undo copy only when the dialog exists; this covers a copy left
  // without one.
  geodlg::FreeUndo();
}

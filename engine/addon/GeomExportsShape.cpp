// The geometry creators and the point and size exports (see GeomExports.h).
// Creators start from the factory-default geometry and attach through the
// action layer; the point and size exports read and write the shape data in
// place. Shape data are offsets from the anchor: a FRAME offset is a share
// of the frame width (x) or height (y), shown in percent.
#include "engine/addon/GeomExports.h"

#include "engine/action/AnnotationActions.h"
#include "engine/addon/TextExports.h"
#include "engine/data/FieldData.h"
#include "engine/data/ValueLimits.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/frame/Annotations.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/settings/StyleCore.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

// GeomExports.cpp has its own copy of this test, as both are local to their file. A further
// coordinate system has to be admitted in both.
bool IsGeomCoordSys(int32_t CoordSys) {
  return CoordSys == CoordSys_Grid || CoordSys == CoordSys_Frame;
}

// The assertion text is fixed, so it fits exports whose parameter is called PositionCoordSys. The
// explanation can be replaced, which the polyline creators use.
void RequireCoordSys(const AddOnExportFrame &Frame, int32_t CoordSys,
                     const char *Explanation = "Invalid PositionCoordSys argument.") {
  Frame.Require(IsGeomCoordSys(CoordSys), "VALID_GEOM_COORDSYS(PositionCoordSys)", Explanation);
}

// A factory-default geometry of Form in CoordSys with no shape data yet.
GeomRecord_s *CreateDefaultGeom(int32_t Form, int32_t CoordSys) {
  // The record belongs to no frame yet. Whoever receives it has to pass it to Attach or free it
  // with DeleteGeomRecord.
  GeomRecord_s *geom = MakeGeomFromTemplate(FactoryGlobalStyle.DefaultGeom);
  if (!geom)
    return nullptr;
  // Form, system and anchor replace what the template holds; attributes such as color and line
  // pattern keep the template's values.
  geom->GeomType = Form;
  geom->PositionCoordSys = CoordSys;
  geom->XYZPos = {0.0, 0.0, 0.0};
  return geom;
}

// Attaches Geom to the current frame; NULL (the record freed) when no frame
// took it.
GeomRecord_s *Attach(GeomRecord_s *Geom) {
  // The action's outcome is read from the id: it is valid afterwards if a frame holds the
  // geometry. On a null return the record is gone, so the caller must not touch its own pointer or
  // any reference into the record again.
  Action_AttachGeom(Geom);
  if (GeomIsValid(GeomRecordId(Geom)))
    return Geom;
  DeleteGeomRecord(Geom, nullptr);
  return nullptr;
}

constexpr AnnotationField ShapeXValue = AnnotationField::ShapeX;
constexpr AnnotationField ShapeYValue = AnnotationField::ShapeY;
constexpr AnnotationField ShapeZValue = AnnotationField::ShapeZ;

// Stores a shape value of Axis limited to its one range, by the
// geometry's coordinate system and data type (AnnotationRanges.h), so that
// every writer writes it and every reader gives it back.
void SetShapeValue(FieldData_pa Data, int32_t Index, double Value, int32_t CoordSys,
                   AnnotationField Axis) {
  // The type is taken from the array and not assumed. The creators here allocate Float, but the
  // setters also reach existing geometries whose arrays may have another type, with other limits.
  const FieldDataType_e type = GetFieldDataType(Data);
  // Without a row for this axis, system and type, only the general bound of the data type applies.
  // Index is not tested here, so callers have to check it against the point counts first.
  const AnnotationFieldRange *row = annotationrange::ShapeRowOf(Axis, CoordSys, type);
  SetFieldDataValue(Data, Index,
                    row ? LimitToShapeRange(Value, *row, type)
                        : LimitToGeometryValueBound(Value, type));
}

// The way in for a size or a point: add-on units become stored units by the dimension limits.
// SetShapeValue then expects the result, so a value must pass through here once and not twice.
double Offset(double Value, int32_t CoordSys, bool IsX) {
  return StoredFromAddOn(Value, GeomOffsetLimits(CoordSys, IsX));
}

// The way out, with the same limit record as Offset, so a value is read back in the units it was
// given in.
double OffsetForAddOn(const FieldData_s *Data, int32_t Index, int32_t CoordSys, bool IsX) {
  return AddOnFromStored(GetFieldDataValue(Data, Index), GeomOffsetLimits(CoordSys, IsX));
}

// A rectangle, square, circle or ellipse at (XPos, YPos) with its one width
// (x) and, unless a circle, one height (y), already in stored units.
int32_t CreateShape(const AddOnExportFrame &Frame, int32_t Form, int32_t CoordSys, double XPos,
                    double YPos, double Width, double Height) {
  GeomRecord_s *geom = CreateDefaultGeom(Form, CoordSys);
  if (!geom)
    return GeomResultId(Frame, nullptr);
  GeomData_s &data = geom->GeomData;
  // The size is kept as a single point of a single segment: element 0 of the X data is the width
  // or radius, and element 0 of the Y data the height.
  data.NumGeoSegments = 1;
  data.NumSegPts[0] = 1;
  data.XGeomData = AllocFieldData(1, FieldDataType_Float, true);
  // A circle gets no Y array at all. Code that reads or writes the height must rule out a circle
  // first.
  if (Form != GeomForm_Circle)
    data.YGeomData = AllocFieldData(1, FieldDataType_Float, true);
  // The test repeats the circle exception, since a missing Y array is normal there and a failed
  // allocation for the other forms. The half-built record is deleted before it was attached, and
  // the export returns 0.
  if (!data.XGeomData || (Form != GeomForm_Circle && !data.YGeomData)) {
    DeleteGeomRecord(geom, nullptr);
    return GeomResultId(Frame, nullptr);
  }
  // The anchor is converted here but the sizes by the callers. A square converts its height as a
  // width, and this function could not tell that case from a rectangle by the numbers alone.
  geom->XYZPos.X = StoredFromAddOn(XPos, GeomPositionLimits(CoordSys, true));
  geom->XYZPos.Y = StoredFromAddOn(YPos, GeomPositionLimits(CoordSys, false));
  SetShapeValue(data.XGeomData, 0, Width, CoordSys, ShapeXValue);
  if (data.YGeomData)
    SetShapeValue(data.YGeomData, 0, Height, CoordSys, ShapeYValue);
  // Attaching comes last, so the frame receives a geometry whose anchor and sizes are already
  // complete.
  return GeomResultId(Frame, Attach(geom));
}

// A polyline geometry of NumPolys polylines with Counts points each, points
// all at the anchor (0, 0, 0), attached to the current frame. The total is
// summed wide: a sum past the 32-bit count fails the allocation with its
// message instead of wrapping to a small array.
GeomRecord_s *AllocMPolyGeom(int32_t CoordSys, int32_t Form, int32_t NumPolys,
                             const int32_t *Counts) {
  GeomRecord_s *geom = CreateDefaultGeom(Form, CoordSys);
  if (!geom)
    return nullptr;
  // Two polylines of 1500000000 points each add up to 3000000000. That is above INT32_MAX,
  // 2147483647, so the count becomes -1 and the allocation below fails; a 32-bit sum would already
  // have overflowed.
  int64_t total = 0;
  for (int32_t p = 0; p < NumPolys; p++)
    total += Counts[p];
  // AllocFieldData refuses a negative count with its out-of-memory message.
  const int32_t count = total > INT32_MAX ? -1 : int32_t(total);
  GeomData_s &data = geom->GeomData;
  // The Z array is requested for the 3D form only, which is why the later steps test ZGeomData
  // before using it. On failure the unattached record is deleted here and the caller gets null.
  if (!AllocGeomCoordArrays(&data, count, FieldDataType_Float, Form == GeomForm_LineSegs3D)) {
    DeleteGeomRecord(geom, nullptr);
    return nullptr;
  }
  // Neither the narrowing to 16 bits nor the index into NumSegPts is checked here. Both rely on
  // NumPolys being 1 or having passed RequireCounts, which limits it to MaxGeoSegments.
  data.NumGeoSegments = int16_t(NumPolys);
  for (int32_t p = 0; p < NumPolys; p++)
    data.NumSegPts[p] = Counts[p];
  // The arrays are cleared before the geometry is attached, because the multi-polyline creators
  // return it like this and leave the points to later set calls.
  ZeroFieldData(data.XGeomData);
  ZeroFieldData(data.YGeomData);
  if (data.ZGeomData)
    ZeroFieldData(data.ZGeomData);
  return Attach(geom);
}

// One polyline through the given points; Z (3D, GRID) may be NULL.
GeomRecord_s *CreatePolylineGeom(int32_t CoordSys, const double *X, const double *Y,
                                 const double *Z, int32_t NumPts) {
  // The presence of Z decides the form, so a caller wanting a 3D polyline has to pass an array
  // even if its values are zero. The address of NumPts serves as a counts array with one entry.
  GeomRecord_s *geom =
      AllocMPolyGeom(CoordSys, Z ? GeomForm_LineSegs3D : GeomForm_LineSegs, 1, &NumPts);
  if (!geom)
    return nullptr;
  GeomData_s &data = geom->GeomData;
  // The geometry is already attached at this point and its points move from the anchor to their
  // places. X and Y are converted and then limited, while Z skips the conversion and gets the
  // limit alone.
  for (int32_t i = 0; i < NumPts; i++) {
    SetShapeValue(data.XGeomData, i, Offset(X[i], CoordSys, true), CoordSys, ShapeXValue);
    SetShapeValue(data.YGeomData, i, Offset(Y[i], CoordSys, false), CoordSys, ShapeYValue);
    if (Z)
      SetShapeValue(data.ZGeomData, i, Z[i], CoordSys, ShapeZValue);
  }
  return geom;
}

void MarkThreeDSort() {
  // Without a current frame there is nothing to mark. The flag belongs to the frame and not to a
  // geometry, so setting it repeatedly does no more than setting it once.
  if (CurFrame)
    CurFrame->Marks.ThreeDSortNeeded = true;
}

void RequireCounts(const AddOnExportFrame &Frame, int32_t NumPolys, const int32_t *Counts) {
  // The number is bounded before the array is read, because the loop below reads NumPolys entries.
  // That the caller's array is that long cannot be tested here.
  Frame.Require(1 <= NumPolys && NumPolys <= MaxGeoSegments,
                "1 <= NumPolys && NumPolys <= MaxGeoSegments", "Invalid polyline number.");
  Frame.Require(Counts != nullptr, "VALID_REF(NumPointsInPolylines)",
                "Invalid polyline array reference.");
  // Each polyline needs both ends of at least one segment. Counts of 4 and 1 pass the first round
  // and fail in the second, before any record is created.
  for (int32_t p = 0; p < NumPolys; p++)
    Frame.Require(Counts[p] >= 2, "NumPointsInPolylines[Poly] >= 2",
                  "Invalid number of points in polyline.");
}

// ---- Point access ---------------------------------------------------------------

int32_t PolylineCount(const GeomRecord_s *Geom) {
  return Geom->GeomData.NumGeoSegments;
}

int32_t PointCount(const GeomRecord_s *Geom, int32_t PolyNum) {
  // PolyNum counts from 1 and the array from 0. RequirePolyNum has to come first, as 0 would read
  // the element before the array.
  return Geom->GeomData.NumSegPts[PolyNum - 1];
}

// Needs a polyline geometry, so the form check comes before this one in the exports.
void RequirePolyNum(const AddOnExportFrame &Frame, const GeomRecord_s *Geom, int32_t PolyNum) {
  Frame.Require(1 <= PolyNum && PolyNum <= PolylineCount(Geom),
                "1 <= PolyNum && PolyNum <= GeomMPolyGetPolylineCnt(GID)",
                "Invalid polyline number.");
}

void RequirePointIndex(const AddOnExportFrame &Frame, const GeomRecord_s *Geom, int32_t PolyNum,
                       int32_t PointIndex) {
  // The count is looked up by PolyNum, so that number must have been checked already or be the
  // constant 1.
  const bool valid = 1 <= PointIndex && PointIndex <= PointCount(Geom, PolyNum);
  // The condition is the same in both branches and only the reported text differs. The first
  // polyline is reported in terms of the single-polyline count, also when the call came through a
  // multi-polyline export.
  if (PolyNum == 1)
    Frame.Require(valid, "1 <= PointIndex && PointIndex <= GeomPolyGetPointCount(GID)",
                  "Invalid point index.");
  else
    Frame.Require(valid, "1 <= PointIndex && PointIndex <= GeomMPolyGetPointCount(GID, PolyNum)",
                  "Invalid point index.");
}

void Require2D(const AddOnExportFrame &Frame, const GeomRecord_s *Geom) {
  RequireForm(Frame, Geom, GeomForm_LineSegs, "GeomGetType(GID) == GeomForm_LineSegs");
}

void Require3D(const AddOnExportFrame &Frame, const GeomRecord_s *Geom) {
  RequireForm(Frame, Geom, GeomForm_LineSegs3D, "GeomGetType(GID) == GeomForm_LineSegs3D");
}

// X is tested before Y, so a call that lacks both is reported for X.
void RequireOrdinates(const AddOnExportFrame &Frame, const void *X, const void *Y) {
  Frame.Require(X != nullptr, "VALID_REF(X)", "Invalid ordinate reference.");
  Frame.Require(Y != nullptr, "VALID_REF(Y)", "Invalid ordinate reference.");
}

// A 3D point is stored as it is, within the bound of single precision's
// geometry values: each ordinate must be a number.
void Require3DPoint(const AddOnExportFrame &Frame, double X, double Y, double Z) {
  Frame.RequireNumber(X, "X");
  Frame.RequireNumber(Y, "Y");
  Frame.RequireNumber(Z, "Z");
}

void RequireOrdinates(const AddOnExportFrame &Frame, const void *X, const void *Y, const void *Z) {
  // Reuses the 2D check and adds Z last, which keeps the checks in parameter order.
  RequireOrdinates(Frame, X, Y);
  Frame.Require(Z != nullptr, "VALID_REF(Z)", "Invalid ordinate reference.");
}

int32_t FlatIndex(const GeomRecord_s *Geom, int32_t PolyNum, int32_t PointIndex) {
  // The points of all polylines lie one after another in the same arrays. With 3 and 2 points,
  // point 1 of polyline 2 has index 3, right after indices 0 to 2 of the first. Both numbers count
  // from 1 outside and from 0 inside.
  return GetPolylineStartIndex(Geom, PolyNum - 1, PointIndex - 1);
}

// The results are offsets from the anchor, not places in the frame or grid. Moving the anchor
// leaves them unchanged.
void Get2DPoint(const GeomRecord_s *Geom, int32_t Index, double *X, double *Y) {
  *X = OffsetForAddOn(Geom->GeomData.XGeomData, Index, Geom->PositionCoordSys, true);
  *Y = OffsetForAddOn(Geom->GeomData.YGeomData, Index, Geom->PositionCoordSys, false);
}

void Set2DPoint(GeomRecord_s *Geom, int32_t Index, double X, double Y) {
  // The same system drives the conversion and the range limit; if they differed, a value in one
  // system's units would be limited by the other's range.
  const int32_t system = Geom->PositionCoordSys;
  SetShapeValue(Geom->GeomData.XGeomData, Index, Offset(X, system, true), system, ShapeXValue);
  SetShapeValue(Geom->GeomData.YGeomData, Index, Offset(Y, system, false), system, ShapeYValue);
}

// Hands out the stored values without conversion, matching Set3DPoint. The caller must have
// established the 3D form, as a 2D polyline has no Z array to read.
void Get3DPoint(const GeomRecord_s *Geom, int32_t Index, double *X, double *Y, double *Z) {
  *X = GetFieldDataValue(Geom->GeomData.XGeomData, Index);
  *Y = GetFieldDataValue(Geom->GeomData.YGeomData, Index);
  *Z = GetFieldDataValue(Geom->GeomData.ZGeomData, Index);
}

// 3D points are grid values, narrowed only by the bound of the geometry's
// data type.
void Set3DPoint(GeomRecord_s *Geom, int32_t Index, double X, double Y, double Z) {
  // X and Y bypass Offset here, whereas CreatePolylineGeom sends them through it even for a 3D
  // polyline. Because no conversion looks at the values first, the exports check that each one is
  // a number before calling this.
  const int32_t system = Geom->PositionCoordSys;
  SetShapeValue(Geom->GeomData.XGeomData, Index, X, system, ShapeXValue);
  SetShapeValue(Geom->GeomData.YGeomData, Index, Y, system, ShapeYValue);
  SetShapeValue(Geom->GeomData.ZGeomData, Index, Z, system, ShapeZValue);
  // Changed depth can change the drawing order, so the frame is marked with each point that is
  // stored.
  MarkThreeDSort();
}

// ---- Sizes ------------------------------------------------------------------------

double SizeForAddOn(const GeomRecord_s *Geom, bool IsX) {
  // Reads element 0 of the chosen array. For a circle IsX must be true, since there is no Y array
  // behind the other choice.
  return OffsetForAddOn(IsX ? Geom->GeomData.XGeomData : Geom->GeomData.YGeomData, 0,
                        Geom->PositionCoordSys, IsX);
}

// IsX selects the array and its range, ClampAsX the limits for the unit conversion. The two differ
// in one case: a square stores its height in the Y array but converts it as a width.
void SetSize(GeomRecord_s *Geom, bool IsX, double Value, bool ClampAsX) {
  SetShapeValue(IsX ? Geom->GeomData.XGeomData : Geom->GeomData.YGeomData, 0,
                Offset(Value, Geom->PositionCoordSys, ClampAsX), Geom->PositionCoordSys,
                IsX ? ShapeXValue : ShapeYValue);
}

// The width and height of a rectangle or the axes of an ellipse, each with
// its own reference check, handed out.
void HandOutSizes(const AddOnExportFrame &Frame, const GeomRecord_s *Geom, double *A,
                  const char *AssertionA, const char *ExplanationA, double *B,
                  const char *AssertionB, const char *ExplanationB) {
  // Both references are tested before either is written through, so the first result is not
  // delivered ahead of a complaint about the second.
  Frame.Require(A != nullptr, AssertionA, ExplanationA);
  Frame.Require(B != nullptr, AssertionB, ExplanationB);
  *A = SizeForAddOn(Geom, true);
  *B = SizeForAddOn(Geom, false);
}

// The same two sizes taken in: neither may be zero.
void TakeSizes(const AddOnExportFrame &Frame, GeomRecord_s *Geom, double A, const char *AssertionA,
               const char *ExplanationA, double B, const char *AssertionB,
               const char *ExplanationB) {
  // Both sizes are tested before either is stored, which keeps a rejected height from following a
  // width that was already changed. The stated condition excludes zero but not negative values.
  Frame.Require(NonZero(A), AssertionA, ExplanationA);
  Frame.Require(NonZero(B), AssertionB, ExplanationB);
  SetSize(Geom, true, A, true);
  SetSize(Geom, false, B, false);
}

} // namespace

// ---- Creators ---------------------------------------------------------------------

int32_t ZynUtilGeomRectangleCreate(int32_t PositionCoordSys, double XPos, double YPos, double Width,
                                   double Height) {
  AddOnExportFrame frame("ZynUtilGeomRectangleCreate");
  RequireCoordSys(frame, PositionCoordSys);
  // The checks see the add-on's own numbers; the conversion follows in the call below. Width is
  // converted by the horizontal limits and height by the vertical ones, because a frame share
  // refers to a different length on each axis.
  frame.Require(NonZero(Width), "Width != 0.0", "Invalid rectangle width.");
  frame.Require(NonZero(Height), "Height != 0.0", "Invalid rectangle height.");
  return CreateShape(frame, GeomForm_Rectangle, PositionCoordSys, XPos, YPos,
                     Offset(Width, PositionCoordSys, true),
                     Offset(Height, PositionCoordSys, false));
}

int32_t ZynUtilGeomSquareCreate(int32_t PositionCoordSys, double XPos, double YPos, double Size) {
  AddOnExportFrame frame("ZynUtilGeomSquareCreate");
  RequireCoordSys(frame, PositionCoordSys);
  frame.Require(NonZero(Size), "Size != 0", "Invalid square size");
  // Converted once, as a width, and used for both arrays. Converting the height by the vertical
  // limits could give two different numbers for one side length.
  const double size = Offset(Size, PositionCoordSys, true);
  return CreateShape(frame, GeomForm_Square, PositionCoordSys, XPos, YPos, size, size);
}

int32_t ZynUtilGeomCircleCreate(int32_t PositionCoordSys, double XPos, double YPos, double Radius) {
  AddOnExportFrame frame("ZynUtilGeomCircleCreate");
  RequireCoordSys(frame, PositionCoordSys);
  frame.Require(NonZero(Radius), "Radius != 0.0", "Invalid circle radius.");
  // The radius counts as a horizontal size. The 0.0 for the height is not stored, because
  // CreateShape makes no Y array for a circle.
  return CreateShape(frame, GeomForm_Circle, PositionCoordSys, XPos, YPos,
                     Offset(Radius, PositionCoordSys, true), 0.0);
}

int32_t ZynUtilGeomEllipseCreate(int32_t PositionCoordSys, double XPos, double YPos, double HAxis,
                                 double VAxis) {
  AddOnExportFrame frame("ZynUtilGeomEllipseCreate");
  RequireCoordSys(frame, PositionCoordSys);
  // Each axis has its own check and text, so the report tells which one was zero. The number of
  // approximation points is not an argument and stays as the template has it.
  frame.Require(NonZero(HAxis), "HAxis != 0.0", "Invalid ellipse horizontal axis.");
  frame.Require(NonZero(VAxis), "VAxis != 0.0", "Invalid ellipse vertical axis.");
  return CreateShape(frame, GeomForm_Ellipse, PositionCoordSys, XPos, YPos,
                     Offset(HAxis, PositionCoordSys, true), Offset(VAxis, PositionCoordSys, false));
}

// One segment per whole degree counter-clockwise from StartAngle to
// EndAngle, through 0 when EndAngle is the smaller; the last point is put at
// EndAngle exactly, so it repeats the one before when there is a segment.
int32_t ZynUtilGeomArcCreate(int32_t PositionCoordSys, double CenterX, double CenterY,
                             double Radius, double StartAngle, double EndAngle) {
  AddOnExportFrame frame("ZynUtilGeomArcCreate");
  // The range tests also turn away NaN, which fails the comparisons. The steps below depend on it:
  // the sweep stays between 0 and 360, so the conversion to an integer and the array sizes are
  // bounded.
  frame.Require(StartAngle >= 0.0 && StartAngle <= 360.0,
                "StartAngle >= 0.0 && StartAngle <= 360.0", "Invalid Start Angle argument.");
  frame.Require(EndAngle >= 0.0 && EndAngle <= 360.0, "EndAngle >= 0.0 && EndAngle <= 360.0",
                "Invalid End Angle argument.");
  // Stricter than the circle's check, which excludes zero alone: an arc also refuses a negative
  // radius.
  frame.Require(Radius > 0.0, "Radius > 0.0", "Invalid Radius argument.");
  RequireCoordSys(frame, PositionCoordSys);
  // From 350 to 10 the second branch gives 10 - (350 - 360) = 20 degrees. Equal angles give 0 and
  // not a full turn; a full circle is 0 to 360.
  const double sweep =
      StartAngle <= EndAngle ? EndAngle - StartAngle : EndAngle - (StartAngle - 360.0);
  // A sweep of 90.5 gives 90 segments of about 1.0056 degrees each, so a segment is one degree or
  // slightly more once the sweep reaches one degree.
  const int32_t segments = int32_t(std::floor(sweep));
  // A sweep below one degree has no whole segment, and the test avoids dividing by zero. The arc
  // is then a straight line between its two end points.
  const double step = segments > 0 ? sweep / segments : 0.0;
  // A sweep of 20 degrees needs 21 points for its 20 segments, plus the closing one, so 22. With
  // no segment the count is 2, the least a polyline may have.
  const int32_t count = segments + 2;
  std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
  double angle = StartAngle;
  for (int32_t i = 0; i < count; i++) {
    // The running angle gathers rounding errors from the repeated additions. Setting the final
    // point from EndAngle itself makes the arc finish where the caller asked.
    if (i == segments + 1)
      angle = EndAngle;
    // Angles are kept in degrees and converted for std::cos, which takes radians. The center is
    // added into the points because the new geometry's anchor stays at the origin; reading the
    // anchor back gives 0 and not the center.
    x[size_t(i)] = CenterX + Radius * std::cos(angle * 0.017453292519943295);
    y[size_t(i)] = CenterY + Radius * std::sin(angle * 0.017453292519943295);
    angle += step;
    // Brings the angle back after it passes 360: starting at 350 in steps of one, 361 becomes 1.
    // Exactly 360 is left alone.
    if (angle > 360.0)
      angle -= 360.0;
  }
  return GeomResultId(frame,
                      CreatePolylineGeom(PositionCoordSys, x.data(), y.data(), nullptr, count));
}

int32_t ZynUtilGeom2DLineSegmentCreate(int32_t PositionCoordSys, double X1, double Y1, double X2,
                                       double Y2) {
  AddOnExportFrame frame("ZynUtilGeom2DLineSegmentCreate");
  RequireCoordSys(frame, PositionCoordSys);
  // Both ends go into the shape data and the anchor remains at the origin, so the coordinates
  // given here are also the offsets the point exports return.
  const double x[] = {X1, X2}, y[] = {Y1, Y2};
  return GeomResultId(frame, CreatePolylineGeom(PositionCoordSys, x, y, nullptr, 2));
}

int32_t ZynUtilGeom3DLineSegmentCreate(double X1, double Y1, double Z1, double X2, double Y2,
                                       double Z2) {
  AddOnExportFrame frame("ZynUtilGeom3DLineSegmentCreate");
  // X and Y are clamped as offsets; Z is stored as it is.
  frame.RequireNumber(Z1, "Z1");
  frame.RequireNumber(Z2, "Z2");
  // Passing a Z array is what makes the result a 3D polyline, even if both depths are 0.
  const double x[] = {X1, X2}, y[] = {Y1, Y2}, z[] = {Z1, Z2};
  GeomRecord_s *geom = CreatePolylineGeom(CoordSys_Grid, x, y, z, 2);
  MarkThreeDSort();
  return GeomResultId(frame, geom);
}

int32_t ZynUtilGeom2DPolylineCreate(int32_t PositionCoordSys, double *PtsX, double *PtsY,
                                    int32_t NumPts) {
  AddOnExportFrame frame("ZynUtilGeom2DPolylineCreate");
  RequireCoordSys(frame, PositionCoordSys, "Invalid coordinate system argument.");
  frame.Require(PtsX != nullptr, "VALID_REF(PtsX)", "Invalid pointer argument (PtsX)");
  frame.Require(PtsY != nullptr, "VALID_REF(PtsY)", "Invalid pointer argument (PtsY)");
  // Stands before any array access, as the number sets how many elements are read. Both arrays
  // must hold NumPts values, which cannot be tested here.
  frame.Require(NumPts >= 2, "NumPts >= 2", "Argument out of range (NumPts)");
  return GeomResultId(frame, CreatePolylineGeom(PositionCoordSys, PtsX, PtsY, nullptr, NumPts));
}

int32_t ZynUtilGeom3DPolylineCreate(double *PtsX, double *PtsY, double *PtsZ, int32_t NumPts) {
  AddOnExportFrame frame("ZynUtilGeom3DPolylineCreate");
  frame.Require(PtsX != nullptr, "VALID_REF(PtsX)", "Invalid pointer argument (PtsX)");
  frame.Require(PtsY != nullptr, "VALID_REF(PtsY)", "Invalid pointer argument (PtsY)");
  frame.Require(PtsZ != nullptr, "VALID_REF(PtsZ)", "Invalid pointer argument (PtsZ)");
  frame.Require(NumPts >= 2, "NumPts >= 2", "Argument out of range (NumPts)");
  // Has to follow the reference and count checks, because it reads NumPts elements. X and Y need
  // no such call since they are converted and clamped as offsets.
  frame.RequireNumbers(PtsZ, NumPts, "PtsZ");
  GeomRecord_s *geom = CreatePolylineGeom(CoordSys_Grid, PtsX, PtsY, PtsZ, NumPts);
  MarkThreeDSort();
  return GeomResultId(frame, geom);
}

int32_t ZynUtilGeom2DMPolyCreate(int32_t PositionCoordSys, int32_t NumPolys,
                                 int32_t *NumPointsInPolylines) {
  AddOnExportFrame frame("ZynUtilGeom2DMPolyCreate");
  RequireCoordSys(frame, PositionCoordSys, "Invalid coordinate system.");
  // The counts fix the layout of the new geometry. Its points all lie at the anchor until the
  // point or polyline setters fill them in.
  RequireCounts(frame, NumPolys, NumPointsInPolylines);
  return GeomResultId(
      frame, AllocMPolyGeom(PositionCoordSys, GeomForm_LineSegs, NumPolys, NumPointsInPolylines),
      "Result == ZYNUTILBADID || GeomIsValid(Result)");
}

int32_t ZynUtilGeom3DMPolyCreate(int32_t NumPolys, int32_t *NumPointsInPolylines) {
  AddOnExportFrame frame("ZynUtilGeom3DMPolyCreate");
  RequireCounts(frame, NumPolys, NumPointsInPolylines);
  // There is no coordinate system argument because 3D polylines are created in the grid system.
  GeomRecord_s *geom =
      AllocMPolyGeom(CoordSys_Grid, GeomForm_LineSegs3D, NumPolys, NumPointsInPolylines);
  if (geom)
    MarkThreeDSort();
  return GeomResultId(frame, geom, "Result == ZYNUTILBADID || GeomIsValid(Result)");
}

// ---- Counts and points ------------------------------------------------------------

int32_t ZynUtilGeomMPolyGetPolylineCnt(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomMPolyGetPolylineCnt");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, "Invalid geometry type.");
  const int32_t result = PolylineCount(geom);
  frame.Ensure(result >= 1, "Result >= 1", "Invalid count result.");
  return result;
}

int32_t ZynUtilGeomPolyGetPointCount(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomPolyGetPointCount");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, "Invalid geometry type.");
  // A geometry with several polylines has no single answer, so it is refused;
  // ZynUtilGeomMPolyGetPointCount takes the polyline number as well.
  frame.Require(PolylineCount(geom) == 1, "GeomMPolyGetPolylineCnt(GID) == 1",
                "Invalid polyline type.");
  const int32_t result = PointCount(geom, 1);
  frame.Ensure(result >= 1, "Result >= 1", "Invalid count result.");
  return result;
}

int32_t ZynUtilGeomMPolyGetPointCount(int32_t GID, int32_t PolyNum) {
  AddOnExportFrame frame("ZynUtilGeomMPolyGetPointCount");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  RequirePolyline(frame, geom, "Invalid geometry type.");
  // Must precede the count, which uses PolyNum as an array index without a test of its own.
  RequirePolyNum(frame, geom, PolyNum);
  const int32_t result = PointCount(geom, PolyNum);
  frame.Ensure(result >= 1, "Result >= 1", "Invalid count result.");
  return result;
}

void ZynUtilGeom2DMPolyGetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex, double *X,
                                double *Y) {
  AddOnExportFrame frame("ZynUtilGeom2DMPolyGetPoint");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require2D(frame, geom);
  RequirePolyNum(frame, geom, PolyNum);
  // Each check here relies on the ones before it: the form makes the polyline number meaningful,
  // and the number makes the point count readable.
  RequirePointIndex(frame, geom, PolyNum, PointIndex);
  RequireOrdinates(frame, X, Y);
  Get2DPoint(geom, FlatIndex(geom, PolyNum, PointIndex), X, Y);
}

// The single-polyline point exports address the first polyline of any
// polyline geometry.
void ZynUtilGeom2DPolylineGetPoint(int32_t GID, int32_t PointIndex, double *X, double *Y) {
  AddOnExportFrame frame("ZynUtilGeom2DPolylineGetPoint");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require2D(frame, geom);
  RequirePointIndex(frame, geom, 1, PointIndex);
  RequireOrdinates(frame, X, Y);
  // The first polyline starts at element 0 of the arrays, so its points need no lookup of a start
  // index.
  Get2DPoint(geom, PointIndex - 1, X, Y);
}

void ZynUtilGeom2DMPolySetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex, double X,
                                double Y) {
  AddOnExportFrame frame("ZynUtilGeom2DMPolySetPoint");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require2D(frame, geom);
  RequirePolyNum(frame, geom, PolyNum);
  RequirePointIndex(frame, geom, PolyNum, PointIndex);
  // The new values are offsets from the anchor in the geometry's own system, as the matching get
  // export returns them. The count of points cannot change this way.
  Set2DPoint(geom, FlatIndex(geom, PolyNum, PointIndex), X, Y);
}

void ZynUtilGeom2DPolylineSetPoint(int32_t GID, int32_t PointIndex, double X, double Y) {
  AddOnExportFrame frame("ZynUtilGeom2DPolylineSetPoint");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require2D(frame, geom);
  RequirePointIndex(frame, geom, 1, PointIndex);
  Set2DPoint(geom, PointIndex - 1, X, Y);
}

void ZynUtilGeom2DMPolySetPolyline(int32_t GID, int32_t PolyNum, const double *X, const double *Y) {
  AddOnExportFrame frame("ZynUtilGeom2DMPolySetPolyline");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require2D(frame, geom);
  RequirePolyNum(frame, geom, PolyNum);
  RequireOrdinates(frame, X, Y);
  // The start is looked up once and the points follow in sequence. With 3 and 2 points, setting
  // polyline 2 writes elements 3 and 4 from X[0] and X[1]. X and Y must hold as many values as the
  // polyline has points.
  const int32_t start = FlatIndex(geom, PolyNum, 1);
  for (int32_t k = 0; k < PointCount(geom, PolyNum); k++)
    Set2DPoint(geom, start + k, X[k], Y[k]);
}

void ZynUtilGeom3DMPolyGetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex, double *X,
                                double *Y, double *Z) {
  AddOnExportFrame frame("ZynUtilGeom3DMPolyGetPoint");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require3D(frame, geom);
  RequirePolyNum(frame, geom, PolyNum);
  RequirePointIndex(frame, geom, PolyNum, PointIndex);
  // References are tested last, in parameter order, and before Get3DPoint writes through all
  // three.
  RequireOrdinates(frame, X, Y, Z);
  Get3DPoint(geom, FlatIndex(geom, PolyNum, PointIndex), X, Y, Z);
}

void ZynUtilGeom3DPolylineGetPoint(int32_t GID, int32_t PointIndex, double *X, double *Y,
                                   double *Z) {
  AddOnExportFrame frame("ZynUtilGeom3DPolylineGetPoint");
  const GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require3D(frame, geom);
  RequirePointIndex(frame, geom, 1, PointIndex);
  RequireOrdinates(frame, X, Y, Z);
  Get3DPoint(geom, PointIndex - 1, X, Y, Z);
}

void ZynUtilGeom3DMPolySetPoint(int32_t GID, int32_t PolyNum, int32_t PointIndex, double X,
                                double Y, double Z) {
  AddOnExportFrame frame("ZynUtilGeom3DMPolySetPoint");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require3D(frame, geom);
  RequirePolyNum(frame, geom, PolyNum);
  RequirePointIndex(frame, geom, PolyNum, PointIndex);
  // All three numbers are tested before the first is stored, so a bad Z is found while the point
  // still has its old X and Y.
  Require3DPoint(frame, X, Y, Z);
  Set3DPoint(geom, FlatIndex(geom, PolyNum, PointIndex), X, Y, Z);
}

void ZynUtilGeom3DPolylineSetPoint(int32_t GID, int32_t PointIndex, double X, double Y, double Z) {
  AddOnExportFrame frame("ZynUtilGeom3DPolylineSetPoint");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require3D(frame, geom);
  RequirePointIndex(frame, geom, 1, PointIndex);
  Require3DPoint(frame, X, Y, Z);
  Set3DPoint(geom, PointIndex - 1, X, Y, Z);
}

void ZynUtilGeom3DMPolySetPolyline(int32_t GID, int32_t PolyNum, const double *X, const double *Y,
                                   const double *Z) {
  AddOnExportFrame frame("ZynUtilGeom3DMPolySetPolyline");
  GeomRecord_s *geom = CheckedGeom(frame, GID);
  Require3D(frame, geom);
  RequirePolyNum(frame, geom, PolyNum);
  RequireOrdinates(frame, X, Y, Z);
  const int32_t start = FlatIndex(geom, PolyNum, 1), count = PointCount(geom, PolyNum);
  // The arrays are tested in full before the loop starts. A value that is not a number in the last
  // point is thus found before the first point has been replaced.
  frame.RequireNumbers(X, count, "X");
  frame.RequireNumbers(Y, count, "Y");
  frame.RequireNumbers(Z, count, "Z");
  for (int32_t k = 0; k < count; k++)
    Set3DPoint(geom, start + k, X[k], Y[k], Z[k]);
}

// ---- Sizes --------------------------------------------------------------------------

double ZynUtilGeomCircleGetRadius(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomCircleGetRadius");
  const GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Circle, "GeomGetType(GID) == GeomForm_Circle");
  // The radius is kept in the X data and converted as a horizontal size, just as the creator and
  // the setter treat it.
  return SizeForAddOn(geom, true);
}

void ZynUtilGeomCircleSetRadius(int32_t GID, double Radius) {
  AddOnExportFrame frame("ZynUtilGeomCircleSetRadius");
  GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Circle, "GeomGetType(GID) == GeomForm_Circle");
  frame.Require(NonZero(Radius), "Radius != 0.0", "Invalid circle radius.");
  // Writes the X data alone; a circle has no second value to keep in step.
  SetSize(geom, true, Radius, true);
}

double ZynUtilGeomSquareGetSize(int32_t GID) {
  AddOnExportFrame frame("ZynUtilGeomSquareGetSize");
  const GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Square, "GeomGetType(GID) == GeomForm_Square");
  // Width and height were stored from the same number with the same conversion, so the X value can
  // stand for both.
  return SizeForAddOn(geom, true);
}

void ZynUtilGeomSquareSetSize(int32_t GID, double Size) {
  AddOnExportFrame frame("ZynUtilGeomSquareSetSize");
  GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Square, "GeomGetType(GID) == GeomForm_Square");
  frame.Require(NonZero(Size), "Size != 0", "Invalid square size");
  // Both values are the one size, taken as a width.
  SetSize(geom, true, Size, true);
  SetSize(geom, false, Size, true);
}

void ZynUtilGeomRectangleGetSize(int32_t GID, double *Width, double *Height) {
  AddOnExportFrame frame("ZynUtilGeomRectangleGetSize");
  const GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Rectangle, "GeomGetType(GID) == GeomForm_Rectangle");
  // The texts travel with the references, so a missing Width and a missing Height are told apart
  // although one helper serves both forms.
  HandOutSizes(frame, geom, Width, "VALID_REF(Width)", "Invalid width reference.", Height,
               "VALID_REF(Height)", "Invalid height reference.");
}

void ZynUtilGeomRectangleSetSize(int32_t GID, double Width, double Height) {
  AddOnExportFrame frame("ZynUtilGeomRectangleSetSize");
  GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Rectangle, "GeomGetType(GID) == GeomForm_Rectangle");
  // Width and height are converted by their own axis limits, the same way as at creation.
  TakeSizes(frame, geom, Width, "Width != 0.0", "Invalid rectangle width.", Height, "Height != 0.0",
            "Invalid rectangle height.");
}

void ZynUtilGeomEllipseGetSize(int32_t GID, double *HAxis, double *VAxis) {
  AddOnExportFrame frame("ZynUtilGeomEllipseGetSize");
  // Exactly an ellipse is needed, because a circle has no Y data from which a vertical axis could
  // be read.
  const GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Ellipse, "GeomGetType(GID) == GeomForm_Ellipse");
  HandOutSizes(frame, geom, HAxis, "VALID_REF(HAxis)", "Invalid major axis reference.", VAxis,
               "VALID_REF(VAxis)", "Invalid minor axis reference.");
}

void ZynUtilGeomEllipseSetSize(int32_t GID, double HAxis, double VAxis) {
  AddOnExportFrame frame("ZynUtilGeomEllipseSetSize");
  GeomRecord_s *geom =
      CheckedGeomOfForm(frame, GID, GeomForm_Ellipse, "GeomGetType(GID) == GeomForm_Ellipse");
  // A circle was turned away above, so the Y array the vertical axis is written to was allocated
  // with the ellipse. Equal axes do not turn the geometry into a circle; its form stays as it is.
  TakeSizes(frame, geom, HAxis, "HAxis != 0.0", "Invalid ellipse horizontal axis.", VAxis,
            "VAxis != 0.0", "Invalid ellipse vertical axis.");
}

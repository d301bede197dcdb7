// Geometry annotations drawn through the current transform (so the same
// code draws on the screen and on every print device), their thin outline
// as mouse feedback, and the record helpers: copy, compare, rescale, change
// of coordinate system, size and extent tests. Building a geometry with the
// mouse is in GeomConstruction.h; the records are in Annotations.h.
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>
#include <vector>

// Draws the record at scale 1 without offset; with Draw FALSE erases it in
// the plot background colour.
void DrawGeom(const GeomRecord_s *Geom, Boolean_t Draw);
// The general entry: Scale multiplies the sizes and point offsets about the
// anchor; (XOffset, YOffset) (drawing units) moves the result. OutlineOnly
// draws a thin unfilled outline with a diamond marker. DraggedPoints
// (ascending flat indices, or NULL) moves only those points of a polyline.
void DrawGeomExt(const GeomRecord_s *Geom, double Scale, double XOffset, double YOffset,
                 Boolean_t Draw, Boolean_t OutlineOnly, const std::vector<int32_t> *DraggedPoints);
// The segment from flat point Index to Index + 1 of a 3D polyline with its
// arrowheads; SetStyle sets Color (a colour-table index) and the line
// style first.
void Draw3DPolylineSegment(const GeomRecord_s *Geom, int32_t Index, ColorIndex_t Color,
                           Boolean_t SetStyle);

// ---- Records ------------------------------------------------------------------------

// Copies the shape numbers of TotalPoints points for Form (a GeomForm_e).
void CopyGeomData(GeomData_s *Dst, const GeomData_s *Src, int32_t Form, int32_t TotalPoints);
// Copies Src over Dst keeping Dst's links; the macro command is duplicated.
// FreshArrays gives Dst new arrays of Type, else Dst's arrays are kept (and
// must be large enough). FALSE when out of memory.
Boolean_t CopyGeomRecord(GeomRecord_s *Dst, const GeomRecord_s *Src, Boolean_t FreshArrays,
                         FieldDataType_e Type);
// Equal style (and, unless StyleOnly, equal anchor, size and points).
Boolean_t GeomRecordsMatch(const GeomRecord_s *A, const GeomRecord_s *B, Boolean_t StyleOnly);
// The points of all polylines (OneLessPerPolyline: the segments).
int32_t GetGeomTotalPoints(const GeomData_s *Data, Boolean_t OneLessPerPolyline);
// The flat index of point Point of polyline Polyline (both from 0).
int32_t GetPolylineStartIndex(const GeomRecord_s *Geom, int32_t Polyline, int32_t Point);
void ScaleGeomData(GeomRecord_s *Geom, double XFactor, double YFactor);
// Converts the anchor and the sizes to NewSystem, then brings them into
// that system's ranges (a shape larger than the frame to the frame's size,
// an anchor outside the frame to its edge): the dialog's coordinate
// buttons and the add-on setter share it.
void SetGeomPositionCoordSys(GeomRecord_s *Geom, CoordSys_e NewSystem);
// A box or round shape of zero size (never a polyline).
Boolean_t IsGeomSizeZero(const GeomRecord_s *Geom);
// The extents in the geometry's own coordinate system (eye coordinates for
// a 3D polyline in a 3D frame).
void GetGeomExtents(const GeomRecord_s *Geom, double *XMin, double *XMax, double *YMin,
                    double *YMax);
// The drawing-unit box of a rectangle or square at Scale: X1 <= X2 and
// Y1 >= Y2.
void GetRectangleScreenBox(const GeomRecord_s *Geom, double *X1, double *Y1, double *X2, double *Y2,
                           double Scale);

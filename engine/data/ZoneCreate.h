// Making data without a data file: a new data set with named variables,
// rectangular and circular zones, a one-dimensional zone from typed-in XY
// pairs, duplicates of zones or index sub-ranges of them, and mirror images;
// and transformations in place (polar to rectangular, 2D rotation, cell
// centres to nodes). All work on the current frame and its data set; the
// action layer records the commands and converts user units.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/geom/Geometry.h"

#include <cstdint>
#include <vector>

// The data type argument meaning "as the reference zone has it".
constexpr FieldDataType_e FieldDataType_AsRefZone = FieldDataType_Invalid;

// A data set with Title and variables VarNames[0 .. NumVars-1], attached to
// the current frame in place of its old one (a frame without zones is a
// sketch frame). "Error while creating new dataset".
Boolean_t CreateNewDataSet(const char *Title, int32_t NumVars, const char *const *VarNames,
                           Boolean_t ResetStyle);
// "Internally created dataset" with X and Y, and Z when KMax is not 1.
Boolean_t CreateXYZDataSet(int32_t KMax);

Boolean_t CreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax, double XMin, double YMin,
                                double ZMin, double XMax, double YMax, double ZMax,
                                FieldDataType_e DataType, Boolean_t Notify);
Boolean_t CreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax, double XCenter,
                             double YCenter, double Radius, double ZMin, double ZMax,
                             FieldDataType_e DataType);
// The XY-entry dialog's text as pairs: one "x y" per line of at most 59
// characters, blank lines ignored. "No values to process", "Line %d is too
// long", "Invalid value(s) on Line %d"; any error fails the whole list.
Boolean_t ParseXYValueList(const char *Text, std::vector<Point2_s> *XYPairs, int32_t *Count);
Boolean_t CreateSimpleXYZone(int32_t Count, const Point2_s *XYPairs, FieldDataType_e DataType);
// A copy of SourceZone, or of index sub-ranges of an ordered zone (NULL:
// whole), named "SubZone" when smaller.
Boolean_t DuplicateZone(int32_t SourceZone, const IndexRange_t *IRange, const IndexRange_t *JRange,
                        const IndexRange_t *KRange);
// Axis is 'X', 'Y' or 'Z'.
Boolean_t CreateMirrorZones(const Set_s *ZoneSet, char Axis);
Boolean_t PolarToRectangular(const Set_s *ZoneSet);
// Angle in radians.
Boolean_t Rotate2D(const Set_s *ZoneSet, double Angle, double XOrigin, double YOrigin);
Boolean_t AverageCellCenterData(const Set_s *ZoneSet, const Set_s *VarSet);

// ---- Shared steps ---------------------------------------------------------------

// Refuses a sketch frame that already has a data set.
Boolean_t VerifyZoneCreationFrame();
// "Cannot <OperationName> if frame mode is not 2D or 3D."
Boolean_t VerifyFrameIs2DOr3D(const char *OperationName);
// One type per variable of the current data set (at least 3 entries for a
// new data set): DataType, or with FieldDataType_AsRefZone float for a new
// data set and otherwise the type the variable has in RefZone.
Boolean_t MakeVarTypeList(std::vector<FieldDataType_e> *Types, Boolean_t NewDataSet,
                          int32_t RefZone, FieldDataType_e DataType);
// The indices a 0-based range selects: Start, Start + Skip, ... and always
// End last.
int32_t IndexRangeCount(int32_t Max, const IndexRange_t &Range);
// The lowest active XY map of the current frame, else map 0; FALSE without
// maps.
Boolean_t GetFirstActiveXYMap(int32_t *Map);

// The data operations as actions: equations, extraction, interpolation,
// triangulation and the zones made from streamtraces, iso-surfaces, slices
// and finite-element boundaries, with the option parsers of their macro
// commands. The work belongs to the data-operations subsystem, reached
// through DataOperationServices_s; until it is installed the stand-ins
// report "Action command not available yet." and fail, so nothing is
// recorded. Zone and variable numbers are 1-based, sets hold 0-based
// members, index ranges are 0-based ({0, -1, 0} is the whole range).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/macro/RawData.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

struct DataOperationServices_s {
  std::function<Boolean_t(const char *Equation, const Set_s *Zones, const IndexRange_t &IRange,
                          const IndexRange_t &JRange, const IndexRange_t &KRange, int32_t DataType)>
      AlterData;
  // Writes the $!ALTERDATA command of an equation line (the equation and
  // its modifiers) over the default zone set, ranges and data type to File.
  std::function<Boolean_t(const char *Line, FILE *File, const Set_s *Zones,
                          const IndexRange_t &IRange, const IndexRange_t &JRange,
                          const IndexRange_t &KRange, int32_t DataType)>
      WriteAlterDataCommand;
  std::function<Boolean_t(Boolean_t Concatenate)> CreateStreamZones;
  std::function<Boolean_t()> CreateIsoSurfaceZones;
  std::function<Boolean_t()> CreateSliceZone;
  // ZoneIndex is 0-based.
  std::function<Boolean_t(int32_t ZoneIndex, Boolean_t RemoveBlankedSurfaces)> CreateFEBoundaryZone;
  // Points: NumPoints (x, y, z) triples.
  std::function<Boolean_t(const RawXYZTriple_s *Points, int32_t NumPoints, Boolean_t ThroughVolume,
                          Boolean_t LinePointsOnly, Boolean_t IncludeDistanceVar, int32_t NumPts,
                          Boolean_t ToFile, const char *FileName)>
      ExtractFromPolyline;
  std::function<Boolean_t(Boolean_t LinePointsOnly, Boolean_t IncludeDistanceVar, int32_t NumPts,
                          Boolean_t ToFile, const char *FileName)>
      ExtractFromGeom;
  // DestZoneIndex is 0-based.
  std::function<Boolean_t(const Set_s *SourceZones, int32_t DestZoneIndex, const Set_s *Vars,
                          double Const, int32_t Mode)>
      LinearInterpolate;
  std::function<Boolean_t(const Set_s *SourceZones, int32_t DestZoneIndex, const Set_s *Vars,
                          double Exponent, double MinRadius, int32_t PtSelection,
                          int32_t NumPoints)>
      InverseDistInterpolate;
  std::function<Boolean_t(const Set_s *SourceZones, int32_t DestZoneIndex, const Set_s *Vars,
                          double Range, double ZeroValue, int32_t Drift, int32_t PtSelection,
                          int32_t NumPoints)>
      Krig;
  // NumCoincidentPts may be NULL.
  std::function<Boolean_t(const Set_s *SourceZones, Boolean_t DoBoundary,
                          const Set_s *BoundaryZones, Boolean_t IncludeBoundaryPts,
                          int32_t *NumCoincidentPts, double KeepFactor)>
      TriangulateZones;
};

// Installs Services (empty members get the stand-ins) and returns the
// previous set.
DataOperationServices_s InstallDataOperationServices(DataOperationServices_s Services);
const DataOperationServices_s &GetDataOperationServices();

Boolean_t Action_AlterData(const char *Equation, const Set_s *Zones, const IndexRange_t &IRange,
                           const IndexRange_t &JRange, const IndexRange_t &KRange,
                           int32_t DataType);
Boolean_t Action_CreateStreamZones(Boolean_t Concatenate);
Boolean_t Action_CreateIsoZones();
Boolean_t Action_Slice();
Boolean_t Action_MakeFEBoundary(int32_t Zone, Boolean_t RemoveBlankedSurfaces);
Boolean_t Action_ExtractFromPolyline(const RawXYZTriple_s *Points, int32_t NumPoints,
                                     Boolean_t ExtractThroughVolume,
                                     Boolean_t ExtractLinePointsOnly, Boolean_t IncludeDistanceVar,
                                     int32_t NumPts, Boolean_t ExtractToFile, const char *FileName);
Boolean_t Action_ExtractFromGeometry(Boolean_t LinePointsOnly, Boolean_t IncludeDistanceVar,
                                     int32_t NumPts, Boolean_t ExtractToFile, const char *FileName);
Boolean_t Action_LinearInterpolation(const Set_s *SourceZones, int32_t DestZone, const Set_s *Vars,
                                     double Const, int32_t Mode);
Boolean_t Action_InvDistInterpolation(const Set_s *SourceZones, int32_t DestZone, const Set_s *Vars,
                                      double Exponent, double MinRadius, int32_t PtSelection,
                                      int32_t NumPoints);
Boolean_t Action_Krig(const Set_s *SourceZones, int32_t DestZone, const Set_s *Vars, double Range,
                      double ZeroValue, int32_t Drift, int32_t PtSelection, int32_t NumPoints);
Boolean_t Action_Triangulate(const Set_s *SourceZones, Boolean_t DoBoundary,
                             const Set_s *BoundaryZones, Boolean_t IncludeBoundaryPts,
                             int32_t *NumCoincidentPts, double TriangleKeepFactor);

// The ALTERDATA options: an optional zone set, IRANGE, JRANGE and KRANGE
// groups, DATATYPE and one EQUATION. *Zones is the caller's to free.
Boolean_t ParseAlterDataOptions(const char **Cursor, int32_t Line, const char *CommandText,
                                std::string *Equation, Set_pa *Zones, IndexRange_t *IRange,
                                IndexRange_t *JRange, IndexRange_t *KRange, int32_t *DataType);

// The parsers; EXTRACTFROMPOLYLINE takes the RAWDATA block.
Boolean_t ParseAlterDataCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseCreateStreamZonesCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseCreateFEBoundaryCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseExtractFromGeomCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseExtractFromPolylineCommand(const char **Cursor, int32_t Line,
                                          const char *CommandText, RawData_pa RawData);
// LINEARINTERPOLATE, INVERSEDISTINTERPOLATE and KRIG.
Boolean_t ParseInterpolateCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                  int32_t Action);
Boolean_t ParseTriangulateCommand(const char **Cursor, int32_t Line, const char *CommandText);

// The zone and XY-map actions and the option parsers of their macro
// commands. Zone, variable and map numbers are 1-based; sets hold 0-based
// members.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/macro/RawData.h"

#include <cstdint>

Boolean_t Action_DeleteZones(const Set_s *Zones);
Boolean_t Action_CreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax, double X1,
                                       double Y1, double Z1, double X2, double Y2, double Z2,
                                       int32_t DataType);
Boolean_t Action_CreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax, double X, double Y,
                                    double Radius, double Z1, double Z2, int32_t DataType);
// XYValues: NumPoints pairs, X then Y.
Boolean_t Action_CreateSimpleXYZone(int32_t NumPoints, const double *XYValues, int32_t DataType);
// Index ranges are 0-based ({0, -1, 0} is the whole range).
Boolean_t Action_DuplicateZone(int32_t Zone, const IndexRange_t &IRange, const IndexRange_t &JRange,
                               const IndexRange_t &KRange);
// MirrorVar: 'X', 'Y' or 'Z'.
Boolean_t Action_CreateMirrorZone(const Set_s *Zones, char MirrorVar);
Boolean_t Action_PolarToRectangular(const Set_s *Zones);
// Angle in degrees.
Boolean_t Action_Rotate2D(const Set_s *Zones, double Angle, double X, double Y);
Boolean_t Action_AverageCellCenterData(const Set_s *Zones, const Set_s *Vars);
Boolean_t Action_RenameVar(int32_t Var, const char *Name);
Boolean_t Action_RenameZone(int32_t Zone, const char *Name);

Boolean_t Action_CopyXYMap(int32_t SourceMap, int32_t DestMap);
Boolean_t Action_CreateXYMap();
// NULL: every map of the current frame.
Boolean_t Action_DeleteXYMaps(const Set_s *Maps);
Boolean_t Action_ShiftXYMapsToTop(const Set_s *Maps);
Boolean_t Action_ShiftXYMapsToBottom(const Set_s *Maps);

// The parsers; CREATESIMPLEXYZONE takes the command's RAWDATA block.
Boolean_t ParseZoneSetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                              int32_t Action);
Boolean_t ParseDuplicateZoneCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseCreateMirrorZonesCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseCreateRectangularZoneCommand(const char **Cursor, int32_t Line,
                                            const char *CommandText);
Boolean_t ParseCreateCircularZoneCommand(const char **Cursor, int32_t Line,
                                         const char *CommandText);
Boolean_t ParseCreateSimpleXYZoneCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                         RawData_pa RawData);
Boolean_t ParseRotate2DCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseAverageCellCenterDataCommand(const char **Cursor, int32_t Line,
                                            const char *CommandText);
// RENAMEDATASETVAR and RENAMEDATASETZONE.
Boolean_t ParseRenameCommand(const char **Cursor, int32_t Line, const char *CommandText,
                             int32_t Action);
Boolean_t ParseDuplicateXYMapCommand(const char **Cursor, int32_t Line, const char *CommandText);
// DELETEXYMAPS, SHIFTXYMAPSTOTOP and SHIFTXYMAPSTOBOTTOM.
Boolean_t ParseXYMapSetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                               int32_t Action);

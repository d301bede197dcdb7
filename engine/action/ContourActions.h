// Contour levels, contour labels and the contour colour map: the actions and
// the option parsers of CONTOURLEVELS, CONTOURLABELS, COLORMAPCONTROL,
// RAWCOLORMAP, LOADCOLORMAP and WRITECOLORMAP.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>
#include <functional>

// The RAWDATA block of a command (engine/macro/RawData.h).
struct RawDataBlock_s;

// The contour-label list and the colour-map file, which the plot layer
// provides. The stand-ins report "Action command not available yet." and
// fail; FreeContourLabels does nothing.
struct ContourActionServices_s {
  // A label at X, Y, Z (grid units) of the current frame.
  std::function<Boolean_t(double X, double Y, double Z, Boolean_t IsAligned)> AddContourLabel;
  // Removes every contour label of the current frame.
  std::function<void()> FreeContourLabels;
  // Reads (writes) the contour colour map from (to) a colour-map file;
  // each reports its own errors.
  std::function<Boolean_t(const char *FileName)> LoadColorMapFile;
  std::function<Boolean_t(const char *FileName)> WriteColorMapFile;
};
// Installs Services (empty members get the stand-ins); the previous set.
ContourActionServices_s InstallContourActionServices(ContourActionServices_s Services);

// The operations of CONTOURLABELS and COLORMAPCONTROL.
enum ContourLabelOp_e : int32_t { ContourLabel_Add = 0, ContourLabel_DeleteAll = 1 };
enum ColorMapControlOp_e : int32_t {
  ColorMapControl_Redistribute = 0,
  ColorMapControl_CopyStandard = 1,
  ColorMapControl_ResetToFactory = 2
};

// Op: ADD 0, NEW 1, DELETERANGE 2, RESET 3, DELETENEAREST 4. ADD and NEW take
// NumValues Values; DELETERANGE RangeMin and RangeMax; DELETENEAREST
// RangeMin; RESET NumValues levels.
Boolean_t Action_ContourLevel(int32_t Op, double RangeMin, double RangeMax, int32_t NumValues,
                              const double *Values, Boolean_t Flags);
Boolean_t Action_ContourLabel(int32_t Op, double X, double Y, double Z, Boolean_t IsAligned);
Boolean_t Action_LoadColorMap(const char *FileName);
Boolean_t Action_WriteColorMap(const char *FileName);
// Never recorded.
Boolean_t Action_InstallRawColorMapRGBValues(int32_t NumEntries, const RGB_s *RGBValues);
// StandardMap: the CONTOURCOLORMAP value that COPYSTANDARD copies.
Boolean_t Action_ColorMapControl(int32_t Op, int32_t StandardMap);

Boolean_t ParseContourLevelsCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    RawDataBlock_s *RawData);
Boolean_t ParseContourLabelsCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseColorMapControlCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseRawColorMapCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                  RawDataBlock_s *RawData);
// LOADCOLORMAP and WRITECOLORMAP: the file name; what follows is not read.
Boolean_t ParseColorMapFileCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                   int32_t Action);

// The stand-ins back (tests).
void ResetContourActions();

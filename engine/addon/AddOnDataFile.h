// The data-file exports of the add-on interface: the streaming writer of
// binary data files (ZynUtilZyn*) and the read of a binary data file into
// arrays (ZynUtilReadBinaryData). Each checks the engine lock and its
// arguments, ending the process on a failed check, then does its work in
// engine/data (AddOnWriterCore.h, AddOnWriterRecords.h, AddOnReadBinary.h).
// The writer calls return 0 or -1.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/StringList.h"

#include <cstdint>

ZYN_ADDON_EXPORT int32_t ZynUtilZynIni(char *Title, char *Variables, char *FName, char *ScratchDir,
                                       int32_t *Debug, int32_t *VIsDouble);
ZYN_ADDON_EXPORT int32_t ZynUtilZynZne(char *ZoneTitle, int32_t *IMx, int32_t *JMx, int32_t *KMx,
                                       char *ZFormat, char *DupList);
ZYN_ADDON_EXPORT int32_t ZynUtilZynDat(int32_t *N, void *FieldData, int32_t *IsDouble);
ZYN_ADDON_EXPORT int32_t ZynUtilZynNod(int32_t *NData);
ZYN_ADDON_EXPORT int32_t ZynUtilZynEnd();
ZYN_ADDON_EXPORT int32_t ZynUtilZynLab(char *S);
ZYN_ADDON_EXPORT int32_t ZynUtilZynUsr(char *S);
ZYN_ADDON_EXPORT int32_t ZynUtilZynFil(int32_t *F);
ZYN_ADDON_EXPORT int32_t ZynUtilZynGeo(
    double *XPos, double *YPos, double *ZPos, int32_t *PosCoordMode, int32_t *AttachToZone,
    int16_t *Zone, int16_t *Color, int16_t *FillColor, char *IsFilled, int32_t *GeomType,
    int32_t *LinePattern, double *PatternLength, double *LineThickness, int16_t *NumEllipsePts,
    int32_t *ArrowheadStyle, int32_t *ArrowheadAttachment, double *ArrowheadSize,
    double *ArrowheadAngle, int32_t *Scope, int32_t *NumSegments, int32_t *NumSegPts,
    float *XGeomData, float *YGeomData, float *ZGeomData, char *MacroFunctionCommand);
ZYN_ADDON_EXPORT int32_t ZynUtilZynTxt(double *XPos, double *YPos, int32_t *PosCoordMode,
                                       int32_t *AttachToZone, int16_t *Zone, int32_t *BFont,
                                       int32_t *FontHeightUnits, double *FontHeight,
                                       int32_t *BoxType, double *BoxMargin,
                                       double *BoxLineThickness, int16_t *BoxColor,
                                       int16_t *BoxFillColor, double *Angle, int32_t *Anchor,
                                       double *LineSpacing, int16_t *TextColor, int32_t *Scope,
                                       char *Text, char *MacroFunctionCommand);

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilReadBinaryData(
    ZynBoolean_t GetHeaderInfoOnly, char *FName, int16_t *IVersion, char **DataSetTitle,
    int16_t *NumZones, int16_t *NumVars, StringList_pa *VarNames, StringList_pa *ZoneNames,
    int32_t **NumPtsI, int32_t **NumPtsJ, int32_t **NumPtsK, int32_t **ZoneType,
    StringList_pa *UserRec, ZynBoolean_t RawDataspaceAllocated, int32_t ***NodeMap,
    double ***VDataBase);

// The data-file exports of the add-on interface (see AddOnDataFile.h): the
// export frame's checks around the streaming writer and the array reader.
#include "engine/addon/AddOnDataFile.h"

#include "engine/data/AddOnReadBinary.h"
#include "engine/data/AddOnWriterCore.h"
#include "engine/data/AddOnWriterRecords.h"
#include "engine/data/Lock.h"

#include <cstring>

namespace {

constexpr const char *PostCondition = "Post-condition";

// A failed check ends the process after its report.
void Require(bool Condition, const char *Assertion, const char *Explanation, const char *Function) {
  if (!Condition)
    AddOnAssertionFailed(AddOnPreCondition, Assertion, Explanation, Function);
}

void RequireLock(const char *Function) {
  Require(IsZynarisLocked(), "IsZynarisLocked()", "Zynaris must be locked", Function);
}

int32_t CheckedResult(int32_t Result, const char *Function) {
  if (Result != 0 && Result != -1)
    AddOnAssertionFailed(PostCondition, "Result == 0 || Result == -1", "Invalid flag result.",
                         Function);
  return Result;
}

bool NonEmpty(const char *Text) {
  return Text && std::strlen(Text) != 0;
}

} // namespace

int32_t ZynUtilZynIni(char *Title, char *Variables, char *FName, char *ScratchDir, int32_t *Debug,
                      int32_t *VIsDouble) {
  const char *f = "ZynUtilZynIni";
  RequireLock(f);
  Require(Title, "VALID_REF(Title)", "Invalid title argument.", f);
  Require(NonEmpty(Variables), "VALID_REF(Variables) && strlen(Variables) != 0",
          "Invalid variables argument.", f);
  Require(NonEmpty(FName), "VALID_REF(FName) && strlen(FName) != 0", "Invalid file name argument.",
          f);
  Require(!ScratchDir || NonEmpty(ScratchDir),
          "ScratchDir == NULL || (VALID_REF(ScratchDir) && strlen(ScratchDir) != 0)",
          "Invalid scratch directory name argument.", f);
  Require(Debug, "VALID_REF(Debug)", "Invalid flag argument.", f);
  Require(VIsDouble, "VALID_REF(VIsDouble)", "Invalid flag argument.", f);
  return CheckedResult(AddOnWriterIni(Title, Variables, FName, ScratchDir, *VIsDouble != 0), f);
}

int32_t ZynUtilZynZne(char *ZoneTitle, int32_t *IMx, int32_t *JMx, int32_t *KMx, char *ZFormat,
                      char *DupList) {
  const char *f = "ZynUtilZynZne";
  RequireLock(f);
  Require(IMx && JMx && KMx, "VALID_REF(IMx) && VALID_REF(JMx) && VALID_REF(KMx)",
          "Invalid maximum I, J, or K index argument.", f);
  Require(ZFormat, "VALID_REF(ZFormat)", "Invalid zone format argument.", f);
  AddOnWriterShares shares;
  if (DupList && !AddOnWriterParseDupList(DupList, &shares))
    return CheckedResult(-1, f);
  return CheckedResult(AddOnWriterZne(ZoneTitle, *IMx, *JMx, *KMx, ZFormat, shares), f);
}

int32_t ZynUtilZynDat(int32_t *N, void *FieldData, int32_t *IsDouble) {
  const char *f = "ZynUtilZynDat";
  RequireLock(f);
  Require(N, "VALID_REF(N)", "Invalid number argument.", f);
  Require(FieldData, "VALID_REF(FieldData)", "Invalid number argument.", f);
  Require(IsDouble, "VALID_REF(IsDouble)", "Invalid flag argument.", f);
  return CheckedResult(AddOnWriterDat(*N, FieldData, *IsDouble == 1), f);
}

int32_t ZynUtilZynNod(int32_t *NData) {
  const char *f = "ZynUtilZynNod";
  RequireLock(f);
  Require(NData, "VALID_REF(NData)", "Invalid data argument.", f);
  return CheckedResult(AddOnWriterNod(NData), f);
}

int32_t ZynUtilZynEnd() {
  const char *f = "ZynUtilZynEnd";
  RequireLock(f);
  return CheckedResult(AddOnWriterEnd(), f);
}

int32_t ZynUtilZynLab(char *S) {
  const char *f = "ZynUtilZynLab";
  RequireLock(f);
  Require(S, "VALID_REF(S)", "Invalid string argument.", f);
  return CheckedResult(AddOnWriterLab(S), f);
}

int32_t ZynUtilZynUsr(char *S) {
  const char *f = "ZynUtilZynUsr";
  RequireLock(f);
  Require(S, "VALID_REF(S)", "Invalid string argument.", f);
  return CheckedResult(AddOnWriterUsr(S), f);
}

int32_t ZynUtilZynFil(int32_t *F) {
  const char *f = "ZynUtilZynFil";
  RequireLock(f);
  Require(F, "VALID_REF(F)", "Invalid file number argument.", f);
  return CheckedResult(AddOnWriterFil(*F), f);
}

int32_t ZynUtilZynGeo(double *XPos, double *YPos, double *ZPos, int32_t *PosCoordMode,
                      int32_t *AttachToZone, int16_t *Zone, int16_t *Color, int16_t *FillColor,
                      char *IsFilled, int32_t *GeomType, int32_t *LinePattern,
                      double *PatternLength, double *LineThickness, int16_t *NumEllipsePts,
                      int32_t *ArrowheadStyle, int32_t *ArrowheadAttachment, double *ArrowheadSize,
                      double *ArrowheadAngle, int32_t *Scope, int32_t *NumSegments,
                      int32_t *NumSegPts, float *XGeomData, float *YGeomData, float *ZGeomData,
                      char *MacroFunctionCommand) {
  const char *f = "ZynUtilZynGeo";
  RequireLock(f);
  Require(XPos, "VALID_REF(XPos)", "Invalid XPos argument", f);
  Require(YPos, "VALID_REF(YPos)", "Invalid YPos argument", f);
  Require(ZPos, "VALID_REF(ZPos)", "Invalid ZPos argument", f);
  Require(PosCoordMode, "VALID_REF(PosCoordMode)", "Invalid PosCoordMode argument", f);
  Require(AttachToZone, "VALID_REF(AttachToZone)", "Invalid AttachToZone argument", f);
  Require(Zone, "VALID_REF(Zone)", "Invalid zone argument", f);
  Require(Color, "VALID_REF(Color)", "Invalid Color argument", f);
  Require(FillColor, "VALID_REF(FillColor)", "Invalid FillColor argument", f);
  Require(IsFilled, "VALID_REF(IsFilled)", "Invalid IsFilled argument", f);
  Require(GeomType, "VALID_REF(GeomType)", "Invalid GeomType argument", f);
  Require(LinePattern, "VALID_REF(LinePattern)", "Invalid LinePattern argument", f);
  Require(PatternLength, "VALID_REF(PatternLength)", "Invalid PatternLength argument", f);
  Require(LineThickness, "VALID_REF(LineThickness)", "Invalid LineThickness argument", f);
  Require(NumEllipsePts, "VALID_REF(NumEllipsePts)", "Invalid NumEllipsePts argument", f);
  Require(ArrowheadStyle, "VALID_REF(ArrowheadStyle)", "Invalid ArrowheadStyle argument", f);
  Require(ArrowheadAngle, "VALID_REF(ArrowheadAngle)", "Invalid ArrowheadAngle argument", f);
  Require(Scope, "VALID_REF(Scope)", "Invalid Scope argument", f);
  Require(NumSegments, "VALID_REF(NumSegments)", "Invalid NumSegments argument", f);
  Require(NumSegPts, "VALID_REF(NumSegPts)", "Invalid NumSegPts argument", f);
  Require(XGeomData, "VALID_REF(XGeomData)", "Invalid XGeomData argument", f);
  Require(YGeomData, "VALID_REF(YGeomData)", "Invalid YGeomData argument", f);
  Require(ZGeomData, "VALID_REF(ZGeomData)", "Invalid ZGeomData argument", f);
  Require(true, "MacroFunctionCommand == NULL || VALID_REF(MacroFunctionCommand)",
          "Invalid MacroFunctionCommand argument", f);
  // The two arguments that are not checked may still be missing.
  if (!ArrowheadAttachment || !ArrowheadSize)
    return CheckedResult(-1, f);
  AddOnWriterGeom_s geom{*XPos,
                         *YPos,
                         *ZPos,
                         *PosCoordMode,
                         *AttachToZone,
                         *Zone,
                         *Color,
                         *FillColor,
                         *IsFilled,
                         *GeomType,
                         *LinePattern,
                         *PatternLength,
                         *LineThickness,
                         *NumEllipsePts,
                         *ArrowheadStyle,
                         *ArrowheadAttachment,
                         *ArrowheadSize,
                         *ArrowheadAngle,
                         *Scope,
                         *NumSegments,
                         NumSegPts,
                         XGeomData,
                         YGeomData,
                         ZGeomData,
                         MacroFunctionCommand};
  return CheckedResult(AddOnWriterGeo(geom), f);
}

int32_t ZynUtilZynTxt(double *XPos, double *YPos, int32_t *PosCoordMode, int32_t *AttachToZone,
                      int16_t *Zone, int32_t *BFont, int32_t *FontHeightUnits, double *FontHeight,
                      int32_t *BoxType, double *BoxMargin, double *BoxLineThickness,
                      int16_t *BoxColor, int16_t *BoxFillColor, double *Angle, int32_t *Anchor,
                      double *LineSpacing, int16_t *TextColor, int32_t *Scope, char *Text,
                      char *MacroFunctionCommand) {
  const char *f = "ZynUtilZynTxt";
  RequireLock(f);
  Require(XPos, "VALID_REF(XPos)", "Invalid XPos argument", f);
  Require(YPos, "VALID_REF(YPos)", "Invalid YPos argument", f);
  Require(PosCoordMode, "VALID_REF(PosCoordMode)", "Invalid PosCoordMode argument", f);
  Require(AttachToZone, "VALID_REF(AttachToZone)", "Invalid AttachToZone argument", f);
  Require(Zone, "VALID_REF(Zone)", "Invalid Zone argument", f);
  Require(BFont, "VALID_REF(BFont)", "Invalid BFont argument", f);
  Require(FontHeightUnits, "VALID_REF(FontHeightUnits)", "Invalid FontHeightUnits argument", f);
  Require(FontHeight, "VALID_REF(FontHeight)", "Invalid FontHeight argument", f);
  Require(BoxType, "VALID_REF(BoxType)", "Invalid BoxType argument", f);
  Require(BoxMargin, "VALID_REF(BoxMargin)", "Invalid BoxMargin argument", f);
  Require(BoxLineThickness, "VALID_REF(BoxLineThickness)", "Invalid BoxLineThickness argument", f);
  Require(BoxColor, "VALID_REF(BoxColor)", "Invalid BoxColor argument", f);
  Require(BoxFillColor, "VALID_REF(BoxFillColor)", "Invalid BoxFillColor", f);
  Require(Angle, "VALID_REF(Angle)", "Invalid Angle argument", f);
  Require(Anchor, "VALID_REF(Anchor)", "Invalid Anchor argument", f);
  Require(LineSpacing, "VALID_REF(LineSpacing)", "Invalid LineSpacing argument", f);
  Require(TextColor, "VALID_REF(TextColor)", "Invalid TextColor argument", f);
  Require(Scope, "VALID_REF(Scope)", "Invalid Scope argument", f);
  Require(NonEmpty(Text), "VALID_REF(Text) && strlen(Text) > 0", "Invalid Text argument", f);
  AddOnWriterText_s text{*XPos,
                         *YPos,
                         *PosCoordMode,
                         *AttachToZone,
                         *Zone,
                         *BFont,
                         *FontHeightUnits,
                         *FontHeight,
                         *BoxType,
                         *BoxMargin,
                         *BoxLineThickness,
                         *BoxColor,
                         *BoxFillColor,
                         *Angle,
                         *Anchor,
                         *LineSpacing,
                         *TextColor,
                         *Scope,
                         Text,
                         MacroFunctionCommand};
  return CheckedResult(AddOnWriterTxt(text), f);
}

ZynBoolean_t ZynUtilReadBinaryData(ZynBoolean_t GetHeaderInfoOnly, char *FName, int16_t *IVersion,
                                   char **DataSetTitle, int16_t *NumZones, int16_t *NumVars,
                                   StringList_pa *VarNames, StringList_pa *ZoneNames,
                                   int32_t **NumPtsI, int32_t **NumPtsJ, int32_t **NumPtsK,
                                   int32_t **ZoneType, StringList_pa *UserRec,
                                   ZynBoolean_t RawDataspaceAllocated, int32_t ***NodeMap,
                                   double ***VDataBase) {
  const char *f = "ZynUtilReadBinaryData";
  RequireLock(f);
  Require(GetHeaderInfoOnly <= 1, "VALID_BOOLEAN(GetHeaderInfoOnly)", "Invalid boolean argument.",
          f);
  Require(NonEmpty(FName), "VALID_REF(FName) && strlen(FName) != 0", "Invalid file name argument.",
          f);
  Require(IVersion, "VALID_REF(IVersion)", "Invalid version reference argument.", f);
  Require(DataSetTitle, "VALID_REF(DataSetTitle)", "Invalid data set title reference argument.", f);
  Require(NumZones, "VALID_REF(NumZones)", "Invalid zone number reference argument.", f);
  Require(NumVars, "VALID_REF(NumVars)", "Invalid variable number reference argument.", f);
  bool headerOnly = GetHeaderInfoOnly != 0;
  auto optional = [&](const void *Out, const char *Assertion, const char *Explanation) {
    Require((headerOnly && !Out) || Out, Assertion, Explanation, f);
  };
  optional(ZoneNames, "(GetHeaderInfoOnly && (ZoneNames == NULL)) || VALID_REF(ZoneNames)",
           "Invalid ZoneNames reference argument.");
  optional(NumPtsI, "(GetHeaderInfoOnly && (NumPtsI == NULL)) || VALID_REF(NumPtsI)",
           "Invalid NumPtsI reference argument.");
  optional(NumPtsJ, "(GetHeaderInfoOnly && (NumPtsJ == NULL)) || VALID_REF(NumPtsJ)",
           "Invalid NumPtsJ reference argument.");
  optional(NumPtsK, "(GetHeaderInfoOnly && (NumPtsK == NULL)) || VALID_REF(NumPtsK)",
           "Invalid NumPtsK reference argument.");
  optional(ZoneType, "(GetHeaderInfoOnly && (ZoneType == NULL)) || VALID_REF(ZoneType)",
           "Invalid ZoneType reference argument.");
  optional(UserRec, "(GetHeaderInfoOnly && (UserRec == NULL)) || VALID_REF(UserRec)",
           "Invalid UserRec reference argument.");
  Require(RawDataspaceAllocated <= 1, "VALID_BOOLEAN(RawDataspaceAllocated)",
          "Invalid boolean argument.", f);
  bool raw = RawDataspaceAllocated != 0;
  // The data arrays are written through NodeMap and VDataBase whenever the
  // data is read, so they are needed then whoever allocates them.
  Require(!raw || (NodeMap && VDataBase && *NodeMap && *VDataBase),
          "!(RawDataspaceAllocated) || (VALID_REF(NodeMap) && VALID_REF(VDataBase))",
          "Invalid node map or data base argument.", f);
  Require(headerOnly || (NodeMap && VDataBase),
          "!(RawDataspaceAllocated) || (VALID_REF(NodeMap) && VALID_REF(VDataBase))",
          "Invalid node map or data base argument.", f);
  Boolean_t result = AddOnReadBinaryData(headerOnly, FName, IVersion, DataSetTitle, NumZones,
                                         NumVars, VarNames, ZoneNames, NumPtsI, NumPtsJ, NumPtsK,
                                         ZoneType, UserRec, raw, NodeMap, VDataBase);
  return result ? 1 : 0;
}

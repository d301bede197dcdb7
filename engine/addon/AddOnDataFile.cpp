// The data-file exports of the add-on interface (see AddOnDataFile.h): the
// export frame's checks around the streaming writer and the array reader.
#include "engine/addon/AddOnDataFile.h"

#include "engine/data/AddOnReadBinary.h"
#include "engine/datawriter/AddOnWriterCore.h"
#include "engine/data/AddOnWriterRecords.h"

#include <cstring>

namespace {

// Exposes the data-file writer and the binary reader to add-ons as plain functions whose arguments
// mostly arrive by pointer. An export opens an AddOnExportFrame, tests its arguments through
// Require, and then hands the dereferenced values to the matching AddOnWriter call or to
// AddOnReadBinaryData. A failed Require ends the process, so the lines after it may dereference
// what it tested. Writer results pass through CheckedResult, which lets 0 and -1 through and ends
// the process on another value. The frame has to stay alive until the work is done, because its
// destructor restores the state it changed.
int32_t CheckedResult(int32_t Result, const AddOnExportFrame &Frame) {
  Frame.Ensure(Result == 0 || Result == -1, "Result == 0 || Result == -1", "Invalid flag result.");
  return Result;
}

} // namespace

// The title may be empty but not null, while the variables and the file name need at least one
// character. Any nonzero *VIsDouble counts as true here, unlike the flag of ZynUtilZynDat, where
// just 1 does.
int32_t ZynUtilZynIni(char *Title, char *Variables, char *FName, char *ScratchDir, int32_t *Debug,
                      int32_t *VIsDouble) {
  const char *f = "ZynUtilZynIni";
  AddOnExportFrame frame(f);
  frame.Require(Title, "VALID_REF(Title)", "Invalid title argument.");
  frame.Require(NonEmpty(Variables), "VALID_REF(Variables) && strlen(Variables) != 0",
                "Invalid variables argument.");
  frame.Require(NonEmpty(FName), "VALID_REF(FName) && strlen(FName) != 0",
                "Invalid file name argument.");
  // A null scratch directory is accepted and passed on to the writer, but an empty string is
  // refused, so the two are not interchangeable.
  frame.Require(!ScratchDir || NonEmpty(ScratchDir),
                "ScratchDir == NULL || (VALID_REF(ScratchDir) && strlen(ScratchDir) != 0)",
                "Invalid scratch directory name argument.");
  frame.Require(Debug, "VALID_REF(Debug)", "Invalid flag argument.");
  frame.Require(VIsDouble, "VALID_REF(VIsDouble)", "Invalid flag argument.");
  return CheckedResult(AddOnWriterIni(Title, Variables, FName, ScratchDir, *VIsDouble != 0), frame);
}

// Combines three sizes, a format and an optional sharing list into one zone call. ZoneTitle is
// passed on as it is, null included, and the sizes are not range-checked here, so AddOnWriterZne
// receives whatever numbers the add-on gave.
int32_t ZynUtilZynZne(char *ZoneTitle, int32_t *IMx, int32_t *JMx, int32_t *KMx, char *ZFormat,
                      char *DupList) {
  const char *f = "ZynUtilZynZne";
  AddOnExportFrame frame(f);
  frame.Require(IMx && JMx && KMx, "VALID_REF(IMx) && VALID_REF(JMx) && VALID_REF(KMx)",
                "Invalid maximum I, J, or K index argument.");
  frame.Require(ZFormat, "VALID_REF(ZFormat)", "Invalid zone format argument.");
  AddOnWriterShares shares;
  // With a null DupList the shares keep their default-constructed state. A list that cannot be
  // parsed gives -1 before AddOnWriterZne is called, so this mistake is returned to the add-on
  // instead of ending the process as a failed Require would.
  if (DupList && !AddOnWriterParseDupList(DupList, &shares))
    return CheckedResult(-1, frame);
  return CheckedResult(AddOnWriterZne(ZoneTitle, *IMx, *JMx, *KMx, ZFormat, shares), frame);
}

// FieldData has no type of its own, so the flag must match the array the add-on really passes, or
// the values are read at the wrong width. The count is handed over without a range check.
int32_t ZynUtilZynDat(int32_t *N, void *FieldData, int32_t *IsDouble) {
  const char *f = "ZynUtilZynDat";
  AddOnExportFrame frame(f);
  frame.Require(N, "VALID_REF(N)", "Invalid number argument.");
  frame.Require(FieldData, "VALID_REF(FieldData)", "Invalid number argument.");
  frame.Require(IsDouble, "VALID_REF(IsDouble)", "Invalid flag argument.");
  // The comparison is with 1, not with zero: a flag of 2 or -1 reaches the writer as false.
  return CheckedResult(AddOnWriterDat(*N, FieldData, *IsDouble == 1), frame);
}

// NData is an array without a length argument, and just its address is checked. The caller must
// supply as many entries as AddOnWriterNod reads.
int32_t ZynUtilZynNod(int32_t *NData) {
  const char *f = "ZynUtilZynNod";
  AddOnExportFrame frame(f);
  frame.Require(NData, "VALID_REF(NData)", "Invalid data argument.");
  return CheckedResult(AddOnWriterNod(NData), frame);
}

// There are no arguments to test, so the lock check made by the frame's constructor is the one
// precondition.
int32_t ZynUtilZynEnd() {
  const char *f = "ZynUtilZynEnd";
  AddOnExportFrame frame(f);
  return CheckedResult(AddOnWriterEnd(), frame);
}

// An empty string passes the check and goes to the writer; a null one ends the process.
int32_t ZynUtilZynLab(char *S) {
  const char *f = "ZynUtilZynLab";
  AddOnExportFrame frame(f);
  frame.Require(S, "VALID_REF(S)", "Invalid string argument.");
  return CheckedResult(AddOnWriterLab(S), frame);
}

// Follows the same rule as ZynUtilZynLab: the text may be empty but not null.
int32_t ZynUtilZynUsr(char *S) {
  const char *f = "ZynUtilZynUsr";
  AddOnExportFrame frame(f);
  frame.Require(S, "VALID_REF(S)", "Invalid string argument.");
  return CheckedResult(AddOnWriterUsr(S), frame);
}

// The file number is passed by value after the null check. Its range is not tested here, so a
// number the writer refuses comes back as the writer's own result.
int32_t ZynUtilZynFil(int32_t *F) {
  const char *f = "ZynUtilZynFil";
  AddOnExportFrame frame(f);
  frame.Require(F, "VALID_REF(F)", "Invalid file number argument.");
  return CheckedResult(AddOnWriterFil(*F), frame);
}

// Gathers the arguments into one AddOnWriterGeom_s. The scalars are copied, but NumSegPts, the
// three coordinate arrays and the macro command stay pointers into the add-on's memory, so they
// must remain valid until AddOnWriterGeo returns.
int32_t ZynUtilZynGeo(double *XPos, double *YPos, double *ZPos, int32_t *PosCoordMode,
                      int32_t *AttachToZone, int16_t *Zone, int16_t *Color, int16_t *FillColor,
                      char *IsFilled, int32_t *GeomType, int32_t *LinePattern,
                      double *PatternLength, double *LineThickness, int16_t *NumEllipsePts,
                      int32_t *ArrowheadStyle, int32_t *ArrowheadAttachment, double *ArrowheadSize,
                      double *ArrowheadAngle, int32_t *Scope, int32_t *NumSegments,
                      int32_t *NumSegPts, float *XGeomData, float *YGeomData, float *ZGeomData,
                      char *MacroFunctionCommand) {
  const char *f = "ZynUtilZynGeo";
  AddOnExportFrame frame(f);
  frame.Require(XPos, "VALID_REF(XPos)", "Invalid XPos argument");
  frame.Require(YPos, "VALID_REF(YPos)", "Invalid YPos argument");
  frame.Require(ZPos, "VALID_REF(ZPos)", "Invalid ZPos argument");
  frame.Require(PosCoordMode, "VALID_REF(PosCoordMode)", "Invalid PosCoordMode argument");
  frame.Require(AttachToZone, "VALID_REF(AttachToZone)", "Invalid AttachToZone argument");
  frame.Require(Zone, "VALID_REF(Zone)", "Invalid zone argument");
  frame.Require(Color, "VALID_REF(Color)", "Invalid Color argument");
  frame.Require(FillColor, "VALID_REF(FillColor)", "Invalid FillColor argument");
  frame.Require(IsFilled, "VALID_REF(IsFilled)", "Invalid IsFilled argument");
  frame.Require(GeomType, "VALID_REF(GeomType)", "Invalid GeomType argument");
  frame.Require(LinePattern, "VALID_REF(LinePattern)", "Invalid LinePattern argument");
  frame.Require(PatternLength, "VALID_REF(PatternLength)", "Invalid PatternLength argument");
  frame.Require(LineThickness, "VALID_REF(LineThickness)", "Invalid LineThickness argument");
  frame.Require(NumEllipsePts, "VALID_REF(NumEllipsePts)", "Invalid NumEllipsePts argument");
  frame.Require(ArrowheadStyle, "VALID_REF(ArrowheadStyle)", "Invalid ArrowheadStyle argument");
  frame.Require(ArrowheadAngle, "VALID_REF(ArrowheadAngle)", "Invalid ArrowheadAngle argument");
  frame.Require(Scope, "VALID_REF(Scope)", "Invalid Scope argument");
  frame.Require(NumSegments, "VALID_REF(NumSegments)", "Invalid NumSegments argument");
  frame.Require(NumSegPts, "VALID_REF(NumSegPts)", "Invalid NumSegPts argument");
  // All three coordinate arrays are required whatever the geometry type or coordinate mode, so an
  // add-on drawing in two dimensions still has to pass an address for ZGeomData.
  frame.Require(XGeomData, "VALID_REF(XGeomData)", "Invalid XGeomData argument");
  frame.Require(YGeomData, "VALID_REF(YGeomData)", "Invalid YGeomData argument");
  frame.Require(ZGeomData, "VALID_REF(ZGeomData)", "Invalid ZGeomData argument");
  // This check cannot fail: a null macro command is allowed, and the pointer goes on to the writer
  // unchanged.
  frame.Require(true, "MacroFunctionCommand == NULL || VALID_REF(MacroFunctionCommand)",
                "Invalid MacroFunctionCommand argument");
  // The two arguments that are not checked may still be missing.
  if (!ArrowheadAttachment || !ArrowheadSize)
    return CheckedResult(-1, frame);
  // The values are matched by position, so their order must follow the members of
  // AddOnWriterGeom_s. Exchanging two of the same type, such as *Color and *FillColor, would still
  // compile and put each value in the wrong member.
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
  return CheckedResult(AddOnWriterGeo(geom), frame);
}

// Works like ZynUtilZynGeo, but each pointer that is dereferenced has its own check, so there is
// no early return of -1 here. MacroFunctionCommand is the one argument left untested; it is passed
// on even when null.
int32_t ZynUtilZynTxt(double *XPos, double *YPos, int32_t *PosCoordMode, int32_t *AttachToZone,
                      int16_t *Zone, int32_t *BFont, int32_t *FontHeightUnits, double *FontHeight,
                      int32_t *BoxType, double *BoxMargin, double *BoxLineThickness,
                      int16_t *BoxColor, int16_t *BoxFillColor, double *Angle, int32_t *Anchor,
                      double *LineSpacing, int16_t *TextColor, int32_t *Scope, char *Text,
                      char *MacroFunctionCommand) {
  const char *f = "ZynUtilZynTxt";
  AddOnExportFrame frame(f);
  frame.Require(XPos, "VALID_REF(XPos)", "Invalid XPos argument");
  frame.Require(YPos, "VALID_REF(YPos)", "Invalid YPos argument");
  frame.Require(PosCoordMode, "VALID_REF(PosCoordMode)", "Invalid PosCoordMode argument");
  frame.Require(AttachToZone, "VALID_REF(AttachToZone)", "Invalid AttachToZone argument");
  frame.Require(Zone, "VALID_REF(Zone)", "Invalid Zone argument");
  frame.Require(BFont, "VALID_REF(BFont)", "Invalid BFont argument");
  frame.Require(FontHeightUnits, "VALID_REF(FontHeightUnits)", "Invalid FontHeightUnits argument");
  frame.Require(FontHeight, "VALID_REF(FontHeight)", "Invalid FontHeight argument");
  frame.Require(BoxType, "VALID_REF(BoxType)", "Invalid BoxType argument");
  frame.Require(BoxMargin, "VALID_REF(BoxMargin)", "Invalid BoxMargin argument");
  frame.Require(BoxLineThickness, "VALID_REF(BoxLineThickness)",
                "Invalid BoxLineThickness argument");
  frame.Require(BoxColor, "VALID_REF(BoxColor)", "Invalid BoxColor argument");
  frame.Require(BoxFillColor, "VALID_REF(BoxFillColor)", "Invalid BoxFillColor");
  frame.Require(Angle, "VALID_REF(Angle)", "Invalid Angle argument");
  frame.Require(Anchor, "VALID_REF(Anchor)", "Invalid Anchor argument");
  frame.Require(LineSpacing, "VALID_REF(LineSpacing)", "Invalid LineSpacing argument");
  frame.Require(TextColor, "VALID_REF(TextColor)", "Invalid TextColor argument");
  frame.Require(Scope, "VALID_REF(Scope)", "Invalid Scope argument");
  // Unlike the string of ZynUtilZynLab, this text must hold at least one character.
  frame.Require(NonEmpty(Text), "VALID_REF(Text) && strlen(Text) > 0", "Invalid Text argument");
  // Position decides the member here too, so a new member of AddOnWriterText_s needs its value at
  // the same place in this list. Text and the macro command are stored as pointers, not copied by
  // this function.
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
  return CheckedResult(AddOnWriterTxt(text), frame);
}

// Serves two modes, a header-only read and a full read, and spends most of its code on which
// outputs each mode may leave null. VarNames is passed to the reader without a check in either
// mode. The outputs tested before the mode is worked out, from IVersion to NumVars, are needed in
// both.
ZynBoolean_t ZynUtilReadBinaryData(ZynBoolean_t GetHeaderInfoOnly, char *FName, int16_t *IVersion,
                                   char **DataSetTitle, int16_t *NumZones, int16_t *NumVars,
                                   StringList_pa *VarNames, StringList_pa *ZoneNames,
                                   int32_t **NumPtsI, int32_t **NumPtsJ, int32_t **NumPtsK,
                                   int32_t **ZoneType, StringList_pa *UserRec,
                                   ZynBoolean_t RawDataspaceAllocated, int32_t ***NodeMap,
                                   double ***VDataBase) {
  const char *f = "ZynUtilReadBinaryData";
  AddOnExportFrame frame(f);
  // A value above 1 ends the process, so 2 is not quietly taken as true.
  frame.Require(GetHeaderInfoOnly <= 1, "VALID_BOOLEAN(GetHeaderInfoOnly)",
                "Invalid boolean argument.");
  frame.Require(NonEmpty(FName), "VALID_REF(FName) && strlen(FName) != 0",
                "Invalid file name argument.");
  frame.Require(IVersion, "VALID_REF(IVersion)", "Invalid version reference argument.");
  frame.Require(DataSetTitle, "VALID_REF(DataSetTitle)",
                "Invalid data set title reference argument.");
  frame.Require(NumZones, "VALID_REF(NumZones)", "Invalid zone number reference argument.");
  frame.Require(NumVars, "VALID_REF(NumVars)", "Invalid variable number reference argument.");
  bool headerOnly = GetHeaderInfoOnly != 0;
  auto optional = [&](const void *Out, const char *Assertion, const char *Explanation) {
    // The condition fails in just one case, a null output during a full read. For example, a null
    // ZoneNames passes when GetHeaderInfoOnly is 1 and ends the process when it is 0.
    frame.Require((headerOnly && !Out) || Out, Assertion, Explanation);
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
  frame.Require(RawDataspaceAllocated <= 1, "VALID_BOOLEAN(RawDataspaceAllocated)",
                "Invalid boolean argument.");
  bool raw = RawDataspaceAllocated != 0;
  // The data arrays are written through NodeMap and VDataBase whenever the
  // data is read, so they are needed then whoever allocates them.
  frame.Require(!raw || (NodeMap && VDataBase && *NodeMap && *VDataBase),
                "!(RawDataspaceAllocated) || (VALID_REF(NodeMap) && VALID_REF(VDataBase))",
                "Invalid node map or data base argument.");
  // Together the two checks give these cases: with raw space supplied, both outer pointers and
  // what they point to must be non-null, even for a header-only read. Without it, a full read
  // needs just the two outer pointers, so *NodeMap and *VDataBase may still be null. A header-only
  // read without raw space needs neither.
  frame.Require(headerOnly || (NodeMap && VDataBase),
                "!(RawDataspaceAllocated) || (VALID_REF(NodeMap) && VALID_REF(VDataBase))",
                "Invalid node map or data base argument.");
  Boolean_t result = AddOnReadBinaryData(headerOnly, FName, IVersion, DataSetTitle, NumZones,
                                         NumVars, VarNames, ZoneNames, NumPtsI, NumPtsJ, NumPtsK,
                                         ZoneType, UserRec, raw, NodeMap, VDataBase);
  // The sense differs from the writer calls: 1 stands for a true result and 0 for a false one, so
  // an add-on must not test this value against -1.
  return result ? 1 : 0;
}

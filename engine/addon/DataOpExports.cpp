// The data-operation and animation exports: new zones from the current
// frame's data (mirror, streams, iso-surfaces, boundaries, slices,
// extraction, interpolation, triangulation), zone transforms, animations
// and the delay. Each checks its arguments in the export frame and calls the
// one action that the macro command runs; the data operations themselves
// live in engine/dataops.
#include "engine/action/Actions.h"
#include "engine/action/DataOperationActions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/DataSet.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"
#include "engine/style/DataOptionLimits.h"
#include "engine/style/SetValue.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Accepts a missing frame and answers false, so callers may use it without a frame check of their
// own.
bool FrameIs3D() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// The extraction exports check the data set without the frame.
void RequireDataSet(const AddOnExportFrame &Frame) {
  // One check covers both pointers, so a missing frame is reported as an invalid data set. The
  // left operand guards the right one.
  Frame.Require(CurFrame && CurFrame->DataSet, "VALID_REF(CurFrame->DataSet)", "Invalid data set.");
}

// Follows CurFrame without testing it, so RequireFrameAndDataSet has to run first, as it does in
// the exports that call this.
void RequireFieldFrame(const AddOnExportFrame &Frame) {
  Frame.Require(CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD,
                "CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD",
                "Frame mode must be 2D or 3D");
}

// A null set is a permitted argument and goes on to the action as null; only a non-null one is put
// through SetValid. The assertion text comes from the caller because the parameter has a different
// name in different exports.
void RequireZoneSet(const AddOnExportFrame &Frame, const Set_s *Zones, const char *Assertion) {
  Frame.Require(!Zones || SetValid(Zones), Assertion, "Invalid zone set argument.");
}

// The checks the three interpolations share after the frame and data set.
void RequireInterpolationTargets(const AddOnExportFrame &Frame, const Set_s *SourceZones,
                                 int32_t DestZone, const Set_s *VarSet) {
  RequireZoneSet(Frame, SourceZones, "SourceZones == NULL || VALID_REF(SourceZones)");
  // The interpolation exports narrow DestZone to int16_t when they call their action, so this
  // check has to come before that.
  Frame.Require(ZoneIsValid(DestZone), "ZoneIsValid(DestZone)", "Invalid zone argument.");
  Frame.Require(!VarSet || SetValid(VarSet), "VarSet == NULL || VALID_REF(VarSet)",
                "Invalid variable set argument.");
}

// Shared by the inverse-distance and kriging exports. The point count is tested whichever
// selection is given, so a caller must pass a count within the limits even for a selection that
// might not use it.
void RequirePointSelection(const AddOnExportFrame &Frame, int32_t Selection, int32_t NumPoints) {
  Frame.Require(0 <= Selection && Selection <= 2, "VALID_ENUM(InterpPtSelection, PtSelection_e)",
                "Invalid linear point selection argument.");
  // The limits come from the option table rather than from the assertion text, so a change to the
  // table changes what is accepted here while the text stays the same.
  Frame.Require(DataOptionValueInRange(MacroOption_INTERPNPOINTS, NumPoints), "InterpNPoints >= 1",
                "Invalid point number argument.");
}

// A check of the range form on the limits the macro commands and the
// dialogs apply to Option.
void RequireDataOptionRange(const AddOnExportFrame &Frame, double Value, int32_t Option,
                            const char *Name, const char *Explanation) {
  // The limits are looked up under the macro option, not under Name, which serves only to report
  // the argument. A wrong Option would therefore apply another setting's range without any visible
  // sign.
  const InputSpec &range = DataOptionRange(Option);
  Frame.RequireRange(Value, Name, range.Min, range.Max, Explanation);
}

// The checks the two extractions share, in their order. The file name
// checked is the one this call extracts to.
void RequireExtractionOptions(const AddOnExportFrame &Frame, ZynBoolean_t PointsOnPolyline,
                              ZynBoolean_t IncludeDistanceVariable, int32_t NumPtsAlong,
                              ZynBoolean_t ExtractToFile, const char *ExtractFName,
                              const char *FileAssertion) {
  RequireBoolean(Frame, PointsOnPolyline, "VALID_BOOLEAN(ExtractOnlyPointsOnPolyline)");
  RequireBoolean(Frame, IncludeDistanceVariable, "VALID_BOOLEAN(IncludeDistanceVariable)");
  // The count matters only when points are spread along the line. PointsOnPolyline 0 with
  // NumPtsAlong 0 fails, while PointsOnPolyline 1 with NumPtsAlong 0 passes.
  Frame.Require(PointsOnPolyline || NumPtsAlong >= 1,
                "ExtractOnlyPointsOnPolyline || NumPtsToExtractAlongPolyline >= 1",
                "Invalid point number argument.");
  RequireBoolean(Frame, ExtractToFile, "VALID_BOOLEAN(ExtractToFile)");
  // The name is looked at only when a file is wanted, so an add-on that extracts to a zone may
  // pass NULL.
  Frame.Require(!ExtractToFile || NonEmpty(ExtractFName), FileAssertion,
                "Invalid file name argument.");
  // Distance 1 with ExtractToFile 0 is refused; the other three combinations pass. Both flags have
  // been checked as booleans by now.
  Frame.Require(!IncludeDistanceVariable || ExtractToFile,
                "!IncludeDistanceVariable || ExtractToFile",
                "IncludeDistanceVariable only available if extracting to file.");
}

// One value of the frame's slice settings: ORIGIN or NORMAL, X, Y or Z.
void ApiSliceSetValue(double Value, int32_t Axis, int32_t Component) {
  // Axis carries ORIGIN or NORMAL, and Component carries X, Y or Z, in spite of the parameter
  // names. The order of the two has to match the option path GLOBALTHREED, SLICE, ORIGIN, X.
  SetValue(0, Value, 0, AssignOp_Equals, MacroOption_GLOBALTHREED, MacroOption_SLICE, Axis,
           Component, 0, 0, true);
}

// The check every animation that may write a movie makes.
void RequireMovie(const AddOnExportFrame &Frame, ZynBoolean_t CreateMovieFile,
                  const char *MovieFName) {
  RequireBoolean(Frame, CreateMovieFile, "VALID_BOOLEAN(CreateMovieFile)");
  // Without a movie the name is not examined and may be NULL. The animation exports make this
  // check last, just before they call their action.
  Frame.Require(!CreateMovieFile || NonEmpty(MovieFName),
                "IMPLICATION(CreateMovieFile, (VALID_REF(MovieFName) && strlen(MovieFName) != 0))",
                "Invalid file name argument.");
}

} // namespace

// New zones.

ZynBoolean_t ZynUtilCreateMirrorZones(Set_pa SourceZones, char MirrorAxisVar) {
  AddOnExportFrame frame("ZynUtilCreateMirrorZones");
  RequireFrameAndDataSet(frame);
  RequireFieldFrame(frame);
  RequireZoneSet(frame, SourceZones, "SourceZones == NULL || VALID_REF(SourceZones)");
  // Only capital letters pass. 'Z' also needs a 3D frame: in a 2D frame 'X' and 'Y' are accepted
  // and 'Z' is refused.
  frame.Require(MirrorAxisVar == 'X' || MirrorAxisVar == 'Y' ||
                    (MirrorAxisVar == 'Z' && FrameIs3D()),
                "MirrorAxisVar == 'X' || MirrorAxisVar == 'Y' || (MirrorAxisVar == 'Z' && "
                "GRAPHICSARE3D(CurFrame))",
                "Invalid axis variable argument.");
  return frame.BooleanResult(Action_CreateMirrorZone(SourceZones, MirrorAxisVar));
}

ZynBoolean_t ZynUtilCreateStreamZones(ZynBoolean_t ConcatenateStreams) {
  AddOnExportFrame frame("ZynUtilCreateStreamZones");
  RequireFrameAndDataSet(frame);
  // Streams can be turned into zones in 2D as well as 3D, unlike iso-surfaces and slices, which
  // insist on 3D.
  RequireFieldFrame(frame);
  RequireBoolean(frame, ConcatenateStreams, "VALID_BOOLEAN(ConcatenateStreams)");
  return frame.BooleanResult(Action_CreateStreamZones(ConcatenateStreams));
}

ZynBoolean_t ZynUtilCreateIsoZones(void) {
  AddOnExportFrame frame("ZynUtilCreateIsoZones");
  RequireFrameAndDataSet(frame);
  // Takes the place of RequireFieldFrame, as 3D is the narrower condition. The action gets no
  // arguments, so the add-on cannot choose the surfaces through this call.
  frame.Require(FrameIs3D(), "GRAPHICSARE3D(CurFrame)", "Frame mode must be 3D.");
  return frame.BooleanResult(Action_CreateIsoZones());
}

ZynBoolean_t ZynUtilCreateFEBoundary(int32_t SourceZone, ZynBoolean_t RemoveBlankedSurfaces) {
  AddOnExportFrame frame("ZynUtilCreateFEBoundary");
  RequireFrameAndDataSet(frame);
  RequireFieldFrame(frame);
  // Has to precede the zone type lookup, which uses the number as an index.
  frame.Require(ZoneIsValid(SourceZone), "ZoneIsValid(SourceZone)", "Invalid zone argument.");
  // GetZoneType counts zones from 0 while the interface and Action_MakeFEBoundary count from 1.
  // SourceZone 3 is looked up as 2 here and passed on as 3 below. A zone that is not ordered is
  // taken to be finite element.
  frame.Require(GetZoneType(CurFrame->DataSet, int16_t(SourceZone) - 1) != ZoneType_Ordered,
                "ZoneIsFiniteElement(SourceZone)", "Invalid zone type.");
  RequireBoolean(frame, RemoveBlankedSurfaces, "VALID_BOOLEAN(RemoveBlankedSurfaces)");
  return frame.BooleanResult(Action_MakeFEBoundary(int16_t(SourceZone), RemoveBlankedSurfaces));
}

ZynBoolean_t ZynUtilCreateSliceZone(double OriginX, double OriginY, double OriginZ, double NormalX,
                                    double NormalY, double NormalZ) {
  AddOnExportFrame frame("ZynUtilCreateSliceZone");
  RequireFrameAndDataSet(frame);
  frame.Require(FrameIs3D(), "GRAPHICSARE3D(CurFrame)", "Frame mode must be 3D");
  // The values must be ones the frame's slice settings keep.
  RequireNumbers(frame, {{OriginX, "OriginX"},
                         {OriginY, "OriginY"},
                         {OriginZ, "OriginZ"},
                         {NormalX, "NormalX"},
                         {NormalY, "NormalY"},
                         {NormalZ, "NormalZ"}});
  // Only a normal with three zero components is refused, as it has no direction. The length does
  // not matter here: (0, 0, 1) and (0, 0, 5) both pass.
  frame.Require(NormalX != 0.0 || NormalY != 0.0 || NormalZ != 0.0,
                "NormalX!=0.0 || NormalY!=0.0 || NormalZ!=0.0", "Invalid Normal.");
  // The slice is made with the frame's settings, which keep these values.
  ApiSliceSetValue(OriginX, MacroOption_ORIGIN, MacroOption_X);
  // The six values are written one at a time, so the checks above must be finished before the
  // first write. A check moved below this point could leave the frame with a new origin and an old
  // normal.
  ApiSliceSetValue(OriginY, MacroOption_ORIGIN, MacroOption_Y);
  ApiSliceSetValue(OriginZ, MacroOption_ORIGIN, MacroOption_Z);
  ApiSliceSetValue(NormalX, MacroOption_NORMAL, MacroOption_X);
  ApiSliceSetValue(NormalY, MacroOption_NORMAL, MacroOption_Y);
  ApiSliceSetValue(NormalZ, MacroOption_NORMAL, MacroOption_Z);
  // Action_Slice takes no arguments and works from the settings just written, so the writes must
  // come first. They are not undone afterwards, whatever result the action gives.
  return frame.BooleanResult(Action_Slice());
}

ZynBoolean_t ZynUtilExtractFromPolyline(const double *PolylineXPts, const double *PolylineYPts,
                                        const double *PolylineZPts, int32_t NumPtsInPolyline,
                                        ZynBoolean_t ExtractThroughVolume,
                                        ZynBoolean_t ExtractOnlyPointsOnPolyline,
                                        ZynBoolean_t IncludeDistanceVariable,
                                        int32_t NumPtsToExtractAlongPolyline,
                                        ZynBoolean_t ExtractToFile, const char *ExtractFName) {
  AddOnExportFrame frame("ZynUtilExtractFromPolyline");
  // Checks the data set without RequireFieldFrame: the frame mode is used further down only to
  // decide about the volume.
  RequireDataSet(frame);
  frame.Require(PolylineXPts != nullptr, "VALID_REF(PolylineXPts)",
                "Invalid PolylineXPts argument.");
  frame.Require(PolylineYPts != nullptr, "VALID_REF(PolylineYPts)",
                "Invalid PolylineYPts argument.");
  frame.Require(PolylineZPts != nullptr, "VALID_REF(PolylineZPts)",
                "Invalid PolylineZPts argument.");
  // Must come before the coordinate checks, which use the count as the length of the three arrays.
  // A single point is enough.
  frame.Require(NumPtsInPolyline >= 1, "NumPtsInPolyline >= 1", "Invalid point number argument.");
  // The add-on must supply at least NumPtsInPolyline entries in this array and the two after it;
  // the length cannot be tested from here.
  frame.RequireNumbers(PolylineXPts, NumPtsInPolyline, "PolylineXPts", &AnyValueLimits);
  frame.RequireNumbers(PolylineYPts, NumPtsInPolyline, "PolylineYPts", &AnyValueLimits);
  frame.RequireNumbers(PolylineZPts, NumPtsInPolyline, "PolylineZPts", &AnyValueLimits);
  RequireBoolean(frame, ExtractThroughVolume, "VALID_BOOLEAN(ExtractThroughVolume)");
  RequireExtractionOptions(
      frame, ExtractOnlyPointsOnPolyline, IncludeDistanceVariable, NumPtsToExtractAlongPolyline,
      ExtractToFile, ExtractFName,
      "IMPLICATION(ExtractToFile, (VALID_REF(ExtractFName) && strlen(ExtractFName) != 0))");
  // The count is at least 1 by now, so the conversion to size_t cannot turn a negative number into
  // a huge size. The three separate arrays are joined into triples because the action takes one
  // array of points.
  std::vector<RawXYZTriple_s> points(static_cast<size_t>(NumPtsInPolyline));
  for (int32_t i = 0; i < NumPtsInPolyline; i++)
    points[size_t(i)] = {PolylineXPts[i], PolylineYPts[i], PolylineZPts[i]};
  // Only a 3D frame has a volume to extract through.
  const Boolean_t throughVolume = FrameIs3D() && ExtractThroughVolume;
  // In a 2D frame a request to go through the volume is turned into false and not refused, so the
  // same call works in both modes. The points belong to this function and are gone once it
  // returns.
  return frame.BooleanResult(Action_ExtractFromPolyline(
      points.data(), NumPtsInPolyline, throughVolume, ExtractOnlyPointsOnPolyline,
      IncludeDistanceVariable, NumPtsToExtractAlongPolyline, ExtractToFile, ExtractFName));
}

// The counterpart of ZynUtilExtractFromPolyline without coordinates: the action gets only the
// options, so the line is not something the add-on supplies. The option checks are the same and
// come in the same order.
ZynBoolean_t ZynUtilExtractFromGeom(ZynBoolean_t ExtractOnlyPointsOnPolyline,
                                    ZynBoolean_t IncludeDistanceVariable,
                                    int32_t NumPtsToExtractAlongPolyline,
                                    ZynBoolean_t ExtractToFile, const char *ExtractFName) {
  AddOnExportFrame frame("ZynUtilExtractFromGeom");
  RequireDataSet(frame);
  // Only the wording of the file name assertion differs from the polyline export; the condition
  // tested is the same.
  RequireExtractionOptions(
      frame, ExtractOnlyPointsOnPolyline, IncludeDistanceVariable, NumPtsToExtractAlongPolyline,
      ExtractToFile, ExtractFName,
      "!ExtractToFile || (VALID_REF(ExtractFName) && strlen(ExtractFName) != 0)");
  return frame.BooleanResult(
      Action_ExtractFromGeometry(ExtractOnlyPointsOnPolyline, IncludeDistanceVariable,
                                 NumPtsToExtractAlongPolyline, ExtractToFile, ExtractFName));
}

// Zone transforms.

ZynBoolean_t ZynUtilPolarToRectangular(Set_pa ZoneSet) {
  AddOnExportFrame frame("ZynUtilPolarToRectangular");
  RequireZoneSet(frame, ZoneSet, "ZoneSet == NULL || VALID_REF(ZoneSet)");
  // The zone set is the one argument checked in this export, and NULL is handed to the action as
  // it is.
  return frame.BooleanResult(Action_PolarToRectangular(ZoneSet));
}

ZynBoolean_t ZynUtilRotate2D(Set_pa ZoneSet, double Angle, double X, double Y) {
  AddOnExportFrame frame("ZynUtilRotate2D");
  // Comes before the frame mode check, which follows CurFrame. No data set check is made at this
  // level.
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
  // Narrower than RequireFieldFrame: a 3D frame is refused too.
  frame.Require(CurFrame->FrameMode == Frame_TwoD, "CurFrame->FrameMode == Frame_TwoD",
                "The current frame must be in 2D");
  RequireZoneSet(frame, ZoneSet, "ZoneSet == NULL || VALID_REF(ZoneSet)");
  // Checks the angle and the centre together. The names in the list identify the argument that
  // failed, so they have to stay paired with their values.
  RequireNumbers(frame, {{Angle, "Angle"}, {X, "X"}, {Y, "Y"}});
  return frame.BooleanResult(Action_Rotate2D(ZoneSet, Angle, X, Y));
}

ZynBoolean_t ZynUtilAverageCellCenterData(Set_pa ZoneSet, Set_pa VarSet) {
  AddOnExportFrame frame("ZynUtilAverageCellCenterData");
  RequireZoneSet(frame, ZoneSet, "ZoneSet == NULL || VALID_REF(ZoneSet)");
  // The zone set and the variable set may each be NULL independently of the other, and NULL is
  // passed on to the action.
  frame.Require(!VarSet || SetValid(VarSet), "VarSet == NULL || VALID_REF(VarSet)",
                "Invalid variable set argument.");
  return frame.BooleanResult(Action_AverageCellCenterData(ZoneSet, VarSet));
}

// Interpolation and triangulation.

ZynBoolean_t ZynUtilLinearInterpolate(Set_pa SourceZones, int32_t DestZone, Set_pa VarSet,
                                      double LinearInterpConst, int32_t LinearInterpMode) {
  AddOnExportFrame frame("ZynUtilLinearInterpolate");
  RequireFrameAndDataSet(frame);
  // Needs the frame and data set check above, because zone numbers mean something only for an
  // existing data set.
  RequireInterpolationTargets(frame, SourceZones, DestZone, VarSet);
  // The limits are those of the LINEARINTERPCONST option, handed over by address, so this export
  // keeps no range of its own.
  frame.RequireNumber(LinearInterpConst, "LinearInterpConst",
                      &DataOptionRange(MacroOption_LINEARINTERPCONST));
  // The mode goes to the action as a plain integer, so this test is what confines it to the two
  // known values.
  frame.Require(LinearInterpMode == 0 || LinearInterpMode == 1,
                "VALID_ENUM(LinearInterpMode, LinearInterpMode_e)",
                "Invalid linear interpolation mode argument.");
  // DestZone is narrowed only here, after ZoneIsValid has accepted the full number.
  return frame.BooleanResult(Action_LinearInterpolation(SourceZones, int16_t(DestZone), VarSet,
                                                        LinearInterpConst, LinearInterpMode));
}

// Runs the checks shared by the interpolations first, then the two distance options, then the
// point selection. The exponent uses the range form of the check, while the radius gives a plain
// assertion, though both take their limits from the option table.
ZynBoolean_t ZynUtilInverseDistInterpolation(Set_pa SourceZones, int32_t DestZone, Set_pa VarSet,
                                             double InvDistExponent, double InvDistMinRadius,
                                             int32_t InterpPtSelection, int32_t InterpNPoints) {
  AddOnExportFrame frame("ZynUtilInverseDistInterpolation");
  RequireFrameAndDataSet(frame);
  RequireInterpolationTargets(frame, SourceZones, DestZone, VarSet);
  RequireDataOptionRange(frame, InvDistExponent, MacroOption_INVDISTEXPONENT, "InvDistExponent",
                         "Invalid distance exponent argument.");
  // The assertion mentions the lower limit alone, but the value is tested against the whole range
  // of the INVDISTMINRADIUS option.
  frame.Require(DataOptionValueInRange(MacroOption_INVDISTMINRADIUS, InvDistMinRadius),
                "InvDistMinRadius >= 0", "Invalid minimum radius argument.");
  RequirePointSelection(frame, InterpPtSelection, InterpNPoints);
  return frame.BooleanResult(Action_InvDistInterpolation(SourceZones, int16_t(DestZone), VarSet,
                                                         InvDistExponent, InvDistMinRadius,
                                                         InterpPtSelection, InterpNPoints));
}

ZynBoolean_t ZynUtilKrig(Set_pa SourceZones, int32_t DestZone, Set_pa VarSet, double KrigRange,
                         double KrigZeroValue, int32_t KrigDrift, int32_t InterpPtSelection,
                         int32_t InterpNPoints) {
  AddOnExportFrame frame("ZynUtilKrig");
  RequireFrameAndDataSet(frame);
  RequireInterpolationTargets(frame, SourceZones, DestZone, VarSet);
  // The range and the zero value are tested against the option table; the 0.0 to 1.0 in the two
  // assertions is report text and has no effect on the test.
  frame.Require(DataOptionValueInRange(MacroOption_KRIGRANGE, KrigRange),
                "(KrigRange >= 0.0) && (KrigRange <= 1.0)", "Invalid range argument.");
  frame.Require(DataOptionValueInRange(MacroOption_KRIGZEROVALUE, KrigZeroValue),
                "(KrigZeroValue >= 0.0) && (KrigZeroValue <= 1.0)", "Invalid zero value argument.");
  // Drift accepts 0, 1 and 2. It has its own check beside the point selection, which happens to
  // have the same bounds but is a separate enumeration.
  frame.Require(0 <= KrigDrift && KrigDrift <= 2, "VALID_ENUM(KrigDrift, Drift_e)",
                "Invalid drift argument.");
  // Covers the last two arguments in the same way as for inverse-distance interpolation, so both
  // exports accept the same selections and counts.
  RequirePointSelection(frame, InterpPtSelection, InterpNPoints);
  return frame.BooleanResult(Action_Krig(SourceZones, int16_t(DestZone), VarSet, KrigRange,
                                         KrigZeroValue, KrigDrift, InterpPtSelection,
                                         InterpNPoints));
}

ZynBoolean_t ZynUtilTriangulate(Set_pa SourceZones, ZynBoolean_t DoBoundary, Set_pa BoundaryZones,
                                ZynBoolean_t IncludeBoundaryPts, int32_t *NumCoincidentPts,
                                double TriangleKeepFactor) {
  AddOnExportFrame frame("ZynUtilTriangulate");
  RequireZoneSet(frame, SourceZones, "SourceZones == NULL || VALID_REF(SourceZones)");
  RequireBoolean(frame, DoBoundary, "VALID_BOOLEAN(DoBoundary)");
  // Tested even when DoBoundary is 0, so an add-on that wants no boundary should pass NULL or a
  // valid set and not a leftover pointer.
  frame.Require(!BoundaryZones || SetValid(BoundaryZones),
                "BoundaryZones == NULL || VALID_REF(BoundaryZones)",
                "Invalid boundary zone argument.");
  RequireBoolean(frame, IncludeBoundaryPts, "VALID_BOOLEAN(IncludeBoundaryPts)");
  // NumCoincidentPts is NULL or the add-on's count: both are allowed.
  RequireDataOptionRange(frame, TriangleKeepFactor, MacroOption_TRIANGLEKEEPFACTOR,
                         "TriangleKeepFactor", "Invalid keep factor argument");
  // NumCoincidentPts is passed through as a pointer, NULL included, and this export does not write
  // to it. Its contents after the call are up to the action.
  return frame.BooleanResult(Action_Triangulate(SourceZones, DoBoundary, BoundaryZones,
                                                IncludeBoundaryPts, NumCoincidentPts,
                                                TriangleKeepFactor));
}

// Animations and the delay.

ZynBoolean_t ZynUtilAnimateZones(int32_t StartZone, int32_t EndZone, int32_t ZoneSkip,
                                 ZynBoolean_t CreateMovieFile, const char *MovieFName) {
  AddOnExportFrame frame("ZynUtilAnimateZones");
  RequireFrameAndDataSet(frame);
  // The two zones are checked separately and not against each other, so a start of 5 and an end of
  // 1 gets through to the action.
  frame.Require(ZoneIsValid(StartZone), "ZoneIsValid(StartZone)", "Invalid zone argument.");
  frame.Require(ZoneIsValid(EndZone), "ZoneIsValid(EndZone)", "Invalid zone argument.");
  // The test looks at the narrowed value because that is what the action receives. A skip of 40000
  // becomes -25536 as int16_t and is refused, although the original number is above 1.
  frame.Require(int16_t(ZoneSkip) >= 1, "ZoneSkip >= 1", "Invalid zone skip argument.");
  RequireMovie(frame, CreateMovieFile, MovieFName);
  // The '\0' fills the place of the plane letter, which only ZynUtilAnimateIJKPlanes sets. The
  // macro action code tells the shared Action_Animate what the three numbers count.
  return frame.BooleanResult(Action_Animate(MacroAction_ANIMATEZONES, '\0', int16_t(StartZone),
                                            int16_t(EndZone), int16_t(ZoneSkip), CreateMovieFile,
                                            MovieFName));
}

ZynBoolean_t ZynUtilAnimateXYMaps(int32_t StartMap, int32_t EndMap, int32_t MapSkip,
                                  ZynBoolean_t CreateMovieFile, const char *MovieFName) {
  AddOnExportFrame frame("ZynUtilAnimateXYMaps");
  // A missing frame counts as having no maps, so the range checks below fail by themselves: no
  // start is both at least 1 and at most 0. This replaces a separate frame check.
  const int32_t numMaps = CurFrame ? CurFrame->NumXYMaps : 0;
  // Narrowed once at the top, so that the checks and the action see the same numbers. A StartMap
  // of 40000 becomes -25536 and fails start >= 1.
  const int16_t start = int16_t(StartMap), end = int16_t(EndMap), skip = int16_t(MapSkip);
  frame.Require(start >= 1 && start <= numMaps, "StartMap >= 1 && StartMap <= CurFrame->NumXYMaps",
                "Invalid map argument.");
  frame.Require(end >= 1 && end <= numMaps, "EndMap >= 1 && EndMap <= CurFrame->NumXYMaps",
                "Invalid map argument.");
  frame.Require(skip >= 1, "MapSkip >= 1", "Invalid map skip argument.");
  RequireMovie(frame, CreateMovieFile, MovieFName);
  return frame.BooleanResult(Action_Animate(MacroAction_ANIMATEXYMAPS, '\0', start, end, skip,
                                            CreateMovieFile, MovieFName));
}

ZynBoolean_t ZynUtilAnimateContourLevels(int32_t StartLevel, int32_t EndLevel, int32_t LevelSkip,
                                         ZynBoolean_t CreateMovieFile, const char *MovieFName) {
  AddOnExportFrame frame("ZynUtilAnimateContourLevels");
  // As with the maps, the narrowed numbers are the ones tested and passed on. Here only lower
  // limits apply: the number of contour levels is not consulted.
  const int16_t start = int16_t(StartLevel), end = int16_t(EndLevel), skip = int16_t(LevelSkip);
  frame.Require(start >= 1, "StartLevel >= 1", "Invalid level argument.");
  frame.Require(end >= 1, "EndLevel >= 1", "Invalid level argument.");
  frame.Require(skip >= 1, "LevelSkip >= 1", "Invalid level skip argument.");
  RequireMovie(frame, CreateMovieFile, MovieFName);
  return frame.BooleanResult(Action_Animate(MacroAction_ANIMATECONTOURLEVELS, '\0', start, end,
                                            skip, CreateMovieFile, MovieFName));
}

ZynBoolean_t ZynUtilAnimateIJKPlanes(char IJOrK, int32_t StartIndex, int32_t EndIndex,
                                     int32_t IndexSkip, ZynBoolean_t CreateMovieFile,
                                     const char *MovieFName) {
  AddOnExportFrame frame("ZynUtilAnimateIJKPlanes");
  // Only capital letters are accepted. The letter goes to Action_Animate in the place where the
  // other animations pass '\0'.
  frame.Require(IJOrK == 'I' || IJOrK == 'J' || IJOrK == 'K',
                "IJOrK == 'I' || IJOrK == 'J' || IJOrK == 'K'", "Invalid plane argument.");
  // The indices are tested and passed on as 32-bit numbers, unlike zones, maps and levels, so an
  // index such as 40000 keeps its value. No upper limit is checked against a zone here.
  frame.Require(StartIndex >= 1, "StartIndex >= 1", "Invalid index argument.");
  frame.Require(EndIndex >= 1, "EndIndex >= 1", "Invalid index argument.");
  frame.Require(IndexSkip >= 1, "IndexSkip >= 1", "Invalid index skip argument.");
  RequireMovie(frame, CreateMovieFile, MovieFName);
  return frame.BooleanResult(Action_Animate(MacroAction_ANIMATEIJKPLANES, IJOrK, StartIndex,
                                            EndIndex, IndexSkip, CreateMovieFile, MovieFName));
}

ZynBoolean_t ZynUtilAnimateIJKBlanking(double StartIMinFract, double StartJMinFract,
                                       double StartKMinFract, double StartIMaxFract,
                                       double StartJMaxFract, double StartKMaxFract,
                                       double EndIMinFract, double EndJMinFract,
                                       double EndKMinFract, double EndIMaxFract,
                                       double EndJMaxFract, double EndKMaxFract, int32_t NumSteps,
                                       ZynBoolean_t CreateMovieFile, const char *MovieFName) {
  AddOnExportFrame frame("ZynUtilAnimateIJKBlanking");
  // The order is a contract: six start values, then the six end values in the same order. The loop
  // below relies on it, and the action receives this same array.
  const double fractions[12] = {StartIMinFract, StartJMinFract, StartKMinFract, StartIMaxFract,
                                StartJMaxFract, StartKMaxFract, EndIMinFract,   EndJMinFract,
                                EndKMinFract,   EndIMaxFract,   EndJMaxFract,   EndKMaxFract};
  // Must list the names in the order of the array's halves, because one index picks both the name
  // and the two fractions.
  static const char *const Names[6] = {"IMin", "JMin", "KMin", "IMax", "JMax", "KMax"};
  for (int i = 0; i < 6; i++) {
    // The end value lies 6 places after its start value: i = 1 pairs StartJMinFract with
    // EndJMinFract, entries 1 and 7.
    const double start = fractions[i], end = fractions[i + 6];
    char assertion[120];
    // The text is made for each pair so that a failure names the fraction concerned. With the
    // four-letter names it takes 78 characters and the terminator, well within the buffer; longer
    // names would need that checked again.
    std::snprintf(assertion, sizeof assertion,
                  "0.0 <= Start%sFract && Start%sFract <= End%sFract && End%sFract <= 1.0",
                  Names[i], Names[i], Names[i], Names[i]);
    // A fraction may stay the same or grow but not shrink: 0.2 to 0.5 passes and 0.5 to 0.2 fails.
    // NaN fails as well, since its comparisons are false. The minimum of a direction is not
    // compared with its maximum.
    frame.Require(0.0 <= start && start <= end && end <= 1.0, assertion,
                  "Invalid start or end fraction");
  }
  frame.Require(NumSteps >= 1, "NumSteps >= 1", "Invalid step number argument.");
  RequireMovie(frame, CreateMovieFile, MovieFName);
  // Passes the twelve fractions as one array, so the action depends on the order set up above. The
  // array lives only for the length of this call.
  return frame.BooleanResult(
      Action_AnimateIJKBlanking(fractions, NumSteps, CreateMovieFile, MovieFName));
}

ZynBoolean_t ZynUtilAnimateStream(int32_t StepsPerCycle, int32_t NumCycles,
                                  ZynBoolean_t CreateMovieFile, const char *MovieFName) {
  AddOnExportFrame frame("ZynUtilAnimateStream");
  // Both counts need to be at least 1, so that the animation has a step to show. They are tested
  // one by one and their product is not limited here.
  frame.Require(StepsPerCycle >= 1, "StepsPerCycle >= 1", "Invalid step per cycle argument.");
  frame.Require(NumCycles >= 1, "NumCycles >= 1", "Invalid cycle number argument.");
  RequireMovie(frame, CreateMovieFile, MovieFName);
  return frame.BooleanResult(
      Action_AnimateStreamtraces(StepsPerCycle, NumCycles, CreateMovieFile, MovieFName));
}

ZynBoolean_t ZynUtilDelay(int32_t Seconds) {
  AddOnExportFrame frame("ZynUtilDelay");
  // Zero is refused along with negative numbers, so a delay lasts at least one second.
  frame.Require(Seconds > 0, "Seconds > 0", "Invalid Seconds argument");
  return frame.BooleanResult(Action_Delay(Seconds));
}

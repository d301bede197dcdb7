// GLOBALTWODVECTOR, GLOBALTHREEDVECTOR, GLOBALSCATTER and GLOBALXY: the
// vector, scatter and XY plot styles of the current frame.
#include "engine/frame/Redraw.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"
#include "engine/templates/FrameTemplates.h"

namespace {

// Handles the words below REFVECTOR for both the 2D and the 3D vector record. Each case writes
// straight into Ref through a setter that is handed the range it accepts, and that setter's code
// is returned unchanged.
SetValueReturnCode_e SetRefVectorValue(RefVector_s *Ref, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&Ref->Show, Path);
  case MacroOption_COLOR:
    return SetColor(&Ref->Color, Path, false);
  case MacroOption_XYPOS:
    // The position has a further word level of its own, so the path moves on one step here, while
    // the single-value options pass Path as it stands.
    return SetXY(&Ref->XYPos, Path.Next(), FramePercentRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&Ref->LineThickness, Path, ThicknessRange());
  case MacroOption_ANGLE:
    // The range spans four full turns either way, so an angle such as 450 is within it.
    return SetReal(&Ref->Angle, Path, DegreesRange(-1440, 1440));
  case MacroOption_MAGNITUDE:
    return SetReal(&Ref->Magnitude, Path, PositiveValueRange());
  default:
    return RefuseOption(Path);
  }
}

// Shared by UVAR, VVAR and WVAR. The variable is assigned first, and the change marks follow only
// on success, so a refused command causes no recomputation.
SetValueReturnCode_e SetVectorVariable(int16_t *Var, Boolean_t Is3D, const CommandPath &Path) {
  const SetValueReturnCode_e result = AssignVariable(Path.Word(), Var, Path.I(), false);
  if (result != SetValue_Ok)
    return result;
  GetStyleCommandHooks().MarkVarRangesChanged();
  FrameChangeMarks_s &marks = CurFrame->Marks;
  // The 3D style depends on more derived data than the 2D one: the depth sort and the vector
  // scratch data as well as the vector ranges. Marking only the ranges would leave the other two
  // as they were for the old variable.
  if (Is3D)
    marks.ThreeDSortNeeded = marks.ThreeDVectorRangesNeeded = marks.ThreeDVectorScratchNeeded =
        true;
  else
    marks.TwoDVectorRangesNeeded = true;
  return result;
}

// Serves both vector styles. Is3D must match the record passed in, because it decides which frame
// marks are set, whether WVAR is accepted and whether a unit change may reset the length.
SetValueReturnCode_e SetGlobalVectorValue(GlobalVector_s *Vector, Boolean_t Is3D,
                                          const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_RELATIVELENGTH: {
    const SetValueReturnCode_e result =
        SetReal(&Vector->RelativeLength, Path, PlainRange(0, 1e150));
    // Only the 3D style marks its scratch data when the relative length changes; a 2D change needs
    // no mark here.
    if (result == SetValue_Ok && Is3D)
      CurFrame->Marks.ThreeDVectorScratchNeeded = true;
    return result;
  }
  case MacroOption_UNIFORMLENGTH:
    return SetReal(&Vector->UniformLength, Path, FramePercentRange());
  case MacroOption_USERELATIVE:
    return SetFlag(&Vector->UseRelative, Path);
  case MacroOption_SIZEHEADBYFRACTION:
    return SetFlag(&Vector->SizeHeadByFraction, Path);
  case MacroOption_RELATIVELENGTHINGRIDUNITS: {
    // SetFlag overwrites the field, so the old value is kept to tell a real change from a repeat.
    // Setting true over true leaves the length alone.
    const Boolean_t before = Vector->RelativeLengthInGridUnits;
    const SetValueReturnCode_e result = SetFlag(&Vector->RelativeLengthInGridUnits, Path);
    // A length kept in the old unit would draw vectors of another size. The
    // reset works on the current frame mode's record only.
    const Boolean_t current = CurFrame && Is3D == (CurFrame->FrameMode == Frame_ThreeD);
    // VerifyVectorVariables comes last, so it runs only once the other conditions hold. While a
    // restricted file is being read, the length is left as it is.
    if (result == SetValue_Ok && Vector->RelativeLengthInGridUnits != before && current &&
        !ReadingRestrictedFile() && VerifyVectorVariables())
      GetStyleCommandHooks().ResetVectorLength();
    return result;
  }
  case MacroOption_HEADSIZEASFRACTION:
    return SetReal(&Vector->HeadSizeAsFraction, Path, PlainRange(0, 10));
  case MacroOption_HEADSIZEINFRAMEUNITS:
    return SetReal(&Vector->HeadSizeInFrameUnits, Path, FramePercentRange());
  case MacroOption_ARROWHEADANGLE:
    return SetReal(&Vector->ArrowheadAngle, Path, ArrowheadAngleRange);
  case MacroOption_UVAR:
    return SetVectorVariable(&Vector->UVar, Is3D, Path);
  case MacroOption_VVAR:
    return SetVectorVariable(&Vector->VVar, Is3D, Path);
  case MacroOption_WVAR:
    // A 2D vector has no W component, so the word is refused before anything is assigned or
    // marked.
    if (!Is3D)
      return RefuseOption(Path);
    return SetVectorVariable(&Vector->WVar, Is3D, Path);
  case MacroOption_REFVECTOR:
    return SetRefVectorValue(&Vector->RefVector, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// Works like SetRefVectorValue, but for the reference scatter symbol, which adds fill and shape
// options and has no angle.
SetValueReturnCode_e SetRefScatSymbolValue(GlobalScatter_s *Scatter, const CommandPath &Path) {
  auto &ref = Scatter->RefScatSymbol;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&ref.Show, Path);
  case MacroOption_ISFILLED:
    return SetFlag(&ref.IsFilled, Path);
  case MacroOption_COLOR:
    return SetColor(&ref.Color, Path, false);
  case MacroOption_FILLCOLOR:
    return SetColor(&ref.FillColor, Path, false);
  case MacroOption_XYPOS:
    return SetXY(&ref.XYPos, Path.Next(), FramePercentRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&ref.LineThickness, Path, ThicknessRange());
  case MacroOption_SYMBOLSHAPE:
    return SetSymbolShape(&ref.SymbolShape, Path.Next());
  case MacroOption_MAGNITUDE:
    return SetReal(&ref.Magnitude, Path, PositiveValueRange());
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetGlobalScatterValue(GlobalScatter_s *Scatter, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_VAR: {
    // The configuration template takes no sizing variable. The test comes before any assignment,
    // so the template's record stays untouched, and the caller gets a return code specific to this
    // case.
    if (CurFrame == ConfigFrameTemplate) {
      RefuseInConfigFile("assign the scatter sizing variable");
      return SetValue_NotAllowedInConfigFile;
    }
    // The assignment works on a local copy that starts from the present variable. Scatter->Var is
    // therefore unchanged if it fails, and on success the branch below decides how the new value
    // is applied.
    int16_t var = Scatter->Var;
    const SetValueReturnCode_e result = AssignVariable(Path.Word(), &var, Path.I(), false);
    if (result != SetValue_Ok)
      return result;
    // A layout, stylesheet or pasted frame writes the symbol size it was
    // saved with (or keeps the factory one): sizing from the data here
    // would fit a view the file has not given yet (a stylesheet's frame has
    // no axis variables at this point) and replace the size the file holds.
    if (ReadingRestrictedFile()) {
      // Here the variable is stored directly and the size range is only marked for later,
      // bypassing the hook used for other commands.
      Scatter->Var = var;
      CurFrame->Marks.ScatterSizeRangeNeeded = true;
      return result;
    }
    GetStyleCommandHooks().SetScatterSizingVariable(var);
    return result;
  }
  case MacroOption_RELATIVESIZE:
    return SetReal(&Scatter->RelativeSize, Path, PlainRange(0, 1e150));
  case MacroOption_RELATIVESIZEINGRIDUNITS: {
    const Boolean_t before = Scatter->RelativeSizeInGridUnits;
    const SetValueReturnCode_e result = SetFlag(&Scatter->RelativeSizeInGridUnits, Path);
    // The size is refitted only when the unit really changed and a sizing variable is set. With
    // Var at -1, for example, the flag changes but the size stays.
    if (result == SetValue_Ok && Scatter->RelativeSizeInGridUnits != before &&
        !ReadingRestrictedFile() && Scatter->Var >= 0)
      GetStyleCommandHooks().AutoSetScatterSize();
    return result;
  }
  case MacroOption_BASEFONT:
    return SetWord(&Scatter->BaseFont, Path);
  case MacroOption_REFSCATSYMBOL:
    return SetRefScatSymbolValue(Scatter, Path.Next());
  case MacroOption_LEGEND:
    return SetSymbolLegendValue(&Scatter->Legend, Path.Next());
  case MacroOption_DATALABELS:
    return SetDataLabelsValue(&Scatter->DataLabels, false, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// XY plots have just two global groups, and both go to the same helpers as scatter. The data label
// call passes true where scatter passes false.
SetValueReturnCode_e SetGlobalXYValue(GlobalXY_s *XY, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_LEGEND:
    return SetSymbolLegendValue(&XY->Legend, Path.Next());
  case MacroOption_DATALABELS:
    return SetDataLabelsValue(&XY->DataLabels, true, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

} // namespace

// Entry point for the four styles: the first word picks the record of the current frame, and the
// handlers above consume the rest. CurFrame must be set before the call.
SetValueReturnCode_e SetPlotStyleValue(const SetValueCall_s &Call) {
  // Starts at index 1 because the switch below already uses word 0. For GLOBALTHREEDVECTOR,
  // REFVECTOR, SHOW, the vector handler sees REFVECTOR, and Next() then gives SetRefVectorValue
  // the word SHOW.
  const CommandPath path = {Call, 1};
  switch (int32_t(Call.P[0])) {
  case MacroOption_GLOBALTWODVECTOR:
    return SetGlobalVectorValue(&CurFrame->GlobalTwoDVector, false, path);
  case MacroOption_GLOBALTHREEDVECTOR:
    return SetGlobalVectorValue(&CurFrame->GlobalThreeDVector, true, path);
  case MacroOption_GLOBALSCATTER:
    return SetGlobalScatterValue(&CurFrame->GlobalScatter, path);
  // Any word other than the three above is treated as GLOBALXY, so a new style needs its own case
  // or its options would be applied to the XY record.
  default:
    return SetGlobalXYValue(&CurFrame->GlobalXY, path);
  }
}

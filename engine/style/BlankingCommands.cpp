// BLANKING and GLOBALSTREAM: the IJK and value blanking of the current
// frame, and the style of its streamtraces with their termination line and
// timing marks.
#include "engine/data/DataSet.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"

namespace {

// The first zone of the data set that is ordered in all three directions.
int16_t FirstIJKZone() {
  const DataSet_s *data = CurFrame->DataSet;
  // Without a data set the loop does not run and the result is -1, which callers take as no zone.
  for (int32_t zone = 0; data && zone < data->NumZones; zone++) {
    int32_t iMax = 0, jMax = 0, kMax = 0;
    // The sizes are read only after GetZoneIndicies has succeeded. An ordered zone of 10 by 5 by 3
    // qualifies; one of 10 by 5 by 1 does not, as it has no extent in K.
    if (IsZoneEnabled(data, zone) && GetZoneIndicies(data, zone, &iMax, &jMax, &kMax) &&
        GetZoneType(data, zone) == ZoneType_Ordered && iMax > 1 && jMax > 1 && kMax > 1)
      return int16_t(zone);
  }
  return -1;
}

// Returns -1 when there is no data set or no variable in it is enabled.
int16_t FirstEnabledVariable() {
  const DataSet_s *data = CurFrame->DataSet;
  for (int32_t var = 0; data && var < data->NumVars; var++)
    if (IsVarEnabled(data, var))
      return int16_t(var);
  return -1;
}

// A minimum above its maximum moves the maximum, and the other way round.
void OrderFractions(double *Min, double *Max, Boolean_t MinChanged) {
  // The bound just given wins: a minimum set to 60 over a maximum of 40 makes both 60, and a
  // maximum set to 40 under a minimum of 60 makes both 40. Equal bounds are left alone.
  if (*Min > *Max) {
    if (MinChanged)
      *Max = *Min;
    else
      *Min = *Max;
  }
}

SetValueReturnCode_e SetIJKBlankingValue(const CommandPath &Path) {
  auto &ijk = CurFrame->Blanking.IJK;
  // Each row ties an option word to the field it sets and to the minimum and maximum of that
  // direction, so one piece of code handles all six fractions. The pointers lead into CurFrame, so
  // writes reach the frame directly.
  struct Fraction {
    int32_t Word;
    double *Value, *Min, *Max;
  } fractions[] = {{MacroOption_IMINFRACT, &ijk.IMinFract, &ijk.IMinFract, &ijk.IMaxFract},
                   {MacroOption_JMINFRACT, &ijk.JMinFract, &ijk.JMinFract, &ijk.JMaxFract},
                   {MacroOption_KMINFRACT, &ijk.KMinFract, &ijk.KMinFract, &ijk.KMaxFract},
                   {MacroOption_IMAXFRACT, &ijk.IMaxFract, &ijk.IMinFract, &ijk.IMaxFract},
                   {MacroOption_JMAXFRACT, &ijk.JMaxFract, &ijk.JMinFract, &ijk.JMaxFract},
                   {MacroOption_KMAXFRACT, &ijk.KMaxFract, &ijk.KMinFract, &ijk.KMaxFract}};
  for (const Fraction &f : fractions)
    if (f.Word == Path.Word()) {
      const SetValueReturnCode_e result = SetReal(f.Value, Path, PercentRange(0, 100));
      // Whether the row's field is its own minimum tells which end was given, and so which one has
      // to give way.
      OrderFractions(f.Min, f.Max, f.Value == f.Min);
      return result;
    }
  switch (Path.Word()) {
  case MacroOption_ZONE: {
    const SetValueReturnCode_e result = AssignZone(Path.Word(), &ijk.Zone, Path.I(), true);
    if (result == SetValue_Ok) {
      CurFrame->Marks.ThreeDSortNeeded = true;
      // A negative zone means none is chosen. Blanking is switched off with it, so that Include
      // does not stay on without a zone.
      if (ijk.Zone < 0)
        ijk.Include = false;
    }
    return result;
  }
  case MacroOption_INCLUDE: {
    // Asked for switching off as well as on: without a data set the flag cannot be changed at all.
    if (!RequireAttachedDataSet(false))
      return SetValue_NoAttachedDataSet;
    // Switching on without a chosen zone takes the first suitable one and stores it, so a later
    // query shows it. A zone chosen before is kept, and switching off never picks one.
    if (Path.I() && ijk.Zone < 0) {
      const int16_t zone = FirstIJKZone();
      if (zone < 0)
        return RefuseWith(SetValue_ContextError,
                          "Cannot include IJK blanking.  No IJK Zones available.");
      ijk.Zone = zone;
    }
    const SetValueReturnCode_e result = SetFlag(&ijk.Include, Path);
    // The 3D sort depends on what is blanked, so it is asked for again, but only when the flag was
    // really set.
    if (result == SetValue_Ok)
      CurFrame->Marks.ThreeDSortNeeded = true;
    return result;
  }
  case MacroOption_IJKBLANKMODE:
    return SetWord(&ijk.IJKBlankMode, Path);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetValueBlankingValue(const CommandPath &Path) {
  ValueBlanking_s &value = CurFrame->Blanking.Value;
  switch (Path.Word()) {
  case MacroOption_VAR:
    return AssignVariable(Path.Word(), &value.Var, Path.I(), false);
  case MacroOption_INCLUDE: {
    if (!RequireAttachedDataSet(false))
      return SetValue_NoAttachedDataSet;
    // As with the IJK zone, a variable is filled in only when blanking is switched on and none is
    // chosen yet.
    if (Path.I() && value.Var < 0)
      value.Var = FirstEnabledVariable();
    const SetValueReturnCode_e result = SetFlag(&value.Include, Path);
    if (result == SetValue_Ok)
      CurFrame->Marks.ThreeDSortNeeded = true;
    return result;
  }
  case MacroOption_VALUEBLANKMODE:
    return SetWord(&value.ValueBlankMode, Path);
  case MacroOption_VALUECUTOFF:
    return SetReal(&value.ValueCutoff, Path, AnyValueRange());
  case MacroOption_CUTBELOW:
    return SetFlag(&value.CutBelow, Path);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetStreamTermLineValue(const CommandPath &Path) {
  // This holds the style of the line; its points are kept apart in CurFrame->Streams.TermLine.
  auto &line = CurFrame->GlobalStream.TermLine;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&line.Show, Path);
  case MacroOption_ISACTIVE: {
    // The new flag is tried on a copy, because the line must not become active before its points
    // have been checked.
    Boolean_t copy = line.IsActive;
    const SetValueReturnCode_e result = SetFlag(&copy, Path);
    // Runs whenever the flag ends up off, also when it was off before.
    if (!copy)
      GetStyleCommandHooks().DropInactivePicks();
    // Only a line with points can stop streams; the points come from
    // $!STREAMTRACE SETTERMINATIONLINE or the termination-line mouse mode.
    if (copy && CurFrame->Streams.TermLine.empty())
      return RefuseWith(SetValue_ContextError,
                        "Cannot activate stream termination line.  Line is not defined.");
    // Reached only with a flag that is off or a line that has points, so a refused activation
    // leaves the stored flag unchanged.
    line.IsActive = copy;
    return result;
  }
  case MacroOption_COLOR:
    return SetColor(&line.Color, Path, true);
  case MacroOption_LINEPATTERN:
    return SetWord(&line.LinePattern, Path);
  case MacroOption_PATTERNLENGTH:
    return SetReal(&line.PatternLength, Path, PatternRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(&line.LineThickness, Path, ThicknessRange());
  default:
    return RefuseOption(Path);
  }
}

// The times are limited to zero and above, each on its own; start and end are not compared with
// each other.
SetValueReturnCode_e SetStreamTimingValue(const CommandPath &Path) {
  auto &timing = CurFrame->GlobalStream.StreamTiming;
  switch (Path.Word()) {
  case MacroOption_DOTIMEMARKS:
    return SetFlag(&timing.DoTimeMarks, Path);
  case MacroOption_DOTIMEDASHES:
    return SetFlag(&timing.DoTimeDashes, Path);
  case MacroOption_MARKCOLOR:
    return SetColor(&timing.MarkColor, Path, false);
  case MacroOption_MARKSIZE:
    return SetReal(&timing.MarkSize, Path, FramePercentRange());
  case MacroOption_DELTATIME:
    return SetReal(&timing.DeltaTime, Path, PlainRange(0, 1e150));
  case MacroOption_STARTTIME:
    return SetReal(&timing.StartTime, Path, PlainRange(0, 1e150));
  case MacroOption_ENDTIME:
    return SetReal(&timing.EndTime, Path, PlainRange(0, 1e150));
  case MacroOption_MARKSYMBOL:
    return SetSymbolShape(&timing.MarkSymbol, Path.Next());
  case MacroOption_DASHSKIP:
    return SetInteger(&timing.DashSkip, Path, CountValueRange());
  default:
    return RefuseOption(Path);
  }
}

} // namespace

// Entry 0 of the call is the major command, so the path begins at 1 with the kind of blanking, and
// the option proper is in the entry after it.
SetValueReturnCode_e SetBlankingValue(const SetValueCall_s &Call) {
  const CommandPath path = {Call, 1};
  switch (path.Word()) {
  case MacroOption_IJK:
    return SetIJKBlankingValue(path.Next());
  case MacroOption_VALUE:
    return SetValueBlankingValue(path.Next());
  default:
    return RefuseOption(path);
  }
}

// Handles the settings of the streamtraces as a whole; TERMLINE and STREAMTIMING have options of
// their own and receive the path one word further on.
SetValueReturnCode_e SetGlobalStreamValue(const SetValueCall_s &Call) {
  GlobalStream_s &stream = CurFrame->GlobalStream;
  const CommandPath path = {Call, 1};
  switch (path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&stream.Show, path);
  case MacroOption_ADDARROWS:
    return SetFlag(&stream.AddArrows, path);
  case MacroOption_COLOR:
    return SetColor(&stream.Color, path, true);
  case MacroOption_LINETHICKNESS:
    return SetReal(&stream.LineThickness, path, ThicknessRange());
  case MacroOption_ARROWHEADSIZE:
    return SetReal(&stream.ArrowheadSize, path, FramePercentRange());
  case MacroOption_CELLFRACTION:
    return SetReal(&stream.CellFraction, path, PlainRange(0.00001, 2.5));
  case MacroOption_MINCELLFRACTION:
    return SetReal(&stream.MinCellFraction, path, PlainRange(0.00001, 2.5));
  case MacroOption_RODRIBBONWIDTH:
    return SetReal(&stream.RodRibbonWidth, path, PositiveValueRange());
  case MacroOption_NUMRODPOINTS:
    return SetInteger(&stream.NumRodPoints, path, LongRange(3, 100));
  case MacroOption_MAXSTEPS:
    return SetInteger(&stream.MaxSteps, path, LongRange(1, 100000));
  case MacroOption_ARROWHEADSPACING:
    return SetInteger(&stream.ArrowheadSpacing, path, LongRange(1, 2000));
  case MacroOption_TERMLINE:
    return SetStreamTermLineValue(path.Next());
  case MacroOption_STREAMTIMING:
    return SetStreamTimingValue(path.Next());
  default:
    return RefuseOption(path);
  }
}

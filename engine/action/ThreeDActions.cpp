/*
 * Carries out the 3D view and vector actions and the two animations, and parses the macro commands
 * of the rotation and the animations. A parser collects and checks the options, then calls its
 * action with plain values; the action has the services do the work, marks or performs the redraw,
 * and last records itself as a macro command. Recording thus describes only what has already been
 * carried out. The options are recorded in the units and under the keywords that the parsers read,
 * so that a recorded command can be run again.
 */
#include "engine/action/ThreeDActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/Redraw.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/StyleCommandHooks.h"

#include <string>

namespace {

// Pi divided by 180: an angle of 90 becomes about 1.5708 radians.
constexpr double DegreesToRadians = 0.017453292519943295;

void MarkRedrawPending() {
  GetStyleServices().SetRedrawPending(true);
}

// The command word alone, unless a restricted file runs.
Boolean_t RecordUnlessRestricted(int32_t Action) {
  // Having nothing to record counts as success, so the action's result does not depend on whether
  // a recording runs.
  if (!ActionRecording() || ProcessingRestrictedFile)
    return true;
  return RecordActionCommand(Action);
}

// The order is that of the Fractions array: entries 0 to 5 are the start (three minima, three
// maxima), 6 to 11 the end. The recorder and the parser both pair a fraction with its keyword by
// index, so reordering this table alone would mix up the values.
const int32_t BlankingOptions[12] = {
    MacroOption_IMINFRACT,  MacroOption_JMINFRACT,  MacroOption_KMINFRACT,  MacroOption_IMAXFRACT,
    MacroOption_JMAXFRACT,  MacroOption_KMAXFRACT,  MacroOption_IMINFRACT2, MacroOption_JMINFRACT2,
    MacroOption_KMINFRACT2, MacroOption_IMAXFRACT2, MacroOption_JMAXFRACT2, MacroOption_KMAXFRACT2};

} // namespace

// Only the service gets radians. The command is recorded with Angle in degrees as it came in,
// since ParseRotateCommand passes degrees back to this action, which converts them once.
Boolean_t Action_Rotate(int32_t Axis, double Angle) {
  LogAction("Rotate");
  if (!GetActionServices().RotateView(Axis, Angle * DegreesToRadians))
    return false;
  MarkRedrawPending();
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  TackOnActionWithOperation(&cmd, MacroAction_ROTATE, Axis);
  TackOnDegreesOption(&cmd, Angle, MacroOption_ANGLE);
  return FlushActionRecord(&cmd);
}

// The command is recorded even when the service reports false; that result only decides whether
// the frame is redrawn at once.
Boolean_t Action_Reset3DAxes() {
  LogAction("Reset3DAxes");
  // The frame is drawn with its new axes: no redraw waits after it.
  if (GetActionServices().Reset3DAxes())
    RedrawCurFrameAndOverlaps(true, true);
  return RecordUnlessRestricted(MacroAction_RESET3DAXES);
}

// Redraws directly instead of marking a redraw as pending, and can fail only in recording.
Boolean_t Action_Reset3DScaleFactors() {
  LogAction("Reset3DScaleFactors");
  GetStyleCommandHooks().ApplyThreeDAxisMode();
  RedrawCurFrameAndOverlaps(true, true);
  return RecordUnlessRestricted(MacroAction_RESET3DSCALEFACTORS);
}

// When the service refuses, neither a redraw is marked nor a command recorded.
Boolean_t Action_Reset3DOrigin() {
  LogAction("Reset3DOrigin");
  if (!GetActionServices().Reset3DOrigin())
    return false;
  MarkRedrawPending();
  return RecordUnlessRestricted(MacroAction_RESET3DORIGIN);
}

Boolean_t Action_ResetVectorLength() {
  LogAction("ResetVectorLength");
  if (!ResetVectorLength())
    return false;
  MarkRedrawPending();
  return RecordUnlessRestricted(MacroAction_RESETVECTORLENGTH);
}

// The redraw is marked before the result is looked at, because an animation that fails partway may
// already have drawn over the frame.
Boolean_t Action_AnimateIJKBlanking(const double Fractions[12], int32_t NumSteps,
                                    Boolean_t CreateMovieFile, const char *FileName) {
  LogAction("AnimateIJKBlanking");
  const Boolean_t animated =
      GetActionServices().AnimateIJKBlanking(Fractions, NumSteps, CreateMovieFile, FileName);
  // The blanking is the frame's own again afterwards; its last picture is not.
  MarkRedrawPending();
  if (!animated)
    return false;
  // All twelve fractions are written, including those equal to the parser's defaults, so a
  // recorded command does not depend on these defaults.
  return RecordActionWithOptions(MacroAction_ANIMATEIJKBLANKING, [&](char **cmd) {
    for (int32_t i = 0; i < 12; i++)
      TackOnDoubleOption(cmd, Fractions[i], BlankingOptions[i]);
    TackOnIntOption(cmd, NumSteps, MacroOption_NUMSTEPS);
    TackOnMovieFileOptions(cmd, CreateMovieFile, FileName);
  });
}

// The parameters are two integers of the same type, so the compiler would not notice them swapped:
// the steps come first here, although the command is recorded with the cycles first.
Boolean_t Action_AnimateStreamtraces(int32_t StepsPerCycle, int32_t NumCycles,
                                     Boolean_t CreateMovieFile, const char *FileName) {
  LogAction("AnimateStreamtraces");
  const Boolean_t animated =
      GetActionServices().AnimateStreamtraces(StepsPerCycle, NumCycles, CreateMovieFile, FileName);
  // The last picture shows the streamtraces at a step of the animation.
  MarkRedrawPending();
  if (!animated)
    return false;
  return RecordActionWithOptions(MacroAction_ANIMATESTREAM, [&](char **cmd) {
    TackOnIntOption(cmd, NumCycles, MacroOption_NUMCYCLES);
    TackOnIntOption(cmd, StepsPerCycle, MacroOption_STEPSPERCYCLE);
    TackOnMovieFileOptions(cmd, CreateMovieFile, FileName);
  });
}

// ---- Parsers -------------------------------------------------------------------------

Boolean_t ParseRotateCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // Expects the operation word and then exactly one option, ANGLE. The conditions are joined in
  // order, so the option is examined only after it was scanned; a missing angle, another option or
  // anything after the angle all end in the same message.
  int32_t axis = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_RotateOperation, &axis))
    return false;
  ActionOption_s option;
  Boolean_t ok = !AtActionCommandEnd(Cursor) &&
                 ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ROTATE, option) &&
                 option.Option == MacroOption_ANGLE && AtActionCommandEnd(Cursor);
  if (!ok) {
    ReportMissingOptions("ANGLE=", MacroAction_ROTATE, Line, CommandText);
    return false;
  }
  return Action_Rotate(axis, option.DValue);
}

namespace {

// CREATEMOVIEFILE and FNAME (once), shared by the two animations.
struct MovieOptions {
  // Whether a name was given is kept apart from the name itself, so that an empty FNAME still
  // differs from none.
  Boolean_t Create = false;
  Boolean_t HaveName = false;
  std::string Name;
};

// TRUE when Option is a movie option (stored); FALSE with *Failed after a
// reported error.
Boolean_t TakeMovieOption(const ActionOption_s &Option, MovieOptions &Movie, int32_t Line,
                          const char *CommandText, Boolean_t *Failed) {
  // A repeated CREATEMOVIEFILE simply replaces the earlier value, whereas a second FNAME is
  // refused.
  if (Option.Option == MacroOption_CREATEMOVIEFILE) {
    Movie.Create = Option.IValue != 0;
    return true;
  }
  if (Option.Option != MacroOption_FNAME)
    return false;
  if (Movie.HaveName) {
    ReportActionMessage("FName specified twice", Line, CommandText);
    *Failed = true;
    // FALSE alone means that the option belongs to neither movie keyword and the caller has to
    // report it; *Failed tells the caller that a message has already been given.
    return false;
  }
  Movie.HaveName = true;
  Movie.Name = Option.Text;
  return true;
}

// Runs after all options are read, since FNAME may come after CREATEMOVIEFILE. A name without a
// movie is accepted.
Boolean_t CheckMovieOptions(const MovieOptions &Movie, int32_t Action, int32_t Line,
                            const char *CommandText) {
  if (Movie.Create && !Movie.HaveName) {
    ReportMissingOptions("FNAME=", Action, Line, CommandText);
    return false;
  }
  return true;
}

} // namespace

Boolean_t ParseAnimateIJKBlankingCommand(const char **Cursor, int32_t Line,
                                         const char *CommandText) {
  // Laid out like BlankingOptions. Left alone, the minima go from 0.1 to 0.8 while the maxima stay
  // at 1.0.
  double fractions[12] = {0.1, 0.1, 0.1, 1.0, 1.0, 1.0, 0.8, 0.8, 0.8, 1.0, 1.0, 1.0};
  // NUMSTEPS has no default: the unset mark lets a missing option be told from a number out of
  // range, and it is tested first for that reason.
  int32_t numSteps = UnsetActionInteger;
  MovieOptions movie;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ANIMATEIJKBLANKING, option))
      return false;
    Boolean_t failed = false, known = false;
    for (int32_t i = 0; i < 12; i++)
      if (option.Option == BlankingOptions[i]) {
        fractions[i] = option.DValue;
        known = true;
      }
    if (option.Option == MacroOption_NUMSTEPS) {
      numSteps = int32_t(option.IValue);
      known = true;
    }
    // The movie options are tried only when no other keyword matched; the short circuit keeps a
    // known option from being taken for an invalid one.
    if (!known && !TakeMovieOption(option, movie, Line, CommandText, &failed)) {
      if (!failed)
        ReportActionInvalidOption(MacroAction_ANIMATEIJKBLANKING, option.Option, Line, CommandText);
      return false;
    }
  }
  if (numSteps == UnsetActionInteger) {
    ReportMissingOptions("NUMSTEPS=", MacroAction_ANIMATEIJKBLANKING, Line, CommandText);
    return false;
  }
  // Both ends are allowed: 1 and 5000 pass, 0 and 5001 do not.
  if (numSteps < 1 || numSteps > 5000) {
    ReportActionMessage("Invalid NUMSTEPS value", Line, CommandText);
    return false;
  }
  if (!CheckMovieOptions(movie, MacroAction_ANIMATEIJKBLANKING, Line, CommandText))
    return false;
  // Without FNAME the action gets NULL, not an empty name.
  return Action_AnimateIJKBlanking(fractions, numSteps, movie.Create,
                                   movie.HaveName ? movie.Name.c_str() : nullptr);
}

Boolean_t ParseAnimateStreamCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // Both numbers have defaults, so the command is complete without options: 4 cycles of 10 steps.
  int32_t numCycles = 4, stepsPerCycle = 10;
  MovieOptions movie;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ANIMATESTREAM, option))
      return false;
    Boolean_t failed = false;
    if (option.Option == MacroOption_NUMCYCLES)
      numCycles = int32_t(option.IValue);
    else if (option.Option == MacroOption_STEPSPERCYCLE)
      stepsPerCycle = int32_t(option.IValue);
    else if (!TakeMovieOption(option, movie, Line, CommandText, &failed)) {
      if (!failed)
        ReportActionInvalidOption(MacroAction_ANIMATESTREAM, option.Option, Line, CommandText);
      return false;
    }
  }
  // Each number is held to 1 to 5000 by itself; their product is not tested.
  if (numCycles < 1 || numCycles > 5000 || stepsPerCycle < 1 || stepsPerCycle > 5000) {
    ReportActionMessage("Invalid NUMCYCLES or STEPSPERCYCLE value", Line, CommandText);
    return false;
  }
  if (!CheckMovieOptions(movie, MacroAction_ANIMATESTREAM, Line, CommandText))
    return false;
  return Action_AnimateStreamtraces(stepsPerCycle, numCycles, movie.Create,
                                    movie.HaveName ? movie.Name.c_str() : nullptr);
}

// The animation run: the animate actions with a dialog's values, the dialog
// down while they run and back after, and the movie file.
#include "engine/dialogs/animate/AnimateDialogs.h"
#include "engine/dialogs/animate/AnimateInternal.h"

#include "engine/action/Actions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/base/HeapString.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <string>

namespace animate_ctl {
namespace {

// Turns a dialog's kept values into one animate action and brings the dialog back afterwards.
// Animate drops the dialog, then either runs the action on screen, relaunches and shows the end
// value, or hands over to CreateAnimationMovie, which asks for a file name first and relaunches
// itself. Both paths reach the action through RunAnimation. The values live in the module's state
// records, not in the window, so they are still there for the run once the dialog is down.
std::string MovieDefaultName() {
  const char *name = GlobalStyle.ExportSetup.ExportFName;
  return name ? name : "export.out";
}

// Indexed by AnimateKind_e, so the order must follow that enum and not the dialog numbers: kind 3
// gives PlanesNumber, 6, and kind 4 gives BlankNumber, 4.
constexpr int32_t KindNumbers[6] = {ZonesNumber,  MapsNumber,  ContNumber,
                                    PlanesNumber, BlankNumber, StreamNumber};

// The current display after an animation without a movie: its end.
void ShowAnimationEnd(int32_t Kind) {
  // The Show call also works out the buttons: with zones 0 to 4 and no skip, CurrentZone becomes
  // 4, the label reads 5 and "+" goes grey.
  switch (Kind) {
  case AnimateKind_Zones:
    Zones.CurrentZone = Zones.EndZone;
    ShowZonesStep();
    return;
  case AnimateKind_XYMaps:
    Maps.CurrentMap = Maps.EndMap;
    ShowMapsStep();
    return;
  case AnimateKind_ContourLevels:
    Cont.CurrentLevel = Cont.EndLevel;
    ShowContStep();
    return;
  case AnimateKind_IJKPlanes:
    Planes.CurrentIndex = Planes.EndIndex;
    ShowPlanesStep();
    return;
  case AnimateKind_IJKBlanking:
    Blank.CurrentStep = Blank.NumSteps;
    ShowBlankStep();
    return;
  default:
    return;
  }
}

} // namespace

// A number without a registered launcher is passed over silently.
void Relaunch(int32_t Number) {
  if (DialogLauncher_pf launcher = FindDialogLauncher(Number))
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(Number, 0), launcher,
              DialogMode_Modeless);
}

void RefreshPlotAttrIJKPage() {
  if (DlgIsUp(MakeControlId(10, 0, 0)) && PlotAttrFieldPage == 6)
    RefreshPlotAttrSheet(1);
}

// Zones, maps and levels are kept zero-based with the skip less one, and the action takes them
// one-based: StartZone 0, EndZone 4 and ZoneSkipLess1 1 go out as 1, 5, 2. Plane indices are kept
// one-based already and pass unchanged.
Boolean_t RunAnimation(int32_t Kind, Boolean_t Movie, const char *Name) {
  switch (Kind) {
  case AnimateKind_Zones:
    return Action_Animate(MacroAction_ANIMATEZONES, 'I', Zones.StartZone + 1, Zones.EndZone + 1,
                          Zones.ZoneSkipLess1 + 1, Movie, Name);
  case AnimateKind_XYMaps:
    return Action_Animate(MacroAction_ANIMATEXYMAPS, 'I', Maps.StartMap + 1, Maps.EndMap + 1,
                          Maps.MapSkipLess1 + 1, Movie, Name);
  case AnimateKind_ContourLevels:
    return Action_Animate(MacroAction_ANIMATECONTOURLEVELS, 'I', Cont.StartLevel + 1,
                          Cont.EndLevel + 1, Cont.LevelSkipLess1 + 1, Movie, Name);
  case AnimateKind_IJKPlanes:
    return Action_Animate(MacroAction_ANIMATEIJKPLANES, static_cast<char>(Planes.IJOrK),
                          Planes.StartIndex, Planes.EndIndex, Planes.IndexSkip, Movie, Name);
  case AnimateKind_IJKBlanking: {
    // Start box in 0 to 5, end box in 6 to 11, each with its three minima before its three maxima.
    double fractions[12];
    std::copy(Blank.Start, Blank.Start + 6, fractions);
    std::copy(Blank.End, Blank.End + 6, fractions + 6);
    return Action_AnimateIJKBlanking(fractions, Blank.NumSteps, Movie, Name);
  }
  case AnimateKind_Streamtraces:
    return Action_AnimateStreamtraces(Stream.StepsPerCycle, Stream.NumCycles, Movie, Name);
  default:
    return false;
  }
}

void Animate(int32_t Kind, void (*Drop)(), Boolean_t Movie) {
  Drop();
  if (Movie) {
    CreateAnimationMovie(Kind);
  } else {
    // Pending paints are handled while the dialog is down, before the first picture is drawn.
    ProcessPaintMessages(true);
    RunAnimation(Kind, false, nullptr);
    // Must precede ShowAnimationEnd, which writes to the label and buttons of the relaunched
    // dialog.
    Relaunch(KindNumbers[Kind]);
    ShowAnimationEnd(Kind);
  }
  if (Kind == AnimateKind_IJKPlanes)
    RefreshPlotAttrIJKPage();
}

} // namespace animate_ctl

// ---- The movie run ------------------------------------------------------------------------

void CreateAnimationMovie(int32_t Kind) {
  using namespace animate_ctl;
  // Guards the KindNumbers lookup at the end as well as the run.
  if (Kind < AnimateKind_Zones || Kind > AnimateKind_Streamtraces)
    return;
  std::string suggested = MovieDefaultName();
  for (;;) {
    std::string name;
    if (!DialogGetFileName(FileDialog_Write, &name, "Create Movie File", suggested.c_str(),
                           "Raster Metafiles", "*.rm", MainWindow, 1370))
      break;
    ProcessPaintMessages(true);
    if (RunAnimation(Kind, true, name.c_str())) {
      // Stored only after a successful run, so a name that failed is offered again in this loop
      // but does not become the default for the next movie.
      AssignString(&GlobalStyle.ExportSetup.ExportFName, name.c_str(), false);
      break;
    }
    suggested = name; // the name just tried, offered again
  }
  Relaunch(KindNumbers[Kind]);
}

void ResetAnimateDialogs() {
  DropAnimateZonesDialog();
  DropAnimateMapsDialog();
  DropAnimateContDialog();
  DropAnimatePlanesDialog();
  DropAnimateBlankDialog();
  DropAnimateStreamDialog();
  // Assigning {} brings back the member initializers, not zeros: Planes.StartIndex is -1 again,
  // Blank.End holds 0.9 and ResetPending is true.
  animate_ctl::Zones = {};
  animate_ctl::Maps = {};
  animate_ctl::Cont = {};
  animate_ctl::Planes = {};
  animate_ctl::Blank = {};
  animate_ctl::Stream = {};
  animate_ctl::StepInProgress = false;
}

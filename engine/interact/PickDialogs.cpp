// Object Details: the dialog that edits what is picked, by the kind of the
// single picked object or by the mixture of several. Dialogs are launched
// through the registry, so one that this version lacks says so.
#include "engine/interact/PickList.h"

#include "engine/base/ErrorReport.h"
#include "engine/frame/Annotations.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/Updaters.h"

#include <algorithm>

namespace {

// One launchable dialog: Number is the key for the registry lookup and also goes into the control
// id, while Mode is handed on to the launch. Name is read only for the message shown when no
// launcher is registered.
struct DetailsDialog_s {
  int32_t Number;
  const char *Name;
  DialogMode_e Mode;
};

constexpr DetailsDialog_s FrameDialog{71, "Edit Current Frame", DialogMode_Modeless};
constexpr DetailsDialog_s GeomDialog{72, "Geometry Details", DialogMode_Modeless};
constexpr DetailsDialog_s TextDialog{151, "Text Details", DialogMode_Modeless};
constexpr DetailsDialog_s OrientationAxisDialog{38, "3D Orientation Axis", DialogMode_Modeless};
constexpr DetailsDialog_s ContourLegendDialog{78, "Contour Legend", DialogMode_Modeless};
constexpr DetailsDialog_s ContourLabelsDialog{77, "Contour Labels", DialogMode_Modeless};
constexpr DetailsDialog_s ScatterLegendDialog{83, "Scatter Legend", DialogMode_Modeless};
constexpr DetailsDialog_s XYLegendDialog{90, "XY Legend", DialogMode_Modeless};
constexpr DetailsDialog_s ReferenceVectorDialog{87, "Reference Vector", DialogMode_ModelessLocked};
constexpr DetailsDialog_s ReferenceSymbolDialog{85, "Reference Scatter Symbol",
                                                DialogMode_ModelessLocked};
constexpr DetailsDialog_s StreamtraceSheet{145, "Streamtrace Details", DialogMode_Modeless};
constexpr DetailsDialog_s PlotAttributesSheet{PlotAttrSheetDialogNumber, "Plot Attributes",
                                              DialogMode_Modeless};
// Two numbers under one name: 133 serves a picked zone, 132 an XY mapping, and a missing launcher
// gives the same message for either.
constexpr DetailsDialog_s ZoneProbeDialog{133, "Probe/Edit Data", DialogMode_Modeless};
constexpr DetailsDialog_s XYProbeDialog{132, "Probe/Edit Data", DialogMode_Modeless};

// Looks the launcher up anew on each call. When none is found it reports the dialog's name and
// returns, so callers get no sign that nothing opened.
void Launch(const DetailsDialog_s &D) {
  DialogLauncher_pf launcher = FindDialogLauncher(D.Number);
  if (!launcher) {
    ReportDialogNotAvailable(D.Name);
    return;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(uint32_t(D.Number), 0, 0),
            launcher, D.Mode);
}

// An installed LaunchPlotAttrSheet hook takes precedence; the registry entry is the fallback when
// the hook is unset.
void LaunchPlotAttributes() {
  if (PickEditHooks().LaunchPlotAttrSheet)
    PickEditHooks().LaunchPlotAttrSheet();
  else
    Launch(PlotAttributesSheet);
}

// ObjectType decides how E.Object is cast, so the two must agree. The other hooks used here are
// called without the test that LaunchPlotAttrSheet gets, and so have to be installed beforehand.
void OpenForOne(const PickListEntry_t &E) {
  switch (E.ObjectType) {
  case PickObject_Frame:
    PickEditState = 1;
    Launch(FrameDialog);
    return;
  case PickObject_Axis:
    // The picked axis is selected first, so that the sheet launched next has its letter and
    // number.
    PickEditHooks().SelectAxisInDialogs(PickedAxisLetter(E), PickedAxisNumber(E));
    PickEditHooks().LaunchAxisEditSheet();
    return;
  case PickObject_ThreeDOrientationAxis:
    Launch(OrientationAxisDialog);
    return;
  case PickObject_Geom:
    PickEditState = 1;
    // The record is copied to the dialog before the launch, as for a text below.
    PickEditHooks().CopyGeomToDialog(reinterpret_cast<const GeomRecord_s *>(E.Object));
    Launch(GeomDialog);
    return;
  case PickObject_Text:
    PickEditState = 1;
    PickEditHooks().CopyTextToDialog(reinterpret_cast<const TextRecord_s *>(E.Object));
    Launch(TextDialog);
    return;
  case PickObject_ContourLegend:
    Launch(ContourLegendDialog);
    return;
  case PickObject_ContourLabel:
    Launch(ContourLabelsDialog);
    return;
  case PickObject_ScatterLegend:
    Launch(ScatterLegendDialog);
    return;
  case PickObject_XYLegend:
    Launch(XYLegendDialog);
    return;
  case PickObject_ReferenceVector:
    Launch(ReferenceVectorDialog);
    return;
  case PickObject_ReferenceScatterSymbol:
    Launch(ReferenceSymbolDialog);
    return;
  case PickObject_StreamtracePosition:
    if (PickInAdjustMode())
      ReportError("Streamtrace edit dialog not created yet");
    else
      Launch(StreamtraceSheet);
    return;
  case PickObject_StreamtraceTermLine:
    Launch(StreamtraceSheet);
    return;
  case PickObject_Zone:
  case PickObject_XYMapping:
    // In adjust mode the entry is passed to the probe dialog before that dialog is launched;
    // otherwise the pick leads to the plot attributes.
    if (PickInAdjustMode()) {
      PickEditHooks().ShowPointInProbeDialog(E);
      Launch(E.ObjectType == PickObject_Zone ? ZoneProbeDialog : XYProbeDialog);
    } else {
      LaunchPlotAttributes();
    }
    return;
  default:
    return;
  }
}

// True for an empty list as well; the caller has already dealt with zero picks.
Boolean_t AllOfKind(int32_t Kind) {
  return std::all_of(PickObjects, PickObjects + NumPickObjects,
                     [Kind](const PickListEntry_t &E) { return E.ObjectType == Kind; });
}

} // namespace

// Several objects get a dedicated dialog only if all share one kind: three zones open the plot
// attributes, but two zones and an XY mapping go to the quick edit, as do two texts.
Boolean_t OpenPickedObjectDialog() {
  if (NumPickObjects == 0)
    return false;
  if (NumPickObjects == 1)
    OpenForOne(PickObjects[0]);
  else if (AllOfKind(PickObject_ContourLabel))
    Launch(ContourLabelsDialog);
  else if (AllOfKind(PickObject_StreamtracePosition))
    Launch(StreamtraceSheet);
  else if (AllOfKind(PickObject_Zone) || AllOfKind(PickObject_XYMapping))
    LaunchPlotAttributes();
  else
    LaunchQuickEdit();
  // True means that something was picked, not that a dialog opened: a single object of an
  // unhandled kind also ends here.
  return true;
}

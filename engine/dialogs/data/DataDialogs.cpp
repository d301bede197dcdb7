/*
 * Gathers the installers of the data dialogs behind one call, so that start-up code need not know
 * the separate dialogs.
 */
#include "engine/dialogs/data/DataDialogs.h"

#include "engine/dialogs/data/CurveInfoDialog.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/DatasetInfoDialog.h"
#include "engine/dialogs/data/EquationsDialog.h"
#include "engine/dialogs/data/ExtractDialogs.h"
#include "engine/dialogs/data/InterpolateDialogs.h"
#include "engine/dialogs/data/PercentDone.h"
#include "engine/dialogs/data/SliceDialogs.h"
#include "engine/dialogs/data/SpreadsheetDialogs.h"
#include "engine/dialogs/data/TransformDialogs.h"
#include "engine/dialogs/data/TriangulateDialogs.h"
#include "engine/dialogs/data/ZoneCopyDialogs.h"
#include "engine/dialogs/data/ZoneCreateDialogs.h"

void InstallDataDialogs() {
  InstallPercentDoneDialog();
  InstallZoneCopyDialogs();
  InstallDataAlterDialog();
  InstallZoneCreateDialogs();
  InstallTriangulateDialogs();
  InstallInterpolateDialogs();
  InstallTransformDialogs();
  InstallSliceDialogs();
  InstallExtractDialogs();
  // Unlike its neighbours this brings no dialog: it gives the main menu the tests, such as
  // CanSmooth and HasFEZone, that depend on the current frame's data.
  InstallDataMenuPredicates();
  InstallSpreadsheetDialogs();
  InstallDatasetInfoDialog();
  InstallCurveInfoDialog();
}

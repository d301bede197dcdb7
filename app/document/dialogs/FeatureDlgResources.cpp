// Dialog templates of the well, monitor point, lake and river dialogs and
// of the river / plume data checker: fields with their unit labels on the
// left, the do-not-show check below them, the walk buttons at the bottom.
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/FeatureDlgs.h"
#include "app/document/dialogs/PluvexResources.h"
#include "app/document/dialogs/RiverDlgs.h"

#include "platform/grid/GridWnd.h"

#include <string>

using namespace pluvex_templates;

namespace {

// One row of a record editor: label, field and (Units != 0) unit label.
void ValueRow(DialogTemplate &T, const char *Text, int Y, int FieldId, int UnitsId = 0) {
  T.Items.push_back(Label(Text, 7, Y + 2, 110, 10));
  T.Items.push_back(Field(FieldId, 120, Y, 90));
  if (UnitsId)
    T.Items.push_back(Label("units", 215, Y + 2, 60, 10, UnitsId));
}

// The end of a record editor: at Y the check that keeps it hidden until the
// Edit command of the Kind's parameters, the walk buttons at the bottom
// (Help first when HelpId is not 0).
struct WalkButtons {
  int Back, Next, Finish, Help = 0;
};
void WalkEnd(DialogTemplate &T, int NoShowId, const std::string &Kind, int Y, WalkButtons B) {
  const std::string Text =
      "Do not show this dialog until Analysis or Edit / " + Kind + " parameters command";
  T.Items.push_back(Check(NoShowId, Text.c_str(), 7, Y, T.Cx - 14));
  const DialogItemTemplate Back = Push(B.Back, "< Back", 0, 0), Next = Push(B.Next, "Next >", 0, 0),
                           Finish = Push(B.Finish, "Finish", 0, 0, true),
                           Cancel = Push(IDCANCEL, "Cancel", 0, 0);
  if (B.Help)
    ButtonRow(T, {Push(B.Help, "Help", 0, 0), Back, Next, Finish, Cancel});
  else
    ButtonRow(T, {Back, Next, Finish, Cancel});
}

DialogTemplate WellSpec() {
  DialogTemplate T = Dialog("Well specifications", 290, 160);
  ValueRow(T, "Well name", 7, 1098);
  T.Items.push_back(
      Label("Pumping rate (positive for extraction, negative for injection)", 7, 25, 110, 18));
  T.Items.push_back(Field(1099, 120, 27, 90));
  T.Items.push_back(Label("units", 215, 29, 60, 10, 1249));
  ValueRow(T, "Pumping well radius", 49, 1103, 1250);
  ValueRow(T, "X coordinate", 67, 1101, 1251);
  ValueRow(T, "Y coordinate", 85, 1102, 1252);
  WalkEnd(T, 1212, "Well", 107, {1213, 1214, 1211});
  return T;
}

DialogTemplate MonitorSpec() {
  DialogTemplate T = Dialog("Monitor Specifications", 290, 110);
  ValueRow(T, "Monitor point name", 7, 1575);
  ValueRow(T, "X coordinate", 25, 1576, 1578);
  ValueRow(T, "Y coordinate", 43, 1577, 1579);
  WalkEnd(T, 1582, "Well", 65, {1580, 1581, 1211});
  return T;
}

DialogTemplate LakeParams() {
  DialogTemplate T = Dialog("Lake parameters", 290, 110);
  ValueRow(T, "Lake name", 7, 1152);
  ValueRow(T, "Conductance", 25, 1154, 1230);
  ValueRow(T, "Stage", 43, 1153, 1229);
  WalkEnd(T, 1155, "Lake", 65, {1008, 1009, 1211, 1010});
  return T;
}

// The points table takes the custom control's place when the dialog opens.
DialogTemplate RiverConductance() {
  DialogTemplate T = Dialog("", 300, 196);
  T.Items = {
      Label("River name", 7, 9, 50),
      Field(1159, 60, 7, 150),
      DialogItem(IDC_RIVER_TABLE, grid::GridClassName, "Custom1", WS_BORDER | WS_TABSTOP, 7, 25,
                 286, 118),
  };
  WalkEnd(T, 1158, "River", 150, {1156, 1157, 1194, 1008});
  return T;
}

DialogTemplate DataChecker() {
  DialogTemplate T = Dialog("River / Plume data checker", 250, 170);
  T.Items = {
      Label("", 7, 7, 236, 10, 1200),
      Label("", 7, 21, 236, 10, 1198),
      Label("", 7, 33, 236, 10, 1199),
      Label("", 7, 45, 236, 10, 1202),
      Label("You may return and correct this data at this time, or you may fix it later.  You "
            "can edit the data at any time using the Options / Set river or Set Plume "
            "parameters command.",
            7, 63, 236, 34),
      Label("You may also wait until analysis time to correct the data, as the program will "
            "detect the error, and allow you to correct it at that time.",
            7, 101, 236, 34),
  };
  ButtonRow(T, {Push(IDOK, "Fix now", 0, 0, true), Push(IDCANCEL, "Fix later", 0, 0)});
  return T;
}

} // namespace

void AddFeatureDialogTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_WELL_SPEC] = WellSpec();
  Table.Dialogs[IDD_MONITOR_SPEC] = MonitorSpec();
  Table.Dialogs[IDD_LAKE_PARAMS] = LakeParams();
  Table.Dialogs[IDD_RIVER_CONDUCTANCE] = RiverConductance();
  Table.Dialogs[IDD_DATA_CHECKER] = DataChecker();
}

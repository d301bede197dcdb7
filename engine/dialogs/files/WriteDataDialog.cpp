// The Write DataFile Options dialog (97): what of the current frame to
// write, then the file name and the write, as a loop that returns to the
// file dialog while the write fails. Binary, packing and precision are kept
// for the engine's run; the include flags follow the frame at each launch.
#include "engine/dialogs/files/WriteDataDialog.h"

#include "engine/action/DataSetActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/OutputDialogTemplates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/AppState.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Runs the dialog from its launch to the written file around seven globals that hold the user's
// choices. The init event goes through the callback to the load, which derives the include flags
// from the current frame and sets the controls to match. Control events then change a global and
// regrey the controls that depend on it. OK turns the list selections into sets, takes the dialog
// down and passes the sets to ChooseAndWriteDataFile, which reads the globals again for the write.
// InstallWriteDataDialog must run before a launch, since it supplies the template and the
// launcher.
Boolean_t WriteInclText = false;
Boolean_t WriteInclGeom = false;
Boolean_t WriteInclCustomLabels = false;
Boolean_t WriteInclData = false;
Boolean_t WriteBinary = true;
Boolean_t UsePointFormat = false;
int16_t WritePrecision = 9;

namespace {
namespace writedata {

constexpr int32_t WriteNumber = 97;
constexpr int ZoneLabel = 2971, ZoneList = 2970, VarLabel = 2973, VarList = 2972;
constexpr int TextBox = 2974, GeomBox = 2975, LabelsBox = 2976, DataBox = 2977;
constexpr int AsciiRadio = 2978, BinaryRadio = 2979, PointRadio = 2980, BlockRadio = 2981;
constexpr int PrecisionLabel = 2982, PrecisionField = 2983;
constexpr int32_t PrecisionEvent = 22034, TextEvent = 22035, GeomEvent = 22036, LabelsEvent = 22037,
                  DataEvent = 22040, AsciiEvent = 22041, BinaryEvent = 22042, PointEvent = 22043,
                  BlockEvent = 22044;

const InputSpec PrecisionSpec{0, 1, 18, 1, nullptr, 0};

// With no argument this is the id of the dialog itself, as the drop and the redraw switch need it;
// otherwise it is the id of one of its controls.
ControlId_t C(int Control = 0) {
  return MakeControlId(WriteNumber, 0, static_cast<uint32_t>(Control));
}

// Null both without a current frame and for a frame that has no data set, so callers need a single
// check.
const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// The lists matter only while field data is written, so this must run again after each change of
// WriteInclData.
void EnableLists() {
  for (int id : {ZoneLabel, ZoneList, VarLabel, VarList})
    DlgSetSensitivity(C(id), WriteInclData);
}

// Precision and the point or block choice apply to ASCII output, so they are grey while
// WriteBinary is set. Their values are kept and come back into use with ASCII.
void EnableAscii() {
  for (int id : {PrecisionLabel, PrecisionField, PointRadio, BlockRadio})
    DlgSetSensitivity(C(id), !WriteBinary);
}

// One line per enabled member: "%-3d " with the 1-based number, then Text.
void AppendNumbered(int List, int32_t Member, const char *Text) {
  // Member 0 gives "1" padded to three places and a space, member 11 gives "12" padded the same
  // way, so names line up below number 1000. Sixteen characters hold even the longest 32-bit
  // number.
  char number[16];
  std::snprintf(number, sizeof number, "%-3d ", static_cast<int>(Member + 1));
  DlgListAppendItem(C(List), (std::string(number) + Text).c_str());
}

void FillLists(const DataSet_s *Data) {
  // Redraw stays off while the rows are added and selected, and must be switched on again at the
  // end or the dialog would stop painting.
  DlgSetRedraw(C(), false);
  // BAD_SET_VALUE both starts the walk and marks its end. Disabled members are skipped, so a row
  // is not a member number: with zones 0 and 2 enabled, rows 0 and 1 are numbered 1 and 3.
  for (int32_t z = GetNextMember(Data->EnabledZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Data->EnabledZones, z))
    AppendNumbered(ZoneList, z, Data->Zones[z].Name ? Data->Zones[z].Name : "");
  for (int32_t v = GetNextMember(Data->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(Data->EnabledVars, v)) {
    // The text belongs to this loop, which frees it after the row is added. A null or empty name
    // is shown as a blank, and free accepts the null.
    char *names = GetNameAliasesText(Data->VarNames, v);
    AppendNumbered(VarList, v, names && *names ? names : " ");
    std::free(names);
  }
  // Both lists start fully selected, so an untouched dialog covers the enabled zones and
  // variables. The selection goes by row index: three rows give 0, 1, 2.
  for (int list : {ZoneList, VarList}) {
    std::vector<int32_t> all(static_cast<size_t>(DlgListGetItemCount(C(list))));
    for (size_t i = 0; i < all.size(); i++)
      all[i] = static_cast<int32_t>(i);
    DlgListSetSelectedItems(C(list), all.data(), static_cast<int32_t>(all.size()));
  }
  DlgSetRedraw(C(), true);
}

// Reads the boxes themselves rather than the include flags. Boxes for things the frame lacks were
// unchecked by the load, so they do not count here.
Boolean_t NothingChecked() {
  for (int id : {TextBox, GeomBox, LabelsBox, DataBox})
    if (DlgToggleGet(C(id)))
      return false;
  return true;
}

// The value goes straight into WritePrecision, which the write uses and the next launch shows
// again.
void CommitPrecision() {
  DlgTextFieldGetShort(C(PrecisionField), &WritePrecision, &PrecisionSpec, true);
}

// The two early returns leave the dialog up so that the user can correct the choice.
void OnOK() {
  if (NothingChecked()) {
    ReportError("Nothing has been chosen to write to the DataFile");
    return;
  }
  // Without field data both sets stay null and the lists are not consulted.
  Set_pa zones = nullptr, vars = nullptr;
  if (WriteInclData && (!SetFromListSelection(false, true, C(ZoneList), &zones) ||
                        !SetFromListSelection(false, false, C(VarList), &vars))) {
    // The variables can fail after the zone set has been built, so both are released here.
    DeallocSet(&zones);
    DeallocSet(&vars);
    return;
  }
  // The dialog goes down and pending paints are handled before the file dialog opens, so its image
  // does not linger on the screen. The sets now belong to the call below.
  DlgDrop(C());
  ProcessPaintMessages(true);
  ChooseAndWriteDataFile(zones, vars);
}

class CQZWriteDataOptsDialog : public CQZPatternDialog {
public:
  explicit CQZWriteDataOptsDialog(DialogStart_s Start)
      : CQZPatternDialog(WriteNumber, Start, WriteDataOptsDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    return m_precision.SubclassDlgItem(PrecisionField, m_hWnd);
  }

private:
  // The lists have no entry because their selection is read at OK. OK and Cancel reach the
  // callback as general dialog events.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{TextBox, E::Clicked, TextEvent},           {GeomBox, E::Clicked, GeomEvent},
            {LabelsBox, E::Clicked, LabelsEvent},       {DataBox, E::Clicked, DataEvent},
            {AsciiRadio, E::Clicked, AsciiEvent},       {BinaryRadio, E::Clicked, BinaryEvent},
            {PointRadio, E::Clicked, PointEvent},       {BlockRadio, E::Clicked, BlockEvent},
            {PrecisionField, E::Commit, PrecisionEvent}};
  }
  CQZEdit m_precision;
};

void AddWriteDataResources(win::ResourceTable *Table) {
  using win::DialogItem;
  // Extended selection lets a list hold several selected rows, which FillLists relies on when it
  // selects them all.
  constexpr win::DWORD ListStyle =
      win::LBS_EXTENDEDSEL | win::LBS_NOTIFY | win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP;
  constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
  constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
  win::DialogTemplate t = outputdlg::Frame("Write DataFile Options", 300, 190, {});
  // The order of the items counts: WS_GROUP on ASCII and on Point Format starts a new radio group,
  // so choosing Binary clears ASCII but leaves Point and Block alone.
  t.Items = {
      DialogItem(ZoneLabel, "Static", "&Zone(s)", win::SS_LEFT, 6, 4, 100, 9),
      DialogItem(ZoneList, "ListBox", "", ListStyle, 6, 14, 140, 90),
      DialogItem(VarLabel, "Static", "&Variable(s)", win::SS_LEFT, 154, 4, 100, 9),
      DialogItem(VarList, "ListBox", "", ListStyle, 154, 14, 140, 90),
      DialogItem(TextBox, "Button", "&Text", Check, 6, 110, 60, 10),
      DialogItem(GeomBox, "Button", "&Geom", Check, 6, 122, 60, 10),
      DialogItem(LabelsBox, "Button", "&Custom labels", Check, 6, 134, 70, 10),
      DialogItem(DataBox, "Button", "&Field data", Check, 6, 146, 60, 10),
      DialogItem(AsciiRadio, "Button", "&ASCII", Radio | win::WS_GROUP, 90, 110, 60, 10),
      DialogItem(BinaryRadio, "Button", "&Binary", Radio, 90, 122, 60, 10),
      DialogItem(PointRadio, "Button", "&Point Format", Radio | win::WS_GROUP, 160, 110, 70, 10),
      DialogItem(BlockRadio, "Button", "&Block Format", Radio, 160, 122, 70, 10),
      DialogItem(PrecisionLabel, "Static", "&Precision", win::SS_RIGHT, 160, 138, 40, 9),
      DialogItem(PrecisionField, "Edit", "", win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL,
                 204, 136, 30, 12),
      DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 132, 170, 50,
                 14),
      DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP, 188, 170,
                 50, 14),
      DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP, 244,
                 170, 50, 14)};
  Table->Dialogs[2968] = t;
}

} // namespace writedata
} // namespace

// Entry points that work with the module's own names have their bodies in
// its namespace, so that none of those names meets a file-local name of
// another source compiled in the same unity batch.
namespace {
namespace writedata {
void LoadWriteDataOptsDialogImpl() {
  // Emptied before the data set is looked at, so a frame without data does not show rows of an
  // earlier one.
  DlgListDeleteAllItems(C(ZoneList));
  DlgListDeleteAllItems(C(VarList));
  const DataSet_s *data = CurData();
  WriteInclData = data != nullptr;
  WriteInclText = WriteInclGeom = false;
  if (CurFrame) {
    const FrameAnnotations_s &annotations = GetFrameAnnotations(CurFrame);
    WriteInclText = !annotations.Texts.empty();
    WriteInclGeom = !annotations.Geoms.empty();
  }
  WriteInclCustomLabels = data && data->NumCustomLabels > 0;
  if (data)
    FillLists(data);
  DlgTextFieldSetValue(C(PrecisionField), &PrecisionSpec, WritePrecision, nullptr);
  DlgToggleSet(C(PointRadio), UsePointFormat);
  DlgToggleSet(C(BlockRadio), !UsePointFormat);
  DlgToggleSet(C(BinaryRadio), WriteBinary);
  DlgToggleSet(C(AsciiRadio), !WriteBinary);
  // One value serves as both the check mark and the sensitivity: a frame with texts but no
  // geometries starts with Text checked and Geom unchecked and grey.
  const Boolean_t available[] = {WriteInclText, WriteInclGeom, WriteInclCustomLabels,
                                 WriteInclData};
  const int boxes[] = {TextBox, GeomBox, LabelsBox, DataBox};
  for (int i = 0; i < 4; i++) {
    DlgToggleSet(C(boxes[i]), available[i]);
    DlgSetSensitivity(C(boxes[i]), available[i]);
  }
  // These follow the flags, so they come after WriteInclData has been derived above.
  EnableLists();
  EnableAscii();
}
} // namespace writedata
} // namespace

void LoadWriteDataOptsDialog() {
  writedata::LoadWriteDataOptsDialogImpl();
}

namespace {
namespace writedata {
void WriteDataOptsDialogCallbackImpl(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    LoadWriteDataOptsDialog();
    break;
  // The flag is flipped, not read from the box. That stays right because the load set box and flag
  // to the same value and each click turns both.
  case TextEvent:
    WriteInclText = !WriteInclText;
    break;
  case GeomEvent:
    WriteInclGeom = !WriteInclGeom;
    break;
  case LabelsEvent:
    WriteInclCustomLabels = !WriteInclCustomLabels;
    break;
  case DataEvent:
    WriteInclData = !WriteInclData;
    EnableLists();
    break;
  case AsciiEvent:
  case BinaryEvent:
    // Both radio buttons share this case, and the event number tells which one was clicked.
    WriteBinary = Event == BinaryEvent;
    EnableAscii();
    break;
  case PointEvent:
  case BlockEvent:
    UsePointFormat = Event == PointEvent;
    break;
  case PrecisionEvent:
    CommitPrecision();
    break;
  case DialogEvent_OK:
    OnOK();
    break;
  case DialogEvent_Cancel:
    DlgDrop(C());
    break;
  default:
    break;
  }
}
} // namespace writedata
} // namespace

void WriteDataOptsDialogCallback(int32_t Event) {
  writedata::WriteDataOptsDialogCallbackImpl(Event);
}

void ChooseAndWriteDataFile(Set_pa Zones, Set_pa Vars) {
  StringList_pa remembered = DefaultDataFileNames();
  // Only the first remembered name is offered. It is copied into a string because the list is
  // freed on the next line.
  std::string name = StringListCount(remembered) > 0 ? remembered->Items[0] : "";
  StringListDealloc(&remembered);
  const FileFilter_e filter =
      WriteBinary ? Filter_OutputBinaryDataFile : Filter_OutputAsciiDataFile;
  const char *pattern = GlobalStyle.FileConfig.FNameExtension[filter];
  for (;;) {
    std::string chosen;
    if (!DialogGetFileName(FileDialog_Write, &chosen, "Write DataFile", name.c_str(),
                           WriteBinary ? "Binary Data Files" : "ASCII Data Files",
                           pattern ? pattern : "", MainWindow, 1060))
      break;
    // The name just tried becomes the default of the next round, so after a failed write the user
    // can amend it instead of typing it anew.
    name = chosen;
    if (Action_WriteDataSet(name.c_str(), false, WriteInclText, WriteInclGeom,
                            WriteInclCustomLabels, WriteInclData, Zones, Vars, WriteBinary,
                            UsePointFormat, WritePrecision))
      break;
  }
  // Reached after a successful write and after a cancel alike, so the sets are freed once and stay
  // valid for every retry.
  DeallocSet(&Zones);
  DeallocSet(&Vars);
}

void InstallWriteDataDialog() {
  AddEngineResourceAdder(writedata::AddWriteDataResources);
  RegisterDialogLauncher(writedata::WriteNumber,
                         LaunchPatternDialog<writedata::CQZWriteDataOptsDialog>);
}

// The include flags need no reset, since the load derives them anew.
void ResetWriteDataDialog() {
  WriteBinary = true;
  UsePointFormat = false;
  WritePrecision = 9;
}

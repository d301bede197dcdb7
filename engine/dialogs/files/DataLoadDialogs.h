// Loading data files from the File menu and the Import dialog: the choice
// of a reader (96), what to do with the frame's data set (98, 99), the file
// dialog, the header checks and the load. The one pending interactive load
// lives here; the Load DataFile Status dialog (102) is in LoadStatusDialog.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"
#include "engine/data/DataLoad.h"
#include "engine/gui/DialogRegistry.h"

#include <cstdint>

// The engine's one interactive load between the header read and the load.
struct PendingDataLoad_s {
  DataSetLoadInfo_t LoadInfo;
  ZoneSpec_t *ZoneSpecs = nullptr; // the zones of all chosen files, in file order
  int16_t ZoneCount = 0;
  StringList_pa ByNameList = nullptr;     // one item per variable, alternatives by line feed
  StringList_pa ByPositionList = nullptr; // one item per variable position
  StringList_pa *CurVarList = nullptr;    // the list of the load's VarLoadMode
  StringList_pa AllFilesNames = nullptr;  // every file's names, built on first use
  Boolean_t TextAvailable = false;
  Boolean_t GeomAvailable = false;
  Boolean_t CustomLabelsAvailable = false;
  Boolean_t DataAvailable = false;
  int32_t InitialFrameMode = 0; // 0: chosen by the loader
  int32_t Skip[3] = {1, 1, 1};  // I, J and K
};
extern PendingDataLoad_s PendingDataLoad;

// What outlives one load.
extern ReadDataOption_e ReadDataOption;
extern Boolean_t ResetStyle;
extern Boolean_t AllVarNamesShared;
extern Boolean_t SpecifyOptions;
extern int32_t ShowVarsFrom;
extern int32_t ReadDataOptsStartPage;
extern int32_t CurReaderNum;

// The File menu's Load DataFile(s) (reader 0) and the Import dialog's pick.
void LoadDataFileWithReader(int32_t ReaderNum);
// A new list (NULL when none): the remembered file names of reader
// CurReaderNum, made absolute against the start folder.
StringList_pa DefaultDataFileNames();
// The file dialog and everything up to the load or the options sheet.
void ChooseAndLoadDataFiles();
void FreePendingLoad();
int32_t CountPendingLoadFiles();
// A heap string (free()): file N's path shortened to 20 characters, or
// "All DataFiles" when there is no file N.
char *GetPendingLoadFileLabel(int32_t N);

Boolean_t CheckByNameLoad(Boolean_t *OpenSheet);
Boolean_t CheckByPositionLoad(Boolean_t *OpenSheet, Boolean_t *FieldDataDropped);
Boolean_t FilesDifferInVarCount(int32_t *Smallest);

// The selected lines of List as a set of zones (Zones) or variables: absent
// when every line is selected; FALSE after "All zones have been disabled" or
// "All variables have been disabled" when none is. ForLoad: the pending
// load's zones or positions (nothing to do without field data, or for
// variables by name); else line k is the current data set's k-th enabled
// zone or variable.
Boolean_t SetFromListSelection(Boolean_t ForLoad, Boolean_t Zones, ControlId_t List, Set_pa *Set);

void ImportDialogCallback(int32_t Event);
void SimpleReadDataWarnDialogCallback(int32_t Event);
void ReadDataWarningDialogCallback(int32_t Event);

void InstallDataLoadDialogs();
// The pending load freed and the settings back to their start (tests).
void ResetDataLoadDialogs();

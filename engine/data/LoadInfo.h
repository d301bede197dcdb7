// How a data set was loaded: the load information record that a data set
// carries and that a load works in (reader, instructions, file list,
// variable load mode, include flags, the zones and variables read) and its
// release. The tests of a data set's load information are in
// LoadInfoChecks.h; the loader itself is apart.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"

#include <cstdint>
#include <memory>

// One file of a load. The record owns its strings and list; the next node is
// owned through Next.
struct LoadedFile_t {
  char *FileName = nullptr;          // as given (absolute while a layout is read)
  char *ConvertedFileName = nullptr; // temporary binary file made by a converter, or NULL
  StringList_pa VarNames = nullptr;  // the file's variable names; NULL without zones
  int16_t NumZones = 0;
  int16_t NumVars = 0;
  std::unique_ptr<LoadedFile_t> Next;

  LoadedFile_t() = default;
  LoadedFile_t(const LoadedFile_t &) = delete;
  LoadedFile_t &operator=(const LoadedFile_t &) = delete;
  // Frees the strings and the list, never the converted file on disk (that
  // is FreeLoadInfo's job), and the rest of the list after this node.
  ~LoadedFile_t();
};

// The load information of a data set, and the working record of a load.
// Dropping the record releases it as FreeLoadInfo does.
struct DataSetLoadInfo_t {
  int16_t ReaderNum = 0;                  // number of the data-set reader
  StringList_pa Instructions = nullptr;   // a loader reader's instructions, or NULL
  std::unique_ptr<LoadedFile_t> FileList; // the files, in the order given
  int32_t VarLoadMode = VarLoadMode_ByName;
  Boolean_t IncludeText = true;
  Boolean_t IncludeGeom = true;
  Boolean_t IncludeCustomLabels = true;
  Boolean_t IncludeData = true;
  Boolean_t CollapseZonesAndVars = false;
  Set_pa VarsToRead = nullptr;  // 0-based variables to load; NULL = all
  Set_pa ZonesToRead = nullptr; // 0-based zones over all files of the load; NULL = all

  DataSetLoadInfo_t() = default;
  DataSetLoadInfo_t(const DataSetLoadInfo_t &) = delete;
  DataSetLoadInfo_t &operator=(const DataSetLoadInfo_t &) = delete;
  ~DataSetLoadInfo_t();
};

// For each file in order: frees its name, deletes its converted file from
// disk and frees that name, frees its variable names and the node. Then
// frees Instructions, ZonesToRead and VarsToRead. The other fields keep
// their values.
void FreeLoadInfo(DataSetLoadInfo_t *LoadInfo);

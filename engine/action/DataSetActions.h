// Reading data files into the current frame: the load entry that takes a
// reader name and a list of file names, the read action with its recording,
// and the option parser of READDATASET.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"
#include "engine/data/DataLoad.h"
#include "engine/data/LoadInfo.h"

#include <cstdint>

struct ReadDataSetArgs_s {
  ReadDataOption_e ReadDataOption = ReadDataOption_NewData;
  Boolean_t ResetStyle = true;
  const StringList_s *FileNames = nullptr;
  const char *ReaderName = "ZYNARIS";
  int32_t InitialFrameMode = 0;
  Boolean_t IncludeText = true;
  Boolean_t IncludeGeom = true;
  Boolean_t IncludeCustomLabels = true;
  Boolean_t IncludeData = true;
  Boolean_t CollapseZonesAndVars = false;
  const Set_s *ZoneList = nullptr;
  int32_t VarLoadMode = VarLoadMode_ByPosition;
  const Set_s *VarList = nullptr;
  Boolean_t SingleVarFileByPosition = false;
};

Boolean_t ReadDataSetUsingReader(const ReadDataSetArgs_s &Args);

// Loads LoadInfo (after its header pass) into the current frame and records
// READDATASET.
Boolean_t Action_ReadDataSet(DataSetLoadInfo_t *LoadInfo, const ZoneSpec_t *ZoneSpecs,
                             ReadDataOption_e ReadDataOption, Boolean_t ResetStyle,
                             int32_t InitialFrameMode);

// The option parser of READDATASET.
Boolean_t ParseReadDataSetCommand(const char **Cursor, int32_t Line, const char *CommandText);

// Writes the current data set (NULL sets: all zones or variables) and
// records WRITEDATASET with the file name.
Boolean_t Action_WriteDataSet(const char *WriteFileName, Boolean_t NoOverwriteQuery,
                              Boolean_t IncludeText, Boolean_t IncludeGeom,
                              Boolean_t IncludeCustomLabels, Boolean_t IncludeData,
                              const Set_s *ZonesToWrite, const Set_s *VarsToWrite,
                              Boolean_t WriteBinary, Boolean_t UsePointFormat,
                              int16_t AsciiPrecision);

// The option parser of WRITEDATASET.
Boolean_t ParseWriteDataSetCommand(const char **Cursor, int32_t Line, const char *CommandText);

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
  // The variable names of a load by name (NULL: none).
  const StringList_s *VarNameList = nullptr;
  // Every I-th, J-th and K-th point (NULL: 1, 1, 1).
  const int32_t *IJKSkip = nullptr;
  Boolean_t SingleVarFileByPosition = false;
};

// The load instructions (for the built-in reader the file names) and the
// reader number of the data set last read or written; the data-set dialogs
// read them.
extern StringList_pa CurDataSetLoadInstr;
extern int32_t CurDataSetReaderNum;
// Empties both (tests, shut-down).
void ResetCurDataSetLoadInstr();

Boolean_t ReadDataSetUsingReader(const ReadDataSetArgs_s &Args);

// Loads LoadInfo into the current frame and records READDATASET: a
// converter reader's files after their header pass (ZoneSpecs; VarNames the
// chosen names of a load by name or NULL), or a loader reader's
// instructions through the reader's own loader.
Boolean_t Action_ReadDataSet(DataSetLoadInfo_t *LoadInfo, const ZoneSpec_t *ZoneSpecs,
                             const StringList_s *VarNames, ReadDataOption_e ReadDataOption,
                             Boolean_t ResetStyle, int32_t InitialFrameMode,
                             const int32_t *IJKSkip = nullptr);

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

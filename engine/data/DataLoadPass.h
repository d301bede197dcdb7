// Loading data files, second stage: the data pass that reads the chosen
// zones and variables of every file of a load into a new data set and
// hands it to the current frame as new data, an extension of the current
// data set or its replacement. The variable-name matching and append
// checks that the read-data dialogs share with it are in DataLoadVarNames.h;
// the load information, registry and header pass are in DataLoad.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadVarNames.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"

#include <cstdint>

// Reads the files of LoadInfo (filled by the header pass and the caller's
// choices) into a new data set and hands it to the current frame.
// IJKSkip is the load's skip (NULL: 1, 1, 1); ZoneSpecs the zone
// descriptions of the header pass or NULL; VarNames the user's variable
// names of a by-name load, or NULL to have them computed. IsReload marks
// the load's own reload of the current data set (no checks against it).
// On failure the current data set and the frames are left as they were;
// every message is reported.
Boolean_t LoadDataSetFiles(DataSetLoadInfo_t *LoadInfo, const int32_t *IJKSkip,
                           const ZoneSpec_t *ZoneSpecs, const StringList_s *VarNames,
                           ReadDataOption_e ReadDataOption, Boolean_t ResetStyle,
                           FrameMode_e InitialFrameMode, Boolean_t IsReload);

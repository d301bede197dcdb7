// The consistency tests of a data set's load information that decide whether
// a partially read data set may have its holes collapsed.
#pragma once

#include "engine/ZynTypes.h"

struct DataSet_s;

// TRUE when the data set requires saving, or when the zone counts of its
// files add up to its number of zones and, by position, the smallest
// variable count of its files equals its number of variables.
Boolean_t CheckLoadInfoCounts(const DataSet_s *DataSet);
// FALSE when ZonesToRead has gaps or, by position, VarsToRead has gaps.
Boolean_t CheckLoadInfoSets(const DataSet_s *DataSet);
// TRUE when the data set requires saving, or when its enabled zones number
// the zones of all its files and, by position, its enabled variables number
// the smallest variable count of its files.
Boolean_t DataSetHoldsAllFileData(const DataSet_s *DataSet);
// The read-data dialogs' name for CheckLoadInfoSets.
Boolean_t DataSetSelectionsGapless(const DataSet_s *DataSet);
// By position: TRUE when ZonesToRead or VarsToRead has gaps and neither
// EnabledZones nor EnabledVars has. By name: TRUE when ZonesToRead has gaps
// and EnabledZones has none.
Boolean_t IsLoadInfoCollapsible(const DataSet_s *DataSet);

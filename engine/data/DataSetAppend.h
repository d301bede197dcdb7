// Appending one data set to another: the zones, custom labels and load
// information of the one move into the other.
#pragma once

#include "engine/ZynTypes.h"

struct DataSet_s;

// Moves the zones, custom labels and load information of Source into
// Target. Source keeps its record, which the caller still frees. Reports
// "Invalid DataSets for Concatonation." (and its collapse variant) and
// "Unable to append new dataset. Out of memory." when ShowErr; a refused
// append changes neither data set.
Boolean_t AppendDataSet(DataSet_s *Target, DataSet_s *Source, Boolean_t ShowErr);

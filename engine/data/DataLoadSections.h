// Inside the data pass: reading the files of a load into the new data set
// (headers again, then the chosen zone data sections with the IJK skip and
// the variable mapping), and giving a one-variable data set its index
// variables. LoadDataSetFiles (DataLoadPass.h) is the only caller.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/DataSet.h"

#include <vector>

// Reads every file of Files into DataSet, whose LoadInfo and IJKSkip say
// what to read; VarNames are the data-set variable names (entry v names
// variable v). Text and geometry records go to Texts and Geoms when the
// load includes them. FALSE after reporting the failure.
Boolean_t ReadZoneDataSections(DataSet_s *DataSet, const LoadedFile_t *Files,
                               const StringList_s *VarNames, std::vector<DataFileText_s> *Texts,
                               std::vector<DataFileGeom_s> *Geoms);

// A data set of one variable gets index variables I (J, K) in front of it.
// FALSE (reported) for zones that cannot be expanded.
Boolean_t ExpandOneVariableDataSet(DataSet_s *DataSet);

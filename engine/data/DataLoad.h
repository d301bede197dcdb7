// Loading data files, first stage: the registry of data-set readers
// (converters that turn a file into a binary data file, and loaders that do
// a whole load themselves), the file list of a load with the conversion of
// files that are not binary data files, and the header pass that reads the
// zone descriptions and variable names of every file. The data pass that
// builds the data set is in DataLoadPass.h.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"
#include "engine/data/DataSet.h"
#include "engine/data/LoadInfo.h"

#include <cstdint>

// ---- Reader registry -----------------------------------------------------------

// Callbacks of a reader, as add-ons supply them.
// A converter writes the binary data file TempFName (created empty) from
// DataFName and returns TRUE, or returns FALSE and may leave a heap message
// in *MessageString.
using DataSetConverter_pf = ZynBoolean_t (*)(char *DataFName, char *TempFName,
                                             char **MessageString);
// A loader does the whole load from its instruction strings.
using DataSetLoader_pf = ZynBoolean_t (*)(StringList_pa Instructions);
// Called when the user picks a loader in the read-data dialogs.
using DataSetLoaderSelection_pf = void (*)();
// Lets the user replace a reader's instructions (file names for a converter)
// when a layout is opened with other data.
using DataSetInstructionOverride_pf = ZynBoolean_t (*)(StringList_pa Instructions);

constexpr int32_t MaxDataSetReaders = 50;

// One registered reader. The strings and the list are owned by the entry.
struct DataSetReader_t {
  DataSetConverter_pf ConverterFunction = nullptr;
  DataSetLoader_pf LoaderFunction = nullptr;
  DataSetLoaderSelection_pf LoaderSelectionCallback = nullptr;
  DataSetInstructionOverride_pf InstructionOverride = nullptr;
  char *Name = nullptr;
  char *FNameExtension = nullptr;
  StringList_pa RememberedInstructions = nullptr;
};

// The readers, numbered from 0 in order of registration; the number is a
// load's ReaderNum.
extern DataSetReader_t DataSetReaders[MaxDataSetReaders];
extern int32_t NumDataSetReaders;

// Registers a reader and returns its number, or -1 after reporting: exactly
// one of the two functions and a non-empty name are needed ("Attempt to
// register invalid DataSet Converter"); a loader needs a selection callback
// ("Invalid LoaderSelectionCallback in attempt to register a dataset
// loader"); at most 50 readers ("Too many dataset converters and loaders");
// names are unique regardless of case ("Duplicate DataSetReaders: %-30s").
int32_t RegisterDataSetReader(DataSetConverter_pf ConverterFunction,
                              DataSetLoader_pf LoaderFunction, const char *Name,
                              DataSetLoaderSelection_pf LoaderSelectionCallback,
                              DataSetInstructionOverride_pf InstructionOverride,
                              const char *FNameExtension);
// The number of the reader of that name (case-insensitive), or -1 after
// reporting "Unknown DataSet Reader: %-30s".
int32_t GetDataSetReaderNum(const char *Name);
// Frees every entry and empties the registry (shut-down, tests).
void FreeDataSetReaders();

// ---- Header pass ---------------------------------------------------------------

// Sets LoadInfo's ReaderNum, builds its file list from FileNames (files that
// are not binary data files are converted by the reader's converter into
// temporary "qza" files, deleted when the load information is freed), and
// reads every file's header: *ZoneSpecs receives a new array (names owned;
// FreeZoneSpecArray with FreeNames) of the zone descriptions of all files in
// order, *TotalZones their count, and each file node its variable names and
// counts. The four include flags tell what the files hold. On failure the
// load information is freed, *ZoneSpecs is NULL and *TotalZones 0.
Boolean_t ReadDataFileHeaders(int32_t ReaderNum, const StringList_s *FileNames,
                              DataSetLoadInfo_t *LoadInfo, ZoneSpec_t **ZoneSpecs,
                              int16_t *TotalZones);

// Hands every file of the load that is not a binary data file to the
// reader's converter, which writes it into a temporary binary file named in
// the file's ConvertedFileName (deleted when the load information is freed).
// Binary data files are never converted. FALSE (reported) when a file cannot
// be opened or converted, or is of a newer version.
Boolean_t ConvertFilesIfNeeded(int32_t ReaderNum, DataSetLoadInfo_t *LoadInfo);

// Copies every field of Source into Dest (whose old contents are freed),
// with Dest's own copies of the sets, the instructions and every file node.
// FALSE when a copy cannot be made (Dest is then freed).
Boolean_t CopyLoadInfo(DataSetLoadInfo_t *Dest, const DataSetLoadInfo_t *Source);

// The built-in reader's converter: runs the ASCII and PLOT3D converter on
// DataFName into TempFName, with the words of the converter argument
// setting in front.
ZynBoolean_t ConvertAsciiDataFile(char *DataFName, char *TempFName, char **MessageString);

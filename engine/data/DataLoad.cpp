// The data-set reader registry, the file list of a load with its
// conversions, the header pass, and copying load information (see
// DataLoad.h). The built-in converter call is in DataLoadConvert.cpp.
#include "engine/data/DataLoad.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/base/TextScan.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

DataSetReader_t DataSetReaders[MaxDataSetReaders];
int32_t NumDataSetReaders = 0;

// ---- Registry ----------------------------------------------------------------------

int32_t RegisterDataSetReader(DataSetConverter_pf ConverterFunction,
                              DataSetLoader_pf LoaderFunction, const char *Name,
                              DataSetLoaderSelection_pf LoaderSelectionCallback,
                              DataSetInstructionOverride_pf InstructionOverride,
                              const char *FNameExtension) {
  if ((ConverterFunction == nullptr) == (LoaderFunction == nullptr) || !Name || !*Name) {
    ReportError("Attempt to register invalid DataSet Converter");
    return -1;
  }
  if (LoaderFunction && !LoaderSelectionCallback) {
    ReportError("Invalid LoaderSelectionCallback in attempt to register a dataset loader");
    return -1;
  }
  if (NumDataSetReaders >= MaxDataSetReaders) {
    ReportError("Too many dataset converters and loaders");
    return -1;
  }
  for (int32_t r = 0; r < NumDataSetReaders; ++r) {
    if (ustrcmp(DataSetReaders[r].Name, Name) == 0) {
      char message[512];
      std::snprintf(message, sizeof message, "Duplicate DataSetReaders: %-30s", Name);
      ReportError(message);
      return -1;
    }
  }
  DataSetReader_t entry;
  entry.ConverterFunction = ConverterFunction;
  entry.LoaderFunction = LoaderFunction;
  entry.LoaderSelectionCallback = LoaderSelectionCallback;
  entry.InstructionOverride = InstructionOverride;
  entry.Name = DupString(Name);
  entry.FNameExtension = FNameExtension ? DupString(FNameExtension) : nullptr;
  entry.RememberedInstructions = StringListAlloc();
  if (!entry.Name || (FNameExtension && !entry.FNameExtension) || !entry.RememberedInstructions) {
    std::free(entry.Name);
    std::free(entry.FNameExtension);
    StringListDealloc(&entry.RememberedInstructions);
    ReportError("Cannot allocate enough memory for this operation.");
    return -1;
  }
  DataSetReaders[NumDataSetReaders] = entry;
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "DataSet Reader Registered: %s", Name);
  return NumDataSetReaders++;
}

int32_t GetDataSetReaderNum(const char *Name) {
  for (int32_t r = 0; r < NumDataSetReaders; ++r)
    if (ustrcmp(DataSetReaders[r].Name, Name) == 0)
      return r;
  char message[512];
  std::snprintf(message, sizeof message, "Unknown DataSet Reader: %-30s", Name ? Name : "");
  ReportError(message);
  return -1;
}

void FreeDataSetReaders() {
  for (int32_t r = 0; r < NumDataSetReaders; ++r) {
    std::free(DataSetReaders[r].Name);
    std::free(DataSetReaders[r].FNameExtension);
    StringListDealloc(&DataSetReaders[r].RememberedInstructions);
    DataSetReaders[r] = DataSetReader_t{};
  }
  NumDataSetReaders = 0;
}

// ---- File list -----------------------------------------------------------------------

namespace {

constexpr const char *FileListAllocationMessage = "Allocation error while processing filename list";

// The file nodes of FileNames, in order. FALSE (reported) for a missing name,
// an empty list or when out of memory.
bool BuildLoadFileList(const StringList_s *FileNames, DataSetLoadInfo_t *LoadInfo) {
  int32_t count = StringListCount(FileNames);
  if (count == 0) {
    ReportError("No files were selected");
    return false;
  }
  std::unique_ptr<LoadedFile_t> *tail = &LoadInfo->FileList;
  for (int32_t i = 0; i < count; ++i) {
    const char *name = FileNames->Items[i];
    std::unique_ptr<LoadedFile_t> file(new (std::nothrow) LoadedFile_t);
    if (!name || !file || !(file->FileName = DupString(name))) {
      ReportError(FileListAllocationMessage);
      return false;
    }
    // Names in a layout are made absolute against the layout's directory;
    // the layout reader that would say which layout is being read does not
    // exist yet, so names are taken as given.
    *tail = std::move(file);
    tail = &(*tail)->Next;
  }
  return true;
}

// The version of the file (0: not a binary data file), or -1 when it cannot
// be opened (reported).
int32_t VersionOfFile(const char *FileName) {
  UniqueHeapString name(DupString(FileName));
  FILE *file = nullptr;
  if (!name || !OpenFileChecked(&file, name.get(), true, false, false, true, false))
    return -1;
  int16_t version = GetBinaryFileVersion(file);
  CloseFileChecked(&file);
  return version;
}

// Runs the reader's converter on File into a new temporary file, which must
// then be a binary data file the engine reads. A file for which no
// temporary name can be had is left as it is. A failure is reported with
// the converter's own message; without one (a converter that gave up
// without a word, or wrote what the binary reader refuses) with a message
// naming the reader and the file, unless reading the version said why.
bool ConvertFile(const DataSetReader_t &Reader, LoadedFile_t *File) {
  if (!MakeTempFileName(&File->ConvertedFileName))
    return true;
  char *message = nullptr;
  const Boolean_t converted =
      Reader.ConverterFunction(File->FileName, File->ConvertedFileName, &message);
  UniqueHeapString ownedMessage(message);
  const int32_t version = converted ? VersionOfFile(File->ConvertedFileName) : 0;
  if (converted && BinaryFileVersionReadable(version))
    return true;
  if (message && *message) {
    ReportError(message);
  } else if (version >= 0 && version <= BinaryFileVersionWritten) {
    const std::string text =
        std::string("DataSet Reader ") + Reader.Name +
        (converted ? " did not write a binary datafile for " : " could not convert ") +
        File->FileName;
    ReportError(text.c_str());
  }
  RemoveFile(File->ConvertedFileName);
  std::free(File->ConvertedFileName);
  File->ConvertedFileName = nullptr;
  return false;
}

// ---- Headers ---------------------------------------------------------------------------

// Reads the header of one file into Header; FALSE (reported) when the file
// cannot be opened, is a binary data file of a version the engine does not
// read, or cannot be read.
bool ReadFileHeader(const LoadedFile_t *File, BinaryHeader_s *Header) {
  const char *source = File->ConvertedFileName ? File->ConvertedFileName : File->FileName;
  UniqueHeapString name(DupString(source));
  FILE *file = nullptr;
  int16_t version = 0;
  if (!name) {
    ReportError("Out of memory loading binary data file header");
    return false;
  }
  if (!OpenBinaryDataFileOfLoad(&file, name.get(), &version, InvalidHeaderMessage))
    return false;
  bool ok = ReadBinaryHeader(file, version, Header);
  CloseFileChecked(&file);
  return ok;
}

// Reads every file's header: the include flags, the file nodes' names and
// counts, and the zone descriptions of all files in Zones (names owned by
// the caller).
bool ReadLoadHeaders(DataSetLoadInfo_t *LoadInfo, std::vector<ZoneSpec_t> *Zones) {
  LoadInfo->IncludeText = LoadInfo->IncludeGeom = false;
  LoadInfo->IncludeCustomLabels = LoadInfo->IncludeData = false;
  for (LoadedFile_t *file = LoadInfo->FileList.get(); file; file = file->Next.get()) {
    BinaryHeader_s header;
    if (!ReadFileHeader(file, &header))
      return false;
    LoadInfo->IncludeText = LoadInfo->IncludeText || !header.Texts.empty();
    LoadInfo->IncludeGeom = LoadInfo->IncludeGeom || !header.Geoms.empty();
    LoadInfo->IncludeCustomLabels = LoadInfo->IncludeCustomLabels || !header.CustomLabels.empty();
    LoadInfo->IncludeData = LoadInfo->IncludeData || !header.Zones.empty();
    StringListDealloc(&file->VarNames);
    file->VarNames = header.VarNames.release();
    file->NumZones = static_cast<int16_t>(header.Zones.size());
    file->NumVars = static_cast<int16_t>(header.NumVars);
    // The zone numbers of a load are int16 over all files.
    if (Zones->size() + header.Zones.size() > static_cast<size_t>(MaxDataSetZones)) {
      ReportError("Out of memory loading binary data file header");
      return false;
    }
    try {
      Zones->reserve(Zones->size() + header.Zones.size());
    } catch (const std::bad_alloc &) {
      ReportError("Out of memory loading binary data file header");
      return false;
    }
    for (ZoneSpec_t &zone : header.Zones) {
      Zones->push_back(zone);
      zone.Name = nullptr;
    }
  }
  return true;
}

void FreeZoneNames(std::vector<ZoneSpec_t> &Zones) {
  for (ZoneSpec_t &zone : Zones)
    std::free(zone.Name);
  Zones.clear();
}

} // namespace

Boolean_t ConvertFilesIfNeeded(int32_t ReaderNum, DataSetLoadInfo_t *LoadInfo) {
  for (LoadedFile_t *file = LoadInfo->FileList.get(); file; file = file->Next.get()) {
    int32_t version = VersionOfFile(file->FileName);
    if (version < 0 || version > BinaryFileVersionWritten)
      return false;
    if (version != 0)
      continue;
    if (ReaderNum < 0 || ReaderNum >= NumDataSetReaders ||
        !DataSetReaders[ReaderNum].ConverterFunction) {
      ReportError("Internal Error: The data set reader cannot convert data files");
      return false;
    }
    if (!ConvertFile(DataSetReaders[ReaderNum], file))
      return false;
  }
  return true;
}

Boolean_t ReadDataFileHeaders(int32_t ReaderNum, const StringList_s *FileNames,
                              DataSetLoadInfo_t *LoadInfo, ZoneSpec_t **ZoneSpecs,
                              int16_t *TotalZones) {
  if (!LoadInfo || !ZoneSpecs || !TotalZones)
    return false;
  *ZoneSpecs = nullptr;
  *TotalZones = 0;
  LoadInfo->ReaderNum = static_cast<int16_t>(ReaderNum);
  std::vector<ZoneSpec_t> zones;
  if (!BuildLoadFileList(FileNames, LoadInfo) || !ConvertFilesIfNeeded(ReaderNum, LoadInfo) ||
      !ReadLoadHeaders(LoadInfo, &zones)) {
    FreeZoneNames(zones);
    FreeLoadInfo(LoadInfo);
    return false;
  }
  if (zones.empty())
    return true;
  ZoneSpec_t *array = AllocZoneSpecArray(static_cast<int32_t>(zones.size()));
  if (!array) {
    ReportError("Out of memory loading binary data file header");
    FreeZoneNames(zones);
    FreeLoadInfo(LoadInfo);
    return false;
  }
  std::copy(zones.begin(), zones.end(), array);
  *ZoneSpecs = array;
  *TotalZones = static_cast<int16_t>(zones.size());
  return true;
}

// ---- Copying load information -----------------------------------------------------

namespace {

// A new set with Source's members; NULL for a NULL Source. *Ok becomes FALSE
// when the copy cannot be made.
Set_pa CopyOfSet(const Set_s *Source, bool *Ok) {
  if (!Source)
    return nullptr;
  Set_pa set = AllocSet(false);
  if (!set || !CopySet(set, Source, false)) {
    DeallocSet(&set);
    *Ok = false;
  }
  return set;
}

char *CopyOfString(const char *Source, bool *Ok) {
  if (!Source)
    return nullptr;
  char *copy = DupString(Source);
  *Ok = *Ok && copy != nullptr;
  return copy;
}

std::unique_ptr<LoadedFile_t> CopyOfFile(const LoadedFile_t &Source, bool *Ok) {
  std::unique_ptr<LoadedFile_t> file(new (std::nothrow) LoadedFile_t);
  if (!file) {
    *Ok = false;
    return nullptr;
  }
  file->FileName = CopyOfString(Source.FileName, Ok);
  file->ConvertedFileName = CopyOfString(Source.ConvertedFileName, Ok);
  if (Source.VarNames && Source.NumZones > 0) {
    file->VarNames = StringListCopy(Source.VarNames);
    *Ok = *Ok && file->VarNames != nullptr;
  }
  file->NumZones = Source.NumZones;
  file->NumVars = Source.NumVars;
  return file;
}

} // namespace

Boolean_t CopyLoadInfo(DataSetLoadInfo_t *Dest, const DataSetLoadInfo_t *Source) {
  if (!Dest || !Source || Dest == Source)
    return false;
  FreeLoadInfo(Dest);
  Dest->ReaderNum = Source->ReaderNum;
  Dest->VarLoadMode = Source->VarLoadMode;
  Dest->IncludeText = Source->IncludeText;
  Dest->IncludeGeom = Source->IncludeGeom;
  Dest->IncludeCustomLabels = Source->IncludeCustomLabels;
  Dest->IncludeData = Source->IncludeData;
  Dest->CollapseZonesAndVars = Source->CollapseZonesAndVars;
  bool ok = true;
  Dest->VarsToRead = CopyOfSet(Source->VarsToRead, &ok);
  Dest->ZonesToRead = CopyOfSet(Source->ZonesToRead, &ok);
  if (Source->Instructions) {
    Dest->Instructions = StringListCopy(Source->Instructions);
    ok = ok && Dest->Instructions != nullptr;
  }
  std::unique_ptr<LoadedFile_t> *tail = &Dest->FileList;
  for (const LoadedFile_t *file = Source->FileList.get(); file && ok; file = file->Next.get()) {
    *tail = CopyOfFile(*file, &ok);
    if (*tail)
      tail = &(*tail)->Next;
  }
  if (ok)
    return true;
  // The copy's converted names are the source's files: forget them before
  // freeing, so the source's files stay on disk.
  for (LoadedFile_t *file = Dest->FileList.get(); file; file = file->Next.get()) {
    std::free(file->ConvertedFileName);
    file->ConvertedFileName = nullptr;
  }
  FreeLoadInfo(Dest);
  return false;
}

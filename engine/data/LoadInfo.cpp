// Release of load information, with the temporary converted files it names.
#include "engine/data/LoadInfo.h"

#include "engine/base/Files.h"
#include "engine/base/Paths.h"

#include <cstdlib>

LoadedFile_t::~LoadedFile_t() {
  std::free(FileName);
  std::free(ConvertedFileName);
  StringListDealloc(&VarNames);
  // Unlink the rest one node at a time, so a long list does not recurse.
  std::unique_ptr<LoadedFile_t> rest = std::move(Next);
  while (rest)
    rest = std::move(rest->Next);
}

DataSetLoadInfo_t::~DataSetLoadInfo_t() {
  FreeLoadInfo(this);
}

void FreeLoadInfo(DataSetLoadInfo_t *LoadInfo) {
  if (!LoadInfo)
    return;
  std::unique_ptr<LoadedFile_t> file = std::move(LoadInfo->FileList);
  while (file) {
    std::free(file->FileName);
    file->FileName = nullptr;
    if (file->ConvertedFileName) {
      RemoveFile(file->ConvertedFileName);
      std::free(file->ConvertedFileName);
      file->ConvertedFileName = nullptr;
    }
    StringListDealloc(&file->VarNames);
    file = std::move(file->Next);
  }
  StringListDealloc(&LoadInfo->Instructions);
  DeallocSet(&LoadInfo->ZonesToRead);
  DeallocSet(&LoadInfo->VarsToRead);
}

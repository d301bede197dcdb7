// The loader-instruction, layout-name and banner exports (see
// LoaderInfoExports.h).
#include "engine/addon/LoaderInfoExports.h"

#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRecord.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/HeapString.h"
#include "engine/gui/OpeningBanner.h"

void ZynUtilImportWriteLoaderInstr(const char *DataSetReader, StringList_pa Instructions) {
  // Recording is this export's whole work: the flag is left as it is.
  AddOnExportFrame frame("ZynUtilImportWriteLoaderInstr", AddOnExportFrame::Recording::Keep);
  frame.Require(DataSetReader != nullptr, "VALID_REF(DataSetReader)",
                "Invalid DataSetReader argument.");
  frame.Require(IsLiveStringList(Instructions) && StringListCount(Instructions) >= 1,
                "StringListValid(Instructions) && StringListCount(Instructions) >= 1",
                "Invalid Instruction argument.");
  RecordReadDataSetWithReader(Instructions, DataSetReader);
}

char *ZynUtilGetCurLayoutFName() {
  AddOnExportFrame frame("ZynUtilGetCurLayoutFName");
  // The engine keeps "" for no layout file; the add-on sees NULL then.
  char *result = CurrentLayoutFileName.empty()
                     ? nullptr
                     : HandOutString(DupString(CurrentLayoutFileName.c_str()));
  frame.Ensure(result || CurrentLayoutFileName.empty(), "VALID_REF(fname) || fname==NULL",
               "Invalid filename result.");
  return result;
}

void ZynUtilDropOpeningBanner() {
  AddOnExportFrame frame("ZynUtilDropOpeningBanner");
  DropOpeningBanner();
}

// Stand-ins for the frame services that loading and writing use (see
// DataLoadFrame.h).
#include "engine/data/DataLoadFrame.h"

#include <cstdlib>
#include <map>

namespace {

DataSetAttacher &Attacher() {
  static DataSetAttacher attacher;
  return attacher;
}

std::map<const Frame_s *, FrameAnnotations_s> &AnnotationsByFrame() {
  static std::map<const Frame_s *, FrameAnnotations_s> annotations;
  return annotations;
}

} // namespace

FrameAnnotations_s &GetFrameAnnotations(const Frame_s *Frame) {
  return AnnotationsByFrame()[Frame];
}

void ResetFrameAnnotations() {
  AnnotationsByFrame().clear();
}

DataSetAttacher InstallDataSetAttacher(DataSetAttacher New) {
  std::swap(New, Attacher());
  return New;
}

void DropConvertedFileNames(DataSetLoadInfo_t *LoadInfo) {
  if (!LoadInfo)
    return;
  for (LoadedFile_t *file = LoadInfo->FileList.get(); file; file = file->Next.get()) {
    std::free(file->ConvertedFileName);
    file->ConvertedFileName = nullptr;
  }
}

Boolean_t AttachLoadedDataSet(DataSet_s **NewDataSet, ReadDataOption_e ReadDataOption,
                              Boolean_t ResetStyle, FrameMode_e InitialFrameMode) {
  if (!NewDataSet || !*NewDataSet)
    return false;
  UniqueDataSet dataSet(*NewDataSet);
  *NewDataSet = nullptr;
  DropConvertedFileNames(&dataSet->LoadInfo);
  Frame_s *frame = CurrentFrame();
  if (!frame)
    return false;
  if (Attacher()) {
    DataSet_s *handed = dataSet.release();
    return Attacher()(&handed, ReadDataOption, ResetStyle, InitialFrameMode);
  }
  DataSet_s **current = Frames().FrameDataSetSlot(frame);
  if (ReadDataOption == ReadDataOption_AppendData && *current)
    return AppendDataSet(*current, dataSet.get(), true);
  Frames().ReleaseFrameDataSet(frame);
  *current = dataSet.release();
  if (ReadDataOption == ReadDataOption_NewData && InitialFrameMode != Frame_Empty)
    Frames().SetFrameMode(frame, InitialFrameMode);
  return true;
}

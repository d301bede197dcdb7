// The frame services that loading and writing use, with their stand-ins
// (see DataLoadFrame.h).
#include "engine/data/DataLoadFrame.h"
#include "engine/base/ServiceCensus.h"

#include "engine/data/DataSetAppend.h"

#include <cstdlib>
#include <map>

namespace {

DataSetAttacher &Attacher() {
  static DataSetAttacher attacher;
  return attacher;
}

LoadRedrawFunction &LoadRedraw() {
  static LoadRedrawFunction redraw;
  return redraw;
}

FrameAnnotationServices_s &AnnotationServices() {
  static FrameAnnotationServices_s services;
  return services;
}

// The stand-in store, and the copies of frames' records handed out while
// the frame layer's services are installed.
std::map<const Frame_s *, FrameAnnotations_s> &AnnotationsByFrame() {
  static std::map<const Frame_s *, FrameAnnotations_s> annotations;
  return annotations;
}

} // namespace

FrameAnnotationServices_s InstallFrameAnnotationServices(FrameAnnotationServices_s New) {
  std::swap(New, AnnotationServices());
  AnnotationsByFrame().clear();
  return New;
}

FrameAnnotations_s &GetFrameAnnotations(const Frame_s *Frame) {
  FrameAnnotations_s &records = AnnotationsByFrame()[Frame];
  if (AnnotationServices().ReadFromFrame)
    records = AnnotationServices().ReadFromFrame(Frame);
  return records;
}

Boolean_t AddFrameAnnotations(Frame_s *Frame, FrameAnnotations_s &Records) {
  if (AnnotationServices().AddToFrame)
    return AnnotationServices().AddToFrame(Frame, Records);
  FrameAnnotations_s &store = AnnotationsByFrame()[Frame];
  for (DataFileText_s &text : Records.Texts)
    store.Texts.push_back(std::move(text));
  for (DataFileGeom_s &geom : Records.Geoms)
    store.Geoms.push_back(std::move(geom));
  Records = {};
  return true;
}

void ResetFrameAnnotations() {
  AnnotationServices() = {};
  AnnotationsByFrame().clear();
}

DataSetAttacher InstallDataSetAttacher(DataSetAttacher New) {
  std::swap(New, Attacher());
  return New;
}

LoadRedrawFunction InstallLoadRedraw(LoadRedrawFunction Redraw) {
  std::swap(Redraw, LoadRedraw());
  return Redraw;
}

void RedrawAfterLoad(ReadDataOption_e ReadDataOption) {
  if (LoadRedraw())
    LoadRedraw()(ReadDataOption);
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
  // The zones the files bring are announced as created: they are the files'
  // own, not a change of the data.
  FileDataArrival arriving;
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

// The load's redraw, for the census of the start.
ZYN_SERVICE_HOOK(LoadRedrawFunction, !LoadRedraw())
ZYN_SERVICE_HOOK(DataSetAttacher, !Attacher())

// Every member of FrameAnnotationServices_s, for the census of the start.
ZYN_SERVICE_TABLE(FrameAnnotationServices_s, AnnotationServices(), FrameAnnotationServices_s{},
                  AddToFrame, ReadFromFrame)

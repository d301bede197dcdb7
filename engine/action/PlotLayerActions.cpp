/*
 * Turns the contour labels and streamtraces placed in a frame into the flat arrays the command
 * writers take, and registers these functions with the action layer. Labels and streamtraces are
 * copied into temporary vectors that live until the write returns, while the termination line is
 * passed straight from the frame's own storage. InstallPlotLayerActions fills the service tables
 * through which the action layer reaches this code.
 */
#include "engine/action/PlotLayerActions.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/ColorMapFiles.h"
#include "engine/action/ContourActions.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/Streamtraces.h"

#include <utility>
#include <vector>

namespace {

std::vector<StreamTraceDefault_s> AsStyleRecords(const std::vector<StreamtracePosition> &List) {
  std::vector<StreamTraceDefault_s> out;
  out.reserve(List.size());
  for (const StreamtracePosition &p : List)
    out.push_back({p.Type, p.Direction, {p.X, p.Y, p.Z}, {p.X2, p.Y2, p.Z2}});
  return out;
}

} // namespace

// Walks the linked list from its head, so labels keep their order; a frame without labels gives a
// count of 0.
Boolean_t WritePlacedContourLabels(FILE *File, Frame_s *Frame, Boolean_t Compress) {
  std::vector<ContourLabelPosition_s> labels;
  for (const ContourLabel *l = ContourLabelList(Frame); l; l = l->Next.get())
    labels.push_back({l->X, l->Y, l->Z, l->IsAligned});
  return WriteContourLabels(File, labels.data(), int32_t(labels.size()), Compress);
}

Boolean_t WritePlacedStreamtraces(FILE *File, Frame_s *Frame, Boolean_t Compress) {
  const FrameStreams_s &streams = GetFrameStreams(Frame);
  const std::vector<StreamTraceDefault_s> twoD = AsStyleRecords(streams.TwoD);
  const std::vector<StreamTraceDefault_s> threeD = AsStyleRecords(streams.ThreeD);
  return WriteStreamtraces(File, twoD.data(), int32_t(twoD.size()), threeD.data(),
                           int32_t(threeD.size()), streams.TermLine.data(),
                           int32_t(streams.TermLine.size()), Compress);
}

Boolean_t WritePlacedStreamtrace(FILE *File, Frame_s *Frame, int32_t Index, Boolean_t Compress) {
  const FrameStreams_s &streams = GetFrameStreams(Frame);
  const Boolean_t threeD = Frame->FrameMode == Frame_ThreeD;
  const std::vector<StreamtracePosition> &list = threeD ? streams.ThreeD : streams.TwoD;
  // Index is tested for a negative value first, because the cast to size_t would turn -1 into a
  // huge number. With 3 streamtraces, 0 to 2 pass.
  if (Index < 0 || size_t(Index) >= list.size())
    return false;
  // The two iterators form a half-open range of one element: Index 2 copies element 2 and stops
  // before 3.
  const std::vector<StreamTraceDefault_s> one =
      AsStyleRecords({list.begin() + Index, list.begin() + Index + 1});
  const FrameSetupStyle_s &setup = FactoryGlobalStyle.FrameSetup;
  return WriteStreamtraceList(File, one.data(), 1, Compress,
                              threeD ? setup.Default3DStreamTrace : setup.Default2DStreamTrace);
}

Boolean_t WritePlacedTermLine(FILE *File, Frame_s *Frame, Boolean_t Compress) {
  const std::vector<XY_s> &line = GetFrameStreams(Frame).TermLine;
  return WriteTerminationLine(File, line.data(), int32_t(line.size()), Compress);
}

void InstallPlotLayerActions() {
  ContourActionServices_s services;
  services.AddContourLabel = [](double X, double Y, double Z, Boolean_t Aligned) {
    return AddContourLabel(X, Y, Z, Aligned);
  };
  services.FreeContourLabels = [] {
    // Without a current frame there are no labels to free, so the call does nothing.
    if (CurFrame)
      FreeContourLabels(CurFrame);
  };
  services.LoadColorMapFile = LoadColorMapFile;
  services.WriteColorMapFile = WriteColorMapFile;
  InstallContourActionServices(std::move(services));

  // Installing an empty set hands back the writers in place. Two members are replaced and the
  // whole set goes back, so the other writers survive. Dropping the second install would leave the
  // empty set active.
  FrameObjectWriters_s writers = InstallFrameObjectWriters({});
  writers.WriteFrameContourLabels = WritePlacedContourLabels;
  writers.WriteFrameStreamtraces = WritePlacedStreamtraces;
  InstallFrameObjectWriters(std::move(writers));
}

// The installed frame services, and the stand-in without frames.
#include "engine/data/FrameAccess.h"
#include "engine/base/ServiceCensus.h"

namespace {

class NoFrames final : public FrameAccess {
public:
  Frame_s *CurrentFrame() const override { return nullptr; }
  FrameMode_e GetFrameMode(const Frame_s *) const override { return Frame_Empty; }
  void SetFrameMode(Frame_s *, FrameMode_e) const override {}
  DataSet_s *GetFrameDataSet(const Frame_s *) const override { return nullptr; }
  DataSet_s **FrameDataSetSlot(Frame_s *) const override { return nullptr; }
  void ReleaseFrameDataSet(Frame_s *) const override {}
  const Set_s *GetActiveFieldZones(const Frame_s *) const override { return nullptr; }
  Boolean_t HasZoneStyles(const Frame_s *) const override { return false; }
  FieldAttributes_s *GetZoneStyle(const Frame_s *, int32_t) const override { return nullptr; }
  const IJKMode_s *GetZoneIJKMode(const Frame_s *, int32_t) const override { return nullptr; }
  // The empty braces take the member defaults, so every variable reads -1, unassigned.
  FramePlotVars_s GetPlotVars(const Frame_s *) const override { return {}; }
  void GetTraceWidths(const Frame_s *, double *DataWidth, double *WindowWidth) const override {
    *DataWidth = *WindowWidth = 0.0;
  }
  int16_t GetPlotBackgroundColor(const Frame_s *) const override { return 7; }
};

const NoFrames NoFrameAccess;
const FrameAccess *InstalledFrames = nullptr;

} // namespace

// Only the pointer is stored, so Access must stay alive while it is installed.
const FrameAccess *InstallFrameAccess(const FrameAccess *Access) {
  const FrameAccess *old = InstalledFrames;
  InstalledFrames = Access;
  return old;
}

const FrameAccess &Frames() {
  return InstalledFrames ? *InstalledFrames : NoFrameAccess;
}

DataSet_s *CurrentFrameDataSet() {
  Frame_s *frame = CurrentFrame();
  return frame ? Frames().GetFrameDataSet(frame) : nullptr;
}

// Every member of FrameAccess, for the census of the start.
ZYN_VIRTUAL_TABLE(FrameAccess, Frames(), NoFrameAccess, CurrentFrame, GetFrameMode, SetFrameMode,
                  GetFrameDataSet, FrameDataSetSlot, ReleaseFrameDataSet, GetActiveFieldZones,
                  HasZoneStyles, GetZoneStyle, GetZoneIJKMode, GetPlotVars, GetTraceWidths,
                  GetPlotBackgroundColor)

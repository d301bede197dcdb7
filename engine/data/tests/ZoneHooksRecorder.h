// Test kit: the zone-change hooks over the frame stand-in. Every call is
// logged as one line of text; the zone styles and the active-zone set of
// the frames are kept for real, so tests can check both the calls and the
// renumbered records.
#pragma once

#include "engine/data/DataSet.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/framecore/FrameCore.h"

#include <memory>
#include <string>
#include <vector>

// Stands in for the frame side of a zone change, so data code can run against a plain list of
// frames. The recorder installs itself as the current hooks on construction and puts the previous
// ones back on destruction, so nested recorders must end in reverse order. Hooks that announce a
// change append a line to Calls, while plain queries answer without logging. Data set pointers,
// zone styles and the XY map list really change, so later calls see the effects of earlier ones.
// The frames are held as plain pointers and are not freed here.
class ZoneHooksRecorder : public ZoneChangeHooks {
public:
  explicit ZoneHooksRecorder(std::vector<Frame_s *> Stack) : Stack(std::move(Stack)) {
    Old = InstallZoneChangeHooks(this);
  }
  ~ZoneHooksRecorder() override { InstallZoneChangeHooks(Old); }
  ZoneHooksRecorder(const ZoneHooksRecorder &) = delete;
  ZoneHooksRecorder &operator=(const ZoneHooksRecorder &) = delete;

  int32_t NumFrames() override { return int32_t(Stack.size()); }
  // An index outside the stack throws std::out_of_range; a negative one turns into a huge size_t
  // and is caught the same way.
  Frame_s *FrameAt(int32_t Index) override { return Stack.at(size_t(Index)); }
  void InvalidateDataSetFrames(DataSet_s *) override { Log("Invalidate"); }
  void ReplaceFrameDataSet(Frame_s *Frame, DataSet_s *DataSet, Boolean_t) override {
    Log("ReplaceFrameDataSet");
    // Replacing a data set by itself must not release it, since the same pointer is stored again
    // below.
    if (Frame->DataSet != DataSet)
      DeallocDataSet(&Frame->DataSet);
    Frame->DataSet = DataSet;
  }
  void BroadcastStateChange(StateChange_e Code, const Set_s *CallData) override {
    std::string members;
    // BAD_SET_VALUE both starts and ends the walk. Code 5 with members 1 and 3 is logged as
    // "Broadcast 5 1 3".
    for (int32_t m = GetNextMember(CallData, BAD_SET_VALUE); m != BAD_SET_VALUE;
         m = GetNextMember(CallData, m))
      members += " " + std::to_string(m);
    Log("Broadcast " + std::to_string(Code) + members);
  }
  void ClearPickList() override { Log("ClearPickList"); }
  void RemoveZonePicks(int32_t Zone) override { Log("RemoveZonePicks " + std::to_string(Zone)); }
  void LowerPickedZonesAbove(int32_t Zone) override {
    Log("LowerPickedZonesAbove " + std::to_string(Zone));
  }
  void AddZoneStyle(Frame_s *Frame, int32_t Zone) override {
    Log(Name(Frame) + " AddZoneStyle " + std::to_string(Zone));
    // Zone 4 on a frame with two entries grows the list to five, leaving entries 2 and 3 empty. A
    // style already at Zone is replaced by a fresh one.
    if (Frame->FieldAttributes.size() <= size_t(Zone))
      Frame->FieldAttributes.resize(size_t(Zone) + 1);
    Frame->FieldAttributes[size_t(Zone)] = std::make_unique<FieldAttributes_s>();
  }
  // Hands out the frame's own set, not a copy, so edits made through it show up in the frame.
  Set_pa ActiveFieldZonesForEdit(Frame_s *Frame) override { return Frame->ActiveFieldZones; }
  Boolean_t AllocZoneWorkArrays(Frame_s *, int32_t Zone) override {
    Log("AllocZoneWorkArrays " + std::to_string(Zone));
    return WorkArraysSucceed;
  }
  int32_t NumXYMaps(const Frame_s *) override { return int32_t(Maps.size()); }
  const Set_s *ActiveXYMaps(const Frame_s *) override { return nullptr; }
  Boolean_t GetXYMapAssignment(const Frame_s *, int32_t Map, int32_t *Zone, int32_t *XVar,
                               int32_t *YVar) override {
    // An index out of range leaves the three outputs untouched.
    if (Map < 0 || size_t(Map) >= Maps.size())
      return false;
    *Zone = Maps[size_t(Map)].Zone;
    *XVar = Maps[size_t(Map)].XVar;
    *YVar = Maps[size_t(Map)].YVar;
    return true;
  }
  Boolean_t AddXYMap(Frame_s *, int32_t Zone, int32_t XVar, int32_t YVar,
                     const char *NameTemplate) override {
    Log("AddXYMap " + std::to_string(Zone) + " " + NameTemplate);
    // The new map takes the old Maps.size() as its index, and NumXYMaps counts it from then on.
    Maps.push_back({Zone, XVar, YVar});
    return true;
  }

  struct Map {
    int32_t Zone, XVar, YVar;
  };
  std::vector<Map> Maps;
  std::vector<std::string> Calls;
  // A test clears this to drive the caller down its failure path; the call is logged either way.
  Boolean_t WorkArraysSucceed = true;

private:
  void Log(const std::string &Line) { Calls.push_back(Line); }
  std::string Name(const Frame_s *Frame) const {
    // Frames are named by position in Stack, so the log does not depend on addresses.
    for (size_t f = 0; f < Stack.size(); ++f)
      if (Stack[f] == Frame)
        return "frame" + std::to_string(f);
    return "frame?";
  }

  std::vector<Frame_s *> Stack;
  ZoneChangeHooks *Old = nullptr;
};

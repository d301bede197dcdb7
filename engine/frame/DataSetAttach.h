// Attaching data sets to frames: the per-zone and per-XY-map style arrays,
// their default styles and colours, the repair of a style whose data set
// changed under it, and the switch of the frame mode.
#pragma once

#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"

#include <functional>

// How ReplaceFrameDataSet hands on the new data set.
enum ReplaceHow_e : int32_t {
  Replace_CurrentFrame = 0, // the current frame takes it
  Replace_Append = 1,       // appended to the current frame's data set
  Replace_AllSharing = 2    // every frame that shared the old one takes it
};

// The colour of zone or map number N: red, green, blue, cyan, yellow,
// purple, then red again.
int16_t CycleColor(int32_t N);

// Attaches *DataSet to the current frame (see ReplaceHow_e); ResetStyle
// rebuilds the style from the template, otherwise it is repaired; Mode is
// the wished frame mode (0: decided from the data). *DataSet is consumed
// (NULL on return). FALSE when an append failed (the source is freed).
Boolean_t ReplaceFrameDataSet(DataSet_s **DataSet, int32_t How, Boolean_t ResetStyle, int32_t Mode);
// Gives the frame the styles its mode and data set need; FALSE when an XY
// map or a style reference had to be dropped.
Boolean_t ResetFrameStyle(Frame_s *Frame, Boolean_t IsAppend, Boolean_t ResetStyle, int32_t Mode);
// A stylesheet is about to be read into Frame: its frame layout becomes the
// factory template's (keeping its position); with the style base FACTORY
// its style is rebuilt from that template too. The style base is CONFIG
// afterwards.
Boolean_t ResetFrameLayout(Frame_s *Frame);

// Switches the current frame's mode; with Redraw (also for the same mode)
// the style is reset for the data set and the frame redrawn.
void SetCurFrameMode(FrameMode_e Mode, Boolean_t Redraw);

// TRUE when the current frame is 3D and has a data set with, among its
// active zones (ActiveOnly) or all its zones, an ordered zone whose I, J
// and K ranges all exceed 1.
Boolean_t FrameHasVolumeZone(Boolean_t ActiveOnly);

// Zone styles.
Boolean_t ExpandFieldArray(Frame_s *Frame, int32_t Count);
Boolean_t InitZoneStyle(Frame_s *Frame, int32_t Zone);
void SetZoneStyleColors(Frame_s *Frame, int32_t Zone, int16_t Color);
Boolean_t BuildZoneStyles(Frame_s *Frame, Boolean_t IsAppend, Boolean_t ResetStyle);

// XY-maps. The map array grows by doubling, to at least 10 slots.
Boolean_t ExpandXYMapArray(Frame_s *Frame);
// A new map with the template's default style; Name may be NULL.
Boolean_t AddXYMapToFrame(Frame_s *Frame, const char *Name, Boolean_t Report);
// Copies the style of map Source of the current frame over map Target
// (keeping Target's name); Target may be one past the last map, which adds
// a map (AddXYMapToFrame). Only in XY frames: "Frame mode must be XY to
// Copy XY Maps"; bad numbers: "Invalid map number(s) for copy".
Boolean_t CopyXYMap(int32_t Source, int32_t Target);
// For a frame with a data set and no maps yet: one map per zone ("&ZN&")
// when there are two variables, else one per further variable of the
// first zone ("&DV&"); map 1 is active.
void CreateDefaultXYMaps(Frame_s *Frame);
void AddDefaultXYMap(Frame_s *Frame, int32_t Zone, int32_t XVar, int32_t YVar, Boolean_t ByZone);
// Drops the maps whose zone or variables vanished; clears invalid weight
// and error-bar variables. FALSE when anything changed.
Boolean_t VerifyXYMaps(Frame_s *Frame);

// -1 and members of Set pass; anything else becomes -1 and clears
// *LayerFlag (FALSE).
Boolean_t CheckRefInSet(int16_t *Reference, const Set_s *Set, Boolean_t *LayerFlag);
// Repairs a kept style after its data set was replaced; FALSE when
// anything was changed.
Boolean_t RemapFrameStyle(Frame_s *Frame);

// What attaching asks of the window layer; the stand-ins do nothing.
struct AttachServices_s {
  std::function<void()> UpdateSidebarFrameControls;
  // Clears the pick list when it holds anything other than frames.
  std::function<void()> ClearNonFramePicks;
  // Switches the vector layer on, letting the user choose the variables.
  std::function<void()> ChooseVectorVariables;
};
AttachServices_s InstallAttachServices(AttachServices_s Services);

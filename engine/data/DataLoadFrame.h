// What loading and writing data files need of the frames: handing a loaded
// data set to the current frame, and each frame's text and geometry records.
// The frame layer installs its own ways for both (engine start-up); until it
// does, small stand-ins here have the same effect for the current frame (the
// data set) and keep the records of each frame in a store of their own.
#pragma once

#include <functional>

#include "engine/ZynTypes.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"

#include <vector>

// The text and geometry records of one frame, in list order.
struct FrameAnnotations_s {
  std::vector<DataFileText_s> Texts;
  std::vector<DataFileGeom_s> Geoms;
};

// The frame layer's text and geometry records behind those of the data
// files; once installed, loads add their records to the frames and writes
// read them from there.
struct FrameAnnotationServices_s {
  // Appends the records to Frame's text and geometry rings, in order, and
  // empties Records. FALSE when a record cannot be made; the records not
  // added are dropped then.
  std::function<Boolean_t(Frame_s *Frame, FrameAnnotations_s &Records)> AddToFrame;
  // Frame's texts and geometries as data-file records, in ring order.
  std::function<FrameAnnotations_s(const Frame_s *Frame)> ReadFromFrame;
};
// Installs Services (empty members: the stand-in store); returns the old ones.
FrameAnnotationServices_s InstallFrameAnnotationServices(FrameAnnotationServices_s Services);

// The records of Frame. With the frame layer's services installed, a copy
// of the frame's records made by this call (changing it changes nothing in
// the frame); otherwise the stand-in store's records (created empty on first
// use), which callers may change.
FrameAnnotations_s &GetFrameAnnotations(const Frame_s *Frame);
// Appends Records to Frame's records in order and empties Records; FALSE
// as AddToFrame.
Boolean_t AddFrameAnnotations(Frame_s *Frame, FrameAnnotations_s &Records);
// Drops every frame's records of the stand-in store and puts the stand-in
// back in place of installed services (tests).
void ResetFrameAnnotations();

// Takes over *NewDataSet and clears the handle: the converted-file names of
// its file nodes are dropped (the files stay for the load's owner to
// delete); NEW and REPLACE attach it to the current frame in place of the
// data set there (which is freed unless another frame shares it), APPEND
// appends it to the current frame's data set (AppendDataSet) and frees it.
// A NEW load into a frame without a mode takes InitialFrameMode when one is
// given. FALSE when there is no current frame or the append is refused; the
// new data set is freed then.
Boolean_t AttachLoadedDataSet(DataSet_s **NewDataSet, ReadDataOption_e ReadDataOption,
                              Boolean_t ResetStyle, FrameMode_e InitialFrameMode);

// The frame layer's attachment of a loaded data set (mode, zone styles,
// axis variables, active zones); AttachLoadedDataSet hands the data set to
// it once installed. It consumes *DataSet.
using DataSetAttacher =
    std::function<Boolean_t(DataSet_s **DataSet, ReadDataOption_e Option, Boolean_t ResetStyle,
                            FrameMode_e InitialFrameMode)>;
// Installs Attacher (empty: the plain attachment above); returns the old one.
DataSetAttacher InstallDataSetAttacher(DataSetAttacher Attacher);

// The redraw that ends a successful load: NEW redraws the current frame,
// REPLACE the frames that show the current frame's data set, each with the
// frames over it; APPEND draws nothing (its zones show at the next redraw).
// The frame layer installs it at start-up; until then a load draws nothing.
using LoadRedrawFunction = std::function<void(ReadDataOption_e ReadDataOption)>;
// Installs Redraw (empty: draw nothing); returns the old one.
LoadRedrawFunction InstallLoadRedraw(LoadRedrawFunction Redraw);
void RedrawAfterLoad(ReadDataOption_e ReadDataOption);

// Forgets the converted-file names of the load information without
// deleting the files.
void DropConvertedFileNames(DataSetLoadInfo_t *LoadInfo);

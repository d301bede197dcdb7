// What loading and writing data files need of the frames: handing a loaded
// data set to the current frame, and each frame's text and geometry records.
// The frame subsystem does not have these yet, so this file keeps small
// stand-ins with the same effect for the current frame only; it goes away
// when the frame layer takes them over.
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

// The records of Frame (created empty on first use).
FrameAnnotations_s &GetFrameAnnotations(const Frame_s *Frame);
// Drops every frame's records (tests).
void ResetFrameAnnotations();

// Takes over *NewDataSet and clears the handle: the converted-file names of
// its file nodes are dropped (the files stay for the load's owner to
// delete); NEW and REPLACE attach it to the current frame in place of the
// data set there (which is freed unless another frame shares it), APPEND appends it to the current frame's
// data set (AppendDataSet) and frees it. A NEW load into a frame without a
// mode takes InitialFrameMode when one is given. FALSE when there is no
// current frame or the append is refused; the new data set is freed then.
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

// Forgets the converted-file names of the load information without
// deleting the files.
void DropConvertedFileNames(DataSetLoadInfo_t *LoadInfo);

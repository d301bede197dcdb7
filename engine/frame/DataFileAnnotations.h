// The frames' own text and geometry records (Annotations.h) behind the
// records that data files carry (engine/data/BinaryAnnotation.h): a load
// appends its records to the current frame's rings, and the data-file
// writer reads the frame's rings back as file records. Installed at engine
// start-up through the data model's interface (engine/data/DataLoadFrame.h).
#pragma once

#include "engine/data/BinaryAnnotation.h"
#include "engine/frame/Annotations.h"

// Makes the frames' rings the home of the records that loads read and
// writes save.
void InstallDataFileAnnotations();

// A frame's record as a data file's record: what the writers write of it
// and what the table of the records' ranges checks.
DataFileText_s FileTextOf(const TextRecord_s &Text);
DataFileGeom_s FileGeomOf(const GeomRecord_s &Geom);

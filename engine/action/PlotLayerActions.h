// What the command layer takes from the plot layer: the contour-label list
// and the colour-map file behind the contour actions, and the writers of a
// frame's placed contour labels and streamtraces for layouts and
// stylesheets.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"

#include <cstdio>

// One $!CONTOURLABELS ADD per placed label of Frame, in list order.
Boolean_t WritePlacedContourLabels(FILE *File, Frame_s *Frame, Boolean_t Compress);
// Frame's 2D and 3D streamtrace lists and its termination line.
Boolean_t WritePlacedStreamtraces(FILE *File, Frame_s *Frame, Boolean_t Compress);
// One streamtrace (Index from 0) of the list of Frame's mode, or FALSE
// when there is no such streamtrace.
Boolean_t WritePlacedStreamtrace(FILE *File, Frame_s *Frame, int32_t Index, Boolean_t Compress);
// Frame's termination line alone.
Boolean_t WritePlacedTermLine(FILE *File, Frame_s *Frame, Boolean_t Compress);

// Installs all of the above (engine start-up). The text and geometry
// writers installed before stay.
void InstallPlotLayerActions();

// Printing and export as actions. The jobs themselves live in the graphics
// user interface, above this layer: the engine installs them at start-up;
// until then the stand-ins report "Action command not available yet.".
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>

using PrintJobFn = std::function<Boolean_t()>;
using ExportJobFn = std::function<Boolean_t(Boolean_t Append)>;
// Whether the system's printer of the print set-up prints to a file (its
// port is "FILE:", or there is no set-up yet).
using PrinterQueryFn = std::function<Boolean_t()>;

// Installs the print and export jobs and the printer query; an empty job
// gets the stand-in, an empty query answers FALSE.
void InstallOutputJobs(PrintJobFn PrintPlot, ExportJobFn ExportToFile,
                       PrinterQueryFn PrinterPrintsToFile = {});

// Prints by the print set-up. Without the engine's own drivers, a system
// printer that prints to a file makes this a print to the print file. In
// batch mode the log gets "Printing to : " and the print file or
// "SPOOLER". The print-to-file setting is the same after the call whatever
// happened.
Boolean_t Action_Print();
// Exports by the export set-up; Append adds an image to a raster metafile.
Boolean_t Action_Export(Boolean_t Append);

// The option parser of EXPORT: APPEND, at most one option.
Boolean_t ParseExportCommand(const char **Cursor, int32_t Line, const char *CommandText);

// The engine's global settings read by the data model, the file utilities and
// the error reporting: the directories the engine resolves names against and
// the few members of the global style record in use so far.
//
// Every string here is a heap string (malloc) owned by this module.
#pragma once

#include "engine/ZynTypes.h"

// INTERFACE ROTATION, as far as it is used.
struct RotationStyle_s {
  // MAXROTATELINES: the trace density, how many cells a frame drawn at
  // reduced density (while it is dragged or rotated) aims for.
  int32_t MaxRotateLines = 300;
};

// The interface part of the global style record, as far as it is used.
struct InterfaceStyle_s {
  Boolean_t EnableWarnings = true; // ENABLEWARNINGS: warnings are shown
  Boolean_t EnablePauses = true;   // ENABLEPAUSES: information boxes are shown
  RotationStyle_s Rotation;
};

// FILECONFIG, as far as it is used.
struct FileConfigStyle_s {
  // DATAFILEVARLOADMODE: a VarLoadMode_e (0 by name, 1 by position), the
  // load mode a new data set starts with.
  int32_t DataFileVarLoadMode = 0;
};

struct PaperStyle_s {
  int16_t BackgroundColor = 7; // PAPER BACKGROUNDCOLOR: white
};

// One entry of the basic colour table: R, G, B, each 0..255.
struct RGB_s {
  int16_t R, G, B;
};

// BASICCOLOR: BLACK .. WHITE, GRAY, a light-grey entry without a keyword,
// CUSTOM1 .. CUSTOM8, with their factory values.
struct BasicColorStyle_s {
  RGB_s Entry[18] = {{0, 0, 0},       {210, 0, 0},     {0, 210, 0},   {45, 45, 255},
                     {0, 255, 255},   {255, 255, 45},  {255, 0, 255}, {255, 255, 255},
                     {140, 140, 140}, {150, 150, 150}, {85, 85, 85},  {212, 212, 212},
                     {255, 127, 0},   {127, 255, 0},   {0, 255, 127}, {0, 127, 255},
                     {127, 0, 255},   {255, 0, 127}};
};

// LIMITS: sizes of annotations and contour levels, and the converter's
// table sizes.
struct LimitsStyle_s {
  int32_t MaxPtsInALine = 3000;       // MAXPTSINALINE: points of one geometry
  int32_t MaxChrsInTextLabels = 1023; // MAXCHRSINTEXTLABELS: characters of one text
  int32_t MaxNumContourLevels = 151;  // MAXNUMCONTOURLEVELS
  int16_t MaxKelvoZones = 5000;       // MAXKELVOZONES
  int16_t MaxKelvoVars = 2048;        // MAXKELVOVARS
};

// DATASETUP, as far as it is used.
struct DataSetupStyle_s {
  // KELVOARGS: words put in front of the file names on the converter's
  // command line; NULL when unset.
  char *KelvoArgs = nullptr;
};

struct GlobalStyle_s {
  PaperStyle_s Paper;
  FileConfigStyle_s FileConfig;
  BasicColorStyle_s BasicColor;
  InterfaceStyle_s Interface;
  LimitsStyle_s Limits;
  DataSetupStyle_s DataSetup;
  char *TempDirectory = nullptr; // FILECONFIG TEMPFILEPATH; NULL until start-up sets it
};

extern GlobalStyle_s GlobalStyle;

// The current directory when the engine started: the base of every relative
// file name of the engine.
extern char *StartDirectory;

// The engine home (ZYN75HOME), put in front of relative names of the
// engine's own files.
extern char *EngineHomeDirectory;

// Sets StartDirectory from the process's current directory and
// EngineHomeDirectory from ZYN75HOME. FALSE when the current directory
// cannot be had.
Boolean_t SetStartDirectories();

// The temporary directory when none is configured: the first of TEMP, temp,
// TMP, tmp and TMPDIR that is set, else /tmp, made absolute against the
// start directory. Stored into GlobalStyle.TempDirectory when that is unset.
Boolean_t SetTempDirectory();

// Frees the strings of this module and puts every setting back to its
// factory value (tests and engine shut-down).
void ResetStyleCore();

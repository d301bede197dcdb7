// Animations of the current frame: zones, XY maps, contour levels, I, J or K
// planes, IJK blanking and streamtrace markers are stepped through a range,
// the frame is redrawn into the back buffer after each step and shown, and
// each picture can be appended to a movie file (a raster metafile of one
// image per step). Start and end numbers are zero-based; the animate
// actions subtract 1 from the user's numbers (InstallAnimationServices).
//
// One animation is one call: checks -> movie prepared -> buffered drawing
// -> steps (each: set, redraw, show, poll the interrupt, append) -> the work
// area refreshed and the settings that are restored put back.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>
#include <functional>

// A movie is asked for when Create is set; the name is used only then.
struct Movie_s {
  Boolean_t Create = false;
  const char *FileName = nullptr;
};

Boolean_t AnimateZones(int32_t StartZone, int32_t EndZone, int16_t Skip, const Movie_s &Movie);
Boolean_t AnimateXYMaps(int32_t StartMap, int32_t EndMap, int16_t Skip, const Movie_s &Movie);
// -1 for either level stands for the last level.
Boolean_t AnimateContourLevels(int32_t StartLevel, int32_t EndLevel, int16_t Skip,
                               const Movie_s &Movie);
Boolean_t AnimateIJKPlanes(char Plane, int32_t StartIndex, int32_t EndIndex, int16_t Skip,
                           const Movie_s &Movie);
// A box is I, J, K minimum fractions, then I, J, K maximum fractions.
Boolean_t AnimateIJKBlanking(const double (&StartBox)[6], const double (&EndBox)[6],
                             int32_t NumSteps, const Movie_s &Movie);
Boolean_t AnimateStreamtraces(int32_t StepsPerCycle, int32_t NumCycles, const Movie_s &Movie);

// Removes an old movie file (after the overwrite question). FALSE after a
// reported failure.
Boolean_t PrepareMovieFile(const char *FileName);
// Appends the current frame's picture to the movie. FALSE after a report.
Boolean_t AppendMovieFrame(const char *FileName);
// The active ordered volume zones (I, J and K maxima above 1); FALSE after
// "Must have at least one IJK zone to animate ..." for none.
Boolean_t CollectIJKZones(const char *OperationName, Set_pa *Zones);
// FALSE after "Invalid IJK Blanking Index Fractions".
Boolean_t CheckBlankingFractions(double Minimum, double Maximum);

// Where the stream animation takes the recommended delta time of the
// current frame: the streamtrace layer's RecommendedStreamDeltaTime unless
// another is installed (an empty one puts it back).
using StreamDeltaTimeProc = std::function<Boolean_t(double *DeltaTime)>;
StreamDeltaTimeProc InstallStreamDeltaTimeProc(StreamDeltaTimeProc Proc);

// Makes these the animate actions' service.
void InstallAnimationServices();

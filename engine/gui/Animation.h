// Animations of the current frame: zones, XY maps, contour levels, I, J or K
// planes, IJK blanking and streamtrace markers are stepped through a range,
// the frame is redrawn into the back buffer after each step and shown, and
// each picture can be appended to a movie file (a raster metafile of one
// image per step). Start and end numbers are zero-based; the animate
// actions subtract 1 from the user's numbers (InstallAnimationServices).
//
// One animation is one call: checks -> movie prepared -> buffered drawing
// -> steps (each: set, redraw, show, poll the interrupt, append) -> the work
// area refreshed, the movie put in place and the settings that are
// restored put back. The movie is written beside an old movie of its name
// and replaces it only when every image was written: a failed write (a
// full disk, a file-size limit) leaves the old movie as it was, and the
// animation returns FALSE after its report. An interrupted animation keeps
// the images drawn so far; one that drew none leaves the old movie.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>
#include <functional>

namespace os {
class ReplacementFile;
}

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

// Opens *Movie for the movie file FileName: the images go to a file beside
// an old movie of that name, which stays as it was until the movie is
// committed whole. Batch mode (no screen picture to record) and a
// directory are refused, and an existing file needs the overwrite
// question. FALSE after a reported failure (or a declined overwrite).
Boolean_t PrepareMovieFile(const char *FileName, os::ReplacementFile *Movie);
// Appends the current frame's picture to the open movie. FALSE after a
// report (the frame off the work area, a failed write).
Boolean_t AppendMovieFrame(os::ReplacementFile *Movie);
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

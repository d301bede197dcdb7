// The installed writers of the ATTACHTEXT and ATTACHGEOM commands that the
// annotation actions record.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/frame/Annotations.h"

#include <cstdio>
#include <functional>

// The writers of an ATTACHTEXT command line, and of an ATTACHGEOM command
// line with its RAWDATA block, to File; TRUE when written. The style
// writers provide them; until they are installed the stand-ins write
// nothing and succeed.
struct AttachCommandWriters_s {
  std::function<Boolean_t(const TextRecord_s *Text, FILE *File)> WriteAttachTextCommand;
  std::function<Boolean_t(const GeomRecord_s *Geom, FILE *File)> WriteAttachGeomCommand;
};
// Installs Writers (empty members get the stand-ins); the previous set.
AttachCommandWriters_s InstallAttachCommandWriters(AttachCommandWriters_s Writers);
// The installed writers (the stand-ins until some are installed).
const AttachCommandWriters_s &GetAttachCommandWriters();

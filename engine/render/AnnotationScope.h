// Which frames an annotation shows in: the frame that owns it, and, unless
// its scope is local, every frame of the same data set; one attached to a
// zone or map only while that zone or map is active. The annotation passes,
// the 3D sort and the hit tests share it.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Whether an annotation owned by the frame at FrameStackIndex shows in
// CurFrame.
Boolean_t FrameIncludesObject(Boolean_t AttachToZone, int16_t ZoneOrMap, int32_t Scope,
                              int32_t FrameStackIndex);

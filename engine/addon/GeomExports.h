// The geometry exports of the add-on interface: attributes (GeomExports.cpp)
// and creation, points and sizes (GeomExportsShape.cpp). They follow the text
// exports' rules (TextExports.h); this header holds what the two files share:
// the id check and the form checks every export makes first. The exports are
// declared in ZynAddOn.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/InputSpec.h"

#include <cstdint>

struct GeomRecord_s;

// The record of GID, after the check "GeomIsValid(GID)" with Explanation.
GeomRecord_s *CheckedGeom(const AddOnExportFrame &Frame, int32_t GID,
                          const char *Explanation = "Invalid geometry argument.");

// The form checks: a polyline (2D or 3D) with Explanation; a circle or an
// ellipse; exactly Form (a GeomForm_e), whose assertion text is given.
void RequirePolyline(const AddOnExportFrame &Frame, const GeomRecord_s *Geom,
                     const char *Explanation);
void RequireEllipse(const AddOnExportFrame &Frame, const GeomRecord_s *Geom);
void RequireForm(const AddOnExportFrame &Frame, const GeomRecord_s *Geom, int32_t Form,
                 const char *Assertion);
// The record of GID after both checks: valid, and exactly Form.
GeomRecord_s *CheckedGeomOfForm(const AddOnExportFrame &Frame, int32_t GID, int32_t Form,
                                const char *Assertion);

// The post-condition of the creators and the walk: 0 or a geometry of the
// current frame. Assertion names the result as the export does.
int32_t GeomResultId(const AddOnExportFrame &Frame, const GeomRecord_s *Geom,
                     const char *Assertion = "ResultID == ZYNUTILBADID || GeomIsValid(ResultID)");

// The limit records of a geometry's anchor (position) and of its sizes and
// point offsets (dimension), by coordinate system and axis.
const InputSpec *GeomPositionLimits(int32_t CoordSys, bool IsX);
const InputSpec *GeomOffsetLimits(int32_t CoordSys, bool IsX);

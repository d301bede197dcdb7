// The keyboard walk (KeyboardWalk.h) of the dialogs of the Data menu, on
// the example's 2D plot.
#include "KeyboardWalk.h"

namespace {

class KeyboardWalkDataDisplayTest : public keywalk::KeyboardWalkTest {};

// Extract > Discrete Points... and Points from Polyline... start mouse
// modes, not dialogs; Slice... and Iso-Surfaces... are walked on a 3D
// plot and Create Zone > Enter XY-Values... on an XY plot
// (KeyboardWalkModesDisplayTest.cpp). Extract > Points from Geometry... is
// enabled only while exactly one polyline is picked: a polyline is attached
// and picked (with the geometries) first, last of all since it stays
// picked.
TEST_F(KeyboardWalkDataDisplayTest, TheDataDialogsAreWorkedByKeys) {
  WalkAll({
      {"Data > Alter > Specify Equations...", {XK_d, XK_a, XK_e}},
      {"Data > Alter > Smooth...", {XK_d, XK_a, XK_s}},
      {"Data > Alter > Transform Polar Coordinates...", {XK_d, XK_a, XK_p}},
      {"Data > Alter > 2D Rotate...", {XK_d, XK_a, XK_r}},
      {"Data > Alter > Shift Cell-Centered Data...", {XK_d, XK_a, XK_c}},
      {"Data > Create Zone > 1D-Line...", {XK_d, XK_c, XK_l}},
      {"Data > Create Zone > Rectangular...", {XK_d, XK_c, XK_r}},
      {"Data > Create Zone > Circular...", {XK_d, XK_c, XK_c}},
      {"Data > Create Zone > Duplicate...", {XK_d, XK_c, XK_d}},
      {"Data > Create Zone > SubZone...", {XK_d, XK_c, XK_s}},
      {"Data > Create Zone > Mirror...", {XK_d, XK_c, XK_m}},
      {"Data > Extract > Streamtraces...",
       {XK_d, XK_e, XK_m},
       "",
       "$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1000 Y = 1000 }"},
      {"Data > Interpolate > Linear...", {XK_d, XK_i, XK_l}},
      {"Data > Interpolate > Inverse-Distance...", {XK_d, XK_i, XK_i}},
      {"Data > Interpolate > Kriging...", {XK_d, XK_i, XK_k}},
      {"Data > Dataset Info...", {XK_d, XK_d}},
      {"Data > Spreadsheet...", {XK_d, XK_s}},
      {"Data > Probe At...", {XK_d, XK_p}},
      {"Data > Triangulate...", {XK_d, XK_t}},
      // A triangulated zone is a finite-element one.
      {"Data > Extract > FE-Boundary...",
       {XK_d, XK_e, XK_f},
       "",
       "$!TRIANGULATE SOURCEZONES = [1]"},
      {"Data > Delete Zone...", {XK_d, XK_z}},
      // The plot's own geometries are deleted first: one polyline picked.
      {"Data > Extract > Points from Geometry...",
       {XK_d, XK_e, XK_g},
       "",
       "$!PICK ADDALL SELECTGEOMS = YES\n$!PICK CLEAR\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = LINESEGS XYZPOS { X = 20 Y = 50 }\n"
       "RAWDATA\n1\n3\n0 0\n25 10\n50 0\n"
       "$!PICK ADDALL SELECTGEOMS = YES"},
  });
}

} // namespace

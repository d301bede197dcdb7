// The data-operation and animation exports on a started engine: their
// checks with the texts an add-on sees, the slice settings a slice leaves
// behind, and extraction to the file the call names.
#include "StartedEngineFixture.h"
#include "TestSupport.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace data_op_exports_test {
namespace {

using testsupport::ReadFile;

// A unit square, or a unit cube drawn as a volume, of points; drawn once,
// which chooses the axis variables.
constexpr const char *TwoDZone = "$!CREATERECTANGULARZONE IMAX=3 JMAX=3 KMAX=1\n"
                                 "$!FRAMEMODE = TWOD\n"
                                 "$!REDRAWALL\n";
constexpr const char *ThreeDZone = "$!CREATERECTANGULARZONE IMAX=3 JMAX=3 KMAX=3\n"
                                   "$!FRAMEMODE = THREED\n"
                                   "$!FIELD [1] IJKMODE { CELLTYPE = VOLUME }\n"
                                   "$!REDRAWALL\n";

const double LineX[2] = {0.1, 0.9};
const double LineY[2] = {0.5, 0.5};
const double LineZ[2] = {0.0, 0.0};

using DataOpExportsTest = StartedEngineTest;
using DataOpExportsDeathTest = StartedEngineTest;

TEST_F(DataOpExportsDeathTest, BadArgumentsEndTheProcessWithTheirCheck) {
  StartOn(TwoDZone);
  ASSERT_NE(CurFrame->DataSet, nullptr);
  ASSERT_EQ(CurFrame->FrameMode, Frame_TwoD);
  ExpectEachStops({
      {"mirror Z in 2D", [] { ZynUtilCreateMirrorZones(nullptr, 'Z'); },
       "Explanation: Invalid axis variable argument."},
      {"mirror lower-case x", [] { ZynUtilCreateMirrorZones(nullptr, 'x'); },
       "Explanation: Invalid axis variable argument."},
      {"slice in 2D", [] { ZynUtilCreateSliceZone(0, 0, 0, 0, 0, 1); },
       "Explanation: Frame mode must be 3D\n"},
      {"boundary of an ordered zone", [] { ZynUtilCreateFEBoundary(1, 0); },
       "Explanation: Invalid zone type."},
      {"exponent 151", [] { ZynUtilInverseDistInterpolation(nullptr, 1, nullptr, 151.0, 0, 0, 8); },
       "Assertion: 0 <= InvDistExponent && InvDistExponent <= 150"},
      // Beyond the limit the macro commands and the dialog apply.
      {"minimum radius 1e200",
       [] { ZynUtilInverseDistInterpolation(nullptr, 1, nullptr, 3.5, 1e200, 0, 8); },
       "Explanation: Invalid minimum radius argument."},
      {"keep factor 0.6", [] { ZynUtilTriangulate(nullptr, 0, nullptr, 0, nullptr, 0.6); },
       "Explanation: Invalid keep factor argument"},
      {"distance without a file",
       [] { ZynUtilExtractFromPolyline(LineX, LineY, LineZ, 2, 0, 0, 1, 5, 0, nullptr); },
       "Explanation: IncludeDistanceVariable only available if extracting to file."},
      {"no points along the line", [] { ZynUtilExtractFromGeom(0, 0, 0, 0, nullptr); },
       "Explanation: Invalid point number argument."},
      // The name this call extracts to is checked, not the last one's.
      {"polyline to an unnamed file",
       [] { ZynUtilExtractFromPolyline(LineX, LineY, LineZ, 2, 0, 1, 0, 0, 1, ""); },
       "Assertion: IMPLICATION(ExtractToFile, (VALID_REF(ExtractFName) && "
       "strlen(ExtractFName) != 0))"},
      {"geometry to no file", [] { ZynUtilExtractFromGeom(1, 0, 0, 1, nullptr); },
       "Explanation: Invalid file name argument."},
      {"krig range 2", [] { ZynUtilKrig(nullptr, 1, nullptr, 2.0, 0, 0, 0, 8); },
       "Explanation: Invalid range argument."},
      {"blanking backwards",
       [] { ZynUtilAnimateIJKBlanking(0.5, 0, 0, 1, 1, 1, 0.4, 0, 0, 1, 1, 1, 5, 0, nullptr); },
       "Explanation: Invalid start or end fraction\n"},
      {"movie without a name", [] { ZynUtilAnimateZones(1, 1, 1, 1, ""); },
       "Explanation: Invalid file name argument."},
      {"lower-case plane", [] { ZynUtilAnimateIJKPlanes('i', 1, 2, 1, 0, nullptr); },
       "Explanation: Invalid plane argument."},
      {"delay 0", [] { ZynUtilDelay(0); }, "Explanation: Invalid Seconds argument\n"},
  });
}

TEST_F(DataOpExportsDeathTest, SliceRefusesAZeroNormal) {
  StartOn(ThreeDZone);
  ExpectEachStops({{"zero normal", [] { ZynUtilCreateSliceZone(0.5, 0.5, 0.5, 0, 0, 0); },
                    "Explanation: Invalid Normal."}});
}

// The slice is made with the frame's own settings, which keep the values.
TEST_F(DataOpExportsTest, SliceLeavesTheFramesSliceSettingsSet) {
  StartOn(ThreeDZone);
  const int32_t zones = CurFrame->DataSet->NumZones;
  EXPECT_TRUE(ZynUtilCreateSliceZone(0.5, 0.25, 0.75, 0, 0, 2)) << testing::PrintToString(Errors());
  EXPECT_EQ(CurFrame->DataSet->NumZones, zones + 1);
  const auto &slice = CurFrame->GlobalThreeD.Slice;
  EXPECT_DOUBLE_EQ(slice.Origin.X, 0.5);
  EXPECT_DOUBLE_EQ(slice.Origin.Y, 0.25);
  EXPECT_DOUBLE_EQ(slice.Origin.Z, 0.75);
  EXPECT_DOUBLE_EQ(slice.Normal.X, 0);
  EXPECT_DOUBLE_EQ(slice.Normal.Z, 2);
}

// The first extraction of a session goes to the file it names.
TEST_F(DataOpExportsTest, FirstPolylineExtractionWritesItsNamedFile) {
  StartOn(TwoDZone);
  EXPECT_TRUE(ZynUtilExtractFromPolyline(LineX, LineY, LineZ, 2, 1, 0, 1, 5, 1, "line.dat"))
      << testing::PrintToString(Errors());
  const std::string written = ReadFile((Root / "line.dat").string());
  EXPECT_NE(written.find("ZONE"), std::string::npos) << written;
  EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace data_op_exports_test

// The generated round trip of the zone and frame records.
//
// Zones: every row of the zone header's range table
// (engine/datawriter/ZoneHeaderRanges.h) gets its edges and values drawn
// from the whole range of its type (a seed per run), and each goes through
// every road that makes a zone header: the ASCII and the binary data-file
// readers, the add-on data-file writer (ZynUtilZynIni/Zne/Dat/Nod/End), the
// zone creators ($!CREATERECTANGULARZONE, $!CREATECIRCULARZONE,
// $!CREATESIMPLEXYZONE and their add-on calls; the simple XY creator takes
// a count of points, a line in I, and its values). A road takes a header within the table as it is and
// refuses one outside it, with a message and nothing changed (the binary
// reader may instead bring it into range with a warning naming the field,
// as it reads older files; the add-on writer's refusal is its -1). What was
// taken is written by every writer (layout, binary and ASCII data file) and
// read back whole: the same titles, sizes, types and values.
//
// Not swept yet (rows to come, each with its roads): a zone's colour (the
// ASCII reader's C=, the binary reader's colour field), its shared
// variables (the ASCII reader's D=, the add-on writer's share list) and
// its value types (the ASCII reader's DT=, the binary reader's types).
//
// Frames: every field of a frame's record that a macro sets ($!FRAMELAYOUT,
// $!FRAMENAME, $!FRAMEMODE) gets its edges and drawn values through the
// macro and the add-on setters; what was taken is written by the layout and
// reads back the same.
//
// The engine is started once for the whole sweep.
#include "ZoneFrameFieldRecords.h"
#include "StartedWorkArea.h"

#include "engine/action/MacroQuote.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/datawriter/ZoneHeaderRanges.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/ValueRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zoneframefieldsweep {

using redrawtable::StartedWorkArea;
using namespace zoneheaderrecords;

constexpr uint64_t Seeds[] = {20261218, 7};
constexpr int DrawsPerRow = 6;
enum class ZoneRoad { Ascii, Binary, AddOn, RectangleMacro, RectangleAddOn, CircleMacro,
                      CircleAddOn, SimpleXYMacro, SimpleXYAddOn };
constexpr ZoneRoad ZoneRoads[] = {ZoneRoad::Ascii,          ZoneRoad::Binary,
                                  ZoneRoad::AddOn,          ZoneRoad::RectangleMacro,
                                  ZoneRoad::RectangleAddOn, ZoneRoad::CircleMacro,
                                  ZoneRoad::CircleAddOn,    ZoneRoad::SimpleXYMacro,
                                  ZoneRoad::SimpleXYAddOn};
const char *NameOf(ZoneRoad R) {
  switch (R) {
  case ZoneRoad::Ascii:
    return "ASCII data file";
  case ZoneRoad::Binary:
    return "binary data file";
  case ZoneRoad::AddOn:
    return "add-on writer";
  case ZoneRoad::RectangleMacro:
    return "$!CREATERECTANGULARZONE";
  case ZoneRoad::RectangleAddOn:
    return "ZynUtilCreateRectangularZone";
  case ZoneRoad::CircleMacro:
    return "$!CREATECIRCULARZONE";
  case ZoneRoad::CircleAddOn:
    return "ZynUtilCreateCircularZone";
  case ZoneRoad::SimpleXYMacro:
    return "$!CREATESIMPLEXYZONE";
  default:
    return "ZynUtilCreateSimpleXYZone";
  }
}
bool IsCreator(ZoneRoad R) {
  return R != ZoneRoad::Ascii && R != ZoneRoad::Binary && R != ZoneRoad::AddOn;
}
bool IsCircle(ZoneRoad R) {
  return R == ZoneRoad::CircleMacro || R == ZoneRoad::CircleAddOn;
}
bool IsSimpleXY(ZoneRoad R) {
  return R == ZoneRoad::SimpleXYMacro || R == ZoneRoad::SimpleXYAddOn;
}

// The add-on writer's file of the header and data; its answer (the first
// call that refused, 0 when all took it).
int32_t AddOnZoneFile(const std::string &Path, const Header &H, const ZoneData &D,
                      bool *HeaderTaken) {
  static constexpr const char *Formats[] = {"BLOCK", "POINT", "FEBLOCK", "FEPOINT"};
  int32_t debug = 0, isDouble = 0;
  ZynUtilLockOn();
  int32_t result = ZynUtilZynIni(const_cast<char *>("sweep"), const_cast<char *>("X Y"),
                                 const_cast<char *>(Path.c_str()), nullptr, &debug, &isDouble);
  int32_t i = H.I, j = H.J, k = H.K;
  const std::string format =
      H.Format >= 0 && H.Format <= 3 ? Formats[H.Format] : std::to_string(H.Format);
  *HeaderTaken = result == 0 && ZynUtilZynZne(const_cast<char *>(H.Title.c_str()), &i, &j, &k,
                                              const_cast<char *>(format.c_str()), nullptr) == 0;
  if (!*HeaderTaken)
    result = -1;
  if (*HeaderTaken && H.Small()) {
    // Point packing is written value after value, as the writer takes it.
    int32_t n = int32_t(D.X.size());
    result = ZynUtilZynDat(&n, const_cast<float *>(D.X.data()), &isDouble);
    if (result == 0)
      result = ZynUtilZynDat(&n, const_cast<float *>(D.Y.data()), &isDouble);
    if (result == 0 && H.FiniteElement())
      result = ZynUtilZynNod(const_cast<int32_t *>(D.Nodes.data()));
  }
  const int32_t ended = ZynUtilZynEnd();
  ZynUtilLockOff();
  return result != 0 ? result : ended;
}


// ---- Frames ----------------------------------------------------------------------------

// A field of the frame's record as $!FRAMELAYOUT, $!FRAMENAME and
// $!FRAMEMODE set it: the option path, the range of a real (in stored
// units, the macro showing it times Scale) or, for an integer or
// enumerated field, the keyword whose words the macro uses.
struct FrameRow {
  const char *Name;
  const char *P2, *P3; // under the major; NULL when the major sets the field
  const char *Major;
  bool Real;
  double Min, Max, Scale;
  const char *WordsOf; // the keyword of the field's words; NULL: a flag
};
// The frame's record, every field, for comparing.
struct HeldFrame {
  double X1, Y1, X2, Y2, Thickness;
  int32_t Border, Header, Transparent, Background, HeaderColor, Font, Mode;
  std::string Name;
  bool operator==(const HeldFrame &) const = default;
};
HeldFrame HeldFrameRecord() {
  const FrameLayout_s &l = CurFrame->FrameLayout;
  return {l.Position.X1, l.Position.Y1,  l.Position.X2,  l.Position.Y2,    l.BorderThickness,
          l.ShowBorder,  l.ShowHeader,   l.IsTransparent, l.BackgroundColor, l.HeaderColor,
          l.HeaderFont,  int32_t(CurFrame->FrameMode), CurFrame->Name ? CurFrame->Name : ""};
}
std::string Describe(const HeldFrame &F) {
  return "frame at " + Number(F.X1) + " " + Number(F.Y1) + " " + Number(F.X2) + " " +
         Number(F.Y2) + " border " + std::to_string(F.Border) + " " + Number(F.Thickness) +
         " header " + std::to_string(F.Header) + " colour " + std::to_string(F.HeaderColor) +
         " font " + std::to_string(F.Font) + " transparent " + std::to_string(F.Transparent) +
         " background " + std::to_string(F.Background) + " mode " + std::to_string(F.Mode) +
         " name \"" + F.Name + "\"";
}

std::vector<FrameRow> FrameRows() {
  const double thicknessScale = LineThicknessRange.Scale;
  return {
      {"frame X", "XYPOS", "X", "FRAMELAYOUT", true, -FramePositionLimit, FramePositionLimit, 1,
       nullptr},
      {"frame Y", "XYPOS", "Y", "FRAMELAYOUT", true, -FramePositionLimit, FramePositionLimit, 1,
       nullptr},
      {"frame width", "WIDTH", nullptr, "FRAMELAYOUT", true, LeastFrameSize, GreatestFrameSize, 1,
       nullptr},
      {"frame height", "HEIGHT", nullptr, "FRAMELAYOUT", true, LeastFrameSize, GreatestFrameSize,
       1, nullptr},
      {"border thickness", "BORDERTHICKNESS", nullptr, "FRAMELAYOUT", true,
       LineThicknessRange.Min, LineThicknessRange.Max, thicknessScale, nullptr},
      {"show border", "SHOWBORDER", nullptr, "FRAMELAYOUT", false, 0, 1, 1, nullptr},
      {"show header", "SHOWHEADER", nullptr, "FRAMELAYOUT", false, 0, 1, 1, nullptr},
      {"transparent", "ISTRANSPARENT", nullptr, "FRAMELAYOUT", false, 0, 1, 1, nullptr},
      {"background colour", "BACKGROUNDCOLOR", nullptr, "FRAMELAYOUT", false, 0, 0, 1, "COLOR"},
      {"header colour", "HEADERCOLOR", nullptr, "FRAMELAYOUT", false, 0, 0, 1, "COLOR"},
      {"header font", "HEADERFONT", nullptr, "FRAMELAYOUT", false, 0, 0, 1, "FONT"},
      {"frame mode", nullptr, nullptr, "FRAMEMODE", false, 0, 0, 1, "FRAMEMODE"},
  };
}

// The macro's word of an integer of a field with words; the number when
// it has none.
std::string WordOf(const FrameRow &Row, int32_t Value) {
  if (!Row.WordsOf)
    return Value == 0 ? "NO" : Value == 1 ? "YES" : std::to_string(Value);
  MacroKeywordKind_e kind;
  int32_t number = -1;
  const char *word = nullptr;
  if (LookUpMacroKeyword(Row.WordsOf, &kind, &number) && EnumValueToString(Value, number, &word))
    return word;
  return std::to_string(Value);
}

enum class FrameRoad { Macro, AddOn };

class ZoneFrameFieldSweep : public StartedWorkArea {
protected:
  std::string File(const std::string &Name) const { return (Root / Name).string(); }

  bool Ran(const std::string &Text) {
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    return Action_RunMacro((Root / "step.mcr").string().c_str());
  }

  // The header as a road makes it: the creators make their own titles and
  // give every zone two or three coordinate variables.
  void PutZone(ZoneRoad R, const ZoneHeaderRange &Row, const Header &H, double Value,
               int *Puts) {
    // A longer title is cut on every road (KeptTitle).
    const bool within = ZoneHeaderValid(H.Format, H.I, H.J, H.K);
    const ZoneData data = DataOf(H.Small() ? H : Header{}, Value);
    const bool filled = H.Small();
    if (IsCreator(R) && (Row.Field == ZF::Format || H.FiniteElement() ||
                         Row.Field == ZF::TitleLength))
      return; // the creators make ordered zones and title them themselves
    if (IsSimpleXY(R) && (H.J != 1 || H.K != 1))
      return; // the simple XY creator makes a line in I
    // The add-on creators' preconditions stop the program on sizes they
    // do not take (an add-on's programming error): they are given the
    // sizes their preconditions allow.
    const bool preconditions =
        R == ZoneRoad::RectangleAddOn
            ? H.I >= 1 && H.J >= 1 && H.K >= 1 && (H.I != 1 || H.J == 1) && (H.J != 1 || H.K == 1)
        : R == ZoneRoad::SimpleXYAddOn ? H.I >= 1 && filled // its arrays hold the points
            : R != ZoneRoad::CircleAddOn || (H.I > 1 && H.J > 1 && H.K >= 1);
    if (!preconditions)
      return;
    if (R != ZoneRoad::AddOn && within && !filled)
      return; // only the add-on writer answers on the header alone
    ++*Puts;
    Play("$!NEWLAYOUT\n");
    const std::vector<HeldZone> before = HeldZones();
    const size_t boxes = BoxTexts().size();
    bool ran = false;
    const std::string i = std::to_string(H.I), j = std::to_string(H.J), k = std::to_string(H.K);
    switch (R) {
    case ZoneRoad::Ascii:
      WriteText(Root / "zone.dat", AsciiFile(H, data));
      ran = Ran("$!READDATASET '\"zone.dat\"'\n");
      break;
    case ZoneRoad::Binary:
    case ZoneRoad::AddOn: {
      bool headerTaken = false;
      const int32_t wrote = AddOnZoneFile(File("zone.plt"), H, data, &headerTaken);
      if (R == ZoneRoad::AddOn) {
        EXPECT_EQ(headerTaken, within)
            << NameOf(R) << ", " << Row.Name << " " << Value << ": " << i << "x" << j << "x" << k
            << " format " << H.Format << " title of " << H.Title.size();
        if (!filled || wrote != 0)
          return;
        ran = Ran("$!READDATASET '\"zone.plt\"'\n");
      } else {
        // The binary reader is given the header the add-on writer may
        // refuse: a file of as many points in I is changed to it. A header
        // outside the table is refused before its data: it is put, format
        // and sizes, in a file of a line of IMax x JMax x KMax points (two
        // when that is not a small number of points).
        Header line = H;
        ZoneData lineData = data;
        if (within) {
          if (H.FiniteElement() || !filled || H.Points() < 1)
            return; // a finite-element header is followed by its node map
          line.I = int32_t(H.Points()), line.J = 1, line.K = 1;
        } else {
          line.Format = 0, line.J = 1, line.K = 1;
          const int64_t points = int64_t(H.I) * H.J * H.K;
          line.I = points >= 1 && points <= MostPointsFilled ? int32_t(points) : 2;
          lineData = DataOf(line, Value);
        }
        if (AddOnZoneFile(File("line.plt"), line, lineData, &headerTaken) != 0)
          return;
        std::ifstream in(File("line.plt"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const float marker = 299;
        char m[4];
        std::memcpy(m, &marker, 4);
        // After the marker: the title (an int32 a character and 0), the
        // format, the colour, then IMax, JMax and KMax.
        const size_t at = bytes.find(std::string(m, 4), 12);
        ASSERT_NE(at, std::string::npos);
        const size_t sizes = at + 4 + 4 * (H.Title.size() + 1) + 8;
        const int32_t ijk[3] = {H.I, H.J, H.K};
        std::memcpy(&bytes[sizes], ijk, sizeof ijk);
        std::memcpy(&bytes[sizes - 8], &H.Format, sizeof H.Format);
        WriteText(Root / "zone.plt", bytes);
        ran = Ran("$!READDATASET '\"zone.plt\"'\n");
      }
      break;
    }
    case ZoneRoad::RectangleMacro:
      ran = Ran("$!CREATERECTANGULARZONE IMAX = " + i + " JMAX = " + j + " KMAX = " + k +
                " X1 = 0 Y1 = 0 Z1 = 0 X2 = 1 Y2 = 1 Z2 = 1\n");
      break;
    case ZoneRoad::RectangleAddOn:
      ZynUtilLockOn();
      ran = ZynUtilCreateRectangularZone(H.I, H.J, H.K, 0, 0, 0, 1, 1, 1, 1);
      ZynUtilLockOff();
      break;
    case ZoneRoad::CircleMacro:
      ran = Ran("$!CREATECIRCULARZONE IMAX = " + i + " JMAX = " + j + " KMAX = " + k +
                " X = 0 Y = 0 RADIUS = 1 Z1 = 0 Z2 = 1\n");
      break;
    case ZoneRoad::CircleAddOn:
      ZynUtilLockOn();
      ran = ZynUtilCreateCircularZone(H.I, H.J, H.K, 0, 0, 1, 0, 1, 1);
      ZynUtilLockOff();
      break;
    case ZoneRoad::SimpleXYMacro:
    case ZoneRoad::SimpleXYAddOn: {
      // The first X is the value as it is given, not as a float keeps it.
      std::vector<double> x(data.X.begin(), data.X.end()), y(data.Y.begin(), data.Y.end());
      if (!x.empty())
        x[0] = Value;
      if (R == ZoneRoad::SimpleXYMacro) {
        std::string text = "$!CREATESIMPLEXYZONE\n  RAWDATA\n" + i + "\n";
        for (size_t p = 0; p < x.size(); ++p)
          text += Number(x[p]) + " " + Number(y[p]) + "\n";
        ran = Ran(text);
      } else {
        ZynUtilLockOn();
        ran = ZynUtilCreateSimpleXYZone(H.I, x.data(), y.data(), FieldDataType_Float);
        ZynUtilLockOff();
      }
      break;
    }
    }
    const std::vector<HeldZone> after = HeldZones();
    const std::string what = std::string(NameOf(R)) + ", " + Row.Name + " " + Number(Value) +
                             ": " + i + "x" + j + "x" + k + " format " +
                             std::to_string(H.Format) + " title of " +
                             std::to_string(H.Title.size());
    // The ASCII language has no line in J or K nor surface in I and K.
    int32_t shaped[3] = {H.I, H.J, H.K};
    const bool asciiForm = H.FiniteElement() || !ShapeForAsciiZone(shaped);
    // A circle needs two points in I and J; the rectangle, as the ASCII
    // language, a line in I and a surface in I and J.
    // The simple XY creator takes a value a float variable keeps.
    const bool creatorTakes =
        within && H.Format == 0 &&
        (IsCircle(R)     ? H.I >= 2 && H.J >= 2
         : IsSimpleXY(R) ? IsStorableFieldValue(Value, FieldDataType_Float)
                         : asciiForm);
    // The ASCII language has no number for a value that is not finite (the
    // file says the single-precision value it is given).
    const bool asciiNumber = std::isfinite(float(Value));
    const bool takes = IsCreator(R) ? creatorTakes
                                    : within && (R != ZoneRoad::Ascii || (asciiForm && asciiNumber));
    if (!ran || after == before) {
      EXPECT_FALSE(takes) << what << " refused: " << LastBox();
      if (R != ZoneRoad::RectangleAddOn && R != ZoneRoad::CircleAddOn &&
          R != ZoneRoad::SimpleXYAddOn) {
        EXPECT_GT(BoxTexts().size(), boxes) << what << " refused without a word";
      }
      EXPECT_EQ(after, before) << what << " refused but changed the data";
      return;
    }
    ASSERT_EQ(after.size(), 1u) << what;
    const HeldZone &zone = after[0];
    EXPECT_TRUE(takes) << what << " taken: " << Describe(after);
    // The first X as a single-precision variable keeps it: a value beyond
    // what it keeps is refused by the add-on writer and brought to the
    // bound by the ASCII reader.
    if ((!IsCreator(R) || IsSimpleXY(R)) && !zone.Values.empty() && !zone.Values[0].empty()) {
      const double first = zone.Values[0][0];
      EXPECT_TRUE(IsStorableFieldValue(first, FieldDataType_Float)) << what << " holds " << first;
      const double given = std::fabs(Value) < SingleFieldValueTiny ? 0.0 : double(float(Value));
      const double kept =
          double(float(std::fmax(-SingleFieldValueBound, std::fmin(SingleFieldValueBound, given))));
      if (!std::isnan(Value))
        EXPECT_EQ(first, R == ZoneRoad::Ascii ? kept : given) << what;
    }
    if (!IsCreator(R)) {
      EXPECT_EQ(zone.Title, KeptTitle(H.Title)) << what;
      EXPECT_EQ(zone.I, H.I) << what;
      EXPECT_EQ(zone.J, H.J) << what;
      EXPECT_EQ(zone.Type, H.FiniteElement() ? H.K + 1 : 0) << what;
    } else {
      EXPECT_EQ(zone.I, H.I) << what;
      EXPECT_EQ(zone.J, H.J) << what;
      EXPECT_EQ(zone.K, H.K) << what;
    }
    if (within)
      ZoneRoundTrip(what);
  }


  // Puts Value into Row's field through Road: taken as it is (a real
  // within its range, what the roads agree on for an integer) or refused
  // with a message and nothing changed; what was taken, the layout and the
  // stylesheet write and read back the same.
  bool PutFrame(FrameRoad R, const FrameRow &Row, double Value, std::string Name, int *Puts) {
    ++*Puts;
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
    const HeldFrame before = HeldFrameRecord();
    const size_t boxes = BoxTexts().size();
    const bool isName = Row.P2 == nullptr && std::string(Row.Major) == "FRAMENAME";
    std::string what = std::string(R == FrameRoad::Macro ? "macro" : "add-on") + ", " + Row.Name +
                       " " + (isName ? "\"" + Name + "\"" : Number(Value));
    bool ran = false;
    if (R == FrameRoad::Macro) {
      std::string value;
      if (isName) {
        AppendMacroQuoted(value, Name.c_str(), '"', MacroLineFeeds::Escape);
      } else {
        value = Row.Real ? Number(Value * Row.Scale) : WordOf(Row, int32_t(Value));
      }
      std::string path = std::string("$!") + Row.Major;
      if (Row.P3)
        path += std::string(" ") + Row.P2 + " {" + Row.P3 + " = " + value + "}";
      else if (Row.P2)
        path += std::string(" ") + Row.P2 + " = " + value;
      else
        path += " = " + value;
      ran = Ran(path + "\n");
    } else {
      ZynUtilLockOn();
      int32_t result;
      if (isName)
        result = ZynUtilFrameSetName(Name.c_str());
      else if (!Row.P2)
        result = ZynUtilFrameSetMode(int32_t(Value));
      else
        result = ZynUtilStyleSetLowLevel(0, Row.Real ? Value * Row.Scale : 0,
                                         Row.Real ? 0 : ArbParam_t(Value), 0, 0, Row.Major,
                                         Row.P2, Row.P3, nullptr, nullptr, nullptr, true);
      ZynUtilLockOff();
      ran = result <= 1;
    }
    const HeldFrame after = HeldFrameRecord();
    if (!ran || after == before) {
      if (R == FrameRoad::Macro && !(after == before))
        ADD_FAILURE() << what << " refused but changed the frame";
      if (!ran && R == FrameRoad::Macro)
        EXPECT_GT(BoxTexts().size(), boxes) << what << " refused without a word";
      if (Row.Real)
        EXPECT_FALSE(Value >= Row.Min && Value <= Row.Max && ran == false &&
                     Row.P3 == nullptr && Row.P2 && std::string(Row.P2) == "BORDERTHICKNESS")
            << what << " refused: " << LastBox();
      return false;
    }
    if (Row.Real && Row.P2 && std::string(Row.P2) == "BORDERTHICKNESS")
      EXPECT_TRUE(Value >= Row.Min && Value <= Row.Max) << what << " taken";
    if (isName)
      EXPECT_EQ(after.Name, Name) << what;
    // Every writer of the frame's record reads it back the same.
    static constexpr redrawtable::AnnotationWriter Writers[] = {
        {"layout", "$!SAVELAYOUT \"frame.lay\"\n", "$!OPENLAYOUT \"frame.lay\"\n"},
    };
    for (const auto &w : Writers) {
      EXPECT_TRUE(Runs(w.Write)) << what << ", " << w.Name << ": " << LastBox();
      EXPECT_TRUE(Runs(w.Read)) << what << ", " << w.Name << ": " << LastBox();
      EXPECT_EQ(Describe(HeldFrameRecord()), Describe(after)) << what << ", " << w.Name;
    }
    if (!isName && Row.P2) {
      // A stylesheet carries the frame's layout; read into a new frame.
      Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
      EXPECT_TRUE(Runs("$!OPENLAYOUT \"frame.lay\"\n$!WRITESTYLESHEET \"frame.sty\"\n"
                       "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n"
                       "$!READSTYLESHEET \"frame.sty\"\n"))
          << what << ", stylesheet: " << LastBox();
      // A stylesheet leaves the frame's place, size and name to the frame
      // it is read into.
      HeldFrame read = HeldFrameRecord(), held = after;
      read.Name = held.Name = "";
      read.X1 = held.X1 = read.Y1 = held.Y1 = read.X2 = held.X2 = read.Y2 = held.Y2 = 0;
      EXPECT_EQ(Describe(read), Describe(held)) << what << ", stylesheet";
    }
    return true;
  }

  // Every writer writes the data set and reads it back the same.
  void ZoneRoundTrip(const std::string &What) {
    const std::vector<HeldZone> held = HeldZones();
    struct Writer {
      const char *Name, *Write, *Read;
    };
    // The binary file first, then the layout of the data set read from it
    // (a layout names the file its data set came from).
    static constexpr Writer Writers[] = {
        {"binary data file", "$!WRITEDATASET \"rt.plt\" BINARY = YES\n",
         "$!NEWLAYOUT\n$!READDATASET '\"rt.plt\"'\n"},
        {"layout", "$!SAVELAYOUT \"rt.lay\"\n", "$!OPENLAYOUT \"rt.lay\"\n"},
        {"ASCII data file", "$!WRITEDATASET \"rt.dat\" BINARY = NO\n",
         "$!NEWLAYOUT\n$!READDATASET '\"rt.dat\"'\n"},
        {"ASCII data file, point format",
         "$!WRITEDATASET \"rtp.dat\" BINARY = NO USEPOINTFORMAT = YES\n",
         "$!NEWLAYOUT\n$!READDATASET '\"rtp.dat\"'\n"},
    };
    for (const Writer &w : Writers) {
      EXPECT_TRUE(Runs(w.Write)) << What << ", " << w.Name << ": " << LastBox();
      EXPECT_TRUE(Runs(w.Read)) << What << ", " << w.Name << ": " << LastBox();
      // An ASCII file gives a line in J or K, a surface in I and K, in its
      // first indices (ShapeForAsciiZone): the same points in the same order.
      std::vector<HeldZone> expected = held;
      if (std::string(w.Name).find("ASCII") != std::string::npos)
        for (HeldZone &z : expected)
          if (z.Type == 0 && z.I > 0) {
            int32_t sizes[3] = {z.I, z.J, z.K};
            ShapeForAsciiZone(sizes);
            z.I = sizes[0], z.J = sizes[1], z.K = sizes[2];
          }
      EXPECT_EQ(Describe(HeldZones()), Describe(expected)) << What << ", " << w.Name;
    }
  }
};

TEST_F(ZoneFrameFieldSweep, EveryZoneHeaderFieldOnEveryRoadTakenAsItIsOrRefusedAndReadBack) {
  for (uint64_t seed : Seeds) {
    std::mt19937_64 random(seed);
    int values = 0, puts = 0;
    for (const ZoneHeaderRange *row : z::All) {
      std::vector<int64_t> draws = {row->Min,     row->Max,     row->Min - 1, row->Max + 1, 0,
                                    -1,           1,            INT32_MIN,    INT32_MAX};
      for (int n = 0; n < DrawsPerRow; ++n) {
        const int kind = std::uniform_int_distribution<int>(0, 2)(random);
        if (kind == 0)
          draws.push_back(std::uniform_int_distribution<int64_t>(row->Min, std::min<int64_t>(row->Max, row->Min + 70))(random));
        else if (kind == 1)
          draws.push_back(std::uniform_int_distribution<int64_t>(row->Max - 3, row->Max + 3)(random));
        else
          draws.push_back(std::uniform_int_distribution<int64_t>(INT32_MIN, INT32_MAX)(random));
      }
      for (int64_t value : draws) {
        if (value < INT32_MIN || value > INT32_MAX)
          continue;
        ++values;
        Header h = HeaderFor(*row, value);
        if (row->Field == ZF::TitleLength) {
          // A length below 0 has no title; one a few beyond the longest
          // stands for every longer one.
          if (value < 0 || value > row->Max + 3)
            continue;
          h.Title = TitleOf(value, random);
        }
        for (ZoneRoad road : ZoneRoads) {
          PutZone(road, *row, h, 0.5, &puts);
          if (HasFatalFailure())
            return;
        }
      }
    }
    // A zone's values: the edges of what a single-precision variable keeps
    // and values drawn from the whole range of a double, as the first X of
    // a zone of 2 x 2 points.
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> fieldValues = {0, -0.0, std::numeric_limits<double>::denorm_min(), 1e-40,
                                       SingleFieldValueBound, -SingleFieldValueBound,
                                       std::nextafter(SingleFieldValueBound, inf), 1e37, 3.4e38,
                                       1e150, std::numeric_limits<double>::quiet_NaN(), inf, -inf};
    for (int n = 0; n < DrawsPerRow; ++n)
      fieldValues.push_back((random() % 2 ? -1 : 1) *
                            std::ldexp(1.0, std::uniform_int_distribution<int>(-160, 160)(random)));
    Header xyLine;
    xyLine.J = 1;
    for (double value : fieldValues) {
      ++values;
      for (ZoneRoad road : {ZoneRoad::Ascii, ZoneRoad::AddOn})
        PutZone(road, z::TitleLength, Header{}, value, &puts);
      for (ZoneRoad road : {ZoneRoad::SimpleXYMacro, ZoneRoad::SimpleXYAddOn})
        PutZone(road, z::IMax, xyLine, value, &puts);
    }
    std::cout << "seed " << seed << ": " << values << " zone headers and values, " << puts
              << " puts\n";
  }
}


TEST_F(ZoneFrameFieldSweep, EveryFrameFieldByMacroAndAddOnTakenAsItIsOrRefusedAndReadBack) {
  std::vector<FrameRow> rows = FrameRows();
  rows.push_back({"frame name", nullptr, nullptr, "FRAMENAME", false, 0, 0, 1, nullptr});
  for (uint64_t seed : Seeds) {
    std::mt19937_64 random(seed);
    int values = 0, puts = 0;
    for (const FrameRow &row : rows) {
      const bool isName = std::string(row.Major) == "FRAMENAME";
      std::vector<double> draws;
      if (row.Real) {
        const double inf = std::numeric_limits<double>::infinity();
        draws = {row.Min, row.Max, std::nextafter(row.Min, -inf), std::nextafter(row.Max, inf),
                 0, -0.0, std::numeric_limits<double>::denorm_min(), 1e36, 1e37, 3.4e38, 1e150,
                 -1e150, std::numeric_limits<double>::quiet_NaN(), inf, -inf};
        for (int n = 0; n < DrawsPerRow; ++n)
          draws.push_back(std::uniform_real_distribution<double>(row.Min, row.Max)(random));
      } else {
        draws = {0, 1, 2, 3, 4, 15, 16, -1, double(INT32_MIN), double(INT32_MAX)};
        for (int n = 0; n < DrawsPerRow; ++n)
          draws.push_back(double(std::uniform_int_distribution<int32_t>(-20, 40)(random)));
      }
      for (double value : draws) {
        ++values;
        std::string name;
        if (isName) {
          name = TitleOf(int64_t(std::fabs(value)) % 90, random);
          if (value == 2)
            name = "";
        }
        // The macro and the add-on setter take the same values.
        const bool byMacro = PutFrame(FrameRoad::Macro, row, value, name, &puts);
        if (HasFatalFailure())
          return;
        if (!row.P2 && !isName && (value < Frame_ThreeD || value > Frame_Sketch))
          continue; // the add-on setter's precondition: a frame mode
        const bool byAddOn = PutFrame(FrameRoad::AddOn, row, value, name, &puts);
        if (!row.Real && !row.WordsOf && !isName)
          continue; // the add-on setter takes a flag as C does: any non-zero is YES
        EXPECT_EQ(byMacro, byAddOn) << row.Name << " " << Number(value) << " \"" << name
                                    << "\": taken by the macro, not by the add-on or back";
      }
    }
    std::cout << "seed " << seed << ": " << values << " frame values, " << puts << " puts\n";
  }
}

} // namespace zoneframefieldsweep

// Every numeric style option a layout carries keeps one range from its
// macro setter through the layout and the stylesheet writers and readers.
// The options are those the layout writer writes for a 2D frame with data
// (each command a SetValue major of the keyword tables); each option's
// range is the one its setter reports when it refuses a value beyond it.
// Its smallest and largest values are set by macro, written as a layout
// and as a stylesheet, read back, written again, and must be written the
// same: the value set, read back as itself. The engine is started once.
//
// Rows left out, with their reasons:
//  - options whose setter refuses neither 1e150 nor -1e150 (axis ranges,
//    positions in grid units): they have no bound to sweep;
//  - options refused with another message than a range (they need a
//    context the page does not give, such as a zone or a mode).
#include "StartedWorkArea.h"

#include "engine/macro/MacroKeywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace stylerangesweep {

using redrawtable::StartedWorkArea;

// One numeric assignment of a written file: the command line that holds
// it, the blocks it sits in and its keyword.
struct Option {
  std::string Command; // "$!FRAMELAYOUT", "$!GLOBALCONTOUR 1" ...
  std::vector<std::string> Blocks;
  std::string Key;
  std::string Path() const {
    std::string p = Command;
    for (const std::string &b : Blocks)
      p += " " + b;
    return p + " " + Key;
  }
  std::string Assign(const std::string &Value) const {
    std::string text = Command + "\n";
    for (const std::string &b : Blocks)
      text += b + " {\n";
    text += Key + " = " + Value + "\n";
    for (size_t i = 0; i < Blocks.size(); ++i)
      text += "}\n";
    return text;
  }
};

bool IsNumber(const std::string &Text, double *Value) {
  if (Text.empty())
    return false;
  char *end = nullptr;
  *Value = std::strtod(Text.c_str(), &end);
  return end && *end == '\0';
}

std::string Trim(const std::string &Text) {
  const size_t b = Text.find_first_not_of(" \t\r");
  if (b == std::string::npos)
    return "";
  const size_t e = Text.find_last_not_of(" \t\r");
  return Text.substr(b, e - b + 1);
}

// The command word of "$!GLOBALCONTOUR 1": a SetValue major?
bool IsStyleMajor(const std::string &Command) {
  std::string word = Command.substr(2, Command.find(' ') == std::string::npos
                                           ? std::string::npos
                                           : Command.find(' ') - 2);
  MacroKeywordKind_e kind;
  int32_t number = 0;
  if (!LookUpMacroKeyword(word.c_str(), &kind, &number))
    return false;
  return kind == SetValueCommandToken && IsMajorMacroCommand(number, kind);
}

// The numeric assignments of a written file by path, value as written.
std::map<std::string, std::pair<Option, std::string>> NumericOptions(const std::string &File) {
  std::ifstream in(File);
  std::map<std::string, std::pair<Option, std::string>> found;
  std::string line, command, pending;
  std::vector<std::string> blocks;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.rfind("$!", 0) == 0) {
      command = t, blocks.clear(), pending.clear();
      if (command.find(" = ") != std::string::npos || !IsStyleMajor(command))
        command.clear();
      continue;
    }
    if (command.empty())
      continue;
    if (t == "{") {
      blocks.push_back(pending);
      continue;
    }
    if (t == "}") {
      if (!blocks.empty())
        blocks.pop_back();
      continue;
    }
    const size_t eq = t.find(" = ");
    if (eq == std::string::npos) {
      pending = t;
      continue;
    }
    double v = 0;
    const std::string value = Trim(t.substr(eq + 3));
    if (!IsNumber(value, &v))
      continue;
    Option o{command, blocks, Trim(t.substr(0, eq))};
    found.emplace(o.Path(), std::make_pair(o, value));
  }
  return found;
}

class StyleRangeSweep : public StartedWorkArea {
protected:
  bool Runs(const std::string &Text, std::string *Box = nullptr) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    const bool ran = Action_RunMacro((Root / "step.mcr").string().c_str());
    const std::vector<std::string> boxes = BoxTexts();
    if (Box)
      *Box = boxes.size() > before ? boxes.back() : "";
    return ran && boxes.size() == before;
  }
  std::string File(const char *Name) const { return (Root / Name).string(); }
};

// "... Value must be within the range:  A to B": A and B.
bool RangeOf(const std::string &Box, double *Min, double *Max) {
  const std::string mark = "within the range:  ";
  const size_t at = Box.find(mark);
  if (at == std::string::npos)
    return false;
  std::istringstream in(Box.substr(at + mark.size()));
  std::string to;
  return bool(in >> *Min >> to >> *Max) && to == "to";
}

std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15G", Value);
  return text;
}

// The options whose range follows another value of the page, by design.
bool FollowsAnotherValue(const std::string &Path) {
  // A grid spacing's range follows its axis range, and automatic spacing
  // replaces it when the layout is read.
  if (Path.find("GRSPACING") != std::string::npos)
    return true;
  // The corners of the paper region keep their least distance apart: a
  // corner set beyond the other moves back.
  if (Path.find("REGIONINWORKAREA") != std::string::npos)
    return true;
  // A 3D axis edge is chosen again at each drawing while its automatic
  // reset is on.
  return Path.find("EDGE") != std::string::npos;
}

class StyleRangeSweepPages : public StyleRangeSweep {
public:
  void Sweep(const std::string &Page, std::vector<std::string> *Left, size_t *Swept) {
    Play("$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n" + Page + "$!SAVELAYOUT \"page.lay\"\n");
    const auto options = NumericOptions(File("page.lay"));
    ASSERT_GT(options.size(), 10u) << "the layout's numeric options of " << Page;
  // Each bound set, written by each writer, read back and written again.
  const std::string roundTrip = "$!SAVELAYOUT \"w1.lay\"\n$!WRITESTYLESHEET \"w1.sty\"\n"
                                "$!OPENLAYOUT \"w1.lay\"\n$!DRAWGRAPHICS NO\n$!SAVELAYOUT \"w2.lay\"\n"
                                "$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n"
                                "$!READSTYLESHEET \"w1.sty\" INCLUDEFRAMESIZEANDPOSITION = YES\n"
                                "$!WRITESTYLESHEET \"w2.sty\"\n";
  std::vector<std::string> &left = *Left;
  size_t &swept = *Swept;
  for (const auto &[path, entry] : options) {
    const Option &o = entry.first;
    if (FollowsAnotherValue(path)) {
      left.push_back("follows another value: " + path);
      continue;
    }
    // The setter's range, from its refusal; a refused value changes nothing.
    double min = 0, max = 0;
    std::string box;
    bool ranged = false, refused = false;
    for (const char *probe : {"1E+150", "-1E+150"}) {
      if (Runs(o.Assign(probe), &box)) {
        Play("$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n");
        continue;
      }
      refused = true;
      if ((ranged = RangeOf(box, &min, &max)))
        break;
    }
    if (!ranged) {
      left.push_back((refused ? "needs a context: " : "unbounded: ") + path);
      continue;
    }
    ++swept;
    // Each round trip ends on the page with the value set again.
    Play("$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n");
    for (double bound : {min, max}) {
      const std::string shown = Number(bound);
      if (!Runs(o.Assign(shown), &box)) {
        ADD_FAILURE() << path << " = " << shown << ": its own bound refused: " << box;
        continue;
      }
      if (!Runs(roundTrip, &box)) {
        ADD_FAILURE() << path << " = " << shown << " does not read back: " << box;
        continue;
      }
      for (const char *ext : {".lay", ".sty"}) {
        const auto first = NumericOptions(File((std::string("w1") + ext).c_str()));
        const auto second = NumericOptions(File((std::string("w2") + ext).c_str()));
        const auto written = first.find(path), again = second.find(path);
        if (written == first.end()) {
          // A stylesheet leaves out a factory value.
          EXPECT_TRUE(again == second.end()) << ext << ": " << path;
          continue;
        }
        double value = 0;
        EXPECT_TRUE(IsNumber(written->second.second, &value) && Number(value) == shown)
            << ext << " writes " << path << " = " << shown << " as " << written->second.second;
        EXPECT_TRUE(again != second.end() && again->second.second == written->second.second)
            << ext << ": " << path << " = " << written->second.second << " reads back as "
            << (again == second.end() ? "nothing" : again->second.second);
      }
    }
  }
  }
};

TEST_F(StyleRangeSweepPages, EachNumericOptionReadsBackAtItsBounds) {
  size_t swept = 0;
  std::vector<std::string> left;
  const char *pages[] = {
      "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
      "$!FIELDLAYERS SHOWCONTOUR = YES SHOWSCATTER = YES\n",
      "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = THREED\n",
      "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n",
  };
  for (const char *page : pages)
    Sweep(page, &left, &swept);
  EXPECT_GT(swept, 10u);
  std::string rows;
  for (const std::string &p : left)
    rows += "\n  " + p;
  std::printf("swept %zu options; left out:%s\n", swept, rows.c_str());
}

// PICK EDIT, the Quick Edit palette's road, keeps the range every other
// setter of a text height or a symbol size keeps: a value beyond it is
// refused with the range's message and the picked objects keep theirs; the
// bounds themselves are taken.
TEST_F(StyleRangeSweep, PickEditKeepsTheHeightAndSizeRanges) {
  const std::string text = "$!ATTACHTEXT TEXT = 'a' TEXTSHAPE {SIZEUNITS = POINT HEIGHT = 14}\n"
                           "$!PICK ADDALL SELECTTEXT = YES\n";
  const std::string symbols = "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n"
                              "$!XYLAYERS SHOWSYMBOLS = YES\n$!PICK ADDALL SELECTMAPS = YES\n";
  struct Case {
    const char *Attribute;
    const std::string *Page;
    double Min, Max; // shown units
  };
  const Case cases[] = {
      {"TEXTHEIGHTBYPOINTS", &text, 0.5, 2500},
      {"TEXTHEIGHTBYPERCENT", &text, 0, 200},
      {"SIZE", &symbols, 0, 100},
  };
  for (const Case &c : cases) {
    Play("$!NEWLAYOUT\n" + *c.Page + "$!SAVELAYOUT \"before.lay\"\n");
    const std::string edit = std::string("$!PICK EDIT ") + c.Attribute + " = ";
    for (double outside : {c.Max * 1.5 + 1, c.Min - 1}) {
      std::string box;
      EXPECT_FALSE(Runs(edit + Number(outside) + "\n", &box)) << c.Attribute << " " << outside;
      EXPECT_NE(box.find("Value Out of Range"), std::string::npos) << c.Attribute << ": " << box;
      Play("$!SAVELAYOUT \"after.lay\"\n");
      std::ifstream before(File("before.lay")), after(File("after.lay"));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}),
                std::string(std::istreambuf_iterator<char>(after), {}))
          << c.Attribute << " = " << outside << " changed the picked objects";
    }
    for (double bound : {c.Min, c.Max}) {
      std::string box;
      EXPECT_TRUE(Runs(edit + Number(bound) + "\n", &box)) << c.Attribute << " " << bound << box;
    }
  }
}

// A height given in points to a text placed in grid units becomes a frame
// height (a grid-placed text takes no point height): the layout saved then
// opens again, and the text reads back from the ASCII data file with the
// height and units it had.
TEST_F(StyleRangeSweep, PointHeightOfAGridPlacedTextReadsBack) {
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
       "$!ATTACHTEXT POSITIONCOORDSYS = GRID XYPOS {X = 1 Y = 1} "
       "TEXTSHAPE {SIZEUNITS = FRAME HEIGHT = 3} TEXT = 'pt'\n"
       "$!PICK ADDALL SELECTTEXT = YES\n$!PICK EDIT TEXTHEIGHTBYPOINTS = 13.7\n"
       "$!SAVELAYOUT \"edited.lay\"\n");
  ASSERT_TRUE(CurFrame->TextList);
  const TextShape_s edited = CurFrame->TextList->TextShape;
  EXPECT_EQ(edited.SizeUnits, Units_Frame);
  std::string box;
  EXPECT_TRUE(Runs("$!OPENLAYOUT \"edited.lay\"\n", &box)) << box;
  Play("$!WRITEDATASET \"edited.dat\" INCLUDETEXT = YES BINARY = NO\n$!NEWLAYOUT\n"
       "$!READDATASET '\"edited.dat\"'\n");
  ASSERT_TRUE(CurFrame->TextList);
  EXPECT_EQ(CurFrame->TextList->TextShape.SizeUnits, edited.SizeUnits);
  EXPECT_DOUBLE_EQ(CurFrame->TextList->TextShape.Height, edited.Height);
}

// A binary data file of an older writer may hold a line spacing beyond
// today's range (up to 50): it is read as the largest spacing and the user
// is told, not changed without a word.
TEST_F(StyleRangeSweep, OlderBinaryValueBroughtIntoRangeIsReported) {
  Play("$!READDATASET '\"grid.dat\"'\n$!ATTACHTEXT LINESPACING = 5 TEXT = 'a\\nb'\n"
       "$!WRITEDATASET \"old.plt\" INCLUDETEXT = YES BINARY = YES\n$!NEWLAYOUT\n");
  std::string bytes;
  {
    std::ifstream in(File("old.plt"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The spacing, a little-endian double 5, as an older writer's 10.
  const double five = 5, ten = 10;
  const std::string from(reinterpret_cast<const char *>(&five), 8);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "one double 5 in the file";
  bytes.replace(at, 8, std::string(reinterpret_cast<const char *>(&ten), 8));
  WriteText(Root / "old.plt", bytes);

  Play("$!INTERFACE ENABLEWARNINGS = YES\n");
  std::string box;
  Runs("$!READDATASET '\"old.plt\"' INCLUDETEXT = YES\n", &box);
  ASSERT_TRUE(CurFrame->TextList);
  EXPECT_EQ(CurFrame->TextList->LineSpacing, 5);
  EXPECT_NE(box.find("line spacing 10 of a text"), std::string::npos) << box;
}

} // namespace stylerangesweep

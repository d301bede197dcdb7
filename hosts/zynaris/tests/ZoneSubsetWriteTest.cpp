// A data file numbers its zones from 1, and its texts and geometries name
// those numbers. Written with some of the zones of a data set, the file
// numbers them anew: a text or geometry attached to a zone goes into the
// file attached to that zone's number in the file, and one attached to a
// zone left out of the file stays out with it (an XY frame's attachments
// name XY maps and keep their numbers). Read into a data set after other
// zones (a second file of one load, an appended file) or with some of its
// zones collapsed, a file's annotations go with its zones where the data
// set numbers them. One batch run for each direction; every data set is
// written whole as text, whose records are compared.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zonesubsetwrite {

constexpr std::chrono::seconds RunLimit{120};

// The zone each annotation of an ASCII data file is attached to (0: none),
// by the annotation's text, or "Circle <radius>" for a circle.
std::map<std::string, int> Attachments(const std::string &File) {
  std::map<std::string, int> zones;
  std::istringstream lines(File);
  std::string line;
  int zone = 0;
  while (std::getline(lines, line)) {
    if (line == "TEXT" || line == "GEOMETRY")
      zone = 0;
    else if (line.rfind("ZN=", 0) == 0)
      zone = std::stoi(line.substr(3));
    else if (line.rfind("T=\"", 0) == 0)
      zones[line.substr(3, line.size() - 4)] = zone;
    else if (line.rfind("T=Circle ", 0) == 0)
      zones[line.substr(2)] = zone;
  }
  return zones;
}

class ZoneSubsetWrite : public zynaristest::BatchFolderTest {
protected:
  ZoneSubsetWrite() : BatchFolderTest("zyn_zonesubsetwrite") {}
};

TEST_F(ZoneSubsetWrite, AnnotationsFollowTheirZonesIntoTheFile) {
  std::string data = "TITLE = \"three\"\nVARIABLES = \"X\" \"Y\" \"P\"\n";
  for (int z = 0; z < 3; ++z) {
    data += "ZONE T=\"z" + std::to_string(z + 1) + "\" I=2, J=2, F=POINT\n";
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        data += std::to_string(i + 2 * z) + " " + std::to_string(j) + " " +
                std::to_string(z) + "\n";
  }
  std::ofstream(Root / "three.dat") << data;

  // Zone K carries the text "zK" and a circle of radius K; one text is
  // attached to no zone.
  std::string macro = "#!MC 750\n$!READDATASET '\"three.dat\"'\n$!FRAMEMODE = TWOD\n"
                      "$!ATTACHTEXT XYPOS {X = 10 Y = 10} TEXT = \"free\"\n";
  for (int z = 1; z <= 3; ++z) {
    const std::string zone = std::to_string(z);
    macro += "$!ATTACHTEXT XYPOS {X = 20 Y = 20} TEXT = \"z" + zone +
             "\" ATTACHTOZONE = YES ZONE = " + zone + "\n" +
             "$!ATTACHGEOM POSITIONCOORDSYS = GRID XYZPOS {X = 1 Y = 1} ATTACHTOZONE = YES ZONE = " +
             zone + " GEOMTYPE = CIRCLE RAWDATA\n" + zone + "\n";
  }
  struct Subset {
    const char *Name;
    const char *List;
    std::vector<int> Zones; // in file order
  };
  const std::vector<Subset> subsets = {
      {"first-last", "1,3", {1, 3}}, {"middle", "2", {2}}, {"last-two", "2-3", {2, 3}},
      {"last", "3", {3}},            {"all", "1-3", {1, 2, 3}}};
  const std::vector<std::pair<std::string, std::string>> forms = {{"binary", "YES"},
                                                                  {"ascii", "NO"}};
  for (const Subset &s : subsets)
    for (const auto &[form, binary] : forms)
      macro += std::string("$!WRITEDATASET \"") + s.Name + "-" + form +
               ".out\" INCLUDETEXT = YES INCLUDEGEOM = YES BINARY = " + binary +
               " ZONELIST = [" + s.List + "]\n";
  for (const Subset &s : subsets)
    for (const auto &[form, binary] : forms)
      macro += std::string("$!CREATENEWFRAME\n$!READDATASET '\"") + s.Name + "-" + form +
               ".out\"'\n$!WRITEDATASET \"" + s.Name + "-" + form +
               "-back.dat\" INCLUDETEXT = YES INCLUDEGEOM = YES BINARY = NO\n";
  // In an XY frame an attachment names an XY map, whose number no zone
  // list changes.
  macro += "$!CREATENEWFRAME\n$!READDATASET '\"three.dat\"'\n$!FRAMEMODE = XY\n"
           "$!ATTACHTEXT XYPOS {X = 20 Y = 20} TEXT = \"m3\" ATTACHTOZONE = YES ZONE = 3\n"
           "$!WRITEDATASET \"xy.dat\" INCLUDETEXT = YES BINARY = NO ZONELIST = [1]\n";
  macro += "$!QUIT\n";
  ASSERT_EQ(RunBatch("subsets.mcr", macro, RunLimit), 0) << BatchLog();
  EXPECT_EQ(Attachments(testsupport::ReadFile((Root / "xy.dat").string())),
            (std::map<std::string, int>{{"m3", 3}}));

  for (const Subset &s : subsets)
    for (const auto &[form, binary] : forms) {
      SCOPED_TRACE(std::string(s.Name) + " " + form);
      std::map<std::string, int> expected = {{"free", 0}};
      for (size_t at = 0; at < s.Zones.size(); ++at) {
        const std::string zone = std::to_string(s.Zones[at]);
        expected["z" + zone] = static_cast<int>(at + 1);
        expected["Circle " + zone] = static_cast<int>(at + 1);
      }
      EXPECT_EQ(Attachments(testsupport::ReadFile(
                    (Root / (std::string(s.Name) + "-" + form + "-back.dat")).string())),
                expected);
    }
}

TEST_F(ZoneSubsetWrite, AnnotationsOfAFileGoWithItsZonesWhereTheyAreRead) {
  auto zone = [](const char *Name) {
    return std::string("ZONE T=\"") + Name + "\" I=2, J=1, F=POINT\n0 0 0\n1 0 1\n";
  };
  auto text = [](int Zone, const char *Text) {
    return "TEXT\nCS=FRAME\nZN=" + std::to_string(Zone) + "\nX=10,Y=10\nT=\"" + Text + "\"\n";
  };
  const std::string variables = "VARIABLES = \"X\" \"Y\" \"P\"\n";
  std::ofstream(Root / "three.dat") << variables + zone("t1") + zone("t2") + zone("t3");
  // Two zones, a text on each and a circle on the second.
  std::ofstream(Root / "two.dat")
      << variables + text(1, "of 1") + text(2, "of 2") +
             "GEOMETRY\nF=POINT\nCS=GRID\nZN=2\nX=0,Y=0,Z=0\nT=Circle 1\n" + zone("w1") +
             zone("w2");
  // Texts alone name the zones of the data set they are read into.
  std::ofstream(Root / "texts.dat") << text(2, "alone");

  struct Case {
    const char *Name;
    const char *Lines;
    std::map<std::string, int> Zones;
  };
  const std::vector<Case> cases = {
      {"one", "$!READDATASET '\"two.dat\"'\n", {{"of 1", 1}, {"of 2", 2}, {"Circle 1", 2}}},
      {"second-file",
       "$!READDATASET '\"three.dat\" \"two.dat\"'\n",
       {{"of 1", 4}, {"of 2", 5}, {"Circle 1", 5}}},
      {"appended",
       "$!READDATASET '\"three.dat\"'\n$!READDATASET '\"two.dat\"' READDATAOPTION = APPEND\n",
       {{"of 1", 4}, {"of 2", 5}, {"Circle 1", 5}}},
      {"collapsed",
       "$!READDATASET '\"two.dat\"' ZONELIST = [2] COLLAPSEZONESANDVARS = YES\n",
       {{"of 2", 1}, {"Circle 1", 1}}},
      {"some-zones", "$!READDATASET '\"two.dat\"' ZONELIST = [2]\n",
       {{"of 1", 1}, {"of 2", 2}, {"Circle 1", 2}}},
      {"texts-appended",
       "$!READDATASET '\"three.dat\"'\n$!READDATASET '\"texts.dat\"' READDATAOPTION = APPEND\n",
       {{"alone", 2}}},
  };
  std::string macro = "#!MC 750\n";
  for (const Case &c : cases)
    macro += std::string("$!CREATENEWFRAME\n") + c.Lines + "$!WRITEDATASET \"" + c.Name +
             ".dat\" INCLUDETEXT = YES INCLUDEGEOM = YES BINARY = NO\n";
  macro += "$!QUIT\n";
  ASSERT_EQ(RunBatch("reads.mcr", macro, RunLimit), 0) << BatchLog();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Attachments(testsupport::ReadFile((Root / (std::string(c.Name) + ".dat")).string())),
              c.Zones);
  }
}

} // namespace zonesubsetwrite

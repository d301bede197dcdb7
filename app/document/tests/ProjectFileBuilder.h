// Builds project files byte by byte for the reader's tests, in any version,
// independently of the program's writer: the field order is written out
// again here from the file layout. Counts can be overridden to corrupt a
// file on purpose; values that differ from the document's defaults show
// which fields a version holds.
#pragma once

#include "platform/archive/Archive.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct FeatureSpec {
  // Selects what feature() writes. Kinds 0 and 1 have three ints per point, kind 0 also two texts
  // and two numbers, kinds 2 and up one number per point. Kind 1 adds the interior cells, and kind
  // 3 can add the gauss block.
  int32_t kind = 0;
  int32_t option = 1;
  int32_t species = 1;
  int32_t points = 2;
  int32_t perimeter = 1;
  int32_t interior = 1; // lakes only
  int32_t gauss = 0;    // results present (written for centre lines only)
  // The gauss block holds nx * ny values and then 6 * n, so 6 and 12 with these defaults.
  int32_t nx = 2, ny = 3, n = 2;
  // The row and column of every perimeter and every interior cell.
  int32_t perimeterRow = 1, perimeterCol = 1;
  int32_t interiorRow = 1, interiorCol = 1;
};

// The defaults describe a consistent file of version 152 with one cell, one well and one monitor
// point. A test changes just the fields it is about.
struct ProjectFileSpec {
  int32_t version = 152;
  int32_t gridSpecified = 1;
  // Separate from gridSpecified, so a test can make the two copies disagree.
  int32_t gridSpecifiedAgain = 1; // the copy in the analysis block
  int32_t transportOption = 1;
  int32_t colLines = 2;
  int32_t rowLines = 2;
  // The world x of each column line and y of each row line; empty: 0, 100,
  // 200 ...
  std::vector<double> colLineX, rowLineY;
  // Changes the stored number only: six vertices are written whatever it says.
  int32_t polyCount = 4;
  int32_t wells = 1;
  int32_t points = 1;
  std::string dxfFileName;
  std::vector<FeatureSpec> features;
  bool cellArrays = true;
  int32_t nwmax = 1;
  // Count fields written in place of the real count, by name: "rows",
  // "columns" (the stored grid size), "column lines", "row lines", "reserved", "no-flow cells",
  // "wells", "NWELL", "points", "NRM", "features", "feature points", "perimeter", "interior",
  // "gauss nx", "gauss ny", "gauss n", "boundary points", "NWMAX", "time
  // steps", "plume data".
  std::map<std::string, int32_t> countOverride;
};

class ProjectFileBuilder {
public:
  // The builder keeps a reference to Spec, so Spec must outlive it. Building and writing in one
  // expression, as the tests do, meets that.
  explicit ProjectFileBuilder(const ProjectFileSpec &Spec) : S(Spec), v(Spec.version) {}

  // Writes the file; returns its path.
  std::string writeTo(const std::string &Path) {
    FILE *File = std::fopen(Path.c_str(), "wb");
    {
      // The inner block destroys the archive before fclose runs, so it never refers to a closed
      // FILE.
      archive::Archive Ar(File, archive::Archive::store, Path);
      write(Ar);
      Ar.Close();
    }
    std::fclose(File);
    return Path;
  }

private:
  const ProjectFileSpec &S;
  const int32_t v;

  // Replaces the number written, not the number of records that follow. With "wells" set to -4 the
  // file says -4 and one well record still comes after it. Names are matched exactly, so a
  // misspelt key has no effect.
  int32_t count(const char *Name, int32_t Real) const {
    auto Found = S.countOverride.find(Name);
    return Found == S.countOverride.end() ? Real : Found->second;
  }
  // The element type fixes what each value is stored as. A double in this list does not compile,
  // while whole constants passed to doubles() are converted, which keeps field widths right.
  static void ints(archive::Archive &Ar, std::initializer_list<int32_t> Values) {
    for (int32_t Value : Values)
      Ar << Value;
  }
  static void doubles(archive::Archive &Ar, std::initializer_list<double> Values) {
    for (double Value : Values)
      Ar << Value;
  }
  static void repeat(archive::Archive &Ar, int Times, double Value) {
    for (int Index = 0; Index < Times; ++Index)
      Ar << Value;
  }

  void write(archive::Archive &Ar) {
    ints(Ar, {v, S.gridSpecified});
    // Without a grid the file ends here, after the version and the flag.
    if (!S.gridSpecified)
      return;
    header(Ar);
    grid(Ar);
    units(Ar);
    transport(Ar);
    noFlow(Ar);
    wellsAndPoints(Ar);
    features(Ar);
    display(Ar);
    boundaryPoints(Ar);
    analysis(Ar);
  }

  void header(archive::Archive &Ar) {
    ints(Ar, {S.transportOption, 1});
    // Fields go as well as come: version 134 has this text, 135 to 138 have neither it nor the
    // flag below, and 139 has the flag.
    if (v < 135)
      Ar << std::string("legacy");
    if (v >= 139)
      Ar << int32_t(0); // colour background not shown
    Ar << std::string("Old Site");
  }

  void grid(archive::Archive &Ar) {
    // View extent slot by slot, then the transform.
    for (int Slot = 0; Slot < 3; ++Slot)
      doubles(Ar, {0, 100, 0, 100});
    repeat(Ar, 12, 1.0);
    Ar << 10.0 << int32_t(1) << 10.0 << int32_t(1);
    // The stored size is in cells, one less than the lines each way. It can be overridden apart
    // from the line counts to make them contradict each other.
    ints(Ar, {count("rows", S.rowLines - 1), count("columns", S.colLines - 1)});
    doubles(Ar, {0, 100, 0, 100, 0, 1});
    Ar << count("column lines", S.colLines);
    for (int Line = 0; Line < S.colLines; ++Line) {
      // Lines beyond the given list fall back to the default spacing. Three lines with colLineX
      // {0, 30} stand at 0, 30 and 200.
      const double X = size_t(Line) < S.colLineX.size() ? S.colLineX[size_t(Line)] : 100.0 * Line;
      doubles(Ar, {X, 0, X, 100});
    }
    Ar << count("row lines", S.rowLines);
    for (int Line = 0; Line < S.rowLines; ++Line) {
      const double Y = size_t(Line) < S.rowLineY.size() ? S.rowLineY[size_t(Line)] : 100.0 * Line;
      doubles(Ar, {0, Y, 100, Y});
    }
    Ar << count("reserved", 1) << 9.5;
  }

  void units(archive::Archive &Ar) {
    doubles(Ar, {55.0, 0.25, 0.01});
    ints(Ar, {0, 2, 2, 0, 3, 0, 0});
    repeat(Ar, 9, 1.0);
    for (const char *Label : {"feet", "ft/day", "US gpm", "in/yr", "days", "Kg", "ug/L"})
      Ar << std::string(Label);
    // The added label comes before the last one, so a reader that got the version limit wrong
    // would take one label for the other.
    if (v >= 140)
      Ar << std::string("ug/kg");
    Ar << std::string("feet^2/days");
  }

  void transport(archive::Archive &Ar) {
    Ar << int32_t(2);
    for (int Option = 0; Option < 5; ++Option)
      doubles(Ar, {31, 7, 0, 1.9});
    repeat(Ar, 10, 0.001);
    for (int Option = 0; Option < 5; ++Option) {
      doubles(Ar, {0.2, 0.001, 0.0});
      Ar << int32_t(4);
      doubles(Ar, {0.001, 1.0});
      Ar << int32_t(0);
    }
    doubles(Ar, {0.3, 0.2, 0.15, 0.1});
  }

  void noFlow(archive::Archive &Ar) {
    ints(Ar, {1, 0, 0});
    doubles(Ar, {50, 50});
    ints(Ar, {0, 0, 0, 0});
    doubles(Ar, {100, 0.002, 0, 1000});
    if (v >= 133) {
      Ar << int32_t(1) << S.dxfFileName;
    }
    Ar << int32_t(1);
    doubles(Ar, {100, 1});
    ints(Ar, {0, 1, 1, 2, 1});
    repeat(Ar, 10, 5.0);
    ints(Ar, {1, 2, 3, 4, S.polyCount});
    for (int Vertex = 0; Vertex < 6; ++Vertex) {
      doubles(Ar, {1, 2});
      ints(Ar, {3, 4});
    }
    doubles(Ar, {0.5, 1, 26.5});
    Ar << int32_t(0);
    Ar << count("no-flow cells", 1) << int32_t(1) << int32_t(1);
    Ar << int32_t(1);
  }

  void wellsAndPoints(archive::Archive &Ar) {
    Ar << count("wells", S.wells);
    for (int Well = 0; Well < S.wells; ++Well) {
      Ar << int32_t(0) << std::string("Well 1");
      ints(Ar, {10, 20, 0, 1, 1});
      // The f suffix matters: these fields are stored as float, and a plain 50.0 would be written
      // as a double and shift what follows.
      Ar << 50.0f << 50.0f << 0.1f << 200.0f;
      Ar << int32_t(0);
    }
    Ar << int32_t(1);
    // Below version 151 the file has no monitor points, so S.points has no effect there.
    if (v >= 151) {
      Ar << count("NWELL", 1);
      Ar << count("points", S.points);
      for (int Point = 0; Point < S.points; ++Point) {
        Ar << std::string("Mpt 1");
        ints(Ar, {10, 20, 1, 1});
        Ar << 25.0f << 25.0f << int32_t(0);
      }
      Ar << int32_t(1);
    }
    ints(Ar, {1, 1});
    Ar << count("NRM", 1) << 100.0;
  }

  void feature(archive::Archive &Ar, const FeatureSpec &F) {
    Ar << int32_t(7) << std::string("Feature");
    doubles(Ar, {1, 2});
    ints(Ar, {1, F.kind});
    doubles(Ar, {3, 4});
    ints(Ar, {0, 0, 0, 0, 1, 1, 1, 1});
    Ar << count("feature points", F.points);
    for (int Point = 0; Point < F.points; ++Point) {
      doubles(Ar, {10.0 * Point, 20});
      if (F.kind == 0 || F.kind == 1)
        ints(Ar, {1, 1, 0});
      if (F.kind == 0)
        Ar << int32_t(1) << std::string("a") << std::string("b") << 5.0 << 6.0;
      if (F.kind >= 2)
        Ar << int32_t(1) << 7.0;
    }
    ints(Ar, {F.option, F.species});
    Ar << std::string("label") << int32_t(0);
    Ar << count("perimeter", F.perimeter);
    for (int Cell = 0; Cell < F.perimeter; ++Cell) {
      ints(Ar, {0, 1, F.perimeterRow, F.perimeterCol});
      doubles(Ar, {50, 50, 0, 0});
    }
    if (F.kind == 1) {
      Ar << count("interior", F.interior);
      for (int Cell = 0; Cell < F.interior; ++Cell) {
        ints(Ar, {0, F.interiorRow, F.interiorCol});
        doubles(Ar, {50, 50});
      }
    }
    // The flag is written for each kind, but the block follows for kind 3 only. Another kind with
    // gauss set thus has the flag without the data.
    Ar << 8.0 << F.gauss;
    if (F.kind == 3 && F.gauss) {
      Ar << count("gauss nx", F.nx) << count("gauss ny", F.ny) << count("gauss n", F.n);
      repeat(Ar, F.nx * F.ny, 0.5);
      repeat(Ar, 6 * F.n, 0.25);
    }
  }

  void features(archive::Archive &Ar) {
    Ar << count("features", static_cast<int32_t>(S.features.size()));
    for (const FeatureSpec &F : S.features)
      feature(Ar, F);
  }

  void display(archive::Archive &Ar) {
    ints(Ar, {0, 0, 0});
    // The thirty pairs come first and the thirty groups of five doubles after them; the two loops
    // must not be merged.
    for (int Entry = 0; Entry < 30; ++Entry)
      ints(Ar, {1, 1});
    for (int Entry = 0; Entry < 30; ++Entry)
      doubles(Ar, {0, 1, 2, 3, 4});
    if (v >= 136) {
      ints(Ar, {99, 77, 98, 76, 700});
      Ar << uint8_t(1) << uint8_t(0) << uint8_t(0) << std::string("Arial") << int32_t(255);
    }
    // The version limits do not rise through the file: this block of 135 follows that of 136, and
    // 150 comes before 144 below. The order is that of the fields on disk.
    if (v >= 135)
      ints(Ar, {0, 0, 0, 0, 0});
    if (v >= 142) {
      ints(Ar, {0, 0, 0, 0, 0, 0, 0});
      ints(Ar, {0x123456, 0x123456, 0x123456, 0x123456, 0x123456});
    }
    if (v >= 150)
      Ar << int32_t(0x654321);
    if (v >= 144)
      Ar << int32_t(1);
    if (v < 133) {
      ints(Ar, {0, 0, 0, 0, 0});
      Ar << int32_t(1);
      doubles(Ar, {0, 0, 1, 1});
      Ar << int32_t(1) << 1.0 << 2.0 << std::string("text") << 3.0 << 4.0 << 5.0;
      Ar << int32_t(1);
      doubles(Ar, {0, 0, 1});
      Ar << int32_t(1);
      doubles(Ar, {0, 0, 1, 0, 90});
    }
  }

  void boundaryPoints(archive::Archive &Ar) {
    // Numbers per boundary point for each option. Only option 0 gets a point, so one value is
    // written and the other four options store just a count of 0.
    const int Species[5] = {1, 4, 2, 6, 6};
    for (int Option = 0; Option < 5; ++Option) {
      const int Points = Option == 0 ? 1 : 0;
      Ar << (Option == 0 ? count("boundary points", Points) : Points);
      for (int Point = 0; Point < Points; ++Point) {
        doubles(Ar, {50, 50});
        ints(Ar, {1, 1});
        repeat(Ar, Species[Option], 10.0);
      }
    }
  }

  void analysis(archive::Archive &Ar) {
    Ar << 5.0 << int32_t(50);
    ints(Ar, {S.gridSpecifiedAgain, 1, 1, 1, 1});
    for (int Option = 0; Option < 5; ++Option)
      ints(Ar, {1, 1, 1, 1, 1});
    Ar << int32_t(1);
    if (v >= 143)
      Ar << int32_t(1);
    if (v >= 137)
      Ar << int32_t(1);
    if (v >= 140)
      ints(Ar, {7, 8, 9});
    // Taken from the real line counts, even when the stored ones are overridden. Two lines each
    // way give 1 cell and 4 nodes.
    const int Cells = (S.colLines - 1) * (S.rowLines - 1);
    const int Nodes = S.colLines * S.rowLines;
    auto CellDoubles = [&](double Value) {
      // A flag precedes each array. With cellArrays false the flag is 0 and no values follow.
      Ar << int32_t(S.cellArrays);
      if (S.cellArrays)
        repeat(Ar, Cells, Value);
    };
    auto CellInts = [&](int32_t Value) {
      Ar << int32_t(S.cellArrays);
      for (int Cell = 0; S.cellArrays && Cell < Cells; ++Cell)
        Ar << Value;
    };
    CellDoubles(10.0); // saturated thickness
    CellInts(0);       // INACT
    CellDoubles(0.01); // RINFIL
    CellInts(1);       // KINFIL
    CellInts(1);       // inflow kinds
    Ar << int32_t(S.cellArrays);
    // One flag covers both node arrays, 2 * 4 = 8 values by default.
    if (S.cellArrays)
      repeat(Ar, 2 * Nodes, 0.125);
    Ar << count("NWMAX", S.nwmax);
    for (int Entry = 0; Entry < S.nwmax; ++Entry) {
      ints(Ar, {1, 1});
      doubles(Ar, {0.1, 200});
      ints(Ar, {1, 1});
    }
    Ar << int32_t(50) << 5.0;
    Ar << count("time steps", 2) << int32_t(0) << int32_t(10);
    repeat(Ar, 10, 0.0);
    for (int Acceptor = 0; Acceptor < 5; ++Acceptor)
      doubles(Ar, {0.7, 0.6, 0.5});
    ints(Ar, {0, 0, 0});
    ints(Ar, {1, 0, 0});
    // The field of 151 sits between two of 145. The values 3, 4, 5 and 6 differ, so a field read
    // from the wrong place shows up.
    if (v >= 145)
      Ar << int32_t(3);
    if (v >= 151)
      Ar << int32_t(4);
    if (v >= 145)
      Ar << int32_t(5);
    if (v >= 146)
      Ar << int32_t(6);
    if (v >= 147) {
      // Versions 147 to 150 hold three names per option, 15 in all, and from 151 on there are
      // four, 20 in all. "N21" is name 2 of option 1.
      for (int Option = 0; Option < 5; ++Option)
        for (int Name = 0; Name < (v >= 151 ? 4 : 3); ++Name)
          Ar << "N" + std::to_string(Name) + std::to_string(Option);
      Ar << std::string("note");
    }
    if (v >= 148)
      Ar << std::string("note2");
    if (v >= 149)
      Ar << int32_t(2);
    if (v >= 152)
      for (int Entry = 0; Entry < 30; ++Entry) {
        Ar << std::string(Entry == 0 ? "src.grd" : "") << 0.0 << int32_t(0) << int32_t(0);
        for (int Value = 0; Value < 6; ++Value)
          Ar << 0.0f;
        ints(Ar, {0, 0, 0, 0});
        // Only the first of the thirty entries has plume data, so an override of "plume data"
        // changes that count and leaves the others at 0.
        Ar << (Entry == 0 ? count("plume data", 1) : 0);
        if (Entry == 0)
          Ar << 1.5;
      }
  }
};

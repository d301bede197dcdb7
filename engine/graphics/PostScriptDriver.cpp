// The PostScript and EPS print driver (see PostScriptDriver.h).
#include "engine/graphics/PostScriptDriver.h"

#include "engine/base/ErrorReport.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GrayLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The prologue lines: each is written followed by a line break.
constexpr const char *PrologueLines[] = {
    "/zynarisdict 120 dict def\n"
    "zynarisdict begin",
    "/ed  {exch def} def",
    "/ftl {findfont exch scalefont setfont} def",
    "/ftr {/ISOLatin1-Times-Roman ftl} def",
    "/ftb {/ISOLatin1-Times-Bold ftl} def",
    "/fti {/ISOLatin1-Times-Italic ftl} def",
    "/ftib {/ISOLatin1-Times-BoldItalic ftl} def",
    "/fcr {/ISOLatin1-Courier ftl} def",
    "/fcb {/ISOLatin1-Courier-Bold ftl} def",
    "/fhn {/ISOLatin1-Helvetica ftl} def",
    "/fhb {/ISOLatin1-Helvetica-Bold ftl} def",
    "/fsy {/Symbol ftl} def",
    "/gs /gsave load def",
    "/gr /grestore load def",
    "/np /newpath load def",
    "/cp /closepath load def",
    "/sg /setgray load def",
    "/lc {stroke setlinecap} def",
    "/lj /setlinejoin load def",
    "/x /setrgbcolor load def",
    "/y {x moveto} def",
    "/g /get load def",
    "/sd /setdash load def",
    "/s {stroke setlinewidth} def",
    "/cpt /currentpoint load def",
    "/m {stroke moveto} def",
    "/rm /rmoveto load def",
    "/l /lineto load def",
    "/r /rlineto load def",
    "/sf /setflat load def",
    "/st /stroke load def",
    "/ct  {cpt st} def",
    "/stg {st sg} def",
    "/scg {cpt m sg} def",
    "/ro /rotate load def",
    "/sh /show load def",
    "/clp {st cp gr gs np moveto l l l cp clip np cp} def",
    "/dorect\n"
    "  {\n"
    "    /height ed\n"
    "    /width  ed\n"
    "    moveto\n"
    "    0 height r\n"
    "    width 0 r\n"
    "    0 height neg r\n"
    "    cp\n"
    "  } def",
    "/er {st cp np dorect sg fill 0 sg cp} def",
    "/erc {st cp np dorect x fill 0 sg cp} def",
    "/br {st cp np dorect sg cp st} def",
    "/brc {st cp np dorect x cp st} def",
    "/ii 0 def",
    "/n 0 def",
    "/CurA 0 def",
    "/Ry 0 def",
    "/Rx 0 def",
    "/CA 0 def",
    "/SA 0 def",
    "/SJ 0 def",
    "/SI 0 def",
    "/bi 0 def",
    "/i 0 def",
    "/ib 0 def",
    "/ig 0 def",
    "/ir 0 def",
    "/ishade 0 def",
    "/bshade 0 def",
    "/dcs\n"
    "{\n"
    "moveto\n"
    "dup dup dup\n"
    "-2 div dup\n"
    "rmoveto\n"
    "0 rlineto\n"
    "0 exch rlineto\n"
    "neg 0 rlineto\n"
    "closepath\n"
    "} bind def\n",
    "/pg\n"
    "{\n"
    "gsave\n"
    "/size exch def\n"
    "/Ny exch def\n"
    "/Nx exch def\n"
    "/Y2 exch def\n"
    "/X2 exch def\n"
    "/Y1 exch def\n"
    "/X1 exch def\n"
    "Ny 1 gt\n"
    "{/Dy Y2 Y1 sub Ny 1 sub div def}\n"
    "{/Dy 0.0 def}\n"
    "ifelse\n"
    "Nx 1 gt\n"
    "{/Dx X2 X1 sub Nx 1 sub div def}\n"
    "{/Dx 0.0 def}\n"
    "ifelse\n"
    "/fill_proc exch def\n"
    "fill_proc\n"
    "0 setlinewidth\n"
    "Y1 Dy Y2 Dy 2 div add\n"
    "{\n"
    "X1 Dx X2 Dx 2 div add\n"
    "{\n"
    "1 index\n"
    "size 3 1 roll\n"
    "dcs fill\n"
    "Dx 0.0 eq\n"
    "{exit}\n"
    "if\n"
    "} for\n"
    "pop\n"
    "Dy 0.0 eq\n"
    "{exit}\n"
    "if\n"
    "} for\n"
    "grestore\n"
    "} bind def\n",
};

// The procedures that follow them, written exactly as they stand.
constexpr const char *PrologueProcedures[] = {
    "\n"
    "/z\n"
    "{\n"
    "  /ii ed\n"
    "  rea ii get\n"
    "  gra ii get\n"
    "  bla ii get\n"
    "} def\n",
    "\n"
    "/lrgb\n"
    "{\n"
    "  /ii ed\n"
    "  /blue ed\n"
    "  /green ed\n"
    "  /red ed\n"
    "  bla ii blue put\n"
    "  gra ii green put\n"
    "  rea ii red put\n"
    "} def\n",
    "\n"
    "/trace\n"
    "{\n"
    "  cp np\n"
    "  m\n"
    "  1 1 n \n"
    "    {\n"
    "      pop\n"
    "      r\n"
    "    } for\n"
    "   cp\n"
    "} def\n",
    "\n"
    "/f\n"
    "{\n"
    "  /ishade ed\n"
    "  /n ed \n"
    "  st\n"
    "  trace\n"
    "  ishade sg fill\n"
    "} def\n",
    "\n"
    "/b\n"
    "{\n"
    "  /bshade ed\n"
    "  /n ed \n"
    "  m\n"
    "  1 1 n \n"
    "    {\n"
    "      pop\n"
    "      r\n"
    "    } for\n"
    "  bshade sg stroke\n"
    "} def\n",
    "\n"
    "/fb\n"
    "{\n"
    "  /bshade ed\n"
    "  /ishade ed\n"
    "  /n ed \n"
    "  st \n"
    "  n 2 mul 2 add copy\n"
    "  trace\n"
    "  ishade sg fill\n"
    "  trace\n"
    "  bshade sg stroke\n"
    "} def\n",
    "\n"
    "/c\n"
    "{\n"
    "  /n ed \n"
    "  st \n"
    "  trace\n"
    "  stroke\n"
    "} def\n",
    "\n"
    "/fc\n"
    "{\n"
    "  /i ed\n"
    "  /n ed \n"
    "  st \n"
    "  trace\n"
    "  i z x fill\n"
    "} def\n",
    "\n"
    "/fd\n"
    "{\n"
    "  /ib ed\n"
    "  /ig ed\n"
    "  /ir ed\n"
    "  /n ed \n"
    "  st \n"
    "  trace\n"
    "  ir ig ib x fill\n"
    "} def\n",
    "\n"
    "/bc\n"
    "{\n"
    "  /i ed\n"
    "  /n ed \n"
    "  m\n"
    "  1 1 n \n"
    "    {\n"
    "      pop\n"
    "      r\n"
    "    } for\n"
    "  i z x stroke\n"
    "} def\n",
    "\n"
    "/fbc\n"
    "{\n"
    "  /ii ed\n"
    "  /bi ed\n"
    "  /n ed \n"
    "  st \n"
    "  n 2 mul 2 add copy\n"
    "  trace\n"
    "  ii z x fill\n"
    "  trace\n"
    "  bi z x stroke\n"
    "} def",
    "\n"
    "/fbd\n"
    "{\n"
    "  /ib ed\n"
    "  /ig ed\n"
    "  /ir ed\n"
    "  /bi ed\n"
    "  /n ed \n"
    "  st \n"
    "  n 2 mul 2 add copy\n"
    "  trace\n"
    "  ir ig ib x fill\n"
    "  trace\n"
    "  bi z x stroke\n"
    "} def",
    "\n"
    "/e\n"
    "{\n"
    "  /Ry ed\n"
    "  /Rx ed\n"
    "  /CA ed\n"
    "  /SA ed\n"
    "  /SJ ed\n"
    "  /SI ed\n"
    "\n"
    "  /DelX SA cos Rx mul def\n"
    "  /DelY SA sin Ry mul def\n"
    "  /XI SI DelX add def\n"
    "  /YI SJ DelY add def\n"
    "  /OCX DelX def\n"
    "  /OCY DelY def\n"
    "  /N 0 def\n"
    "  SA CA add\n"
    "  CA\n"
    "  SA 360 add\n"
    "    {\n"
    "     /CurA ed\n"
    "     /CX CurA cos Rx mul def\n"
    "     /CY CurA sin Ry mul def\n"
    "     OCX CX sub \n"
    "     OCY CY sub \n"
    "     /OCX CX def\n"
    "     /OCY CY def\n"
    "     /N N 1 add def\n"
    "    }\n"
    "  for\n"
    "  XI YI N\n"
    "} def\n",
};

// getisofont copies a font's dictionary entry by entry, leaving out FID because a font made by
// definefont must not inherit it, and replaces the encoding in the copy. The new dictionary stays
// on the operand stack for the caller to register.
constexpr const char *IsoFontBlock =
    "/getisofont\n{\n  findfont\n  dup length dict begin\n  {\n    1 index /FID ne {def}{pop "
    "pop} ifelse\n  } forall\n  /Encoding ISOLatin1Encoding def\n  currentdict\n  end\n} def\n";
// The shortcuts of the prologue refer to these fonts as ISOLatin1- plus the name, so a text font
// added there needs an entry here as well. Symbol is not listed: fsy selects it directly, with its
// own encoding.
constexpr const char *IsoFonts[] = {
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold",     "Times-BoldItalic",  "Times-Italic",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

// Added to BasicColorBase this gives the length of the palette arrays, so the highest index that
// "z" can look up is BasicColorBase + 18.
constexpr int32_t PostScriptBasicColors = 19;
// Polygon puts the steps of a shape on the interpreter's operand stack. An unfilled outline with
// more steps than this is drawn line by line instead.
constexpr int32_t MaxOutlineSteps = 200;
// Bounds the path the interpreter has to hold: once a path has more segments than this, it is
// stroked and continued from the same point.
constexpr int32_t MaxSegmentsPerPath = 1200;

} // namespace

PostScriptDriver::PostScriptDriver(FILE *F, const PostScriptJob_s &J) : FileDriver(F), Job(J) {}

double PostScriptDriver::GrayLevel(ColorIndex_t Color, Boolean_t UseLineMap) const {
  return PrintDrvGrayLevel(Job.FloodMap, Job.LineMap, Color, UseLineMap);
}

void PostScriptDriver::WriteBoundingBox() {
  // PostScript's default unit is 1/72 inch. Without EPS the box is the whole paper: 8.5 by 11
  // inches gives 612 by 792, written as -1 -1 613 793.
  double a = 0, b = 0, c = 72 * Job.PaperWidth, d = 72 * Job.PaperHeight;
  if (Job.Encapsulated) {
    // The frames are measured down from the top of the paper, PostScript measures up from the
    // bottom, so the vertical edges are flipped. On 11 inch paper a top of 1 and a bottom of 4
    // give d = 720 and b = 504.
    a = 72 * Job.FramesLeft;
    b = 72 * (Job.PaperHeight - Job.FramesBottom);
    c = 72 * Job.FramesRight;
    d = 72 * (Job.PaperHeight - Job.FramesTop);
  }
  // The box is written in whole numbers, so it is rounded outwards and widened by one point on
  // each side; nothing at the edge falls outside through rounding.
  Write("%%%%BoundingBox: %d %d %d %d\n", static_cast<int>(std::floor(a)) - 1,
        static_cast<int>(std::floor(b)) - 1, static_cast<int>(std::ceil(c)) + 1,
        static_cast<int>(std::ceil(d)) + 1);
}

void PostScriptDriver::WritePrologue() {
  // The texts go through "%s" and are never used as the format itself, so a percent sign in them
  // would be written as it stands.
  for (const char *line : PrologueLines)
    Write("%s\n", line);
  // These bring their own line breaks. Some end in "def" without one and rely on the break that
  // starts the next text, so no entry may lose its leading break.
  for (const char *procedure : PrologueProcedures)
    Write("%s", procedure);
  Write("%%%%EndProlog\n");
  Write("%%%%Page:? 1\n");
  Write("%s", IsoFontBlock);
  // Each line re-encodes one font and registers the copy under its ISOLatin1- name, which must
  // happen before SetFont selects it. The field widths line up the columns: the longest names,
  // those of Helvetica-BoldOblique, take exactly 22 and 32 characters.
  for (const char *font : IsoFonts) {
    const std::string name = std::string("/") + font;
    const std::string iso = std::string("/ISOLatin1-") + font;
    Write("%-22s getisofont %-32s exch definefont pop\n", name.c_str(), iso.c_str());
  }
}

void PostScriptDriver::WritePalette() {
  // The three arrays hold one colour component each and share the index, so they must have the
  // same length as the loop below.
  const int32_t n = BasicColorBase + PostScriptBasicColors;
  Write("/rea %d array def\n", n);
  Write("/gra %d array def\n", n);
  Write("/bla %d array def\n", n);
  for (int32_t i = 0; i < n; i++) {
    int16_t r, g, b;
    // The components are scaled from 0..255 to the 0..1 that setrgbcolor takes: 255 becomes 1 and
    // 128 becomes 0.502.
    GetLookUpTableRGB(i, &r, &g, &b);
    Write("%.3G %.3G %.3G %d lrgb\n", r / 255.0, g / 255.0, b / 255.0, i);
  }
}

// The order of the parts matters: the prologue opens the dictionary and defines the operators, the
// palette needs lrgb from it, and the background rectangle needs both. A false result from
// BeginFile stops the job before any of this is written.
Boolean_t PostScriptDriver::BeginJob() {
  if (!BeginFile(Job.SetupString))
    return false;
  // The line is left open here; the branches below finish it, with the EPS version for an
  // encapsulated file.
  Write("%%!PS-Adobe-2.0");
  if (!Job.Encapsulated)
    Write("\n");
  else
    Write(Job.PreviewImageType == EPSPreview_EPSIV2 ? " EPSF-2.0\n" : " EPSF-1.2\n");
  Write("%%%%Creator: ZYNARIS\n");
  Write("%%%%Pages:1\n");
  WriteBoundingBox();
  Write("%%%%DocumentFonts: Helvetica Helvetica-Bold Symbol Times-Roman Times-Bold "
        "Times-Italic Times-BoldItalic Courier Courier-Bold\n");
  Write("%%%%EndComments\n");
  WritePrologue();
  // A pen-plotter palette has no meaning in PostScript: it is written as
  // colour, so that the index operands always find their palette arrays.
  if (UsesColor())
    WritePalette();
  // An encapsulated file is placed by the document that includes it, so it must neither reset the
  // matrix nor paint the paper. The background is drawn before the scale below, which is why its
  // size is given in points and not in device units.
  if (!Job.Encapsulated) {
    Write("initmatrix\n");
    if (!Job.Transparent)
      Rectangle(0, 0, 72 * Job.PaperWidth, 72 * Job.PaperHeight, false, NoColor_C, true,
                static_cast<ColorIndex_t>(BasicColorBase + Job.BackgroundColor), false, false);
  }
  Write("5 setmiterlimit\n");
  // One device unit becomes 72 / 2880 = 0.025 points. Everything written after this line is in
  // device units.
  Write("%G %G scale np\n", 72 / PostScriptUnitsPerInch, 72 / PostScriptUnitsPerInch);
  // Landscape turns the page a quarter to the left about the origin and first shifts the origin by
  // the stored paper width, which brings the result back onto the sheet. For 8.5 inches the shift
  // is 24480 units.
  if (!Job.Encapsulated && !Job.Portrait)
    Write("%d 0 translate 90 rotate\n",
          static_cast<int>(Job.PaperWidth * PostScriptUnitsPerInch + 0.499));
  // This saved state must stay open for the whole page: "clp" returns to it and saves it again,
  // and EndJob closes it.
  Write("gs\n");
  PenX = PenY = 0;
  PathCleared();
  return !Failed;
}

Boolean_t PostScriptDriver::EndJob() {
  // Strokes the lines still pending, closes the state saved by BeginJob and takes the prologue's
  // dictionary off the dictionary stack.
  Write("st gr end\n");
  // The copy count has to be set before showpage, which reads it, and after "end", so that it is
  // not defined in the prologue's own dictionary.
  if (!Job.Encapsulated && Job.Copies > 1)
    Write("/#copies %d def\n", Job.Copies);
  if (!WriteEndCommand("showpage\n"))
    return false;
  if (!Job.Encapsulated)
    WriteMopup(Job.MopupString);
  return !Failed;
}

// Leaves PenX and PenY alone: they are what EnsureCurrentPoint uses to take up the position again.
void PostScriptDriver::PathCleared() {
  HasCurrentPoint = false;
  KnowsCurrentPoint = false;
  SegmentCount = 0;
}

// The units are read back from the printed text, not computed from Value, so they carry the same
// rounding as the file. With precision 1, 12.34 is written as "12.3" and gives 123 units; llround
// removes the small error of the multiplication.
PostScriptDriver::Coordinate_s PostScriptDriver::Quantize(double Value, int Precision) {
  Coordinate_s c;
  std::snprintf(c.Text, sizeof c.Text, "%.*f", Precision, Value);
  c.Units = std::llround(std::strtod(c.Text, nullptr) * std::pow(10.0, Precision));
  return c;
}

// The reverse of Quantize for a difference of units: 123 at precision 1 gives "12.3".
void PostScriptDriver::FormatUnits(int64_t Units, int Precision, char (&Text)[48]) {
  std::snprintf(Text, sizeof Text, "%.*f", Precision,
                static_cast<double>(Units) / std::pow(10.0, Precision));
}

void PostScriptDriver::CurrentPointAt(int64_t UnitsX, int64_t UnitsY) {
  CurrentUnitsX = UnitsX;
  CurrentUnitsY = UnitsY;
  KnowsCurrentPoint = true;
}

void PostScriptDriver::EnsureCurrentPoint() {
  if (HasCurrentPoint)
    return;
  // The exact pen position is rounded afresh here. "m" strokes before it moves, which draws
  // nothing as there is no path at this point.
  const Coordinate_s x = Quantize(PenX, Job.Precision), y = Quantize(PenY, Job.Precision);
  Write("%s %s m\n", x.Text, y.Text);
  CurrentPointAt(x.Units, y.Units);
  SegmentCount = 0;
  HasCurrentPoint = true;
}

void PostScriptDriver::PenAt(double X, double Y) {
  PenX = X;
  PenY = Y;
  HasCurrentPoint = true;
}

// "m" strokes the path so far and starts a new one, so the segment count starts again. The pen
// keeps the unrounded position while the current point is noted as written.
void PostScriptDriver::MoveTo(double X, double Y) {
  const Coordinate_s x = Quantize(X, Job.Precision), y = Quantize(Y, Job.Precision);
  Write("%s %s m\n", x.Text, y.Text);
  CurrentPointAt(x.Units, y.Units);
  SegmentCount = 0;
  PenAt(X, Y);
}

// "rm" does not stroke, so the path goes on and the segment count stays. The units follow the
// rounded step and the pen the exact one; a later LineTo measures from the units, so the rounding
// of the steps does not add up.
void PostScriptDriver::MoveRel(double Dx, double Dy) {
  EnsureCurrentPoint();
  const Coordinate_s x = Quantize(Dx, Job.Precision), y = Quantize(Dy, Job.Precision);
  Write("%s %s rm\n", x.Text, y.Text);
  if (KnowsCurrentPoint)
    CurrentPointAt(CurrentUnitsX + x.Units, CurrentUnitsY + y.Units);
  PenAt(PenX + Dx, PenY + Dy);
}

// Most lines of a plot are short steps from the point before: "dx dy r"
// takes fewer digits than "x y l", and, taken between the written points,
// the steps land exactly where the absolute form would.
void PostScriptDriver::WriteLineOrStep(double X, double Y, const char *Absolute,
                                       const char *Relative) {
  const Coordinate_s x = Quantize(X, Job.Precision), y = Quantize(Y, Job.Precision);
  // After shown text the interpreter's position is unknown and a step from it would end in the
  // wrong place. The absolute form is then used, and it makes the position known again.
  if (KnowsCurrentPoint) {
    char dx[48], dy[48];
    FormatUnits(x.Units - CurrentUnitsX, Job.Precision, dx);
    FormatUnits(y.Units - CurrentUnitsY, Job.Precision, dy);
    // At precision 0, going from 10000 10000 to 10012 9995 needs 4 characters as "12 -5" against 9
    // for the absolute form. On a tie the absolute form is written.
    if (std::strlen(dx) + std::strlen(dy) < std::strlen(x.Text) + std::strlen(y.Text)) {
      Write("%s %s %s\n", dx, dy, Relative);
      CurrentPointAt(x.Units, y.Units);
      return;
    }
  }
  Write("%s %s %s\n", x.Text, y.Text, Absolute);
  CurrentPointAt(x.Units, y.Units);
}

void PostScriptDriver::LineTo(double X, double Y) {
  EnsureCurrentPoint();
  WriteLineOrStep(X, Y, "l", "r");
  PenAt(X, Y);
  // "cpt st m" saves the current point, strokes and moves back to it. The position therefore stays
  // valid and PathCleared must not be called; only the count restarts. A dash pattern begins anew
  // at that point.
  if (++SegmentCount > MaxSegmentsPerPath) {
    Write("cpt st m\n");
    SegmentCount = 0;
  }
}

// Unlike LineTo, this rounds the step by itself, so the written end can differ slightly from the
// exact pen position. The units record the written end, and the next absolute target corrects the
// difference.
void PostScriptDriver::LineRel(double Dx, double Dy) {
  EnsureCurrentPoint();
  const Coordinate_s x = Quantize(Dx, Job.Precision), y = Quantize(Dy, Job.Precision);
  Write("%s %s r\n", x.Text, y.Text);
  if (KnowsCurrentPoint)
    CurrentPointAt(CurrentUnitsX + x.Units, CurrentUnitsY + y.Units);
  PenAt(PenX + Dx, PenY + Dy);
  if (++SegmentCount > MaxSegmentsPerPath) {
    Write("cpt st m\n");
    SegmentCount = 0;
  }
}

void PostScriptDriver::SetLineStyle(double Thickness, int32_t Pattern, double Length,
                                    int32_t EndStyle, int32_t JoinStyle) {
  // Thickness and pattern length arrive unscaled. The scale of the print transform may be
  // negative, a width may not.
  const double scale = std::fabs(PrintScaleY);
  const double t = Thickness * scale;
  // "s" and "lc" stroke the path so far: the lines drawn keep the width and
  // cap they were drawn with.
  if (ThicknessChanged(t)) {
    Write("%G s\n", t);
    PathCleared();
  }
  // setlinecap takes the values 0 to 2; other values write nothing and leave the path as it is.
  if (CapChanged(EndStyle) && EndStyle >= 0 && EndStyle <= 2) {
    Write("%d lc\n", EndStyle);
    PathCleared();
  }
  // "lj" is plain setlinejoin and does not stroke, so the path and its current point remain and
  // PathCleared is not called.
  if (JoinChanged(JoinStyle) && JoinStyle >= 0 && JoinStyle <= 2)
    Write("%d lj\n", JoinStyle);
  const double L = Length * scale;
  KeepPatternLength(L);
  if (Pattern == PatternCache)
    return;
  const int q = Job.Precision;
  switch (Pattern) {
  // The "st" in each case strokes the pending lines with their old dash pattern before the new one
  // applies. An empty array means a solid line.
  case 0:
    Write("st []");
    break;
  case 1:
    Write("st [%.*f]", q, L);
    break;
  // Dash, gap, short dash, gap: a length of 100 gives 100 40 20 40. This pattern repeats after
  // twice the length, as do patterns 1, 4 and 5.
  case 2:
    Write("st [%.*f %.*f %.*f %.*f]", q, L, q, 0.4 * L, q, 0.2 * L, q, 0.4 * L);
    break;
  // Dots are dashes one unit long. For a length of 80 the gap is 19, so the dots stand 20 apart;
  // the gap never falls below one unit.
  case 3:
    Write("st [1 %.*f]", q, std::max(L / 4 - 1, 1.0));
    break;
  case 4:
    Write("st [%.*f %.*f]", q, 1.5 * L, q, 0.5 * L);
    break;
  // One long and two short dashes: a length of 120 gives 110 30 20 30 20 30, together 240.
  case 5:
    Write("st [%.*f %.*f %.*f %.*f %.*f %.*f]", q, 11 * L / 12, q, L / 4, q, L / 6, q, L / 4, q,
          L / 6, q, L / 4);
    break;
  // An unknown pattern leaves the dash setting, the path and PatternCache unchanged.
  default:
    ReportError("INTERNAL ERROR - PL_SET_LINE_PATTERN");
    return;
  }
  Write(" 0 sd\n");
  PathCleared();
  PatternCache = Pattern;
}

// "z" replaces the index by its red, green and blue values on the stack. The caller must follow
// with an operator that uses them up, or with further operands for one that does.
void PostScriptDriver::WriteColorOperands(ColorIndex_t Color) {
  Write("%d z ", Color);
}

void PostScriptDriver::SetColor(ColorIndex_t Color, int32_t, int32_t UseFloodMap,
                                Boolean_t KeepPosition) {
  if (Color == NoColor_C)
    return;
  // The keeping forms read the current point; without one there is no path
  // to continue, and the next line starts again from the pen position.
  const Boolean_t keep = KeepPosition && HasCurrentPoint;
  // Both grey forms stroke the pending lines before "sg" takes effect. "scg" also fetches the
  // current point and moves back to it.
  if (!UsesColor()) {
    Write(keep ? "%.3G scg\n" : "%.3G stg\n", GrayLevel(Color, !UseFloodMap));
  } else {
    // "ct" leaves the current point on the stack beneath the colour values. "y" takes the colour
    // and then moves to that point, so "ct" and "y" have to be written as a pair, as do "st" and
    // "x".
    Write(keep ? "ct\n" : "st\n");
    WriteColorOperands(Color);
    Write(keep ? "y " : "x ");
  }
  // In the keeping forms a new path already starts at the old point, so the current point and its
  // units stay valid and only the count restarts.
  if (keep)
    SegmentCount = 0;
  else
    PathCleared();
}

void PostScriptDriver::SetStrokeTextColor(int32_t, ColorIndex_t Color) {
  if (UsesColor()) {
    Write("st %G s\n", Job.StrokeTextWidth);
    WriteColorOperands(Color);
    Write("x ");
  } else {
    // The leading "st" has to come before "sg": the "s" at the end strokes too, but by then the
    // new grey would apply to the older lines.
    Write("st %.3G sg %G s\n", GrayLevel(Color, true), Job.StrokeTextWidth);
  }
  PathCleared();
}

// A page description has no pen speed.
void PostScriptDriver::SetPenSpeed(int32_t) {}

// Clipping can only shrink the clip area, so "clp" first goes back to the state saved by BeginJob
// and saves it again, then clips to the new rectangle.
void PostScriptDriver::SetClipRect(double X1, double Y1, double X2, double Y2) {
  if (!ClipRectChanged(X1, Y1, X2, Y2))
    return;
  const int q = Job.Precision;
  // The four corners are written in order round the rectangle, one unit outside it on each side.
  // "clp" moves to the last one and draws lines to the other three before closing.
  Write("%.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f clp\n", q, X1 - 1, q, Y1 - 1, q, X1 - 1, q, Y2 + 1,
        q, X2 + 1, q, Y2 + 1, q, X2 + 1, q, Y1 - 1);
  PathCleared();
}

// The operators take the colour first, then the lower left corner, width and height, because
// dorect uses up the four numbers from the top of the stack and leaves the colour for "sg" or "x".
void PostScriptDriver::Rectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                                 ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor,
                                 Boolean_t FillUsesLineMap, Boolean_t OutlineUsesFloodMap) {
  const int q = Job.Precision;
  const double w = X2 - X1, h = Y2 - Y1;
  // "er" and "erc" end by setting black, so the fill colour does not last beyond the rectangle.
  if (Fill) {
    if (UsesColor()) {
      WriteColorOperands(FillColor);
      Write("%.*f %.*f %.*f %.*f erc\n", q, X1, q, Y1, q, w, q, h);
    } else {
      Write("%.3G %.*f %.*f %.*f %.*f er\n", GrayLevel(FillColor, FillUsesLineMap), q, X1, q, Y1, q,
            w, q, h);
    }
  }
  // The outline comes after the fill; the other way round the fill would cover the inner half of
  // its line.
  if (Outline) {
    if (UsesColor()) {
      WriteColorOperands(OutlineColor);
      Write("%.*f %.*f %.*f %.*f brc\n", q, X1, q, Y1, q, w, q, h);
    } else {
      Write("%.3G %.*f %.*f %.*f %.*f br\n", GrayLevel(OutlineColor, !OutlineUsesFloodMap), q, X1,
            q, Y1, q, w, q, h);
    }
  }
  // With neither fill nor outline nothing was written, and the pending path still stands.
  if (Fill || Outline)
    PathCleared();
}

// Expects the steps, the start point and the step count on the operand stack already, as Polygon
// writes them and as "e" leaves them. This adds the colours and the operator that uses everything
// up.
void PostScriptDriver::WritePolygonOperator(Boolean_t Fill, ColorIndex_t FillColor,
                                            Boolean_t Outline, ColorIndex_t OutlineColor,
                                            Boolean_t FillUsesLineMap,
                                            Boolean_t OutlineUsesFloodMap) {
  if (UsesColor()) {
    // The order follows the way the procedures pop their operands: "fbc" takes the fill index
    // first and the outline index second, so the outline is written first. "fb" for greys pops the
    // outline first, so there the order is reversed.
    if (Outline)
      Write("%d ", OutlineColor);
    if (Fill)
      Write("%d ", FillColor);
    Write(Fill && Outline ? "fbc\n" : Fill ? "fc\n" : "bc\n");
    return;
  }
  const double fill = GrayLevel(FillColor, FillUsesLineMap);
  const double outline = GrayLevel(OutlineColor, !OutlineUsesFloodMap);
  if (Fill && Outline)
    Write("%.3G %.3G fb\n", fill, outline);
  else if (Fill)
    Write("%.3G f\n", fill);
  else
    Write("%.3G b\n", outline);
}

void PostScriptDriver::Polygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                               ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap,
                               Boolean_t OutlineUsesFloodMap) {
  const int32_t n = GrPrintPolygonPointCount();
  if (n < 2 || (!Fill && !Outline))
    return;
  const int q = PolygonPrecision(n, Job.Precision);
  // A filled shape leaves out the last point, since "trace" closes the path back to the first.
  // With 5 points a fill writes 3 steps and a bare outline 4.
  const int32_t k = Fill ? n - 2 : n - 1;
  const auto point = GrGetPrintPolygonPoint;
  double x, y;
  // Drawn with MoveTo and LineTo, a long outline keeps nothing on the operand stack, and LineTo
  // splits the path when it grows too long.
  if (!Fill && k > MaxOutlineSteps) {
    SetColor(OutlineColor, 0, OutlineUsesFloodMap, false);
    point(0, &x, &y);
    MoveTo(x, y);
    for (int32_t i = 1; i < n; i++) {
      point(i, &x, &y);
      LineTo(x, y);
    }
    return;
  }
  // The steps are taken between the vertices as written, so that they
  // add up to each vertex exactly and neighbouring polygons meet.
  auto written = [&](int32_t I) {
    point(I, &x, &y);
    return std::make_pair(Quantize(x, q), Quantize(y, q));
  };
  auto next = written(k);
  // The steps are written last to first, because the interpreter pops the most recent operands
  // first. At precision 0 the outline 0 0, 10 0, 10 5 becomes "0 5 10 0 0 0 2": the count is
  // popped, then the start point, then the step 10 0 and finally 0 5.
  for (int32_t i = k, count = 1; i >= 1; i--, count++) {
    const auto previous = written(i - 1);
    char dx[48], dy[48];
    FormatUnits(next.first.Units - previous.first.Units, q, dx);
    FormatUnits(next.second.Units - previous.second.Units, q, dy);
    // A line break after every tenth step keeps the lines of the file short.
    Write("%s %s%c", dx, dy, count % 10 == 0 ? '\n' : ' ');
    next = previous;
  }
  Write("%s %s ", next.first.Text, next.second.Text);
  Write("%d ", k);
  WritePolygonOperator(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap,
                       OutlineUsesFloodMap);
  PathCleared();
}

void PostScriptDriver::Ellipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle,
                               int32_t PointCount, Boolean_t Outline, ColorIndex_t OutlineColor,
                               Boolean_t Fill, ColorIndex_t FillColor, Boolean_t FillUsesLineMap,
                               Boolean_t OutlineUsesFloodMap) {
  // A point count of zero must not reach the division below.
  if (PointCount <= 0 || (!Fill && !Outline))
    return;
  const int q = Job.Precision;
  // The step is in whole degrees: 72 points give 5, and "e" then produces 72 steps round the
  // ellipse.
  const int16_t step = static_cast<int16_t>(360 / PointCount);
  // "e" computes the outline in the interpreter and leaves steps, start point and count on the
  // stack in the form Polygon writes, so the same operators can finish both.
  Write("%.*f %.*f %d %d %.*f %.*f e\n", q, Cx, q, Cy, StartAngle, step, q, Rx, q, Ry);
  WritePolygonOperator(Fill, FillColor, Outline, OutlineColor, FillUsesLineMap,
                       OutlineUsesFloodMap);
  PathCleared();
}

// The colour values and the procedure that sets them lie beneath the grid's numbers. "pg" runs
// that procedure after its own gsave, so the colour in force before the grid returns with its
// grestore.
void PostScriptDriver::DotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns,
                               int32_t Rows, double DotSize, ColorIndex_t Color) {
  if (UsesColor()) {
    WriteColorOperands(Color);
    Write("{setrgbcolor}\n");
  } else {
    Write("%.3G {setgray}\n", GrayLevel(Color, true));
  }
  const int q = Job.Precision;
  // For the two integers the precision is a minimum number of digits: at precision 2, 5 columns
  // are written as "05", which reads as the same number.
  Write("%.*f %.*f %.*f %.*f %.*d %.*d %.*f pg\n", q, X1, q, Y1, q, X2, q, Y2, q,
        static_cast<int16_t>(Columns), q, static_cast<int16_t>(Rows), q, DotSize);
}

void PostScriptDriver::SetFont(Boolean_t ExplicitColor, int32_t, ColorIndex_t Color, int32_t Font,
                               double Height) {
  // DrawChar needs the font to decide how a hyphen is written.
  CurrentFont = Font;
  const char *code;
  switch (Font) {
  case Font_Helvetica:
    code = "hn";
    break;
  case Font_HelveticaBold:
    code = "hb";
    break;
  case Font_Times:
    code = "tr";
    break;
  case Font_TimesItalic:
    code = "ti";
    break;
  case Font_TimesBold:
    code = "tb";
    break;
  case Font_TimesItalicBold:
    code = "tib";
    break;
  case Font_Courier:
    code = "cr";
    break;
  case Font_CourierBold:
    code = "cb";
    break;
  // Any other font number is shown in Symbol, including the Greek, math and user-defined fonts
  // that DrawChar tests for.
  default:
    code = "sy";
    break;
  }
  // The code completes the name of a prologue shortcut: Times at a height of 240 gives "240 ftr",
  // which is 6 points at 0.025 points per unit.
  Write("%G f%s\n", Height, code);
  if (!ExplicitColor)
    return;
  // The lines not yet stroked are stroked in their own colour, not the text's.
  if (SegmentCount > 0) {
    Write("cpt st m\n");
    SegmentCount = 0;
  }
  if (UsesColor()) {
    WriteColorOperands(Color);
    Write("x ");
  } else {
    Write("%.3G sg\n", GrayLevel(Color, true));
  }
}

void PostScriptDriver::DrawChar(int32_t Character, double Angle) {
  int c = Character & 0xFF;
  const Boolean_t symbolFont =
      CurrentFont == Font_Greek || CurrentFont == Font_Math || CurrentFont == Font_UserDefined;
  // In ISOLatin1Encoding the code of "-" stands for the longer minus sign and 173 for the hyphen.
  // Symbol is not re-encoded and keeps the original code.
  if (c == '-' && !symbolFont)
    c = 173;
  // "show" fails without a current point, and a preceding shape or attribute change may have
  // cleared it.
  EnsureCurrentPoint();
  // "sh" moves the current point by the character's width.
  KnowsCurrentPoint = false;
  // The angle comes in radians and "ro" takes degrees. Rotating changes the axes but not the
  // current point, so the character still starts where the pen is.
  if (Angle != 0)
    Write("gs %.1f ro\n", Angle * 57.29577951308232);
  char literal[8];
  // Parentheses and the backslash would end or alter the string and are escaped; codes above 127
  // are written in octal, so 173 becomes "(\255)". The longest form has 6 characters and fits the
  // buffer with its terminator.
  if (c == '\\' || c == '(' || c == ')')
    std::snprintf(literal, sizeof literal, "(\\%c)", c);
  else if (c > 127)
    std::snprintf(literal, sizeof literal, "(\\%o)", c);
  else
    std::snprintf(literal, sizeof literal, "(%c)", c);
  // The font's glyph is drawn as wide as the room the engine gives the
  // character (the interpreter knows the glyph's own width), so that a
  // text keeps the engine's spacing: a PostScript "+" narrower than the
  // engine's leaves no gap after it. A glyph of no width is drawn as it is.
  // The room keeps three digits however small it is: rounded to the job's
  // places, a room below half a unit would scale the glyph to nothing (a
  // matrix the interpreter refuses, which fails the whole page).
  const double advance = CharAdvance;
  // An advance counts for one character. Without a new SetCharAdvance call the next one is drawn
  // at its natural width.
  CharAdvance = 0;
  if (advance > 0) {
    // A room of 0.034 has a logarithm that rounds down to -2, which gives 4 places and "0.0340"; a
    // room of 150 needs none beyond the job's precision.
    const int places = std::max(
        Job.Precision, std::min(2 - static_cast<int>(std::floor(std::log10(advance))), 17));
    // Leaves room divided by glyph width as the horizontal scale: a room of 150 for a glyph 120
    // wide gives 1.25. It is written after the rotation, so that the stretch runs along the base
    // line.
    Write("gs %.*f %s stringwidth pop dup 0 gt {div} {pop pop 1} ifelse 1 scale\n", places, advance,
          literal);
  }
  Write("%s sh\n", literal);
  // Takes back the scale, and with it the move that "sh" made: the current point is again the one
  // before the character. The restores must close in the reverse order of the saves above.
  if (advance > 0)
    Write("grestore\n");
  if (Angle != 0)
    Write("gr\n");
}

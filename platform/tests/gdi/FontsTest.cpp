// Tests of fonts and text: the face table and its exact lookup (a missing
// family is an error), em and cell heights, the dialog base units of the
// profile's fonts, text that undoes itself in NOT mode, the Windows-1252 and
// Symbol decodings, opaque and transparent text cells, and text turned by
// the escapement at every alignment.
#include "GdiTestSupport.h"

#include "platform/fonts/Encoding.h"
#include "platform/fonts/FaceTable.h"
#include "platform/fonts/SizedFont.h"

#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

using namespace gditest;

namespace {

LOGFONT Font(const char *Face, LONG Height, BYTE CharSet = ANSI_CHARSET) {
  LOGFONT Log;
  Log.lfHeight = Height;
  Log.lfWeight = FW_NORMAL;
  Log.lfCharSet = CharSet;
  std::strncpy(Log.lfFaceName, Face, LF_FACESIZE - 1);
  return Log;
}

// A font made from Log, selected for the scope.
class ScopedFont : public ScopedSelection {
public:
  ScopedFont(HDC Dc, const LOGFONT &Log) : ScopedSelection(Dc, Made(CreateFontIndirect(&Log))) {}

private:
  static HFONT Made(HFONT Font) {
    EXPECT_TRUE(Font) << GetLastFontError();
    return Font;
  }
};

TEST(GdiFonts, TheFaceTableMapsFamiliesToInstalledFaces) {
  struct Case {
    const char *Requested;
    const char *Family;
    const char *File;
  } Cases[] = {
      {"Arial", "Liberation Sans", "LiberationSans-Regular"},
      {"Helvetica", "Liberation Sans", "LiberationSans-Regular"},
      {"MS Sans Serif", "Liberation Sans", "LiberationSans-Regular"},
      {"ms sans serif", "Liberation Sans", "LiberationSans-Regular"},
      {"Times New Roman", "Liberation Serif", "LiberationSerif-Regular"},
      {"Times", "Liberation Serif", "LiberationSerif-Regular"},
      {"Courier New", "Liberation Mono", "LiberationMono-Regular"},
      {"Courier", "Liberation Mono", "LiberationMono-Regular"},
      {"Fixedsys", "Liberation Mono", "LiberationMono-Regular"},
      {"Symbol", "DejaVu Sans", "DejaVuSans."},
  };
  for (const Case &T : Cases) {
    std::optional<fonts::FaceChoice> Face = fonts::TableFace(T.Requested, false);
    ASSERT_TRUE(Face) << T.Requested;
    EXPECT_EQ(Face->Family, T.Family);
    std::string Error;
    std::optional<fonts::FaceFile> File = fonts::FindFaceFile(Face->Family, false, false, &Error);
    ASSERT_TRUE(File) << Error;
    EXPECT_NE(File->Path.find(T.File), std::string::npos) << File->Path;
  }
  // Bold and italic pick the family's own styles.
  std::string Error;
  EXPECT_NE(fonts::FindFaceFile("Liberation Sans", true, true, &Error)->Path.find("BoldItalic"),
            std::string::npos);
  // The symbol character set draws with DejaVu Sans whatever the family.
  std::optional<fonts::FaceChoice> Symbol = fonts::TableFace("Arial", true);
  ASSERT_TRUE(Symbol);
  EXPECT_TRUE(Symbol->Symbol);
  EXPECT_EQ(Symbol->Family, "DejaVu Sans");
}

TEST(GdiFonts, AMissingFamilyIsAnError) {
  LOGFONT Log = Font("Comic Sans MS", -12);
  EXPECT_FALSE(CreateFontIndirect(&Log));
  EXPECT_EQ(GetLastFontError(), "font family 'Comic Sans MS' is not in the face table");
  LOGFONT Empty = Font("", -12);
  EXPECT_FALSE(CreateFontIndirect(&Empty));
  EXPECT_FALSE(CreateFontIndirect(nullptr));

  std::string Error;
  EXPECT_FALSE(fonts::FindFaceFile("No Such Family", false, false, &Error));
  EXPECT_EQ(Error, "font family 'No Such Family' is not installed");
  // A family is not found through a longer one that starts like it.
  EXPECT_FALSE(fonts::FindFaceFile("Liberation", false, false, &Error));

  // A face name that fills the whole field is read no further than it.
  LOGFONT Long;
  std::memset(Long.lfFaceName, 'x', LF_FACESIZE);
  EXPECT_FALSE(CreateFontIndirect(&Long));
  EXPECT_EQ(GetLastFontError(),
            "font family '" + std::string(LF_FACESIZE, 'x') + "' is not in the face table");
}

TEST(GdiFonts, NegativeHeightsAreEmHeightsAndPositiveOnesCellHeights) {
  Canvas C(1, 1);
  for (const char *Face : {"Arial", "Times New Roman", "Courier New"}) {
    TEXTMETRIC Cell, Em;
    {
      ScopedFont F(C.Dc, Font(Face, 20));
      ASSERT_TRUE(GetTextMetrics(C.Dc, &Cell));
    }
    {
      ScopedFont F(C.Dc, Font(Face, -20));
      ASSERT_TRUE(GetTextMetrics(C.Dc, &Em));
    }
    EXPECT_EQ(Cell.tmHeight, 20) << Face;
    EXPECT_EQ(Cell.tmAscent + Cell.tmDescent, Cell.tmHeight) << Face;
    EXPECT_EQ(Em.tmHeight - Em.tmInternalLeading, 20) << Face;
    EXPECT_EQ(Em.tmAscent + Em.tmDescent, Em.tmHeight) << Face;
    EXPECT_GT(Em.tmHeight, 20) << Face;
  }
  TEXTMETRIC Mono;
  ScopedFont F(C.Dc, Font("Courier New", -13));
  ASSERT_TRUE(GetTextMetrics(C.Dc, &Mono));
  EXPECT_EQ(Mono.tmPitchAndFamily & 0xF0, FF_MODERN);
  EXPECT_EQ(Mono.tmPitchAndFamily & TMPF_FIXED_PITCH, 0); // set means variable pitch
  SIZE Wide, Narrow;
  GetTextExtentPoint32(C.Dc, "WWWW", 4, &Wide);
  GetTextExtentPoint32(C.Dc, "iiii", 4, &Narrow);
  EXPECT_EQ(Wide.cx, Narrow.cx);
}

TEST(GdiFonts, TheProfilesFontsHaveTheProfilesBaseUnits) {
  // "MS Sans Serif" 8 at 96 pixels per inch: an em height of 11 pixels.
  const LOGFONT DialogFont = Font("MS Sans Serif", -11);
  EXPECT_EQ(DialogBaseUnits(DialogFont), (SIZE{6, 13}));

  // What the face's own metrics give, for the record.
  Canvas C(1, 1);
  ScopedFont F(C.Dc, DialogFont);
  TEXTMETRIC Metrics;
  SIZE Letters;
  ASSERT_TRUE(GetTextMetrics(C.Dc, &Metrics));
  ASSERT_TRUE(GetTextExtentPoint32(C.Dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                                   &Letters));
  std::cout << "MS Sans Serif 8 measures: tmHeight " << Metrics.tmHeight << ", tmAveCharWidth "
            << Metrics.tmAveCharWidth << ", letters " << Letters.cx << " -> base units "
            << (Letters.cx / 26 + 1) / 2 << " x " << Metrics.tmHeight << "\n";
  EXPECT_EQ(Metrics.tmHeight, 13);

  // The stock system font.
  HDC Dc = C.Dc;
  HGDIOBJ Old = SelectObject(Dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC System;
  ASSERT_TRUE(GetTextMetrics(Dc, &System));
  EXPECT_EQ(System.tmHeight, 16);
  SelectObject(Dc, Old);
  LOGFONT SystemFont = Font("MS Sans Serif", 16);
  SystemFont.lfWeight = FW_BOLD;
  EXPECT_EQ(DialogBaseUnits(SystemFont), (SIZE{8, 16}));

  // Other fonts are measured.
  const LOGFONT Other = Font("Arial", -20);
  ScopedFont Arial(C.Dc, Other);
  ASSERT_TRUE(GetTextMetrics(C.Dc, &Metrics));
  ASSERT_TRUE(GetTextExtentPoint32(C.Dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                                   &Letters));
  EXPECT_EQ(DialogBaseUnits(Other), (SIZE{(Letters.cx / 26 + 1) / 2, Metrics.tmHeight}));
  EXPECT_EQ(DialogBaseUnits(Font("Comic Sans MS", -20)), (SIZE{0, 0}));
}

TEST(GdiText, HgInNotModeTwiceRestoresTheSurface) {
  for (int Mode : {TRANSPARENT, OPAQUE}) {
    Canvas C(40, 30);
    for (int Y = 0; Y < 30; ++Y)
      for (int X = 0; X < 40; ++X)
        C.Pixels->SetPixel(X, Y, RGB(X * 6, Y * 8, 90));
    const std::vector<COLORREF> Before = C.Pixels->Pixels();
    ScopedFont F(C.Dc, Font("Arial", -24));
    SetBkMode(C.Dc, Mode);
    SetROP2(C.Dc, R2_NOT);
    EXPECT_TRUE(TextOut(C.Dc, 3, 2, "Hg", 2));
    EXPECT_NE(C.Pixels->Pixels(), Before);
    EXPECT_TRUE(TextOut(C.Dc, 3, 2, "Hg", 2));
    EXPECT_EQ(C.Pixels->Pixels(), Before) << "mode " << Mode;
  }
}

TEST(GdiText, GlyphsTakeTheTextColourAndOpaqueCellsTheBackground) {
  constexpr COLORREF Ink = RGB(0, 0, 200);
  constexpr COLORREF Back = RGB(250, 200, 0);
  for (int Mode : {TRANSPARENT, OPAQUE}) {
    Canvas C(40, 30);
    ScopedFont F(C.Dc, Font("Arial", -16));
    SetTextColor(C.Dc, Ink);
    SetBkColor(C.Dc, Back);
    SetBkMode(C.Dc, Mode);
    SIZE Cell;
    ASSERT_TRUE(GetTextExtentPoint32(C.Dc, "HH", 2, &Cell));
    ASSERT_TRUE(TextOut(C.Dc, 5, 4, "HH", 2));
    int Inked = 0;
    for (int Y = 0; Y < 30; ++Y)
      for (int X = 0; X < 40; ++X) {
        COLORREF P = C.Pixels->Pixel(X, Y);
        bool InCell = X >= 5 && X < 5 + Cell.cx && Y >= 4 && Y < 4 + Cell.cy;
        Inked += P == Ink;
        if (!InCell)
          EXPECT_EQ(P, RGB(255, 255, 255)) << X << "," << Y;
        else if (Mode == OPAQUE)
          EXPECT_TRUE(P == Ink || P == Back) << X << "," << Y;
        else
          EXPECT_TRUE(P == Ink || P == RGB(255, 255, 255)) << X << "," << Y;
      }
    EXPECT_GT(Inked, 20);
  }
}

TEST(GdiText, ExtentsAreSumsOfRoundedAdvances) {
  Canvas C(1, 1);
  ScopedFont F(C.Dc, Font("Times New Roman", -17));
  SIZE H, G, Hg, None;
  GetTextExtentPoint32(C.Dc, "H", 1, &H);
  GetTextExtentPoint32(C.Dc, "g", 1, &G);
  GetTextExtentPoint32(C.Dc, "Hg", 2, &Hg);
  EXPECT_EQ(Hg.cx, H.cx + G.cx);
  EXPECT_TRUE(GetTextExtentPoint32(C.Dc, "", 0, &None));
  EXPECT_EQ(None.cx, 0);
  EXPECT_FALSE(GetTextExtentPoint32(C.Dc, nullptr, 3, &None));
  EXPECT_FALSE(TextOut(C.Dc, 0, 0, "x", -1));
  // A font far taller than any page is refused rather than rendered.
  ScopedFont Huge(C.Dc, Font("Arial", -100000));
  EXPECT_FALSE(TextOut(C.Dc, 0, 0, "x", 1));
}

TEST(GdiText, Windows1252BytesDecodeToUnicode) {
  struct Case {
    unsigned char Byte;
    uint32_t CodePoint;
  } Cases[] = {{'A', 'A'},   {0x80, 0x20AC}, {0x92, 0x2019}, {0x9F, 0x0178},
               {0x81, 0x81}, {0xA0, 0xA0},   {0xE9, 0xE9},   {0xFF, 0xFF}};
  for (const Case &T : Cases)
    EXPECT_EQ(fonts::Cp1252ToUnicode(T.Byte), T.CodePoint) << int(T.Byte);

  // The euro sign draws as the euro glyph, not as the C1 control 0x80.
  Canvas C(1, 1);
  ScopedFont F(C.Dc, Font("Arial", -100));
  SIZE Euro, Control;
  GetTextExtentPoint32(C.Dc, "\x80", 1, &Euro);
  GetTextExtentPoint32(C.Dc, "\x81", 1, &Control);
  EXPECT_NE(Euro.cx, Control.cx);
}

TEST(GdiText, TheSymbolSetMapsThroughItsTable) {
  struct Case {
    unsigned char Byte;
    uint32_t CodePoint;
  } Cases[] = {{'a', 0x03B1},  {'W', 0x03A9},  {'p', 0x03C0},  {'"', 0x2200},  {'1', '1'},
               {0xB0, 0x00B0}, {0xB4, 0x00D7}, {0xD6, 0x221A}, {0xA5, 0x221E}, {0x80, 0},
               {0xF0, 0},      {0xFF, 0},      {0x7F, 0}};
  for (const Case &T : Cases)
    EXPECT_EQ(fonts::SymbolToUnicode(T.Byte), T.CodePoint) << int(T.Byte);

  // "a" in a symbol font is DejaVu Sans's alpha.
  Canvas C(1, 1);
  ScopedFont F(C.Dc, Font("Symbol", -100, SYMBOL_CHARSET));
  SIZE Extent;
  ASSERT_TRUE(GetTextExtentPoint32(C.Dc, "a", 1, &Extent));
  std::string Error;
  std::optional<fonts::FaceFile> DejaVu = fonts::FindFaceFile("DejaVu Sans", false, false, &Error);
  ASSERT_TRUE(DejaVu) << Error;
  std::shared_ptr<fonts::SizedFont> Sized = fonts::SizedFont::Open(*DejaVu, -100, &Error);
  ASSERT_TRUE(Sized) << Error;
  EXPECT_EQ(Extent.cx, Sized->GlyphOf(0x03B1).Advance);
  EXPECT_NE(Extent.cx, Sized->GlyphOf('a').Advance);
  TEXTMETRIC Metrics;
  GetTextMetrics(C.Dc, &Metrics);
  EXPECT_EQ(Metrics.tmCharSet, SYMBOL_CHARSET);

  // Every character of the set draws a glyph of its own, never the face's
  // missing-glyph box (the engine's Math font draws through this set).
  const std::vector<uint8_t> Missing = Sized->GlyphOf(0xE000).Bits;
  for (int Byte = 0x21; Byte <= 0xFE; ++Byte) {
    if (const uint32_t CodePoint = fonts::SymbolGlyphCodePoint(static_cast<unsigned char>(Byte))) {
      EXPECT_NE(Sized->GlyphOf(CodePoint).Bits, Missing) << std::hex << Byte;
    }
  }
}

TEST(GdiText, FontHeightsFollowTheMappingMode) {
  Canvas C(1, 1);
  SetMapMode(C.Dc, MM_ANISOTROPIC);
  SetWindowExtEx(C.Dc, 1, 1, nullptr);
  SetViewportExtEx(C.Dc, 2, -2, nullptr); // two pixels a unit, y up
  ScopedFont F(C.Dc, Font("Arial", 10));  // a cell of 20 pixels
  TEXTMETRIC Metrics;
  ASSERT_TRUE(GetTextMetrics(C.Dc, &Metrics));
  EXPECT_EQ(Metrics.tmHeight, 10);
  SIZE Logical;
  GetTextExtentPoint32(C.Dc, "MMMM", 4, &Logical);
  SetMapMode(C.Dc, MM_TEXT);
  ScopedFont Pixels(C.Dc, Font("Arial", 20));
  SIZE Device;
  GetTextExtentPoint32(C.Dc, "MMMM", 4, &Device);
  EXPECT_NEAR(Logical.cx * 2, Device.cx, 1);
}

} // namespace

namespace {

// Glyphs sit where their advances put them: the blank of "show this" stays
// a gap of ink-free columns at least as wide as the space (less the one
// column a glyph may reach into its neighbour's cell), at the sizes
// dialogs and labels use.
TEST(GdiText, WordsKeepTheirSpaceAtDialogSizes) {
  for (const char *Face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New"})
    for (LONG Height : {-11, -12, -13, -16}) {
      Canvas C(160, 30);
      ScopedFont F(C.Dc, Font(Face, Height));
      SIZE Show, Space;
      GetTextExtentPoint32(C.Dc, "show", 4, &Show);
      GetTextExtentPoint32(C.Dc, " ", 1, &Space);
      ASSERT_TRUE(TextOut(C.Dc, 10, 2, "show this", 9));
      auto Inked = [&](int X) {
        for (int Y = 0; Y < 30; ++Y)
          if (C.Pixels->Pixel(X, Y) != RGB(255, 255, 255))
            return true;
        return false;
      };
      int LastOfShow = 10 + Show.cx, FirstOfThis = 10 + Show.cx;
      while (LastOfShow > 10 && !Inked(LastOfShow - 1))
        --LastOfShow;
      while (FirstOfThis < 160 && !Inked(FirstOfThis))
        ++FirstOfThis;
      EXPECT_GE(FirstOfThis - LastOfShow, Space.cx - 1) << Face << " " << Height;
    }
}

} // namespace

namespace {

// A run of one glyph stays a run of separate glyphs at the sizes dialogs
// and labels use: a blank column between neighbours, so that "000" is not
// three touching ovals that read as "XXX".
TEST(GdiText, RepeatedGlyphsKeepABlankColumnBetweenThem) {
  for (const char *Face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New"})
    for (LONG Height : {-11, -12, -13, -16})
      for (const char *Text : {"000", "ooo", "888"}) {
        Canvas C(120, 30);
        ScopedFont F(C.Dc, Font(Face, Height));
        ASSERT_TRUE(TextOut(C.Dc, 10, 2, Text, 3));
        int Runs = 0;
        bool InRun = false;
        for (int X = 0; X < 120; ++X) {
          bool Inked = false;
          for (int Y = 0; Y < 30 && !Inked; ++Y)
            Inked = C.Pixels->Pixel(X, Y) != RGB(255, 255, 255);
          Runs += Inked && !InRun;
          InRun = Inked;
        }
        EXPECT_EQ(Runs, 3) << Face << " " << Height << " \"" << Text << "\"";
      }
}

} // namespace

namespace {

LOGFONT TurnedFont(const char *Face, LONG Height, LONG Escapement) {
  LOGFONT Log = Font(Face, Height);
  Log.lfEscapement = Log.lfOrientation = Escapement;
  return Log;
}

// The pixels of Text drawn with the reference point at the centre of a
// square canvas of Size pixels: ink and, in OPAQUE mode, the cell's
// background, as a picture.
std::string DrawnText(const LOGFONT &Log, UINT Align, int Mode, const char *Text, int Size) {
  Canvas C(Size, Size);
  ScopedFont F(C.Dc, Log);
  SetTextAlign(C.Dc, Align);
  SetBkMode(C.Dc, Mode);
  SetBkColor(C.Dc, RGB(255, 0, 0));
  EXPECT_TRUE(TextOut(C.Dc, Size / 2, Size / 2, Text, static_cast<int>(std::strlen(Text))));
  return Picture(*C.Pixels, {{RGB(255, 0, 0), 'o'}});
}

// A picture of a square canvas turned counter-clockwise by quarter turns
// about the corner point at its centre.
std::string TurnedPicture(const std::string &Upright, int Size, int Quarter) {
  std::string Turned(Upright.size(), '.');
  for (int Y = 0; Y < Size; ++Y) {
    Turned[size_t(Y) * (Size + 1) + Size] = '\n';
    for (int X = 0; X < Size; ++X) {
      // Pixel centres in doubled coordinates about the centre, y down.
      int Dx = 2 * X + 1 - Size, Dy = 2 * Y + 1 - Size;
      for (int I = 0; I < Quarter; ++I)
        std::tie(Dx, Dy) = std::make_pair(Dy, -Dx);
      const int Tx = (Dx + Size - 1) / 2, Ty = (Dy + Size - 1) / 2;
      Turned[size_t(Ty) * (Size + 1) + Tx] = Upright[size_t(Y) * (Size + 1) + X];
    }
  }
  return Turned;
}

// The number of pixels in which two pictures of one size differ.
int PixelsApart(const std::string &A, const std::string &B) {
  int Apart = 0;
  for (size_t I = 0; I < std::min(A.size(), B.size()); ++I)
    Apart += A[I] != B[I];
  return Apart;
}

// At whole quarter turns a text is the upright text turned about its
// reference point, pixel for pixel, for every alignment: the glyphs turn,
// the pen advances along the turned baseline and the reference point is
// that of the turned cell. Its extent stays the upright one.
TEST(GdiText, TextAtQuarterTurnsIsTheUprightTextTurned) {
  constexpr int Size = 120;
  const UINT Aligns[] = {TA_TOP | TA_LEFT, TA_BASELINE | TA_CENTER, TA_BOTTOM | TA_RIGHT};
  for (const char *Face : {"Arial", "Times New Roman"})
    for (UINT Align : Aligns)
      for (int Mode : {TRANSPARENT, OPAQUE}) {
        const std::string Upright = DrawnText(Font(Face, -19), Align, Mode, "Hgy1.", Size);
        for (int Quarter : {1, 2, 3}) {
          const LOGFONT Log = TurnedFont(Face, -19, 900 * Quarter);
          EXPECT_EQ(PixelsApart(DrawnText(Log, Align, Mode, "Hgy1.", Size),
                                TurnedPicture(Upright, Size, Quarter)),
                    0)
              << Face << " align " << Align << " mode " << Mode << " turn " << 90 * Quarter;
        }
      }
  // An escapement beyond a whole turn, or below 0, is the same turn.
  EXPECT_EQ(DrawnText(TurnedFont("Arial", -19, 900 + 3600), TA_TOP, TRANSPARENT, "Hg", Size),
            DrawnText(TurnedFont("Arial", -19, -2700), TA_TOP, TRANSPARENT, "Hg", Size));

  Canvas C(1, 1);
  SIZE Upright, Turned;
  {
    ScopedFont F(C.Dc, Font("Arial", -19));
    GetTextExtentPoint32(C.Dc, "Hgy1.", 5, &Upright);
  }
  ScopedFont F(C.Dc, TurnedFont("Arial", -19, 900));
  GetTextExtentPoint32(C.Dc, "Hgy1.", 5, &Turned);
  EXPECT_EQ(Turned, Upright);
}

// The ink pixels of a picture, as the centres of their pixels relative to
// the corner point at the centre of the canvas, turned clockwise by Angle
// degrees (so that text drawn at Angle comes back upright).
std::vector<std::pair<double, double>> InkTurnedBack(const std::string &Drawn, int Size,
                                                     double Angle) {
  const double A = Angle * M_PI / 180.0, Cos = std::cos(A), Sin = std::sin(A);
  std::vector<std::pair<double, double>> Ink;
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X)
      if (Drawn[size_t(Y) * (Size + 1) + X] == '#') {
        // y up, so that counter-clockwise is the usual sense.
        const double Dx = X + 0.5 - Size / 2.0, Dy = Size / 2.0 - (Y + 0.5);
        Ink.emplace_back(Dx * Cos + Dy * Sin, -Dx * Sin + Dy * Cos);
      }
  return Ink;
}

// The largest distance from a point of A to the nearest point of B.
double FarthestFrom(const std::vector<std::pair<double, double>> &A,
                    const std::vector<std::pair<double, double>> &B) {
  double Farthest = 0.0;
  for (const auto &[Ax, Ay] : A) {
    double Nearest = 1e9;
    for (const auto &[Bx, By] : B)
      Nearest = std::min(Nearest, std::hypot(Ax - Bx, Ay - By));
    Farthest = std::max(Farthest, Nearest);
  }
  return Farthest;
}

// At any other angle the glyphs' outlines are turned before they are
// rendered: the text turned back about its reference point lies on the
// upright text, within the pixel or two that rendering at another angle
// moves an edge, with about as much ink.
TEST(GdiText, TextAtOtherAnglesIsTheUprightTextTurned) {
  constexpr int Size = 140;
  for (LONG Escapement : {300, 1234, 2250, 3300})
    for (UINT Align : {TA_TOP | TA_LEFT, TA_BASELINE | TA_RIGHT}) {
      const std::string Upright = DrawnText(Font("Arial", -19), Align, TRANSPARENT, "Hgy1.", Size);
      const std::string Turned =
          DrawnText(TurnedFont("Arial", -19, Escapement), Align, TRANSPARENT, "Hgy1.", Size);
      const auto Expected = InkTurnedBack(Upright, Size, 0.0);
      const auto Back = InkTurnedBack(Turned, Size, Escapement / 10.0);
      ASSERT_GT(Expected.size(), 100u);
      EXPECT_NEAR(double(Back.size()), double(Expected.size()), 0.2 * Expected.size())
          << Escapement;
      EXPECT_LT(FarthestFrom(Back, Expected), 1.5) << Escapement << " align " << Align;
      EXPECT_LT(FarthestFrom(Expected, Back), 1.5) << Escapement << " align " << Align;
    }
}

TEST(GdiText, TextAlignmentTakesOneFlagOfEachKind) {
  Canvas C(1, 1);
  EXPECT_EQ(GetTextAlign(C.Dc), TA_TOP | TA_LEFT);
  EXPECT_EQ(SetTextAlign(C.Dc, TA_BASELINE | TA_CENTER), TA_TOP | TA_LEFT);
  for (UINT Refused : {1u, 4u, 16u, 32u, TA_BASELINE | 4u})
    EXPECT_EQ(SetTextAlign(C.Dc, Refused), GDI_ERROR) << Refused;
  EXPECT_EQ(GetTextAlign(C.Dc), TA_BASELINE | TA_CENTER);
  // The alignment is part of the saved state.
  const int Saved = SaveDC(C.Dc);
  SetTextAlign(C.Dc, TA_BOTTOM | TA_RIGHT);
  RestoreDC(C.Dc, Saved);
  EXPECT_EQ(GetTextAlign(C.Dc), TA_BASELINE | TA_CENTER);
}

} // namespace

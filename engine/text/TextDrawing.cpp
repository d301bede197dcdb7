// Text heights, text blocks, drawing of text records and the text services
// the graphics layer calls.
#include "engine/text/TextDrawing.h"
#include "engine/base/ServiceCensus.h"

#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/style/ValueRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Empty until InstallAttachTextAction is called; CommitTextEntry then appends to the current
// frame's list itself.
AttachTextActionFunction AttachTextAction;
TextBeingEnteredFunction TextBeingEnteredHook;

// Text is drawn in screen pixels, and in paper inches while a print or
// export job redraws the frame: the graphics layer scales paper sizes to
// the device.
CoordSys_e DrawingSystem() {
  // PrintFlag is read anew at each call, so heights, anchors and clip edges worked out for one
  // drawing must not straddle a change of the flag.
  return PrintFlag ? CoordSys_Paper : CoordSys_Screen;
}

// The sign of the scale is dropped, so a height stays positive whichever way the Y axis of the
// drawing system runs.
double FrameHeightInDrawingUnits() {
  return std::fabs(GetYScaleFactor(CoordSys_Frame, DrawingSystem()));
}

// The height of a shape in frame units.
double FrameHeightOf(const TextShape_s &Shape) {
  // Frame units are what GrDrawText is given: the GetTextHeight service installed below multiplies
  // them by the frame height again to reach drawing units.
  return ConvertUnits(Units_e(Shape.SizeUnits), Units_Frame, Shape.Height);
}

TextBoxStyle_s GraphicsBox(const TextBox_s &Box) {
  TextBoxStyle_s box;
  box.BoxType = Box.BoxType;
  box.LineThickness = Box.LineThickness;
  // Only filled and hollow boxes have an outline colour; other types get NoColor_C. The fill
  // colour is copied whatever the type.
  box.LineColor = Box.BoxType == TextBox_Filled || Box.BoxType == TextBox_Hollow
                      ? static_cast<ColorIndex_t>(Box.Color)
                      : NoColor_C;
  box.FillColor = static_cast<ColorIndex_t>(Box.FillColor);
  box.Margin = Box.Margin;
  return box;
}

// Rebuilds the ended array that the measuring functions of RichText.h expect. Copying stops at a
// Code 0 glyph or at the end of the list, whichever comes first, and the extra element holds the
// terminator, so a list without one is accepted too. The caller frees the result with std::free.
RichChar *GlyphsToRich(const TextGlyphList &Glyphs) {
  auto *rich = static_cast<RichChar *>(std::malloc((Glyphs.size() + 1) * sizeof(RichChar)));
  if (!rich)
    return nullptr;
  size_t n = 0;
  for (; n < Glyphs.size() && Glyphs[n].Code != 0; n++)
    rich[n] = {static_cast<int16_t>(Glyphs[n].Code), Glyphs[n].Font, Glyphs[n].Script};
  rich[n] = {0, 0, 0};
  return rich;
}

// --- The graphics layer's text services ---------------------------------------

Boolean_t ExpandGlyphs(const char *Text, const GrTextShape_s &Shape, TextGlyphList *Glyphs) {
  // Cleared before the conversion, so a failure leaves an empty list and not the glyphs of an
  // earlier text.
  Glyphs->clear();
  RichChar *rich = ConvertTextToRichChars(Shape.Font, Text);
  if (!rich)
    return false;
  for (const RichChar *c = rich;; ++c) {
    // The terminator is pushed before the test, so it becomes part of the list: plain "AB" gives
    // three glyphs, the last with Code 0.
    Glyphs->push_back({static_cast<uint16_t>(c->Code), c->Font, c->Script});
    if (c->Code == 0)
      break;
  }
  std::free(rich);
  return true;
}

GlyphMetrics_s GlyphMetrics(const TextGlyph_s &Glyph) {
  RichCharMetrics_s m =
      GetRichCharMetrics({static_cast<int16_t>(Glyph.Code), Glyph.Font, Glyph.Script});
  return {m.SizeFactor, m.ScriptFactor, m.StrokeFont, m.Slot};
}

std::vector<double> LineWidths(const TextGlyphList &Glyphs, double Height) {
  RichChar *rich = GlyphsToRich(Glyphs);
  std::vector<double> widths;
  int32_t lines = 0;
  // This call serves only to count the lines; its result, the widest width, is dropped. The loop
  // then measures line by line, so "a\nb" gives two widths in the order of the lines, numbered
  // from 1.
  GetRichTextWidth(rich, Height, 0, &lines);
  for (int32_t line = 1; line <= lines; line++)
    widths.push_back(GetRichTextWidth(rich, Height, line, nullptr));
  std::free(rich);
  return widths;
}

void TextBlock(const TextGlyphList &Glyphs, double Height, double Angle, int32_t Anchor,
               double LineSpacing, double AnchorX, double AnchorY, double *StartX, double *StartY,
               double (*Corners)[2], double Margin) {
  // Without Corners the box type is none and the margin does not count, so corner 0 is the lower
  // left corner of the bare text block, turned by Angle. With Corners the margin moves all four
  // corners outward.
  RichChar *rich = GlyphsToRich(Glyphs);
  double x[4], y[4];
  int32_t margin = Corners != nullptr;
  TextBox_s box;
  // Type and margin are the only box fields ComputeRichTextBox reads, so the others need no values
  // here.
  box.BoxType = Corners ? TextBox_Hollow : TextBox_None;
  box.Margin = Margin;
  ComputeRichTextBox(rich, Height, Angle, box, Anchor, LineSpacing, AnchorX, AnchorY, x, y,
                     &margin);
  std::free(rich);
  if (StartX)
    *StartX = x[0];
  if (StartY)
    *StartY = y[0];
  for (int i = 0; Corners && i < 4; i++) {
    Corners[i][0] = x[i];
    Corners[i][1] = y[i];
  }
}

// Copies the font file's tables into the graphics layer's stroke fonts.
void InstallStrokeFontsInGraphics() {
  const auto &T = StrokeFontFileTables;
  // With no font tables loaded, the graphics layer keeps the stroke fonts it has.
  if (!T.StrokeDX || T.StrokeFontHeight <= 0)
    return;
  std::vector<uint8_t> dx(T.StrokeDX, T.StrokeDX + T.NumStrokesUsed);
  std::vector<uint8_t> dy(T.StrokeDY, T.StrokeDY + T.NumStrokesUsed);
  // The two layers size their font tables separately, so the loop stops at the smaller count.
  for (int32_t f = 0; f < NumStrokeFonts && f < NumFontTypes; f++) {
    for (int32_t s = 0; s < NumFontSlots; s++) {
      const StrokeFontSlot_s &slot = T.StrokeFontTable[f][s];
      StrokeFonts[f].Entry[s] = {slot.NumStrokes, slot.Width, slot.FirstStroke};
    }
    // FirstStroke is copied unchanged and counts from the start of the common stroke arrays, so
    // each font needs the whole arrays and not just its own strokes.
    StrokeFonts[f].XCode = dx;
    StrokeFonts[f].YCode = dy;
  }
  StrokeFontHeight = static_cast<int16_t>(T.StrokeFontHeight);
}

} // namespace

// Each unit is scaled by its own coordinate system: grid, frame or, for points, paper, where 72
// points make an inch. A height of 36 points is 0.5 inch times the paper scale. Any other unit
// returns the height unscaled.
double GetTextHeight(const TextShape_s &Shape) {
  switch (Shape.SizeUnits) {
  case Units_Grid:
    return Shape.Height * std::fabs(GetYScaleFactor(CoordSys_Grid, DrawingSystem()));
  case Units_Frame:
    return Shape.Height * FrameHeightInDrawingUnits();
  case Units_Point:
    return Shape.Height / 72.0 * std::fabs(GetYScaleFactor(CoordSys_Paper, DrawingSystem()));
  default:
    return Shape.Height;
  }
}

void ComputeRichTextBox(const RichChar *Text, double Height, double Angle, const TextBox_s &Box,
                        int32_t Anchor, double LineSpacing, double AnchorX, double AnchorY,
                        double X[4], double Y[4], int32_t *MarginAndLines) {
  // The block is built around the origin, shifted for the anchor, rotated, and only then moved to
  // the anchor point, so the text turns about its anchor.
  int32_t lines = 1;
  double w = GetRichTextWidth(Text, Height, 0, &lines);
  lines = std::max(lines, 1);
  // The first line counts 0.68 of the text height and each further line adds LineSpacing heights.
  // Three lines of height 10 at spacing 1 give 10 * (0.68 + 2) = 26.8.
  double h = Height * (0.68 + (lines - 1) * LineSpacing);
  // The margin is a fraction of the text height. *MarginAndLines must be read here, before the
  // next statement overwrites the flag with the line count.
  double m = *MarginAndLines && Box.BoxType != TextBox_None ? Box.Margin * Height : 0.0;
  *MarginAndLines = lines;
  double shiftX = 0.0, shiftY = 0.0;
  // Anchor packs two choices: the remainder by 3 is left, centre or right, the quotient is bottom,
  // middle or top. Anchor 5 has remainder 2 and quotient 1, so the block moves left by its full
  // width and down by half its height.
  if (Anchor % 3 == 1)
    shiftX = -w / 2.0;
  else if (Anchor % 3 == 2)
    shiftX = -w;
  if (Anchor / 3 == 1)
    shiftY = -h / 2.0;
  else if (Anchor / 3 == 2)
    shiftY = -h;
  const double cx[4] = {-m, w + m, w + m, -m}, cy[4] = {-m, -m, h + m, h + m};
  double aspect = GetCoordSysAspect(DrawingSystem());
  // Keeps the division below defined when the drawing system reports no aspect.
  if (aspect == 0.0)
    aspect = 1.0;
  double c = std::cos(Angle), s = std::sin(Angle);
  for (int i = 0; i < 4; i++) {
    double x = cx[i] + shiftX, y = cy[i] + shiftY;
    // X is divided by the aspect only after the rotation, which needs both axes in the same unit;
    // dividing earlier would skew turned text.
    X[i] = (x * c - y * s) / aspect + AnchorX;
    // The block's Y runs up and the drawing's Y runs down, hence the subtraction. At 90 degrees
    // the point (w, 0) lands w above the anchor.
    Y[i] = AnchorY - (x * s + y * c);
  }
}

void ComputeTextBox(const char *Text, double Height, int32_t Font, double Angle,
                    const TextBox_s &Box, int32_t Anchor, double LineSpacing, double AnchorX,
                    double AnchorY, double X[4], double Y[4], int32_t *MarginAndLines) {
  RichChar *rich = ConvertTextToRichChars(Font, Text);
  ComputeRichTextBox(rich, Height, Angle, Box, Anchor, LineSpacing, AnchorX, AnchorY, X, Y,
                     MarginAndLines);
  std::free(rich);
}

void GetTextBoxCorners(const TextRecord_s *Text, Boolean_t IncludeMargin, double X[4],
                       double Y[4]) {
  // The system and the position are copied to locals because TransformPoint works through
  // pointers; the record itself stays as it is.
  CoordSys_e system = CoordSys_e(Text->PositionCoordSys);
  double x = Text->XYPos.X, y = Text->XYPos.Y;
  TransformPoint(&system, DrawingSystem(), &x, &y);
  // Passed in as the margin flag and returned as the line count, which is not needed here.
  int32_t margin = IncludeMargin;
  ComputeTextBox(Text->Text, GetTextHeight(Text->TextShape), Text->TextShape.Font, Text->Angle,
                 Text->Box, Text->Anchor, Text->LineSpacing, x, y, X, Y, &margin);
}

void ConvertTextSizeUnits(TextShape_s *Shape, Units_e NewUnits) {
  // Converted while SizeUnits still names the old unit. When the result falls outside the new
  // unit's range it is clamped, and the drawn size then changes.
  double height = ConvertUnits(Units_e(Shape->SizeUnits), NewUnits, Shape->Height);
  if (const InputSpec *range = GetTextHeightRange(NewUnits))
    height = std::clamp(height, range->Min, range->Max);
  Shape->SizeUnits = NewUnits;
  Shape->Height = height;
}

void DrawTextRecord(const TextRecord_s *Text, Boolean_t Draw) {
  DrawTextRecord(Text, Draw, false, false);
}

void DrawTextRecord(const TextRecord_s *Text, Boolean_t Draw, Boolean_t LastLineOnly,
                    Boolean_t LastCharOnly) {
  // The current frame is required as well as a text, since the clip area and the erase colour come
  // from it.
  if (!Text || !Text->Text || !*Text->Text || !CurFrame)
    return;
  CoordSys_e system = CoordSys_e(Text->PositionCoordSys);
  double x = Text->XYPos.X, y = Text->XYPos.Y;
  TransformPoint(&system, DrawingSystem(), &x, &y);
  // A text placed in grid coordinates is clipped to the grid area of the axes that belong to the
  // frame mode; modes not named here use the sketch axes.
  if (Text->PositionCoordSys == CoordSys_Grid) {
    const GridArea_s &g = CurFrame->FrameMode == Frame_ThreeD ? CurFrame->ThreeDAxes.GridArea
                          : CurFrame->FrameMode == Frame_XY   ? CurFrame->XYAxes.GridArea
                          : CurFrame->FrameMode == Frame_TwoD ? CurFrame->TwoDAxes.GridArea
                                                              : CurFrame->SketchAxes.GridArea;
    GrSetClipRect(TransformXCoord(CoordSys_Frame, DrawingSystem(), g.X1),
                  TransformYCoord(CoordSys_Frame, DrawingSystem(), g.Y2),
                  TransformXCoord(CoordSys_Frame, DrawingSystem(), g.X2),
                  TransformYCoord(CoordSys_Frame, DrawingSystem(), g.Y1), true);
  } else {
    // Texts in other coordinate systems are clipped to the whole frame, which spans 0 to 1 in both
    // directions.
    GrSetClipRect(TransformXCoord(CoordSys_Frame, DrawingSystem(), 0.0),
                  TransformYCoord(CoordSys_Frame, DrawingSystem(), 1.0),
                  TransformXCoord(CoordSys_Frame, DrawingSystem(), 1.0),
                  TransformYCoord(CoordSys_Frame, DrawingSystem(), 0.0), true);
  }
  int16_t color = Draw ? Text->Color : CurFrame->FrameLayout.BackgroundColor;
  TextBoxStyle_s box = GraphicsBox(Text->Box);
  // Erasing repaints the same shape, so the box outline and fill must take the background colour
  // along with the letters.
  if (!Draw)
    box.LineColor = box.FillColor = static_cast<ColorIndex_t>(color);
  GrTextShape_s shape{Text->TextShape.Font, FrameHeightOf(Text->TextShape)};
  GrDrawText(Text->Text, shape, Text->Angle, static_cast<ColorIndex_t>(color + BasicColorBase),
             &box, false, Text->Anchor, Text->LineSpacing, 0, &x, &y, LastCharOnly, LastLineOnly);
}

Boolean_t CopyTextRecord(TextRecord_s *Dst, const TextRecord_s *Src, Boolean_t DuplicateText,
                         size_t DstCapacity) {
  // The assignment of the whole record below overwrites the text pointer and the links, so Dst's
  // own are saved first and put back afterwards.
  char *buffer = Dst->Text;
  TextRecord_s *next = Dst->Next, *prev = Dst->Prev;
  // Duplicated before Dst is touched: when memory runs out here, Dst is unchanged.
  char *command = Src->MacroFunctionCommand ? strdup(Src->MacroFunctionCommand) : nullptr;
  if (Src->MacroFunctionCommand && !command)
    return false;
  // Must come before the assignment, which would lose the only pointer to Dst's old command.
  std::free(Dst->MacroFunctionCommand);
  *Dst = *Src;
  Dst->Next = next;
  Dst->Prev = prev;
  Dst->MacroFunctionCommand = command;
  if (DuplicateText) {
    // Dst's former text is not freed here; releasing it is up to the caller. A source without text
    // gives NULL and still counts as success.
    Dst->Text = Src->Text ? strdup(Src->Text) : nullptr;
    return !Src->Text || Dst->Text;
  }
  Dst->Text = buffer;
  // Without a buffer the copy succeeds only if there is no text to store.
  if (!buffer || DstCapacity == 0)
    return !Src->Text;
  // One character is kept for the terminator. With a capacity of 5, "abcdefg" is stored as "abcd",
  // provided the style limit is not lower still; a shortened text still returns true.
  size_t limit = std::min<size_t>(DstCapacity - 1, GlobalStyle.Limits.MaxChrsInTextLabels);
  size_t n = Src->Text ? std::min(std::strlen(Src->Text), limit) : 0;
  if (n)
    std::memcpy(buffer, Src->Text, n);
  buffer[n] = '\0';
  return true;
}

// Numbers are compared exactly, without a tolerance. Anchor and line spacing count as content, not
// as style, and the macro command is not compared in either mode.
Boolean_t TextRecordsEqual(const TextRecord_s *A, const TextRecord_s *B, Boolean_t StyleOnly) {
  Boolean_t style =
      A->PositionCoordSys == B->PositionCoordSys && A->Zone == B->Zone &&
      A->AttachToZone == B->AttachToZone && A->Color == B->Color && A->Angle == B->Angle &&
      A->Scope == B->Scope && A->TextShape.Font == B->TextShape.Font &&
      A->TextShape.Height == B->TextShape.Height &&
      A->TextShape.SizeUnits == B->TextShape.SizeUnits && A->Box.BoxType == B->Box.BoxType &&
      A->Box.Margin == B->Box.Margin && A->Box.LineThickness == B->Box.LineThickness &&
      A->Box.Color == B->Box.Color && A->Box.FillColor == B->Box.FillColor;
  if (!style || StyleOnly)
    return style;
  // A missing text equals an empty one.
  const char *ta = A->Text ? A->Text : "", *tb = B->Text ? B->Text : "";
  return A->XYPos.X == B->XYPos.X && A->XYPos.Y == B->XYPos.Y && A->Anchor == B->Anchor &&
         A->LineSpacing == B->LineSpacing && std::strcmp(ta, tb) == 0;
}

TextRecord_s *MakeTextFromDefault(const char *Text) {
  return MakeTextFromTemplate(GlobalStyle.DefaultText, Text);
}

TextRecord_s *MakeTextFromTemplate(const DefaultTextStyle_s &Template, const char *Text) {
  TextRecord_s *text = AllocTextRecord(true);
  if (!text)
    return nullptr;
  const DefaultTextStyle_s &d = Template;
  text->XYPos = {d.X, d.Y};
  text->PositionCoordSys = d.PositionCoordSys;
  text->Zone = d.Zone;
  text->AttachToZone = d.AttachToZone;
  text->Color = d.Color;
  text->TextShape = d.TextShape;
  text->Box = d.Box;
  text->Angle = d.Angle;
  text->Anchor = d.Anchor;
  text->LineSpacing = d.LineSpacing;
  text->Scope = d.Scope;
  // A NULL Text becomes an empty heap string, so a record returned from here has a Text that is
  // not NULL.
  text->Text = strdup(Text ? Text : "");
  if (!text->Text) {
    DeleteTextRecord(text, nullptr);
    return nullptr;
  }
  return text;
}

AttachTextActionFunction InstallAttachTextAction(AttachTextActionFunction Action) {
  // The swap leaves the previous action in the parameter, which is returned so that the caller can
  // put it back later.
  std::swap(Action, AttachTextAction);
  return Action;
}

namespace {

// Moves the anchor (X, Y) of a text of Text's shape, angle and spacing by
// Lines lines down the page (negative: up), kept inside the frame.
void ShiftAnchorByLines(const TextRecord_s *Text, double Lines, int32_t CoordSys, double *X,
                        double *Y) {
  double step = Lines * Text->LineSpacing * FrameHeightOf(Text->TextShape);
  // A quarter turn from the baseline points to the top of the letters; subtracting the step
  // therefore moves down the page. At angle 0, two lines of spacing 1 and frame height 0.05 take Y
  // from 0.5 to 0.4.
  double angle = Text->Angle + M_PI / 2.0;
  // The step is in frame heights; across the frame X it scales by the
  // frame's aspect.
  double aspect = GetCoordSysAspect(CoordSys_Frame);
  double fx = step * std::cos(angle) / (aspect > 0 ? aspect : 1.0), fy = step * std::sin(angle);
  CoordSys_e system = CoordSys_e(CoordSys);
  double x = *X, y = *Y;
  // Only grid positions need converting; those of other systems are taken as frame coordinates and
  // clamped to 0..1.
  if (system == CoordSys_Grid)
    TransformPoint(&system, CoordSys_Frame, &x, &y);
  x = std::clamp(x - fx, 0.0, 1.0);
  y = std::clamp(y - fy, 0.0, 1.0);
  // Converts back for the caller. system was passed by address above, so this conversion starts
  // from the system the first one left in it.
  if (CoordSys == CoordSys_Grid)
    TransformPoint(&system, CoordSys_Grid, &x, &y);
  *X = x;
  *Y = y;
}

int32_t TextLineCount(const TextRecord_s *Text) {
  int32_t lines = 1;
  // The height of 1.0 is arbitrary, since only the line count is used.
  GetTextWidth(Text->Text, Text->TextShape.Font, 1.0, 0, &lines);
  return lines;
}

} // namespace

void AdvanceTextEntryPosition(const TextRecord_s *Text, const TextRecord_s *) {
  DefaultTextStyle_s &d = GlobalStyle.DefaultText;
  // Text supplies the line count, size, angle and spacing, but the position that moves is the
  // default's own, in the default's coordinate system.
  ShiftAnchorByLines(Text, TextLineCount(Text), d.PositionCoordSys, &d.X, &d.Y);
}

void ShiftTextByLines(TextRecord_s *Text, int32_t Lines) {
  if (!Text || !CurFrame)
    return;
  // Zero stands for the text's own line count, so it cannot be used to ask for no move.
  const double lines = Lines == 0 ? TextLineCount(Text) : Lines;
  ShiftAnchorByLines(Text, lines, Text->PositionCoordSys, &Text->XYPos.X, &Text->XYPos.Y);
}

Boolean_t CommitTextEntry(const char *Typed, Boolean_t ThroughAction, TextRecord_s **List,
                          const char *MacroFunction) {
  if (!Typed || !*Typed)
    return false;
  TextRecord_s *text = MakeTextFromDefault(Typed);
  if (!text)
    return false;
  if (MacroFunction && *MacroFunction) {
    text->MacroFunctionCommand = strdup(MacroFunction);
    if (!text->MacroFunctionCommand) {
      DeleteTextRecord(text, nullptr);
      return false;
    }
  }
  // The direct way only adds the text to List or, without one, to the current frame's list; it
  // neither draws nor moves the default position.
  if (!ThroughAction) {
    if (!List && !CurFrame) {
      DeleteTextRecord(text, nullptr);
      return false;
    }
    return AddTextToList(text, List ? List : &CurFrame->TextList);
  }
  // An installed action takes the place of the frame's list. The record is deleted when the action
  // returns false, so an action must not keep or free a text it refuses.
  if (AttachTextAction ? !AttachTextAction(text)
                       : !(CurFrame && AddTextToList(text, &CurFrame->TextList))) {
    DeleteTextRecord(text, nullptr);
    return false;
  }
  DrawTextRecord(text, true);
  // Done only after a successful attach, so the next typed text starts below this one and a
  // refused text leaves the position alone.
  AdvanceTextEntryPosition(text, nullptr);
  return true;
}

void InstallFrameTextServices() {
  // Starts from the services already installed, so those not assigned below are kept.
  GraphicsFrameServices_s services = GetGraphicsFrameServices();
  services.FrameScaleY = [] { return GetYScaleFactor(CoordSys_Frame, DrawingSystem()); };
  services.GetTextHeight = [](const GrTextShape_s &Shape) {
    return Shape.Height * FrameHeightInDrawingUnits();
  };
  services.ExpandTextToGlyphs = ExpandGlyphs;
  services.GetGlyphMetrics = GlyphMetrics;
  services.GetTextLineWidths = LineWidths;
  services.ComputeTextBoxGeometry = TextBlock;
  // The settings are read from the global style at each call, so a later change takes effect
  // without installing again.
  services.FontAdjust = [] {
    const FontAdjustStyle_s &font = GlobalStyle.FontAdjust;
    return GrFontAdjust_s{font.BoldFactor, font.SubSupFraction, double(font.InterCharSpacing),
                          font.StrokeFontLineThickness};
  };
  InstallGraphicsFrameServices(services);
  // The tables are copied at this moment; a font file loaded later reaches the graphics layer only
  // through another call.
  InstallStrokeFontsInGraphics();
  InstallTickDigitWidth([](const TextShape_s &Shape) { return GetStringWidth("0", Shape); });
}

TextBeingEnteredFunction InstallTextBeingEntered(TextBeingEnteredFunction Hook) {
  std::swap(Hook, TextBeingEnteredHook);
  return Hook;
}

// The text dialogs' hooks, for the census of the start.
ZYN_SERVICE_HOOK(AttachTextActionFunction, !AttachTextAction)
ZYN_SERVICE_HOOK(TextBeingEnteredFunction, !TextBeingEnteredHook)

const TextRecord_s *TextBeingEntered() {
  return TextBeingEnteredHook ? TextBeingEnteredHook() : nullptr;
}

// Clears both hooks and the digit width. The frame services and stroke fonts given to the graphics
// layer stay installed.
void ResetTextDrawing() {
  AttachTextAction = nullptr;
  TextBeingEnteredHook = nullptr;
  InstallTickDigitWidth(nullptr);
}

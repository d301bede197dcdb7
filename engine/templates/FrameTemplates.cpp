// The factory and configuration frame templates (see FrameTemplates.h).
#include "engine/templates/FrameTemplates.h"

#include "engine/base/ErrorReport.h"

#include <new>

// Builds and owns the two frames that new frames are copied from. The factory template is filled
// from code and from the sizes in FactoryGlobalStyle, so that record must be ready first; the
// configuration template is then copied from the factory one and fails without it. StyleBase
// selects which of them GetCurrentFrameTemplate hands out. Building a template again deletes the
// earlier one, so a pointer kept from before is no longer valid.
Frame_s *FactoryFrameTemplate = nullptr;
Frame_s *ConfigFrameTemplate = nullptr;
StyleBase_e StyleBase = StyleBase_Config;

namespace {

// The header describes BlockKind to callers by these numbers, so they can't be renumbered here
// alone.
constexpr int32_t Block_ThreeD = 1, Block_TwoD = 2, Block_XY = 3, Block_Sketch = 4;
constexpr int32_t AxisMode_Independent = 0, AxisMode_XYZDependent = 1, AxisMode_XYDependent = 2;
constexpr int32_t BoxType_Hollow = 2;

// The BASICSIZE entries of the factory record that the frame style names.
struct TemplateSizes {
  double SmallLine, MediumLine, MediumPattern, MediumSymbol, TinyFrameText;
};

TemplateSizes FactorySizes() {
  const BasicSizeStyle_s &size = FactoryGlobalStyle.BasicSize;
  // Filled by position: the order must match the fields of TemplateSizes. All of them are double,
  // so a swapped pair would still compile.
  return {size.LineThicknesses[Size_Small], size.LineThicknesses[Size_Medium],
          size.LinePatLengths[Size_Medium], size.SymbolSizes[Size_Medium],
          size.FrameTextSizes[Size_Tiny]};
}

// Resets the whole record first, so fields not set below return to their defaults. Light-source
// filling follows IsFilled, which makes the 3D area the one that gets both.
void InitGridArea(GridArea_s *Area, Rect_s Extents, Boolean_t IsFilled, double Thickness) {
  *Area = GridArea_s{};
  Area->X1 = Extents.X1;
  Area->Y1 = Extents.Y1;
  Area->X2 = Extents.X2;
  Area->Y2 = Extents.Y2;
  Area->IsFilled = IsFilled;
  Area->UseLightSourceToFill = IsFilled;
  Area->LineThickness = Thickness;
}

void InitAxisBlocks(Frame_s *T, const TemplateSizes &Size) {
  InitGridArea(&T->ThreeDAxes.GridArea, {0, 0, 1, 1}, true, Size.MediumLine);
  T->ThreeDAxes.AxisMode = AxisMode_XYZDependent;
  InitAxisDetail(&T->ThreeDAxes.XDetail[0], Block_ThreeD, 'X', 0.0);
  InitAxisDetail(&T->ThreeDAxes.YDetail[0], Block_ThreeD, 'Y', 0.0);
  InitAxisDetail(&T->ThreeDAxes.ZDetail, Block_ThreeD, 'Z', 0.0);
  T->ThreeDAxis.FrameAxis.LineThickness = Size.MediumLine;

  const Rect_s twoDArea = {0.13, 0.11, 0.88, 0.88};
  InitGridArea(&T->TwoDAxes.GridArea, twoDArea, false, Size.MediumLine);
  T->TwoDAxes.AxisMode = AxisMode_XYDependent;
  // Axis positions are read back from the grid area, so InitGridArea has to run before the axis
  // details: the X axis sits on the Y1 edge and the Y axis on the X1 edge.
  InitAxisDetail(&T->TwoDAxes.XDetail[0], Block_TwoD, 'X', T->TwoDAxes.GridArea.Y1);
  InitAxisDetail(&T->TwoDAxes.YDetail[0], Block_TwoD, 'Y', T->TwoDAxes.GridArea.X1);

  InitGridArea(&T->XYAxes.GridArea, twoDArea, false, Size.MediumLine);
  T->XYAxes.AxisMode = AxisMode_Independent;
  // XY frames have several axes per direction, and all of them start at the same edge; the other
  // blocks fill just the first entry of each array.
  for (int32_t i = 0; i < MaxXYAxes; i++) {
    InitAxisDetail(&T->XYAxes.XDetail[i], Block_XY, 'X', T->XYAxes.GridArea.Y1);
    InitAxisDetail(&T->XYAxes.YDetail[i], Block_XY, 'Y', T->XYAxes.GridArea.X1);
  }

  InitGridArea(&T->SketchAxes.GridArea, {0, 0, 1, 1}, false, Size.MediumLine);
  T->SketchAxes.AxisMode = AxisMode_XYDependent;
  InitAxisDetail(&T->SketchAxes.XDetail[0], Block_Sketch, 'X', 0.0);
  InitAxisDetail(&T->SketchAxes.YDetail[0], Block_Sketch, 'Y', 0.0);
}

void InitFrameStyles(Frame_s *T, const TemplateSizes &Size) {
  // Apart from FrameLayout, which is reset here, the records below change single fields and keep
  // the other defaults of a newly made Frame_s.
  T->FrameMode = Frame_Sketch;
  T->FrameLayout = FrameLayout_s{};
  T->FrameLayout.BorderThickness = Size.SmallLine;
  T->GlobalContour.ContourLineStyle.PatternLength = Size.MediumPattern;
  T->GlobalContour.Labels.TextShape = FrameTextShape(Font_Helv, Size.TinyFrameText);
  InitTextBox(&T->GlobalContour.Legend.Box, BoxType_Hollow, 0.1);
  InitTextBox(&T->GlobalScatter.Legend.Box, BoxType_Hollow, 0.1);
  InitTextBox(&T->GlobalXY.Legend.Box, BoxType_Hollow, 0.1);
  for (GlobalVector_s *vector : {&T->GlobalThreeDVector, &T->GlobalTwoDVector})
    vector->RefVector.LineThickness = Size.SmallLine;
  T->GlobalScatter.RefScatSymbol.LineThickness = Size.SmallLine;
  GlobalStream_s &stream = T->GlobalStream;
  stream.LineThickness = Size.SmallLine;
  stream.TermLine.LineThickness = Size.SmallLine;
  stream.TermLine.PatternLength = Size.MediumPattern;
  stream.StreamTiming.MarkSize = Size.MediumSymbol;
}

// Every change mark set: a frame copied from the template recomputes
// everything before it is first drawn.
void MarkEverythingChanged(Frame_s *T) {
  FrameChangeMarks_s &m = T->Marks;
  // A mark left out of this list keeps the value the frame was made with, so a new change mark has
  // to be added here too.
  for (Boolean_t *mark :
       {&m.ThreeDSortNeeded, &m.ThreeDAxisModeNeeded, &m.ThreeDScratchNeeded,
        &m.ThreeDVectorScratchNeeded, &m.ThreeDExtentsNeeded, &m.ThreeDAxisRangesNeeded,
        &m.TwoDAxisRangesNeeded, &m.XYAxisRangesNeeded, &m.SketchAxisResetNeeded,
        &m.ThreeDVectorRangesNeeded, &m.TwoDVectorRangesNeeded, &m.ScatterSizeRangeNeeded,
        &m.ContourVarRangeNeeded, &m.XYViewFitNeeded, &m.TwoDViewFitNeeded, &m.ThreeDViewFitNeeded,
        &m.SketchViewFitNeeded})
    *mark = true;
}

void InitDefaultStyles(Frame_s *T, const TemplateSizes &Size) {
  // Entry 0 of both style arrays must already exist, so AllocFrameTemplateArrays has to run first.
  FieldAttributes_s &zone = *T->FieldAttributes[0];
  zone = FieldAttributes_s{};
  for (double *thin : {&zone.Mesh.LineThickness, &zone.Contour.LineThickness,
                       &zone.Vector.LineThickness, &zone.Scatter.LineThickness})
    *thin = Size.SmallLine;
  for (double *pattern :
       {&zone.Mesh.PatternLength, &zone.Contour.PatternLength, &zone.Vector.PatternLength})
    *pattern = Size.MediumPattern;
  zone.Scatter.FrameSize = Size.MediumSymbol;
  // The boundary takes the medium thickness, while the zone's other lines above take the small
  // one.
  zone.Boundary.LineThickness = Size.MediumLine;

  XYMapAttributes_s &map = *T->XYMapAttributes[0];
  map = XYMapAttributes_s{};
  map.Lines.LineThickness = Size.SmallLine;
  map.Lines.PatternLength = Size.MediumPattern;
  map.Symbols.Size = Size.MediumSymbol;
  map.Symbols.LineThickness = Size.SmallLine;
  map.BarCharts.Size = Size.MediumSymbol;
  map.BarCharts.LineThickness = Size.MediumLine;
  map.ErrorBars.Size = Size.MediumSymbol;
  map.ErrorBars.LineThickness = Size.SmallLine;
}

// Takes the pointer by reference so that the global itself becomes null; a second call then
// deletes null, which does nothing.
void FreeTemplate(Frame_s *&Template) {
  delete Template;
  Template = nullptr;
}

} // namespace

Frame_s *GetCurrentFrameTemplate() {
  // Any style base other than FACTORY selects the configuration template.
  return StyleBase == StyleBase_Factory ? FactoryFrameTemplate : ConfigFrameTemplate;
}

void AllocFrameTemplateArrays(Frame_s *Template) {
  // Clearing first leaves exactly one entry however many there were, and NumXYMaps is set to
  // match.
  Template->FieldAttributes.clear();
  Template->FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  Template->XYMapAttributes.clear();
  Template->XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
  Template->NumXYMaps = 1;
  Template->ActiveXYMaps = nullptr;
}

void InitAxisDetail(AxisDetail_s *Axis, int32_t BlockKind, char Letter, double AxisPosition) {
  // Reads the factory sizes itself, so callers outside this file need no size record. Changes made
  // to GlobalStyle have no effect on the result.
  const TemplateSizes size = FactorySizes();
  *Axis = AxisDetail_s{};
  Axis->ShowAxis = BlockKind != Block_Sketch;
  Axis->AxisPosition = AxisPosition;
  Axis->LineThickness = size.MediumLine;
  // Major grid lines start visible in 3D alone; the minor ones get a pattern and thickness but
  // keep their default visibility.
  Axis->GridLines.Show = BlockKind == Block_ThreeD;
  Axis->GridLines.PatternLength = size.MediumPattern;
  Axis->GridLines.LineThickness = size.SmallLine;
  Axis->MinorGridLines.PatternLength = size.MediumPattern;
  Axis->MinorGridLines.LineThickness = size.SmallLine;
  Axis->Ticks.LineThickness = size.MediumLine;
  Axis->MinorTicks.LineThickness = size.SmallLine;
  // Title offsets: 0.08 for any 3D axis, otherwise 0.06 for Y and 0.04 for X.
  if (BlockKind == Block_ThreeD)
    Axis->Title.Offset = 0.08;
  else
    Axis->Title.Offset = Letter == 'Y' ? 0.06 : 0.04;
  Axis->SpacingResetNeeded = true;
  Axis->AxisLetter = Letter;
}

// Status is cleared on failure but never set to true, so the caller sets it beforehand and can
// share one flag between both Init calls. After a failed allocation the template is null, because
// the old one is already gone.
void InitFactoryFrameTemplate(Boolean_t *Status) {
  FreeTemplate(FactoryFrameTemplate);
  Frame_s *frame = new (std::nothrow) Frame_s;
  if (!frame) {
    ReportError("Cannot allocate frame base structures");
    *Status = false;
    return;
  }
  AllocFrameTemplateArrays(frame);
  const TemplateSizes size = FactorySizes();
  InitFrameStyles(frame, size);
  InitAxisBlocks(frame, size);
  InitDefaultStyles(frame, size);
  MarkEverythingChanged(frame);
  // Published last, once the frame is completely filled.
  FactoryFrameTemplate = frame;
}

void CopyFrameStyle(Frame_s *Target, const Frame_s *Source) {
  // Assigns just the FrameStyle_s base part, so members that Frame_s adds, such as the style
  // arrays, stay as they were in Target. Streams therefore needs its own line.
  static_cast<FrameStyle_s &>(*Target) = static_cast<const FrameStyle_s &>(*Source);
  Target->Streams = Source->Streams;
}

void InitConfigFrameTemplate(Boolean_t *Status) {
  FreeTemplate(ConfigFrameTemplate);
  // A missing factory template is treated like a failed allocation: Status is cleared, with no
  // message from here.
  Frame_s *frame = FactoryFrameTemplate ? new (std::nothrow) Frame_s : nullptr;
  if (!frame) {
    *Status = false;
    return;
  }
  CopyFrameStyle(frame, FactoryFrameTemplate);
  // Gives the copy its own style objects, into which the factory values are then copied, so
  // changing the configuration styles can't alter the factory ones.
  AllocFrameTemplateArrays(frame);
  *frame->FieldAttributes[0] = *FactoryFrameTemplate->FieldAttributes[0];
  *frame->XYMapAttributes[0] = *FactoryFrameTemplate->XYMapAttributes[0];
  ConfigFrameTemplate = frame;
}

void ResetFrameTemplates() {
  FreeTemplate(FactoryFrameTemplate);
  FreeTemplate(ConfigFrameTemplate);
  StyleBase = StyleBase_Config;
}

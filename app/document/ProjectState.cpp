// Construction defaults of the tables, the emptying operations of a project
// and the application of the units table to the document's labels and
// factors.
#include "app/document/ProjectState.h"

#include "app/document/ShellServices.h"
#include "app/document/Units.h"

#include "platform/os/NumberText.h"

#include <cstdio>

// ---- Records

void CSiteFeature::freeGaussResults() {
  gaussComputed = 0;
  // Swapping with an empty temporary gives the storage back, which clear() would keep reserved;
  // the flag above falls with the arrays, so it never claims results that are gone.
  for (std::vector<double> *Results :
       {&pGaussGrid, &pGaussA, &pGaussB, &pGaussC, &pGaussD, &pGaussE, &pGaussF})
    std::vector<double>().swap(*Results);
}

// The columns are emptied together because an entity's values sit in separate vectors; clearing
// only some would leave them with different lengths.
void DxfLineTable::clear() {
  for (auto *Column : {&x1, &y1, &x2, &y2})
    Column->clear();
}

void DxfTextTable::clear() {
  for (auto *Column : {&x, &y, &height, &widthFactor, &rotation})
    Column->clear();
  text.clear();
}

void DxfCircleTable::clear() {
  for (auto *Column : {&x, &y, &radius})
    Column->clear();
}

void DxfArcTable::clear() {
  for (auto *Column : {&x, &y, &radius, &startAngle, &endAngle})
    Column->clear();
}

void BoundaryConcPoints::clear() {
  X.clear();
  Y.clear();
  col.clear();
  row.clear();
  // Each species' list is emptied but conc keeps its number of lists, which the ProjectState
  // constructor sets per option. Clearing conc itself would leave nothing to index by species.
  for (std::vector<double> &Species : conc)
    Species.clear();
}

// ---- Project

ProjectState::ProjectState() {
  // Option and Species count from zero here, and the tables they index are declared [5][6], so
  // neither count may grow past those sizes without widening the tables.
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    for (int Species = 0; Species < MaxSpeciesCount; ++Species) {
      m_plumeDisplay[Option][Species] = 1;
      m_plumeActivate[Option][Species] = 1;
    }
    // The first index is the kind of result file and the second the option. A single blank, not an
    // empty string, stands for no stamp, as in forgetResultStamps.
    for (int Name = 0; Name < 4; ++Name)
      m_resultNames[Name][Option] = " ";
    // Decay rate, half-saturation constant and inhibition coefficient, in that order. The first
    // index of the two kinetics tables is an electron acceptor rather than an option; the option
    // loop fills them because they have five rows as well.
    const double Kinetics[3] = {0.02, 0.5, 0.01};
    for (int Value = 0; Value < 3; ++Value) {
      m_acceptorKineticsDefault[Option][Value] = Kinetics[Value];
      m_acceptorKinetics[Option][Value] = Kinetics[Value];
    }
    m_boundaryConc[Option].conc.resize(TransportOptions[Option].speciesCount);
  }
}

void ProjectState::forgetProjectFile() {
  m_projectSaved = 1;
  m_projectPathName.clear();
  m_projectExtension = ProjectFileExtension;
  m_projectFileName = ProjectFilePattern;
}

// For "C:\work\site.pvx" the file name becomes "site.pvx" and the extension "pvx". A bare
// "site.pvx" still sets the path and the extension, but returns FALSE and leaves the earlier file
// name.
bool ProjectState::nameProjectFile(const std::string &Path) {
  m_projectPathName = Path;
  const size_t Separator = Path.find_last_of("/\\");
  const std::string Name = Separator == std::string::npos ? Path : Path.substr(Separator + 1);
  // The dot is looked for in the name alone, so a folder such as "run.2/site" gives an empty
  // extension, not "2/site".
  const size_t Dot = Name.rfind('.');
  m_projectExtension = Dot == std::string::npos ? std::string() : Name.substr(Dot + 1);
  if (Separator == std::string::npos)
    return false;
  m_projectFileName = Name;
  return true;
}

void ProjectState::forgetResultStamps() {
  m_headPltTime.clear();
  for (auto &Kind : m_resultNames)
    for (std::string &Name : Kind)
      Name = " ";
  for (auto &Kind : m_resultFileStamps)
    for (ResultFileStamp &Stamp : Kind)
      Stamp = ResultFileStamp();
  // Zero means the transport results are not current; the note beside it names what a non-zero
  // value says.
  m_needRepaint2 = 0; // transport results current
}

ProjectState ProjectState::newProject() const {
  // Starting from a default-constructed project means a member added later is reset unless it is
  // copied below. The pointers into the lists start null, so none refers to this project's
  // records.
  ProjectState Fresh;
  Fresh.m_pMainFrame = m_pMainFrame;
  Fresh.m_pView = m_pView;
  // The program's settings.
  Fresh.m_nGridRows = m_nGridRows;
  Fresh.m_nGridCols = m_nGridCols;
  Fresh.m_gridStartX = m_gridStartX;
  Fresh.m_gridStopX = m_gridStopX;
  Fresh.m_gridStartY = m_gridStartY;
  Fresh.m_gridStopY = m_gridStopY;
  Fresh.m_lengthUnit = m_lengthUnit;
  Fresh.m_conductivityUnit = m_conductivityUnit;
  Fresh.m_pumpingUnit = m_pumpingUnit;
  Fresh.m_rechargeUnit = m_rechargeUnit;
  Fresh.m_timeUnit = m_timeUnit;
  Fresh.m_massUnit = m_massUnit;
  Fresh.m_concUnit = m_concUnit;
  Fresh.m_reportFile = m_reportFile;
  Fresh.m_wordProcessorExe = m_wordProcessorExe;
  Fresh.m_spreadsheetExe = m_spreadsheetExe;
  // What follows from them, as the document's construction sets it.
  setUnitLabelsAndFactors(Fresh);
  // Needs m_lengthUnit, copied above; run earlier, it would give a metric project the values in
  // feet.
  applyLengthDefaults(Fresh);
  Fresh.freeAnalysisArrays();
  return Fresh;
}

// The new project is complete before the assignment begins, so its settings can be read from the
// very object being replaced. Pointers to wells, points or features taken before the call must not
// be used after it.
void ProjectState::deleteProjectContents() {
  // An emptied project is a new one: saving it must not write over the
  // file of the project it was, nor may it offer that project's results,
  // plumes or numbering.
  *this = newProject();
}

// The grid lines and the lists of wells, points and features stay; only the grid's specified flag,
// the results and the state tied to them are reset.
void ProjectState::freeAnalysisArrays() {
  m_gridSpecified = 0;
  resetAnalysisState();

  for (std::vector<int32_t> *Ints :
       {&INACT, &m_pWellElemCol, &m_pWellElemRow, &IW, &JW, &KINFIL, &m_pCellInflowKind})
    std::vector<int32_t>().swap(*Ints);
  for (std::vector<double> *Doubles :
       {&m_pCellSatThickness, &RWELL, &AREA, &QW, &RINFIL, &m_pNodeVX, &m_pNodeVY})
    std::vector<double>().swap(*Doubles);

  m_needRepaint = 0;
  m_needRepaint3 = 0;
  // These counts describe the arrays released above, NWMAX being the length of the well result
  // arrays, so they must fall to zero with them or a loop would run past an empty vector.
  NWMAX = NWELL = NRIV = m_nRiverEntries = NRM = 0;
  m_transportOption = 1;
  m_plumeSelection1 = m_plumeSelection2 = m_plumeSelection3 = 0;

  m_noFlowValid = 1;
  m_noFlowLineOn = m_noFlowPointOn = m_noFlowDefined = m_noFlowComplete = 0;
  m_noFlowRegionValid = 0;
  m_noFlowRegion.clear();

  m_noRiverDlgPrompt = m_noLakeDlgPrompt = m_noWellDlgPrompt = 0;
  m_noMonitorDlgPrompt = m_noPlumeDlgPrompt = 0;

  m_refHeadSet = 1;
  m_refHeadCellValid = m_refHeadOn = m_regionalFlowGiven = 0;

  m_flowNegativeEntries = m_flowRinfilCount = m_flowKinfilCount = 0;
  m_resultWellCount = m_resultPointCount = m_plotMapCount = m_fieldZoneCount = 0;

  // The other Surfer values and the imported data stay as they are.
  for (int Option = 0; Option < TransportOptionCount; ++Option)
    for (int Species = 0; Species < MaxSpeciesCount; ++Species) {
      m_plumeSourceName[Option][Species].clear();
      m_surferConcScale[Option][Species] = 0.0;
      m_drawnPlumeSet[Option][Species] = 0;
      m_surferPlumeSet[Option][Species] = 0;
      m_plumeEditState[Option][Species] = 0;
      m_plumeChoice[Option][Species] = 0;
    }
}

// Only flags are reset; the parameter values themselves stay as they were.
void ProjectState::resetAnalysisState() {
  m_transportParamsGiven = m_aquiferGiven = m_rechargeGiven = m_satThicknessGiven = 0;
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    m_paramsGivenPerOption[Option] = 0;
    m_inflowGiven[Option] = 0;
    m_backgroundGiven[Option] = 0;
    m_boundaryGiven[Option] = 0;
    m_optionGiven5[Option] = 0;
  }
  m_resultState = 0;
  m_refHeadSet = 1;
  m_refHeadCellValid = m_refHeadOn = m_regionalFlowGiven = 0;
}

void ProjectState::freeCenterPlumeResults() {
  for (CSiteFeature &Feature : m_featureList)
    if (Feature.kind == FeatureCenterPlume)
      Feature.freeGaussResults();
}

bool ProjectState::dropResultsOf(unsigned Uses, int Option, int Species) {
  // Taken before the flag is cleared below. The result tells the state before the call whatever
  // Uses holds: a plume-only change returns TRUE if the flow results were current, and leaves them
  // so.
  const bool FlowWasCurrent = m_needRepaint != 0;
  if (Uses & InputFeedsFlow) {
    m_needRepaint = 0;  // flow results current
    m_needRepaint3 = 0; // flow results saved
  }
  if (Uses & InputFeedsPlume)
    for (CSiteFeature &Feature : m_featureList)
      if (Feature.kind == FeatureCenterPlume && (Option == 0 || Feature.option == Option) &&
          (Species == 0 || Feature.species == Species))
        Feature.freeGaussResults();
  if (Uses != InputFeedsNothing)
    m_needRepaint2 = 0; // transport results current
  return FlowWasCurrent;
}

// The overlay's display flags, such as m_showDxfOverlay, keep their values.
void ProjectState::clearDxfOverlay() {
  m_dxfFileName.clear();
  m_pDxfLines.clear();
  m_pDxfTexts.clear();
  m_pDxfCircles.clear();
  m_pDxfArcs.clear();
}

void applyLengthDefaults(ProjectState &Doc) {
  const bool Metres = Doc.m_lengthUnit == 1;
  // The metric values are the same lengths at 0.3048006 m to the foot: 100 ft is 30.48006 m.
  // Whatever the five members held is overwritten.
  const double Length100 = Metres ? 30.48006 : 100.0;
  const double Length1000 = Metres ? 304.8006 : 1000.0;
  Doc.m_hydraulicConductivity = Length100;
  Doc.m_refHead = Length100;
  Doc.m_refHeadX = Length1000;
  Doc.m_refHeadY = Length1000;
  Doc.m_radiusOfInfluence = Length1000;
}

// ---- Units

void clampUnitIndices(ProjectState &Doc) {
  // An index left outside its range would make setUnitLabelsAndFactors keep the previous label and
  // factor, which then belong to another unit.
  Doc.m_lengthUnit = ClampUnitIndex(Doc.m_lengthUnit, LengthUnitRange);
  Doc.m_conductivityUnit = ClampUnitIndex(Doc.m_conductivityUnit, ConductivityUnitRange);
  Doc.m_pumpingUnit = ClampUnitIndex(Doc.m_pumpingUnit, PumpingUnitRange);
  Doc.m_rechargeUnit = ClampUnitIndex(Doc.m_rechargeUnit, RechargeUnitRange);
  Doc.m_timeUnit = ClampUnitIndex(Doc.m_timeUnit, TimeUnitRange);
  Doc.m_massUnit = ClampUnitIndex(Doc.m_massUnit, MassUnitRange);
  Doc.m_concUnit = ClampUnitIndex(Doc.m_concUnit, ConcUnitRange);
}

namespace {

// Label and factor of a table entry; an index outside the table leaves both.
template <size_t N>
void ApplyChoice(const UnitChoice (&Table)[N], int32_t Index, double Scale, std::string &Label,
                 double &Factor) {
  if (Index < 0 || static_cast<size_t>(Index) >= N)
    return;
  Label = Table[Index].label;
  Factor = Table[Index].factor * Scale;
}

// A concentration shown in the old unit (factor OldFactor), in the current
// one; FALSE for a text that is not one number.
bool RescaledConcentration(const ProjectState &Doc, const std::string &Text, double OldFactor,
                           std::string &Rescaled) {
  float Typed = 0;
  char After = 0;
  // The trailing %c catches anything after the number: "12.5" converts one item and passes, "12.5
  // x" converts two and is refused, and "none" converts nothing. Trailing blanks are accepted.
  if (Text.empty() || std::sscanf(Text.c_str(), "%f %c", &Typed, &After) != 1)
    return false;
  // Dividing by the old factor gives the internal value, and the new factor turns it into the
  // shown one: 5 with factors 1 and then 1000 becomes 5000.
  Rescaled = os::RoundTripText(static_cast<float>(Typed / OldFactor * Doc.m_concFactor));
  return true;
}

// The constant-concentration palette shows typed concentrations, and the
// read-out of a cell's, in the concentration unit; they follow a change of
// that unit.
void RescalePaletteConcentrations(ProjectState &Doc, double OldFactor) {
  if (Doc.m_editMode != 9)
    return;
  const std::string Caption = "Fixed Concentration (" + Doc.m_concLabel + ")";
  setEditPaletteText(Doc.m_pMainFrame, IDC_CONC_CAPTION_A, Caption);
  setEditPaletteText(Doc.m_pMainFrame, IDC_CONC_CAPTION_B, Caption);
  if (!IsValidTransportOption(Doc.m_transportOption))
    return;
  // The controls of the species have consecutive identifiers, so the zero-based species is added
  // to the first one.
  for (int Species = 0; Species < SpeciesCountOf(Doc.m_transportOption); ++Species) {
    const int Field = IDC_CONC_ENTRY_FIRST + Species;
    std::string Rescaled;
    if (RescaledConcentration(Doc, getEditPaletteText(Doc.m_pMainFrame, Field), OldFactor,
                              Rescaled))
      setEditPaletteText(Doc.m_pMainFrame, Field, Rescaled);
    // The read-out: its label, then the value ("none" stays).
    const int Current = IDC_CONC_CURRENT_FIRST + Species;
    const std::string Shown = getEditPaletteText(Doc.m_pMainFrame, Current);
    // For "X = 5" the text up to and including "= " is kept and only "5" is converted. The last
    // match is used, so a label may itself contain the sign.
    const size_t Equals = Shown.rfind("= ");
    if (Equals != std::string::npos &&
        RescaledConcentration(Doc, Shown.substr(Equals + 2), OldFactor, Rescaled))
      setEditPaletteText(Doc.m_pMainFrame, Current, Shown.substr(0, Equals + 2) + Rescaled);
  }
}

} // namespace

void setUnitLabelsAndFactors(ProjectState &Doc) {
  const bool Metres = Doc.m_lengthUnit == 1;
  Doc.m_lengthLabel = LengthUnitLabels[Metres ? 1 : 0];
  // The factor is 1 for feet and metres alike because lengths are held in the project's own length
  // unit; applyLengthDefaults stores different numbers for each accordingly.
  Doc.m_lengthFactor = 1.0;

  // Conductivity and recharge are both a length per time and share this scale; pumping is a volume
  // per time and takes its own.
  const double PerDayScale = Metres ? MetresPerDayFactor : 1.0;
  ApplyChoice(ConductivityUnits, Doc.m_conductivityUnit, PerDayScale, Doc.m_conductivityLabel,
              Doc.m_conductivityFactor);
  ApplyChoice(RechargeUnits, Doc.m_rechargeUnit, PerDayScale, Doc.m_rechargeLabel,
              Doc.m_rechargeFactor);
  ApplyChoice(PumpingUnits, Doc.m_pumpingUnit, Metres ? CubicMetresPerDayFactor : 1.0,
              Doc.m_pumpingLabel, Doc.m_pumpingFactor);

  if (Doc.m_timeUnit >= 0 && Doc.m_timeUnit < TimeUnitRange.count) {
    const TimeUnitChoice &Time = TimeUnits[Doc.m_timeUnit];
    Doc.m_timeLabel = Time.time.label;
    Doc.m_timeFactor = Time.time.factor;
    Doc.m_rateLabel = Time.rate.label;
    Doc.m_rateFactor = Time.rate.factor;
  }
  ApplyChoice(MassUnits, Doc.m_massUnit, 1.0, Doc.m_massLabel, Doc.m_massFactor);

  // Must be read before the factor is replaced, since the palette's numbers were typed under the
  // old one. With an index out of range both factors are equal and the values stay.
  const double OldConcFactor = Doc.m_concFactor;
  if (Doc.m_concUnit >= 0 && Doc.m_concUnit < ConcUnitRange.count) {
    const ConcUnitChoice &Conc = ConcUnits[Doc.m_concUnit];
    Doc.m_concLabel = Conc.water.label;
    Doc.m_concFactor = Conc.water.factor;
    Doc.m_soilConcLabel = Conc.soilLabel;
  }

  // Built from the length and time entries, so it has to follow both. The time factor divides: a
  // length factor of 1 and a time factor of 2 give 0.5.
  Doc.m_dispersionLabel = Doc.m_lengthLabel + "^2/" + Doc.m_timeLabel;
  Doc.m_dispersionFactor = Doc.m_lengthFactor * Doc.m_lengthFactor / Doc.m_timeFactor;

  // Comes last because it reads the new concentration label and factor. For the copy made by
  // newProject it does nothing, as that copy's edit mode is 0.
  RescalePaletteConcentrations(Doc, OldConcFactor);
}

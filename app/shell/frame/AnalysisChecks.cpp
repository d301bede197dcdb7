// Input validation before an analysis: questions for missing inputs, the
// derived river and lake data, stage and ratio checks, duplicate plumes and
// the start checks of the analysis dialog.
#include "app/shell/frame/AnalysisChecks.h"

#include "app/document/ShellServices.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/FeaturePointEdit.h"

#include "platform/afx/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Decides whether an analysis may start, asking the user for missing input on the way.
// prepareFlowAnalysis runs the flow chain: it drops unfinished features, then calls
// validateFlowInputs, checkStagesAndConductanceRatios and checkFlowAnalysisStart, and the first
// failure ends it. The order matters, because rivers are calculated in the first of these before
// the second reads their stages and conductances. The plume functions stand apart from that chain
// and work on the centre lines and the per-species marks of the current transport option, all kept
// in ProjectState.
constexpr int SpeciesCount[5] = {1, 4, 2, 6, 6};

// Pattern may hold one %s and no other conversion, since Name is the sole argument. A text longer
// than 1023 characters is cut, not written past the buffer.
std::string Format(const char *Pattern, const std::string &Name) {
  char Text[1024];
  std::snprintf(Text, sizeof Text, Pattern, Name.c_str());
  return Text;
}

bool AskYes(const std::string &Text) {
  return afx::AfxMessageBox(Text, afx::MB_YESNO) == afx::IDYES;
}

// Asks Question; Yes runs Editor. FALSE when the user declined or nothing
// can supply the input.
template <class Editor, class... Args>
bool AskAndEdit(const std::string &Question, const Editor &Edit, Args &...Arguments) {
  // The question appears even when Edit is empty; Yes then counts as a refusal, which keeps the
  // loops that call this from asking forever.
  if (!AskYes(Question) || !Edit)
    return false;
  // What the editor achieved is not reported, so callers have to test the data again.
  Edit(Arguments...);
  return true;
}

int SpeciesOf(const ProjectState &Doc) {
  // The clamp keeps the table index valid: option 3 reads entry 2 and gives 2 species, option 0 is
  // treated as option 1.
  const int Option = std::clamp(Doc.m_transportOption, 1, 5);
  return SpeciesCount[Option - 1];
}

// Step 1: a name and a positive radius for every well.
bool AskForWellData(ProjectState &Doc, const FlowInputEditors &Editors) {
  // Each round searches again from the first well, so one that is still incomplete after editing
  // is asked about again. A well with neither name nor radius is asked for its name first and for
  // the radius in a later round.
  for (;;) {
    auto Missing =
        std::find_if(Doc.m_wellList.begin(), Doc.m_wellList.end(),
                     [](const CWellRecord &W) { return W.name.empty() || !(W.radius > 0); });
    if (Missing == Doc.m_wellList.end())
      return true;
    const char *Pattern =
        Missing->name.empty()
            ? "INCOMPLETE DATA SPECIFICATION:\r\n\r\n%s   name info needs to be specified.\r\n\r\n"
              "Would you like to enter it now."
            : "INCOMPLETE DATA SPECIFICATION:\r\n\r\n%s   radius must > zero.\r\n\r\nWould you "
              "like to enter it now.";
    if (!AskAndEdit(Format(Pattern, Missing->name), Editors.editWell, *Missing))
      return false;
  }
}

bool CalculateRiver(ProjectState &Doc, const FlowInputEditors &Editors, CSiteFeature &River) {
  // The built-in calculation counts as successful whatever it does; only an installed
  // calculateRiver can report a failure.
  const bool Done = Editors.calculateRiver ? Editors.calculateRiver(Doc, River)
                                           : (calculateRiverConductanceAndStage(Doc, River), true);
  if (!Done)
    afx::AfxMessageBox(Format("Unable to calculate the conductance and stage of river %s.\r\n\r\n"
                              "Check the river's point data.",
                              River.name));
  return Done;
}

// Restart means an editor ran and the features must be checked again from the first; Stop means
// the user declined, no editor was there or a river could not be calculated.
enum class FeaturePass { Done, Restart, Stop };

// Step 2 for one feature: the river's point data or the lake's conductance.
FeaturePass CheckFeatureData(ProjectState &Doc, const FlowInputEditors &Editors,
                             CSiteFeature &Feature, int Ask) {
  if (Feature.kind == FeatureRiver) {
    // A river with no entries in goodData counts as good, because all_of is true for an empty
    // range.
    const bool AllGood = std::all_of(Feature.goodData.begin(), Feature.goodData.end(),
                                     [](int32_t Good) { return Good != 0; });
    if (Ask && !AllGood)
      return AskAndEdit(Format("INCOMPLETE DATA SPECIFICATION:\r\n\r\n%s   conductance and head "
                               "info needs to be specified.\r\n\r\nWould you like to enter them "
                               "now.",
                               Feature.name),
                        Editors.editRiver, Feature)
                 ? FeaturePass::Restart
                 : FeaturePass::Stop;
    // Only a river whose cells are not marked valid is calculated here. CompleteDerivedData later
    // calculates every river regardless of that mark.
    if (AllGood && !Feature.cellsValid && !CalculateRiver(Doc, Editors, Feature))
      return FeaturePass::Stop;
    return FeaturePass::Done;
  }
  if (Feature.kind == FeatureLake && Ask && !(Feature.value2 > 0))
    return AskAndEdit(Format("INVALID DATA SPECIFICATION:\r\n\r\n%s   conductance info must be > "
                             "0.\r\n\r\nWould you like to enter them now.",
                             Feature.name),
                      Editors.editLake, Feature)
               ? FeaturePass::Restart
               : FeaturePass::Stop;
  return FeaturePass::Done;
}

bool CheckAllFeatureData(ProjectState &Doc, const FlowInputEditors &Editors, int Ask) {
// After an edit the walk over the list is abandoned and begun anew, so the edited feature is
// tested again. The loop ends once a full pass needs no edit, or on Stop.
restart:
  for (CSiteFeature &Feature : Doc.m_featureList) {
    switch (CheckFeatureData(Doc, Editors, Feature, Ask)) {
    case FeaturePass::Done:
      break;
    case FeaturePass::Restart:
      goto restart;
    case FeaturePass::Stop:
      return false;
    }
  }
  return true;
}

// Step 3: derived data of every feature, then its conflicts.
bool CompleteDerivedData(ProjectState &Doc, const FlowInputEditors &Editors) {
  // The river or lake data of a feature is derived before the two conflict hooks look at it. The
  // hooks answer in opposite senses: true from wellsInFeature stops the run, as does false from
  // featureOverlapOk. An empty hook finds no conflict.
  for (CSiteFeature &Feature : Doc.m_featureList) {
    if (Feature.kind == FeatureRiver && !CalculateRiver(Doc, Editors, Feature))
      return false;
    if (Feature.kind == FeatureLake)
      computeLakeInterior(Doc, Feature);
    if (Editors.wellsInFeature && Editors.wellsInFeature(Doc, Feature))
      return false;
    if (Editors.featureOverlapOk && !Editors.featureOverlapOk(Doc, Feature))
      return false;
  }
  return true;
}

// Step 4: one loop per input flag.
bool AskForGivenInput(int32_t &Given, const char *Question, const std::function<void()> &Edit) {
  // Given refers to the document's own flag, which Edit has to set. If the editor leaves it at 0,
  // the question comes up again until the user declines.
  while (!Given)
    if (!AskAndEdit(Question, Edit))
      return false;
  return true;
}

// 0 after the message for a stage at or below Bound; the ratio question
// while Armed. A river names its point (1-based) in both texts; a lake
// (StagePoint 0) names none in the stage text.
int CheckStageAndRatio(const std::string &Name, const char *StagePattern, int StagePoint, int Point,
                       double Stage, double Conductance, double Bound, double K, bool &Armed) {
  char Text[1024];
  // Written as a negation so that a NaN stage is refused too.
  if (!(Stage > Bound)) {
    // The stage and the level it must pass in digits that read back: two
    // levels that differ never read alike.
    const std::string StageText = os::FormatOrRoundTripText("%f", Stage),
                      BoundText = os::FormatOrRoundTripText("%f", Bound);
    // The two patterns take different arguments: a river's has a %d for the point, a lake's has
    // none. StagePoint must therefore match StagePattern, or snprintf reads the wrong arguments.
    if (StagePoint > 0)
      std::snprintf(Text, sizeof Text, StagePattern, Name.c_str(), Point, StageText.c_str(),
                    BoundText.c_str());
    else
      std::snprintf(Text, sizeof Text, StagePattern, Name.c_str(), StageText.c_str(),
                    BoundText.c_str());
    afx::AfxMessageBox(Text);
    return 0;
  }
  // A conductivity that is not positive skips the ratio and so the division;
  // checkFlowAnalysisStart refuses such a value later in the chain.
  if (!Armed || !(K > 0))
    return 1;
  const double Ratio = Conductance / K;
  // The limit itself passes: conductance 25 with K 50 gives 0.5 and no question, while 30 gives
  // 0.6 and asks.
  if (!(Ratio > 0.5))
    return 1;
  std::snprintf(Text, sizeof Text,
                "%s, point segment %d, conductance/hyraulic conductivity ratio equals "
                "%f\r\n\r\nRatios greater than .5 may result in convergence problems.\r\n\r\n"
                "Continue anyway?",
                Name.c_str(), Point, Ratio);
  if (!AskYes(Text))
    return 0;
  // A Yes holds for the remaining points and lakes of the same run, whose stages are still
  // checked.
  Armed = false;
  return 1;
}

} // namespace

int validateFlowInputs(ProjectState &Doc, const FlowInputEditors &Editors, int Ask) {
  if (Ask && !AskForWellData(Doc, Editors))
    return 0;
  if (!CheckAllFeatureData(Doc, Editors, Ask) || !CompleteDerivedData(Doc, Editors))
    return 0;
  // Without Ask, missing well data, bad river points, lake conductance and the four input flags
  // raise no question, but a failed river calculation or a feature conflict has already returned 0
  // above.
  if (!Ask)
    return 1;
  return AskForGivenInput(Doc.m_aquiferGiven,
                          "INCOMPLETE DATA SPECIFICATION:\r\n\r\nProperties need to be "
                          "specified.\r\n\r\nWould you like to enter them now.",
                          Editors.editAquifer) &&
                 AskForGivenInput(Doc.m_rechargeGiven,
                                  "INCOMPLETE DATA SPECIFICATION:\r\n\r\nBoundaries recharge "
                                  "parameter needs to be specified.\r\n\r\nWould you like to "
                                  "enter it now.",
                                  Editors.editRecharge) &&
                 AskForGivenInput(Doc.m_regionalFlowGiven,
                                  "INCOMPLETE DATA SPECIFICATION:\r\n\r\nFlow parameters need to "
                                  "be specified.\r\n\r\nWould you like to enter them now.",
                                  Editors.editRegionalFlow) &&
                 AskForGivenInput(Doc.m_satThicknessGiven,
                                  "INCOMPLETE DATA SPECIFICATION:\r\n\r\nFlow saturated "
                                  "thickness parameter needs to be specified.\r\n\r\nWould you "
                                  "like to enter it now.",
                                  Editors.editSaturatedThickness)
             ? 1
             : 0;
}

int checkStagesAndConductanceRatios(ProjectState &Doc) {
  // With a reference head of 100 and a thickness of 20 the bound is 80: a stage of 80 is refused,
  // 80.5 passes.
  const double Bound = Doc.m_refHead - Doc.m_saturatedThickness;
  const double K = Doc.m_hydraulicConductivity;
  bool Armed = true;
  int LastRiverPoint = 0;
  for (const CSiteFeature &Feature : Doc.m_featureList) {
    if (Feature.kind == FeatureRiver) {
      for (size_t i = 0; i < Feature.pointStage.size(); ++i) {
        LastRiverPoint = static_cast<int>(i + 1);
        // A point without a conductance entry counts as 0, so its stage is checked but its ratio
        // never raises the question.
        const double Conductance =
            i < Feature.pointConductance.size() ? Feature.pointConductance[i] : 0.0;
        if (!CheckStageAndRatio(Feature.name,
                                "INVALID DATA SPECIFICATION:\r\n\r\n%s   stage point %d = "
                                "%s\r\nMust be greater than %s (flow reference - flow thickness)",
                                LastRiverPoint, LastRiverPoint, Feature.pointStage[i], Conductance,
                                Bound, K, Armed))
          return 0;
      }
    } else if (Feature.kind == FeatureLake) {
      // A lake has no point segments; the question names the last river
      // point examined, as the river's did.
      if (!CheckStageAndRatio(Feature.name,
                              "INVALID DATA SPECIFICATION:\r\n\r\n%s   stage = %s\r\nMust be "
                              "greater than %s (flow reference - flow thickness)",
                              0, LastRiverPoint, Feature.value1, Feature.value2, Bound, K, Armed))
        return 0;
    }
  }
  return 1;
}

int computeLakeInterior(ProjectState &Doc, CSiteFeature &Lake) {
  // The cells are computed before the area is invalidated, so that a repaint finds the new
  // interior.
  computeLakeInteriorCells(Doc, Lake);
  invalidateFeatureRect(Doc.m_pView, Doc, Lake);
  return 1;
}

void removeIncompleteFeatures(ProjectState &Doc) {
  // Removing records while walking the list would upset the loop, so they are collected first.
  // This relies on the list keeping the addresses of the remaining records when one is removed.
  std::vector<const CSiteFeature *> Incomplete;
  // Plume lines are judged by their complete flag, other features by whether they have any
  // perimeter cells.
  for (const CSiteFeature &Feature : Doc.m_featureList)
    if (IsPlumeLineKind(Feature.kind) ? Feature.complete == 0 : Feature.rowPerimeter.empty())
      Incomplete.push_back(&Feature);
  for (const CSiteFeature *Feature : Incomplete)
    removeFeatureRecord(Doc, Feature);
}

void updatePlumeChoice(ProjectState &Doc, int SpeciesIndex) {
  const int o = std::clamp(Doc.m_transportOption, 1, 5) - 1;
  const int32_t Drawn = Doc.m_drawnPlumeSet[o][SpeciesIndex];
  const int32_t Surfer = Doc.m_surferPlumeSet[o][SpeciesIndex];
  // With both plumes present the choice is the user's, so the stored value stays as it is.
  if (Drawn == 1 && Surfer == 1)
    return;
  // With at most one plume the choice follows from the marks: drawn only gives 1, Surfer only
  // gives 2, neither gives 0.
  Doc.m_plumeChoice[o][SpeciesIndex] = (Drawn == 1 || Surfer == 0) ? Drawn : 2;
}

// This changes the document as well as answering: it rebuilds the drawn marks of the current
// option and then, from them, the choice of each species the option has.
int hasDuplicatePlumes(ProjectState &Doc) {
  const int o = std::clamp(Doc.m_transportOption, 1, 5) - 1;
  // The mark follows the centre lines: a species whose centre line or its
  // results went away has no drawn plume any more.
  for (int s = 0; s < 6; ++s)
    Doc.m_drawnPlumeSet[o][s] = 0;
  // The species test keeps the index species - 1 within the six marks cleared above.
  for (const CSiteFeature &Feature : Doc.m_featureList)
    if (Feature.kind == FeatureCenterPlume && Feature.option == o + 1 && Feature.gaussComputed &&
        Feature.species >= 1 && Feature.species <= 6)
      Doc.m_drawnPlumeSet[o][Feature.species - 1] = 1;
  int Duplicate = 0;
  for (int s = 0; s < SpeciesOf(Doc); ++s) {
    updatePlumeChoice(Doc, s);
    if (Doc.m_drawnPlumeSet[o][s] == 1 && Doc.m_surferPlumeSet[o][s] == 1)
      Duplicate = 1;
  }
  return Duplicate;
}

int hasUnresolvedDuplicatePlumes(ProjectState &Doc) {
  // Called for its side effect, since the test below needs fresh marks and choices. Its result is
  // not enough, because a duplicate with a choice other than 0 counts as resolved.
  hasDuplicatePlumes(Doc);
  const int o = std::clamp(Doc.m_transportOption, 1, 5) - 1;
  for (int s = 0; s < SpeciesOf(Doc); ++s)
    if (Doc.m_drawnPlumeSet[o][s] == 1 && Doc.m_surferPlumeSet[o][s] == 1 &&
        Doc.m_plumeChoice[o][s] == 0)
      return 1;
  return 0;
}

bool checkFlowAnalysisStart(const ProjectState &Doc) {
  // Cells are counted rather than features, so a river or lake without any cells does not count as
  // a source.
  size_t Cells = 0;
  for (const CSiteFeature &Feature : Doc.m_featureList) {
    if (Feature.kind == FeatureRiver || Feature.kind == FeatureLake)
      Cells += Feature.rowPerimeter.size();
    if (Feature.kind == FeatureLake)
      Cells += Feature.rowInterior.size();
  }
  if (Doc.m_wellList.empty() && Cells == 0 && !(Doc.m_refHead > 0 && Doc.m_gradient > 0)) {
    afx::AfxMessageBox("Unable to calculate flow parameters unless\r\n\r\nAt least one well or "
                       "one river or one lake is specified\r\n\r\nOr Flow reference > 0 AND "
                       "Flow gradient > 0");
    return false;
  }
  // A recharge of zero or less is accepted as long as the gradient is positive.
  if (!(Doc.m_recharge > 0) && !(Doc.m_gradient > 0)) {
    afx::AfxMessageBox("Recharge value cannot be <= 0 unless Gradient > 0");
    return false;
  }
  const struct {
    double Value;
    const char *Message;
  } Positive[] = {
      {Doc.m_effectivePorosity, "INVALID DATA SPECIFICATION:\r\n\r\nPorosity must be > 0."},
      {Doc.m_hydraulicConductivity,
       "INVALID DATA SPECIFICATION:\r\n\r\nHydraulic conductivity must be > 0."},
      {Doc.m_saturatedThickness,
       "INVALID DATA SPECIFICATION:\r\n\r\nSaturated thickness must be > 0."},
  };
  // The table is tested from the top and stops at the first bad value, so the user sees one
  // message at a time.
  for (const auto &Check : Positive)
    if (!(Check.Value > 0)) {
      afx::AfxMessageBox(Check.Message);
      return false;
    }
  return true;
}

const char *speciesName(int Option, int Species) {
  // Values out of range take the nearest valid name: option 7 reads as 5, species 0 as 1.
  return plumeSpeciesName(std::clamp(Option, 1, 5), std::clamp(Species, 1, 6));
}

bool checkGaussianPlumeInputs(ProjectState &Doc) {
  const int Species = Doc.m_currentSpecies;
  const char *const Missing[3] = {"INCOMPLETE DATA: Left plume of %s missing.",
                                  "INCOMPLETE DATA: Center plume of %s missing.",
                                  "INCOMPLETE DATA: Right plume of %s missing."};
  // Side is added to FeatureLeftPlume and also indexes Missing, so the left, center and right
  // kinds must stay consecutive and in this order.
  for (int Side = 0; Side < 3; ++Side)
    if (!findPlumeLine(Doc, FeatureLeftPlume + Side, Species)) {
      afx::AfxMessageBox(Format(Missing[Side], speciesName(Doc.m_transportOption, Species)));
      return false;
    }
  // The pointer can be dereferenced unchecked because the loop above has already found the center
  // plume.
  const CSiteFeature &Centre = *findPlumeLine(Doc, FeatureCenterPlume, Species);
  // An empty pointConc passes this test, as there is no value to refuse.
  if (!std::all_of(Centre.pointConc.begin(), Centre.pointConc.end(),
                   [](double C) { return C > 0; })) {
    afx::AfxMessageBox("INVALID DATA Center plume concentration must be > 0\r\n\r\nUse 'Numeric "
                       "edit' button to edit plume values.");
    return false;
  }
  if (!(Centre.value5 > 0)) {
    afx::AfxMessageBox("INVALID DATA Plume concentration must be > 0\r\n\r\nUse 'Numeric edit' "
                       "button to edit plume values.");
    return false;
  }
  return true;
}

bool prepareFlowAnalysis(ProjectState &Doc, const FlowInputEditors &Editors,
                         const AnalyzeFlowSteps &Steps) {
  // Without an installed step the no-flow region counts as valid.
  const NoFlowCheck NoFlow =
      Steps.verifyNoFlowRegion ? Steps.verifyNoFlowRegion() : NoFlowCheck::Valid;
  // A conflict clears the no-flow state and still ends this start, so the user has to start the
  // analysis again. Any other result but Valid ends it with that state untouched.
  if (NoFlow == NoFlowCheck::Conflict) {
    Doc.m_noFlowLineOn = 0;
    Doc.m_noFlowPointOn = 0;
    Doc.m_noFlowDefined = 0;
    Doc.m_noFlowComplete = 0;
  }
  if (NoFlow != NoFlowCheck::Valid)
    return false;
  // Unfinished features go first, so that neither the conflict step nor the questions below deal
  // with them.
  removeIncompleteFeatures(Doc);
  if (Steps.featureConflictsOk)
    for (CSiteFeature &Feature : Doc.m_featureList)
      if (!Steps.featureConflictsOk(Feature))
        return false;
  return validateFlowInputs(Doc, Editors, 1) && checkStagesAndConductanceRatios(Doc) &&
         checkFlowAnalysisStart(Doc);
}

// The checks that run before an analysis or a flow report: the inputs
// asked for when they are missing, the derived data completed (river cell
// conductances and stages, lake interior cells), stages and conductance
// ratios, duplicate plume specifications, and the last checks before the
// analysis dialog opens. Refusals are OK boxes, questions Yes/No boxes
// whose Yes opens the input's dialog and asks again.
#pragma once

#include "app/document/ProjectState.h"

#include <functional>

// The dialogs a question opens, and the checks of other parts of the
// program that validation calls. An editor that is not set makes Yes end
// validation like No (nothing could supply the input); a check that is not
// set passes.
struct FlowInputEditors {
  std::function<void(CWellRecord &)> editWell;
  std::function<void(CSiteFeature &)> editRiver;
  std::function<void(CSiteFeature &)> editLake;
  std::function<void()> editAquifer;
  std::function<void()> editRecharge;
  std::function<void()> editRegionalFlow;
  std::function<void()> editSaturatedThickness;
  // The conductance and stage of every cell of a river from its points;
  // FALSE when they cannot be computed. Not set: the document's service,
  // which cannot fail.
  std::function<bool(ProjectState &, CSiteFeature &)> calculateRiver;
  // TRUE when a well lies on the feature's cells (after its message).
  std::function<bool(ProjectState &, CSiteFeature &)> wellsInFeature;
  // FALSE when the feature overlaps another river or lake (after its message).
  std::function<bool(ProjectState &, CSiteFeature &)> featureOverlapOk;
};

// 1 when the inputs are usable. With Ask every missing input is asked for;
// without it only the derived data are completed and the conflicts checked.
int validateFlowInputs(ProjectState &Doc, const FlowInputEditors &Editors, int Ask);
// 0 after the message when a stage is not above the reference head less the
// saturated thickness, or when the user stops at a conductance ratio above
// 0.5 (asked once).
int checkStagesAndConductanceRatios(ProjectState &Doc);
// Fills a lake's interior cells (computeLakeInteriorCells) and repaints the
// lake. Always 1.
int computeLakeInterior(ProjectState &Doc, CSiteFeature &Lake);
// Drops rivers and lakes without cells and unfinished plume lines.
void removeIncompleteFeatures(ProjectState &Doc);

// Duplicate plume specifications of the current option: a species with both
// a drawn and a Surfer plume.
int hasDuplicatePlumes(ProjectState &Doc);
int hasUnresolvedDuplicatePlumes(ProjectState &Doc);
void updatePlumeChoice(ProjectState &Doc, int SpeciesIndex);

// The last checks of a flow analysis (the analysis dialog's mode 1): a well,
// a river or lake cell or a regional gradient; recharge unless a gradient
// is given; and positive porosity, conductivity and saturated thickness,
// without which the solver would divide by zero. FALSE after the message.
bool checkFlowAnalysisStart(const ProjectState &Doc);
// The plume inputs of the current species: its three boundary lines and
// positive concentrations. FALSE after the message.
bool checkGaussianPlumeInputs(ProjectState &Doc);
// Name of a species (1 .. 6) of a transport option (1 .. 5).
const char *speciesName(int Option, int Species);

// How the no-flow region check ended.
enum class NoFlowCheck { Valid, Conflict, Cancelled };

// Analyze > Flow after its palettes and redraw step: the no-flow region
// (a conflict clears the no-flow definition, a cancelled check keeps it),
// incomplete features, feature conflicts, validation with questions, stages
// and ratios, the start checks; TRUE when the analysis dialog may open.
struct AnalyzeFlowSteps {
  std::function<NoFlowCheck()> verifyNoFlowRegion;
  // FALSE (after its message) at the first feature in conflict.
  std::function<bool(CSiteFeature &)> featureConflictsOk;
};
bool prepareFlowAnalysis(ProjectState &Doc, const FlowInputEditors &Editors,
                         const AnalyzeFlowSteps &Steps);

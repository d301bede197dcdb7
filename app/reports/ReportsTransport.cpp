// Reports of the transport inputs of the current option: its parameters,
// the background concentrations (initial conditions) and the default
// concentrations of inflowing water (boundary conditions).
#include "app/reports/ReportWriters.h"

#include <algorithm>
#include <string>

namespace {

// The current option's index 0 .. 4 (an option out of range reads as 1).
int optionIndex(const CPluvexDoc &Doc) {
  // Option 3 gives index 2. The arrays per option are read with this index, while SpeciesCountOf
  // and plumeSpeciesName are called with the option number, so their callers add 1 again.
  return IsValidTransportOption(Doc.m_transportOption) ? Doc.m_transportOption - 1 : 0;
}

// Adding 1 turns the index back into the number shown: index 1 gives "Option 2" followed by the
// name from TransportOptions[1].
void bannerLine(ReportBuilder &B, int o) {
  B.emitText(" ");
  B.appendTextField(0, 0, "%s", "Option " + std::to_string(o + 1) + " " + TransportOptions[o].name);
  B.emitLine();
}

// A parameter row: the label with its own format at 0, the value at 20,
// the unit (a blank without one) at 31.
// The value is shown as Value × Scale.
void parameterRow(ReportBuilder &B, const char *LabelFormat, const char *Label, double Value,
                  const std::string &Unit, double Scale = 1.0) {
  // LabelFormat brings the blanks before the equals sign, so that labels of different length can
  // line up. Label and format together should end before column 20; longer text pushes the value
  // to the right, because the builder does not write over what is already there.
  B.appendTextField(0, 0, LabelFormat, Label);
  // One decimal is the least shown, not a limit: a decay rate of 0.04 appears as "0.04" and not as
  // "0.0".
  B.appendRealField(20, 0, "%.1f", Value, Scale);
  B.appendTextField(31, 0, "%s", Unit.empty() ? " " : Unit);
  B.emitLine();
}

// A count of 0 or less emits nothing.
void blankLines(ReportBuilder &B, int Count) {
  for (int i = 0; i < Count; ++i)
    B.emitText(" ");
}

void sorptionModelLine(const CPluvexDoc &Doc, int o, ReportBuilder &B) {
  static const char *const Models[3] = {"Equilibriun", "Two-Site Equilibriun",
                                        "Multi-Site Equilibriun"};
  // The stored number is checked before it indexes Models; outside 0 to 2 an empty text goes out
  // in place of the name.
  const int Model = Doc.m_sorptionModel[o];
  B.emitText(Model >= 0 && Model <= 2 ? Models[Model] : "");
}

// Mass and median carry the rate unit and are scaled by m_rateFactor; the other three rows have no
// unit and keep the default scale of 1. The number of sites passes through the same real field, so
// 5 sites read "5.0".
void massTransferRows(const CPluvexDoc &Doc, int o, ReportBuilder &B) {
  parameterRow(B, "%s         = ", "Mass", Doc.m_sorptionMass[o], Doc.m_rateLabel,
               Doc.m_rateFactor);
  parameterRow(B, "%s    = ", "Fraction ", Doc.m_sorptionFraction[o], "");
  parameterRow(B, "%s= ", "Num of sites ", Doc.m_numSorptionSites[o], "");
  parameterRow(B, "%s      = ", "Median ", Doc.m_sorptionMedian[o], Doc.m_rateLabel,
               Doc.m_rateFactor);
  parameterRow(B, "%s = ", "Stand. Dev. ", Doc.m_sorptionStdDev[o], "");
}

// Options 1 and 5 list one Kd, option 2 lists one for each of its four constituents, and these
// three add the sorption model and the mass transfer rows. Options 3 and 4 fall to the last branch
// and end after the Kd for BTEX.
void sorptionBlock(const CPluvexDoc &Doc, int o, ReportBuilder &B) {
  const std::string KdUnit = "1/(g/cm^3)";
  blankLines(B, o == 1 ? 1 : 2);
  B.emitText("Sorption parameters");
  if (o == 0 || o == 4) {
    parameterRow(B, "%s        = ", "Kd   ", Doc.m_kd[o], KdUnit);
    sorptionModelLine(Doc, o, B);
    massTransferRows(Doc, o, B);
  } else if (o == 1) {
    parameterRow(B, "%s = ", "Kd-PCE   ", Doc.m_kdPCE, KdUnit);
    parameterRow(B, "%s = ", "Kd-TCE   ", Doc.m_kdTCE, KdUnit);
    parameterRow(B, "%s = ", "Kd-DCE   ", Doc.m_kdDCE, KdUnit);
    parameterRow(B, "%s = ", "Kd-VC    ", Doc.m_kdVC, KdUnit);
    sorptionModelLine(Doc, o, B);
    massTransferRows(Doc, o, B);
  } else {
    parameterRow(B, "%s = ", "Kd for BTEX", Doc.m_kd[o], KdUnit);
  }
}

// Options 1 and 2 alone get this block; for the others not even the blank lines are written.
void decayBlock(const CPluvexDoc &Doc, int o, ReportBuilder &B) {
  if (o > 1)
    return;
  blankLines(B, 2);
  B.emitText("Decay parameters");
  const double Rate = Doc.m_rateFactor;
  // Both options share the decay arrays: slot 0 belongs to option 1, slots 1 to 4 to the
  // constituents of option 2.
  if (o == 0) {
    parameterRow(B, "%s     = ", "Soil   ", Doc.m_soilDecay[0], Doc.m_rateLabel, Rate);
    parameterRow(B, "%s = ", "Groundwater", Doc.m_groundwaterDecay[0], Doc.m_rateLabel, Rate);
    return;
  }
  const char *Soil[4] = {"Soil PCE  ", "Soil TCE  ", "Soil DCE  ", "Soil VC   "};
  const char *Water[4] = {"Groundwater PCE", "Groundwater TCE", "Groundwater DCE",
                          "Groundwater VC "};
  // The offset of 1 steps over option 1's slot, so s = 0 reads the PCE rate from slot 1 and s = 3
  // the VC rate from slot 4.
  for (int s = 0; s < 4; ++s)
    parameterRow(B, "%s      =", Soil[s], Doc.m_soilDecay[s + 1], Doc.m_rateLabel, Rate);
  for (int s = 0; s < 4; ++s)
    parameterRow(B, "%s = ", Water[s], Doc.m_groundwaterDecay[s + 1], Doc.m_rateLabel, Rate);
}

// Index 4, option 5, is the one option with these kinetics; it has no decay block, so this one
// follows its sorption rows.
void biodegradationBlock(const CPluvexDoc &Doc, int o, ReportBuilder &B) {
  if (o != 4)
    return;
  blankLines(B, 2);
  B.emitText("Biodegradation parameters");
  B.emitText(" ");
  for (const char *Header : {"                BTEX                            Inhibition",
                             "                Decay Rate   Half Saturation    Coefficient",
                             "                Using        Constant for       for"}) {
    B.appendTextField(20, 0, "%s", Header);
    B.emitLine();
  }
  // The units stand in a line of their own under the three headings: a rate for the decay,
  // concentrations for half saturation and inhibition. The rows below scale their values by the
  // matching factors.
  B.appendTextField(20, 0, "%s", Doc.m_rateLabel);
  B.appendTextField(33, 0, "%s", Doc.m_concLabel);
  B.appendTextField(52, 0, "%s", Doc.m_concLabel);
  B.emitLine();
  const char *Acceptors[5] = {"O2      ", "NO3     ", "IRON(ii)", "SO4      ", "CH4     "};
  // Acceptors and the first index of m_acceptorKinetics run in the same order. The second index is
  // 0 for the decay rate, 1 for half saturation and 2 for inhibition.
  for (int a = 0; a < 5; ++a) {
    B.appendTextField(0, 0, "%s", Acceptors[a]);
    B.appendRealField(20, 0, "%.1f", Doc.m_acceptorKinetics[a][0], Doc.m_rateFactor);
    B.appendRealField(36, 0, "%.1f", Doc.m_acceptorKinetics[a][1], Doc.m_concFactor);
    // CH4, the last row, is listed without an inhibition coefficient.
    if (a < 4)
      B.appendRealField(52, 0, "%.1f", Doc.m_acceptorKinetics[a][2], Doc.m_concFactor);
    B.emitLine();
  }
}

// Options 4 and 5 have this block, and both values are concentrations shown in the document's
// chosen unit.
void assimilativeBlock(const CPluvexDoc &Doc, int o, ReportBuilder &B) {
  if (o != 3 && o != 4)
    return;
  blankLines(B, 2);
  B.emitText("Assimilative Capacity parameters");
  parameterRow(B, "%s = ", "Soil       ", Doc.m_assimCapacitySoil[o], Doc.m_concLabel,
               Doc.m_concFactor);
  parameterRow(B, "%s = ", "Groundwater", Doc.m_assimCapacityWater[o], Doc.m_concLabel,
               Doc.m_concFactor);
}

} // namespace

// Dispersion and sorption are listed for every option, and the later blocks decide for themselves
// whether they apply. Index 0 or 1 adds decay, 2 adds nothing, 3 adds the assimilative capacity,
// and 4 adds biodegradation and then the assimilative capacity.
void writeTransportParameterReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  const int o = optionIndex(Doc);
  bannerLine(B, o);
  blankLines(B, 2);
  B.appendTextField(0, 0, "%s", "Dispersion parameters");
  B.emitLine();
  parameterRow(B, "%s    = ", "Longitudinal", Doc.m_longDispersivity[o], Doc.m_lengthLabel,
               Doc.m_lengthFactor);
  parameterRow(B, "%s       = ", "Transvers", Doc.m_transDispersivity[o], Doc.m_lengthLabel,
               Doc.m_lengthFactor);
  parameterRow(B, "%s = ", "Mol. Dif. Coef.", Doc.m_molDiffusion[o], Doc.m_dispersionLabel,
               Doc.m_dispersionFactor);
  // The unit is fixed text here, so the value is passed without a factor.
  parameterRow(B, "%s    = ", "Bulk density", Doc.m_bulkDensity[o], "g/cm^3");
  sorptionBlock(Doc, o, B);
  decayBlock(Doc, o, B);
  biodegradationBlock(Doc, o, B);
  assimilativeBlock(Doc, o, B);
}

void writeInitialConditionReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  const int o = optionIndex(Doc);
  bannerLine(B, o);
  // Rows with fewer than six names are filled up with null pointers. The loop below must therefore
  // not ask for more species than the row names, which ties this table to SpeciesCountOf.
  static const char *const Labels[5][6] = {
      {"Single Constituent"},
      {"PCE Constituent", "TCE Constituent", "DCE Constituent", "VC Constituent"},
      {"BTEX Constituent", "O2   Constituent"},
      {"BTEX     Constituent", "O2       Constituent", "NO3      Constituent",
       "IRON(ii) Constituent", "SO4      Constituent", "CH4      Constituent"},
      {"BTEX     Constituent", "O2       Constituent", "NO3      Constituent",
       "IRON(ii) Constituent", "SO4      Constituent", "CH4      Constituent"},
  };
  for (int s = 0; s < SpeciesCountOf(o + 1); ++s) {
    B.appendTextField(0, 0, "%s = ", Labels[o][s]);
    // The unit factor is applied on output only: 0.007 stored in mg/L is listed as "7.0" when ug/L
    // is shown.
    B.appendRealField(20, 0, "%.1f", Doc.m_backgroundConc[o][s], Doc.m_concFactor);
    B.emitLine();
  }
  blankLines(B, 3);
  B.emitText("Plume Initial Conditions can be found");
  B.emitText("in your project directory");
  B.emitText("under directory TR_OUT");
}

// One row per species of the current option, with the concentrations of river, lake, well and
// aquifer water. The constant-concentration points are not listed here; the closing lines say
// where to find them.
void writeBoundaryConditionReport(CPluvexDoc &Doc, ReportBuilder &B) {
  B.begin();
  const int o = optionIndex(Doc);
  bannerLine(B, o);
  B.appendTextField(0, 0, " (%s)", Doc.m_concLabel);
  // The four headings are one text whose words start 10 characters apart, to match the value
  // columns 20, 30, 40 and 50.
  B.appendTextField(20, 0, "%s", "RIVER     LAKE      WELL      AQUIFER");
  B.emitLine();
  for (int s = 0; s < SpeciesCountOf(o + 1); ++s) {
    const InflowConc &C = Doc.m_inflowConc[o][s];
    // Both arguments count from 1, unlike the indices o and s used for m_inflowConc.
    B.appendTextField(0, 0, "%s", plumeSpeciesName(o + 1, s + 1));
    B.appendRealField(20, 0, "%.1f", C.river, Doc.m_concFactor);
    B.appendRealField(30, 0, "%.1f", C.lake, Doc.m_concFactor);
    B.appendRealField(40, 0, "%.1f", C.well, Doc.m_concFactor);
    B.appendRealField(50, 0, "%.1f", C.aquifer, Doc.m_concFactor);
    B.emitLine();
  }
  blankLines(B, 3);
  B.emitText("Constant Concentration Boundary Conditions");
  B.emitText("can be found");
  B.emitText("in your project directory");
  B.emitText("under directory TR_OUT");
}

// The units table as setUnitLabelsAndFactors applies it, and the rescaling
// of the constant-concentration palette when the concentration unit changes.
#include "DocTestSupport.h"

#include <cstdio>
#include <map>

namespace {

using UnitsTest = DocTest;

// Feet in one metre, the reciprocal of the 0.3048006 in the table below, and then its cube. Both
// multiply a factor given for feet when the project's length unit is metres.
constexpr double MetresPerDay = 3.280833436679587;
constexpr double CubicMetresPerDay = 35.31445817112824;

// Time and Rate are two results of one time unit, as Conc and SoilConc are of one concentration
// unit, so eight categories are driven by six unit fields.
enum Category { Conductivity, Pumping, Recharge, Time, Rate, Mass, Conc, SoilConc };

struct UnitCase {
  Category Kind;
  int32_t Index;
  const char *Label;
  double Factor; // in feet; metres scale conductivity, recharge and pumping
};

// The table as the program's documentation gives it.
const UnitCase UnitTable[] = {
    {Conductivity, 0, "cm/sec", 0.00035277847222222225},
    {Conductivity, 1, "m/sec", 3.527784722222222e-06},
    {Conductivity, 2, "ft/day", 1.0},
    {Conductivity, 3, "m/day", 0.3048006},
    {Conductivity, 4, "ft/sec", 1.1574074074074073e-05},
    {Pumping, 0, "m^3/day", 0.028316846592},
    {Pumping, 1, "ft^3/day", 1.0},
    {Pumping, 2, "US gpm", 0.005194444444444445},
    {Pumping, 3, "US gpd", 7.48},
    {Recharge, 0, "in/yr", 4383.0},
    {Recharge, 1, "mm/yr", 111328.2},
    {Recharge, 2, "m/day", 0.3048006},
    {Recharge, 3, "ft/sec", 1.1574074074074073e-05},
    {Recharge, 4, "ft/day", 1.0},
    {Time, 0, "sec", 86400.0},
    {Time, 1, "min", 1440.0},
    {Time, 2, "hrs", 24.0},
    {Time, 3, "days", 1.0},
    {Time, 4, "yrs", 0.0027397260273972603},
    {Rate, 0, "1/sec", 1.1574074074074073e-05},
    {Rate, 1, "1/min", 0.0006944444444444445},
    {Rate, 2, "1/hrs", 0.041666666666666664},
    {Rate, 3, "1/days", 1.0},
    {Rate, 4, "1/yrs", 365.0},
    {Mass, 0, "Kg", 1.0},
    {Mass, 1, "lbs", 2.2046},
    {Conc, 0, "ug/L", 1000.0},
    {Conc, 1, "mg/L", 1.0},
    {SoilConc, 0, "ug/kg", 1000.0},
    {SoilConc, 1, "mg/kg", 1.0},
};

TEST_F(UnitsTest, WholeTableInFeetAndMetres) {
  for (int32_t Length : {0, 1}) {
    for (const UnitCase &C : UnitTable) {
      SCOPED_TRACE("length " + std::to_string(Length) + ", " + C.Label);
      // A fresh project for each row, so that only the length unit and the unit under test differ
      // from the defaults.
      ProjectState Doc;
      Doc.m_lengthUnit = Length;
      std::string *Label = nullptr;
      double *Factor = nullptr;
      // Stays 1 for time, rate, mass and concentration, whose factors must come out the same in
      // feet and in metres.
      double Scale = 1.0;
      switch (C.Kind) {
      case Conductivity:
        Doc.m_conductivityUnit = C.Index;
        Label = &Doc.m_conductivityLabel, Factor = &Doc.m_conductivityFactor;
        Scale = Length ? MetresPerDay : 1.0;
        break;
      case Pumping:
        Doc.m_pumpingUnit = C.Index;
        Label = &Doc.m_pumpingLabel, Factor = &Doc.m_pumpingFactor;
        Scale = Length ? CubicMetresPerDay : 1.0;
        break;
      case Recharge:
        Doc.m_rechargeUnit = C.Index;
        Label = &Doc.m_rechargeLabel, Factor = &Doc.m_rechargeFactor;
        Scale = Length ? MetresPerDay : 1.0;
        break;
      case Time:
      // One index sets both pairs, and the rate factor is the inverse of the time factor: index 1
      // gives 1440 for min and 1 / 1440 = 0.00069444 for 1/min.
      case Rate:
        Doc.m_timeUnit = C.Index;
        Label = C.Kind == Time ? &Doc.m_timeLabel : &Doc.m_rateLabel;
        Factor = C.Kind == Time ? &Doc.m_timeFactor : &Doc.m_rateFactor;
        break;
      case Mass:
        Doc.m_massUnit = C.Index;
        Label = &Doc.m_massLabel, Factor = &Doc.m_massFactor;
        break;
      case Conc:
      case SoilConc:
        Doc.m_concUnit = C.Index;
        Label = C.Kind == Conc ? &Doc.m_concLabel : &Doc.m_soilConcLabel;
        // Water and soil concentrations have their own labels but share this factor, so their rows
        // must agree for each index: 1000 for index 0, 1 for index 1.
        Factor = &Doc.m_concFactor;
        break;
      }
      setUnitLabelsAndFactors(Doc);
      EXPECT_EQ(*Label, C.Label);
      // Compared without a tolerance, so the factor must equal this very product in double
      // arithmetic. For cm/sec in metres it is 0.00035277847 * 3.2808334, about 0.00115741.
      EXPECT_EQ(*Factor, C.Factor * Scale);
      // The length factor is 1 in metres too; the conversion goes into the conductivity, recharge
      // and pumping factors instead.
      EXPECT_EQ(Doc.m_lengthFactor, 1.0);
      EXPECT_EQ(Doc.m_lengthLabel, Length ? "meters" : "feet");
    }
  }
}

// Pins the metre results as literals, apart from the products formed in the table test. The
// ft^3/day factor is 1 in feet, so in metres it shows the bare cubic scale, while its label does
// not change.
TEST_F(UnitsTest, MetreFactorsAreExact) {
  ProjectState Doc;
  Doc.m_lengthUnit = 1;
  Doc.m_conductivityUnit = 0;
  Doc.m_pumpingUnit = 1;
  setUnitLabelsAndFactors(Doc);
  EXPECT_EQ(Doc.m_conductivityFactor, 0.0011574074074074076);
  EXPECT_EQ(Doc.m_pumpingFactor, 35.31445817112824);
  EXPECT_EQ(Doc.m_pumpingLabel, "ft^3/day");
}

// The label is built from the length and time labels, and the factor is 1 over the time factor:
// about 365 for years, 1 for days. Metres change the label only. The second call on the same
// project must replace what the first one set.
TEST_F(UnitsTest, DispersionUnitFollowsLengthAndTime) {
  ProjectState Doc;
  Doc.m_timeUnit = 4;
  setUnitLabelsAndFactors(Doc);
  EXPECT_EQ(Doc.m_dispersionLabel, "feet^2/yrs");
  EXPECT_EQ(Doc.m_dispersionFactor, 1.0 / 0.0027397260273972603);
  Doc.m_lengthUnit = 1;
  Doc.m_timeUnit = 3;
  setUnitLabelsAndFactors(Doc);
  EXPECT_EQ(Doc.m_dispersionLabel, "meters^2/days");
  EXPECT_EQ(Doc.m_dispersionFactor, 1.0);
}

TEST_F(UnitsTest, DefaultRechargeShowsAsEighteenInchesPerYear) {
  ProjectState Doc;
  setUnitLabelsAndFactors(Doc);
  char Shown[32];
  // The shown value is the stored recharge times the factor. With 4383 for in/yr, 18.00003 means
  // about 0.00410678 is stored, and five decimals are enough to show the small excess over 18.
  std::snprintf(Shown, sizeof Shown, "%.5f", Doc.m_recharge * Doc.m_rechargeFactor);
  EXPECT_STREQ(Shown, "18.00003");
}

// The palette of the constant-concentration mode, as the frame would hold it.
class PaletteTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    ShellHooks Hooks;
    // Reading through operator[] gives an empty text for an Id not yet set, and also adds that Id
    // to the map.
    Hooks.getEditPaletteText = [this](CMainFrame *, int Id) { return Fields[Id]; };
    Hooks.setEditPaletteText = [this](CMainFrame *, int Id, const std::string &Text) {
      Fields[Id] = Text;
    };
    SetShellHooks(Hooks);
  }
  std::map<int, std::string> Fields;
};

TEST_F(PaletteTest, ConcentrationsFollowTheUnitInConcentrationMode) {
  ProjectState Doc;
  // Sets the factor to 1000 before the fields are filled, so the later change to mg/L has a known
  // unit to convert from.
  setUnitLabelsAndFactors(Doc); // ug/L
  Doc.m_editMode = 9;
  Doc.m_transportOption = 2;
  Fields[1341] = "1500";
  Fields[1342] = "";
  Fields[1343] = "2.5";
  Fields[1344] = "0";
  Fields[1345] = "7"; // option 2 has four species: left alone
  // The read-outs of a cell: its values, or none.
  Fields[1347] = "PCE = 1500";
  Fields[1348] = "TCE  = none";
  Fields[1349] = "DCE  = 2.5";
  Fields[1351] = "SO4 = 7";
  Doc.m_concUnit = 1;
  // Going from factor 1000 to 1 divides each number by 1000: 1500 becomes 1.5 and 2.5 becomes
  // 0.0025. An empty field, a 0 and a read-out of none keep their text, and a read-out keeps its
  // name and spacing.
  setUnitLabelsAndFactors(Doc);
  EXPECT_EQ(Fields[1347], "PCE = 1.5");
  EXPECT_EQ(Fields[1348], "TCE  = none");
  EXPECT_EQ(Fields[1349], "DCE  = 0.0025");
  EXPECT_EQ(Fields[1351], "SO4 = 7");
  EXPECT_EQ(Fields[1341], "1.5");
  EXPECT_EQ(Fields[1342], "");
  EXPECT_EQ(Fields[1343], "0.0025");
  EXPECT_EQ(Fields[1344], "0");
  EXPECT_EQ(Fields[1345], "7");
  // Neither caption was filled in above, so both texts come from the call itself.
  EXPECT_EQ(Fields[1475], "Fixed Concentration (mg/L)");
  EXPECT_EQ(Fields[1476], "Fixed Concentration (mg/L)");

  // The way back multiplies by 1000 and must restore the first texts exactly, without added
  // decimals.
  Doc.m_concUnit = 0;
  setUnitLabelsAndFactors(Doc);
  EXPECT_EQ(Fields[1341], "1500");
  EXPECT_EQ(Fields[1347], "PCE = 1500");
  EXPECT_EQ(Fields[1475], "Fixed Concentration (ug/L)");
}

TEST_F(PaletteTest, OtherModesLeaveThePaletteAlone) {
  ProjectState Doc;
  setUnitLabelsAndFactors(Doc);
  Doc.m_editMode = 8;
  Fields[1341] = "1500";
  Doc.m_concUnit = 1;
  setUnitLabelsAndFactors(Doc);
  EXPECT_EQ(Fields[1341], "1500");
  // Since a read through the hook would also add the Id, a count of 0 shows that this caption was
  // neither written nor read.
  EXPECT_EQ(Fields.count(1475), 0u);
}

} // namespace

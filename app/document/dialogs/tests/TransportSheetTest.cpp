// The transport parameter sheet driven as a user would: the pages of each
// option and their names, values shown in display units and stored back,
// the sorption model enabling and checks on leaving a page, and the
// biodegradation table (its look, its checks, the restore button).
#include "DialogTestSupport.h"

#include "app/document/Units.h"
#include "app/document/dialogs/TransportSheet.h"

#include "platform/afx/SheetTestDriver.h"
#include "platform/grid/GridTestDriver.h"
#include "platform/win/Help.h"

namespace {

using Strings = std::vector<std::string>;
using Driver = win::testing::Driver;
using afx::testing::ActiveTab;
using afx::testing::ClickTab;
using afx::testing::TabCount;

// Sheet captions by option minus one. RunSheet uses them to name the window its script waits for,
// so a wrong caption for an option makes the test fail.
const char *const Titles[5] = {
    "Option 1 Single Constituent",
    "Option 2 PCE=>TCE=>DCE=>VC (Sequential Decay)",
    "Option 3 Instantaneous BTEX Bio with One Electron Acceptor (O2)",
    "Option 4 Instantaneous BTEX Bio with Multiple Electron Acceptors",
    "Option 5 Kinetic BTEX Bio with Multiple Electron Acceptors",
};

// The page the sheet shows.
win::testing::Driver ActivePage(Driver &Sheet) {
  // The pages are child dialogs of the sheet. Tab control and buttons are children too, so a child
  // counts as the page only if it is visible and has the system's dialog class, #32770.
  for (win::HWND Child = win::GetWindow(Sheet.Window(), win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT))
    if (win::IsWindowVisible(Child) && win::GetClassName(Child) == "#32770")
      return win::testing::Driver(Child);
  // Records the failure but still returns a driver, on the sheet itself, so the caller can carry
  // on to the click that closes the sheet.
  ADD_FAILURE() << "sheet \"" << Sheet.Caption() << "\" shows no page";
  return win::testing::Driver(Sheet.Window());
}

// Fixture for the sheet tests. Each test prepares Doc, runs the sheet through RunSheet and then
// reads Doc again to see what was stored.
class TransportSheetTest : public DialogTest {
protected:
  // Opens the sheet of Option and runs Body on it.
  bool RunSheet(int Option, const std::string &Shot, std::function<void(Driver &)> Body) {
    // The option is set before the sheet opens because it decides the caption and the pages. The
    // result is true after OK and false after Cancel.
    Doc.m_transportOption = Option;
    OnDialog(Titles[Option - 1], Shot, std::move(Body));
    return runTransportParameterSheet(Doc);
  }
  CPluvexDoc Doc;
};

// ---- Pages

TEST_F(TransportSheetTest, EachOptionShowsItsPagesUnderItsTitle) {
  // Expected pages in tab order. Some pages serve several options, such as PAGE6 in options 1 and
  // 5 and PAGE9 in options 3 and 4, so a change to one of them shows up in more than one option.
  const Strings Pages[5] = {
      {"PAGE3", "PAGE6", "PAGE44"}, {"PAGE3", "PAGE10", "PAGE15"},         {"PAGE3", "PAGE9"},
      {"PAGE3", "PAGE9", "PAGE8"},  {"PAGE3", "PAGE6", "PAGE12", "PAGE8"},
  };
  for (int Option = 1; Option <= 5; ++Option) {
    const Strings &Names = Pages[Option - 1];
    const std::string Shot = "transport-sheet-option" + std::to_string(Option);
    EXPECT_FALSE(RunSheet(Option, Shot, [&](Driver &D) {
      EXPECT_EQ(TabCount(D), static_cast<int>(Names.size()));
      EXPECT_EQ(ActiveTab(D), 0);
      // GetDlgItem gives null for a child that does not exist: the sheet must have no Apply
      // button.
      EXPECT_FALSE(win::GetDlgItem(D.Window(), afx::ID_APPLY_NOW));
      for (size_t Tab = 0; Tab < Names.size(); ++Tab) {
        ClickTab(D, static_cast<int>(Tab));
        EXPECT_EQ(ActiveTab(D), static_cast<int>(Tab));
        // The document follows the tab shown by page name, not by index. The help lookup depends
        // on this name, so it has to change with each click.
        EXPECT_EQ(Doc.m_currentParamPage, Names[Tab]) << Option;
        D.Screenshot(Shot + "-" + Names[Tab]);
        // PAGE6 is shared by options 1 and 5 and its Kd label is worded for the option in use.
        if (Names[Tab] == "PAGE6") {
          EXPECT_EQ(ActivePage(D).Text(IDC_KD_LABEL),
                    Option == 1 ? "Kd for Contaminant" : "Kd for BTEX");
        }
      }
      ClickTab(D, 0);
      D.Click(win::IDCANCEL);
    }));
    EXPECT_EQ(Doc.m_paramsGivenPerOption[Option - 1], 0);
    EXPECT_FALSE(Doc.IsModified());
  }
}

TEST_F(TransportSheetTest, F1AsksForTheHelpOfThePageShown) {
  afx::AfxSetHelpFilePath("pluvex.hlp");
  EXPECT_FALSE(RunSheet(4, "transport-sheet-help", [&](Driver &D) {
    // F1 is pressed once on the sheet and once on a page, since the key must work wherever the
    // keyboard is.
    D.PressF1();
    EXPECT_EQ(Session.HelpContexts(), std::vector<win::ULONG_PTR>{151});
    ClickTab(D, 1);
    ActivePage(D).PressF1();
    // Visits the third page without asking for help and goes back to the first. The next request
    // must be 151 again, and the visit itself must leave no 153 in the list.
    ClickTab(D, 2);
    ClickTab(D, 0);
    D.PressF1();
    D.Click(win::IDCANCEL);
  }));
  EXPECT_EQ(Session.HelpContexts(), (std::vector<win::ULONG_PTR>{151, 152, 151}));
  EXPECT_TRUE(Messages.empty());

  // A page name the option does not have finds no topic.
  win::ClearHelpRequests();
  EXPECT_FALSE(RunSheet(3, "transport-sheet-help", [&](Driver &D) {
    // Overwrites the name that the sheet keeps up to date. Option 3 has no PAGE6, so F1 finds
    // context 0 and shows a message instead of opening help.
    Doc.m_currentParamPage = "PAGE6";
    D.PressF1();
    D.Click(win::IDCANCEL);
  }));
  EXPECT_TRUE(Session.HelpContexts().empty());
  EXPECT_EQ(Messages, Strings{"Problem finding option 3 parameter HELP ID"});
  afx::AfxSetHelpFilePath("");
}

TEST_F(TransportSheetTest, HelpContextsFollowTheOptionAndThePage) {
  struct Case {
    int Option;
    const char *Page;
    int Context;
  };
  // The contexts run from 143 to 157 without a gap, in option and tab order. The last four rows
  // pair an option with a page it does not have, or with an empty name, and expect 0.
  const Case Cases[] = {
      {1, "PAGE3", 143},  {1, "PAGE6", 144},  {1, "PAGE44", 145}, {2, "PAGE3", 146},
      {2, "PAGE10", 147}, {2, "PAGE15", 148}, {3, "PAGE3", 149},  {3, "PAGE9", 150},
      {4, "PAGE3", 151},  {4, "PAGE9", 152},  {4, "PAGE8", 153},  {5, "PAGE3", 154},
      {5, "PAGE6", 155},  {5, "PAGE12", 156}, {5, "PAGE8", 157},  {1, "PAGE9", 0},
      {3, "PAGE6", 0},    {5, "PAGE44", 0},   {4, "", 0},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(CMyPropertySheet::helpContext(C.Option, C.Page), C.Context)
        << C.Option << " " << C.Page;
}

// ---- Values and units

TEST_F(TransportSheetTest, ValuesAreShownInDisplayUnitsAndStoredBack) {
  Doc.m_timeUnit = 0; // sec
  setUnitLabelsAndFactors(Doc);
  // Two-site model, so that the mass transfer rate typed below is in an enabled field and is
  // checked when the page is left.
  Doc.m_sorptionModel[0] = 1;
  // Rates and diffusion are stored per day. Shown per second they are divided by 86400: 0.5
  // becomes 5.787037e-06, and the soil decay of 0.864 becomes 1e-05.
  Doc.m_molDiffusion[0] = 0.5;
  Doc.m_soilDecay[0] = 0.864; // per day
  // Starts from a value other than 5, so that the change made by opening the sheet can be seen.
  Doc.m_editSubMode = 2;
  EXPECT_TRUE(RunSheet(1, "transport-sheet-units", [&](Driver &D) {
    EXPECT_EQ(Doc.m_editSubMode, 5);
    // The repaint is already counted when the body starts, so it belongs to opening the sheet and
    // not to storing it.
    EXPECT_EQ(Repaints, 1);
    Driver Page = ActivePage(D);
    EXPECT_EQ(Page.Text(IDC_LONG_DISPERSIVITY), "30");
    EXPECT_EQ(Page.Text(IDC_TRANS_DISPERSIVITY), "6");
    EXPECT_EQ(Page.Text(IDC_MOL_DIFFUSION), "5.787037e-06");
    EXPECT_EQ(Page.Text(IDC_BULK_DENSITY), "1.8");
    EXPECT_EQ(Page.Text(IDC_LONG_DISP_UNITS), "feet");
    EXPECT_EQ(Page.Text(IDC_TRANS_DISP_UNITS), "feet");
    EXPECT_EQ(Page.Text(IDC_DIFFUSION_UNITS), Doc.m_dispersionLabel);
    Page.Type(IDC_LONG_DISPERSIVITY, "45.5");
    Page.Type(IDC_MOL_DIFFUSION, "1e-05");
    ClickTab(D, 1);
    // A driver stays bound to the window it was made for, so the page has to be fetched again
    // after each change of tab.
    Page = ActivePage(D);
    EXPECT_EQ(Page.Text(IDC_RATE_UNITS), "1/sec");
    EXPECT_EQ(Page.Text(IDC_KD), "0.2");
    Page.Type(IDC_MASS_TRANSFER_RATE, "1");
    Page.Type(IDC_KD, "0.75");
    ClickTab(D, 2);
    Page = ActivePage(D);
    EXPECT_EQ(Page.Text(IDC_SOIL_DECAY), "1e-05");
    EXPECT_EQ(Page.Text(IDC_DECAY_UNITS), "1/sec");
    Page.Type(IDC_WATER_DECAY, "2e-05");
    D.Click(win::IDOK);
  }));
  EXPECT_EQ(Doc.m_longDispersivity[0], 45.5);
  // Typed text is read in single precision and then divided by the double factor. The expected
  // value follows the same steps so that it can be compared exactly.
  EXPECT_EQ(Doc.m_molDiffusion[0], double(1e-05f) / Doc.m_dispersionFactor);
  // 1 per second is 86400 per day. The comparison allows for the rounding of the division by the
  // factor.
  EXPECT_DOUBLE_EQ(Doc.m_sorptionMass[0], 86400);
  EXPECT_EQ(Doc.m_kd[0], double(0.75f));
  const double Rate = Doc.m_rateFactor;
  // The field showed 1e-05, and reading that back in single precision would not give exactly
  // 0.864. Equality therefore proves that a field nobody edited is not rewritten.
  EXPECT_EQ(Doc.m_soilDecay[0], 0.864); // left alone
  EXPECT_EQ(Doc.m_groundwaterDecay[0], double(2e-05f) / Rate);
  EXPECT_EQ(Doc.m_sorptionModel[0], 1);
  EXPECT_EQ(Doc.m_paramsGivenPerOption[0], 1);
  EXPECT_TRUE(Doc.IsModified());
  // Other options keep their values.
  EXPECT_EQ(Doc.m_longDispersivity[1], 30);
  EXPECT_EQ(Doc.m_paramsGivenPerOption[1], 0);

  // Opens the sheet again to check the round trip: the stored 86400 per day must show as the 1
  // that was typed.
  EXPECT_FALSE(RunSheet(1, "transport-sheet-units", [&](Driver &D) {
    ClickTab(D, 1);
    EXPECT_EQ(ActivePage(D).Text(IDC_MASS_TRANSFER_RATE), "1");
    D.Click(win::IDCANCEL);
  }));
}

TEST_F(TransportSheetTest, TheMedianIsARateInEveryOptionTheDeviationIsNot) {
  Doc.m_timeUnit = 4; // yrs
  setUnitLabelsAndFactors(Doc);
  // Options 1, 2 and 5 are the ones with a sorption page; options 3 and 4 have none. Option 2 uses
  // its own controls for the median and the deviation.
  for (int Option : {1, 2, 5}) {
    const int O = Option - 1;
    // Multi-site model, the one that enables the median, the deviation and the number of sites.
    Doc.m_sorptionModel[O] = 2;
    const int Median = Option == 2 ? IDC_CHAIN_MEDIAN : IDC_MEDIAN;
    const int StdDev = Option == 2 ? IDC_CHAIN_STDDEV : IDC_STDDEV;
    EXPECT_TRUE(RunSheet(Option, "transport-sheet-median", [&](Driver &D) {
      ClickTab(D, 1);
      Driver Page = ActivePage(D);
      EXPECT_EQ(Page.Text(IDC_MEDIAN_UNITS), "1/yrs");
      // The stored median of 0.001 per day times 365 shows as 0.365 per year. In the other
      // direction, the 730 typed below is stored as 2. The deviation has no unit and is stored as
      // typed.
      EXPECT_EQ(Page.Text(Median), "0.365");
      EXPECT_EQ(Page.Text(StdDev), "1");
      Page.Type(Median, "730");
      Page.Type(StdDev, "2.5");
      // Must lie between 2 and 20, or OK would be refused and the sheet would stay open.
      Page.Type(IDC_NUM_SITES, "7");
      D.Click(win::IDOK);
    })) << Option;
    EXPECT_DOUBLE_EQ(Doc.m_sorptionMedian[O], 2) << Option;
    EXPECT_EQ(Doc.m_sorptionStdDev[O], 2.5) << Option;
    EXPECT_EQ(Doc.m_numSorptionSites[O], 7) << Option;
  }
}

// Every field of the sheet that has a unit beside it, under every time unit:
// the unit named is the one the number is shown in, and the number is the
// one a stored value shows in that unit (what reads back as it).
TEST_F(TransportSheetTest, EveryUnitBesideAFieldIsTheUnitItsNumberIsShownIn) {
  // Kind selects both the label and the factor expected for a field, so the two cannot be taken
  // from different units.
  enum Kind { Length, Dispersion, Rate, Conc };
  // One field to check: Page is the tab index within the option's sheet, and Stored points at the
  // value in Doc that the field shows.
  struct Row {
    int Option, Page, Field, Unit;
    Kind Of;
    double *Stored;
  };
  // The chain decay fields of option 2 are stored at indices 1 to 4 of the decay arrays, so field
  // 0 reads entry 1 and field 3 reads entry 4. Entry 0 belongs to option 1.
  const std::vector<Row> Rows = {
      {1, 0, IDC_LONG_DISPERSIVITY, IDC_LONG_DISP_UNITS, Length, &Doc.m_longDispersivity[0]},
      {1, 0, IDC_TRANS_DISPERSIVITY, IDC_TRANS_DISP_UNITS, Length, &Doc.m_transDispersivity[0]},
      {1, 0, IDC_MOL_DIFFUSION, IDC_DIFFUSION_UNITS, Dispersion, &Doc.m_molDiffusion[0]},
      {1, 1, IDC_MASS_TRANSFER_RATE, IDC_RATE_UNITS, Rate, &Doc.m_sorptionMass[0]},
      {1, 1, IDC_MEDIAN, IDC_MEDIAN_UNITS, Rate, &Doc.m_sorptionMedian[0]},
      {1, 2, IDC_SOIL_DECAY, IDC_DECAY_UNITS, Rate, &Doc.m_soilDecay[0]},
      {1, 2, IDC_WATER_DECAY, IDC_WATER_DECAY_UNITS, Rate, &Doc.m_groundwaterDecay[0]},
      {2, 1, IDC_MASS_TRANSFER_RATE, IDC_RATE_UNITS, Rate, &Doc.m_sorptionMass[1]},
      {2, 1, IDC_CHAIN_MEDIAN, IDC_MEDIAN_UNITS, Rate, &Doc.m_sorptionMedian[1]},
      {2, 2, IDC_CHAIN_SOIL_DECAY[0], IDC_DECAY_UNITS, Rate, &Doc.m_soilDecay[1]},
      {2, 2, IDC_CHAIN_SOIL_DECAY[3], IDC_DECAY_UNITS, Rate, &Doc.m_soilDecay[4]},
      {2, 2, IDC_CHAIN_WATER_DECAY[0], IDC_DECAY_UNITS, Rate, &Doc.m_groundwaterDecay[1]},
      {2, 2, IDC_CHAIN_WATER_DECAY[3], IDC_DECAY_UNITS, Rate, &Doc.m_groundwaterDecay[4]},
      {5, 1, IDC_MASS_TRANSFER_RATE, IDC_RATE_UNITS, Rate, &Doc.m_sorptionMass[4]},
      {5, 1, IDC_MEDIAN, IDC_MEDIAN_UNITS, Rate, &Doc.m_sorptionMedian[4]},
      {5, 3, IDC_IRON_CAPACITY, IDC_IRON_UNITS, Conc, &Doc.m_assimCapacitySoil[4]},
      {5, 3, IDC_METHANE_CAPACITY, IDC_METHANE_UNITS, Conc, &Doc.m_assimCapacityWater[4]},
  };
  // Values whose digits change with the unit.
  for (size_t R = 0; R < Rows.size(); ++R)
    *Rows[R].Stored = 0.0123 * double(R + 1);
  for (int Time = 0; Time < TimeUnitRange.count; ++Time) {
    Doc.m_timeUnit = Time;
    // Must follow each change of the time unit, since the labels and factors compared below are
    // read from the document.
    setUnitLabelsAndFactors(Doc);
    for (int Option : {1, 2, 5}) {
      // Each run is cancelled, so the values stay as set above while the unit changes. For option
      // 5 the rows go from tab 1 to tab 3 and never open the biodegradation page, which stores its
      // table when left.
      EXPECT_FALSE(RunSheet(Option, "transport-sheet-unit-labels", [&](Driver &D) {
        for (const Row &Row : Rows) {
          if (Row.Option != Option)
            continue;
          // Names the unit, option and field in a failure message, which could otherwise come from
          // any pass of the three loops.
          SCOPED_TRACE("time unit " + std::to_string(Time) + ", option " + std::to_string(Option) +
                       ", field " + std::to_string(Row.Field));
          ClickTab(D, Row.Page);
          Driver Page = ActivePage(D);
          const std::string Unit = Row.Of == Length       ? Doc.m_lengthLabel
                                   : Row.Of == Dispersion ? Doc.m_dispersionLabel
                                   : Row.Of == Rate       ? Doc.m_rateLabel
                                                          : Doc.m_concLabel;
          const double Factor = Row.Of == Length       ? Doc.m_lengthFactor
                                : Row.Of == Dispersion ? Doc.m_dispersionFactor
                                : Row.Of == Rate       ? Doc.m_rateFactor
                                                       : Doc.m_concFactor;
          // Label and number are checked as a pair: a field converted with the right factor but
          // labelled with another unit fails here, and so does the reverse.
          EXPECT_EQ(Page.Text(Row.Unit), Unit);
          EXPECT_EQ(Page.Text(Row.Field),
                    os::RoundTripText(ShownFromStored<float>(*Row.Stored, Factor)));
        }
        D.Click(win::IDCANCEL);
      }));
    }
  }
}

TEST_F(TransportSheetTest, ChainDecayAndCapacityPagesStoreTheirBlocks) {
  Doc.m_concUnit = 1; // mg/L
  setUnitLabelsAndFactors(Doc);
  EXPECT_TRUE(RunSheet(2, "transport-sheet-chain", [&](Driver &D) {
    ClickTab(D, 1);
    Driver Sorption = ActivePage(D);
    EXPECT_EQ(Sorption.Text(IDC_KD_PCE), "0.3");
    EXPECT_EQ(Sorption.Text(IDC_KD_VC), "0.1");
    // 0.25 and the decay values typed below are exact in single precision, so they can be compared
    // with plain literals after being stored.
    Sorption.Type(IDC_KD_DCE, "0.25");
    ClickTab(D, 2);
    Driver Decay = ActivePage(D);
    EXPECT_EQ(Decay.Text(IDC_CHAIN_SOIL_DECAY[0]), "0.0019");
    EXPECT_EQ(Decay.Text(IDC_CHAIN_WATER_DECAY[2]), "0.0005");
    // Field 3 of the chain is stored in entry 4 and field 1 in entry 2, one further on than the
    // field index.
    Decay.Type(IDC_CHAIN_SOIL_DECAY[3], "0.125");
    Decay.Type(IDC_CHAIN_WATER_DECAY[1], "0.5");
    D.Click(win::IDOK);
  }));
  EXPECT_EQ(Doc.m_kdDCE, 0.25);
  // PCE was not edited, so it must still be the double 0.3 and not the value that its text gives
  // in single precision.
  EXPECT_EQ(Doc.m_kdPCE, 0.3);
  EXPECT_EQ(Doc.m_soilDecay[4], 0.125);
  EXPECT_EQ(Doc.m_groundwaterDecay[2], 0.5);
  EXPECT_EQ(Doc.m_soilDecay[0], 0.0019); // option 1's entry is not on this sheet

  // Option 4 keeps its capacities in entry 3. With mg/L selected the factor is 1, so the field
  // shows the stored 0.002 unchanged.
  Doc.m_assimCapacitySoil[3] = 0.002;
  EXPECT_TRUE(RunSheet(4, "transport-sheet-capacity", [&](Driver &D) {
    ClickTab(D, 2);
    Driver Page = ActivePage(D);
    EXPECT_EQ(Page.Text(IDC_IRON_CAPACITY), "0.002");
    EXPECT_EQ(Page.Text(IDC_IRON_UNITS), "mg/L");
    EXPECT_EQ(Page.Text(IDC_METHANE_UNITS), "mg/L");
    Page.Type(IDC_METHANE_CAPACITY, "1.5");
    D.Click(win::IDOK);
  }));
  EXPECT_EQ(Doc.m_assimCapacityWater[3], 1.5);
  EXPECT_EQ(Doc.m_paramsGivenPerOption[3], 1);
}

// ---- Sorption models

TEST_F(TransportSheetTest, TheModelEnablesItsFields) {
  const int TwoSite[] = {1129, IDC_MASS_TRANSFER_RATE, 1130, IDC_FRACTION};
  const int MultiSite[] = {1131, IDC_NUM_SITES, 1132, IDC_MEDIAN, 1133, IDC_STDDEV};
  // Checks that each group of controls is enabled or disabled as a whole. Kd is expected to be
  // enabled whichever model is chosen.
  auto Expect = [&](Driver &Page, bool Two, bool Multi, const char *When) {
    for (int Id : TwoSite)
      EXPECT_EQ(Page.Enabled(Id), Two) << When << " " << Id;
    for (int Id : MultiSite)
      EXPECT_EQ(Page.Enabled(Id), Multi) << When << " " << Id;
    EXPECT_TRUE(Page.Enabled(IDC_KD)) << When;
  };
  // -1 stands for no model chosen yet: no radio is checked and both groups of fields stay enabled
  // until the first click.
  Doc.m_sorptionModel[0] = -1;
  EXPECT_FALSE(RunSheet(1, "transport-sheet-models", [&](Driver &D) {
    ClickTab(D, 1);
    Driver Page = ActivePage(D);
    Expect(Page, true, true, "never chosen");
    for (int Id : {IDC_EQUILIBRIUM, IDC_TWO_SITE, IDC_MULTI_SITE})
      EXPECT_FALSE(Page.Checked(Id));
    Page.Click(IDC_TWO_SITE);
    Expect(Page, true, false, "two-site");
    Page.Click(IDC_MULTI_SITE);
    Expect(Page, false, true, "multi-site");
    Page.Click(IDC_EQUILIBRIUM);
    Expect(Page, false, false, "equilibrium");
    D.Click(win::IDCANCEL);
  }));

  // The chain page applies the stored model when it is made.
  Doc.m_sorptionModel[1] = 2;
  EXPECT_FALSE(RunSheet(2, "transport-sheet-models", [&](Driver &D) {
    ClickTab(D, 1);
    Driver Page = ActivePage(D);
    EXPECT_TRUE(Page.Checked(IDC_MULTI_SITE));
    // Nothing has been clicked on this page yet, so the enabling seen here comes from the stored
    // multi-site model alone.
    EXPECT_FALSE(Page.Enabled(IDC_CHAIN_FRACTION));
    EXPECT_TRUE(Page.Enabled(IDC_CHAIN_MEDIAN));
    Page.Click(IDC_TWO_SITE);
    EXPECT_TRUE(Page.Enabled(IDC_CHAIN_FRACTION));
    EXPECT_FALSE(Page.Enabled(IDC_CHAIN_STDDEV));
    D.Click(win::IDCANCEL);
  }));
}

TEST_F(TransportSheetTest, ASorptionPageIsCheckedForItsModelBeforeItIsLeft) {
  // One attempt to leave the page: Model is the id of the radio to click, and Fields are typed in
  // the order given.
  struct Case {
    int Option;
    int Model;
    std::vector<std::pair<int, std::string>> Fields;
    const char *Message; // "" when accepted
  };
  const char *Fraction = "INVALID DATA:  Fraction of soil mass must be >=0 and <= 1";
  const char *Median = "INVALID DATA:  Multi Site Median must be > 0";
  const char *StdDev = "INVALID DATA:  Standard deviation must be > 0";
  // The limits are tried from both sides: a fraction of 0 or 1 and an NK of 2 or 20 pass, while
  // -0.1, 1.01, 1 and 21 are refused. Rate, median and deviation must be above zero, so 0 itself
  // is refused. Option 2 words its mass transfer message differently from option 1.
  const Case Cases[] = {
      {1, IDC_TWO_SITE, {{IDC_FRACTION, "1.0"}}, ""},
      {1, IDC_TWO_SITE, {{IDC_FRACTION, "0.0"}}, ""},
      {1, IDC_TWO_SITE, {{IDC_FRACTION, "1.01"}}, Fraction},
      {5, IDC_TWO_SITE, {{IDC_FRACTION, "-0.1"}}, Fraction},
      {1,
       IDC_TWO_SITE,
       {{IDC_FRACTION, "0.5"}, {IDC_MASS_TRANSFER_RATE, "0"}},
       "INVALID DATA:  Two Site Mass transfer rate must be > 0"},
      {2, IDC_TWO_SITE, {{IDC_CHAIN_FRACTION, "1.5"}}, Fraction},
      {2,
       IDC_TWO_SITE,
       {{IDC_CHAIN_FRACTION, "0.5"}, {IDC_MASS_TRANSFER_RATE, "-1"}},
       "INVALID DATA:  TWO SITE Mass transfer rate must be > 0"},
      {1, IDC_MULTI_SITE, {{IDC_NUM_SITES, "2"}}, ""},
      {2, IDC_MULTI_SITE, {{IDC_NUM_SITES, "20"}}, ""},
      {1,
       IDC_MULTI_SITE,
       {{IDC_NUM_SITES, "1"}},
       "INVALID VALUE FOR NK:\r\n NK = 1\r\nNK must be between 2 and 20"},
      {5,
       IDC_MULTI_SITE,
       {{IDC_NUM_SITES, "21"}},
       "INVALID VALUE FOR NK:\r\n NK = 21\r\nNK must be between 2 and 20"},
      {1, IDC_MULTI_SITE, {{IDC_NUM_SITES, "3"}, {IDC_MEDIAN, "0"}}, Median},
      {2, IDC_MULTI_SITE, {{IDC_NUM_SITES, "3"}, {IDC_CHAIN_MEDIAN, "-1"}}, Median},
      {1, IDC_MULTI_SITE, {{IDC_NUM_SITES, "3"}, {IDC_STDDEV, "0"}}, StdDev},
      {2, IDC_MULTI_SITE, {{IDC_NUM_SITES, "3"}, {IDC_CHAIN_STDDEV, "0"}}, StdDev},
      // Each model checks only its own fields.
      {1, IDC_EQUILIBRIUM, {}, ""},
  };
  for (const Case &C : Cases) {
    const int O = C.Option - 1;
    // Values the other models would refuse.
    Doc.m_sorptionModel[O] = 0;
    // A fraction of 7 and an NK of 0 are both out of range. A multi-site case with a valid NK
    // still passes with the fraction at 7, and the equilibrium case passes with both.
    Doc.m_sorptionFraction[O] = 7;
    Doc.m_numSorptionSites[O] = 0;
    Messages.clear();
    const bool Refused = *C.Message != '\0';
    // The three radio ids are consecutive, so the distance from the first is the stored model: 0
    // equilibrium, 1 two-site, 2 multi-site.
    const int Model = C.Model - IDC_EQUILIBRIUM;
    const bool Stored = RunSheet(C.Option, "transport-sheet-sorption-check", [&](Driver &D) {
      ClickTab(D, 1);
      Driver Page = ActivePage(D);
      // The model is clicked before typing because it decides which fields are enabled.
      Page.Click(C.Model);
      for (const auto &[Id, Text] : C.Fields)
        Page.Type(Id, Text);
      D.Click(win::IDOK);
      // An accepted OK has closed the sheet, so the body must not touch it again. A refused one
      // leaves it open on the sorption page, and it has to be cancelled for RunSheet to return.
      if (!Refused)
        return;
      EXPECT_EQ(ActiveTab(D), 1);
      D.Click(win::IDCANCEL);
    });
    EXPECT_EQ(Stored, !Refused) << C.Message;
    // One message at most: the check stops at the first fault and does not repeat it on Cancel.
    EXPECT_EQ(Messages, Refused ? Strings{C.Message} : Strings{});
    EXPECT_EQ(Doc.m_sorptionModel[O], Refused ? 0 : Model) << C.Message;
  }
}

TEST_F(TransportSheetTest, TheModelIsStoredWhenThePageIsLeftEvenIfTheSheetIsCancelled) {
  EXPECT_FALSE(RunSheet(1, "transport-sheet-sorption-leave", [&](Driver &D) {
    ClickTab(D, 1);
    Driver Page = ActivePage(D);
    Page.Click(IDC_MULTI_SITE);
    // An NK of 1 is refused, so the click on the next tab must leave the page, its name in the
    // document and the stored model as they were.
    Page.Type(IDC_NUM_SITES, "1");
    ClickTab(D, 2);
    EXPECT_EQ(ActiveTab(D), 1);
    EXPECT_EQ(Doc.m_currentParamPage, "PAGE6");
    EXPECT_EQ(Doc.m_sorptionModel[0], 0);
    Page.Type(IDC_NUM_SITES, "12");
    ClickTab(D, 2);
    EXPECT_EQ(ActiveTab(D), 2);
    // Checked while the sheet is still open: leaving the page is what stores the model, not OK.
    EXPECT_EQ(Doc.m_sorptionModel[0], 2);
    D.Click(win::IDCANCEL);
  }));
  EXPECT_EQ(Messages, Strings{"INVALID VALUE FOR NK:\r\n NK = 1\r\nNK must be between 2 and 20"});
  EXPECT_EQ(Doc.m_sorptionModel[0], 2);
  // The number of sites typed as 12 is not stored, because the fields wait for OK. After Cancel
  // the model is the new one while the sites keep their old 4.
  EXPECT_EQ(Doc.m_numSorptionSites[0], 4);
  EXPECT_EQ(Doc.m_paramsGivenPerOption[0], 0);
}

// ---- Biodegradation

class BiodegradationTest : public TransportSheetTest {
protected:
  // Opens option 5 on the biodegradation page and runs Body with the page.
  bool RunTable(const std::string &Shot, std::function<void(Driver &Sheet, Driver &Page)> Body) {
    // Body is moved into the lambda because RunSheet hands it on to be run later, once the sheet
    // is open. Tab 2 of option 5 is PAGE12.
    return RunSheet(5, Shot, [Body = std::move(Body)](Driver &D) {
      ClickTab(D, 2);
      Driver Page = ActivePage(D);
      Body(D, Page);
    });
  }
  // Row 0 holds the headers and column 0 the acceptor names, so data cell (Row, Col) shows
  // m_acceptorKinetics[Row - 1][Col - 1].
  static std::string Cell(Driver &Page, int Row, int Col) {
    return grid::testing::CellText(Page, IDC_KINETICS_GRID, Row, Col);
  }
  static void TypeCell(Driver &Page, int Row, int Col, const std::string &Text) {
    grid::testing::TypeInCell(Page, IDC_KINETICS_GRID, Row, Col, Text);
  }
};

TEST_F(BiodegradationTest, TheTableShowsTheKineticsInDisplayUnits) {
  Doc.m_acceptorKinetics[3][0] = 0.125;
  EXPECT_FALSE(RunTable("transport-sheet-biodegradation", [&](Driver &D, Driver &Page) {
    D.Screenshot("transport-sheet-biodegradation-table");
    const Strings Headers = {"BTEX\nDecay Rate\nUsing\n(1/days)",
                             "Half-Saturation\nConstant for\n(ug/L)",
                             "Inhibition\nCoefficient\nfor\n(ug/L)"};
    for (int Col = 1; Col <= 3; ++Col)
      EXPECT_EQ(Cell(Page, 0, Col), Headers[Col - 1]);
    const Strings Rows = {"O2", "NO3", "Iron(II)", "SO4", "CH4"};
    for (int Row = 1; Row <= 5; ++Row)
      EXPECT_EQ(Cell(Page, Row, 0), Rows[Row - 1]);
    // Rates are shown per day as stored, while the two concentration columns are multiplied by
    // 1000 for ug/L: 0.5 shows as 500 and 0.01 as 10.
    EXPECT_EQ(Cell(Page, 1, 1), "0.02");
    EXPECT_EQ(Cell(Page, 4, 1), "0.125");
    EXPECT_EQ(Cell(Page, 2, 2), "500");
    EXPECT_EQ(Cell(Page, 5, 2), "500");
    EXPECT_EQ(Cell(Page, 4, 3), "10");
    EXPECT_EQ(Cell(Page, 5, 3), " NOT USED");
    grid::GridWnd *Grid = grid::testing::GridOf(Page, IDC_KINETICS_GRID);
    ASSERT_TRUE(Grid);
    EXPECT_EQ(Grid->GetColWidth(1), 70);
    EXPECT_EQ(Grid->GetColWidth(2), 90);
    EXPECT_EQ(Grid->GetColWidth(3), 70);
    EXPECT_EQ(Grid->GetRowHeight(0), 80);
    EXPECT_FALSE(Grid->Source()->IsEditable(5, 3));
    EXPECT_EQ(Grid->Source()->CellStyle(5, 3).Interior, gdi::RGB(192, 192, 192));
    EXPECT_EQ(Grid->Source()->CellStyle(2, 2).FaceName, "Times New Roman");
    EXPECT_EQ(Grid->Source()->CellStyle(2, 2).FontSize, 8);
    // The cell for CH4 inhibition is not editable, so typing in it must leave its text alone.
    TypeCell(Page, 5, 3, "1");
    EXPECT_EQ(Cell(Page, 5, 3), " NOT USED");
    D.Click(win::IDCANCEL);
  }));
}

TEST_F(BiodegradationTest, BlankCellsAreToldOnceAndDoNotKeepThePage) {
  // Starts at 1 so that the drop to 0 caused by the blank cells can be seen.
  Doc.m_resultState = 1;
  EXPECT_TRUE(RunTable("transport-sheet-biodegradation", [&](Driver &D, Driver &Page) {
    TypeCell(Page, 1, 1, "0.04");
    // Two cells are blanked, (2,1) and (4,3), and the message names the first one. Spaces alone
    // count as blank.
    TypeCell(Page, 2, 1, " ");
    TypeCell(Page, 4, 3, "   ");
    ClickTab(D, 0);
    EXPECT_EQ(ActiveTab(D), 0);
    EXPECT_EQ(Doc.m_currentParamPage, "PAGE3");
    // OK from the first page must not bring the message up a second time, and it still stores the
    // sheet.
    D.Click(win::IDOK);
  }));
  EXPECT_EQ(Messages, Strings{"Biodegradation data incomplete or in error at grid location (2,1)"});
  EXPECT_EQ(Doc.m_resultState, 0);
  // Cells are stored in double precision: 0.04 compares equal to the plain literal, which a value
  // read in single precision would not.
  EXPECT_EQ(Doc.m_acceptorKinetics[0][0], 0.04);
  EXPECT_EQ(Doc.m_acceptorKinetics[1][0], 0.02); // blank: left as it was
  EXPECT_EQ(Doc.m_acceptorKinetics[4][1], 0.5);
  EXPECT_EQ(Doc.m_acceptorKinetics[4][2], 0); // not used
  EXPECT_EQ(Doc.m_paramsGivenPerOption[4], 1);
}

TEST_F(BiodegradationTest, ACompleteTableIsStoredWhenLeftEvenIfTheSheetIsCancelled) {
  Doc.m_timeUnit = 2; // hrs
  setUnitLabelsAndFactors(Doc);
  EXPECT_FALSE(RunTable("transport-sheet-biodegradation", [&](Driver &D, Driver &Page) {
    EXPECT_EQ(Cell(Page, 0, 1), "BTEX\nDecay Rate\nUsing\n(1/hrs)");
    TypeCell(Page, 3, 1, "0.5");
    TypeCell(Page, 3, 2, "250");
    // Zero is a valid decay rate. The other two columns have to be above zero.
    TypeCell(Page, 5, 1, "0");
    ClickTab(D, 3);
    EXPECT_EQ(Doc.m_currentParamPage, "PAGE8");
    D.Click(win::IDCANCEL);
  }));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Doc.m_resultState, 1);
  // 0.5 per hour is 12 per day. The constant typed as 250 ug/L is stored as 0.25.
  EXPECT_DOUBLE_EQ(Doc.m_acceptorKinetics[2][0], 12);
  EXPECT_EQ(Doc.m_acceptorKinetics[2][1], 0.25);
  EXPECT_EQ(Doc.m_acceptorKinetics[4][0], 0);
  // The table was stored and m_resultState set to 1 when the page was left, but the parameters
  // count as given only after OK.
  EXPECT_EQ(Doc.m_paramsGivenPerOption[4], 0);
}

TEST_F(BiodegradationTest, AValueOutOfRangeKeepsThePage) {
  struct Case {
    int Row, Col;
    const char *Text;
    const char *Message;
  };
  // One refused value per column. Zero is used for the half-saturation constant because it is the
  // limit that the rate column accepts and this one does not.
  const Case Cases[] = {
      {1, 1, "-1",
       "BTEX decay rate entry must be >= 0\r\nElement BTEX decay rate, entry for O2 is set to "
       "-1.000000e+00"},
      {3, 2, "0",
       "Element Half Saturation Constant / Iron(II) is set to 0.000000e+00\r\nEntry must be > 0"},
      {4, 3, "-2.5",
       "Element Inhibition Coefficient / SO4 is set to -2.500000e+00\r\nEntry must be > 0"},
  };
  for (const Case &C : Cases) {
    Messages.clear();
    // Reset for each case, since the previous one cleared both flags and may have stored 0.07 in
    // the first cell. Starting at 1 makes the clearing visible.
    Doc.m_resultState = 1;
    Doc.m_paramsGivenPerOption[4] = 1;
    Doc.m_acceptorKinetics[0][0] = 0.02;
    EXPECT_FALSE(RunTable("transport-sheet-biodegradation", [&](Driver &D, Driver &Page) {
      // In the later cases a valid value goes into the first cell, to show that cells are stored
      // one by one up to the refused one. In the first case that cell is itself the refused one.
      if (C.Row > 1)
        TypeCell(Page, 1, 1, "0.07");
      TypeCell(Page, C.Row, C.Col, C.Text);
      // The page is tried twice, by tab and by OK. Both are refused with the same text, which is
      // why two equal messages are expected.
      ClickTab(D, 0);
      EXPECT_EQ(ActiveTab(D), 2);
      EXPECT_EQ(Doc.m_currentParamPage, "PAGE12");
      D.Click(win::IDOK);
      EXPECT_EQ(ActiveTab(D), 2);
      D.Click(win::IDCANCEL);
    }));
    EXPECT_EQ(Messages, (Strings{C.Message, C.Message}));
    EXPECT_EQ(Doc.m_resultState, 0) << C.Message;
    // The flag was 1 before the sheet opened. A refused table withdraws it, even though the sheet
    // is then cancelled.
    EXPECT_EQ(Doc.m_paramsGivenPerOption[4], 0) << C.Message;
    // Cells before the refused one were stored.
    EXPECT_EQ(Doc.m_acceptorKinetics[0][0], C.Row > 1 ? 0.07 : 0.02) << C.Message;
  }
}

// Every column given a text that reads as no finite number: refused with
// the column's message showing the text as typed, the page kept with the
// keyboard on the cell, and the value stored before kept.
TEST_F(BiodegradationTest, EveryColumnRefusesWhatIsNoFiniteNumber) {
  // One message per column, with %s standing for the typed text. Row 2 of the table is NO3, which
  // is entry 1 in the document.
  const char *const Columns[KineticsTableCols] = {
      "BTEX decay rate entry must be >= 0\r\nElement BTEX decay rate, entry for NO3 is set to %s",
      "Element Half Saturation Constant / NO3 is set to %s\r\nEntry must be > 0",
      "Element Inhibition Coefficient / NO3 is set to %s\r\nEntry must be > 0"};
  for (int Col = 1; Col <= KineticsTableCols; ++Col)
    for (const char *Text : {"nan", "inf", "-inf", "1e999"}) {
      SCOPED_TRACE(std::string(Text) + " in column " + std::to_string(Col));
      Messages.clear();
      const double Kept = Doc.m_acceptorKinetics[1][Col - 1];
      EXPECT_FALSE(RunTable("transport-sheet-biodegradation", [&](Driver &D, Driver &Page) {
        TypeCell(Page, 2, Col, Text);
        D.Click(win::IDOK);
        EXPECT_EQ(ActiveTab(D), 2);
        EXPECT_TRUE(Page.Focused(IDC_KINETICS_GRID));
        const grid::GridWnd *Grid = grid::testing::GridOf(Page, IDC_KINETICS_GRID);
        // The current cell must be the refused one, so that the user can correct it without
        // looking for it.
        EXPECT_EQ(Grid->CurrentRow(), 2);
        EXPECT_EQ(Grid->CurrentCol(), Col);
        D.Click(win::IDCANCEL);
      }));
      char Message[200];
      // Filled in with the text as typed, so 1e999 must appear as 1e999 in the message and not as
      // the infinity it overflows to.
      std::snprintf(Message, sizeof Message, Columns[Col - 1], Text);
      ASSERT_FALSE(Messages.empty());
      EXPECT_EQ(Messages[0], Message);
      EXPECT_EQ(Doc.m_acceptorKinetics[1][Col - 1], Kept);
    }
}

// Values of many digits widen the columns past the table: its horizontal
// bar brings the last column whole into view.
TEST_F(BiodegradationTest, ColumnsWiderThanTheTableAreReachedByItsScrollBar) {
  for (auto &Acceptor : Doc.m_acceptorKinetics)
    for (double &Value : Acceptor)
      Value = 4500.3305123457;
  RunTable("transport-sheet-biodegradation-wide", [&](Driver &D, Driver &Page) {
    grid::GridWnd *Grid = grid::testing::GridOf(Page, IDC_KINETICS_GRID);
    ASSERT_NE(Grid, nullptr);
    win::RECT Client{};
    // Measures afresh on each call because scrolling moves the cell. An empty rectangle means the
    // column is out of view, so the width is checked as well as the right edge.
    const auto LastWhole = [&] {
      win::GetClientRect(Page.Item(IDC_KINETICS_GRID), &Client);
      const win::RECT Cell = Grid->CellRect(1, KineticsTableCols);
      return Cell.right > Cell.left && Cell.right <= Client.right;
    };
    // If the last column were in view from the start, the scrolling below would prove nothing, so
    // the test stops here.
    ASSERT_FALSE(LastWhole()) << "the table is wide enough for every column";
    // At most one page step per column, so a bar that does not move the table ends in a failed
    // check and not in an endless loop.
    for (int Step = 0; Step < KineticsTableCols && !LastWhole(); ++Step)
      Page.ClickScrollBar(IDC_KINETICS_GRID, win::SB_HORZ, win::SB_PAGEDOWN);
    EXPECT_TRUE(LastWhole());
    D.Click(win::IDCANCEL);
  });
}

TEST_F(BiodegradationTest, RestoreFillsTheRecommendedDefaults) {
  // 0.3 differs from each default, so a cell that the button missed would be noticed. The
  // half-saturation cell shows it as 300.
  for (auto &Acceptor : Doc.m_acceptorKinetics)
    for (double &Value : Acceptor)
      Value = 0.3;
  EXPECT_TRUE(RunTable("transport-sheet-biodegradation", [&](Driver &D, Driver &Page) {
    EXPECT_EQ(Cell(Page, 1, 2), "300");
    // An edit not yet stored, which the button must replace along with the values that came from
    // the document.
    TypeCell(Page, 2, 2, "42");
    Page.Click(IDC_RESTORE_DEFAULTS);
    EXPECT_EQ(Cell(Page, 1, 1), "0.02");
    EXPECT_EQ(Cell(Page, 2, 2), "500");
    EXPECT_EQ(Cell(Page, 4, 3), "10");
    EXPECT_EQ(Cell(Page, 5, 3), " NOT USED");
    D.Click(win::IDOK);
  }));
  // OK stores the restored table in document units: 500 becomes 0.5 and 10 becomes 0.01. The
  // unused CH4 inhibition entry goes from 0.3 to 0.
  for (int Acceptor = 0; Acceptor < 5; ++Acceptor) {
    EXPECT_EQ(Doc.m_acceptorKinetics[Acceptor][0], 0.02) << Acceptor;
    EXPECT_EQ(Doc.m_acceptorKinetics[Acceptor][1], 0.5) << Acceptor;
    EXPECT_EQ(Doc.m_acceptorKinetics[Acceptor][2], Acceptor == 4 ? 0 : 0.01) << Acceptor;
    EXPECT_EQ(Doc.m_acceptorKineticsDefault[Acceptor][0], 0.02);
  }
}

} // namespace

// The Surfer import wizard: its four pages and their templates.
#include "app/shell/frame/SurferWizard.h"

#include "app/analysis/EngineProcess.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/io/SurferGridReader.h"
#include "app/models/SurferInterp.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

using namespace pluvex_templates;

// Control ids are local to a page's template, so the same number can serve two pages: 1008 is
// Browse on page 1 and the map button on page 4, and 1615 is a unit label on page 2 and the list
// on page 4.
constexpr int IDC_WIZ1_PATH = 1393, IDC_WIZ1_BROWSE = 1008;
constexpr int IDC_WIZ2_LIST = 1593, IDC_WIZ2_READ = 1010;
constexpr int IDC_WIZ2_NX = 1604, IDC_WIZ2_NY = 1607;
constexpr int IDC_WIZ2_XMAX = 1603, IDC_WIZ2_XMIN = 1602, IDC_WIZ2_YMAX = 1606,
              IDC_WIZ2_YMIN = 1605, IDC_WIZ2_CMAX = 1613, IDC_WIZ2_CMIN = 1610;
constexpr int Wiz2LengthLabels[4] = {1608, 1609, 1611, 1612};
constexpr int Wiz2ConcLabels[2] = {1614, 1615};
constexpr int IDC_WIZ3_MINCONC = 1600, IDC_WIZ3_UNIT = 1601;
constexpr int IDC_WIZ4_LIST = 1615, IDC_WIZ4_NOTE = 1616, IDC_WIZ4_MAP = 1008;
// The lists keep at most this many lines, the oldest dropped first.
constexpr int MaxListLines = 5000;

// The style is replaced as a whole, because a property page is a child window inside the sheet and
// must not have the frame or caption of a dialog of its own.
DialogTemplate Page(const char *Caption, int Cy) {
  DialogTemplate T = pluvex_templates::Dialog(Caption, 300, Cy);
  T.Style = WS_CHILD | DS_SETFONT;
  return T;
}

DialogTemplate Step1() {
  DialogTemplate T = Page("Wizard Step 1", 120);
  T.Items = {Label("Surfer grid file (*.grd) with the plume's concentrations:", 7, 7, 280),
             Field(IDC_WIZ1_PATH, 7, 22, 230), Push(IDC_WIZ1_BROWSE, "Browse...", 243, 21, 50, 14)};
  return T;
}

DialogTemplate Step2() {
  DialogTemplate T = Page("Wizard Step 2", 200);
  T.Items = {Push(IDC_WIZ2_READ, "Read Surfer File", 7, 7, 80, 14),
             List(IDC_WIZ2_LIST, 7, 26, 286, 90)};
  const struct {
    const char *Text;
    int Id, Unit;
  } Rows[] = {{"x min", IDC_WIZ2_XMIN, Wiz2LengthLabels[0]},
              {"x max", IDC_WIZ2_XMAX, Wiz2LengthLabels[1]},
              {"y min", IDC_WIZ2_YMIN, Wiz2LengthLabels[2]},
              {"y max", IDC_WIZ2_YMAX, Wiz2LengthLabels[3]},
              {"conc. min", IDC_WIZ2_CMIN, Wiz2ConcLabels[0]},
              {"conc. max", IDC_WIZ2_CMAX, Wiz2ConcLabels[1]}};
  int Y = 122;
  // Fills two columns: even rows go to the left at 7, odd ones to the right at 150, and Y moves
  // down only after the right one. "y max" (i = 3) lands at 150, 138. Y ends at 170, where the nx
  // and ny fields follow in the same two columns.
  for (int i = 0; i < 6; ++i) {
    const int X = i % 2 == 0 ? 7 : 150;
    T.Items.push_back(Label(Rows[i].Text, X, Y + 2, 40));
    T.Items.push_back(Field(Rows[i].Id, X + 42, Y, 60));
    T.Items.push_back(Label("", X + 105, Y + 2, 35, 10, Rows[i].Unit));
    if (i % 2 == 1)
      Y += 16;
  }
  T.Items.push_back(Label("nx", 7, Y + 2, 40));
  T.Items.push_back(Field(IDC_WIZ2_NX, 49, Y, 60));
  T.Items.push_back(Label("ny", 150, Y + 2, 40));
  T.Items.push_back(Field(IDC_WIZ2_NY, 192, Y, 60));
  return T;
}

DialogTemplate Step3() {
  DialogTemplate T = Page("Wizard Step 3", 120);
  T.Items = {Label("Minimum concentration of the plume:", 7, 9, 130),
             Field(IDC_WIZ3_MINCONC, 140, 7, 60), Label("", 205, 9, 40, 10, IDC_WIZ3_UNIT)};
  return T;
}

DialogTemplate Step4() {
  DialogTemplate T = Page("Wizard Step 3", 200);
  T.Items = {Push(IDC_WIZ4_MAP, "Map data to grid", 7, 7, 80, 14),
             List(IDC_WIZ4_LIST, 7, 26, 286, 130), Label("", 7, 162, 286, 24, IDC_WIZ4_NOTE)};
  return T;
}

// Index 0 .. 4 and 0 .. 5 of the current option and species.
int optionIndex(const CPluvexDoc &Doc) {
  // The clamp keeps the index within the document's per-option tables even when the stored option
  // is out of range: 0 gives index 0 and 9 gives index 4.
  return std::clamp(Doc.m_transportOption, 1, 5) - 1;
}
int speciesIndex(const CPluvexDoc &Doc) {
  return std::clamp(Doc.m_currentSpecies, 1, 6) - 1;
}

// The arguments pass through to a C variadic call, so a std::string has to be given as c_str().
// Text beyond 1023 characters is cut off, which a very long path in a message can reach.
std::string format(const char *Format, auto... Args) {
  char Text[1024];
  std::snprintf(Text, sizeof Text, Format, Args...);
  return Text;
}

// The last three characters of a path, in lower case, are "grd".
bool hasGridExtension(const std::string &Path) {
  if (Path.size() < 3)
    return false;
  std::string Tail = Path.substr(Path.size() - 3);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for accented letters in a path.
  for (char &C : Tail)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Tail == "grd";
}

// Tells only whether the file opens for reading at this moment. Page 2 opens it again later and
// handles a refusal itself.
bool canRead(const std::string &Path) {
  FILE *File = os::OpenFile(Path, "rb");
  if (!File)
    return false;
  std::fclose(File);
  return true;
}

// Adds a line to a list that keeps its last MaxListLines lines and, once
// longer than 10, shows its last lines.
void addListLine(win::HWND List, const std::string &Text) {
  if (win::SendMessage(List, win::LB_GETCOUNT, 0, 0) >= MaxListLines)
    win::SendMessage(List, win::LB_DELETESTRING, 0, 0);
  // LB_ADDSTRING returns the new line's index, so adding 1 gives the number of lines as long as
  // the list is unsorted. With 11 lines the top index becomes 6, which brings the last five into
  // view. A failed add returns a negative value and leaves the scrolling alone.
  const auto Count =
      win::SendMessage(List, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str())) + 1;
  if (Count > 10)
    win::SendMessage(List, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(Count - 5), 0);
}

// Adds a header or closing line, which the limit of the numbered lines
// does not count.
void addClosingLine(win::HWND List, const std::string &Text) {
  win::SendMessage(List, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str()));
}

void setText(win::HWND Page, int Id, const std::string &Text) {
  win::SetDlgItemText(Page, Id, Text.c_str());
}

} // namespace

// Has to run before a CPS_Wiz1 is built: the sheet loads its caption from this string entry and
// its pages name these templates.
void AddSurferWizardTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_WIZ1] = Step1();
  Table.Dialogs[IDD_WIZ2] = Step2();
  Table.Dialogs[IDD_WIZ3] = Step3();
  Table.Dialogs[IDD_WIZ4] = Step4();
  Table.Strings[IDS_SURFER_WIZARD] = "Surfer File Import";
}

// ---- Page 1: the file ----------------------------------------------------------

CPP_Wiz1::CPP_Wiz1() : afx::CPropertyPage(IDD_WIZ1) {
  OnCommandId(IDC_WIZ1_BROWSE, [this] { OnBrowse(); });
}

void CPP_Wiz1::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_WIZ1_PATH, m_path);
}

bool CPP_Wiz1::OnSetActive() {
  GetSheet()->SetWizardButtons(afx::PSWIZB_NEXT);
  return afx::CPropertyPage::OnSetActive();
}

void CPP_Wiz1::OnBrowse() {
  // Takes over what was typed so far, so that a cancelled or refused choice leaves the typed path
  // in place when the page is next refreshed from m_path.
  UpdateData(true);
  afx::CFileDialog Dialog(true, "grd", "*.grd", afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT,
                          "Surfer files (*.grd) |*.grd||");
  if (Dialog.DoModal() != afx::IDOK)
    return;
  const std::string Path = Dialog.GetPathName();
  if (!hasGridExtension(Path)) {
    afx::AfxMessageBox("Invalid file name:  File extension must be .grd");
    return;
  }
  if (!canRead(Path)) {
    afx::AfxMessageBox(format("Unable to open file %s", Path.c_str()));
    return;
  }
  m_path = Path;
  UpdateData(false);
}

// The path keeps its letter case: names are looked up without regard to
// case when opened.
intptr_t CPP_Wiz1::OnWizardNext() {
  UpdateData(true);
  std::string Message;
  // The tests run from cheapest to dearest and the first failure gives the message. Returning -1
  // keeps the wizard on this page; 0 lets it move on.
  if (m_path.empty())
    Message = "INVALID DATA: Need to specify a valid surfer file name";
  else if (!hasGridExtension(m_path))
    Message = "Invalid file name:  File extension must be .grd";
  else if (!canRead(m_path))
    Message = format("Unable to open file %s", m_path.c_str());
  if (!Message.empty()) {
    RefuseControl(IDC_WIZ1_PATH, Message);
    GetSheet()->SetWizardButtons(afx::PSWIZB_NEXT);
    return -1;
  }
  // Later pages take the file name from the document and not from this page, so it has to be
  // stored before page 2 opens. Each pair of transport option and species has its own name.
  m_pDoc->m_plumeSourceName[optionIndex(*m_pDoc)][speciesIndex(*m_pDoc)] = m_path;
  GetSheet()->SetWizardButtons(afx::PSWIZB_BACK | afx::PSWIZB_NEXT);
  return 0;
}

// ---- Page 2: reading the file --------------------------------------------------

CPP_Wiz2::CPP_Wiz2() : afx::CPropertyPage(IDD_WIZ2) {
  OnCommandId(IDC_WIZ2_READ, [this] { readSurferFile(); });
}

bool CPP_Wiz2::OnSetActive() {
  GetSheet()->SetWizardButtons(afx::PSWIZB_BACK | afx::PSWIZB_NEXT);
  return afx::CPropertyPage::OnSetActive();
}

intptr_t CPP_Wiz2::OnWizardBack() {
  GetSheet()->SetWizardButtons(afx::PSWIZB_NEXT);
  return 0;
}

// Empties the list and the header fields of the page.
void CPP_Wiz2::clearReadData() {
  win::SendMessage(GetDlgItem(IDC_WIZ2_LIST), win::LB_RESETCONTENT, 0, 0);
  for (int Id : {IDC_WIZ2_NX, IDC_WIZ2_NY, IDC_WIZ2_XMAX, IDC_WIZ2_XMIN, IDC_WIZ2_YMAX,
                 IDC_WIZ2_YMIN, IDC_WIZ2_CMAX, IDC_WIZ2_CMIN})
    setText(m_hWnd, Id, "");
}

// Reads the whole grid into the data shared with page 4, and its size and limits into the
// document, where pages 3 and 4 look for them. The points are also written to surf.txt in the TEMP
// folder and listed on the page.
void CPP_Wiz2::readSurferFile() {
  CPluvexDoc &Doc = *m_pDoc;
  const int o = optionIndex(Doc), s = speciesIndex(Doc);
  // The current directory is set first, so that a relative name opened below is looked up in the
  // project's directory.
  if (!ProjectDirectory.empty())
    os::ChangeDirectory(ProjectDirectory);
  const std::string ListPath = projectFolderFile("TEMP", "surf.txt");
  os::ReplacementFile ListFile;
  if (!ListFile.Open(ListPath)) {
    afx::AfxMessageBox(format("Unable to create file %s", ListPath.c_str()));
    return;
  }
  for (int Id : Wiz2LengthLabels)
    setText(m_hWnd, Id, Doc.m_lengthLabel);
  // The values are taken as they stand, in the unit concentrations are
  // stored in, whatever unit the project shows them in.
  for (int Id : Wiz2ConcLabels)
    setText(m_hWnd, Id, InternalConcLabel);
  SurferGridReader Reader;
  const std::string &SurferFile = Doc.m_plumeSourceName[o][s];
  // What an earlier read left belongs to another file: page 4 must not map
  // it under this file's name, so it goes whether or not this file opens.
  *m_data = {};
  if (!Reader.open(SurferFile)) {
    // The list file is abandoned with the old one kept.
    clearReadData();
    afx::AfxMessageBox(
        format("Unable to read Surfer file %s: %s.", SurferFile.c_str(), Reader.refusal().c_str()));
    return;
  }
  const int Nx = Reader.getNumX(), Ny = Reader.getNumY();
  // Nx points span Nx - 1 intervals: 11 points from 0 to 100 lie 10 apart.
  const double Dx = (Reader.getXMax() - Reader.getXMin()) / (Nx - 1);
  const double Dy = (Reader.getYMax() - Reader.getYMin()) / (Ny - 1);
  Doc.m_surferNX[o][s] = Nx;
  Doc.m_surferNY[o][s] = Ny;
  Doc.m_surferXMax[o][s] = static_cast<float>(Reader.getXMax());
  Doc.m_surferXMin[o][s] = static_cast<float>(Reader.getXMin());
  Doc.m_surferYMax[o][s] = static_cast<float>(Reader.getYMax());
  Doc.m_surferYMin[o][s] = static_cast<float>(Reader.getYMin());
  double ConcMax = 0, ConcMin = 1e30;
  const win::HWND List = GetDlgItem(IDC_WIZ2_LIST);
  win::SendMessage(List, win::LB_RESETCONTENT, 0, 0);
  int Count = 0;
  double Y = Reader.getYMin();
  // The values come row by row from the lowest y, with x running fastest. Page 4 hands z on as an
  // Nxs by Nys array and relies on this order. It works out positions from the stored limits, not
  // from the x and y collected here.
  for (int j = 0; j < Ny; ++j, Y += Dy) {
    double X = Reader.getXMin();
    for (int i = 0; i < Nx; ++i, X += Dx) {
      // A null means that the file has no more values. Those already read stay listed, but z is
      // then shorter than Nx * Ny, so page 4 will not map them: 95 values do not fill a 10 x 10
      // grid.
      const double *Value = Reader.nextValue();
      if (!Value)
        break;
      const double V = *Value;
      std::fprintf(ListFile.Stream(), "          %10f        %10f        %10f\n", X, Y, V);
      addListLine(List, format("     %10d    %10f        %10f        %10f", ++Count, X, Y, V));
      m_data->x.push_back(X);
      m_data->y.push_back(Y);
      m_data->z.push_back(V);
      ConcMax = std::max(ConcMax, V);
      ConcMin = std::min(ConcMin, V);
    }
  }
  addClosingLine(List, " ");
  addClosingLine(List, format(" %d data points read from file ", Count));
  // Scrolls to the closing line. The lower bound of 0 covers a count that comes back as an error,
  // which is negative.
  win::SendMessage(List, win::LB_SETTOPINDEX,
                   static_cast<win::WPARAM>(
                       std::max<intptr_t>(0, win::SendMessage(List, win::LB_GETCOUNT, 0, 0) - 1)),
                   0);
  Reader.close();
  ListFile.Commit();
  Doc.m_surferValueMin[o][s] = static_cast<float>(ConcMin);
  Doc.m_surferValueMax[o][s] = static_cast<float>(ConcMax);
  setText(m_hWnd, IDC_WIZ2_NX, std::to_string(Nx));
  setText(m_hWnd, IDC_WIZ2_NY, std::to_string(Ny));
  // The fields show the floats kept in the document, not the reader's doubles, so the user sees
  // the very limits that page 4 maps with.
  const std::pair<int, float> Shown[] = {
      {IDC_WIZ2_XMAX, Doc.m_surferXMax[o][s]},     {IDC_WIZ2_XMIN, Doc.m_surferXMin[o][s]},
      {IDC_WIZ2_YMAX, Doc.m_surferYMax[o][s]},     {IDC_WIZ2_YMIN, Doc.m_surferYMin[o][s]},
      {IDC_WIZ2_CMAX, Doc.m_surferValueMax[o][s]}, {IDC_WIZ2_CMIN, Doc.m_surferValueMin[o][s]}};
  for (const auto &[Id, Value] : Shown)
    setText(m_hWnd, Id, os::RoundTripText(Value));
  if (Reader.truncated())
    afx::AfxMessageBox(format("Surfer file %s ends after %d of its %d x %d values.",
                              SurferFile.c_str(), Count, Nx, Ny));
}

// ---- Page 3: the minimum concentration -----------------------------------------

CPP_Wiz3::CPP_Wiz3() : afx::CPropertyPage(IDD_WIZ3) {}

void CPP_Wiz3::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, IDC_WIZ3_MINCONC, m_minConc);
}

bool CPP_Wiz3::OnSetActive() {
  GetSheet()->SetWizardButtons(afx::PSWIZB_BACK | afx::PSWIZB_NEXT);
  const CPluvexDoc &Doc = *m_pDoc;
  // Has to be set before the base class call, which may copy m_minConc into the field. The
  // document holds the value in the storage unit and the page shows it in the project's unit,
  // hence the conversion here and its reverse in OnWizardNext.
  m_minConc = ShownFromStored<float>(Doc.m_surferConcScale[optionIndex(Doc)][speciesIndex(Doc)],
                                     Doc.m_concFactor);
  setText(m_hWnd, IDC_WIZ3_UNIT, Doc.m_concLabel);
  return afx::CPropertyPage::OnSetActive();
}

intptr_t CPP_Wiz3::OnWizardNext() {
  CPluvexDoc &Doc = *m_pDoc;
  const int o = optionIndex(Doc), s = speciesIndex(Doc);
  const char *Message = nullptr;
  // Besides grids too small to map, this stops a user who comes here without having read a file
  // while the stored size is still 0.
  if (Doc.m_surferNX[o][s] < 3)
    Message = "INVALID DATA: Minimum number of x cells is 3";
  else if (Doc.m_surferNY[o][s] < 3)
    Message = "INVALID DATA: Minimum number of y cells is 3";
  if (Message) {
    afx::AfxMessageBox(Message);
    GetSheet()->SetWizardButtons(afx::PSWIZB_NEXT);
    return -1;
  }
  // Fails when the field does not hold a valid number; the page then stays open and the document
  // keeps its old value.
  if (!UpdateData(true))
    return -1;
  // Despite its name, m_surferConcScale holds the plume's minimum concentration. Page 4 passes it
  // to the interpolation as ZCUT.
  Doc.m_surferConcScale[o][s] =
      StoredFromShown(Doc.m_surferConcScale[o][s], m_minConc, Doc.m_concFactor);
  return 0;
}

// ---- Page 4: mapping onto the grid ---------------------------------------------

CPP_Wiz4::CPP_Wiz4() : afx::CPropertyPage(IDD_WIZ4) {
  OnCommandId(IDC_WIZ4_MAP, [this] { mapSurferDataToGrid(); });
}

bool CPP_Wiz4::OnSetActive() {
  GetSheet()->SetWizardButtons(afx::PSWIZB_BACK | afx::PSWIZB_FINISH);
  return afx::CPropertyPage::OnSetActive();
}

intptr_t CPP_Wiz4::OnWizardBack() {
  GetSheet()->SetWizardButtons(afx::PSWIZB_BACK | afx::PSWIZB_NEXT);
  return 0;
}

bool CPP_Wiz4::OnWizardFinish() {
  // An empty list means that no mapping has got as far as writing its results on this page, so
  // Finish does it now. A list with lines is taken as mapped, and the work is not repeated.
  if (win::SendMessage(GetDlgItem(IDC_WIZ4_LIST), win::LB_GETCOUNT, 0, 0) == 0)
    mapSurferDataToGrid();
  return true;
}

namespace {

// Centres of the cells between consecutive grid lines, from the grid's
// start: each centre half a cell beyond the previous one's far side.
std::vector<double> cellCentres(const std::vector<double> &Lines, double Start) {
  std::vector<double> Centres;
  for (size_t i = 0; i + 1 < Lines.size(); ++i) {
    const double Width = Lines[i + 1] - Lines[i];
    Centres.push_back(i == 0 ? Start + Width / 2
                             : Centres.back() + (Lines[i] - Lines[i - 1] + Width) / 2);
  }
  return Centres;
}

} // namespace

// Interpolates the Surfer values at the centres of the grid's cells, stores the result as the
// plume of the current option and species, and writes it to gaus2ds.dat. Every way out refreshes
// the views, because the old plume is dropped right at the start.
void CPP_Wiz4::mapSurferDataToGrid() {
  CPluvexDoc &Doc = *m_pDoc;
  const int o = optionIndex(Doc), s = speciesIndex(Doc);
  const int Nxs = Doc.m_surferNX[o][s], Nys = Doc.m_surferNY[o][s];
  const std::vector<double> Xc = cellCentres(Doc.m_colLineX1, Doc.m_gridStartX);
  const std::vector<double> Yc = cellCentres(Doc.m_rowLineY1, Doc.m_gridStartY);
  const int NX = static_cast<int>(Xc.size()), NY = static_cast<int>(Yc.size());
  std::vector<double> &Plume = Doc.m_surferPlumeData[o][s];
  Plume.clear();
  std::vector<double> Values(static_cast<size_t>(NX) * static_cast<size_t>(NY));
  // The stored size and the shared values must belong together, or the array view below would run
  // past the end of z. The product is taken in long long so that a large size cannot overflow int.
  bool Mapped = static_cast<long long>(Nxs) * Nys == static_cast<long long>(m_data->z.size());
  if (Mapped) {
    models::SurferInterpArgs a;
    a.ZSURF = models::Array2D<const double>(m_data->z.data(), Nxs, Nys);
    a.NXS = Nxs;
    a.NYS = Nys;
    a.XSMIN = Doc.m_surferXMin[o][s];
    a.XSMAX = Doc.m_surferXMax[o][s];
    a.YSMIN = Doc.m_surferYMin[o][s];
    a.YSMAX = Doc.m_surferYMax[o][s];
    a.NXG = NX;
    a.NYG = NY;
    a.XG = models::Array1D<const double>(Xc.data(), NX);
    a.YG = models::Array1D<const double>(Yc.data(), NY);
    a.ZG = models::Array2D<double>(Values.data(), NX, NY);
    a.ZCUT = Doc.m_surferConcScale[o][s];
    // The tests for an empty grid come first, so the interpolation is never called without cells.
    // The single message below covers a wrong size, a missing grid and a refusal by SURFERINTERP.
    Mapped = NX > 0 && NY > 0 && models::SURFERINTERP(a) == 1;
  }
  if (!Mapped) {
    afx::AfxMessageBox("INVALID SURFER DATA FILE:  X Y dimensions do not match data set size");
    updateAllViews(Doc.m_pView);
    return;
  }
  Plume = Values;
  const std::string DataPath = projectFolderFile("TEMP", "gaus2ds.dat");
  os::ReplacementFile File;
  if (!File.Open(DataPath)) {
    afx::AfxMessageBox(format("Unable to open file %s", DataPath.c_str()));
    updateAllViews(Doc.m_pView);
    return;
  }
  const win::HWND List = GetDlgItem(IDC_WIZ4_LIST);
  win::SendMessage(List, win::LB_RESETCONTENT, 0, 0);
  const std::string Header[3] = {"TITLE = \" Concentration Data\"",
                                 format(" VARIABLES = \"X(%s)\", \"Y(%s)\", \"C(%s)\"",
                                        Doc.m_lengthLabel.c_str(), Doc.m_lengthLabel.c_str(),
                                        Doc.m_concLabel.c_str()),
                                 format(" ZONE T=\"KRVA\",  I=%5d, J=%5d, K=1", NX, NY)};
  for (const std::string &Line : Header) {
    std::fprintf(File.Stream(), "%s\n", Line.c_str());
    addClosingLine(List, Line);
  }
  int Positive = 0;
  for (int j = 0; j < NY; ++j)
    for (int i = 0; i < NX; ++i) {
      // The plume is stored row by row: with NX = 20, cell i = 3 of row j = 2 is element 43.
      // Positions and concentrations are in storage units and are multiplied by the project's
      // factors for output only; Plume keeps the unscaled values.
      const double C = Values[static_cast<size_t>(j) * NX + i];
      const double X = Xc[i] * Doc.m_lengthFactor, Y = Yc[j] * Doc.m_lengthFactor;
      std::fprintf(File.Stream(), " %14.7f %14.7f %13.6f\n", X, Y, C * Doc.m_concFactor);
      // The file gets every cell, as its zone header promises NX * NY points, while the list shows
      // only the cells the plume reaches. Positive numbers those lines and ends as their count.
      if (C > 0)
        addListLine(List, format("    %10d   %14.7f %14.7f %13.6f", ++Positive, X, Y,
                                 C * Doc.m_concFactor));
    }
  addClosingLine(List, " ");
  addClosingLine(List, format(" The %d data points map into %d grid cells", Nxs * Nys, Positive));
  if (!File.Commit()) {
    afx::AfxMessageBox(format("Unable to open file %s", DataPath.c_str()));
    updateAllViews(Doc.m_pView);
    return;
  }
  setText(m_hWnd, IDC_WIZ4_NOTE,
          "Note:  Use the 'Plot' button on the Gaussian Plume Generator Panel\r           to "
          "plot the plume.");
  // Set only once the file is committed, so that a failed write does not mark a new plume as
  // present.
  Doc.m_surferPlumeSet[o][s] = 1;
  Doc.m_plumeEditState[o][s] = 0;
  // The mapped plume is part of the project: the save questions ask for it,
  // and a transport run of the plume before is not that of this one.
  finishValueEdit(Doc, InputFeedsTransport);
  updateAllViews(Doc.m_pView);
}

// ---- The sheet -----------------------------------------------------------------

namespace {

std::string wizardCaption() {
  // Zeroed first, so that a string that cannot be loaded gives an empty caption and not stray
  // characters.
  char Caption[256] = {};
  win::LoadString(afx::AfxGetResourceHandle(), IDS_SURFER_WIZARD, Caption, sizeof Caption);
  return Caption;
}

} // namespace

CPS_Wiz1::CPS_Wiz1(CPluvexDoc &Doc, win::HWND Parent)
    : afx::CPropertySheet(wizardCaption(), Parent) {
  // The order of adding is the order in which Back and Next go through the pages.
  for (afx::CPropertyPage *Page :
       std::initializer_list<afx::CPropertyPage *>{&m_page1, &m_page2, &m_page3, &m_page4})
    AddPage(Page);
  // The pages use these pointers as soon as they are activated, so they are set before DoModal.
  // Pages 2 and 4 share the sheet's own m_data, through which the values read reach the mapping;
  // it lives as long as the pages do.
  m_page1.m_pDoc = m_page2.m_pDoc = m_page3.m_pDoc = m_page4.m_pDoc = &Doc;
  m_page2.m_data = m_page4.m_data = &m_data;
  SetWizardMode();
  OnCommandId(afx::ID_HELP, [] {
    afx::AfxMessageBox("The Surfer file data will be mapped to a plume on your grid.");
  });
}

void runSurferWizard(CPluvexDoc &Doc, win::HWND Parent) {
  CPS_Wiz1 Wizard(Doc, Parent);
  const int o = optionIndex(Doc), s = speciesIndex(Doc);
  // A copy, because page 1 writes the new name into the document on Next. Comparing with the
  // document after DoModal would then find no change, and the project would not be marked as
  // modified.
  const std::string Before = Doc.m_plumeSourceName[o][s];
  Wizard.m_page1.m_path = Before;
  Wizard.DoModal();
  if (Wizard.m_page1.m_path != Before)
    Doc.SetModifiedFlag(true);
  Doc.m_plumeSourceName[o][s] = Wizard.m_page1.m_path;
}

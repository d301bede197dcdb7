// Tests of the framework's dialog class: DoModal with OnInitDialog filling
// the controls from the members, OnOK reading them back through
// DoDataExchange (int, float, double, string, radio index, check state), a
// value that does not convert keeping the dialog open with the framework's
// message, and Cancel leaving the members alone.
#include "WinTestSupport.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/MessageBox.h"

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

// A control in the sample dialog's one column.
DialogItemTemplate Item(int Id, const char *Class, DWORD Style, int Y) {
  // Each control starts with empty text, so what the tests later read from the edit fields was put
  // there by the exchange.
  return DialogItem(Id, Class, "", Style, 10, Y, 80, 12);
}

// Resource 300 must be registered before this dialog is opened, which the fixture's SetUp does.
// The initial member values are the ones the tests expect to see on the controls.
class CSampleDlg : public afx::CDialog {
public:
  CSampleDlg() : CDialog(300) {}
  int m_count = 3;
  float m_start = 0.1f;
  double m_stop = 2.5;
  std::string m_title = "Site";
  int m_choice = 1;
  int m_flag = 1;

protected:
  // One list serves both directions: pDX decides whether members go to the controls or come back.
  void DoDataExchange(afx::CDataExchange *pDX) override {
    afx::DDX_Text(pDX, 1003, m_count);
    afx::DDX_Text(pDX, 1004, m_start);
    afx::DDX_Text(pDX, 1005, m_stop);
    afx::DDX_Text(pDX, 1259, m_title);
    // Takes the group's first button and a zero-based index: 0 is 1075, and the initial 1 is 1076.
    afx::DDX_Radio(pDX, 1075, m_choice);
    afx::DDX_Check(pDX, 1100, m_flag);
  }
};

class FrameworkDialogTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    DialogTemplate T;
    T.Caption = "Sample";
    T.Style = WS_POPUP | DS_SETFONT;
    T.FontFace = "MS Sans Serif";
    T.PointSize = 8;
    T.Cx = 160;
    T.Cy = 140;
    // WS_GROUP on 1075 starts the radio group and on 1100 ends it, so the index counts only 1075
    // and 1076.
    T.Items = {
        Item(1003, "Edit", WS_BORDER | WS_TABSTOP, 5),
        Item(1004, "Edit", WS_BORDER | WS_TABSTOP, 20),
        Item(1005, "Edit", WS_BORDER | WS_TABSTOP, 35),
        Item(1259, "Edit", WS_BORDER | WS_TABSTOP, 50),
        Item(1075, "Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 65),
        Item(1076, "Button", BS_AUTORADIOBUTTON, 78),
        Item(1100, "Button", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 91),
        Item(IDOK, "Button", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 104),
        Item(IDCANCEL, "Button", BS_PUSHBUTTON | WS_TABSTOP, 118),
    };
    ResourceTable Table;
    Table.Dialogs[300] = T;
    afx::AfxSetResourceHandle(RegisterResources("sample", std::move(Table)));
    // The hook answers in place of a real box, which would otherwise wait for input inside the
    // modal handler. It captures this, so TearDown has to put the old hook back before the fixture
    // goes away.
    m_oldHook = afx::SetMessageBoxHook([this](const std::string &Text, unsigned) {
      Boxes.push_back(Text);
      return afx::IDOK;
    });
  }
  void TearDown() override {
    afx::SetMessageBoxHook(std::move(m_oldHook));
    WinTest::TearDown();
  }

  Strings Boxes;

private:
  afx::MessageBoxHook m_oldHook;
};

TEST_F(FrameworkDialogTest, InitFillsTheControlsAndOkReadsThemBack) {
  CSampleDlg Dlg;
  // Set up before DoModal, which does not return until the handler has closed the dialog.
  Session.OnModal([](win::testing::Driver &D) {
    EXPECT_EQ(D.Text(1003), "3");
    EXPECT_EQ(D.Text(1004), "0.1");
    EXPECT_EQ(D.Text(1005), "2.5");
    EXPECT_EQ(D.Text(1259), "Site");
    EXPECT_TRUE(D.Checked(1076));
    EXPECT_TRUE(D.Checked(1100));
    D.Type(1003, " 12 ");
    // The float nearest to 0.30000001 is 0.3f itself, so the exact comparison below holds.
    D.Type(1004, "0.30000001");
    D.Type(1005, "1e-5");
    D.Type(1259, "North field");
    D.Click(1075);
    D.Click(1100);
    D.Click(IDOK);
  });
  EXPECT_EQ(Dlg.DoModal(), IDOK);
  EXPECT_EQ(Dlg.m_count, 12);
  EXPECT_EQ(Dlg.m_start, 0.3f);
  EXPECT_EQ(Dlg.m_stop, 1e-5);
  EXPECT_EQ(Dlg.m_title, "North field");
  EXPECT_EQ(Dlg.m_choice, 0);
  EXPECT_EQ(Dlg.m_flag, 0);
  EXPECT_FALSE(Dlg.m_hWnd);
}

TEST_F(FrameworkDialogTest, ValuesThatDoNotConvertKeepTheDialogOpen) {
  struct Case {
    int Id;
    const char *Text;
    const char *Message;
  };
  // 99999999999 is too large for a 32-bit int. 1e99 fits a double but exceeds a float's maximum of
  // about 3.4e38, so it is tried on 1004.
  const Case Cases[] = {
      {1003, "12x", "Please enter an integer."},         {1003, "", "Please enter an integer."},
      {1003, "99999999999", "Please enter an integer."}, {1004, "1e99", "Please enter a number."},
      {1005, "abc", "Please enter a number."},
      // Texts that read as numbers but are no finite ones.
      {1004, "nan", "Please enter a number."},           {1005, "nan", "Please enter a number."},
      {1005, "inf", "Please enter a number."},           {1005, "-infinity", "Please enter a number."},
  };
  for (const Case &C : Cases) {
    // The boxes are compared as a whole list, so one left from the previous case would fail this
    // one.
    Boxes.clear();
    CSampleDlg Dlg;
    Session.OnModal([&](win::testing::Driver &D) {
      D.Type(C.Id, C.Text);
      D.Click(IDOK);
      EXPECT_TRUE(IsWindowVisible(D.Window())) << C.Text;
      EXPECT_TRUE(D.Focused(C.Id)) << C.Text;
      // The refused OK left the modal loop running; Cancel ends it so that DoModal can return.
      D.Click(IDCANCEL);
    });
    EXPECT_EQ(Dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Boxes, (Strings{C.Message})) << C.Text;
    // In the 1003 rows the failed text never reached the member; in the others the field still
    // held "3".
    EXPECT_EQ(Dlg.m_count, 3);
  }
}

TEST_F(FrameworkDialogTest, ModelessDialogsExchangeToo) {
  CSampleDlg Dlg;
  ASSERT_TRUE(Dlg.Create(nullptr));
  // This changes only the control; m_count stays 3 until UpdateData(true) reads it back.
  SetDlgItemText(Dlg.m_hWnd, 1003, "8");
  EXPECT_TRUE(Dlg.UpdateData(true));
  EXPECT_EQ(Dlg.m_count, 8);
  EXPECT_TRUE(Dlg.DestroyWindow());
  EXPECT_FALSE(Dlg.m_hWnd);
}

} // namespace

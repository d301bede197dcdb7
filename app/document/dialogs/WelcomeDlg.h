// The welcome dialog shown once at start-up (the news of whatsnew.txt in
// the install folder, under a picture button) and the four placeholder
// pages that have templates but that no part of the program opens.
#pragma once

#include "platform/afx/BitmapButton.h"
#include "platform/afx/PropertySheet.h"

#include <string>

class CWelcomeDlg : public afx::CDialog {
public:
  CWelcomeDlg();

  // The path of the news file: the install folder and "whatsnew.txt".
  static std::string whatsNewPath();

protected:
  bool OnInitDialog() override;

private:
  // Gives the OK button the focus; FALSE, so the dialog keeps it.
  bool focusOk();
  afx::CBitmapButton m_welcomeButton; // 1008, drawn from "WELCOMEU"
};

// Placeholder pages: each template holds one text only. They are
// dynamically creatable by their class names once registered.
class CWPage1 : public afx::CPropertyPage {
public:
  CWPage1();
};
class CWPage2 : public afx::CPropertyPage {
public:
  CWPage2();
};
class CWPage3 : public afx::CPropertyPage {
public:
  CWPage3();
};
class CWPage4 : public afx::CPropertyPage {
public:
  CWPage4();
};
// Registers "CWPage1" .. "CWPage4" for dynamic creation
// (afx::AfxCreateObject); the program does it once at start-up.
void registerWelcomePageClasses();

// The welcome dialog shown once at start-up (the news of whatsnew.txt in
// the install folder, under a picture button) and the four placeholder
// pages that have templates but that no part of the program opens.
#pragma once

#include "platform/afx/Dialog.h"

class CWelcomeDlg : public afx::CDialog {
public:
  CWelcomeDlg();

  // The path of the news file: the install folder and "whatsnew.txt".
  static std::string whatsNewPath();

protected:
  bool OnInitDialog() override;
};

// Placeholder pages: each template holds one text only. The framework has
// no property page class yet, so they are dialogs on the page templates.
class CWPage1 : public afx::CDialog {
public:
  CWPage1();
};
class CWPage2 : public afx::CDialog {
public:
  CWPage2();
};
class CWPage3 : public afx::CDialog {
public:
  CWPage3();
};
class CWPage4 : public afx::CDialog {
public:
  CWPage4();
};

// The project directory dialogs: "Choose  Directory", a directory tree and
// a name field from which the project directory is chosen (created when
// missing, after a question), and "Clarify Project Diretory", shown when a
// project was opened from another directory. A chosen directory becomes
// the project directory at once and is written to the profile (section
// "Directories", key "Project Directory"). On this system a project
// directory is an absolute path; there are no drives to choose.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/win/Resources.h"

#include <string>
#include <vector>

constexpr int IDD_CHOOSE_DIRECTORY = 272;
constexpr int IDD_CLARIFY_PROJECT_DIR = 250;
constexpr int IDC_DIRECTORY_NAME = 1000;
constexpr int IDC_DIRECTORY_TREE = 1001;
constexpr int IDC_CLARIFY_TEXT = 1557;
constexpr int IDC_CLARIFY_RETAIN = 1008;
constexpr int IDC_CLARIFY_CHANGE = 1556;
constexpr int IDC_CLARIFY_BROWSE = 1010;

// Adds the two dialogs' templates (272, 250) to the program's table.
void AddProjectDirTemplates(win::ResourceTable &Table);

// Makes Directory the project directory and writes it to the profile.
void setProjectDirectory(const std::string &Directory);

// The directory tree, shown as a list: the current path as a chain of
// elements from the root down, then the subdirectories of its last element
// in sorted order, each indented below its parent.
class CDirectoryTree {
public:
  struct Item {
    std::string name;
    bool pathElement = false;
  };
  // The process's current directory; FALSE when it cannot be read.
  bool ShowCurrentDirectory();
  // Shows Path (absolute) and its subdirectories.
  void ShowPath(const std::string &Path);
  // A double click on item Index: a subdirectory becomes the last path
  // element, a path element cuts the path back to itself; the path's
  // subdirectories are listed again.
  void OnDblClick(int Index);
  const std::string &path() const { return m_path; }
  const std::vector<Item> &items() const { return m_items; }
  // The list box that shows the items (may be none).
  win::HWND m_list;

private:
  void AddSubdirectories();
  void fill() const;
  std::string m_path;
  std::vector<Item> m_items;
};

class CChooseDirectoryDlg : public afx::CDialog {
public:
  CChooseDirectoryDlg();
  CDirectoryTree m_tree;
  std::string m_name;

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
};

class CClarifyProjectDirDlg : public afx::CDialog {
public:
  CClarifyProjectDirDlg();
  std::string m_message;
  std::string m_otherDirectory;

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// Fixture of the document tests: the application profile in the test's own
// config folder, message boxes recorded and answered from a script, file
// dialogs scripted, the shell hooks recorded, the recent-file list fresh.
#pragma once

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/profile/Profile.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

class DocTest : public ::testing::Test {
protected:
  void SetUp() override {
    profile::SetApplicationProfile(profile::ProfilePath("KRVA_Q2V", "pluvex.ini"));
    afx::ResetRecentFileList();
    afx::LoadStdProfileSettings();
    ProjectDirectory.clear();
    m_oldBox = afx::SetMessageBoxHook([this](const std::string &Text, unsigned Type) {
      Messages.push_back(Text);
      if (Answers.empty())
        return afx::DefaultMessageBoxResult(Type);
      const int Answer = Answers.front();
      Answers.pop_front();
      return Answer;
    });
    m_oldDialog = afx::SetFileDialogHook([this](const afx::FileDialogRequest &Request) {
      DialogRequests.push_back(Request);
      std::optional<std::string> Choice;
      if (!DialogChoices.empty()) {
        Choice = DialogChoices.front();
        DialogChoices.pop_front();
      }
      return Choice;
    });
    m_oldHooks = SetShellHooks({});
  }

  void TearDown() override {
    afx::SetMessageBoxHook(m_oldBox);
    afx::SetFileDialogHook(m_oldDialog);
    SetShellHooks(m_oldHooks);
    afx::ResetRecentFileList();
    profile::SetApplicationProfile("");
  }

  // Message box texts shown, in order, and the answers to give (the box's
  // default button once the script is used up).
  std::vector<std::string> Messages;
  std::deque<int> Answers;
  // File dialog requests seen, and the paths to return (nullopt: cancel).
  std::vector<afx::FileDialogRequest> DialogRequests;
  std::deque<std::optional<std::string>> DialogChoices;

private:
  afx::MessageBoxHook m_oldBox;
  afx::FileDialogHook m_oldDialog;
  ShellHooks m_oldHooks;
};

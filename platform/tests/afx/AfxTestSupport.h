// Shared pieces of the framework tests: the captioned dialog and OK button
// their resource tables are made of, a scripted message box and file
// dialog, and a small document whose Serialize can be told to fail.
#pragma once

#include "platform/afx/Document.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/win/Resources.h"
#include "platform/win/WinConstants.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace afxtest {

// A popup dialog with a caption, Cx x Cy dialog units, no controls yet.
inline win::DialogTemplate CaptionedDialog(const std::string &Caption, int Cx, int Cy) {
  win::DialogTemplate T;
  T.Caption = Caption;
  T.Style = win::WS_POPUP | win::WS_CAPTION;
  T.Cx = Cx;
  T.Cy = Cy;
  return T;
}

// The default OK button, 50 x 14 dialog units at (X, Y).
inline win::DialogItemTemplate DefaultOkButton(int X, int Y) {
  return win::DialogItem(win::IDOK, "Button", "OK", win::WS_TABSTOP | win::BS_DEFPUSHBUTTON, X, Y,
                         50, 14);
}

// Records every box and answers from a script (the default button once the
// script is used up); restores the old handler when it goes.
class ScriptedBoxes {
public:
  explicit ScriptedBoxes(std::deque<int> Answers = {}) : m_answers(std::move(Answers)) {
    m_old = afx::SetMessageBoxHook([this](const std::string &Text, unsigned Type) {
      Texts.push_back(Text);
      Types.push_back(Type);
      if (m_answers.empty())
        return afx::DefaultMessageBoxResult(Type);
      int Answer = m_answers.front();
      m_answers.pop_front();
      return Answer;
    });
  }
  ~ScriptedBoxes() { afx::SetMessageBoxHook(std::move(m_old)); }

  std::vector<std::string> Texts;
  std::vector<unsigned> Types;

private:
  std::deque<int> m_answers;
  afx::MessageBoxHook m_old;
};

// Answers file dialogs from a script (nullopt: cancel) and records requests.
class ScriptedFileDialogs {
public:
  explicit ScriptedFileDialogs(std::deque<std::optional<std::string>> Answers)
      : m_answers(std::move(Answers)) {
    m_old = afx::SetFileDialogHook([this](const afx::FileDialogRequest &Request) {
      Requests.push_back(Request);
      std::optional<std::string> Answer;
      if (!m_answers.empty()) {
        Answer = m_answers.front();
        m_answers.pop_front();
      }
      return Answer;
    });
  }
  ~ScriptedFileDialogs() { afx::SetFileDialogHook(std::move(m_old)); }

  std::vector<afx::FileDialogRequest> Requests;

private:
  std::deque<std::optional<std::string>> m_answers;
  afx::FileDialogHook m_old;
};

// A count-prefixed list of ints; Serialize throws after FailAfter values.
class ListDocument : public afx::CDocument {
public:
  void Serialize(archive::Archive &ar) override {
    if (ar.IsStoring()) {
      ar << static_cast<int32_t>(Values.size());
      for (size_t i = 0; i < Values.size(); ++i) {
        if (FailAfter && i == *FailAfter)
          throw std::runtime_error("disk trouble");
        ar << Values[i];
      }
      return;
    }
    int32_t Count;
    ar >> Count;
    ar.EnsureAvailable(static_cast<uint32_t>(Count), 4);
    for (int32_t i = 0; i < Count; ++i) {
      int32_t Value;
      ar >> Value;
      Values.push_back(Value);
    }
  }
  void DeleteContents() override {
    Values.clear();
    ++Deletions;
  }

  std::vector<int32_t> Values;
  std::optional<size_t> FailAfter;
  int Deletions = 0;
};

} // namespace afxtest

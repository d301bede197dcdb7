// Test helper: while alive, every engine message box is recorded and answered
// from a script of answers (TRUE when the script runs out).
#pragma once

#include "engine/base/ErrorReport.h"

#include <deque>
#include <string>
#include <vector>

struct RecordedBox {
  std::string Text;
  std::string Caption;
  MessageBoxType_e Kind;
};

class MessageRecorder {
public:
  MessageRecorder() {
    Old = SetMessageBoxHandler([this](const char *Text, const char *Caption, MessageBoxType_e Kind) {
      Boxes.push_back({Text ? Text : "", Caption ? Caption : "", Kind});
      if (Answers.empty())
        return true;
      bool answer = Answers.front();
      Answers.pop_front();
      return answer;
    });
  }
  ~MessageRecorder() { SetMessageBoxHandler(std::move(Old)); }
  MessageRecorder(const MessageRecorder &) = delete;
  MessageRecorder &operator=(const MessageRecorder &) = delete;

  // Queues the answers of the next boxes.
  void Answer(std::initializer_list<bool> next) { Answers.insert(Answers.end(), next); }

  // The texts of the boxes shown so far.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto &box : Boxes)
      texts.push_back(box.Text);
    return texts;
  }

  std::vector<RecordedBox> Boxes;

private:
  std::deque<bool> Answers;
  MessageBoxHandler Old;
};

// The built-in reader's converter callback: the ASCII and PLOT3D converter
// run on one data file into the temporary binary file the loader made (see
// DataLoad.h).
#include "engine/base/HeapString.h"
#include "engine/data/Converter.h"
#include "engine/data/DataLoad.h"
#include "engine/data/LoadStatus.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The converter argument setting (KELVOARGS); unset means no arguments.
const char *ConverterArgumentSetting() {
  return GlobalStyle.DataSetup.KelvoArgs ? GlobalStyle.DataSetup.KelvoArgs : "";
}

constexpr size_t MaxConverterSettingWords = 48;

// The words of the setting, separated by blanks, tabs and line feeds.
std::vector<std::string> SettingWords(const char *Setting) {
  std::vector<std::string> words;
  std::string word;
  for (const char *p = Setting;; ++p) {
    bool separator = *p == '\0' || *p == ' ' || *p == '\t' || *p == '\n';
    if (!separator) {
      word += *p;
      continue;
    }
    if (!word.empty() && words.size() < MaxConverterSettingWords)
      words.push_back(word);
    word.clear();
    if (*p == '\0')
      break;
  }
  return words;
}

void SetMessage(char **MessageString, const char *Text) {
  if (!MessageString)
    return;
  std::free(*MessageString);
  *MessageString = DupString(Text);
}

} // namespace

ZynBoolean_t ConvertAsciiDataFile(char *DataFName, char *TempFName, char **MessageString) {
  FILE *check = TempFName ? std::fopen(TempFName, "wb") : nullptr;
  if (!check) {
    SetMessage(MessageString, "Cannot open temporary file.");
    return false;
  }
  std::fclose(check);

  std::vector<std::string> words = SettingWords(ConverterArgumentSetting());
  std::vector<const char *> args;
  for (const std::string &word : words)
    args.push_back(word.c_str());
  args.push_back(DataFName);
  args.push_back(TempFName);

  char *message = nullptr;
  bool ok;
  {
    LoadPleaseWaitScope wait("Attempting to convert ASCII datafile to binary");
    ok = ConvertToBinaryDataFile(static_cast<int32_t>(args.size()), args.data(), &message);
  }
  UniqueHeapString ownedMessage(message);
  if (ok) {
    FILE *result = std::fopen(TempFName, "rb");
    if (!result) {
      SetMessage(MessageString, "Attempt to open temporary zynaris binary file failed");
      return false;
    }
    std::fclose(result);
    return true;
  }
  if (!message || !*message) {
    SetMessage(MessageString, "Internal Error, Empty kelvo error string");
    return false;
  }
  if (MessageString) {
    std::free(*MessageString);
    *MessageString = ownedMessage.release();
  }
  return false;
}

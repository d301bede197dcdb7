/*
 * Writes an XY map's curve information to a text file on command and records that command. The
 * parser takes the file name first, then the options in any order, and calls the action only once
 * it has a map number. The action writes the file before it records, so a failed write leaves
 * nothing in the recorded macro.
 */
#include "engine/action/CurveInfoActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/TextScan.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/render/XYCurves.h"

#include <cstdlib>
#include <string>

Boolean_t Action_WriteCurveInfo(const char *FileName, int32_t Map, int32_t Mode) {
  LogActionWithArg("WriteCurveInfo", FileName);
  // Commands count maps from 1 and the XY code from 0: SOURCEMAP = 3 writes map index 2, while the
  // record below keeps the 3.
  if (!WriteCurveInfoFile(FileName, Map - 1, static_cast<ProcessXYMode_e>(Mode)))
    return false;
  if (!ActionRecording())
    return true;
  char *cmd = nullptr;
  return RecordFileCommand(&cmd, MacroAction_WRITECURVEINFO, RecordedDataFileName(FileName).c_str(),
                           false) &&
         TackOnIntOption(&cmd, Map, MacroOption_SOURCEMAP) &&
         TackOnIntOption(&cmd, Mode, MacroOption_CURVEINFOMODE) && FlushActionRecord(&cmd);
}

Boolean_t ParseWriteCurveInfoCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *name = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &name, true) || !name ||
      !*name) {
    std::free(name);
    ReportActionMessage("Invalid Filename", Line, CommandText);
    return false;
  }
  // Copied so that the scanned buffer can be freed here, which leaves the later returns nothing to
  // release.
  const std::string fileName = name;
  std::free(name);
  int32_t map = -1;
  int32_t mode = ProcessXY_WriteCoefficients;
  // An option that cannot be read ends the list; the scanner has reported
  // it, and the map read before it still gets its file.
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_WRITECURVEINFO, option))
      break;
    if (option.Option == MacroOption_SOURCEMAP) {
      map = int32_t(option.IValue);
    } else if (option.Option == MacroOption_CURVEINFOMODE) {
      mode = int32_t(option.IValue);
    } else {
      ReportActionInvalidOption(MacroAction_WRITECURVEINFO, option.Option, Line, CommandText);
      return false;
    }
  }
  // -1 marks a map that was not given, so a written -1 is reported as missing too.
  if (map == -1)
    return ReportActionMissingOptions("SOURCEMAP=", MacroAction_WRITECURVEINFO, Line, CommandText);
  return Action_WriteCurveInfo(fileName.c_str(), map, mode);
}

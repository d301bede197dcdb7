// The log of the running analysis dialog.
#include "app/analysis/AnalysisLog.h"

void logAnalysisText(int Kind, const char *Text) {
  (void)Kind;
  (void)Text;
}

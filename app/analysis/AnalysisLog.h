// The receiving end of what the numerical models report while an analysis
// runs: the log of the running analysis dialog.
#pragma once

// Appends Text to the log of the running analysis dialog (Kind 2, the log
// line kind every caller passes) and dispatches one pending window message.
void logAnalysisText(int Kind, const char *Text);

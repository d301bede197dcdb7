// Printing the lines of a list box (an analysis log, a report) as one print
// job on a printer the user picks.
#pragma once

#include "platform/win/Win.h"

#include <cstdint>

// One print job "test" of the list's lines top to bottom, 90% of the lines
// that fit a page on each page; a new page is begun only for a line still to
// print, so no page is lost or added (an empty list prints one blank page). PageWidth and PageHeight receive the printable size in device
// units. A cancelled print dialog prints nothing and leaves them alone.
void printListLines(win::HWND Owner, win::HWND List, int16_t &PageWidth, int16_t &PageHeight);

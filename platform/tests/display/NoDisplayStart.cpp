// A program's interactive start, for the test that runs it without a
// display: it must end with the message and a non-zero status.
#include "platform/win/Win.h"

int main() {
  if (!win::StartInteractive("platform_no_display_start"))
    return 1;
  return 0;
}

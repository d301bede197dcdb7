// The wait of a macro pause: the work area takes the next click or key as
// the signal to go on, while the window keeps painting.
#pragma once

// Sets the select mode; in batch mode or without an interface returns at
// once. Otherwise shows the arrow cursor and waits in the platform's pump
// until a click or key press in the engine's windows, which is taken (not
// acted on); then the cursor comes back.
void WaitForClickOrKey();

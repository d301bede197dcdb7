// The Gaussian-plume run of the analysis dialog (mode 2). The generation
// itself is not part of the program yet: the run says so and fails, which
// leaves the dialog with only "Exit" enabled.
#pragma once

class CFlow;

// Runs the Gaussian-plume generation for the dialog's document; 1 when it
// succeeded, 0 after a failure that was reported to the user.
int runGaussianPlume(CFlow &Dlg);

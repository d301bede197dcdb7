// The stand-in for the Gaussian-plume run: reports that the generation is
// not available and fails.
#include "app/analysis/GaussRunSeam.h"

#include "platform/afx/MessageBox.h"

int runGaussianPlume(CFlow &) {
  afx::AfxMessageBox("The Gaussian-plume generation is not available yet.", afx::MB_OK);
  return 0;
}

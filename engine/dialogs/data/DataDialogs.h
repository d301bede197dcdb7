// The start-up registration of the data dialogs: their templates, their
// launchers and the services they fill (the percent-done service).
#pragma once

void InstallDataDialogs();

// The layers above the window framework, installed by the start in layer
// order: interaction, the engine's dialogs, then the add-on interface. The
// engine library hands this installer to the start (SetUpperLayerInstaller);
// tests that start the engine as the host does hand the same one.
#pragma once

void InstallUpperLayers();

#pragma once
// How the sweep shows the cane's last probe to a sighted observer. The drawing itself
// belongs to the graphics layer, which installs its drawer once a window exists.
#include "maze/maze.h"

// Draws the marker of `probe` in the maze view's current model-view and colour, leaving
// the model-view as it found it.
using ProbeMarkerDrawer = void (*)(FloorPoint probe);

// Installs the drawer the sweep calls (null: no marker is drawn); returns the one it
// replaces.
ProbeMarkerDrawer setProbeMarkerDrawer(ProbeMarkerDrawer drawer);

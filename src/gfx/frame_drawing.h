#pragma once
// The GL steps of the shell's frame, of the menu's text and of the cane's marker, so
// that the layers above and below the graphics call no GL themselves. Window thread
// only, with the window's GL context current.

// Clears the colour and the depth buffer for a new frame.
void clearFrame();

// Menu text: lighting and face culling off, texturing on. The end turns texturing off
// and lighting back on and leaves face culling off, the state the next frame's maze
// view starts from.
void beginMenuDrawing();
void endMenuDrawing();

// The colour of what is drawn next (text lines, the cane's marker).
void setDrawingColour(float red, float green, float blue, float alpha);

// Makes the sweep draw its marker: a solid cube of edge 0.5 centred half a cell above
// the probe, in the current model-view and colour (saved and restored around it).
void installProbeMarker();

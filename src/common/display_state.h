#pragma once
// Drawing state shared by the shell and everything that draws.

// Toggled by the B key: while true the maze view, the menu text and the sweep
// marker draw nothing.
extern bool drawingOff;
// Window size as last reported by the reshape callback (0 by 0 before the first).
extern int windowWidth;
extern int windowHeight;

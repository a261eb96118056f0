#pragma once
// The backends behind the window-system seam. Only the factory, windowSystemBackend,
// names them; each is one object for the whole process.
class WindowSystem;

WindowSystem& glutWindowSystem();
WindowSystem& nullWindowSystem();

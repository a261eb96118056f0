#pragma once
// Compass words for the way the walker faces.

// The compass word nearest to a compass angle in radians (0 north, pi/2 east, as
// ListenerHeading::angle gives it): "north", "north-east", ... "north-west".
const char* compassWord(double compassAngle);

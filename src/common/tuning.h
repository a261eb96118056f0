#pragma once
// Tuning constants of the game, kept in one place. Every module includes this header.

// Walking: cells per second along an axis at full input (keyboard key or full stick).
constexpr double walkSpeed = 1.5;
// Longest frame time step: one frame moves a walker at most 0.9 cell along an axis.
constexpr double maxTimeStep = 0.9 / walkSpeed;
// Frames are paced to about 60 a second (the speeds and thresholds were tuned for that).
constexpr int framePeriodMs = 16;
// A playing picture that costs up to this is drawn every frame (the game's own work
// still runs 30 times a second or more). One that costs more is drawn again once the
// game has run for as long as it took, but at least every maxPictureGapMs.
constexpr int pictureEveryFrameMs = 2 * framePeriodMs;
constexpr int maxPictureGapMs = 250;
// How often the frame loop gives freed heap pages back to the system (about half a
// millisecond each time): a maze's start no longer leaves the resident size higher.
constexpr int freedMemoryPeriodMs = 5000;

// A step shorter than this (cells per step) counts as standing still.
constexpr double minStepLength = 0.003;

// Cane sweep.
constexpr double sweepPeriod = 0.15;
constexpr double sweepReachAhead = 0.8;
constexpr double sweepReachAside = 0.6;
// The straight-ahead probe looks this much further than sweepReachAhead at most (the
// way a diagonal keyboard walker covers in two ticks).
constexpr double sweepAheadLeadMax = 0.65;

// Sounds heard along the way (acoustic paths on the grid). A maze sound is heard from
// where the walkable way to it comes into view, at the way's length, and muffled for
// each bend of the way out of view; a sound with no way at all (a closed room) through
// the wall. Gains apply on top of the sound's volume and the distance roll-off.
constexpr int soundPathMaxCorners = 4;        // bends counted; more sound as dark as this
constexpr double soundPathCornerGain = 0.8;    // per bend (about -2 dB)
constexpr double soundPathCornerGainHF = 0.35; // per bend, above about 5 kHz (about -9 dB)
// A sound heard around corners comes from at least this far (degrees) inside the
// quarter of the compass around the way's first step, never from the line between the
// way and a wall beside it.
constexpr double soundPathInsideWayDegrees = 15.0;
constexpr double soundThroughWallGain = 0.25;  // about -12 dB
constexpr double soundThroughWallGainHF = 0.05;
// Way length (cells) at which a sound at volume 255 has rolled off by 50 dB and counts
// as inaudible; a softer sound's range shrinks with its volume. Beyond it a sound whose
// way is that long is not played.
constexpr double soundAudibleRange = 316.0;
// Per playing frame at most: cells searched for the ways of sounds coming within reach,
// and sounds heard anew after the listener entered a new cell.
constexpr int soundPathSearchPerFrame = 1000;
constexpr int soundPathHearingsPerFrame = 6;
// Position, gain and filter of a maze sound glide to new values over about this time.
constexpr double soundPathGlideSeconds = 0.1;
// The listener turns to the walker's new heading over about this time.
constexpr double listenerTurnSeconds = 0.15;

// Front focus: a maze sound heard from the side is this much quieter (dB) than from
// ahead, and duller by the second figure (dB above about 5 kHz, on top); from behind,
// the last two. Between them level and brightness follow the angle smoothly. Within
// focusNearCells of the listener a sound has ever less of a side, none at the listener.
constexpr double focusSideDb = -4.0;
constexpr double focusSideHFDb = -3.0;
constexpr double focusBehindDb = -10.0;
constexpr double focusBehindHFDb = -12.0;
constexpr double focusNearCells = 1.0;
// A sound's focus glides to a new angle over about this time; its brightness moves no
// faster than the second figure (dB a second), since each change of the low-pass is a
// step.
constexpr double focusGlideSeconds = 0.3;
constexpr double focusHFDbPerSecond = 12.0;

// The walker. Its footsteps' level moves by this much per move step, between 0 and the
// level of their cue (audio/cues.h holds every cue's level).
constexpr int footstepVolumeStep = 32;
constexpr double walkerHeight = 0.25;

// Other sound levels (0-255; 256 asks for one above the top).
constexpr int recordedSpeechVolume = 256;
constexpr int positionedSoundStartVolume = 64;  // a maze sound waiting paused, until its own level is set

// Joystick.
constexpr double joystickAxisScale = 0.001;  // device units -1000..1000 to -1..1
constexpr int joystickAxisRange = 1000;
constexpr double joystickDeadZone = 0.001;   // on the length of one step, in cells
constexpr int effectMagnitude = 8000;        // of 10000
constexpr int effectGain = 8000;             // of 10000
constexpr int effectDurationUs = 11111;
constexpr int rumbleDurationMs = 120;
// While the controller is unplugged, how often the poll looks for it again.
constexpr double joystickReopenPeriod = 1.0;  // seconds

// Projections.
constexpr double nearPlane = 0.1;
constexpr double fieldOfView = 60.0;  // degrees, vertical

// Maze view: below this many pixels to a cell, the grid is drawn from images of one
// texel a cell; the image sheets are cut into this many patches a side for the light.
constexpr double gridImageBelowPixels = 2.0;
constexpr int gridImagePatches = 32;

// Bitmap font.
constexpr double glyphWidth = 12.0;
constexpr double glyphHeight = 16.0;
constexpr double glyphAdvance = 10.0;

// Menu.
constexpr float menuKeyLockout = 0.5f;
constexpr float menuIdleAdvance = 15.0f;
constexpr double menuLineSpacing = 1.5;

// Game end.
constexpr float exitPauseSeconds = 2.0f;

// The repeat key: messages kept, and how soon a further press steps one further back.
constexpr int messageHistoryLength = 20;
constexpr double repeatStepSeconds = 3.0;

// Text-to-speech: length of the sample blocks espeak-ng hands over (ms). Short blocks
// let the first sound of a message reach the device sooner.
constexpr int speechSynthBlockMs = 20;
// An utterance starts at its first sample at least this loud (dB below full scale); the
// silence before it is dropped but for the last few milliseconds, which keep the faint
// start of a consonant.
constexpr double speechOnsetLevelDb = -50.0;
constexpr int speechOnsetMarginMs = 5;

// Sound device: playbacks that can sound at once, and mixing periods per second
// (100: about 10 ms from a call to the mix that carries it).
constexpr int soundPlaybackSlots = 128;
constexpr int soundMixRefreshHz = 100;
// Longest sound decoded, in samples (all channels): 128 MB as floats, 6.3 minutes of
// 44.1 kHz stereo. A compressed file can be small and decode to gigabytes (half a
// megabyte of FLAC holds an hour of silence); a longer sound plays its beginning.
constexpr int maxSoundSamples = 1 << 25;

// Page Up / Page Down: the maze sounds' volume in steps of 3 dB between -30 dB and
// +6 dB of the maze's own levels.
constexpr double mazeVolumeStepDb = 3.0;
constexpr double mazeVolumeLowestDb = -30.0;
constexpr double mazeVolumeHighestDb = 6.0;

// Speech Dispatcher. The game never waits for the daemon; these decide when the voice
// gives up on it and falls back to espeak-ng: a call of the connection attempt that
// goes unanswered this long, a call during the game (a cancel waits for the output
// module) that goes unanswered this long, and how often a text being spoken checks
// that the daemon is still there (a daemon that dies sends no end notification).
constexpr int speechdConnectTimeoutMs = 200;
constexpr int speechdAnswerTimeoutMs = 2000;
constexpr int speechdProbePeriodMs = 100;

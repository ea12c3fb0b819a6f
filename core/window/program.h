#pragma once

struct ChipProfile;

// The whole life of one program: the application, the splash, the main window
// of the chip's profile, the event loop.
int runProgram(const ChipProfile& profile, int argc, char* argv[]);

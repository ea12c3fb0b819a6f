#pragma once

struct ChipProfile;

// The whole life of one program: the application, the splash, the main window
// of the chip's profile, the event loop. A first argument that asks for the
// command-line mode runs that instead, without a window.
int runProgram(const ChipProfile& profile, int argc, char* argv[]);

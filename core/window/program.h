#pragma once

struct ChipProfile;

namespace PairCheck {
struct Partners;
}

// The whole life of one program: the application, the splash, the main window
// of the chip's profile, the event loop. A first argument that asks for the
// command-line mode runs that instead, without a window; its pair check
// pairs the setup with the programs of `partners`.
int runProgram(const ChipProfile& profile, int argc, char* argv[], const PairCheck::Partners* partners = nullptr);

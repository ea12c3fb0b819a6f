#pragma once

#include <string>
#include <vector>

// Checks the arguments that go on to the window: each option must be one
// that Qt's applications take (-platform NAME, -style NAME, -reverse, ...,
// also written with two dashes, or NAME after "="). Gives "" or the error
// of the first option that is none of them, before any window is made.
std::string windowArgumentError(const std::vector<std::string>& arguments);

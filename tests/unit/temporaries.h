#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The temporary files of settings saves found in `folder` (every name that
// starts with "~configtemp"): a save leaves none behind, whether it worked
// or failed.
inline std::vector<std::string> temporaries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("~configtemp", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

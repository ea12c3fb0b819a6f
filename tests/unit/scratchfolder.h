#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A new empty folder under the system's temporary folder, removed with all
// it holds at the end of the test; files are written into it by name.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
    {
        std::mt19937_64 random{std::random_device{}()};
        path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes `text` byte for byte into the file `name`; gives its path.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};

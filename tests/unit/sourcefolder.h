#pragma once

// A folder of its own under /tmp for the files a test writes (settings
// files, source), removed with everything in it at the end.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>

struct SourceFolder {
    SourceFolder()
    {
        char name[] = "/tmp/source-test-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~SourceFolder() { std::filesystem::remove_all(path); }
    SourceFolder(const SourceFolder&) = delete;
    SourceFolder& operator=(const SourceFolder&) = delete;
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream file(path + "/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::string path;
};

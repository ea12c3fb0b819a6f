// terminal-bench BIN-DIR [--repeats N]
// Times rfm-words against floors, in runs that take turns: a decode of two
// words against a plain program printing the same text (and the program
// Tarnwick doing the same), and a decode of a 15 MB C file of 270,000 words
// against grep finding its literals plus cat writing the same output. Prints
// the median wall time and the highest peak memory of each side and their
// ratios. Not a test: nothing here passes or fails.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    double ms = 0;
    long peakKb = 0;
};

// Runs `command` with standard input and output on the files named ("" for
// /dev/null) and gives its wall time and peak resident memory.
Run runOnce(const std::vector<std::string>& command, const std::string& input, const std::string& output)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        const int out = ::open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

struct Side {
    std::string name;
    // One or more commands run one after the other; their times add up and
    // the largest peak counts.
    std::vector<std::vector<std::string>> commands;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::vector<double> ms;
    long peakKb = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs the sides in turns, `repeats` rounds, the first side of each round
// changing, and prints each against the last side, the floor.
void compare(const std::string& title, std::vector<Side> sides, int repeats)
{
    for (int round = 0; round < repeats; ++round) {
        for (std::size_t k = 0; k < sides.size(); ++k) {
            Side& side = sides[(k + static_cast<std::size_t>(round)) % sides.size()];
            double total = 0;
            for (std::size_t c = 0; c < side.commands.size(); ++c) {
                const Run run = runOnce(side.commands[c], side.inputs[c], side.outputs[c]);
                total += run.ms;
                side.peakKb = std::max(side.peakKb, run.peakKb);
            }
            side.ms.push_back(total);
        }
    }
    const Side& floor = sides.back();
    std::printf("%s (%d rounds)\n", title.c_str(), repeats);
    std::printf("  %-44s %10s %8s %10s %8s\n", "", "median ms", "x floor", "peak KB", "x floor");
    for (const Side& side : sides)
        std::printf("  %-44s %10.2f %8.2f %10ld %8.2f\n", side.name.c_str(), median(side.ms),
            median(side.ms) / median(floor.ms), side.peakKb,
            static_cast<double>(side.peakKb) / static_cast<double>(floor.peakKb));
}

// A C file of `count` words, one spi_write a line with a comment, about 15 MB
// for 270,000 words.
void writeLargeSource(const std::string& path, int count)
{
    static const char* const kWords[] = {"C623", "9850", "80D7", "A620", "82D9", "CA83", "C4F7", "CC77", "C22C", "9080",
        "E000", "C800", "C049", "CED4"};
    std::mt19937 random{270};
    std::ofstream out(path);
    out << "/* radio set-up */\n#include \"spi.h\"\nvoid setup(void)\n{\n";
    for (int i = 0; i < count; ++i)
        out << "    spi_write(0x" << kWords[random() % std::size(kWords)] << "); /* step " << i << " of the set-up */\n";
    out << "}\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminal-bench BIN-DIR [--repeats N]\n");
        return 2;
    }
    const std::string bin = argv[1];
    const int repeats = argc >= 4 && std::string(argv[2]) == "--repeats" ? std::max(1, std::atoi(argv[3])) : 21;
    const fs::path work = fs::temp_directory_path() / ("terminal-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string none = (work / "none.cfg").string();

    compare("decode C623 9850",
        {{"rfm-words decode --module rfm12b C623 9850",
             {{bin + "/rfm-words", "decode", "--module", "rfm12b", "C623", "9850"}}, {""}, {""}, {}, 0},
            {"Tarnwick --decode C623 9850", {{bin + "/Tarnwick", "--decode", "C623", "9850", "--settings", none}}, {""},
                {""}, {}, 0},
            {"floor: a C++ program printing the text", {{bin + "/bench-floor-print"}}, {""}, {""}, {}, 0}},
        repeats);

    const std::string source = (work / "radio.c").string();
    writeLargeSource(source, 270000);
    const std::string decoded = (work / "decoded.txt").string();
    // Into a file, as a script would keep it: grep stops at its first match
    // when its output is /dev/null.
    const std::string out = (work / "out.txt").string();
    runOnce({bin + "/rfm-words", "decode", "--module", "rfm12b", source}, "", decoded);
    std::printf("\n%s: %ju bytes, %ju bytes decoded\n", source.c_str(), static_cast<std::uintmax_t>(fs::file_size(source)),
        static_cast<std::uintmax_t>(fs::file_size(decoded)));
    compare("decode of 270,000 words in a C file",
        {{"rfm-words decode --module rfm12b radio.c", {{bin + "/rfm-words", "decode", "--module", "rfm12b", source}},
             {""}, {out}, {}, 0},
            {"floor: grep -o '0x[0-9A-F]\\{4\\}', then cat of the entries",
                {{"grep", "-o", "0x[0-9A-F]\\{4\\}", source}, {"cat", decoded}}, {"", ""}, {out, out}, {}, 0}},
        std::max(1, repeats / 4));

    // The same as one JSON document: each entry goes out as it is made, so
    // that the document does not grow in memory with the file.
    const std::string document = (work / "decoded.json").string();
    runOnce({bin + "/rfm-words", "decode", "--module", "rfm12b", "--json", source}, "", document);
    std::printf("\n%ju bytes of JSON\n", static_cast<std::uintmax_t>(fs::file_size(document)));
    compare("decode --json of the same file",
        {{"rfm-words decode --module rfm12b --json radio.c",
             {{bin + "/rfm-words", "decode", "--module", "rfm12b", "--json", source}}, {""}, {out}, {}, 0},
            {"floor: grep as above, then cat of the document",
                {{"grep", "-o", "0x[0-9A-F]\\{4\\}", source}, {"cat", document}}, {"", ""}, {out, out}, {}, 0}},
        std::max(1, repeats / 10));
    fs::remove_all(work);
    return 0;
}

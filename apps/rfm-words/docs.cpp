// Writes rfm-words' man page or its bash completion, or the options of the
// programs' man pages, for the build:
// rfm-words-docs man VERSION DATE | completion | program-options
#include "programs.h"
#include "terminal.h"

#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "man" && argc == 4)
        Terminal::writeToolManPage(pairPartners(), argv[2], argv[3], std::cout);
    else if (what == "completion" && argc == 2)
        Terminal::writeToolCompletion(pairPartners(), std::cout);
    else if (what == "program-options" && argc == 2)
        Terminal::writeProgramManOptions(pairPartners(), std::cout);
    else {
        std::cerr << "usage: rfm-words-docs man VERSION DATE | completion | program-options\n";
        return 2;
    }
    return std::cout.flush() ? 0 : 1;
}

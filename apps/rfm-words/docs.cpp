// Writes rfm-words' man page or its bash completion, for the build:
// rfm-words-docs man VERSION DATE | rfm-words-docs completion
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
    else {
        std::cerr << "usage: rfm-words-docs man VERSION DATE | rfm-words-docs completion\n";
        return 2;
    }
    return std::cout.flush() ? 0 : 1;
}

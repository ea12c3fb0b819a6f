// rfm-words: the command-line jobs of the four programs, for every module,
// without Qt.
#include "programs.h"
#include "terminal.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    // The streams carry bytes only: no locale, no sync with C's stdio.
    std::ios::sync_with_stdio(false);
    return Terminal::runTool(pairPartners(), std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
        std::cerr, ::isatty(0) == 1, RFM_WORDS_VERSION);
}

#include "program.h"
#include "rfm12profile.h"

int main(int argc, char* argv[])
{
    return runProgram(rfm12Profile(), argc, argv);
}

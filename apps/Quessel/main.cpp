#include "program.h"
#include "rfm02profile.h"

int main(int argc, char* argv[])
{
    return runProgram(rfm02Profile(), argc, argv);
}

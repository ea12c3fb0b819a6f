#include "program.h"
#include "rfm01profile.h"

int main(int argc, char* argv[])
{
    return runProgram(rfm01Profile(), argc, argv);
}

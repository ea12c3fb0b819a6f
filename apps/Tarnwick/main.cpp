#include "program.h"
#include "rfm12bprofile.h"

int main(int argc, char* argv[])
{
    return runProgram(rfm12bProfile(), argc, argv);
}

// Skarvel's start-up as a whole process: the program's own start sequence, ended after the
// start window's first frame.
#include "app/start.h"
#include "bench/first_frame.h"

int main(int argc, char* argv[])
{
    return app::runProgram(argc, argv, quitAfterFirstFrame);
}

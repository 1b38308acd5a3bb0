// Skarvel: prices control cabinets for refrigeration and air-conditioning plants and
// turns the selection into an order fax.
#include "app/start.h"

int main(int argc, char* argv[])
{
    return app::runProgram(argc, argv);
}

// The game's entry point: parses the command line and runs a frontend.
#include "frontend/app.h"

int main(int argc, char** argv) { return frontend::RunApp(argc, argv); }

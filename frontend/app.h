#pragma once

namespace frontend {

// Runs the game with the given command line; returns the process exit status.
int RunApp(int argc, char** argv);

}  // namespace frontend

#pragma once

// Does what the command line asks, and returns the process's exit code.
int RunHost(int argc, char** argv);

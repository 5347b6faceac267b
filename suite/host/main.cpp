/*
 * Hands the arguments to RunHost and exits with its result.
 */
#include "suite/host/commands.h"

int main(int argc, char** argv) { return RunHost(argc, argv); }

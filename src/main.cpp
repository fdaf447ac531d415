// Builds the real machine and runs the program on it.
#include "shell/screens/run.h"

int main(int argc, char** argv) { return tiklari::RunOnTerminal(argc, argv); }

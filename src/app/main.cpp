/*
 * Passes the command line to runCommandLine, whose result becomes the exit status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return qr::runCommandLine(argc, argv); }

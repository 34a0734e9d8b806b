/*
 * Passes the command line to RunApp and returns its status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return gb::RunApp(argc, argv); }

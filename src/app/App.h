// The gatebreak executable: parses the command line and runs the chosen mode.
#pragma once

namespace gb {

/// Runs the program; returns the process exit status.
int RunApp(int argc, char** argv);

}  // namespace gb

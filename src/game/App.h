#pragma once

namespace nf {
/// Parses the command line, opens the window (or runs off screen) and runs frames until the window closes.
int runApp(int argc, char** argv);
}  // namespace nf

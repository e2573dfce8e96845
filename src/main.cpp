// The game's entry point: parses the command line and runs the application until the window closes.
#include "game/App.h"

int main(int argc, char** argv) { return nf::runApp(argc, argv); }

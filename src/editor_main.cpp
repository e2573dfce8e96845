// The editing mode's entry point: the client as the live canvas of the editor shell, which starts it and writes its
// calls to the standard input.
#include "game/App.h"

int main(int argc, char** argv) { return nf::runApp(argc, argv, true); }

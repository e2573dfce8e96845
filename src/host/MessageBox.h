#pragma once
// The system's own message box, over the game window.
#include <string>

namespace nf::host {

/// Shows a modal box with a title, a message and an OK button, and waits for it; false when there is no screen to
/// show it on (no video, or the off-screen driver of tests and captures), and nothing is shown.
bool showMessageBox(const std::string& title, const std::string& message);

}  // namespace nf::host

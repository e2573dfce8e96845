#pragma once
// The engine's native message box: the system's own box over the window, and a log line (the only trace where
// there is no screen to show it on).
#include <string>

namespace nf {

void nativeMessageBox(const std::string& message, const std::string& title);

}  // namespace nf

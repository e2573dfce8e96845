#pragma once
// Opens a web address in the system's browser.
#include <string>

namespace nf::host {

/// Whether the address may be handed to the browser: http or https, no control characters or spaces.
bool isWebAddress(const std::string& url);
/// Starts the system's opener (xdg-open) with the address as its one argument, never through a shell; false when
/// the address is not a web address or the opener cannot be started.
bool openInBrowser(const std::string& url);

}  // namespace nf::host

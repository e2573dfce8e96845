/*
 * Checks a web address and starts the desktop's opener on it as a separate process. A true result
 * means only that the opener started, not that a page appeared.
 */
#include "host/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

extern char** environ;

namespace nf::host {

bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme || url.size() <= (lower[4] == 's' ? 8u : 7u)) return false;
    // Reading bytes as unsigned lets UTF-8 bytes above 127 pass; as negative values they would
    // count as control characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 127; });
}

bool openInBrowser(const std::string& url) {
    if (!isWebAddress(url)) return false;
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener hands the address on and ends; it is reaped aside, so the frame never waits for it.
    std::thread([child] {
        int status = 0;
        // Without this wait the ended opener would remain as a zombie process.
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace nf::host

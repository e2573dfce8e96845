/*
 * Drains the descriptor with zero-timeout polls into one buffer, then cuts that buffer at its line
 * feeds. Text after the last line feed stays there between calls.
 */
#include "host/LineReader.h"

#include <poll.h>
#include <unistd.h>

namespace nf::host {

std::vector<std::string> LineReader::poll() {
    std::vector<std::string> lines;
    while (!ended_) {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0 || !(ready.revents & (POLLIN | POLLHUP))) break;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            ended_ = true;
            break;
        }
        partial_.append(buffer, static_cast<std::size_t>(n));
    }
    for (std::size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
        std::string line = partial_.substr(0, end);
        // A carriage return before the line feed goes too: "go\r\n" comes out as "go".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        partial_.erase(0, end + 1);
    }
    return lines;
}

}  // namespace nf::host

#pragma once
// Lines from a file descriptor (the editing mode's standard input), read without blocking: each poll takes what has
// arrived and hands out the complete lines, keeping a partial one for the next poll.
#include <string>
#include <vector>

namespace nf::host {

class LineReader {
public:
    explicit LineReader(int fd = 0) : fd_(fd) {}
    /// The complete lines that arrived since the last poll, without their line feeds.
    std::vector<std::string> poll();
    /// The other end closed.
    bool ended() const { return ended_; }

private:
    int fd_;
    bool ended_ = false;
    std::string partial_;
};

}  // namespace nf::host

#pragma once
// An invisible panel over the whole window that takes every touch while something plays out (a hit waiting for
// its answer, a coin in flight, a figure leaving). It is counted: each use adds one, each release takes one off and
// the last takes it away; a forced release takes it away whatever its count.
#include "engine/Node.h"

namespace nf::kit {

class TouchBlocker {
public:
    static constexpr int kZ = 100000;

    TouchBlocker() = default;
    TouchBlocker(const TouchBlocker&) = delete;
    TouchBlocker& operator=(const TouchBlocker&) = delete;
    ~TouchBlocker() { release(true); }

    /// Puts the panel up on the current scene (the first use) or counts one more use.
    void use();
    /// Takes one use off; the panel goes when it was the last (or with force, at once).
    void release(bool force = false);
    int count() const { return count_; }
    bool up() const { return count_ > 0; }

private:
    engine::NodeRef panel_;
    int count_ = 0;
};

}  // namespace nf::kit

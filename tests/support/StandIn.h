#pragma once
// The stand-in server run inside the test process, on a fresh data folder and the test's clock, with a client that
// talks to it; poll() runs both.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Server.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "support/Content.h"

namespace nf::test {

/// A data folder of its own, removed afterwards.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("nf-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

inline server::ServerConfig standInConfig(const std::filesystem::path& data, std::function<double()> now = {}) {
    server::ServerConfig config;
    config.data = data;
    config.content = contentDir();
    config.httpPort = -1;
    config.now = std::move(now);
    return config;
}

/// Polls until pred holds or two minutes of real time pass: a guard against a wait that never ends, wide enough for a
/// sanitised handler that computes a week's battles on a loaded machine (a wait that ends returns at once).
template <class Pred>
bool pollUntil(const std::function<void()>& poll, Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

}  // namespace nf::test

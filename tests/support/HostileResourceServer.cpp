/*
 * Runs an HTTP server on its own thread and answers from a table that the test may fill while it
 * runs. A request is noted, looked up by name and answered with a plain body, a chunked stream or
 * a 404. The table, the fallback and the counters are shared between the test and the server's
 * threads, so they are read and written under one mutex. The constructor returns once the server
 * runs or has ended, and the destructor stops it before joining.
 */
#include "support/HostileResourceServer.h"

#include <httplib.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>

namespace nf::test {
namespace {
constexpr std::size_t kStreamChunk = 64 * 1024;
}

struct HostileResourceServer::Impl {
    struct Answer {
        std::string body;
        std::uint64_t streamed = 0;  // 0: the body as it is; else the body, then filler up to this many bytes
    };
    httplib::Server http;
    std::thread thread;
    // Set when listening returns, so that the constructor's wait also ends if the server never
    // gets to run.
    std::atomic<bool> ended = false;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::optional<std::string> fallback;
    std::map<std::string, std::uint64_t> sent;
    std::vector<std::string> asked;

    void count(const std::string& name, std::uint64_t bytes) {
        const std::lock_guard lock(mutex);
        sent[name] += bytes;
    }
};

HostileResourceServer::HostileResourceServer() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    // Every path is answered, also those a client should never ask for (above nqo/, as a ".." would lead).
    impl.http.Get(R"(/(.*))", [&impl](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1];
        if (name.rfind("nqo/", 0) == 0) name.erase(0, 4);
        std::optional<Impl::Answer> answer;
        {
            // The answer is copied under the lock and sent outside it, so a test can change the
            // table during a slow stream. The name is noted before the lookup, and so a 404 shows
            // in asked() too.
            const std::lock_guard lock(impl.mutex);
            impl.asked.push_back(name);
            if (const auto it = impl.answers.find(name); it != impl.answers.end())
                answer = it->second;
            else if (impl.fallback)
                answer = Impl::Answer{*impl.fallback, 0};
        }
        if (!answer) {
            response.status = 404;
            return;
        }
        if (answer->streamed == 0) {
            impl.count(name, answer->body.size());
            response.set_content(answer->body, "application/octet-stream");
            return;
        }
        const auto total = answer->streamed;
        response.set_chunked_content_provider(
            "application/octet-stream",
            [&impl, name, prefix = answer->body, total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                std::string chunk = offset < prefix.size() ? prefix.substr(offset, kStreamChunk) : std::string();
                // Prefix and filler never share a chunk: with a prefix of 10 bytes and a total of
                // 70000, the chunks are 10, 65536 and 4454 bytes, and the next call finds the
                // offset at the total and ends the stream.
                if (chunk.empty()) chunk.assign(std::min<std::uint64_t>(kStreamChunk, total - offset), 'z');
                if (!sink.write(chunk.data(), chunk.size())) return false;  // the client hung up
                impl.count(name, chunk.size());
                return true;
            });
    });
    // Bound before the thread starts, so the port is known to root() and a failed bind throws with
    // no thread left to join.
    impl.port = impl.http.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) throw std::runtime_error("the hostile resource server cannot listen");
    impl.thread = std::thread([&impl] {
        impl.http.listen_after_bind();
        impl.ended = true;
    });
    while (!impl.http.is_running() && !impl.ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HostileResourceServer::~HostileResourceServer() {
    impl_->http.stop();
    // The thread works on Impl until listening returns, so it must be joined before Impl is
    // destroyed.
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HostileResourceServer::root() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/nqo/"; }

void HostileResourceServer::answer(const std::string& name, std::string body) {
    const std::lock_guard lock(impl_->mutex);
    impl_->answers[name] = {std::move(body), 0};
}

void HostileResourceServer::stream(const std::string& name, std::string prefix, std::uint64_t total) {
    const std::lock_guard lock(impl_->mutex);
    impl_->answers[name] = {std::move(prefix), total};
}

void HostileResourceServer::answerAnyOther(std::string body) {
    const std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(body);
}

std::uint64_t HostileResourceServer::bytesSent(const std::string& name) const {
    const std::lock_guard lock(impl_->mutex);
    const auto it = impl_->sent.find(name);
    return it == impl_->sent.end() ? 0 : it->second;
}

std::vector<std::string> HostileResourceServer::asked() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->asked;
}

}  // namespace nf::test

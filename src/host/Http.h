#pragma once
// The HTTP client: GET requests run side by side without blocking the frame; the frame polls, and each request's own
// callback runs inside that poll, once, with the status and the body (status 0 when no answer came at all).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nf::host {

struct HttpResponse {
    /// The HTTP status, 0 when the request failed before an answer (refused, timed out, cancelled by a shutdown).
    int status = 0;
    std::string body;
    /// Why no answer came, for the log.
    std::string error;
    bool ok() const { return status == 200; }
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr long kDefaultTimeoutMs = 10000;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET and returns its id (above 0); done runs inside a later poll().
    int get(const std::string& url, Callback done, long timeoutMs = kDefaultTimeoutMs);
    /// Forgets a request: its callback never runs.
    void cancel(int id);
    /// Moves the transfers on and runs the callbacks of those that ended; never waits.
    void poll();
    std::size_t pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_", "~"), for a query value.
std::string percentEncode(std::string_view text);

}  // namespace nf::host

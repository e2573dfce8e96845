#pragma once
// The HTTP client: requests run side by side without blocking the frame; the frame polls, and each request's own
// callback runs inside that poll, once, with the status and the body (status 0 when no answer came at all). Only
// http and https addresses are fetched.
#include <cstdint>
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
    /// The answer ran past the bytes the request allowed and was cut off there (status 0).
    bool tooLong = false;
    bool ok() const { return status == 200; }
};

/// How a download goes on: into a file, from where an earlier attempt stopped.
struct DownloadOptions {
    /// Appends to what the file holds, asking the server for the rest only.
    bool resume = false;
    /// Bytes held (the file's earlier part included) and in all (0 while unknown), after each poll that moved them.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    long timeoutMs = 0;  // 0: no limit on the whole transfer, only on silence
    /// The most the file may hold, the earlier part included (its declared size): a server that sends more is cut
    /// off there, and the download fails as too long. 0: no limit.
    std::uint64_t maxBytes = 0;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr long kDefaultTimeoutMs = 10000;
    /// The most an answer held in memory may be unless a request says otherwise: a longer one is cut off there and
    /// the request fails as too long.
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{8} << 20;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET and returns its id (above 0); done runs inside a later poll(). The time limit counts the time
    /// the game was polling: a long pause between two polls counts as a short one, so that an answer that came
    /// during it is read; one that never comes ends with status 0 and "timed out" once the limit is spent.
    int get(const std::string& url, Callback done, long timeoutMs = kDefaultTimeoutMs,
            std::size_t maxBytes = kMaxAnswerBytes);
    /// Starts a POST of a form body (key=value pairs joined by "&", each percent-encoded).
    int post(const std::string& url, std::string body, Callback done, long timeoutMs = kDefaultTimeoutMs);
    /// Downloads into a file (made with its folder when needed); the response's body stays empty (an error page is
    /// held as an answer is). A 200 or 206
    /// answer is a success; a resumed download that the server answers in full starts the file again.
    int download(const std::string& url, const std::string& path, DownloadOptions options, Callback done);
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
/// Undoes form encoding: "+" is a space and "%XX" the byte XX; a "%" not followed by two hex digits stays.
std::string formDecode(std::string_view text);

}  // namespace nf::host

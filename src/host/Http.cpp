/*
 * Runs HTTP transfers side by side on one curl multi handle, driven entirely by poll(). A get,
 * post or download fills a Request, hands it to Impl::start and returns its id; curl then calls
 * collect or toFile with the bytes as they come. Each poll moves the transfers on, takes out the
 * finished ones, then those past their time limit, and notes the progress of the downloads left.
 * The callbacks run last, when no loop over the request map is open, so they may start or cancel
 * requests.
 */
#include "host/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace nf::host {
namespace {

// curl's global setup runs once for the process, however many clients are made.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// A transfer that hears nothing for this long has stalled.
constexpr long kStallSeconds = 30;
constexpr long kConnectTimeoutMs = 10000;
/// A request's time limit counts the time the game was polling for its answer. A longer pause between two polls (a
/// scene being built, a busy machine) counts as this much only: an answer that arrived meanwhile is read, not
/// thrown away as late.
constexpr auto kMostCountedPause = std::chrono::milliseconds(250);

using Clock = std::chrono::steady_clock;

}  // namespace

struct HttpClient::Impl {
    // One transfer's state. curl keeps raw pointers to this object, its error buffer and its post
    // body, so it must stay at one address until its easy handle is cleaned up.
    struct Request {
        CURL* easy = nullptr;
        std::string body;
        std::string postBody;
        char error[CURL_ERROR_SIZE] = {};
        Callback done;
        // A download: its file, where it started and what it has written since.
        std::string path;
        std::FILE* file = nullptr;
        bool resume = false, started = false;
        // The starting value of reported matches no real byte count, so the first progress report
        // goes out even at 0 bytes.
        std::uint64_t offset = 0, written = 0, reported = ~0ull;
        std::function<void(std::uint64_t, std::uint64_t)> progress;
        bool writeFailed = false;
        // What the answer may hold: in memory, and in the file of a download (0: no limit).
        std::size_t maxBody = kMaxAnswerBytes;
        std::uint64_t maxFile = 0;
        bool tooLong = false;
        // The time limit (0: none), the time counted against it and when it was last counted.
        long limitMs = 0;
        Clock::duration waited{};
        Clock::time_point counted = Clock::now();
    };
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Request>> requests;
    int nextId = 1;

    // Ends a request without running its callback. The easy handle leaves the multi handle before
    // it is cleaned up, as curl requires, and the Request goes last because curl points into it.
    // An open download file is closed and stays on the disk. An unknown or already finished id
    // does nothing.
    void drop(int id) {
        auto it = requests.find(id);
        if (it == requests.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        if (it->second->file) std::fclose(it->second->file);
        requests.erase(it);
    }

    int start(std::unique_ptr<Request> request, const std::string& url, long timeoutMs);
    /// Counts the time since the last poll against each limit; those past theirs end without an answer.
    std::vector<std::pair<Callback, HttpResponse>> expire();
    static size_t toFile(char* data, size_t size, size_t count, void* user);
    static size_t collect(char* data, size_t size, size_t count, void* user);
};

/// Holds an answer in memory, up to the request's limit; past it the transfer stops (returning less aborts it).
size_t HttpClient::Impl::collect(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    // Compared by subtraction so that the sum cannot overflow; the body never grows past maxBody,
    // so the difference cannot wrap. With a limit of 100 and 90 bytes held, a piece of 10 fits and
    // one of 11 stops the transfer.
    if (bytes > request->maxBody - request->body.size()) {
        request->tooLong = true;
        return 0;
    }
    request->body.append(data, bytes);
    return bytes;
}

/// Writes a download's bytes into its file once the answer is known to be the file; an error page goes to the body.
size_t HttpClient::Impl::toFile(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200 && status != 206) return collect(data, size, count, user);
    // The file is opened at the first bytes of a good answer, so a refused or failed request
    // leaves an earlier partial file as it was.
    if (!request->started) {
        request->started = true;
        // A server that ignores the range sends the whole file: the earlier part is thrown away.
        const bool append = request->resume && status == 206;
        // From here offset counts just the bytes really kept, which the size limit and the
        // progress figures rely on.
        if (!append) request->offset = 0;
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(request->path).parent_path(), ignored);
        request->file = std::fopen(request->path.c_str(), append ? "ab" : "wb");
        if (!request->file) {
            request->writeFailed = true;
            return 0;
        }
    }
    // Room left is the limit less what the file holds: with maxFile 1000, offset 600 and 300
    // written, a piece of 100 fits and one of 101 does not. The min keeps the subtraction from
    // wrapping when the earlier part alone is over the limit; the room is then 0.
    if (request->maxFile > 0 &&
        bytes > request->maxFile - std::min(request->maxFile, request->offset + request->written)) {
        request->tooLong = true;  // more than the file may hold: nothing of it is written
        return 0;
    }
    if (std::fwrite(data, 1, bytes, request->file) != bytes) {
        request->writeFailed = true;
        return 0;  // aborts the transfer: the disk is full or gone
    }
    request->written += bytes;
    return bytes;
}

// Sets the options shared by all kinds of request and puts the transfer under the multi handle. No
// bytes move before the next poll().
int HttpClient::Impl::start(std::unique_ptr<Request> request, const std::string& url, long timeoutMs) {
    CURL* easy = request->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error);
    // The whole-request limit is not given to curl: expire() counts it, so that long pauses
    // between polls can be discounted. A negative value means no limit, like 0.
    request->limitMs = std::max(0L, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // Together with the next line: a transfer slower than 1 byte per second for kStallSeconds is
    // ended by curl, even when the request has no time limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two protocols, so a server cannot send the client on to a
    // file: address, for example.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const int id = nextId++;
    // The id travels in the handle's private pointer; poll() reads it back to find the request of
    // a finished transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    curl_multi_add_handle(multi, easy);
    // Moving the unique_ptr leaves the Request itself where it is, so the pointers already given
    // to curl stay valid.
    requests.emplace(id, std::move(request));
    return id;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // Global setup has to come before any other curl call.
    globalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The ids are copied first because drop() erases from the map being walked. Requests still
    // running end here without their callbacks.
    std::vector<int> ids;
    for (const auto& [id, _] : impl_->requests) ids.push_back(id);
    for (int id : ids) impl_->drop(id);
    curl_multi_cleanup(impl_->multi);
}

int HttpClient::get(const std::string& url, Callback done, long timeoutMs, std::size_t maxBytes) {
    auto request = std::make_unique<Impl::Request>();
    request->done = std::move(done);
    request->maxBody = maxBytes;
    request->easy = curl_easy_init();
    curl_easy_setopt(request->easy, CURLOPT_WRITEFUNCTION, Impl::collect);
    curl_easy_setopt(request->easy, CURLOPT_WRITEDATA, request.get());
    return impl_->start(std::move(request), url, timeoutMs);
}

int HttpClient::post(const std::string& url, std::string body, Callback done, long timeoutMs) {
    auto request = std::make_unique<Impl::Request>();
    request->done = std::move(done);
    request->postBody = std::move(body);
    request->easy = curl_easy_init();
    curl_easy_setopt(request->easy, CURLOPT_WRITEFUNCTION, Impl::collect);
    curl_easy_setopt(request->easy, CURLOPT_WRITEDATA, request.get());
    // curl does not copy the form body, so it points into the Request, which outlives the
    // transfer. The size is given separately, so a zero byte does not cut the body short.
    curl_easy_setopt(request->easy, CURLOPT_POSTFIELDS, request->postBody.c_str());
    curl_easy_setopt(request->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->postBody.size()));
    return impl_->start(std::move(request), url, timeoutMs);
}

int HttpClient::download(const std::string& url, const std::string& path, DownloadOptions options, Callback done) {
    auto request = std::make_unique<Impl::Request>();
    request->done = std::move(done);
    request->path = path;
    request->progress = std::move(options.progress);
    request->maxFile = options.maxBytes;
    std::error_code error;
    // On an error, such as a missing file, file_size returns a huge value, so error is checked
    // before size is used.
    const auto size = std::filesystem::file_size(path, error);
    request->resume = options.resume && !error && size > 0;
    request->offset = request->resume ? size : 0;
    request->easy = curl_easy_init();
    curl_easy_setopt(request->easy, CURLOPT_WRITEFUNCTION, Impl::toFile);
    curl_easy_setopt(request->easy, CURLOPT_WRITEDATA, request.get());
    // An open range: with 600 bytes held it reads "600-", everything from byte 600 on. curl copies
    // the string, so a temporary will do.
    if (request->resume)
        curl_easy_setopt(request->easy, CURLOPT_RANGE, (std::to_string(request->offset) + "-").c_str());
    return impl_->start(std::move(request), url, options.timeoutMs);
}

void HttpClient::cancel(int id) { impl_->drop(id); }

std::size_t HttpClient::pending() const { return impl_->requests.size(); }

void HttpClient::poll() {
    if (impl_->requests.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    // Take every finished request out first: a callback may start or cancel others.
    std::vector<std::pair<Callback, HttpResponse>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
        const int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
        auto it = impl_->requests.find(id);
        if (it == impl_->requests.end()) continue;
        auto& request = *it->second;
        HttpResponse response;
        // Any HTTP status counts as an answer here, a 404 too; the branches below leave status at
        // 0.
        if (message->data.result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            // A download's success reads as 200, whether it came whole or as the rest of a file.
            if (!request.path.empty() && status == 206) response.status = 200;
            response.body = std::move(request.body);
        } else if (request.tooLong) {
            response.tooLong = true;
            // Names the limit that was hit: the file's once the file was begun, otherwise the one
            // for answers in memory, which also bounds a download's error page.
            const bool file = request.started && request.maxFile > 0;
            response.error = "the answer runs past the " +
                             std::to_string(file ? request.maxFile : std::uint64_t{request.maxBody}) +
                             " bytes it may have";
        } else if (request.writeFailed) {
            response.error = "write " + request.path + ": cannot write the file (is the disk full?)";
        } else {
            // curl's detailed message when it wrote one, else the general text for the result
            // code.
            response.error = request.error[0] ? request.error : curl_easy_strerror(message->data.result);
        }
        if (request.file) {
            // fclose writes out what is still buffered, so a full disk may show up only here; it
            // turns a success into a failure.
            if (std::fclose(request.file) != 0 && response.ok()) {
                response.status = 0;
                response.error = "write " + request.path + ": cannot finish the file (is the disk full?)";
            }
            // Cleared so that drop() does not close the file a second time.
            request.file = nullptr;
        }
        // The callback and the response are moved out before drop() destroys the request.
        finished.emplace_back(std::move(request.done), std::move(response));
        impl_->drop(id);
    }
    // Time limits are checked after the finished requests have left the map, so an answer
    // completed in this very poll is delivered even if its limit has run out.
    for (auto& late : impl_->expire()) finished.push_back(std::move(late));
    // Downloads still running tell how far they are.
    std::vector<std::pair<std::function<void(std::uint64_t, std::uint64_t)>, std::pair<std::uint64_t, std::uint64_t>>>
        moved;
    for (auto& [id, request] : impl_->requests) {
        if (!request->progress || !request->started) continue;
        const std::uint64_t done = request->offset + request->written;
        if (done == request->reported) continue;
        request->reported = done;
        curl_off_t length = -1;
        curl_easy_getinfo(request->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The declared length covers just this transfer, so the part already held is added: offset
        // 600 and length 400 make a total of 1000. A length of -1 means the server gave none, and
        // the total is then 0.
        const std::uint64_t total = length >= 0 ? request->offset + static_cast<std::uint64_t>(length) : 0;
        // The progress function is copied, so it can still be called if a callback removes its
        // request.
        moved.push_back({request->progress, {done, total}});
    }
    for (auto& [done, response] : finished)
        if (done) done(response);
    for (auto& [progress, figures] : moved) progress(figures.first, figures.second);
}

std::vector<std::pair<HttpClient::Callback, HttpResponse>> HttpClient::Impl::expire() {
    const auto now = Clock::now();
    std::vector<int> late;
    for (auto& [id, request] : requests) {
        // Polls 16 ms apart count 16 ms each, while a 4 second pause counts 250 ms. A limit of
        // 10000 ms thus lasts through at least 40 such pauses.
        request->waited += std::min<Clock::duration>(now - request->counted, kMostCountedPause);
        request->counted = now;
        if (request->limitMs > 0 && request->waited >= std::chrono::milliseconds(request->limitMs)) late.push_back(id);
    }
    std::vector<std::pair<Callback, HttpResponse>> ended;
    // Dropped in a second loop, because erasing inside the first would break its iteration.
    for (const int id : late) {
        auto& request = *requests.at(id);
        HttpResponse response;
        response.error = "timed out: no answer within " + std::to_string(request.limitMs) + " ms";
        ended.emplace_back(std::move(request.done), std::move(response));
        drop(id);
    }
    return ended;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Taken as unsigned bytes, so that the shift below gives an index from 0 to 15 for bytes above
    // 127 as well. Text is encoded byte by byte: a space becomes "%20", and a UTF-8 "é" becomes
    // "%C3%A9".
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string formDecode(std::string_view text) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            // For "%41" this is 4 * 16 + 1 = 65, the letter A. The result is not read again, so
            // "%2541" gives "%41" and not "A".
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += c;  // a stray "%" stays as it is
        }
    }
    return out;
}

}  // namespace nf::host

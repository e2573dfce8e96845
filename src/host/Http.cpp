#include "host/Http.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <vector>

namespace nf::host {
namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

struct HttpClient::Impl {
    struct Request {
        CURL* easy = nullptr;
        std::string body;
        char error[CURL_ERROR_SIZE] = {};
        Callback done;
    };
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Request>> requests;
    int nextId = 1;

    void drop(int id) {
        auto it = requests.find(id);
        if (it == requests.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        requests.erase(it);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    std::vector<int> ids;
    for (const auto& [id, _] : impl_->requests) ids.push_back(id);
    for (int id : ids) impl_->drop(id);
    curl_multi_cleanup(impl_->multi);
}

int HttpClient::get(const std::string& url, Callback done, long timeoutMs) {
    auto request = std::make_unique<Impl::Request>();
    request->done = std::move(done);
    CURL* easy = curl_easy_init();
    request->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const int id = impl_->nextId++;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    curl_multi_add_handle(impl_->multi, easy);
    impl_->requests.emplace(id, std::move(request));
    return id;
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
        HttpResponse response;
        if (message->data.result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(it->second->body);
        } else {
            response.error = it->second->error[0] ? it->second->error : curl_easy_strerror(message->data.result);
        }
        finished.emplace_back(std::move(it->second->done), std::move(response));
        impl_->drop(id);
    }
    for (auto& [done, response] : finished)
        if (done) done(response);
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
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

}  // namespace nf::host

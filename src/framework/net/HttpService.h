#pragma once
// The game's HTTP requests. Every request belongs to an owner's scope: when the owner is gone (a closed screen, a
// restarted game) its answer is dropped instead of reaching a dead object. The frame polls the service.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Game.h"
#include "framework/core/Scope.h"

namespace nf::host {
class HttpClient;
struct HttpResponse;
struct DownloadOptions;
}  // namespace nf::host

namespace nf::net {

class HttpService final : public Service {
public:
    using Callback = std::function<void(const host::HttpResponse&)>;

    HttpService();
    ~HttpService() override;

    /// Starts a GET; done runs in a later poll() while owner has not been cleared. Returns the request id.
    int get(const Scope& owner, const std::string& url, Callback done);
    /// Posts a form body (key=value pairs joined by "&", each value percent-encoded by the caller).
    int post(const Scope& owner, const std::string& url, std::string body, Callback done);
    /// Downloads into a file; the progress too reaches only a living owner.
    int download(const Scope& owner, const std::string& url, const std::string& path, host::DownloadOptions options,
                 Callback done);
    void cancel(int id);
    void poll();
    std::size_t pending() const;
    /// The client itself, for the resource updaters, which own their requests and cancel them when they go.
    host::HttpClient& client() { return *client_; }

private:
    std::unique_ptr<host::HttpClient> client_;
};

}  // namespace nf::net

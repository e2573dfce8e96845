#include "framework/net/HttpService.h"

#include "framework/core/ErrorTrap.h"
#include "framework/core/Log.h"
#include "host/Http.h"

namespace nf::net {

HttpService::HttpService() : client_(std::make_unique<host::HttpClient>()) {}
HttpService::~HttpService() = default;

int HttpService::get(const Scope& owner, const std::string& url, Callback done) {
    return client_->get(url, [weak = owner.weak(), url, done = std::move(done)](const host::HttpResponse& response) {
        if (response.status == 0) logWarning("http: " + url + ": " + response.error);
        if (weak.expired() || !done) return;
        ErrorTrap::guard("http reply", [&] { done(response); });
    });
}

void HttpService::cancel(int id) { client_->cancel(id); }
void HttpService::poll() { client_->poll(); }
std::size_t HttpService::pending() const { return client_->pending(); }

}  // namespace nf::net

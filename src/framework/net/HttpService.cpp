/*
 * Ties each HTTP request to the scope of the owner that made it. The three request methods hand
 * the host client a lambda holding a weak handle on that scope, and poll() drives the client. When
 * a reply arrives, the lambda checks the handle and runs the caller's callback under
 * ErrorTrap::guard.
 */
#include "framework/net/HttpService.h"

#include "framework/core/ErrorTrap.h"
#include "framework/core/Log.h"
#include "host/Http.h"

namespace nf::net {

HttpService::HttpService() : client_(std::make_unique<host::HttpClient>()) {}
// Defaulted here because the header only forward-declares host::HttpClient, and unique_ptr needs
// the complete type to delete it.
HttpService::~HttpService() = default;

int HttpService::get(const Scope& owner, const std::string& url, Callback done) {
    return client_->get(url, [weak = owner.weak(), url, done = std::move(done)](const host::HttpResponse& response) {
        // Logged before the owner check, so a failed request leaves a trace even when its owner is
        // gone or passed no callback.
        if (response.status == 0) logWarning("http: " + url + ": " + response.error);
        if (weak.expired() || !done) return;
        ErrorTrap::guard("http reply", [&] { done(response); });
    });
}

int HttpService::post(const Scope& owner, const std::string& url, std::string body, Callback done) {
    return client_->post(url, std::move(body),
                         [weak = owner.weak(), url, done = std::move(done)](const host::HttpResponse& response) {
                             if (response.status == 0) logWarning("http: " + url + ": " + response.error);
                             if (weak.expired() || !done) return;
                             ErrorTrap::guard("http reply", [&] { done(response); });
                         });
}

int HttpService::download(const Scope& owner, const std::string& url, const std::string& path,
                          host::DownloadOptions options, Callback done) {
    // Wrapped only when the caller gave a progress function, so an empty one stays empty. The
    // capture moves the old function out before the assignment replaces it.
    if (options.progress)
        options.progress = [weak = owner.weak(), progress = std::move(options.progress)](std::uint64_t a,
                                                                                         std::uint64_t b) {
            if (!weak.expired()) ErrorTrap::guard("http progress", [&] { progress(a, b); });
        };
    return client_->download(url, path, std::move(options),
                             [weak = owner.weak(), url, done = std::move(done)](const host::HttpResponse& response) {
                                 if (response.status == 0) logWarning("http: " + url + ": " + response.error);
                                 if (weak.expired() || !done) return;
                                 ErrorTrap::guard("http reply", [&] { done(response); });
                             });
}

void HttpService::cancel(int id) { client_->cancel(id); }
void HttpService::poll() { client_->poll(); }
std::size_t HttpService::pending() const { return client_->pending(); }

}  // namespace nf::net

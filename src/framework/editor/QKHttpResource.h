#pragma once
// The developer updater's file fetcher: downloads a base address plus a relative path and stores the file under a
// save folder. Before storing, it hands the path to the save callback, which names the relative save path with
// setSaveUrl; a save path that would leave the folder is refused.
#include <filesystem>
#include <functional>
#include <string>

#include "framework/core/Scope.h"

namespace nf::net {
class HttpService;
}

namespace nf::editor {

class QKHttpResource {
public:
    static constexpr int QK_SVN_UPDATE_OK = 0, QK_SVN_UPDATE_FAILED = 1, QK_SVN_UPDATE_NOSPACE = 2;
    /// (success, result code, message)
    using Done = std::function<void(bool, int, const std::string&)>;

    explicit QKHttpResource(net::HttpService& http) : http_(http) {}

    void setPreUpdateUrl(std::string base) { base_ = std::move(base); }
    void setPreSaveUrl(std::filesystem::path folder) { folder_ = std::move(folder); }
    void setSaveCallback(std::function<void(const std::string&)> callback) { onSave_ = std::move(callback); }
    void setSaveUrl(std::string relative) { saveName_ = std::move(relative); }
    /// Fetches base + path; done follows in a later poll of the HTTP service.
    void updateResource(const std::string& path, Done done);

private:
    net::HttpService& http_;
    std::string base_, saveName_;
    std::filesystem::path folder_;
    std::function<void(const std::string&)> onSave_;
    Scope scope_;
};

}  // namespace nf::editor

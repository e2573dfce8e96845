#include "framework/editor/QKHttpResource.h"

#include <optional>
#include <system_error>

#include "framework/net/HttpService.h"
#include "host/Http.h"
#include "host/SafePath.h"

namespace nf::editor {

void QKHttpResource::updateResource(const std::string& path, Done done) {
    saveName_ = path;
    if (onSave_) onSave_(path);
    const std::optional<std::filesystem::path> target = host::pathBelow(folder_, saveName_);
    if (!target || saveName_.empty()) {
        done(false, QK_SVN_UPDATE_FAILED, "refused save path: " + saveName_);
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(target->parent_path(), ignored);
    if (const auto room = std::filesystem::space(target->parent_path(), ignored); !ignored && room.available == 0) {
        done(false, QK_SVN_UPDATE_NOSPACE, "no space left for " + saveName_);
        return;
    }
    // Into a side file first, so that a failed fetch leaves the file the game reads as it was.
    const std::filesystem::path part = target->string() + ".part";
    std::filesystem::remove(part, ignored);
    http_.download(scope_, base_ + path, part.string(), {},
                   [part, target = *target, done = std::move(done)](const host::HttpResponse& reply) {
                       std::error_code error;
                       if (!reply.ok()) {
                           std::filesystem::remove(part, error);
                           done(false, QK_SVN_UPDATE_FAILED, reply.error.empty() ? "failed" : reply.error);
                           return;
                       }
                       std::filesystem::rename(part, target, error);
                       if (error) {
                           std::filesystem::remove(part, error);
                           done(false, QK_SVN_UPDATE_FAILED, "cannot store " + target.string());
                           return;
                       }
                       done(true, QK_SVN_UPDATE_OK, "");
                   });
}

}  // namespace nf::editor

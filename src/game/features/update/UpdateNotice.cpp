/*
 * Fills the popup's title and content labels, ignoring one the layout lacks, and hands the
 * button's click to the stored handler.
 */
#include "game/features/update/UpdateNotice.h"

#include "game/common/AlertManager.h"
#include "widgets/QKLabel.h"

namespace nf::update {
namespace {
ScreenRegistration<UpdateNotice> updateNoticeRegistration{std::string(UpdateNotice::kPath)};
}

UpdateNotice::UpdateNotice() : BaseLayer(std::string(kLayout)) { setClassName("UpdateNotice"); }

void UpdateNotice::registerEvents() {
    onClick("btn_comfirm", [this] {
        // Data and handler are copied first so that nothing is read from the popup once close()
        // has run.
        const std::any payload = data();
        auto handler = handler_;
        the<AlertManager>().close();
        if (handler) handler(payload);
    });
}

void UpdateNotice::setTitle(const std::string& text) {
    if (auto* label = findOptional<QKLabel>("txt_title")) label->setText(text);
}

void UpdateNotice::setcontent(const std::string& text) {
    if (auto* label = findOptional<QKLabel>("txt_content")) label->setText(text);
}

}  // namespace nf::update

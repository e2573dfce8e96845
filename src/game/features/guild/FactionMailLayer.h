#pragma once
// A mail from the guild's leader or a deputy to every member: a title and a content, each held to its limit in bytes
// as it is typed. What is typed lives in the guild's draft, so a mail closed unsent is there when the popup opens
// again; the draft goes once the mail is sent.
#include "game/common/BaseLayer.h"

namespace nf {
class QKLabel;
class QKTextField;
}  // namespace nf

namespace nf::guild {

class FactionMailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.FactionMailLayer";
    static constexpr std::string_view kLayout = "guild/FactionMail";
    static constexpr int kTitleBytes = 40, kContentBytes = 400;
    /// A guild mail costs this much sycee.
    static constexpr int kMailPrice = 10;

    FactionMailLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Sends the draft, or says what is missing (post, sycee, title, content, in that order).
    void send();

private:
    struct Part {
        QKTextField* field = nullptr;
        QKLabel* shown = nullptr;
        QKWidget* placeholder = nullptr;
        int limit = 0;
        bool title = true;
    };
    void bindPart(Part& part);
    void keep(Part& part, bool filter);
    void showDraft();

    Part title_, content_;
};

}  // namespace nf::guild

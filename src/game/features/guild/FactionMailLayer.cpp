/*
 * Lets a guild officer write a mail with a title and a content, and keeps the draft in
 * FactionManager rather than in the screen. Each edit runs through keep(), which limits the text,
 * stores it and calls showDraft() to switch between text and placeholder. send() reads only the
 * stored draft, never the input fields.
 */
#include "game/features/guild/FactionMailLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/TypedText.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"
#include "widgets/ZQEvent.h"

namespace nf::guild {
namespace {

const ScreenRegistration<FactionMailLayer> factionMailLayerRegistration{std::string(FactionMailLayer::kPath)};

}  // namespace

FactionMailLayer::FactionMailLayer() : BaseLayer(std::string(kLayout)) { setClassName("FactionMailLayer"); }

void FactionMailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    title_ = {find<QKTextField>("playernameInput1"), find<QKLabel>("txt_contect1"), find("txt_contect11"), kTitleBytes,
              true};
    content_ = {find<QKTextField>("playernameInput2"), find<QKLabel>("txt_contect2"), find("txt_contect21"),
                kContentBytes, false};
    for (Part* part : {&title_, &content_}) {
        part->field->setCursorEnabled(true);
        part->field->setMaxLengthEnabled(true);
        part->field->setMaxLength(part->limit);
        // Clears the layout's own text, since showDraft() writes to the label only when a draft is
        // stored.
        part->shown->setText("");
    }
    showDraft();
}

void FactionMailLayer::registerEvents() {
    bindPart(title_);
    bindPart(content_);
    onClick("btn_send", [this] { send(); });
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

// The listeners hold a reference to the part, so it has to be a member such as title_ or content_,
// not a local.
void FactionMailLayer::bindPart(Part& part) {
    // The field starts from the text as stored; each change is held to the limit and stored at once.
    part.field->addZQListener(QKTEXTFIELD_ATTACH, [this, &part] {
        part.field->setText(part.shown->getText());
        keep(part, false);
    });
    part.field->addZQListener(QKTEXTFIELD_TEXTCHANGE, [this, &part] { keep(part, false); });
    part.field->addZQListener(QKTEXTFIELD_DETACH, [this, &part] { keep(part, true); });
}

// The printByte() filter runs only when the field is left; while typing, the text is just cut to
// the byte limit.
void FactionMailLayer::keep(Part& part, bool filter) {
    std::string text = kit::cutText(part.field->getText(), part.limit);
    if (filter) text = kit::printByte(text);
    if (text != part.field->getText()) part.field->setText(text);
    part.shown->setText(text);
    // Empty text is stored as no value, which brings the placeholder back and makes send() refuse
    // the mail.
    std::optional<std::string> stored;
    if (!text.empty()) stored = text;
    auto& guild = the<FactionManager>();
    part.title ? guild.setFactionMailTips(stored) : guild.setFactionMailContent(stored);
    showDraft();
}

void FactionMailLayer::showDraft() {
    const auto& draft = the<FactionManager>().getFactionMailInfo();
    for (auto [part, text] : {std::pair{&title_, &draft.tips}, std::pair{&content_, &draft.content}}) {
        part->placeholder->setVisible(!*text);
        part->shown->setVisible(text->has_value());
        if (*text) part->shown->setText(**text);
    }
}

// The checks run in order of rank, price, title and content, and the first that fails shows its
// toast and ends the call. A balance equal to kMailPrice is enough.
void FactionMailLayer::send() {
    auto& guild = the<FactionManager>();
    const auto& draft = guild.getFactionMailInfo();
    if (guild.getPostInFaction() == FactionManager::Member) return (void)toastMessage(data::text("common_no_power"));
    if (the<model::MainPlayer>().getSycee() < kMailPrice) return (void)toastMessage(data::text("factionMail_noSycee"));
    if (!draft.tips) return (void)toastMessage(data::text("factionMail_noTips"));
    if (!draft.content) return (void)toastMessage(data::text("factionMail_noContent"));
    guild.requestFactionMail();
}

}  // namespace nf::guild

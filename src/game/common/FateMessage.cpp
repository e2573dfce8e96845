/*
 * Announces bond titles as toasts, either merged or in sequence. The first title of a merged batch
 * starts a short timer and later ones join the pending list until it fires; a batch given as a
 * list skips that list and gets one timer per title. Both ways end in showFateToast, which fits
 * the background to the text before the toast begins. The timers share the scope of a service held
 * by the game.
 */
#include "game/common/FateMessage.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "framework/core/StringUtils.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
constexpr float kTextSize = 28;
constexpr double kMergeDelayMs = 1;  // timers run between updates: what one update announces shares a toast
constexpr double kBatchStepMs = 400;
constexpr std::string_view kJoin = "、";

/// The titles waiting for the next update, held by the game (a restart forgets them).
struct FateNotices final : Service {
    std::vector<std::string> pending;
    std::optional<int> showType;
    Scope scope;
};

FateNotices& notices() {
    Game& game = Game::current();
    return game.find<FateNotices>() ? game.get<FateNotices>() : game.emplace<FateNotices>();
}

std::string joined(const std::vector<std::string>& titles) {
    std::string text;
    // The separator goes in only once there is text, so "A" and "B" give "A、B" with none at the
    // ends.
    for (const auto& title : titles) text += (text.empty() ? "" : std::string(kJoin)) + title;
    return text;
}

bool contains(const std::vector<std::string>& titles, const std::string& title) {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}
}  // namespace

FateMessage::FateMessage(int showType) : ToastMessage(std::string(kLayout), showType) {
    setClassName("FateMessage");
    setToastName("FateMessage");
}

FateMessage* showFateToast(const std::string& text, int showType) {
    auto toast = makeLayer<FateMessage>(showType);
    toast->setPosition(ToastMessage::defaultPosition());
    auto* label = toast->find<QKLabel>("text");
    label->setText(text);
    label->setFontSize(kTextSize);
    auto* bg = toast->find("bg");
    Size size = bg->getSize();
    // The width follows the count of UTF-8 characters, not bytes, so a Chinese title is not
    // measured three times too wide.
    size.width = toastWidth(size.width, text::utf8len(text));
    bg->setSize(size);
    // Rests the background's lower edge on y = 0 whatever its anchor: height 60 with anchor 0.5
    // gives y = 30.
    bg->setPositionY(size.height * bg->getAnchorPoint().y);
    label->setPosition({size.width / 2, size.height / 2});
    // The title stands at the text's left edge.
    auto* title = toast->find("text_title");
    // The label's width is read only now, since text and font size both change it.
    title->setPosition({label->getPositionX() - label->getSize().width / 2, size.height / 2});
    // Centred on the toast's position.
    auto* root = toast->ui();
    root->setSize(size);
    root->setPosition({-size.width / 2, -size.height / 2});
    toast->beginToast();
    return toast.get();
}

void fateMessage(const std::string& title, std::optional<int> showType) {
    FateNotices& state = notices();
    // An empty list means that no merge timer is waiting, so this title has to start one.
    if (state.pending.empty()) {
        state.pending.push_back(title);
        // The first title's type decides for the whole toast; types passed with later titles are
        // ignored.
        state.showType = showType;
        the<Director>().addTimer(
            state.scope, kMergeDelayMs, 1,
            [](double) {
                FateNotices& now = notices();
                const std::string text = joined(now.pending);
                const int type = now.showType.value_or(ToastMessage::TYPE_MOVE_TO_UP);
                // Cleared before the toast is built, so that the next title starts a new batch and
                // timer.
                now.pending.clear();
                showFateToast(text, type);
            },
            nullptr);
        return;
    }
    // Whole titles are compared: a title inside a longer one is still its own bond.
    if (!contains(state.pending, title)) state.pending.push_back(title);
}

void fateMessageDelay(const std::vector<std::string>& titles) {
    std::vector<std::string> shown;
    for (const auto& title : titles)
        if (!contains(shown, title)) shown.push_back(title);
    // Duplicates are gone by now and leave no gap in the timing: A, B, A shows A after 400 ms and
    // B after 800 ms.
    FateNotices& state = notices();
    for (std::size_t i = 0; i < shown.size(); ++i)
        the<Director>().addTimer(
            state.scope, kBatchStepMs * static_cast<double>(i + 1), 1,
            [title = shown[i]](double) { showFateToast(title); }, nullptr);
}

}  // namespace nf

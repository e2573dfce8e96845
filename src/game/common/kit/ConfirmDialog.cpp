/*
 * Asks for confirmation unless an earlier ticked answer silences the question. ask() checks the
 * Remind first, and otherwise opens the tip dialog with handlers that each hold a copy of it, so
 * the answer goes back to the same key or flag. DayRemind stands apart from ask(): its caller
 * reads it, tests it and hands it the answer.
 */
#include "game/common/kit/ConfirmDialog.h"

#include <charconv>

#include "framework/core/LocalStore.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"

namespace nf::kit {

Remind Remind::stored(std::string key) {
    Remind remind;
    remind.key_ = std::move(key);
    return remind;
}

Remind Remind::session(bool& flag) {
    Remind remind;
    remind.flag_ = &flag;
    return remind;
}

bool Remind::silenced() const {
    if (flag_) return *flag_;
    auto* store = Game::current().find<LocalStore>();
    return store && store->getBool(key_);
}

void Remind::answered(bool ticked) const {
    if (flag_) {
        *flag_ = ticked;
        return;
    }
    auto* store = Game::current().find<LocalStore>();
    // Unticked answers write nothing, so a stored true is not taken back here, whereas a session
    // flag takes either state.
    if (!store || !ticked) return;
    store->setBool(key_, true);
    store->flush();
}

DayRemind DayRemind::read(std::string key, double now) {
    DayRemind remind;
    auto* store = Game::current().find<LocalStore>();
    const std::string text = store ? store->getString(key) : std::string();
    std::int64_t stored = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // The whole text must be a number: an empty text, "17x" or an overflowing value counts as 0,
    // as if never ticked.
    remind.stored_ = error == std::errc{} && end == text.data() + text.size() ? stored : 0;
    data::DateRecord today = data::GetCorrectDateRecord(now);
    // A tick at 09:00 lies after this moment and silences the rest of the day; the next day's
    // start lies after the tick, so the question returns.
    today.hour = 0, today.min = 0, today.sec = 1;
    remind.dayStart_ = data::GetCorrectTime(today);
    remind.key_ = std::move(key);
    return remind;
}

void DayRemind::answered(bool ticked, double now) {
    if (!ticked) return;
    // Updating the member too silences this object at once, without another read.
    stored_ = static_cast<std::int64_t>(now);
    if (auto* store = Game::current().find<LocalStore>()) {
        store->setString(key_, std::to_string(stored_));
        store->flush();
    }
}

OperateSureTip* ConfirmDialog::ask(const Remind& remind, SureOptions options, std::function<void()> onOk,
                                   std::function<void()> onCancel) {
    if (remind.silenced()) {
        if (onOk) onOk();
        return nullptr;
    }
    auto ok = [remind, onOk](const std::any&, bool ticked) {
        remind.answered(ticked);
        if (onOk) onOk();
    };
    // The cancel handler needs a reference to the dialog, which exists only after opening, so both
    // handlers are set again below.
    auto& dialog = OperateSureTip::open(ok, nullptr, std::move(options));
    // The cancel closes the dialog itself, then remembers the box and runs the opener's handler.
    auto cancel = [remind, onCancel, target = engine::NodeRef(dialog.shared())](const std::any&, bool ticked) {
        if (auto layer = target.lock<BaseLayer>()) the<AlertManager>().closeGivenOrTop(layer.get());
        remind.answered(ticked);
        if (onCancel) onCancel();
    };
    dialog.setBtnHandle(std::move(ok), std::move(cancel));
    return &dialog;
}

}  // namespace nf::kit

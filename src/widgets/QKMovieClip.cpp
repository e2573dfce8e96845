#include "widgets/QKMovieClip.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

// --- movie clip --------------------------------------------------------------------------------------------

QKMovieClip::QKMovieClip() { setClassName("QKMovieClip"); }

std::shared_ptr<QKMovieClip> QKMovieClip::create(std::string_view file) {
    auto clip = create();
    if (!clip->setMovieClipFile(file)) return nullptr;
    return clip;
}

bool QKMovieClip::setMovieClipFile(std::string_view file) {
    auto* host = WidgetHost::current();
    if (!host || !host->movieClips) return false;
    auto data = host->movieClips(file);
    if (!data) return false;
    file_ = std::string(file);
    setData(*data);
    return true;
}

void QKMovieClip::setData(MovieClipData data) {
    data_ = std::move(data);
    fps_ = data_.fps > 0 ? data_.fps : fps_;
    playing_ = false;
    if (!data_.order.empty()) {
        movement_ = data_.order.front();
        show(0);
    }
}

std::string QKMovieClip::getMovementNameStrings() const {
    std::string out;
    for (const auto& name : data_.order) out += (out.empty() ? "" : ";") + name;
    return out;
}

void QKMovieClip::play(std::string_view movement, int repeat, float delay, int startFrame, int endFrame) {
    const auto it = data_.movements.find(std::string(movement));
    if (it == data_.movements.end() || it->second.empty()) {
        WidgetHost::reportError("QKMovieClip '" + file_ + "': no movement " + std::string(movement));
        return;
    }
    const int last = static_cast<int>(it->second.size()) - 1;
    movement_ = it->first;
    repeat_ = repeat;
    delay_ = delay;
    start_ = std::clamp(startFrame, 0, last);
    end_ = endFrame < 0 ? last : std::clamp(endFrame, start_, last);
    played_ = 0;
    time_ = -delay;
    playing_ = true;
    show(start_);
    setUpdateEnabled(true);
}

void QKMovieClip::play() {
    if (data_.order.empty()) {
        WidgetHost::reportError("QKMovieClip '" + file_ + "': no movements");
        return;
    }
    play(data_.order.front());
}

Size QKMovieClip::getMovieSize() const {
    if (data_.order.empty()) return {};
    const auto it = data_.movements.find(data_.order.front());
    if (it == data_.movements.end() || it->second.empty()) return {};
    return WidgetHost::pictureSize(it->second.front()).value_or(Size{});
}

void QKMovieClip::stop() {
    playing_ = false;
    setUpdateEnabled(false);
}

void QKMovieClip::show(int frame) {
    frame_ = frame;
    const auto it = data_.movements.find(movement_);
    if (it == data_.movements.end() || frame < 0 || frame >= static_cast<int>(it->second.size())) return;
    const std::string& picture = it->second[frame];
    if (!sprite_) {
        sprite_ = engine::Sprite::create(picture);
        addRenderer(sprite_, look::kBackZ);
    } else if (sprite_->getPictureName() != picture) {
        sprite_->setSpriteFrame(picture);
    }
    look::shade(*sprite_, *this);
    if (getContentSize() == Size{}) setContentSize(sprite_->getContentSize());
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void QKMovieClip::update(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ < 0) return;
    const int span = end_ - start_ + 1;
    const int step = static_cast<int>(time_ * fps_);
    const int round = step / span;
    if (repeat_ >= 0 && round >= std::max(1, repeat_)) {
        show(end_);
        playing_ = false;
        auto self = shared();
        fire(QKMOVIECLIP_COMPLETE, *this);
        return;
    }
    played_ = round;
    show(start_ + step % span);
}

void QKMovieClip::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKMovieClip&>(source);
    file_ = s.file_;
    setData(s.data_);
    fps_ = s.fps_;
}

}  // namespace nf

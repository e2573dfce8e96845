/*
 * Helpers for beast fields, most of them plain calculations without state: paths, spots,
 * durations, drawing order and time texts. The rest act on the scene or the sound. dressBeast puts
 * the animated armature on a figure under a fixed name, and faceTowards later finds it by that
 * name to mirror it, so a figure must be dressed before it can turn.
 */
#include "game/features/new_year_beast/BeastField.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/AudioPlayer.h"
#include "engine/Node.h"
#include "framework/core/Random.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"

namespace nf::new_year_beast {
namespace {

constexpr const char* kBeastEffect = "effect/NianShou.xml";
constexpr const char* kShadow = "ui_new/fight/shadow.png";
constexpr float kArmatureScale = 0.9f, kShadowScale = 1.4f;
constexpr Vec2 kArmatureAt{100, 50}, kShadowAt{100, 26};

struct Clock {
    int hour, min, sec;
};
Clock clockOf(double t) {
    const auto d = data::GetCorrectDateRecord(t);
    return {d.hour.value_or(0), d.min.value_or(0), d.sec.value_or(0)};
}

}  // namespace

std::vector<Vec2> hopPath(Vec2 p, Vec2 t) {
    // The added 100 makes the path peak 100 above the higher of its two ends, even when both are
    // level.
    const float dx = std::abs(p.x - t.x), dy = 100 + std::abs(p.y - t.y);
    const float step = t.x >= p.x ? dx / 4 : -dx / 4;
    const bool above = p.y > t.y;
    // From (0,0) to (40,20) the step is 10 and dy 120, so the rises are 90, 30 and -25: the hops
    // end at (10,90), (20,120), (30,95) and (40,20).
    const float rises[3] = {above ? 75.f : dy * 3 / 4, above ? 25.f : dy / 4, above ? -(dy * 3 / 4) : -25.f};
    std::vector<Vec2> hops;
    Vec2 at = p;
    for (float rise : rises) {
        at = {at.x + step, at.y + rise};
        hops.push_back(at);
    }
    hops.push_back(t);
    return hops;
}

Vec2 randomSpot(const SpotArea& area, Random& random) {
    // The draw starts at 1, so the left and bottom edges themselves never come up: the walk area
    // gives x from -399 to 480 and y from -199 to 100.
    return {float(area.left + random.range(1, area.width)), float(area.bottom + random.range(1, area.height))};
}

double legSeconds(Vec2 from, Vec2 to, float speed) {
    // A speed of zero or less gives a duration of 0 instead of a division by zero. At speed 90, a
    // leg from (0,0) to (54,72) takes one second.
    return speed > 0 ? double(std::hypot(to.x - from.x, to.y - from.y)) / double(speed) : 0;
}

// Height 100.5 gives 9900 and -199.5 gives 10200, so the lower figure is drawn in front.
int zOrderAt(double y) { return 10000 - int(std::floor(y)); }

std::string periodText(std::int64_t begin, std::int64_t end, char separator) {
    const auto b = data::GetCorrectDateRecord(double(begin)), e = data::GetCorrectDateRecord(double(end));
    const std::string dates =
        data::stringUtils::format(data::text("Nainshou_OpenTime"), b.month, b.day, e.month, e.day).value_or("");
    return dates + fmt::format("{:02}:{:02}{}{:02}:{:02}", b.hour.value_or(0), b.min.value_or(0), separator,
                               e.hour.value_or(0), e.min.value_or(0));
}

std::int64_t secondsLeftToday(std::int64_t end, double now) {
    const Clock e = clockOf(double(end)), n = clockOf(now);
    // Only clock times are compared and the end's date plays no part. An end at 21:45:00 gives 270
    // at 21:40:30 and -900 at 22:00:00.
    return std::int64_t(e.hour * data::kSecondsPerHour + e.min * 60 + e.sec) -
           (n.hour * data::kSecondsPerHour + n.min * 60 + n.sec);
}

std::string shortTime(double seconds) {
    // Negative time is held at zero and fractions are dropped, so 125.9 reads "02:05".
    const auto s = seconds > 0 ? std::int64_t(std::floor(seconds)) : 0;
    return fmt::format("{:02}:{:02}", s % data::kSecondsPerHour / 60, s % 60);
}

QKWidget* dressBeast(QKWidget& figure) {
    figure.setScale(1.3f);
    figure.setAnchorPoint({0.5f, 0.5f});
    figure.setTouchEnabled(false);
    if (auto* role = figure.getChildByName("img_role")) role->setVisible(false);
    auto shadow = QKImage::create(kShadow);
    shadow->setScale(kShadowScale);
    shadow->setPosition(kShadowAt);
    figure.addChild(shadow);
    // The effect file is loaded first, because the armature is then created by name from what it
    // holds.
    QKResourceHelper::instance().addArmatureFromJsonFile(kBeastEffect);
    auto armature = QKArmature::create("NianShou_anim");
    // Without the armature the figure keeps its shadow and its hidden role image, and faceTowards
    // does nothing on it.
    if (!armature) return nullptr;
    armature->setName(kBeastArmature);
    armature->setScale(kArmatureScale);
    armature->setPosition(kArmatureAt);
    armature->playByIndex(0, -1, -1, 1);
    figure.addChild(armature);
    // The caller gets a plain pointer without ownership, good only as long as the armature itself
    // lives.
    return armature.get();
}

void faceTowards(engine::Node& figure, Vec2 from, Vec2 to) {
    // The figure's plate and bar stand centred over it and read the same either way: only the beast turns.
    auto* beast = figure.getChildByName(kBeastArmature);
    if (!beast) return;
    // The size is taken without its sign and the sign set afresh, so repeated calls never flip the
    // beast back. A target straight above or below leaves it unmirrored.
    const float scale = std::abs(beast->getScaleX());
    beast->setScaleX(to.x > from.x ? -scale : scale);
}

void playBeastMusic() {
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->stopMusic();
        audio->playMusic("sound/bgmusic/BeastBGM.mp3", true);
    }
}

void playTownMusic() {
    if (auto* audio = engine::AudioPlayer::current()) {
        audio->stopMusic();
        audio->playMusic("sound/bgmusic/home.mp3", true);
    }
}

}  // namespace nf::new_year_beast

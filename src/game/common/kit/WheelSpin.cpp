/*
 * Turns a wheel node tick by tick until it rests on a chosen angle. A timer calls State::tick,
 * which advances the WheelSpin and copies its rotation to the node; once step() returns false,
 * land() ends the spin, sets the exact target and runs the handler. The braking path is planned
 * once, from the angle the run-up reached.
 */
#include "game/common/kit/WheelSpin.h"

#include <cmath>
#include <utility>

#include "framework/core/Director.h"
#include "game/common/BaseLayer.h"
#include "widgets/QKWidget.h"

namespace nf::kit {

WheelSpin::WheelSpin(double rotation, double target) : rotation_(rotation), target_(target) {}

double WheelSpin::floorMod(double x, double m) { return x - m * std::floor(x / m); }

// Floors to whole tenths, below zero too: -30.06 becomes -301 tenths, wraps to 3299 and gives
// 329.9.
double WheelSpin::normalized(double rotation) { return floorMod(std::floor(rotation * 10), 3600) * 0.1; }

void WheelSpin::skip() {
    rotation_ = target_;
    stage_ = Stage::Done;
}

bool WheelSpin::step() {
    switch (stage_) {
        case Stage::RunUp:
            // The budget goes 40, 22, 4, -14: three ticks of 18 degrees.
            if (budget_ > 0) {
                rotation_ = normalized(rotation_ + kTopSpeed);
                budget_ -= kTopSpeed;
                return true;
            }
            stage_ = Stage::Setup;
            [[fallthrough]];
        case Stage::Setup: {
            // The braking distance leaves at least 180 degrees to the destination, plus one and a half turns.
            const double from = normalized(rotation_);
            double d = floorMod(target_ - from + 360, 360);
            if (d < 180) d += 360;
            const double distance = d + 540;
            decel_ = (kTopSpeed * kTopSpeed - kLowSpeed * kLowSpeed) / (2 * distance);
            speed_ = kTopSpeed;
            // 540 and 180 make two whole turns, so the path ends on the target: from 100 to 190, d
            // is 90, raised to 450, and 1170 degrees lead to 1270, the same angle as 190.
            remaining_ = distance + 180;
            rotation_ = from;
            stage_ = Stage::Braking;
            return true;
        }
        case Stage::Braking: {
            if (remaining_ <= 0) {
                rotation_ = target_;
                stage_ = Stage::Settle;
                return true;
            }
            // The tick's mean speed, halfway between its speed before and after braking.
            double step = speed_ - decel_ / 2;
            speed_ -= decel_;
            // Runs once, on the tick that would fall below the low speed: it stops exactly at that
            // speed instead, and the braking is worked out anew to reach zero over what remains.
            if (firstStage_ && speed_ < kLowSpeed) {
                speed_ += decel_;
                step = speed_ - (speed_ - kLowSpeed) / 2;
                firstStage_ = false;
                decel_ = (kLowSpeed * kLowSpeed - 0) / (2 * remaining_);
                speed_ = kLowSpeed;
            }
            if (speed_ < decel_) {
                // Zero makes the next tick snap to the target, which absorbs the rounding left
                // over.
                remaining_ = 0;
                speed_ += decel_;
                step = speed_ / 2;
                speed_ = 0;
            } else {
                remaining_ -= step;
            }
            rotation_ += step;
            return true;
        }
        case Stage::Settle:
            skip();
            return false;
        case Stage::Done:
            return false;
    }
    return false;
}

// --- the spinner --------------------------------------------------------------------------------------------------

WheelSpinner::WheelSpinner(BaseLayer& owner, QKWidget& wheel, double tickMs)
    : state_(std::make_shared<State>(State{&owner, &wheel, tickMs, std::nullopt, std::nullopt, nullptr})) {}

void WheelSpinner::start(double target, std::function<void()> landed) {
    if (!state_) return;
    // Drops a spin under way without calling its handler.
    state_->stop();
    state_->spin.emplace(state_->wheel->getRotation(), target);
    state_->landed = std::move(landed);
    state_->timer = state_->owner->addTimer(state_->tickMs, Timers::kForever, nullptr,
                                            [state = std::weak_ptr<State>(state_)](double) {
                                                // The weak reference lets a tick that outlives the
                                                // spinner do nothing.
                                                if (auto s = state.lock()) s->tick();
                                            });
}

void WheelSpinner::land() {
    if (state_) state_->land();
}

void WheelSpinner::stop() {
    if (state_) state_->stop();
}

void WheelSpinner::State::tick() {
    if (!spin || !spin->step()) return land();
    wheel->setRotation(float(spin->rotation()));
}

void WheelSpinner::State::land() {
    if (!spin) return;
    const double target = spin->target();
    stop();
    wheel->stopAllActions();
    wheel->setRotation(float(target));
    // The handler is emptied before it runs, so it is called once and may itself start a new spin.
    if (auto then = std::exchange(landed, nullptr)) then();
}

void WheelSpinner::State::stop() {
    if (timer) the<Director>().removeTimer(*timer);
    timer.reset();
    spin.reset();
}

}  // namespace nf::kit

/*
 * Fills a notice about one beast from the record it is handed: the record's flag picks the text
 * and hides some widgets, and what is still visible decides whether the head and the countdown are
 * filled in. setInfo shares the record with its holder and keeps a looked-up icon path in it. The
 * timer it starts ends in tick or in removeEvents, whichever comes first.
 */
#include "game/features/new_year_beast/NianShouTanChuLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/new_year_beast/BeastField.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::new_year_beast {
namespace {

const ScreenRegistration<NianShouTanChuLayer> nianShouTanChuLayerRegistration{std::string(NianShouTanChuLayer::kPath)};

std::string format(std::string_view key, const std::string& name) {
    return data::stringUtils::format(data::text(key), name).value_or("");
}

}  // namespace

NianShouTanChuLayer::NianShouTanChuLayer() : BaseLayer(std::string(kLayout)) { setClassName("NianShouTanChuLayer"); }

void NianShouTanChuLayer::initUI(const WidgetPtr& ui) { BaseLayer::initUI(ui); }

void NianShouTanChuLayer::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
}

void NianShouTanChuLayer::removeEvents() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    // Worked out before stage_ is cleared: a second call finds 0 and asks for no further redraw,
    // nor does a notice that never received a beast.
    const bool redraw = stage_ != NianShouManager::BeastStage_2 && stage_ != 0;
    stage_ = 0;
    BaseLayer::removeEvents();
    // The field draws itself again from the last push, unless this told of an away beast.
    if (redraw && Game::exists())
        if (auto* beasts = Game::current().find<NianShouManager>()) beasts->refreshNianShouMainLayer();
}

void NianShouTanChuLayer::setInfo(const BeastPtr& beast) {
    beast_ = beast;
    if (!beast) return;
    stage_ = beast->flag.value_or(0);
    const std::string name = beast->showName.value_or("");
    std::string message;
    if (stage_ == NianShouManager::BeastStage_1) {
        message = format("Nainshou_tips1", name);
    } else if (stage_ == NianShouManager::BeastStage_2) {
        find("img_guang")->setVisible(false);
        message = format(beast->round() == 2 ? "Nainshou_tips2" : "Nainshou_tips3", name);
    } else {
        message = data::text("Nainshou_tips4");
        find("role_1")->setVisible(false);
        find("txt_juli")->setVisible(false);
    }
    auto* label = find<QKLabel>("txt_tishi");
    label->setText("");
    kit::createRichtextHB(*label, data::stringUtils::richText3(message));
    // The last branch above hid the head and the clock, so the visibility tests here and below
    // skip both for an escaped beast.
    if (find("role_1")->isVisible()) {
        if (!beast->path) {
            const data::RoleRow* role = data::RoleData().objectByID(beast->showIcon.value_or(0));
            if (role) beast->path = role->getIconPath();
        }
        if (beast->path) find<QKImage>("role_1.role_head")->setTexture(*beast->path);
    }
    if (find("txt_juli")->isVisible()) {
        // refreshTime is in milliseconds, the clock in seconds: 1,000,000 ms gives 1000 + 3600, so
        // at second 1600 there are 3000 left.
        left_ = double(beast->refreshTime()) / 1000 + kStaySeconds - the<model::MainPlayer>().getNowtime();
        find<QKLabel>("txt_num_juli")->setText(data::clockText(left_));
        if (left_ > 0) timer_ = addTimer(1000, Timers::kForever, nullptr, [this](double) { tick(); });
    }
}

void NianShouTanChuLayer::tick() {
    left_ -= 1;
    find<QKLabel>("txt_num_juli")->setText(data::clockText(left_));
    // left_ can hold a fraction of a second, so the end is zero or below, not equality.
    if (left_ > 0) return;
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

}  // namespace nf::new_year_beast

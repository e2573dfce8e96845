/*
 * Turns reward kinds and banner strings into pictures on widgets that the calling screen passes
 * in. refreshIcon settles picture and quality first and then hands them to setPicture and frame,
 * while drawBanner splits its string and uses setPicture for both layers. No state is kept between
 * calls.
 */
#include "game/features/hero_duel/HeroDuelIcons.h"

#include <optional>

#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/StringUtil.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::hero_duel {
namespace {

constexpr float kCountScale = 1.2f;
constexpr int kCurrencyQuality = 4, kPrestigeQuality = 5;

// A slot may be an image or a button, and each takes its picture through a different call. A
// widget of another type gets no frame.
void frame(QKWidget& slot, const std::string& picture) {
    if (auto* image = dynamic_cast<QKImage*>(&slot)) image->setTexture(picture);
    if (auto* button = dynamic_cast<QKButton*>(&slot)) button->setTextureNormal(picture);
}

}  // namespace

// dynamic_cast gives null for a null pointer as well as for a widget that is no image, so both are
// passed over silently.
void setPicture(QKWidget* widget, std::string_view path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(std::string(path));
}

bool refreshIcon(QKWidget& slot, QKWidget* icon, QKWidget* count, int kind, int id, long long number) {
    if (count) count->setScale(kCountScale);
    std::string picture;
    int quality = kCurrencyQuality;
    // The kind is a plain number, and one that matches no case ends in the default. Both false
    // returns come before the icon, frame and count text are touched.
    switch (data::EnumDropType(kind)) {
        case data::EnumDropType::GOODS: {
            const auto* item = data::ItemData().objectByID(id);
            if (!item) return false;
            picture = item->GetPath();
            // Goods bring their own quality; the currencies keep the preset one, except prestige.
            quality = item->quality;
            break;
        }
        case data::EnumDropType::ZHUXIN:
            picture = data::GetZhuXinCoinIcon();
            break;
        case data::EnumDropType::COIN:
            picture = data::GetCoinIcon();
            break;
        case data::EnumDropType::WEIWANG:
            picture = data::GetWeiWangCoinIcon();
            quality = kPrestigeQuality;
            break;
        case data::EnumDropType::SYCEE:
            picture = data::GetSyceeIcon();
            break;
        default:
            return false;
    }
    setPicture(icon, picture);
    frame(slot, data::GetColorIconByQuality(quality));
    kit::setLabelText(count, std::to_string(number));
    return true;
}

void drawBanner(QKWidget* background, QKWidget* emblem, const std::string& banner) {
    const auto parts = data::stringToTable(banner, "_");
    // A part that is absent or not a number becomes nullopt instead of 0. For "2_3_5_1" the
    // background gets 2 and 3 and the emblem 5 and 1.
    const auto at = [&](std::size_t i) -> std::optional<int> {
        if (i >= parts.size()) return std::nullopt;
        const auto n = data::toNumber(parts[i]);
        return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
    };
    setPicture(background, guild::FactionManager::getBannerBgPath(at(0), at(1)));
    setPicture(emblem, guild::FactionManager::getBannerIconPath(at(2), at(3)));
}

}  // namespace nf::hero_duel

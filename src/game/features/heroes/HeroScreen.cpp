#include "game/features/heroes/HeroScreen.h"

#include <variant>

#include "game/data/QualityUtil.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

HeroPtr HeroScreen::hero() const {
    auto* heroes = Game::current().find<CardRoleManager>();
    return heroes ? heroes->getRoleByGmid(gmId_) : nullptr;
}

void HeroScreen::addPaging(Content& c) {
    auto* heroes = Game::current().find<CardRoleManager>();
    const HeroPtr shown = hero();
    if (!heroes || !shown || list_.length() < 2) return;
    const int place = list_.indexOf(shown->id);
    if (place < 1) return;
    const auto go = [this, heroes](int at) {
        const int* templateId = list_.objectAt(at);
        if (const HeroPtr h = templateId ? heroes->getRoleById(*templateId) : nullptr) {
            gmId_ = h->gmId;
            refresh();
        }
    };
    const int n = list_.length();
    c.prev = [go, place, n] { go(place == 1 ? n : place - 1); };
    c.next = [go, place, n] { go(place == n ? 1 : place + 1); };
}

std::string attributeText(int type, double value) {
    const auto shown = data::covertToDisplayValue(type, value, false);
    std::string number;
    if (const auto* text = std::get_if<std::string>(&shown))
        number = *text;
    else
        number = std::to_string(static_cast<long long>(std::get<double>(shown)));
    return data::textAt("AttributeTypeStr", type) + " " + number;
}

std::vector<std::string> attributeLines(const std::map<int, double>& attributes, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::string pending;
    for (const auto& [type, value] : attributes) {
        if (value == 0) continue;
        const std::string piece = attributeText(type, value);
        if (pending.empty()) {
            pending = piece;
            continue;
        }
        lines.push_back(pending + "    " + piece);
        pending.clear();
        if (lines.size() == maxLines) return lines;
    }
    if (!pending.empty() && lines.size() < maxLines) lines.push_back(pending);
    return lines;
}

std::string powerChange(long long now, long long after) {
    return phrase(data::text("HeroScreen_power_change"), now, after, after - now);
}

}  // namespace nf::heroes

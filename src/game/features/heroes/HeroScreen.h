#pragma once
// What the hero screens share beyond their frame: the hero they show, looked up again by instance id on every
// redraw (a re-login rebuilds every hero), the list of heroes they page through, and the texts they compose.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/kit/HeroFrame.h"
#include "game/model/CardRoleManager.h"

namespace nf::heroes {

class HeroScreen : public kit::HeroFrame {
public:
    using kit::HeroFrame::HeroFrame;

    /// A hero screen paged to another hero (the screen that paged, the hero now shown): the hero screens beneath it
    /// that page through a list holding that hero follow, so that closing it comes back to the hero last looked at.
    static constexpr Event<const HeroScreen*, model::HeroGmId> HeroPaged{"HeroScreen.HeroPaged"};

    /// The hero shown, by instance id.
    void loadData(model::HeroGmId gmId) { gmId_ = gmId; }
    void loadData(model::HeroGmId gmId, int fightType) {
        gmId_ = gmId;
        fightType_ = fightType;
    }
    /// The template ids the screen pages through.
    void setRoleList(QKArray<int> list) { list_ = std::move(list); }
    model::HeroGmId gmId() const { return gmId_; }
    std::optional<int> fightType() const { return fightType_; }
    const QKArray<int>& roleList() const { return list_; }

protected:
    void registerEvents() override;
    model::HeroPtr hero() const;
    /// Paging to the hero before or after in the list (none when the list holds one hero or fewer).
    void addPaging(Content& c);

    model::HeroGmId gmId_ = 0;
    std::optional<int> fightType_;
    QKArray<int> list_;
};

/// A catalogue text with its placeholders filled (phrase(text("RoleInfo_fates"), 2, 5)); empty when one is missing.
template <class... A>
std::string phrase(const std::string& tmpl, const A&... args);

using kit::attributeLines;
using kit::attributeText;
using kit::powerChange;

}  // namespace nf::heroes

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

template <class... A>
std::string nf::heroes::phrase(const std::string& tmpl, const A&... args) {
    return nf::data::stringUtils::format(tmpl, args...).value_or("");
}

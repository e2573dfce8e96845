#pragma once
// The codex's detail popups of one collectable item, built from its template alone: the face, what a fresh copy of
// it grants, and the button to its drop sources. They are filled once and never refreshed.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::codex {

/// Equipment: the suit popup when its template names a suit, the single piece's otherwise.
void openEquipDetail(int itemId);
/// Heart methods, formation cards and secret keys.
void openItemDetail(int itemId);
/// A sky book, as a fresh level-1 copy of its template.
void openSkyBookDetail(int itemId);
/// The names of the attribute types that a number holds as two-digit groups, most significant first, joined by "、".
std::string getAttrName(long long usable);

/// The number a detail shows for an attribute ("+ " is the caller's): a percentage text or the shortest number.
std::string displayValue(int type, double value);

/// One piece of equipment: its main attribute's base and growth and its base attributes; with a suit, the suit's
/// bonuses by pieces below.
class IllustrationEquipDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandbookEquipDetail";
    static constexpr std::string_view kSuitLayout = "codex/HandbookTaoZhuang";
    static constexpr int kLines = 4, kSuitLines = 4;

    IllustrationEquipDetailLayer(int itemId, bool suit);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void drawSuit(int suitId);
    void drawAttributes();

    int itemId_ = 0;
    bool suit_ = false;
};

/// A sky book: its main attributes, its breakthrough growth and what a fresh level-1 copy grants.
class IllustrationSkyBookDetailLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "codex/HandSkybookDetail";
    static constexpr int kLines = 5;

    explicit IllustrationSkyBookDetailLayer(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    int itemId_ = 0;
};

}  // namespace nf::codex

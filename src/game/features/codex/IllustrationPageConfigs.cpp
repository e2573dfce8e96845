// What each of the seven codex pages lists, how it filters, labels and sorts, and what a touch on an icon opens.
#include "game/common/FeatureCalls.h"
#include "game/data/GameEnums.h"
#include "game/features/codex/IllustrationDetails.h"
#include "game/features/codex/IllustrationLayer.h"
#include "game/features/codex/IllustrationPage.h"
#include "game/features/pets/EudemonManager.h"
#include "game/model/CardRoleManager.h"

namespace nf::codex {
namespace {

constexpr int kXinFaMaxQuality = 5;
constexpr const char* kHeroLayout = "codex/HandbookRoleLayer";
constexpr const char* kItemLayout = "codex/HandbookEquipLayer";
const std::vector<std::string> kItemFilters{"btn_weapon", "btn_clothes", "btn_ring", "btn_sash", "btn_shoes"};

IllustrationManager& codex() { return the<IllustrationManager>(); }

// Builds the title image path for each quality from `from` to `to`, both ends included, so
// labels("zb", 1, 5) yields five entries, from 1 -> ui_new/handbook/zb_1.png to 5 ->
// ui_new/handbook/zb_5.png. It fits only where the number in the image name equals the quality;
// pages that mix images write their map out by hand.
std::map<int, std::string> labels(std::string_view page, int from, int to) {
    std::map<int, std::string> out;
    for (int q = from; q <= to; ++q) out[q] = "ui_new/handbook/" + std::string(page) + "_" + std::to_string(q) + ".png";
    return out;
}

// Takes bare image names and adds the folder and the extension, so callers must pass neither. The
// widget name goes through unchanged.
PageFilter filter(std::string widget, std::string image, std::string selected) {
    return {std::move(widget), "ui_new/handbook/" + std::move(image) + ".png",
            "ui_new/handbook/" + std::move(selected) + ".png"};
}

/// A page with "all" only, over one of the codex manager's lists.
PageConfig single(std::string className, std::function<QualityList()> source, std::map<int, std::string> qualityLabels,
                  std::function<void(const CodexEntry&)> touch) {
    // Sort range, name scale and name font keep the PageConfig defaults here, so a page that needs
    // other values sets them on the returned config.
    PageConfig config;
    config.className = std::move(className);
    config.layout = kItemLayout;
    config.filters = {filter("btn_all", "tj_quanbu", "tj_quanbu1")};
    config.hidden = kItemFilters;
    // The filter value is dropped because "all" is the only button, so the page gets the same list
    // whatever it asks for.
    config.source = [source = std::move(source)](int) { return source(); };
    config.counts = IllustrationManager::CountNumInList;
    config.labels = std::move(qualityLabels);
    config.touch = std::move(touch);
    return config;
}

/// The pet main screen showing a codex pet for the main line-up; the pet manager opens nothing while pets are
/// switched off.
void openPetDetail(const CodexEntry& entry) {
    // The pet screen needs two ids from the entry: the type id goes first and the entry's own id
    // last.
    openFeature<pets::EudemonManager>("pets", [&](auto& p) {
        p.OpemEudemonMainLayer(entry.typeId, static_cast<int>(data::EnumFightStrategyType::StrategyType_PVE), true,
                               entry.id);
    });
}

PageConfig heroes() {
    PageConfig config;
    config.className = "IllustrationRoleLayer";
    config.layout = kHeroLayout;
    // The order of the buttons decides the value handed to the source: btn_all sends 0, btn_attack
    // 1, btn_defense 2, btn_doctor 3 and btn_control 4. Moving a line therefore changes what a
    // button filters, not just where it stands in the list.
    config.filters = {filter("btn_all", "tj_quanbuda", "tj_quanbuda1"), filter("btn_attack", "tj_gongji", "tj_gongji1"),
                      filter("btn_defense", "tj_fangyu", "tj_fangyu1"),
                      filter("btn_doctor", "tj_zhiliao", "tj_zhiliao1"),
                      filter("btn_control", "tj_kpngzhi", "tj_kongzhi1")};
    config.source = [](int outline) { return codex().FilterRoleList(outline); };
    config.counts = IllustrationManager::CountNumInList;
    config.labels = labels("xiake", 1, 6);
    config.heroes = true;
    // isOpenTuJian is set after the openFeature call and outside its callback, so it does not
    // depend on whether the callback ran.
    config.touch = [](const CodexEntry& entry) {
        openFeature<model::CardRoleManager>("heroes", [&](auto& heroes) { heroes.openCodexRole(entry.id); });
        codex().isOpenTuJian = true;
    };
    return config;
}

PageConfig equipment() {
    PageConfig config;
    config.className = "IllustrationEquipLayer";
    config.layout = kItemLayout;
    // These are the same five buttons that single() hides through kItemFilters, plus "all", so
    // `hidden` stays empty here. By position they send 0 for all, 1 weapon, 2 clothes, 3 ring, 4
    // sash and 5 shoes to FilterEquipList.
    config.filters = {filter("btn_all", "tj_quanbu", "tj_quanbu1"),  filter("btn_weapon", "tj_wuqi", "tj_wuqi1"),
                      filter("btn_clothes", "tj_yifu", "tj_yifu1"),  filter("btn_ring", "tj_jiezhi", "tj_jiezhi1"),
                      filter("btn_sash", "tj_yaodai", "tj_yaodai1"), filter("btn_shoes", "tj_xiezi", "tj_xiezi1")};
    config.source = [](int kind) { return codex().FilterEquipList(kind); };
    config.counts = IllustrationManager::CountNumInList;
    config.labels = labels("zb", 1, 6);
    config.touch = [](const CodexEntry& entry) { openEquipDetail(entry.id); };
    return config;
}

}  // namespace

// Builds a new config on each call, so the caller may change or move it freely. The sources ask
// their manager when they are called, not while the config is built.
PageConfig pageConfig(int tab) {
    switch (tab) {
        case IllustrationLayer::ROLE:
            return heroes();
        case IllustrationLayer::EQUIPMENT:
            return equipment();
        case IllustrationLayer::TIANSHU:
            return single(
                "IllustrationSkyBookLayer", [] { return codex().getSkyBookList(); }, labels("tianshu", 1, 5),
                [](const CodexEntry& entry) { openSkyBookDetail(entry.id); });
        case IllustrationLayer::XINFA: {
            // The map is written out because image numbers and qualities differ here: quality 4
            // uses xf_2 and quality 5 borrows a tianshu image.
            auto config = single(
                "IllustrationXinFaLayer", [] { return codex().getXinFaList(); },
                {{3, "ui_new/handbook/xf_3.png"},
                 {4, "ui_new/handbook/xf_2.png"},
                 {5, "ui_new/handbook/tianshu_3.png"}},
                [](const CodexEntry& entry) { openXinFaDetail(entry.id); });
            // The range matches the three labels above, 3 to 5, so no quality is walked that has
            // no title image.
            config.sortFrom = 3;
            config.sortTo = kXinFaMaxQuality;
            config.nameFont = 20;
            return config;
        }
        case IllustrationLayer::ZHENFA:
            // Qualities 1 and 2 borrow the tianshu images and 3 to 5 use zhenfa_1 to zhenfa_3, a
            // mix that labels() cannot produce.
            return single(
                "IllustrationZhenfaLayer", [] { return codex().getZhenfaList(); },
                {{1, "ui_new/handbook/tianshu_1.png"},
                 {2, "ui_new/handbook/tianshu_2.png"},
                 {3, "ui_new/handbook/zhenfa_1.png"},
                 {4, "ui_new/handbook/zhenfa_2.png"},
                 {5, "ui_new/handbook/zhenfa_3.png"}},
                [](const CodexEntry& entry) { openZhenfaDetail(entry.id); });
        case IllustrationLayer::EUDEMON: {
            // This is the one page whose list comes from the pet manager rather than from the
            // codex manager.
            auto config = single(
                "IllustrationEudemonLayer",
                [] {
                    return askFeature<pets::EudemonManager>(QualityList{},
                                                            [](auto& p) { return p.getAllEudemonQualityList(); });
                },
                labels("pet", 1, 5), [](const CodexEntry& entry) { openPetDetail(entry); });
            config.sortTo = 5;
            return config;
        }
        case IllustrationLayer::MIYAO: {
            // The filter value is fixed at 0, as the page has a single button, and the titles
            // reuse the equipment page's zb images.
            auto config = single(
                "IllustrationMiYaoLayer", [] { return codex().FilterMiYaoList(0); }, labels("zb", 1, 5),
                [](const CodexEntry& entry) { openMiYaoDetail(entry.id); });
            config.sortTo = 5;
            config.nameScale = 0.8f;
            return config;
        }
        default:
            // An unknown tab gets a default config whose source, counts and touch are empty
            // functions. Calling an empty std::function throws, so a caller has to test them
            // first.
            return {};
    }
}

}  // namespace nf::codex

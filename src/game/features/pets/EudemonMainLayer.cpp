/*
 * Shows pets as pages of pictures and redraws the details around them for whichever page is
 * current. setData stores the request and orders the pages, then refreshUI rebuilds the page view
 * and redrawPet fills in badges, buttons, attributes, trainer and skills. The pet last drawn is
 * the one the button handlers act on, and they store its id before opening another screen so that
 * the next refresh returns to its page. Display mode replaces the list with one pet built from a
 * template id, and sends the develop and taming buttons to the ways of obtaining it.
 */
#include "game/features/pets/EudemonMainLayer.h"

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/pets/PetViews.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/TPageView.h"

namespace nf::pets {

namespace {
const ScreenRegistration<EudemonMainLayer> eudemonMainLayerRegistration{std::string(EudemonMainLayer::kPath)};
constexpr int kMainEffectZ = 100;
const Vec2 kTrainerPointOffset{-20, -20};

// Without a player in the current game the switch counts as off.
bool tamingSwitchOn() {
    const auto* player = Game::current().find<model::MainPlayer>();
    return player && player->getServerSwitchStatue(data::ServerSwitchType::XunHua);
}
}  // namespace

EudemonMainLayer::EudemonMainLayer() : TopBarScreen(std::string(kLayout)) { setClassName("EudemonMainLayer"); }

void EudemonMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Eudemon, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find("img_peticonbig")->setVisible(false);
    find("bg")->setVisible(true);
    // The attribute rows start hidden and become visible as drawAttributes fills them, so the
    // layout's placeholder texts don't show before a pet is drawn.
    for (int k = 1; k <= kFightRows; ++k) find("img_petinfo.img_attr" + std::to_string(k))->setVisible(false);
    for (int k = 1; k <= kTeamRows; ++k) find("bg_quanduijiacheng.img_teamAttr" + std::to_string(k))->setVisible(false);
    showStars(*find("panel_stars"), "img_starbg", 0, "img_star");
    // The boxes' heights are stored before drawSkills first moves a box. Read later, they could
    // already hold the centred position, and each redraw would shift it further.
    skillY1_ = find("img_skillbg1")->getPositionY();
    skillY2_ = find("img_skillbg2")->getPositionY();
}

void EudemonMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_zuo", [this] {
        // Pages are numbered from 1 here but scrollToPage counts from 0. From page 3, the left
        // button passes 1, which is page 2, and the right button passes 3, which is page 4.
        if (currentPage() > 1) pageView_->scrollToPage(currentPage() - 2);
    });
    onClick("btn_you", [this] {
        if (currentPage() < eudemonList_.length()) pageView_->scrollToPage(currentPage());
    });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("zhanchong"); });
    onClick("btn_yulan", [this] {
        if (!eudemonInfo_) return;
        remember();
        the<EudemonManager>().openPreviewLayer(eudemonInfo_->getEudemonTypeId(), eudemonInfo_->getQuality());
    });
    onClick("btn_tupo", [this] { onTrainingClickHandle(*find("btn_tupo")); });
    onClick("btn_xunhua", [this] { onTamingClickHandle(); });
    onClick("btn_xunlianshi", [this] { onTrainingRoleClickHandle(*find("btn_xunlianshi")); });
    onClick("btn_jnzs", [this] {
        // This button is visible in display mode only, where the list holds a single pet, so the
        // first entry is the one on screen.
        const PetPtr* first = eudemonList_.objectAt(1);
        if (first) the<fight::FightManager>().BeginPetSkillShowFight(int((*first)->getId()), (*first)->getQuality());
    });
    for (int k = 1; k <= kSkillBoxes; ++k) {
        auto* button = find("img_skillbg" + std::to_string(k) + ".btn_skill");
        onClick(*button, [this, k] {
            const auto& skills = eudemonInfo_ ? eudemonInfo_->getSkillList() : std::vector<std::string>{};
            // A pet may have fewer skills than the screen has boxes; a tap on a box without a
            // skill is ignored.
            if (k > int(skills.size())) return;
            remember();
            the<EudemonManager>().openSkillInfo(int(data::toNumber(skills[std::size_t(k - 1)]).value_or(0)));
        });
    }
    listen(EudemonManager::EudemonRole, [this](std::int64_t) {
        // The id is stored first because refreshUI picks its start page from it; otherwise a
        // trainer change on page 4 could throw the player back to the pet the screen was opened
        // with.
        remember();
        // Raised only around this refresh, so drawTrainer plays the effect for a trainer change
        // and not for page turns or a plain show.
        isPlayEffct_ = true;
        refreshUI();
        isPlayEffct_ = false;
    });
}

void EudemonMainLayer::onShow() {
    TopBarScreen::onShow();
    // Every show rebuilds the pages, so changes made on another screen appear on return, at the
    // page of the stored id.
    refreshUI();
}

// Stores what to show and builds the page order, but draws nothing; refreshUI has to follow.
// Without a line-up type the main line-up is used.
void EudemonMainLayer::setData(std::optional<std::int64_t> petId, std::optional<int> lineupType, bool display,
                               std::optional<int> goodsId) {
    eudemonId_ = petId;
    fightType_ = lineupType.value_or(kMainLineup);
    isShowEudemon_ = display;
    eudemonItemId_ = goodsId;
    eudemonList_.clear();
    // In display mode the list stays empty here, since refreshUI builds the single pet itself.
    if (display) return;
    auto& pets = the<EudemonManager>();
    // The pet serving this line-up becomes page 1 and is kept out of the sorted rest, so it
    // appears once. When none serves, the pages are simply all pets in sorted order.
    const std::int64_t serving = pets.getEudemonByFightId(fightType_);
    if (const PetPtr first = pets.getEudemonById(serving)) eudemonList_.push(first);
    PetList others;
    for (const PetPtr& pet : pets.getEudemonList())
        if (pet->getId() != serving) others.push(pet);
    EudemonManager::sortLevelList(others);
    eudemonList_.push(others);
}

// Counts from 1; 0 means the page view has not been created yet.
int EudemonMainLayer::currentPage() const { return pageView_ ? pageView_->_getCurPageIndex() : 0; }

// Makes the pet on screen the one the next refreshUI opens at. Before the first draw there is
// none, and the id given to setData stays.
void EudemonMainLayer::remember() {
    if (eudemonInfo_) eudemonId_ = eudemonInfo_->getId();
}

void EudemonMainLayer::refreshUI() {
    int start = 1;
    if (isShowEudemon_) {
        if (!eudemonId_) return;
        // In display mode the stored id is a template id and serves as both the pet's id and its
        // template. This pet is never added to the manager's list; its quality comes from the
        // codex goods when these are given and found.
        auto pet = std::make_shared<CardEudemon>(*eudemonId_);
        model::EudemonRecord record;
        record.templateId = static_cast<int>(*eudemonId_);
        if (const auto* item = eudemonItemId_ ? data::ItemData().objectByID(*eudemonItemId_) : nullptr)
            record.quality = item->quality;
        pet->setData(record);
        eudemonList_.clear();
        eudemonList_.push(pet);
    } else if (eudemonId_) {
        start = eudemonList_.length();  // the last page when the pet is not among them
        // Without a stored id the view opens at page 1. With one, the matching position wins: the
        // third of five pets gives 3, an unknown id gives 5.
        for (int i = 1; i <= eudemonList_.length(); ++i)
            if ((*eudemonList_.objectAt(i))->getId() == *eudemonId_) start = i;
    }
    // The page view is created once and reused by later refreshes, so its callbacks are set a
    // single time and read the list as it is when they run.
    if (!pageView_) {
        auto* area = find("Panel_pet");
        pageView_ = TPageView::create();
        pageView_->setTouchEnabled(true);
        pageView_->setSize(area->getSize());
        pageView_->setAnchorPoint({0, 0});
        pageView_->setPosition(0, 0);
        pageView_->setBounceEnabled(false);
        pageView_->setAddFunc([this](int page) { return buildPage(page); });
        pageView_->setChangeFunc([this] { redrawPet(); });
        area->addChild(pageView_);
    }
    // Old pages go before the new length and start index are set, so no page built for the earlier
    // list remains. An empty list skips the start index.
    pageView_->_removeAllPages();
    pageView_->setMaxLength(eudemonList_.length());
    if (eudemonList_.length() > 0) pageView_->InitIndex(start);
    // Drawn explicitly, so the details are renewed even when the page number is the same as
    // before.
    redrawPet();
}

// Builds the content of one page, counted from 1. A page outside the list gives null, while a pet
// whose picture can't be created still gets an empty panel, so its page exists and can be scrolled
// past.
engine::NodePtr EudemonMainLayer::buildPage(int page) {
    const PetPtr* at = eudemonList_.objectAt(page);
    if (!at) return nullptr;
    auto* area = find("Panel_pet");
    auto panel = QKPanel::create();
    panel->setSize(area->getSize());
    auto image = QKImage::create((*at)->getBigImagePath());
    if (!image) {
        logWarning("pet page: no picture " + (*at)->getBigImagePath());
        return panel;
    }
    image->setName("img_eudemon");
    auto* marker = find("img_peticonbig");
    image->setSize(marker->getSize());
    // The marker stands for the picture's place: the middle of the page.
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition({area->getSize().width / 2, area->getSize().height / 2});
    panel->addChild(image);
    return panel;
}

void EudemonMainLayer::redrawPet() {
    const int page = currentPage();
    // If the current page has no pet, the details and the current pet stay as they were; an empty
    // list is an ordinary case and isn't logged.
    const PetPtr* at = page >= 1 ? eudemonList_.objectAt(page) : nullptr;
    if (!at) {
        if (eudemonList_.length() > 0) logWarning("pet main screen: no pet on page " + std::to_string(page));
        return;
    }
    // Set before the drawing below, because the click handlers take their pet from here.
    eudemonInfo_ = *at;
    CardEudemon& pet = *eudemonInfo_;
    find<QKImage>("img_zhushuxing")->setTexture(EudemonManager::ImgEudemonType(pet.getFightTypeId()));
    // Qualities count from 1 and the icon list from 0, so quality 3 reads entry 2. The list has
    // five icons, and at() throws for a quality outside 1 to 5.
    find<QKImage>("icon_level")->setTexture(EudemonManager::img_quality.at(std::size_t(pet.getQuality() - 1)));
    find("img_zhan")->setVisible(pet.isHelpFight(fightType_));
    find<QKLabel>("txt_eudemonName")->setText(pet.getName());
    drawButtons(pet);
    drawAttributes(pet);
    drawTrainer(pet);
    showStars(*find("panel_stars"), "img_starbg", pet.getStarLevel(), "img_star");
    drawSkills(pet);
}

void EudemonMainLayer::drawButtons(CardEudemon& pet) {
    const int pages = eudemonList_.length();
    if (pages > 1) {
        // The arrows follow the position: on page 1 of 3 only the right one shows, on page 2 both,
        // on page 3 only the left one.
        find("btn_zuo")->setVisible(currentPage() > 1);
        find("btn_you")->setVisible(currentPage() < pages);
    } else {
        find("btn_zuo")->setVisible(false);
        find("btn_you")->setVisible(false);
    }
    // Once taming has been found open, the flag stays true for the life of this screen, and the
    // level isn't checked again for the grey look.
    tamingOpen_ = tamingOpen_ || EudemonManager::isOpenXunhua();
    auto* taming = find<QKButton>("btn_xunhua");
    taming->setGrayEnabled(!tamingOpen_);
    // The server switch decides whether the button is there at all; the player's level only
    // decides whether it is grey.
    taming->setVisible(tamingSwitchOn());
    auto* develop = find<QKButton>("btn_tupo");
    develop->setTextureNormal(pet.getStarLevel() == EudemonManager::MAX_STAR_LEVEL ? "ui_new/qimengdun/btn_shengpin.png"
                                                                                   : "ui_new/qimengdun/btn_tupo.png");
    if (isShowEudemon_) {
        // Has to come after the choice by star level above, which it overrides in display mode.
        develop->setTextureNormal("ui_new/handbook/tj_huoqutujingbtn.png");
        find("btn_jnzs")->setVisible(true);
    } else {
        find("btn_jnzs")->setVisible(false);
        the<connection::CommonManager>().setRedPoint(develop, the<EudemonManager>().isShowEudemonRedPoint(pet.getId()),
                                                     "btn_tupo", {0, 0});
    }
    find<QKImage>("img_levelbg")->setTexture("ui_new/role/bg-n" + std::to_string(pet.getQuality()) + ".png");
}

void EudemonMainLayer::drawAttributes(CardEudemon& pet) {
    const auto fight = pet.getFightAttribute(fightType_);
    int k = 0;
    // The order of the type list decides which row each attribute lands in, the first type in row
    // 1.
    for (const int type : data::EudemonAttributeTypeList) {
        auto* row = find("img_petinfo.img_attr" + std::to_string(++k));
        dynamic_cast<QKLabel*>(row->findDescendant("txt_name"))->setText(data::AttributeTypeStr(type));
        dynamic_cast<QKLabel*>(row->findDescendant("txt_base"))->setText(displayValue(type, fight.value(type)));
        row->setVisible(true);
    }
    k = 0;
    for (const auto& [type, value] : pet.getTeamAttribute().getAttribute()) {
        if (k == kTeamRows) {
            logInfo("pet main screen: more than five team attributes; the first five are shown");
            break;
        }
        auto* row = find("bg_quanduijiacheng.img_teamAttr" + std::to_string(++k));
        dynamic_cast<QKLabel*>(row->findDescendant("txt_name"))->setText(data::AttributeTypeStr(type));
        dynamic_cast<QKLabel*>(row->findDescendant("txt_base"))->setText(displayValue(type, value));
        row->setVisible(true);
    }
    // Hides rows left over from the pet shown before: with two team attributes, rows 3 to 5
    // disappear.
    for (int i = k + 1; i <= kTeamRows; ++i)
        find("bg_quanduijiacheng.img_teamAttr" + std::to_string(i))->setVisible(false);
}

void EudemonMainLayer::drawTrainer(CardEudemon& pet) {
    auto* slot = find<QKButton>("btn_xunlianshi");
    auto* frame = find<QKButton>("btn_xunlianshi.btn_icon1");
    // The slot is reused for every page, so the warning mark, the red point and the touch state
    // are reset before the cases below set them anew.
    find("btn_xunlianshi.img_gantan")->setVisible(false);
    auto& common = the<connection::CommonManager>();
    common.setRedPoint(frame, false, "btn_icon1", kTrainerPointOffset);
    slot->setTouchEnabled(true);
    if (!pet.isOpenTraining()) {
        // A locked slot stays touchable: its click handler reads this flag and answers with a
        // toast instead of opening the selection.
        trainerOpen_ = false;
        find("btn_xunlianshi.img_suo")->setVisible(true);
        find("btn_xunlianshi.img_jia")->setVisible(false);
        frame->setVisible(false);
        return;
    }
    find("btn_xunlianshi.img_suo")->setVisible(false);
    const model::HeroGmId trainer = pet.getTrainingRoleId();
    // A trainer id whose hero is not found in the hero list is drawn like an empty slot.
    const auto hero = trainer != 0 ? the<model::CardRoleManager>().getRoleByGmid(trainer) : nullptr;
    if (hero) {
        find("btn_xunlianshi.img_jia")->setVisible(false);
        frame->setVisible(true);
        // The frame takes no touches of its own; the click handler is registered on the slot
        // around it.
        frame->setTouchEnabled(false);
        find<QKImage>("btn_xunlianshi.btn_icon1.img_touxiang")->setTexture(hero->getHeadPath());
        frame->setTextureNormal(data::GetColorRoadIconByQualitySmall(hero->quality));
        // A trainer standing in this line-up gives the pet no share of his own.
        find("btn_xunlianshi.img_gantan")->setVisible(EudemonManager::isEudemonRoleIdFight(trainer, fightType_));
        if (isPlayEffct_) kit::EffectPlayer::play(*frame, "effect/assistOpen.xml", {.z = kMainEffectZ, .loop = false});
    } else {
        frame->setVisible(false);
        find("btn_xunlianshi.img_jia")->setVisible(true);
        if (isShowEudemon_) {
            // A displayed pet can't be given a trainer, so the plus sign goes and the slot stops
            // reacting.
            find("btn_xunlianshi.img_jia")->setVisible(false);
            slot->setTouchEnabled(false);
        } else if (pet.isHelpFight(fightType_)) {
            common.setRedPoint(frame, the<EudemonManager>().isShowRedPointOpenTraining(fightType_), "btn_icon1",
                               kTrainerPointOffset);
        }
    }
    trainerOpen_ = true;
}

void EudemonMainLayer::drawSkills(const CardEudemon& pet) {
    const auto& skills = pet.getSkillList();
    auto* first = find("img_skillbg1");
    auto* second = find("img_skillbg2");
    const bool two = skills.size() == 2;
    // Exactly two skills use both stored heights. Otherwise the first box moves halfway between
    // them: heights of 100 and 40 put it at 70.
    first->setPositionY(two ? skillY1_ : (skillY1_ + skillY2_) / 2);
    second->setVisible(two);
    for (int k = 1; k <= kSkillBoxes && k <= int(skills.size()); ++k) {
        const int id = int(data::toNumber(skills[std::size_t(k - 1)]).value_or(0));
        const data::SkillRow* row = data::db().GetSkillBaseInfo(id);
        if (!row) continue;  // the box keeps what it showed
        auto* box = find("img_skillbg" + std::to_string(k));
        dynamic_cast<QKLabel*>(box->findDescendant("txt_skillname"))->setText(row->name);
        // The hidden kinds 1 and 2 take precedence over the skill's ordinary type, which is named
        // only when neither applies.
        const std::string kind = row->hidden_skill == 1   ? data::text("SkillDetail_reactive_skill")
                                 : row->hidden_skill == 2 ? data::text("SkillDetail_fightBegin_skill")
                                                          : data::SkillTypeStr(row->type);
        dynamic_cast<QKLabel*>(box->findDescendant("txt_zhudong"))->setText(kind);
        dynamic_cast<QKImage*>(box->findDescendant("icon_skill"))->setTexture(row->GetPath());
    }
}

void EudemonMainLayer::onTrainingClickHandle(QKWidget&) {
    if (!eudemonInfo_) return;
    remember();
    if (isShowEudemon_) {
        // The displayed pet need not be owned, so the button lists the ways to get its goods;
        // without known goods nothing opens.
        const auto* item = eudemonItemId_ ? data::ItemData().objectByID(*eudemonItemId_) : nullptr;
        if (item) the<codex::IllustrationManager>().showOutputList(item->show_way);
        return;
    }
    the<EudemonManager>().OpemEudemonTrainingLayer(eudemonInfo_->getId(), EudemonManager::select_type_1, fightType_);
}

void EudemonMainLayer::onTrainingRoleClickHandle(QKWidget&) {
    if (!eudemonInfo_) return;
    remember();
    // Relies on the flag left by the last drawTrainer, so the screen must have been drawn for this
    // pet first.
    if (!trainerOpen_) {
        toastMessage(data::text("Eudemon_not_open"));
        return;
    }
    the<EudemonManager>().openEudemonRoleSelectLayer(eudemonInfo_->getId(), eudemonInfo_->getTrainingRoleId(),
                                                     fightType_);
}

void EudemonMainLayer::onTamingClickHandle() {
    if (!eudemonInfo_) return;
    remember();
    auto* taming = find<QKButton>("btn_xunhua");
    if (!tamingOpen_) taming->setGrayEnabled(true);
    if (!tamingSwitchOn()) {
        toastMessage(data::text("commom_no_open2"));
        return;
    }
    // Asked afresh rather than taken from the stored flag, since the level may have risen after
    // the buttons were drawn. The switch is checked first, so a feature turned off never reports a
    // missing level.
    if (!EudemonManager::isOpenXunhua()) {
        toastMessage(data::stringUtils::format(data::text("common_openlevel_text1"), EudemonManager::tamingOpenLevel())
                         .value_or(""));
        return;
    }
    // Both gates are passed, so the button loses its grey look at once instead of at the next
    // redraw.
    tamingOpen_ = true;
    taming->setGrayEnabled(false);
    if (isShowEudemon_) {
        const auto* item = eudemonItemId_ ? data::ItemData().objectByID(*eudemonItemId_) : nullptr;
        if (item) the<codex::IllustrationManager>().showOutputList(item->show_way);
        return;
    }
    the<EudemonManager>().OpemEudemonXunHuaLayer(eudemonInfo_->getId(), EudemonManager::select_type_2, fightType_);
}

}  // namespace nf::pets

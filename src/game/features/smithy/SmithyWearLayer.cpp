/*
 * Offers the heroes who can take a piece and puts it on the one tapped. open brings the layer up
 * with the piece's id; onShow collects and orders the heroes, and fillRow draws them from heroes_
 * by index. bondsOpenedBy serves both the ordering and the text in a row, so the two agree. The
 * wear button just asks EquipmentManager for the change, and the layer closes when
 * EquipmentChangeEnd arrives.
 */
#include "game/features/smithy/SmithyWearLayer.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/HeroRowTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<SmithyWearLayer> smithyWearLayerRegistration{std::string(SmithyWearLayer::kPath)};
using data::stringUtils::format;
constexpr int kPieceBond = 2;  // a bond's target kind: a piece worn

}  // namespace

// Tells which bonds would open if the hero put on this piece. For a bond with targets A and B,
// piece A opens it when the hero already wears B; with B missing it stays closed and is left out.
std::vector<const data::RoleFateRow*> SmithyWearLayer::bondsOpenedBy(const model::CardRole& hero, int pieceId) {
    std::vector<const data::RoleFateRow*> opened;
    const data::FateTarget piece{kPieceBond, pieceId};
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(hero.id)) {
        const auto& targets = row->gettarget();
        // Passes over bonds that are open already, for which the piece adds nothing, and bonds
        // that do not name the piece. The match needs both kind and id, so another kind of target
        // with the same number does not count.
        if (hero.getFateStatus(row->id) || std::find(targets.begin(), targets.end(), piece) == targets.end()) continue;
        // Every other target is a piece the hero wears already.
        if (std::all_of(targets.begin(), targets.end(), [&](const data::FateTarget& t) {
                // A target of any kind other than kPieceBond fails this test, so a bond that also
                // needs something besides pieces is not reported.
                return t == piece || (t.fateType == kPieceBond && hero.getTargetStatusWithOutRole(t));
            }))
            opened.push_back(row);
    }
    return opened;
}

SmithyWearLayer::SmithyWearLayer(std::int64_t instanceId) : BaseLayer(std::string(kLayout)), id_(instanceId) {
    setClassName("SmithyWearLayer");
    setName("SmithyWearLayer");
}

void SmithyWearLayer::open(std::int64_t instanceId) {
    auto& alerts = the<AlertManager>();
    // The layer is given the id alone and looks the piece up itself when it shows and fills rows.
    alerts.addLayer(makeLayer<SmithyWearLayer>(instanceId), LayerMode::BlockAndGray);
    alerts.show();
}

void SmithyWearLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cell"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 6});
}

void SmithyWearLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // Once the piece is on, the choice is made.
    listen(model::EquipmentManager::EquipmentChangeEnd, [this] { the<AlertManager>().closeGivenOrTop(this); });
}

void SmithyWearLayer::onShow() {
    BaseLayer::onShow();
    // onShow may run more than once for a layer, and without this the heroes would be listed
    // twice.
    heroes_.clear();
    const auto piece = the<model::EquipmentManager>().getEquipByGmid(id_);
    auto& list = the<model::CardRoleManager>();
    // If the piece is not found, no hero is left out and the bond ordering below is skipped.
    for (const auto& hero : list.allHeroes())
        if (!piece || piece->equip.templateId != hero->id) heroes_.push_back(hero);
    // The heroes who fight come first: a piece is nearly always meant for one of them; and among them, and among the
    // others, those it opens a bond on, whom it serves best (the guide's wear step points at the first row).
    if (piece)
        std::stable_partition(heroes_.begin(), heroes_.end(),
                              [&](const auto& hero) { return !bondsOpenedBy(*hero, piece->id).empty(); });
    // The later partition decides first, and being stable it keeps the bond order inside both
    // groups. Take A on the bench, B on the bench with a bond, C fighting, D fighting with a bond:
    // the first pass gives B, D, A, C and this one D, C, B, A. Swapping the two would put benched
    // B ahead of fighting C.
    std::stable_partition(heroes_.begin(), heroes_.end(),
                          [&](const auto& hero) { return list.isRoleUsed(hero->gmId); });
    find("txt_empty")->setVisible(heroes_.empty());
    // Set after the ordering, because row indexes point straight into heroes_.
    rows_.setCount(static_cast<int>(heroes_.size()));
}

void SmithyWearLayer::fillRow(QKWidget& row, int index) {
    // at() throws on an index outside the list, so the row count must match heroes_.
    const auto hero = heroes_.at(static_cast<std::size_t>(index));
    const auto piece = the<model::EquipmentManager>().getEquipByGmid(id_);
    auto child = [&row](const char* name) { return Director::getChildByName(&row, name); };
    if (auto* frame = dynamic_cast<QKImage*>(child("img_quality")))
        frame->setTexture(data::GetColorIconByQuality(hero->quality));
    // The head picture comes from the hero table by template id; without an entry the icon keeps
    // its texture. The inner row is the table's entry and hides the widget of the same name.
    if (auto* icon = dynamic_cast<QKImage*>(child("img_icon")))
        if (const auto* row = data::RoleData().objectByID(hero->id)) icon->setTexture(row->getHeadPath());
    if (auto* name = dynamic_cast<QKLabel*>(child("txt_name"))) name->setText(hero->name);
    // Looks at the slot the piece would go into, so the player sees what would be replaced. With
    // the piece gone the row reads as wearing nothing.
    const auto worn = piece ? hero->getEquipmentByIndex(piece->equipType) : nullptr;
    if (auto* now = dynamic_cast<QKLabel*>(child("txt_worn")))
        now->setText(worn ? format(data::text("smithy_wears_now"), worn->name).value_or("")
                          : data::text("smithy_wears_nothing"));
    // The bonds the piece opens on this hero: what the hero gains beyond the piece's own power.
    if (auto* bond = dynamic_cast<QKLabel*>(child("txt_bond"))) {
        std::string text;
        if (piece)
            for (const data::RoleFateRow* row : bondsOpenedBy(*hero, piece->id))
                text += (text.empty() ? "" : "\n") +
                        format(data::text("smithy_wear_bond"), row->title, row->details).value_or("");
        bond->setText(text);
        // Set both ways, so a row filled again for a hero without bonds hides the label it showed
        // before.
        bond->setVisible(!text.empty());
    }
    // The hero is named by template id and the piece by instance id, the two keys EquipmentChange
    // is called with here.
    if (auto* wear = dynamic_cast<QKWidget*>(child("btn_wear")))
        onClick(*wear, [heroId = hero->id, pieceId = id_] {
            the<model::EquipmentManager>().EquipmentChange(heroId, pieceId);
        });
}

}  // namespace nf::smithy

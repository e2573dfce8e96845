// Readers of the buttons: the button (state pictures, nine-slice, highlight), the text button (a button and then its
// title), the group button (a text button and then its selection look), the button group (a panel and then the
// arrangement of its members) and the check box.
#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"
#include "widgets/QKButton.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKCheckBox.h"

namespace nf::records {

namespace {

using enum LayoutVersion;

/// Either nine-slice switch of the exported and alpha forms is true.
bool nineSliced(const RecordContext& c) {
    // Each spelling is tested on its own, so a false under one does not cancel a true under the
    // other. asBool is reached only for a real boolean: a missing key or the text "True" counts as
    // off.
    for (const char* key : {"scale9Enable", "scale9Enabled"})
        if (const Value& v = at(c, key); v.isBool() && v.asBool()) return true;
    return false;
}

// The nine-slice size is set before widget(), whose exported form then applies the ignoreSize,
// size and sizeType setters. Moving widget() up would turn that order round and could change the
// final size.
Steps buttonExported() {
    return {
        call(&QKWidget::setScale9Enabled, onlyTrue("scale9Enable")),
        call(&QKWidget::setScale9Enabled, onlyTrue("scale9Enabled")),
        call(&QKButton::setTextureNormal, resource("normalData")),
        call(&QKButton::setTexturePressed, resource("pressedData")),
        call(&QKButton::setTextureDisabled, resource("disabledData")),
        with<QKButton>([](RecordContext& c, QKButton& b) {
            // capInsetsX is the gate for the whole step. Without it the other three insets and the
            // nine-slice size are ignored, even when the switch is on.
            if (!nineSliced(c) || !isSet(c, "capInsetsX")) return;
            // An inset that is not set counts as 0, so a record with only capInsetsX 10 and
            // capInsetsWidth 20 gives the origin (10, 0) and the size (20, 0).
            const auto part = [&](const char* key) { return isSet(c, key) ? number(at(c, key)) : 0.f; };
            b.setCapInsets(
                {{part("capInsetsX"), part("capInsetsY")}, {part("capInsetsWidth"), part("capInsetsHeight")}});
            // sizeFrom builds a reader, which is called at once on this record. When it yields no
            // size, setSize is not called and the button keeps the one it has.
            if (auto size = sizeFrom("scale9Width", "scale9Height")(c)) b.setSize(*size);
        }),
        widget(),
        colour(),
        children(),
    };
}

// This form gives the button a single picture, the normal one, and its list has no step for the
// pressed and disabled pictures or for cap insets.
Steps buttonAlpha() {
    return {
        call(&QKButton::setTextureNormal, textOf("texture")),
        call(&QKWidget::setScale9Enabled, onlyTrue("scale9Enable")),
        call(&QKWidget::setScale9Enabled, onlyTrue("scale9Enabled")),
        with<QKButton>([](RecordContext& c, QKButton& b) {
            // The record's width and height are applied here only to a nine-sliced button; without
            // the switch this step leaves the size alone.
            if (!nineSliced(c)) return;
            if (auto size = sizeFrom("width", "height")(c)) b.setSize(*size);
        }),
        widget(),
        colour(),
        children(),
    };
}

/// The title of a text button or group button, from the title keys of each form.
void setTitleColour(QKButton& b, Color3 colour) { b.setFontColor(colour); }
void setText(QKButton& b, std::string text) { b.setText(std::move(text)); }

/// One member of a version-1 button group, from an entry of its `tChildren`.
std::shared_ptr<QKGroupButton> groupButton(RecordContext& c, const Value& entry) {
    // A member is filled straight from its entry and not through a registered reader. Nearly every
    // key is optional, and one that is not set leaves what create() gave the button. The button
    // belongs to no group until the caller adds it.
    auto button = QKGroupButton::create();
    const auto texture = [&](const char* key) -> std::optional<std::string> {
        const Value& name = entry[key];
        if (!name.isString() || name.asString().empty()) return std::nullopt;
        // The atlas of a picture sits under the same key with "_plist" added, for example
        // szNormalTexture_plist for szNormalTexture. It is loaded before the name is returned, so
        // a name that is a frame of that atlas can be found when the setter receives it. A missing
        // or empty picture name has already returned, and its atlas is then not loaded.
        if (const Value& atlas = entry[std::string(key) + "_plist"]; atlas.isString() && !atlas.asString().empty())
            c.loader.loadPlistOrPvrTexture(atlas.asString());
        return name.asString();
    };
    if (auto t = texture("szNormalTexture")) button->setNormalTexture(*t);
    if (auto t = texture("szPressedTexture")) button->setPressedTexture(*t);
    // A title made of digits may be stored as a number, so 12 is turned into text by formatNumber,
    // while any other value is read as a string.
    if (isSet(entry["szText"]))
        button->setText(entry["szText"].isNumber() ? formatNumber(entry["szText"].asNumber())
                                                   : entry["szText"].asString());
    // Both true and false are applied here, whereas a value that is not a boolean leaves the
    // selection as it is.
    if (entry["bIsSelected"].isBool()) button->setSelect(entry["bIsSelected"].asBool());
    if (isSet(entry["FontSize"])) button->setFontSize(number(entry["FontSize"]));
    if (isSet(entry["FontName"])) button->setFontName(entry["FontName"].asString());
    if (isSet(entry["FontColor"])) button->setNormalColor(layout::colourText(entry["FontColor"]));
    if (isSet(entry["SelectedColor"])) button->setSelectedColor(layout::colourText(entry["SelectedColor"]));
    if (entry["ButtonSize"].isObject()) button->setSize(layout::size(entry["ButtonSize"]));
    // One text holds both the switch and the insets: "False" leaves nine-slice alone, and any
    // other value that is set turns it on and is then searched for the inset names.
    if (const Value& nine = entry["backGroundScale9Enable"]; isSet(nine) && nine.asString() != "False") {
        const auto pairs = layout::pairs(nine.asString());
        const auto inset = [&](std::string_view name) {
            const auto it = pairs.find(name);
            // The parsed pairs hold text, which is wrapped in a Value so that number() can convert
            // it. A name that the text lacks gives an inset of 0.
            return it == pairs.end() ? 0.f : number(Value(it->second));
        };
        button->setScale9Enabled(true);
        button->setCapInsets(
            {{inset("capInsetsX"), inset("capInsetsY")}, {inset("capInsetsWidth"), inset("capInsetsHeight")}});
    }
    return button;
}

/// The corner a version-2 code names; any other value is passed on as it is.
std::string corner(const Value& code) {
    // The position in this table is the code itself, so the order must stay: 0 is left_top and 3
    // is right_bottom.
    static constexpr const char* kCorners[] = {"left_top", "right_top", "left_bottom", "right_bottom"};
    // Comparing with the four exact values keeps the index inside the table. Code 2 gives
    // "left_bottom", while 7 or 1.5 falls through to be formatted as a number, and a text such as
    // "right_top" is returned unchanged.
    if (const double n = code.asNumber(-1); code.isNumber() && (n == 0 || n == 1 || n == 2 || n == 3))
        return kCorners[whole(n)];
    return code.isNumber() ? formatNumber(code.asNumber()) : code.asString();
}

}  // namespace

// Each layout form has its own step list because the forms name and encode their keys differently.
// run() starts a record from another one by name, so a change to the Button lists also reaches the
// records built on them.
void registerButtonRecords(RecordReaders& readers) {
    add(readers, "Button", {ZQEditor},
        {call(&QKButton::setTextureNormal, texture("normal")), call(&QKButton::setTexturePressed, texture("pressed")),
         call(&QKButton::setTextureDisabled, texture("disabled")), scale9Text(),
         call(&QKWidget::setClickHighLightEnabled, trueText("ClickHighLightEnabled")), widget(), colour(), children()});
    add(readers, "Button", {NewZQEditor},
        {call(&QKButton::setTextureNormal, nonEmpty("tButtonProperty.szNormalTexture")),
         call(&QKButton::setTexturePressed, nonEmpty("tButtonProperty.szPressedTexture")),
         call(&QKButton::setTextureDisabled, nonEmpty("tButtonProperty.szDisabledTexture")),
         // Only an explicit false turns the highlight off.
         apply<QKWidget>(boolean("tButtonProperty.bIsClickHightLight"),
                         [](QKWidget& w, bool on) {
                             if (!on) w.setClickHighLightEnabled(false);
                         }),
         widget(), colour(), children()});
    add(readers, "Button", {Export}, buttonExported());
    add(readers, "Button", {Alpha}, buttonAlpha());

    // colour() also stands at the end of the Button list. Repeating it here applies the shared
    // colour record once more after the title's own settings.
    add(readers, "TextButton", {ZQEditor},
        {run("Button"), apply<QKButton>(textOf("titletext"), setText),
         call(&QKButton::setFontSize, num("titlefontSize")), call(&QKButton::setFontName, textOf("titlefontName")),
         apply<QKButton>(colourText("titletextColor"), setTitleColour), colour()});
    add(readers, "TextButton", {NewZQEditor},
        {run("Button"), with<QKWidget>([](RecordContext& c, QKWidget& w) {
             // find gives a null pointer when the record has no text group, and the title is then
             // left untouched.
             if (Value* group = find(c, "tTextBase")) setTextBase(w, *group);
         }),
         colour()});
    add(readers, "TextButton", {Export},
        {run("Button"), apply<QKButton>(textOf("text"), setText), with<QKButton>([](RecordContext& c, QKButton& b) {
             // The red part decides whether a title colour is set at all; green or blue alone has
             // no effect.
             if (!isSet(c, "textColorR")) return;
             const auto part = [&](const char* key) {
                 // A part that is not set counts as full, so a record with only textColorR 200
                 // gives (200, 255, 255).
                 return convert<std::uint8_t>(isSet(c, key) ? number(at(c, key)) : 255.f);
             };
             b.setFontColor({part("textColorR"), part("textColorG"), part("textColorB")});
         }),
         call(&QKButton::setFontSize, num("fontSize")), call(&QKButton::setFontName, textOf("fontName")), colour()});
    add(readers, "TextButton", {Alpha},
        {run("Button"), apply<QKButton>(textOf("text"), setText), call(&QKButton::setFontSize, num("fontSize")),
         call(&QKButton::setFontName, textOf("fontName")), colour()});

    // Version 2 only: elsewhere a group-button node is made and attached and gets nothing else.
    add(readers, "GroupButton", {NewZQEditor},
        {run("TextButton"), call(&QKGroupButton::setSelect, onlyTrue("tGroupButtonProperty.bIsSelected")),
         call(&QKGroupButton::setSelectedColor, rgb("tGroupButtonProperty.tSelectedColor")),
         call(&QKGroupButton::setNormalColor, rgb("tGroupButtonProperty.tNormalColor")),
         call(&QKGroupButton::setNormalTexture, textOf("tGroupButtonProperty.szNormalTexture")),
         call(&QKGroupButton::setPressedTexture, textOf("tGroupButtonProperty.szPressedTexture")), widget(), colour()});

    add(readers, "ButtonGroup", {ZQEditor},
        {run("Panel"), call(&QKWidget::setTouchEnabled, trueText("touchAble")),
         call(&QKButtonGroup::setVGap, num("buttonGroupModel.nVGap")),
         call(&QKButtonGroup::setHGap, num("buttonGroupModel.nHGap")),
         call(&QKButtonGroup::setGap, num("buttonGroupModel.gap")),
         call(&QKButtonGroup::setLayoutDirect, textOf("buttonGroupModel.szLayoutDirect")),
         call(&QKButtonGroup::setLayoutType, textOf("buttonGroupModel.szLayoutType")),
         with<QKButtonGroup>([](RecordContext& c, QKButtonGroup& g) {
             if (!isSet(c, "buttonGroupModel.nRow")) return;
             // The single count nRow serves both directions. With nRow 3, the layout type
             // "vertical" calls setColumn(3), and any other type, or none, calls setRows(3).
             const int n = whole(number(at(c, "buttonGroupModel.nRow")));
             at(c, "buttonGroupModel.szLayoutType").asString() == "vertical" ? g.setColumn(n) : g.setRows(n);
         }),
         with<QKButtonGroup>([](RecordContext& c, QKButtonGroup& g) {
             const Value& entries = at(c, "buttonGroupModel.tChildren");
             if (!entries.isArray()) return;
             // Members are added in the order of the array, and an entry that is not an object is
             // skipped without stopping the rest.
             for (std::size_t i = 0; i < entries.size(); ++i)
                 if (entries[i].isObject()) g.addGroupButton(groupButton(c, entries[i]));
             // The arrangement runs once, after the gaps, direction, count and members are in
             // place. An empty array still reaches it, but a missing one has returned above.
             g.doLayout();
         }),
         colour()});
    // Unlike version 1, this list builds no members from the record; it only sets how the group
    // arranges them.
    add(readers, "ButtonGroup", {NewZQEditor},
        {run("Panel"),
         apply<QKButtonGroup>(point("tButtonGroupProperty.tGap"),
                              [](QKButtonGroup& g, Vec2 gap) {
                                  g.setHGap(gap.x);
                                  g.setVGap(gap.y);
                              }),
         with<QKButtonGroup>([](RecordContext& c, QKButtonGroup& g) {
             const Value& priority = at(c, "tButtonGroupProperty.nPriority");
             // Priority 0 means horizontal and 1 means vertical; any other value, or none, leaves
             // the group's layout type as it was.
             if (isSet(priority) && layout::number(priority) == 0) g.setLayoutType("horizontal");
             if (isSet(priority) && layout::number(priority) == 1) g.setLayoutType("vertical");
             if (const Value& d = at(c, "tButtonGroupProperty.szLayoutDirect"); isSet(d)) g.setLayoutDirect(corner(d));
             if (const Value& n = at(c, "tButtonGroupProperty.nRowColumn"); isSet(n)) {
                 // The direction is taken from the record again, not from the group. With
                 // nRowColumn 4, priority 1 calls setColumn(4), and a priority of 0, another value
                 // or none calls setRows(4).
                 const bool vertical = isSet(priority) && layout::number(priority) == 1;
                 vertical ? g.setColumn(whole(number(n))) : g.setRows(whole(number(n)));
             }
         }),
         colour()});

    const Steps checkBoxTextures = {
        call(&QKCheckBox::setTextureBackGround, texture("backGroundTexture")),
        call(&QKCheckBox::setTextureBackGroundSelected, texture("backGroundSelectedTexture")),
        call(&QKCheckBox::setTextureBackGroundDisabled, texture("backGroundDisabledTexture")),
        call(&QKCheckBox::setTextureFrontCross, texture("frontCrossTexture")),
        call(&QKCheckBox::setTextureFrontCrossDisabled, texture("frontCrossDisabledTexture")),
    };
    // The list is put together in pieces because a braced list cannot take in another list's
    // elements: first the widget record, then the five pictures, then the rest.
    Steps checkBoxV1 = {widget()};
    checkBoxV1.insert(checkBoxV1.end(), checkBoxTextures.begin(), checkBoxTextures.end());
    checkBoxV1.insert(checkBoxV1.end(), {scale9Text(), with<QKCheckBox>([](RecordContext& c, QKCheckBox& box) {
                                             // Only the exact text "False" lets the record's width
                                             // and height through. A missing key returns here too,
                                             // so the size stays as the earlier steps left it.
                                             if (at(c, "ignoreSize").asString() != "False") return;
                                             if (auto size = sizeFrom("width", "height")(c)) box.setSize(*size);
                                         }),
                                         call(&QKCheckBox::setSelectedState, trueText("selectedState")),
                                         call(&QKCheckBox::setClickType, num("clickType")), colour(), children()});
    add(readers, "CheckBox", {ZQEditor}, checkBoxV1);
    add(readers, "CheckBox", {NewZQEditor},
        {widget(), call(&QKCheckBox::setTextureBackGround, nonEmpty("tCheckBoxProperty.szBackGroundTexture")),
         call(&QKCheckBox::setTextureBackGroundSelected, nonEmpty("tCheckBoxProperty.szBackGroundSelectedTexture")),
         call(&QKCheckBox::setTextureBackGroundDisabled, nonEmpty("tCheckBoxProperty.szBackGroundDisabledTexture")),
         call(&QKCheckBox::setTextureFrontCross, nonEmpty("tCheckBoxProperty.szFrontCrossTexture")),
         call(&QKCheckBox::setTextureFrontCrossDisabled, nonEmpty("tCheckBoxProperty.szFrontCrossDisabledTexture")),
         call(&QKCheckBox::setSelectedState, flag("tCheckBoxProperty.nSelectedState")),
         call(&QKCheckBox::setClickType, num("tCheckBoxProperty.nClickType")), colour(), children()});
    // This form's list has no step for the selected state or the click type, so neither is set
    // from those keys here.
    add(readers, "CheckBox", {Export},
        {widget(), call(&QKCheckBox::setTextureBackGround, resource("backGroundBoxData")),
         call(&QKCheckBox::setTextureBackGroundSelected, resource("backGroundBoxSelectedData")),
         call(&QKCheckBox::setTextureFrontCross, resource("frontCrossData")),
         call(&QKCheckBox::setTextureBackGroundDisabled, resource("backGroundBoxDisabledData")),
         call(&QKCheckBox::setTextureFrontCrossDisabled, resource("frontCrossDisabledData")), colour(), children()});
    // No key of the check box's own is read in this form; only the shared widget and colour
    // records and the children apply.
    add(readers, "CheckBox", {Alpha}, {widget(), colour(), children()});
}

}  // namespace nf::records

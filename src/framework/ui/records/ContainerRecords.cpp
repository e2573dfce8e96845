// Readers of the containers: the panel (clipping, its own layout, background picture and colour, design resolution),
// and the scroll view, list view, page view, table view and drag panel, which read a panel first and their scrolling
// after it, so that their children exist when inner size, direction and bounce are set.
#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"
#include "widgets/QKPageView.h"
#include "widgets/QKScrollView.h"

namespace nf::records {

namespace {

using enum LayoutVersion;

/// The version-1 colour-type text: the type as its first character, then wide pairs of colours and a vector.
void colourTypeText(RecordContext& c, QKPanel& panel) {
    // The text is one character of type followed by its pairs. An empty text, or one that starts
    // outside '0' to '2', throws before the panel is touched, so a record with a bad type leaves
    // the old background settings as they were.
    const std::string text = at(c, "colorType").asString();
    if (text.empty() || text[0] < '0' || text[0] > '2')
        throw std::invalid_argument("unknown colour type \"" + text + "\"");
    // Subtracting '0' turns the digit into its number, so '2' becomes 2. The check above keeps the
    // result within 0 to 2, which is what makes the later cast to the enum valid.
    const int type = text[0] - '0';
    // The pairs follow the type's digit, which is no part of the first pair's name.
    const auto pairs = layout::pairs(std::string_view(text).substr(1), true);
    // Looks a colour up by its pair name. A name that is missing from the text gives a default
    // Color3 and does not throw.
    const auto colourOf = [&](std::string_view name) {
        const auto it = pairs.find(name);
        return it == pairs.end() ? Color3{} : layout::colourText(Value(it->second));
    };
    // The type is set for all three values, but type 0 matches neither branch below, so it sets no
    // colour and leaves the panel's colours alone.
    panel.setBackGroundColorType(static_cast<BackGroundColorType>(type));
    if (type == 2) {
        panel.setBackGroundColor(colourOf("GraduallyChangingColorStart"), colourOf("GraduallyChangingColorEnd"));
        // The vector is touched when at least one of its parts is present, and the other part then
        // counts as 0. With vectorX at 1 and no vectorY the panel gets (1, 0); with neither, it
        // keeps the vector it has.
        const auto x = pairs.find("vectorX"), y = pairs.find("vectorY");
        if (x != pairs.end() || y != pairs.end())
            panel.setBackGroundColorVector(
                {x == pairs.end() ? 0 : number(Value(x->second)), y == pairs.end() ? 0 : number(Value(y->second))});
    } else if (type == 1) {
        panel.setBackGroundColor(colourOf("SingleColor"));
    }
    // The opacity has a key of its own outside the colour-type text, so it is read whatever the
    // type was.
    if (isSet(c, "bgColorOpacity"))
        panel.setBackGroundColorOpacity(convert<std::uint8_t>(number(at(c, "bgColorOpacity"))));
}

// Builds a colour from three separate keys. A missing component counts as 255, not 0: a record
// with only the red key at 10 gives (10, 255, 255), and one with none of the three gives white.
Color3 components(RecordContext& c, const char* r, const char* g, const char* b) {
    const auto part = [&](const char* key) {
        return convert<std::uint8_t>(isSet(c, key) ? number(at(c, key)) : 255.f);
    };
    return Color3{part(r), part(g), part(b)};
}

// Switches scale-9 on and sets the insets in one step, so the insets are not set with the mode
// left off. The step sits after the background picture in the version-1 list.
const Step kCapInsetsOfBackground = apply<QKPanel>(capInsetsText("backGroundScale9Enable"), [](QKPanel& p, Rect r) {
    p.setBackGroundImageScale9Enabled(true);
    p.setBackGroundImageCapInsets(r);
});

// The order of this list matters. Clipping is read from two keys, and bIsOpenClipping comes later,
// so it has the last word when a record carries both. The children come at the end, when the
// panel's layout type, rows, columns and padding are already in place for them.
Steps panelV1() {
    return {
        widget(),
        call(&QKPanel::setClippingEnabled, trueText("clipAble")),
        // A big map keeps the layout its own class gives it.
        call(&QKPanel::setLayoutType, num("uipanelviewmodel.nType")),
        call(&QKPanel::setRows, num("uipanelviewmodel.rows")),
        call(static_cast<void (QKPanel::*)(float)>(&QKPanel::setRowPadding), num("uipanelviewmodel.rowPadding")),
        call(&QKPanel::setColumns, num("uipanelviewmodel.columns")),
        call(static_cast<void (QKPanel::*)(float)>(&QKPanel::setColumnPadding), num("uipanelviewmodel.columnPadding")),
        call(&QKPanel::setGridLayoutPriority, num("uipanelviewmodel.gridPriority")),
        call(&QKPanel::setClippingEnabled, trueText("bIsOpenClipping")),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // Present, an empty path included (which clears the picture).
            if (!isSet(c, "panelTexturePath")) return;
            // The atlas is loaded before the picture is set, so that a picture which is part of it
            // can be found. An atlas key that is absent, not a string or empty skips the load, and
            // the picture path is then used by itself.
            if (const Value& atlas = at(c, "panelTexturePath_plist"); atlas.isString() && !atlas.asString().empty())
                c.loader.loadPlistOrPvrTexture(atlas.asString());
            p.setBackGroundImage(at(c, "panelTexturePath").asString());
        }),
        kCapInsetsOfBackground,
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // The guard is needed because colourTypeText throws on an empty text; a record without
            // the key must not get that far.
            if (isSet(c, "colorType")) colourTypeText(c, p);
        }),
        call(&QKPanel::setGridLayoutEnabled, onlyTrue("gridEnabled")),
        colour(),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // Size type 4 is the one handled in this step; for another value, or none, the design
            // resolution stays untouched. A missing width or height is passed as 0 and a missing
            // policy as 2.
            if (!isSet(c, "sizeType") || layout::number(at(c, "sizeType")) != 4) return;
            p.setSizeType(QK_SIZE_ADAPT);
            p.setDesignResolutionSize(
                isSet(c, "DesignWidth") ? number(at(c, "DesignWidth")) : 0,
                isSet(c, "DesignHeight") ? number(at(c, "DesignHeight")) : 0,
                convert<ResolutionPolicy>(isSet(c, "DesignType") ? number(at(c, "DesignType")) : 2));
        }),
        children(),
    };
}

// The regrouped record keeps its values in groups, hence the dotted keys. As in version 1, the
// layout is set before the children are read.
Steps panelV2() {
    return {
        widget(),
        call(&QKPanel::setClippingEnabled, boolean("tPanelProperty.bIsOpenClipping")),
        call(&QKPanel::setLayoutType, num("tLayoutBase.nLayoutType")),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // The rows act as the gate for the columns: a record that gives nColumns without nRows
            // changes neither.
            if (!isSet(c, "tLayoutBase.nRows")) return;
            p.setRows(whole(number(at(c, "tLayoutBase.nRows"))));
            if (isSet(c, "tLayoutBase.nColumns")) p.setColumns(whole(number(at(c, "tLayoutBase.nColumns"))));
        }),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // The same gate as for rows and columns: a column padding is read when a row padding
            // is given with it.
            if (!isSet(c, "tLayoutBase.nRowPadding")) return;
            p.setRowPadding(number(at(c, "tLayoutBase.nRowPadding")));
            if (isSet(c, "tLayoutBase.nColumnPadding")) p.setColumnPadding(number(at(c, "tLayoutBase.nColumnPadding")));
        }),
        call(&QKPanel::setGridLayoutPriority, num("tLayoutBase.nGridPriority")),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            const Value& g = at(c, "tPanelProperty");
            // Everything below depends on nColorType. Without it the colours, the vector and also
            // the opacity keep the panel's current values.
            if (!isSet(g["nColorType"])) return;
            const auto type = convert<BackGroundColorType>(layout::number(g["nColorType"]));
            p.setBackGroundColorType(type);
            // A solid type whose colour is not an object changes the type alone and keeps the
            // colour the panel already has.
            if (type == QK_LAYOUT_COLOR_SOLID && g["tSingleColor"].isObject())
                p.setBackGroundColor(layout::colour(g["tSingleColor"]));
            if (type == QK_LAYOUT_COLOR_GRADIENT) {
                // Without colours of its own the gradient keeps the panel's, and still takes the vector.
                if (g["tBeginColor"].isObject() || g["tEndColor"].isObject())
                    p.setBackGroundColor(
                        g["tBeginColor"].isObject() ? layout::colour(g["tBeginColor"]) : p.getBackGroundStartColor(),
                        g["tEndColor"].isObject() ? layout::colour(g["tEndColor"]) : p.getBackGroundEndColor());
                if (g["BgColorVector"].isObject()) p.setBackGroundColorVector(layout::point(g["BgColorVector"]));
            }
            // Placed outside the solid and gradient branches, so the opacity applies to each
            // colour type, provided the record names one.
            if (isSet(g["nBgColorOpacity"]))
                p.setBackGroundColorOpacity(convert<std::uint8_t>(layout::number(g["nBgColorOpacity"])));
        }),
        apply<QKPanel>(textOf("tPanelProperty.szTexturePath"),
                       [](QKPanel& p, std::string path) { p.setBackGroundImage(std::move(path)); }),
        colour(),
        children(),
    };
}

/// The exported form; the alpha form differs in its clipping key, takes a layout type and has no background picture.
Steps panelExported(bool alpha) {
    // The list is put together in pieces because the two forms differ in the middle: the layout
    // type goes in right after the clipping, and the picture goes in between the background
    // colours and the cap insets.
    Steps steps = {widget(), call(&QKPanel::setClippingEnabled, onlyTrue(alpha ? "isClip" : "clipAble"))};
    if (alpha) steps.push_back(call(&QKPanel::setLayoutType, num("layoutType")));
    Steps rest = {
        call(&QKPanel::setBackGroundImageScale9Enabled, onlyTrue("backGroundScale9Enable")),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // Unlike in version 2, the vector is read on its own here, without regard to the
            // colour type. One given part is enough, and the other becomes 0.
            if (!isSet(c, "vectorX") && !isSet(c, "vectorY")) return;
            p.setBackGroundColorVector({isSet(c, "vectorX") ? number(at(c, "vectorX")) : 0,
                                        isSet(c, "vectorY") ? number(at(c, "vectorY")) : 0});
        }),
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // The presence of bgColorR decides whether the background is read at all. A gradient
            // record must carry it too, although the gradient takes its colours from the start and
            // end keys.
            if (!isSet(c, "bgColorR")) return;
            // A missing colour type counts as 0. The type is set before the colours, and it
            // chooses which set of component keys is read.
            const auto type = convert<BackGroundColorType>(isSet(c, "colorType") ? number(at(c, "colorType")) : 0);
            p.setBackGroundColorType(type);
            if (type == QK_LAYOUT_COLOR_GRADIENT)
                p.setBackGroundColor(components(c, "bgStartColorR", "bgStartColorG", "bgStartColorB"),
                                     components(c, "bgEndColorR", "bgEndColorG", "bgEndColorB"));
            if (type == QK_LAYOUT_COLOR_SOLID) p.setBackGroundColor(components(c, "bgColorR", "bgColorG", "bgColorB"));
            if (isSet(c, "bgColorOpacity"))
                p.setBackGroundColorOpacity(convert<std::uint8_t>(number(at(c, "bgColorOpacity"))));
        }),
    };
    // The steps are copied out here, so `rest` can be filled again below for the second half.
    steps.insert(steps.end(), rest.begin(), rest.end());
    if (!alpha)
        steps.push_back(apply<QKPanel>(resource("backGroundImageData"),
                                       [](QKPanel& p, std::string path) { p.setBackGroundImage(std::move(path)); }));
    rest = {
        with<QKPanel>([](RecordContext& c, QKPanel& p) {
            // The switch must be a real boolean true; a number or a text does not count. The
            // insets also need capInsetsX, and the other three parts default to 0, so a record
            // with only capInsetsX at 5 gives origin (5, 0) and size (0, 0).
            const Value& on = at(c, "backGroundScale9Enable");
            if (!(on.isBool() && on.asBool()) || !isSet(c, "capInsetsX")) return;
            const auto part = [&](const char* key) { return isSet(c, key) ? number(at(c, key)) : 0.f; };
            p.setBackGroundImageCapInsets(
                {{part("capInsetsX"), part("capInsetsY")}, {part("capInsetsWidth"), part("capInsetsHeight")}});
        }),
        call(&QKPanel::setGridLayoutEnabled, onlyTrue("gridEnabled")),
        colour(),
        children(),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

/// The inner size from two keys, either set; a missing one is the current one (`ofWidget`: the widget's size).
Step innerSize(const char* width, const char* height, bool ofWidget) {
    // The keys are captured by value because the step runs long after this function has returned.
    // Only the pointers are copied, so callers must pass strings that live on, such as the
    // literals used below.
    return with<QKScrollView>([=](RecordContext& c, QKScrollView& view) {
        if (!isSet(c, width) && !isSet(c, height)) return;
        // The fallback is taken before anything is set. With a widget of 300 by 200 and only a
        // width of 500 in the record, `ofWidget` gives an inner size of 500 by 200; without
        // `ofWidget`, the height would be that of the present inner container.
        const Size current = ofWidget ? view.getSize() : view.getInnerContainerSize();
        view.setInnerContainerSize({isSet(c, width) ? number(at(c, width)) : current.width,
                                    isSet(c, height) ? number(at(c, height)) : current.height});
    });
}

/// A direction word of the alpha form: vertical, horizontal or none; absent is vertical.
Step directionWord() {
    return with<QKScrollView>([](RecordContext& c, QKScrollView& view) {
        const Value& d = at(c, "direction");
        // An absent word sets vertical explicitly, so a direction the view had before is not kept.
        if (!isSet(d)) return view.setDirection(SCROLLVIEW_DIR_VERTICAL);
        // The three words exclude each other, so at most one of these lines acts. Another word
        // leaves the direction as it is.
        if (d.asString() == "vertical") view.setDirection(SCROLLVIEW_DIR_VERTICAL);
        if (d.asString() == "horizontal") view.setDirection(SCROLLVIEW_DIR_HORIZONTAL);
        if (d.asString() == "none") view.setDirection(SCROLLVIEW_DIR_NONE);
    });
}

// Takes the direction as a number. An absent or non-numeric value changes nothing, which is why
// this step can follow directionWord in the alpha list without undoing what the word chose.
Step directionNumber() {
    return with<QKScrollView>([](RecordContext& c, QKScrollView& view) {
        if (const Value& d = at(c, "direction"); d.isNumber())
            view.setDirection(convert<ScrollDirection>(d.asNumber()));
    });
}

// The panel reader goes first and brings the children with it, since each panel list ends with
// them. A missing inner width or height keeps that of the inner container, and a missing direction
// counts as 1. The drag panel of version 1 uses this same list.
Steps scrollViewV1() {
    return {
        run("Panel"),
        innerSize("innerWidth", "innerHeight", false),
        call(&QKScrollView::setDirection, numOr("direction", 1)),
        call(&QKScrollView::setAutoMoveDuration, num("autoMoveDuration")),
        call(&QKScrollView::setAutoMoveEaseRate, num("autoMoveEaseRate")),
        call(&QKScrollView::setBounceEnabled, notFalse("bounceEnable", true)),
        colour(),
    };
}

}  // namespace

// Fills the table of readers by class name and layout version. The scrolling classes refer to the
// panel by the name "Panel" instead of repeating its steps, so a change to a panel list reaches
// them as well.
void registerContainerRecords(RecordReaders& readers) {
    add(readers, "Panel", {ZQEditor}, panelV1());
    add(readers, "Panel", {NewZQEditor}, panelV2());
    add(readers, "Panel", {Export}, panelExported(false));
    add(readers, "Panel", {Alpha}, panelExported(true));

    // A list view reads as a scroll view in every form.
    for (const char* reader : {"ScrollView", "ListView"}) {
        add(readers, reader, {ZQEditor}, scrollViewV1());
        add(readers, reader, {NewZQEditor},
            {run("Panel"), call(&QKScrollView::setInnerContainerSize, size("tScrollViewProperty.tInnerSize")),
             call(&QKScrollView::setDirection, num("tScrollViewProperty.nDirection")),
             call(&QKScrollView::setBounceEnabled, boolean("tScrollViewProperty.bBounceEnabel")), colour()});
        // Here a missing inner width or height falls back to the widget's own size, where version
        // 1 falls back to the inner container's.
        add(readers, reader, {Export},
            {run("Panel"), innerSize("innerWidth", "innerHeight", true), directionNumber(), colour()});
        // The alpha form adds the word step to the exported list, and puts it before the number
        // step so that a numeric direction is applied last.
        add(readers, reader, {Alpha},
            {run("Panel"), directionWord(), innerSize("innerWidth", "innerHeight", true), directionNumber(), colour()});
    }

    // The exported and alpha forms have no page-view reader: such a page view stays bare.
    add(readers, "PageView", {ZQEditor}, {run("Panel"), colour()});
    add(readers, "PageView", {NewZQEditor},
        {run("Panel"), call(&QKScrollView::setBounceEnabled, boolean("tPageViewProperty.bBounceEnabel")), colour()});

    add(readers, "TableView", {ZQEditor, NewZQEditor, Export}, {run("Panel"), colour()});
    add(readers, "TableView", {Alpha},
        {run("Panel"), with<QKTableView>([](RecordContext& c, QKTableView& table) {
             const Value& d = at(c, "direction");
             // Without a direction the table gets a fixed size of 60 by 200. This step runs after
             // the panel reader, so that size replaces the one set there. The fill order is not
             // touched in this case.
             if (!isSet(d)) {
                 table.setSize(60, 200);
                 table.setDirection(QKTableView::QKSCROLLVERTICAL);
             } else if (d.asString() == "vertical") {
                 // The fill order from the top is set for the explicit word "vertical", not for
                 // the vertical direction that an absent key gives.
                 table.setDirection(QKTableView::QKSCROLLVERTICAL);
                 table.setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
             } else if (d.asString() == "horizontal") {
                 table.setDirection(QKTableView::QKSCROLLHORIZONTAL);
             } else if (d.asString() == "none") {
                 table.setDirection(SCROLLVIEW_DIR_NONE);
             }
         }),
         colour()});

    add(readers, "DragPanel", {ZQEditor}, scrollViewV1());
    add(readers, "DragPanel", {NewZQEditor}, {run("Panel"), colour()});
    // Both forms share one list, which has no direction step, so the drag panel keeps the
    // direction it was made with. The inner size falls back to the widget's size, which the panel
    // reader has already set.
    add(readers, "DragPanel", {Export, Alpha},
        {run("Panel"), call(&QKScrollView::setBounceEnabled, boolean("bounceEnable")),
         innerSize("innerWidth", "innerHeight", true), colour()});
}

}  // namespace nf::records

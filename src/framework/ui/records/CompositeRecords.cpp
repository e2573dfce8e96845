// Record readers of the composite widgets that layouts may hold: the icon label and the big map.
#include "framework/ui/QKBigMap.h"
#include "framework/ui/QKIconLabel.h"
#include "framework/ui/records/RecordSteps.h"

namespace nf::records {

namespace {

using enum LayoutVersion;

/// The icon label's class keys are read at scale 1, so that the sizes it computes are unscaled.
Step unscaled(Steps steps) {
    return with<QKIconLabel>([steps = std::move(steps)](RecordContext& c, QKIconLabel& w) {
        const float scaleX = w.getScaleX(), scaleY = w.getScaleY();
        w.setScaleX(1), w.setScaleY(1);
        for (const Step& step : steps) step(c);
        w.setScaleX(scaleX), w.setScaleY(scaleY);
    });
}

/// A step on the inner label, for what the icon label passes on unchanged.
Step onLabel(Step step) {
    return with<QKIconLabel>([step = std::move(step)](RecordContext& c, QKIconLabel& w) {
        RecordContext inner{c.loader, *w.getLabel(), c.record, c.parent};
        step(inner);
    });
}

TextVAlign align(double value) {
    const int code = whole(value);
    return code == 0 ? TextVAlign::Top : code == 1 ? TextVAlign::Center : TextVAlign::Bottom;
}

Steps iconLabelV1() {
    return {widget(),
            unscaled({
                with<QKIconLabel>([](RecordContext& c, QKIconLabel& w) {
                    if (!isSet(c, "touchScaleEnable")) return;
                    const bool on = layout::isTrue(at(c, "touchScaleEnable"));
                    w.getLabel()->setTouchScaleChangeAble(on);
                    w.getLabel()->setTouchEnabled(on);
                }),
                apply<QKIconLabel>(texture("szIconTexture"), [](QKIconLabel& w, std::string p) { w.setIcon(p); }),
                call(&QKIconLabel::setGap, num("nGap")),
                apply<QKIconLabel>(num("nIconAlign"), [](QKIconLabel& w, double v) { w.setIconVAlign(align(v)); }),
                apply<QKIconLabel>(num("nTextAlign"), [](QKIconLabel& w, double v) { w.setTextVAlign(align(v)); }),
                apply<QKIconLabel>(textOf("text"), [](QKIconLabel& w, std::string t) { w.setText(t); }),
                call(&QKIconLabel::setFontSize, num("fontSize")),
                apply<QKIconLabel>(nonEmpty("fontName"), [](QKIconLabel& w, std::string n) { w.setFontName(n); }),
                call(&QKIconLabel::setTextColor, colourText("FontColor")),
                call(&QKIconLabel::setIconDir, num("IconLayout")),
                onLabel(textEffects()),
            }),
            colour(), children()};
}

Steps iconLabelV2() {
    return {widget(),
            unscaled({
                with<QKIconLabel>([](RecordContext& c, QKIconLabel& w) {
                    Value* group = find(c, "tTextBase");
                    if (!group || !group->isObject() || group->size() == 0) return;
                    setTextBase(*w.getLabel(), *group);
                    w.setText(w.getText());  // lays the label out again with its new text and font
                }),
                apply<QKIconLabel>(nonEmpty("tIconLabelProperty.szIcon"),
                                   [](QKIconLabel& w, std::string p) { w.setIcon(p); }),
                call(&QKIconLabel::setGap, num("tIconLabelProperty.nGap")),
                apply<QKIconLabel>(num("tIconLabelProperty.nIconVerticalAlign"),
                                   [](QKIconLabel& w, double v) { w.setIconVAlign(align(v)); }),
                call(&QKIconLabel::setIconDir, num("tIconLabelProperty.nIconDir")),
            }),
            colour(), children()};
}

Steps bigMap() {
    // A panel first, children included; the tiles come after the record's children.
    return {run("Panel"), with<QKBigMap>([](RecordContext& c, QKBigMap& map) {
                for (const char* key : {"texturePath", "format", "cloumn", "row"})
                    if (!isSet(c, key)) return;
                // The grid comes from outside data: a picture of more tiles than a side of this is refused.
                constexpr int kMostTiles = 256;
                const int strips = whole(*num("cloumn")(c)), tiles = whole(*num("row")(c));
                if (strips > kMostTiles || tiles > kMostTiles)
                    throw std::invalid_argument("a big map of more than 256 by 256 tiles");
                map.setBigMapTexture(*textOf("texturePath")(c), *textOf("format")(c), strips, tiles);
            })};
}

}  // namespace

void registerCompositeRecords(RecordReaders& readers) {
    add(readers, "IconLabel", {ZQEditor}, iconLabelV1());
    add(readers, "IconLabel", {NewZQEditor}, iconLabelV2());
    add(readers, "BigMap", {ZQEditor, NewZQEditor}, bigMap());
}

}  // namespace nf::records

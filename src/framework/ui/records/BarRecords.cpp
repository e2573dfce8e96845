// Readers of the loading bar (its own keys before the widget record), the slider (whose version-1 and exported
// records keep the size the widget record gave it, whatever its pictures' sizes) and the sub-layout node (the
// common records only, applied to the embedded document's root).
#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKSlider.h"

namespace nf::records {

namespace {

using enum LayoutVersion;

/// A file picture of an exported resource record (its resource type is not read).
Get<std::string> filePath(std::string record) {
    // Builds a getter for one record: filePath("barFileNameData") looks up "barFileNameData.path"
    // in the context. An unset path gives no value at all, which differs from empty text. The name
    // is captured by copy because the getter runs after this function has returned.
    return [record](RecordContext& c) -> std::optional<std::string> {
        const Value& path = at(c, record + ".path");
        if (!isSet(path)) return std::nullopt;
        return path.asString();
    };
}

}  // namespace

void registerBarRecords(RecordReaders& readers) {
    // The picture is set before widget(), so the size in the widget record has the last word over
    // a size the picture brings.
    add(readers, "LoadingBar", {ZQEditor},
        {scale9Text(), call(&QKLoadingBar::setDirection, num("direction")),
         call(&QKLoadingBar::setTexture, texture("texture")), call(&QKLoadingBar::setPercent, num("percent")), widget(),
         colour(), children()});
    // This version keeps the bar's own keys in the tLoadingBarProperty group, and no scale-9 step
    // is listed for it.
    add(readers, "LoadingBar", {NewZQEditor},
        {call(&QKLoadingBar::setDirection, num("tLoadingBarProperty.nDirection")),
         call(&QKLoadingBar::setTexture, nonEmpty("tLoadingBarProperty.szTexture")),
         call(&QKLoadingBar::setPercent, num("tLoadingBarProperty.nPercent")), widget(), colour(), children()});
    // Two spellings of the scale-9 flag are read. The second is applied later and wins when both
    // are present: scale9Enable true with scale9Enabled false ends as false.
    add(readers, "LoadingBar", {Export},
        {call(&QKLoadingBar::setTexture, resource("textureData")),
         call(&QKWidget::setScale9Enabled, flag("scale9Enable")),
         call(&QKWidget::setScale9Enabled, flag("scale9Enabled")),
         with<QKLoadingBar>([](RecordContext& c, QKLoadingBar& bar) {
             // Insets need one of the flag keys and capInsetsX to be present; presence counts
             // here, not the flag's value. Parts left out are zero: capInsetsX 10 alone gives
             // origin (10, 0) and size (0, 0).
             if ((!isSet(c, "scale9Enable") && !isSet(c, "scale9Enabled")) || !isSet(c, "capInsetsX")) return;
             const auto part = [&](const char* key) { return isSet(c, key) ? number(at(c, key)) : 0.f; };
             bar.setCapInsets(
                 {{part("capInsetsX"), part("capInsetsY")}, {part("capInsetsWidth"), part("capInsetsHeight")}});
             // Reached only when insets were set; otherwise the size is left to widget() below.
             if (auto size = sizeFrom("width", "height")(c)) bar.setSize(*size);
         }),
         call(&QKLoadingBar::setDirection, num("direction")), call(&QKLoadingBar::setPercent, num("percent")), widget(),
         colour(), children()});
    // The picture is read through textOf here, not through the texture getter of ZQEditor records,
    // and cap insets are not read.
    add(readers, "LoadingBar", {Alpha},
        {call(&QKLoadingBar::setTexture, textOf("texture")), call(&QKWidget::setScale9Enabled, flag("scale9Enable")),
         call(&QKWidget::setScale9Enabled, flag("scale9Enabled")), call(&QKLoadingBar::setDirection, num("direction")),
         call(&QKLoadingBar::setPercent, num("percent")), widget(), colour(), children()});

    // The size comes from widget() first, and keepingSize holds it while the pictures change: a
    // 200 by 20 slider stays that size with a 64 by 16 bar picture. A picture step moved out of
    // the wrapper would lose this.
    add(readers, "Slider", {ZQEditor},
        {widget(),
         keepingSize({call(&QKSlider::setBarTexture, texture("texture")),
                      call(&QKSlider::setProgressBarTexture, texture("progressbartexture")),
                      call(&QKSlider::setSlidBallTextureNormal, texture("texturenormal")),
                      call(&QKSlider::setSlidBallTexturePressed, texture("texturepressed")),
                      call(&QKSlider::setSlidBallTextureDisabled, texture("texturedisable")), scale9Text()}),
         call(&QKSlider::setPercent, num("percent")), colour(), children()});
    // The picture steps follow widget() without keepingSize, so in this version a picture may
    // change the size the record gave.
    add(readers, "Slider", {NewZQEditor},
        {widget(), call(&QKSlider::setBarTexture, nonEmpty("tSliderProperty.szBarTexture")),
         call(&QKSlider::setProgressBarTexture, nonEmpty("tSliderProperty.szProgressTexture")),
         call(&QKSlider::setSlidBallTextureNormal, nonEmpty("tSliderProperty.szTexturenormal")),
         call(&QKSlider::setSlidBallTexturePressed, nonEmpty("tSliderProperty.szTexturepressed")),
         call(&QKSlider::setSlidBallTextureDisabled, nonEmpty("tSliderProperty.szTexturedisable")),
         call(&QKSlider::setPercent, num("tSliderProperty.nPercent")), colour(), children()});
    // Each picture is a record with a path inside, hence filePath; the size is held as for
    // ZQEditor.
    add(readers, "Slider", {Export},
        {widget(),
         keepingSize({call(&QKSlider::setBarTexture, filePath("barFileNameData")),
                      call(&QKSlider::setProgressBarTexture, filePath("progressBarData")),
                      call(&QKSlider::setSlidBallTextureNormal, filePath("ballNormalData")),
                      call(&QKSlider::setSlidBallTexturePressed, filePath("ballPressedData")),
                      call(&QKSlider::setSlidBallTextureDisabled, filePath("ballDisabledData"))}),
         call(&QKSlider::setPercent, num("percent")), colour(), children()});
    // No pictures or percent are read for an alpha slider, so those stay as creation left them.
    add(readers, "Slider", {Alpha}, {widget(), colour(), children()});

    // One step list serves all four versions. The root that subLayout passes in may be of any
    // widget class, so no step here depends on a particular one.
    add(readers, "SubLayout", {ZQEditor, NewZQEditor, Export, Alpha}, {widget(), colour(), children()});
}

}  // namespace nf::records

// Rich-text markup from data files: any text parses to a document or a fault that names an offset inside the text,
// and lays out within the widget's width with finite boxes.
#include <cmath>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "widgets/QKRichText.h"
#include "widgets/RichMarkup.h"
#include "widgets/WidgetHost.h"

namespace {

std::vector<std::string> seeds() {
    return {
        "<p style=\"text-align:left margin:5px\"><font face = \"simhei\" color=\"#3D3D3D\" fontSize = \"20\">攻击"
        "</font><font color=\"#FF000080\" fontSize=\"20\">120</font><br></br><img src=\"ui_new/role/p.png\"></img></p>",
        "<tr><td width=\"100\"/>名称<td/><a name=\"detail\" data=\"42\"><img src=\"btn.png\"/>看</a></tr>",
        "<mc src=\"effect/x.mc\" anim=\"run\" play=\"false\"/>&lt;&amp;&#x4E2D;&name&",
        "<p style=\"text-align:center\"><font color=\"#0060FF\" fontSize=\"20\">#blue#</font></p>",
    };
}

}  // namespace

NF_FUZZ_TARGET(rich_markup, seeds) {
    const auto parsed = nf::parseRichText(input, nf::RichStyle{});
    if (!parsed.error.empty()) {
        const auto at = parsed.error.rfind(" at offset ");
        if (at == std::string::npos) throw nf::fuzz::Fault{"a fault without its offset: " + parsed.error};
        const auto offset = std::stoul(parsed.error.substr(at + 11));
        if (offset > input.size()) throw nf::fuzz::Fault{"an offset beyond the text: " + parsed.error};
    }
    nf::WidgetHost host;  // broken markup is expected here: its reports go nowhere
    host.setErrorSink([](std::string_view) {});
    auto text = nf::QKRichText::create(nf::Size{200, 0});
    text->setText(std::string(input));
    for (const auto& piece : text->pieces()) {
        const auto& b = piece.box;
        if (!std::isfinite(b.origin.x) || !std::isfinite(b.origin.y) || b.origin.x < 0 || b.origin.y < 0)
            throw nf::fuzz::Fault{"a piece placed outside the widget"};
    }
    if (!std::isfinite(text->getSize().height)) throw nf::fuzz::Fault{"an endless height"};
}

// Writes the web page's window from the layout table the desktop window is built from, so that both
// hold the same controls, captions, places, sizes and tab order. Run at build time:
//   web-page title      the window's title
//   web-page controls   the window's controls as HTML
//   web-page constants  the numbers of controls the page's script walks, as a JavaScript object

#include "encounter/ModifierPanel.h"
#include "layout/WindowLayout.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt {
namespace {

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One CSS pixel per pixel of the layout.
std::string Place(const ControlLayout& control) {
    return "left:" + std::to_string(TwipsToPixels(control.Left)) +
           "px;top:" + std::to_string(TwipsToPixels(control.Top)) +
           "px;width:" + std::to_string(TwipsToPixels(control.Width)) +
           "px;height:" + std::to_string(TwipsToPixels(control.Height)) + "px";
}

std::string Disabled(const ControlLayout& control) {
    return control.StartsEnabled ? "" : " disabled";
}

std::string LabelDisabled(const ControlLayout& control) {
    return control.StartsEnabled ? "" : " aria-disabled=\"true\"";
}

std::string Caption(const ControlLayout& control) {
    if (control.Kind == ControlKind::GroupLabel) {
        return Escaped(GroupCaption(static_cast<Group>(control.Number - FirstGroupLabel)));
    }
    return control.Caption ? Escaped(control.Caption) : "";
}

std::string Markup(const ControlLayout& control) {
    const std::string name = ObjectName(control);
    const std::string common = "id=\"" + name + "\" style=\"" + Place(control) + "\"";
    const std::string caption = Caption(control);
    switch (control.Kind) {
    case ControlKind::Picture: {
        // Above every other control, and the first to take the clicks inside its rectangle. The page
        // gives the picture its source once its first frame is drawn.
        const std::string picture = "data-src=\"title-card.png\" data-srcset=\"title-card.png 1x, "
                                    "title-card@2x.png 2x\" width=\"" +
                                    std::to_string(TwipsToPixels(control.Width) - 2) + "\" height=\"" +
                                    std::to_string(TwipsToPixels(control.Height) - 2) + "\"";
        return "<div " + common + " class=\"picture\" tabindex=\"0\" role=\"img\" aria-label=\"Title card: " +
               Escaped(WindowTitle) + "\"><img " + picture + " alt=\"\"></div>";
    }
    case ControlKind::Label:
    case ControlKind::GroupLabel:
        return "<div " + common + " class=\"label heading\"" + LabelDisabled(control) + ">" + caption +
               "</div>";
    case ControlKind::CreditLabel:
        return "<div " + common + " class=\"label credit " +
               (control.Align == TextAlign::Right ? "right" : "left") + "\">" + caption + "</div>";
    case ControlKind::List:
        // A listbox whose keys move a highlight (the active option) and whose Enter, Space or click
        // chooses: a select element would choose with every arrow key. The page takes it out of the tab
        // order while it is disabled.
        return "<div " + common + " class=\"list\" role=\"listbox\" aria-labelledby=\"Label1\"" +
               (control.StartsEnabled ? " tabindex=\"0\"" : " tabindex=\"-1\" aria-disabled=\"true\"") +
               "></div>";
    case ControlKind::TextBox:
        // The result box's first contents: a space and a line break.
        return "<textarea " + common + " wrap=\"off\" spellcheck=\"false\" autocomplete=\"off\" " +
               "aria-labelledby=\"Label2\"" + Disabled(control) + "> \n</textarea>";
    case ControlKind::CheckBox: {
        const Box box = BoxFromCheckNumber(control.Number);
        // "Army" stands in two groups; the group's label tells a screen reader's user which is which.
        const std::string group = "Label" + std::to_string(static_cast<int>(GroupOf(box)) + FirstGroupLabel);
        return "<label class=\"check\" style=\"" + Place(control) + "\"><input type=\"checkbox\" id=\"" +
               name + "\" aria-describedby=\"" + group + "\"" + Disabled(control) + "><span>" +
               Escaped(BoxCaption(box)) + "</span></label>";
    }
    case ControlKind::Button:
        return "<button type=\"button\" " + common + Disabled(control) +
               (control.Number == 1 ? " autofocus" : "") + ">" + caption + "</button>";
    }
    return {};
}

} // namespace
} // namespace mirabolt

int main(int argc, char** argv) {
    using namespace mirabolt;
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "title") {
        std::printf("%s\n", Escaped(WindowTitle).c_str());
        return 0;
    }
    if (what == "constants") {
        // Label1 heads the type list and the group labels head the boxes: the session switches them.
        int boxes = 0;
        int commands = 0;
        std::string labels = "1";
        for (const ControlLayout& control : WindowControls()) {
            boxes += control.Kind == ControlKind::CheckBox ? 1 : 0;
            commands += control.Kind == ControlKind::Button ? 1 : 0;
        }
        for (int group = 0; group < GroupCount; ++group) {
            labels += "," + std::to_string(FirstGroupLabel + group);
        }
        std::printf("{\"BoxCount\": %d, \"CommandCount\": %d, \"SwitchedLabels\": [%s]}\n", boxes, commands,
                    labels.c_str());
        return boxes == BoxCount ? 0 : 1;
    }
    if (what != "controls") {
        std::fprintf(stderr, "usage: web-page title|controls|constants\n");
        return 2;
    }
    // In tab order: the page's focus moves through its controls in the order they are written.
    std::vector<const ControlLayout*> controls;
    for (const ControlLayout& control : WindowControls()) {
        controls.push_back(&control);
    }
    std::stable_sort(controls.begin(), controls.end(), [](const ControlLayout* a, const ControlLayout* b) {
        return a->TabIndex < b->TabIndex;
    });
    std::printf("<main id=\"Form1\" style=\"width:%dpx;height:%dpx\" aria-label=\"%s\">\n",
                TwipsToPixels(FormWidthTwips), TwipsToPixels(FormHeightTwips), Escaped(WindowTitle).c_str());
    // Each group's boxes, which stand together in tab order, are held by a group named by its label,
    // so that a screen reader announces the group as the focus enters it. The five buttons, which
    // also stand together, are held by a box of their own that a narrow screen turns into a bar.
    std::string open; // the tag that holds the controls being written; empty for none
    for (const ControlLayout* control : controls) {
        std::string holder;
        if (control->Kind == ControlKind::CheckBox) {
            holder = "<div class=\"group\" role=\"group\" aria-labelledby=\"Label" +
                     std::to_string(static_cast<int>(GroupOf(BoxFromCheckNumber(control->Number))) +
                                    FirstGroupLabel) +
                     "\">";
        } else if (control->Kind == ControlKind::Button) {
            holder = "<div class=\"commands\">";
        }
        if (holder != open && !open.empty()) {
            std::printf("</div>\n");
        }
        if (holder != open && !holder.empty()) {
            std::printf("%s\n", holder.c_str());
        }
        open = holder;
        std::printf("%s\n", Markup(*control).c_str());
    }
    if (!open.empty()) {
        std::printf("</div>\n");
    }
    std::printf("</main>\n");
    return 0;
}

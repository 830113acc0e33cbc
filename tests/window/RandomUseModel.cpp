/*
 * Models the window the random-use test drives: which phase it is in, what its list, buttons,
 * boxes and focus allow, and how each action moves it on. Static tables feed the rest: TypeRows
 * gives each encounter type's enabled labels and boxes, and TabOrder gives the order in which Tab
 * looks for the next control. The Model methods read and change one shared state (phase, type,
 * highlight, ticked) in the order PressNew, Choose, then PressView. The result text itself is not
 * modelled: Choose for Rumor and PressView only set awaitingResult.
 */
#include "RandomUseModel.h"

#include <algorithm>

namespace mirabolt::random_use {

// Each pair is an inclusive range of check numbers, so {{3, 4}, {6, 11}} sets bits 3, 4 and 6
// through 11; a pair with first > last adds nothing.
BoxSet Boxes(std::initializer_list<std::pair<int, int>> ranges) {
    BoxSet set;
    for (const auto& [first, last] : ranges) {
        for (int n = first; n <= last; ++n) {
            set.set(static_cast<std::size_t>(n));
        }
    }
    return set;
}

// Bit n of the labels stands for Label n, so 0b0111'1000 enables Label3..Label6. Rumor enables
// nothing, because Choose sends it straight to Shown.
const std::array<TypeRow, 5>& TypeRows() {
    static const std::array<TypeRow, 5> rows{{
        {QStringLiteral("Patron One"), 0b0111'1000, Boxes({{3, 4}, {6, 11}, {17, 17}})},
        {QStringLiteral("Patron Two"), 0b0110'1000, Boxes({{1, 3}, {5, 5}, {8, 11}, {17, 17}})},
        {QStringLiteral("Random"), 0b0110'0000, Boxes({{8, 11}, {17, 17}})},
        {QStringLiteral("Rumor"), 0, BoxSet()},
        {QStringLiteral("Animal"), 0b1100'0000, Boxes({{12, 16}, {18, 39}})},
    }};
    return rows;
}

// A linear search by exact type name; an unknown name gives nullptr.
const TypeRow* RowOf(const QString& type) {
    for (const TypeRow& row : TypeRows()) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

// Built once: List1, Command1..5, Check1..17, Text1, Check18..39, Picture1, which is 47 names.
// Text1 sits between Check17 and Check18.
const QStringList& TabOrder() {
    static const QStringList order = [] {
        QStringList names{QStringLiteral("List1")};
        for (int n = 1; n <= 5; ++n) {
            names << QStringLiteral("Command%1").arg(n);
        }
        for (int n = 1; n <= 17; ++n) {
            names << QStringLiteral("Check%1").arg(n);
        }
        names << QStringLiteral("Text1");
        for (int n = 18; n <= CheckBoxes; ++n) {
            names << QStringLiteral("Check%1").arg(n);
        }
        names << QStringLiteral("Picture1");
        return names;
    }();
    return order;
}

// The list is empty at Start and holds all five types while choosing. Once a type is chosen, it
// holds only that type, both while modifying and while shown.
QStringList Model::ListItems() const {
    if (phase == Phase::Start) {
        return {};
    }
    if (phase == Phase::Choosing) {
        QStringList all;
        for (const TypeRow& row : TypeRows()) {
            all << row.type;
        }
        return all;
    }
    return {type};
}

bool Model::TakesFocus(const QString& name) const {
    if (name == QLatin1String("List1")) {
        return phase == Phase::Choosing;
    }
    if (name == QLatin1String("Text1")) {
        return true; // under the title card at start, yet enabled and reached by Tab
    }
    if (name == QLatin1String("Picture1")) {
        return phase == Phase::Start;
    }
    if (name.startsWith(QLatin1String("Command"))) {
        // The number is taken after the prefix, so "Command3" gives 3 and "Check17" gives 17.
        return ButtonEnabled(name.mid(7).toInt());
    }
    if (name.startsWith(QLatin1String("Check"))) {
        return EnabledBoxes().test(static_cast<std::size_t>(name.mid(5).toInt()));
    }
    return false;
}

// The search wraps around and tries every entry, ending with `from` itself. A name not in the
// order gives index -1, so the search begins at List1. It returns an empty string only if no
// control can take focus.
QString Model::NextFocus(const QString& from) const {
    const QStringList& order = TabOrder();
    const qsizetype start = order.indexOf(from);
    for (qsizetype step = 1; step <= order.size(); ++step) {
        const QString& next = order[(start + step) % order.size()];
        if (TakesFocus(next)) {
            return next;
        }
    }
    return {};
}

void Model::PressNew() {
    phase = Phase::Choosing;
    type.clear();
    highlight = -1;
    ticked.reset();
    // Replace also drops anything typed in front of the old text.
    Replace(ChooseText);
}

void Model::MoveHighlight(Qt::Key key) {
    if (phase != Phase::Choosing) {
        return;
    }
    // The list shows all its rows at once, so a page is the whole list.
    const int last = static_cast<int>(TypeRows().size()) - 1;
    // With nothing highlighted, any key lands on the first row, even End. Otherwise the row is
    // clamped to 0..4, so Down on row 4 stays on 4, and any other key leaves it unchanged.
    if (highlight < 0 || key == Qt::Key_Home || key == Qt::Key_PageUp) {
        highlight = 0;
    } else if (key == Qt::Key_End || key == Qt::Key_PageDown) {
        highlight = last;
    } else if (key == Qt::Key_Down) {
        highlight = std::min(highlight + 1, last);
    } else if (key == Qt::Key_Up) {
        highlight = std::max(highlight - 1, 0);
    }
}

void Model::ChooseHighlighted() {
    // MoveHighlight and EnterList keep highlight at -1 or within the table, so the index is valid
    // here.
    if (phase == Phase::Choosing && highlight >= 0) {
        Choose(TypeRows()[static_cast<std::size_t>(highlight)].type);
    }
}

void Model::EnterList() {
    if (phase == Phase::Choosing && highlight < 0) {
        highlight = 0;
    }
}

void Model::Choose(const QString& chosen) {
    if (phase != Phase::Choosing) {
        return;
    }
    type = chosen;
    // A rumour is shown at once without a text to predict; awaitingResult marks that the box's
    // next text is to be taken as the result.
    if (chosen == QLatin1String("Rumor")) {
        phase = Phase::Shown;
        awaitingResult = true;
    } else {
        phase = Phase::Modifying;
        Replace(ModifyText);
    }
}

void Model::PressView() {
    if (phase != Phase::Modifying) {
        return;
    }
    // Bit 17 survives the reset only when the planted fault is on and Check17 was ticked;
    // otherwise View clears every tick.
    const bool keep = faultKeepsCheck17 && ticked.test(17);
    ticked.reset();
    ticked.set(17, keep);
    phase = Phase::Shown;
    awaitingResult = true;
}

} // namespace mirabolt::random_use

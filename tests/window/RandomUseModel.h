// The random-use test's model of the window: its states and what each shows, written from the
// enabled-box table and the tab order, not taken from the session.

#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <bitset>
#include <initializer_list>
#include <utility>

namespace mirabolt::random_use {

inline constexpr int CheckBoxes = 39; // Check1 .. Check39

enum class Phase { Start, Choosing, Modifying, Shown };

using BoxSet = std::bitset<CheckBoxes + 1>; // indexed by check number 1..39

BoxSet Boxes(std::initializer_list<std::pair<int, int>> ranges);

// Which group labels (Label3..Label7) and boxes each type enables while its modifiers are chosen.
struct TypeRow {
    QString type;
    std::bitset<8> labels; // indexed by label number
    BoxSet boxes;
};

const std::array<TypeRow, 5>& TypeRows();
const TypeRow* RowOf(const QString& type);

inline const QString StartText = QStringLiteral(" \n");
inline const QString ChooseText = QStringLiteral("Select type of encounter.");
inline const QString ModifyText =
    QStringLiteral("Select Encounter Modification variables. Select View Encounter when complete.");

// The controls that can hold the keyboard focus, in the order Tab visits them.
const QStringList& TabOrder();

// What the window must show. The result of View or of a rumour is not predicted: it is taken from the
// box when it appears and must then stay, with whatever is typed in front of it, until New Encounter.
struct Model {
    Phase phase = Phase::Start;
    QString type;
    int highlight = -1; // the type list's highlighted row while choosing; -1 for none
    BoxSet ticked;
    QString base = StartText; // the box as the session last set it
    QString typed;            // typed since then; the caret starts at the box's beginning
    bool awaitingResult = false;
    int saveAsks = 0;
    int printWarnings = 0;
    // A deliberate fault for the shrinker's self-check: View leaves Check17 ticked.
    bool faultKeepsCheck17 = false;

    BoxSet EnabledBoxes() const { return phase == Phase::Modifying ? RowOf(type)->boxes : BoxSet(); }
    std::bitset<8> EnabledGroupLabels() const {
        return phase == Phase::Modifying ? RowOf(type)->labels : std::bitset<8>();
    }
    bool ButtonEnabled(int n) const {
        return n == 1 || n == 5 || (n == 2 && phase == Phase::Modifying) ||
               ((n == 3 || n == 4) && phase == Phase::Shown);
    }
    QStringList ListItems() const;

    // Focus: whether the control can take it now, the next one Tab reaches, and where the focus must be
    // after an action that left `focused` unable to keep it (the next control that can take it).
    bool TakesFocus(const QString& name) const;
    QString NextFocus(const QString& from) const;
    QString FocusAfter(const QString& focused) const {
        return TakesFocus(focused) ? focused : NextFocus(focused);
    }

    void Replace(const QString& text) {
        base = text;
        typed.clear();
    }
    void PressNew();
    // The keys of the type list: those that move through it move the highlight, onto the first row
    // where there was none; Enter and Space choose the highlighted type.
    void MoveHighlight(Qt::Key key);
    void ChooseHighlighted();
    // The keyboard focus arrives in the type list: with nothing highlighted, the first row is.
    void EnterList();
    void Choose(const QString& chosen);
    void PressView();
    void Tick(int number) {
        if (EnabledBoxes().test(static_cast<std::size_t>(number))) {
            ticked.flip(static_cast<std::size_t>(number));
        }
    }
};

} // namespace mirabolt::random_use

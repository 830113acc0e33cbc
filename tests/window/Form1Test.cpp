/*
 * Drives the encounter window Form1 through Qt Test as a user would, with mouse clicks, key
 * presses, Tab walks and context-menu actions, and checks what each step leaves enabled, focused,
 * listed, shown or written. Before every test slot and data row, init builds a fresh, shown Form1
 * over the one shared source object and a seed function that returns 42, and cleanup destroys it,
 * so no window state carries between slots. Helpers find controls by object name and stop the
 * whole run on a missing one, and Shown takes a snapshot used to compare two routes into the same
 * state. Save and print dialogs are replaced through the form's Saver and Printer hooks so no step
 * blocks on a real dialog, and one test checks the saved file against the command-line program's
 * output.
 */
#include "window/Form1.h"
#include "formats/Markdown.h"
#include "layout/WindowLayout.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <limits>
#include <set>

using namespace mirabolt;

namespace {

// Builds prefix plus number for every number from first to last inclusive; for example
// Names("Check", 8, 11) gives Check8, Check9, Check10 and Check11, and first greater than last
// gives an empty list.
QStringList Names(const QString& prefix, int first, int last) {
    QStringList names;
    for (int i = first; i <= last; ++i) {
        names << prefix + QString::number(i);
    }
    return names;
}

// A key pressed where the focus is, as a keyboard sends it: letters with their text, Enter from the keypad.
void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
    // Only A to Z carry text, lower-cased, because Qt::Key_A to Key_Z equal the upper-case code
    // points; Key_R sends "r", which lets the list's keyboard search match type names. Every other
    // key is sent with no text.
    const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)).toLower() : QString();
    if (key == Qt::Key_Enter) {
        // Qt::Key_Enter is the keypad key, so it gets the keypad modifier; Return is sent without
        // it.
        modifiers |= Qt::KeypadModifier;
    }
    // Sent to whatever has the focus at that moment, so a run of Press calls follows the focus as
    // earlier keys move it.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text, modifiers);
}

// Reports the focused widget as its object name, or "none" when nothing has the focus, so checks
// can compare names.
QString Focused() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none");
}

// The five types in the order the list must offer them after New Encounter; the keyboard rows
// depend on it, e.g. End lands on Animal and three Downs from the top land on Rumor.
const QStringList AllTypes{"Patron One", "Patron Two", "Random", "Rumor", "Animal"};

} // namespace

// Qt Test runs the private slots in declaration order, each data row separately, with init before
// and cleanup after every one.
class Form1Test : public QObject {
    Q_OBJECT

  private:
    // Constructed once with 1 and handed by pointer to every Form1 made in init, so it outlives
    // each form that cleanup destroys.
    Xoshiro256Source m_source{1};
    // Owned here so that cleanup can destroy the window between tests.
    std::unique_ptr<Form1> m_form;

    // Looks up a descendant of the form by object name and type; a missing or differently typed
    // control ends the whole run with qFatal instead of failing one test, since every later step
    // would use the pointer.
    template <typename T> T* Control(const QString& name) {
        T* widget = m_form->findChild<T*>(name);
        if (!widget) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }
    QListWidget* List() { return Control<QListWidget>("List1"); }
    QPlainTextEdit* Text() { return Control<QPlainTextEdit>("Text1"); }
    // The command buttons are Command1 to Command5; the layout rows caption them New, View, Save,
    // Print and Quit in that order.
    QPushButton* Command(int n) { return Control<QPushButton>("Command" + QString::number(n)); }

    // Clicks the centre of the row whose text matches type exactly, as a mouse does, so the form's
    // own click handling runs instead of a programmatic selection. A failed QVERIFY here only
    // returns from this helper.
    void ClickType(const QString& type) {
        const auto items = List()->findItems(type, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        const QRect rect = List()->visualItemRect(items.front());
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Keeps the order of names, so comparing the result with a list checks both which controls are
    // enabled and their order.
    QStringList EnabledNames(const QStringList& names) {
        QStringList enabled;
        for (const QString& name : names) {
            if (Control<QWidget>(name)->isEnabled()) {
                enabled << name;
            }
        }
        return enabled;
    }

    // Texts of all rows from top to bottom; once a type is chosen, the list holds that one row
    // only.
    QStringList ListItems() {
        QStringList items;
        for (int row = 0; row < List()->count(); ++row) {
            items << List()->item(row)->text();
        }
        return items;
    }

    // Labels 3 to 7 and check boxes 1 to 39, the panel controls that a chosen type can enable;
    // Labels 1, 2, 8 and 9 are not among them.
    static QStringList AllPanelNames() { return Names("Label", 3, 7) + Names("Check", 1, 39); }

    // What the window shows and where its focus is, to compare two ways into the same state.
    QStringList Shown() {
        // Joins enabled controls, list rows, Label2's caption, the result text and the focused
        // control's name into one list, so a single QCOMPARE shows any difference. Two routes must
        // also roll the same result for the texts to match.
        return EnabledNames(QStringList{"Label1", "List1"} + Names("Command", 1, 5) + AllPanelNames()) +
               ListItems() + QStringList{Control<QLabel>("Label2")->text(), Text()->toPlainText(), Focused()};
    }

  private slots:
    void init() {
        // The seed function always returns 42, so each New Encounter in a test starts from the
        // same seed.
        m_form = std::make_unique<Form1>(&m_source, [] { return std::uint64_t{42}; });
        m_form->show();
        // Waiting until the window is exposed makes geometry, focus and mouse clicks meaningful
        // before any slot begins.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    // One row per control with its start-up geometry, caption, point size, boldness and enabled
    // state.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("enabled");
        // The layout in twips, divided by 15.
        const struct {
            const char* name;
            int x, y, w, h;
            const char* caption;
            // A point size of -1, used only by Picture1, makes layout skip both font checks.
            double points;
            bool bold;
            bool enabled;
        } rows[] = {
            {"Label1", 8, 8, 89, 17, "Encounter", 8.25, true, false},
            {"List1", 8, 24, 89, 69, "", 8.25, false, false},
            {"Label2", 112, 8, 401, 17, "Instructions", 8.25, true, true},
            {"Text1", 112, 24, 401, 73, "", 9.75, false, true},
            {"Label3", 8, 112, 89, 17, "Characters", 8.25, true, false},
            {"Check1", 8, 128, 49, 17, "Army", 8.25, false, false},
            {"Check2", 8, 144, 57, 17, "Marine", 8.25, false, false},
            {"Check3", 8, 160, 73, 17, "Merchant", 8.25, false, false},
            {"Check4", 8, 176, 57, 17, "Naval", 8.25, false, false},
            {"Check5", 8, 192, 57, 17, "Noble", 8.25, false, false},
            {"Label4", 8, 224, 89, 17, "Skills", 8.25, true, false},
            {"Check6", 8, 240, 65, 17, "Admin-1", 8.25, false, false},
            {"Check7", 8, 256, 81, 17, "Streetwise-1", 8.25, false, false},
            {"Label5", 112, 112, 89, 17, "Terms 5+", 8.25, true, false},
            {"Check8", 112, 128, 49, 17, "Army", 8.25, false, false},
            {"Check9", 112, 144, 65, 17, "Marines", 8.25, false, false},
            {"Check10", 112, 160, 49, 17, "Navy", 8.25, false, false},
            {"Check11", 112, 176, 57, 17, "Scouts", 8.25, false, false},
            {"Label6", 112, 208, 89, 17, "UWP", 8.25, true, false},
            {"Check12", 112, 224, 65, 17, "Size 9+", 8.25, false, false},
            {"Check13", 112, 240, 81, 17, "Size 4 or 5", 8.25, false, false},
            {"Check14", 112, 256, 65, 17, "Size 3-", 8.25, false, false},
            {"Check15", 112, 272, 97, 17, "Atmosphere 8+", 8.25, false, false},
            {"Check16", 112, 288, 97, 17, "Atmosphere 5-", 8.25, false, false},
            {"Check17", 112, 304, 105, 17, "Population 9+", 8.25, false, false},
            {"Label7", 216, 112, 297, 17, "Terrain Types", 8.25, true, false},
            {"Check18", 216, 128, 145, 17, "Beach (Shore, Sea Edge)", 8.25, false, false},
            {"Check19", 216, 144, 113, 17, "Broken (Badlands)", 8.25, false, false},
            {"Check20", 216, 160, 129, 17, "Bottom (Ocean, Sea)", 8.25, false, false},
            {"Check21", 216, 176, 93, 17, "Cave (Cavern)", 8.25, false, false},
            {"Check22", 216, 192, 145, 17, "Chasm (Crevasse, Abyss)", 8.25, false, false},
            {"Check23", 216, 208, 113, 17, "Clear (Road Open)", 8.25, false, false},
            {"Check24", 216, 224, 97, 17, "Crater (Hollow)", 8.25, false, false},
            {"Check25", 216, 240, 129, 17, "Depths (Ocean, Sea)", 8.25, false, false},
            {"Check26", 216, 256, 97, 17, "Desert (Dunes)", 8.25, false, false},
            {"Check27", 216, 272, 97, 17, "Forest (Woods)", 8.25, false, false},
            {"Check28", 216, 288, 113, 17, "Jungle (Rainforest)", 8.25, false, false},
            {"Check29", 368, 128, 105, 17, "Marsh (Wetland)", 8.25, false, false},
            {"Check30", 368, 144, 105, 17, "Mountain (Alpine)", 8.25, false, false},
            {"Check31", 368, 160, 129, 17, "Prairie (Plain, Steppe)", 8.25, false, false},
            {"Check32", 368, 176, 129, 17, "River (Stream, Creek)", 8.25, false, false},
            {"Check33", 368, 192, 129, 17, "Rough (Hills, Foothills)", 8.25, false, false},
            {"Check34", 368, 208, 97, 17, "Ruins (Old City)", 8.25, false, false},
            {"Check35", 368, 224, 121, 17, "Sargasso (Seaweed)", 8.25, false, false},
            {"Check36", 368, 240, 137, 17, "Sea Cave (Sea Cavern)", 8.25, false, false},
            {"Check37", 368, 256, 137, 17, "Shallows (Ocean, Sea)", 8.25, false, false},
            {"Check38", 368, 272, 137, 17, "Surface (Ocean, Sea)", 8.25, false, false},
            {"Check39", 368, 288, 89, 17, "Swamp (Bog)", 8.25, false, false},
            {"Command1", 8, 336, 90, 17, "New Encounter", 8.25, false, true},
            {"Command2", 112, 336, 89, 17, "View Encounter", 8.25, false, false},
            {"Command3", 216, 336, 89, 17, "Save Encounter", 8.25, false, false},
            {"Command4", 320, 336, 89, 17, "Print Encounter", 8.25, false, false},
            {"Command5", 424, 336, 89, 17, "Quit", 8.25, false, true},
            {"Label8", 8, 368, 225, 17, nullptr, 8.25, false, true},
            {"Label9", 256, 368, 257, 17, nullptr, 8.25, false, true},
            {"Picture1", 8, 8, 505, 321, "", -1, false, true},
        };
        // The control's name is also the row's tag, so a failure names the control; a nullptr
        // caption becomes a null string, which layout treats as no caption to compare.
        for (const auto& r : rows) {
            QTest::newRow(r.name) << QString(r.name) << QRect(r.x, r.y, r.w, r.h)
                                  << (r.caption ? QString(r.caption) : QString()) << r.points << r.bold
                                  << r.enabled;
        }
    }

    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        QFETCH(QString, caption);
        QFETCH(double, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, enabled);
        QWidget* widget = Control<QWidget>(name);
        // Geometry is relative to the form, so the window frame does not enter the comparison.
        QCOMPARE(widget->geometry(), pixels);
        QCOMPARE(widget->isEnabled(), enabled);
        // isHidden reports only whether the control itself was hidden, independent of whether its
        // parent is showing.
        QVERIFY(!widget->isHidden());
        if (pointSize > 0) {
            QCOMPARE(widget->font().pointSizeF(), pointSize);
            QCOMPARE(widget->font().bold(), bold);
        }
        QString shown;
        // Push buttons and check boxes both derive from QAbstractButton, so both take this branch.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            shown = button->text();
            // An ampersand would mark an access key and be drawn as an underline instead of shown,
            // so no caption may carry one.
            QVERIFY2(!shown.contains('&'), "no access keys");
            // Nothing clipped: the caption fits inside the control.
            int needed = button->sizeHint().width();
            // For a check box the need is worked out as indicator width plus label spacing plus
            // the caption's advance; for example an indicator of 13, spacing of 4 and a caption 30
            // wide need 47, which fits Check1's 49 pixels.
            if (qobject_cast<QCheckBox*>(button)) {
                const QStyle* style = button->style();
                needed = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                         style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) +
                         button->fontMetrics().horizontalAdvance(shown);
            }
            // The failure message gives the needed width, so a font or style change shows how far
            // a caption overflows.
            QVERIFY2(needed <= pixels.width(), qPrintable(QString("caption needs %1 px").arg(needed)));
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && name != "Picture1") {
            shown = label->text();
            QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= pixels.width());
            // Every other label must show some text; Label8 and Label9, whose captions are null in
            // the rows, are held only to this and to fitting their width.
            QVERIFY(!shown.isEmpty());
        }
        // Null only for Label8 and Label9. For List1 and Text1 the empty caption equals the
        // never-set shown string, since QString compares null and empty as equal.
        if (!caption.isNull()) {
            QCOMPARE(shown, caption);
        }
    }

    void titleCardFillsThePictureAndIsSharpOnDenseScreens() {
        const QPixmap card = Control<QLabel>("Picture1")->pixmap();
        // In device-independent pixels the card is two less than Picture1's 505 by 321 in each
        // direction.
        QCOMPARE(card.deviceIndependentSize(), QSizeF(503, 319));
        // Twice the pixels where the screen has them.
        QCOMPARE(card.devicePixelRatio(), m_form->devicePixelRatioF() > 1.0 ? 2.0 : 1.0);
    }

    void windowFrame() {
        QCOMPARE(m_form->windowTitle(), QString("Quorvane Mirabolt (V1)"));
        // Ten pixels past Command5's right edge at 424+89=513 and seven below Label9's bottom at
        // 368+17=385.
        QCOMPARE(m_form->size(), QSize(523, 392));
        // Equal minimum and maximum sizes fix the size, so the window cannot be resized.
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        const Qt::WindowFlags flags = m_form->windowFlags();
        // Of the title-bar buttons, only close is asked for; minimize and maximize are absent.
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(m_form->windowType(), Qt::Tool); // kept out of the taskbar
        // The window's own font, which no control shows.
        QCOMPARE(m_form->font().family(), QString("Liberation Serif"));
        QCOMPARE(m_form->font().pointSizeF(), 9.75);
        // Centring is measured against the available geometry, which leaves out the screen areas
        // the desktop reserves.
        const QRect screen = m_form->screen()->availableGeometry();
        // Centred, give or take the window frame's few pixels.
        QVERIFY(qAbs(m_form->geometry().center().x() - screen.center().x()) <= 3);
        QVERIFY(qAbs(m_form->geometry().center().y() - screen.center().y()) <= 3);
    }

    void tabOrderAndFirstFocus() {
        // At start-up New Encounter holds the focus.
        QCOMPARE(QApplication::focusWidget(), Command(1));
        // The full focus chain, disabled controls included, starting at List1: the buttons, then
        // the character, skill, terms and UWP boxes, the result box, the terrain boxes and last
        // the picture.
        const QStringList expected = QStringList{"List1"} + Names("Command", 1, 5) + Names("Check", 1, 17) +
                                     QStringList{"Text1"} + Names("Check", 18, 39) + QStringList{"Picture1"};
        QStringList chain;
        QWidget* widget = List();
        // Takes one name per expected entry, so a chain that wraps early repeats names and a
        // longer one is cut short, and either fails the compare.
        for (int i = 0; i < expected.size(); ++i) {
            chain << widget->objectName();
            widget = widget->nextInFocusChain();
            // Labels and other NoFocus widgets sit in the chain too and are stepped over; reaching
            // List1 again or the end of the chain stops the skipping.
            while (widget && widget->focusPolicy() == Qt::NoFocus && widget != List()) {
                widget = widget->nextInFocusChain();
            }
        }
        QCOMPARE(chain, expected);
        // Disabled controls are skipped: from New Encounter, Tab goes to Quit and on to the result box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Command(5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Text()));
    }

    // Tab alone walks every control that can take the focus in the state, in the layout's order, and
    // Shift+Tab walks it back; the result box hands Tab on instead of typing it.
    void keyboardWalk_data() {
        QTest::addColumn<QString>("type");     // chosen after New Encounter; "-" for none, "" for start-up
        QTest::addColumn<bool>("view");        // View Encounter pressed after that
        QTest::addColumn<QStringList>("walk"); // the controls Tab visits, from the first in the order
        // At start-up only New, Quit, the result box and the picture take the focus, since the
        // list and every panel control are disabled.
        QTest::newRow("start") << "" << false << QStringList{"Command1", "Command5", "Text1", "Picture1"};
        // After New Encounter the picture is hidden and leaves the walk, while the enabled list
        // joins it in front of New.
        QTest::newRow("choosing") << "-" << false << QStringList{"List1", "Command1", "Command5", "Text1"};
        // Patron One's boxes come in chain order, characters, skills, terms and then Population
        // 9+, with the result box after Check17 as in the full chain.
        QTest::newRow("modifying a patron")
            << "Patron One" << false
            << (QStringList{"Command1", "Command2", "Command5", "Check3", "Check4", "Check6", "Check7"} +
                Names("Check", 8, 11) + QStringList{"Check17", "Text1"});
        QTest::newRow("modifying animals")
            << "Animal" << false
            << (QStringList{"Command1", "Command2", "Command5"} + Names("Check", 12, 16) +
                QStringList{"Text1"} + Names("Check", 18, 39));
        // Once a result is shown the panels are disabled, and Save and Print take View's place in
        // the walk.
        QTest::newRow("shown") << "Random" << true
                               << QStringList{"Command1", "Command3", "Command4", "Command5", "Text1"};
        // Rumor shows its result on choosing, so the walk matches the shown one without pressing
        // View.
        QTest::newRow("rumour shown")
            << "Rumor" << false << QStringList{"Command1", "Command3", "Command4", "Command5", "Text1"};
    }

    void keyboardWalk() {
        QFETCH(QString, type);
        QFETCH(bool, view);
        QFETCH(QStringList, walk);
        // An empty type stays at start-up; "-" presses New Encounter but chooses nothing.
        if (!type.isEmpty()) {
            Command(1)->click();
        }
        if (!type.isEmpty() && type != "-") {
            ClickType(type);
        }
        if (view) {
            Command(2)->click();
        }
        // Kept to check at the end that Tab in the result box moved the focus and typed no
        // character.
        const QString text = Text()->toPlainText();
        // The focus is set directly on the first control of the walk, so the walk starts there
        // whatever held the focus before.
        Control<QWidget>(walk.constFirst())->setFocus();
        // Presses Tab, with or without Shift, on the focused widget and reports where the focus
        // went, "none" when nothing has it.
        const auto step = [](Qt::KeyboardModifiers modifiers) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus, Qt::Key_Tab, modifiers);
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none");
        };
        QStringList forward{walk.constFirst()};
        // walk.size() steps from the first control must visit each of the others and come back;
        // four controls give five names ending where they began.
        for (int i = 0; i < walk.size(); ++i) {
            forward << step(Qt::NoModifier);
        }
        QCOMPARE(forward, walk + QStringList{walk.constFirst()}); // round and back to the start
        QStringList backward{walk.constFirst()};
        for (int i = 0; i < walk.size(); ++i) {
            backward << step(Qt::ShiftModifier);
        }
        // Expected backward walk: the first control, then the whole list reversed, which ends on
        // the first again.
        QStringList reversed{walk.constFirst()};
        for (auto it = walk.crbegin(); it != walk.crend(); ++it) {
            reversed << *it;
        }
        QCOMPARE(backward, reversed);
        QCOMPARE(Text()->toPlainText(), text); // no TAB typed on the way
    }

    // An action that disables the focused control hands the focus to the next control in the order that
    // can take it once the action is done, so that Space after View Encounter saves instead of quitting.
    void keyboardAloneNeverLandsOnQuit_data() {
        QTest::addColumn<QList<int>>("keys"); // pressed in the type list, which Shift+Tab reached
        QTest::addColumn<QString>("type");    // what they choose
        // Space chooses the highlighted row, and the list opens with the first type highlighted.
        QTest::newRow("Space: the first type") << QList<int>{Qt::Key_Space} << "Patron One";
        QTest::newRow("Down, Enter: the second") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "Patron Two";
        // Typing R moves the highlight to the first type whose name starts with r.
        QTest::newRow("R, Space: the first starting so") << QList<int>{Qt::Key_R, Qt::Key_Space} << "Random";
        QTest::newRow("End, Enter: the last") << QList<int>{Qt::Key_End, Qt::Key_Return} << "Animal";
    }

    void keyboardAloneNeverLandsOnQuit() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, type);
        // The temporary folder and anything written in it are removed when the test returns.
        QTemporaryDir folder;
        int asked = 0;
        // Replaces the save dialog: counts each request and answers with a path in the temporary
        // folder, so Space on Save writes a file without blocking.
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString&) {
            ++asked;
            return folder.filePath("encounter.txt");
        });
        // New Encounter holds the focus at start-up, so the first Space presses it.
        QCOMPARE(Focused(), QString("Command1"));
        Press(Qt::Key_Space); // New Encounter
        // Shift+Tab from New Encounter reaches the list, the control before it in the chain.
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focused(), QString("List1"));
        for (const int key : keys) {
            Press(key);
        }
        QCOMPARE(ListItems(), QStringList{type});
        QCOMPARE(Focused(), QString("Command1")); // the list is disabled; the next control takes over
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), QString("Command2"));
        // Space on View disables View, and the focus passes to Save, the next control in the chain
        // that can take it.
        Press(Qt::Key_Space); // View Encounter
        QCOMPARE(m_form->Session().State(), SessionState::Shown);
        QCOMPARE(Focused(), QString("Command3"));
        // A Space that reached Quit would close the window; the request count, the visibility and
        // the file together show that Save ran.
        Press(Qt::Key_Space);
        QCOMPARE(asked, 1); // the save path, not Quit
        QVERIFY(m_form->isVisible());
        QVERIFY(QFile::exists(folder.filePath("encounter.txt")));
    }

    // A keyboard alone reaches every type: the keys that move through the list move its highlight and
    // choose nothing on the way; Enter or Space chooses the highlighted type and leaves the window as a
    // click on that type does.
    void keyboardAloneChoosesEveryType_data() {
        QTest::addColumn<QList<int>>("keys"); // pressed once Tab reached the list; the last one chooses
        QTest::addColumn<QString>("type");
        QTest::newRow("Enter on the highlight the list opens with")
            << QList<int>{Qt::Key_Return} << "Patron One";
        QTest::newRow("End, Home, Down, Space")
            << QList<int>{Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Space} << "Patron Two";
        // The letter R jumps the highlight to Random before Enter chooses it.
        QTest::newRow("R, Enter") << QList<int>{Qt::Key_R, Qt::Key_Return} << "Random";
        QTest::newRow("Down three times, Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "Rumor";
        // R then U search as one name, "ru", which moves past Random to Rumor.
        QTest::newRow("R, U, Space") << QList<int>{Qt::Key_R, Qt::Key_U, Qt::Key_Space} << "Rumor";
        QTest::newRow("Page Down, Up, Page Down, keypad Enter")
            << QList<int>{Qt::Key_PageDown, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Enter} << "Animal";
        QTest::newRow("Page Down, Page Up, Down, Down, Up, Space")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down,
                          Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Space}
            << "Patron Two";
    }

    void keyboardAloneChoosesEveryType() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, type);
        // Letters typed one after the other search as one name, however slowly this machine runs.
        const int interval = QApplication::keyboardInputInterval();
        // With the interval at the largest int, keyboard search never times out during the test;
        // the scope guard restores the old value even when a failed check returns early.
        QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
        const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
        Press(Qt::Key_Space); // New Encounter, which has the focus at start
        // Tabs from New Encounter until the list has the focus, at most five times, so a broken
        // chain fails at the compare below instead of looping.
        for (int tabs = 0; tabs < 5 && Focused() != "List1"; ++tabs) {
            QCOMPARE(List()->currentRow(), -1); // nothing is highlighted before the list has the focus
            Press(Qt::Key_Tab);
        }
        QCOMPARE(Focused(), QString("List1"));
        // Taking the focus highlights row 0, the first type.
        QCOMPARE(List()->currentRow(), 0);
        // Before each key the window must still be choosing with all five types listed and a
        // selected highlight, so only the last key of a row chooses.
        for (const int key : keys) {
            // Nothing is chosen on the way, and the highlight stays in sight.
            QCOMPARE(m_form->Session().State(), SessionState::Choosing);
            QCOMPARE(ListItems(), AllTypes);
            QVERIFY(List()->currentItem() && List()->currentItem()->isSelected());
            Press(key);
        }
        QCOMPARE(ListItems(), QStringList{type});
        QCOMPARE(m_form->Session().Record().EncounterType, type.toStdString());
        // The state reached by keyboard, taken before the same choice is repeated with the mouse.
        const QStringList byKeyboard = Shown();
        Command(1)->click(); // the same seed again, so a rumour rolls the same
        ClickType(type);
        // Equal snapshots mean the keyboard choice leaves the same controls, list, caption, text
        // and focus as a click on the type.
        QCOMPARE(Shown(), byKeyboard);
    }

    // New Encounter, by mouse or by key, leaves the focus on its button, from where Shift+Tab reaches the
    // list with the first type highlighted; the list's types are new, so a highlight moved before is gone.
    void newEncounterThenShiftTabReachesTheList_data() {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("by mouse") << true;
        QTest::newRow("by keyboard") << false;
    }

    void newEncounterThenShiftTabReachesTheList() {
        QFETCH(bool, mouse);
        // By keyboard, New Encounter must hold the focus for Space to press it; in the second
        // round the list still has it, so Tab moves on to New first.
        const auto pressNew = [this, mouse] {
            if (mouse) {
                QTest::mouseClick(Command(1), Qt::LeftButton);
                return;
            }
            if (Focused() == "List1") {
                Press(Qt::Key_Tab);
            }
            Press(Qt::Key_Space);
        };
        // The first round starts with nothing highlighted; the second starts after End put the
        // highlight on Animal, which the next New Encounter must clear. The string only labels a
        // failure.
        for (const char* highlightBefore : {"none", "Animal"}) {
            pressNew();
            QCOMPARE(Focused(), QString("Command1"));
            // Nothing is highlighted until the list gets the focus.
            QCOMPARE(List()->currentRow(), -1);
            Press(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(Focused(), QString("List1"));
            QVERIFY2(List()->currentItem() && List()->currentItem()->text() == "Patron One", highlightBefore);
            // Moves the highlight to the last row, so the next round shows whether it survives New
            // Encounter.
            Press(Qt::Key_End);
        }
        // End only moves the highlight, so after both rounds the session is still choosing.
        QCOMPARE(m_form->Session().State(), SessionState::Choosing);
    }

    void shortcutsActOnlyWhileTheirButtonIsEnabled_data() {
        QTest::addColumn<QString>("state"); // "start", "modifying" (Patron One) or "shown" (a rumour)
        QTest::addColumn<QString>("focus"); // where the key is pressed
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect"); // what must have happened; "" for nothing
        // Ctrl+Return for View, the key its tool tip names.
        const QKeySequence view(Qt::CTRL | Qt::Key_Return);
        const QKeySequence quit(Qt::CTRL | Qt::Key_Q); // where the platform binds no standard Quit
        // New, Save and Print use the platform's standard sequences, so these rows follow whatever
        // the platform binds.
        QTest::newRow("Ctrl+N at start") << "start"
                                         << "Command5" << QKeySequence(QKeySequence::New) << "new";
        QTest::newRow("Ctrl+N in the result box") << "shown"
                                                  << "Text1" << QKeySequence(QKeySequence::New) << "new";
        QTest::newRow("Ctrl+Return, View enabled") << "modifying"
                                                   << "Text1" << view << "viewed";
        QTest::newRow("Ctrl+Return on a box, View enabled") << "modifying"
                                                            << "Check6" << view << "viewed";
        // An empty effect means the key must change nothing: no save request, no print warning, no
        // state change, and the window stays open.
        QTest::newRow("Ctrl+Return, View disabled") << "shown"
                                                    << "Text1" << view << "";
        QTest::newRow("Ctrl+S, Save enabled") << "shown"
                                              << "Text1" << QKeySequence(QKeySequence::Save) << "saved";
        QTest::newRow("Ctrl+S, Save disabled") << "modifying"
                                               << "Text1" << QKeySequence(QKeySequence::Save) << "";
        QTest::newRow("Ctrl+P, Print enabled") << "shown"
                                               << "Text1" << QKeySequence(QKeySequence::Print) << "printed";
        QTest::newRow("Ctrl+P, Print disabled") << "start"
                                                << "Command1" << QKeySequence(QKeySequence::Print) << "";
        // Uses the platform's standard Quit where it has one, and Ctrl+Q where that sequence is
        // empty.
        QTest::newRow("Ctrl+Q in the result box")
            << "shown"
            << "Text1"
            << (QKeySequence(QKeySequence::Quit).isEmpty() ? quit : QKeySequence(QKeySequence::Quit))
            << "quit";
    }

    void shortcutsActOnlyWhileTheirButtonIsEnabled() {
        QFETCH(QString, state);
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        // Shortcuts only reach an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        int asked = 0;
        int printed = 0;
        // An empty file name is the cancelled answer, so a Save that fires is counted but writes
        // nothing.
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString&) {
            ++asked;
            return QString(); // cancelled
        });
        // With no printer name a Print attempt raises a warning, and the warning hook counts that
        // as the print.
        m_form->Printer().SetPrinterNameSource([] { return QString(); });
        m_form->Printer().SetWarning([&](QWidget*, const QString&, const QString&) { ++printed; });
        if (state != "start") {
            Command(1)->click();
            // Patron One leaves View enabled and Save disabled; Rumor goes straight to a shown
            // result with Save and Print enabled.
            ClickType(state == "modifying" ? "Patron One" : "Rumor");
        }
        Control<QWidget>(focus)->setFocus();
        // Recorded so rows that neither start nor view can be checked for an unchanged state.
        const SessionState before = m_form->Session().State();
        // In a running event loop, which Quit ends. A shortcut clicks its button as a click would look,
        // a moment later.
        QTimer::singleShot(0, m_form.get(), [&] {
            // Sends only the first key of the sequence, its key and modifiers split apart as
            // keyClick takes them.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
        });
        // Ends the loop after half a second if Quit did not already end it.
        QTimer::singleShot(500, m_form.get(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // A window hidden by the end of the loop is taken as having quit.
        const bool quit = !m_form->isVisible();

        QCOMPARE(quit, effect == "quit");
        QCOMPARE(asked, effect == "saved" ? 1 : 0);
        QCOMPARE(printed, effect == "printed" ? 1 : 0);
        // New returns the session to choosing, View moves it to shown, and every other row must
        // leave it as recorded.
        const SessionState expected = effect == "new"      ? SessionState::Choosing
                                      : effect == "viewed" ? SessionState::Shown
                                                           : before;
        QCOMPARE(m_form->Session().State(), expected);
    }

    void buttonsNameTheirShortcuts() {
        // Each tip is the button's caption followed by its shortcut, in Command1 to Command5
        // order.
        const QStringList tips{"New Encounter (Ctrl+N)", "View Encounter (Ctrl+Return)",
                               "Save Encounter (Ctrl+S)", "Print Encounter (Ctrl+P)", "Quit (Ctrl+Q)"};
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(Command(n)->toolTip(), tips[n - 1]);
            QCOMPARE(Command(n)->text().contains('&'), false); // still no access key
        }
    }

    // The box's context menu keeps its edit entries and adds one that copies the whole encounter.
    void copyEncounterFromTheContextMenu() {
        Command(1)->click();
        ClickType("Animal");
        Control<QCheckBox>("Check18")->click();
        Command(2)->click();
        Text()->setFocus();
        // Home puts the cursor at the start of the first line, so the typed words lead the copied
        // text; the no-break space checks that characters survive as typed.
        QTest::keyClick(Text(), Qt::Key_Home);
        QTest::keyClicks(Text(), QString::fromUtf8("Met at dawn,\u00a0cold "));
        // Emptied first, so the clipboard text below can only come from the menu action.
        QGuiApplication::clipboard()->clear();

        const QPoint at = Text()->viewport()->rect().center();
        // A mouse context-menu event at the viewport's centre, with local and global positions,
        // opens the box's menu as a right click does.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Text()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Text()->viewport(), &event);
        // The menu appears as the active popup; a failed cast means no menu opened.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList entries;
        // Separators are skipped; the remaining entries must appear by object name in exactly this
        // order.
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                entries << action->objectName();
            }
        }
        QCOMPARE(entries,
                 (QStringList{"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                              "select-all", "copy-encounter", "copy-as-markdown", "save-as-pdf", "journal"}));
        QAction* copy = menu->findChild<QAction*>("copy-encounter");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QString("Copy Encounter"));
        copy->trigger();
        // Closing the popup keeps it from standing open into later steps.
        menu->close();
        // Everything in the box in one step, as typed, the TABs of the table and the no-break space included.
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, m_form->ResultBoxText());
        QVERIFY(
            copied.startsWith(QString::fromUtf8("Met at dawn,\u00a0cold ENCOUNTER TABLE, BEACH TERRAIN\n")));
        QVERIFY(copied.contains('\t'));
        // One newline between each pair of blocks and none after the last, so a box of n blocks
        // copies with n-1 newlines.
        QCOMPARE(copied.count('\n'), Text()->document()->blockCount() - 1);
    }

    // Save as PDF, in the same menu, is there while a result can be printed: it writes the printed
    // pages, asking under a PDF filter.
    void saveAsPdfFromTheContextMenu() {
        // Opens the context menu afresh and returns its Save as PDF entry, or null when no menu or
        // no such entry appeared.
        const auto menuEntry = [&]() -> QAction* {
            const QPoint at = Text()->viewport()->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, Text()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(Text()->viewport(), &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu ? menu->findChild<QAction*>("save-as-pdf") : nullptr;
        };
        Command(1)->click();
        // While choosing there is no result, so the entry is there but disabled.
        QAction* early = menuEntry();
        QVERIFY(early);
        QCOMPARE(early->text(), QString::fromUtf8("Save as PDF\u2026"));
        QVERIFY(!early->isEnabled());
        // Closed before going on, or it would still be the active popup at the next call.
        QApplication::activePopupWidget()->close();

        // Rumor shows its result on choosing, which enables the PDF entry.
        ClickType("Rumor");
        QTemporaryDir folder;
        QString askedFilter;
        // Records the filter the save request names and answers with a name that has no suffix.
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString& filter) {
            askedFilter = filter;
            return folder.filePath("rumour");
        });
        QAction* shown = menuEntry();
        QVERIFY(shown && shown->isEnabled());
        shown->trigger();
        QApplication::activePopupWidget()->close();
        QCOMPARE(askedFilter, QString("PDF files (*.pdf)"));
        // The file is expected at rumour.pdf although the answered name had no suffix.
        QFile pdf(folder.filePath("rumour.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with the %PDF- header, enough to tell it from a plain-text save.
        QVERIFY(pdf.readAll().startsWith("%PDF-"));
    }

    // "Copy as Markdown" puts the box's text as it stands, typing included, on the clipboard as
    // Markdown: the tables as pipe tables, the rest as paragraphs, markup typed by the user as text.
    void copyAsMarkdownFromTheContextMenu() {
        Command(1)->click();
        ClickType("Animal");
        Control<QCheckBox>("Check18")->click(); // Beach
        Command(2)->click();
        Text()->setFocus();
        // Ctrl+Home puts the cursor at the very start, so the typed line becomes the first block.
        QTest::keyClick(Text(), Qt::Key_Home, Qt::ControlModifier);
        // The asterisks and the pipe are Markdown syntax, which the copy must escape so they read
        // as typed text.
        QTest::keyClicks(Text(), "Notes: *the* party | waits");
        QTest::keyClick(Text(), Qt::Key_Return);

        const QPoint at = Text()->viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Text()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Text()->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* copyAsMarkdown = menu->findChild<QAction*>("copy-as-markdown");
        QVERIFY(copyAsMarkdown);
        QCOMPARE(copyAsMarkdown->text(), QString("Copy as Markdown"));
        copyAsMarkdown->trigger();
        menu->close();

        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        const QString markdown = copied->text();
        // Compared with ToMarkdown over the box's text, so the menu entry must give exactly that
        // conversion.
        QCOMPARE(markdown, QString::fromStdString(ToMarkdown(m_form->ResultBoxText().toStdString())));
        // The same text is also offered as UTF-8 bytes under the text/markdown type.
        QCOMPARE(copied->data("text/markdown"), markdown.toUtf8());
        // The typed line with each asterisk and pipe escaped, a blank line, the table title as a
        // level-three heading, then the pipe table's header row and the start of its separator
        // row.
        const QString start = "Notes: \\*the\\* party \\| waits\n\n### ENCOUNTER TABLE, BEACH TERRAIN\n\n"
                              "| DIE | ANIMAL | ATTRIBUTES | WEIGHT | HITS | WOUNDS | WEAPONS | ARMOR |"
                              " CHARACTERISTICS |\n| --- |";
        QVERIFY2(markdown.startsWith(start), qPrintable(markdown));
        QVERIFY(markdown.endsWith("no claim is made to it.\n"));
        // The box and the session are left as they were.
        QVERIFY(m_form->ResultBoxText().startsWith("Notes: *the* party | waits\nENCOUNTER TABLE, BEACH"));
        // Save stays enabled, so the session still holds its shown result.
        QVERIFY(Command(3)->isEnabled());
    }

    void startState() {
        QVERIFY(Control<QLabel>("Picture1")->isVisible());
        QCOMPARE(List()->count(), 0);
        // The result box starts with a space and a newline, not empty.
        QCOMPARE(Text()->toPlainText(), QString(" \n"));
        // Only New Encounter and Quit are live at start-up, and no panel control is enabled.
        QCOMPARE(EnabledNames(Names("Command", 1, 5)), (QStringList{"Command1", "Command5"}));
        QCOMPARE(EnabledNames(AllPanelNames()), QStringList{});
    }

    void pictureCoversAndTakesTheClicks() {
        // Each named control lies under the title card, and childAt at its centre must find the
        // picture.
        for (const char* name : {"Text1", "List1", "Check18", "Label3"}) {
            QWidget* beneath = Control<QWidget>(name);
            const QPoint centre = beneath->geometry().center();
            QCOMPARE(m_form->childAt(centre)->objectName(), QString("Picture1"));
        }
        // The result box is enabled under the card, yet a click there does not reach it.
        QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, Text()->geometry().center());
        QVERIFY(!Text()->hasFocus());
        // New Encounter hides the card.
        Command(1)->click();
        QVERIFY(!Control<QLabel>("Picture1")->isVisible());
        // childAt at the box's centre now finds a child of the box, so clicks reach it.
        QCOMPARE(m_form->childAt(Text()->geometry().center() + QPoint(0, 0))->parentWidget(), Text());
    }

    void newEncounterOffersTheTypes() {
        // Pressed with a real mouse click, so a click landing on the button starts the session as
        // click() does.
        QTest::mouseClick(Command(1), Qt::LeftButton);
        QCOMPARE(ListItems(), AllTypes);
        QVERIFY(List()->isEnabled());
        QVERIFY(Control<QLabel>("Label1")->isEnabled());
        QCOMPARE(Text()->toPlainText(), QString("Select type of encounter."));
        QCOMPARE(Control<QLabel>("Label2")->text(), QString("Instructions"));
        QCOMPARE(EnabledNames(Names("Command", 1, 5)), (QStringList{"Command1", "Command5"}));
        // All five types show at once, without a scroll bar.
        QVERIFY(!List()->verticalScrollBar()->isVisible());
        // Item 4 is the fifth and last type; its rectangle ending inside the viewport means every
        // row is in view.
        QVERIFY(List()->visualItemRect(List()->item(4)).bottom() < List()->viewport()->height());
    }

    void choosingATypeEnablesItsBoxes_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("enabled");
        // Patron One enables the Characters, Skills, Terms and UWP captions, Merchant and Naval,
        // both skills, all four Terms boxes and Population 9+.
        QTest::newRow("Patron One") << "Patron One"
                                    << (Names("Label", 3, 6) +
                                        QStringList{"Check3", "Check4", "Check6", "Check7"} +
                                        Names("Check", 8, 11) + QStringList{"Check17"});
        // Patron Two enables no skills; Army, Marine, Merchant and Noble among the characters.
        QTest::newRow("Patron Two") << "Patron Two"
                                    << (QStringList{"Label3", "Label5", "Label6", "Check1", "Check2",
                                                    "Check3", "Check5"} +
                                        Names("Check", 8, 11) + QStringList{"Check17"});
        QTest::newRow("Random") << "Random"
                                << (QStringList{"Label5", "Label6"} + Names("Check", 8, 11) +
                                    QStringList{"Check17"});
        // Rumor enables nothing in the panels.
        QTest::newRow("Rumor") << "Rumor" << QStringList{};
        // Animal enables the UWP size and atmosphere boxes, 12 to 16 without Population, and every
        // terrain box.
        QTest::newRow("Animal") << "Animal"
                                << (QStringList{"Label6", "Label7"} + Names("Check", 12, 16) +
                                    Names("Check", 18, 39));
    }

    void choosingATypeEnablesItsBoxes() {
        QFETCH(QString, type);
        QFETCH(QStringList, enabled);
        Command(1)->click();
        ClickType(type);
        // Puts the expected names into AllPanelNames order, which EnabledNames keeps, so they
        // compare directly whatever order the data row used.
        QStringList expectedOrder;
        for (const QString& name : AllPanelNames()) {
            if (enabled.contains(name)) {
                expectedOrder << name;
            }
        }
        QCOMPARE(EnabledNames(AllPanelNames()), expectedOrder);
        QCOMPARE(ListItems(), QStringList{type});
        // Once a type is chosen, the list keeps only that type and is disabled along with its
        // caption.
        QVERIFY(!List()->isEnabled());
        QVERIFY(!Control<QLabel>("Label1")->isEnabled());
        // Rumor shows its result at once: View stays off, Save and Print come on, and the result
        // is a single line.
        if (type == "Rumor") {
            QCOMPARE(EnabledNames(Names("Command", 1, 5)),
                     (QStringList{"Command1", "Command3", "Command4", "Command5"}));
            QCOMPARE(Control<QLabel>("Label2")->text(), QString("Encounter Details"));
            QVERIFY(!Text()->toPlainText().contains('\n'));
        } else {
            QCOMPARE(EnabledNames(Names("Command", 1, 5)), (QStringList{"Command1", "Command2", "Command5"}));
            QCOMPARE(
                Text()->toPlainText(),
                QString("Select Encounter Modification variables. Select View Encounter when complete."));
        }
    }

    void choosingByKeyboard() {
        Command(1)->click();
        List()->setFocus();
        // Down moves the highlight from the first row to the second, and Space chooses it; the
        // checks ask that one row is left and that the session recorded that same type.
        QTest::keyClick(List(), Qt::Key_Down);
        QTest::keyClick(List(), Qt::Key_Space);
        QCOMPARE(ListItems().size(), 1);
        QCOMPARE(m_form->Session().Record().EncounterType, ListItems().front().toStdString());
    }

    void viewShowsTheResultAndUnticks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("firstLine");
        // firstLine is a regular expression matched against the result's first line; each
        // alternative is one line the result may start with.
        QTest::newRow("Patron One") << "Patron One" << QStringList{"Check6", "Check9"}
                                    << "^(Encounter: .*\\.|Underworld Leader\\.)$";
        QTest::newRow("Patron Two") << "Patron Two" << QStringList{"Check1", "Check17"}
                                    << "^(Encounter: .*|Diplomat\\.)$";
        QTest::newRow("Random") << "Random" << QStringList{"Check8"} << "^(Encounter: .*\\.|Fugitives\\.)$";
        QTest::newRow("Animal") << "Animal" << QStringList{"Check18", "Check14"}
                                << "^ENCOUNTER TABLE, BEACH TERRAIN$";
        // Animal with no terrain ticked gives a message instead of a table.
        QTest::newRow("Animal, no terrain") << "Animal" << QStringList{} << "^No terrain type selected\\.$";
    }

    void viewShowsTheResultAndUnticks() {
        QFETCH(QString, type);
        QFETCH(QStringList, ticks);
        QFETCH(QString, firstLine);
        Command(1)->click();
        ClickType(type);
        for (const QString& name : ticks) {
            // Ticked by mouse, and each box must show as checked before View.
            QTest::mouseClick(Control<QCheckBox>(name), Qt::LeftButton);
            QVERIFY(Control<QCheckBox>(name)->isChecked());
        }
        QTest::mouseClick(Command(2), Qt::LeftButton);
        QCOMPARE(Control<QLabel>("Label2")->text(), QString("Encounter Details"));
        QCOMPARE(EnabledNames(Names("Command", 1, 5)),
                 (QStringList{"Command1", "Command3", "Command4", "Command5"}));
        QCOMPARE(EnabledNames(AllPanelNames()), QStringList{});
        // View clears every tick, besides disabling the boxes.
        for (const QString& name : Names("Check", 1, 39)) {
            QVERIFY2(!Control<QCheckBox>(name)->isChecked(), qPrintable(name));
        }
        QCOMPARE(ListItems(), QStringList{type});
        // Session text with CRLF line ends is folded to newlines, which is how the box shows it.
        QCOMPARE(Text()->toPlainText(),
                 QString::fromStdString(m_form->Session().Record().EncounterText).replace("\r\n", "\n"));
        // section from index 0 to 0 takes the text up to the first newline.
        const QString shownFirstLine = Text()->toPlainText().section('\n', 0, 0);
        QVERIFY2(QRegularExpression(firstLine).match(shownFirstLine).hasMatch(), qPrintable(shownFirstLine));
    }

    void newEncounterWhileModifyingForgetsEverything() {
        Command(1)->click();
        ClickType("Patron One");
        // A tick made while modifying must not survive the second New Encounter.
        Control<QCheckBox>("Check6")->click();
        Command(1)->click();
        QCOMPARE(ListItems(), AllTypes);
        QVERIFY(!Control<QCheckBox>("Check6")->isChecked());
        QCOMPARE(EnabledNames(AllPanelNames()), QStringList{});
        QVERIFY(!Command(2)->isEnabled());
    }

    void typedTextStaysUntilTheSessionReplacesIt() {
        Command(1)->click();
        ClickType("Rumor");
        Text()->setFocus();
        QTest::keyClick(Text(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Text(), " (heard in the bar)");
        // ResultBoxText reports the box as it stands, typing included.
        QCOMPARE(m_form->ResultBoxText(), Text()->toPlainText());
        QVERIFY(m_form->ResultBoxText().endsWith("(heard in the bar)"));
        Command(2)->click(); // disabled: nothing happens
        QVERIFY(m_form->ResultBoxText().endsWith("(heard in the bar)"));
        // A new session replaces the box's text, typing and all.
        Command(1)->click();
        QCOMPARE(Text()->toPlainText(), QString("Select type of encounter."));
    }

    void saveAndPrintUseTheBoxAndLeaveTheStateAlone() {
        QTemporaryDir folder;
        const QString path = folder.filePath("encounter.txt");
        int asked = 0;
        // Only a request under the text filter gets the path, so a save asked under any other
        // filter is treated as cancelled.
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString& filter) {
            ++asked;
            return filter == "Text files (*.TXT)" ? path : QString();
        });
        QStringList warnings;
        const auto warn = [&](QWidget*, const QString&, const QString& text) { warnings << text; };
        m_form->Saver().SetWarning(warn);
        m_form->Printer().SetWarning(warn);
        m_form->Printer().SetPrinterNameSource([] { return QString(); }); // no printer installed

        Command(3)->click(); // disabled before a result is shown
        QCOMPARE(asked, 0);
        Command(1)->click();
        ClickType("Random");
        Command(2)->click();
        Text()->setFocus();
        QTest::keyClick(Text(), Qt::Key_End, Qt::ControlModifier);
        // Tab leaves the box; a TAB arrives by paste.
        QGuiApplication::clipboard()->setText("\t");
        // Ctrl+V pastes the TAB at the end of the text.
        QTest::keyClick(Text(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(Text(), QString::fromUtf8("noted 5\u00a0000 Cr"));
        // Recorded so the repeated saves and prints can be shown to leave the buttons as they
        // were.
        const QStringList before = EnabledNames(Names("Command", 1, 5));
        // Two rounds of Save then Print: each Save asks once, so asked ends at 2, and each Print
        // warns once.
        for (int time = 0; time < 2; ++time) {
            QTest::mouseClick(Command(3), Qt::LeftButton);
            QTest::mouseClick(Command(4), Qt::LeftButton);
        }
        QCOMPARE(asked, 2);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Expected bytes: toRawText separates blocks with U+2029, which becomes CRLF, and one more
        // CRLF ends the file.
        QByteArray expected = Text()->document()->toRawText().toUtf8().replace("\u2029", "\r\n") + "\r\n";
        QCOMPARE(saved.readAll(), expected);
        // What was typed is saved as typed, the no-break space included.
        QVERIFY(expected.endsWith("\tnoted 5\xc2\xa0"
                                  "000 Cr\r\n"));
        QCOMPARE(warnings.size(), 2); // each Print said that there is no printer
        // Save and Print change neither the buttons nor the session state.
        QCOMPARE(EnabledNames(Names("Command", 1, 5)), before);
        QCOMPARE(m_form->Session().State(), SessionState::Shown);
    }

    void commandLineGivesTheWindowsResult_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("arguments");
        // Each row's arguments name the boxes it ticks, e.g. Check6 Admin-1 and Check10 Navy
        // become -s admin-1 -t navy.
        QTest::newRow("Patron One") << "Patron One" << QStringList{"Check6", "Check10"}
                                    << QStringList{"patron-one", "-s", "admin-1", "-t", "navy"};
        QTest::newRow("Patron Two") << "Patron Two" << QStringList{"Check1", "Check5", "Check17"}
                                    << QStringList{"patron-two", "-c", "army,noble", "-w", "population-9+"};
        QTest::newRow("Random") << "Random" << QStringList{"Check11"}
                                << QStringList{"random", "--terms", "scouts"};
        QTest::newRow("Rumor") << "Rumor" << QStringList{} << QStringList{"rumor"};
        QTest::newRow("Animal") << "Animal" << QStringList{"Check18", "Check39", "Check14"}
                                << QStringList{"animal", "-T", "beach,swamp", "-w", "size-3-"};
    }

    // The command line runs the very session the window runs: the same seed and ticks give the bytes
    // that Save Encounter writes.
    void commandLineGivesTheWindowsResult() {
        QFETCH(QString, type);
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        const QString path = folder.filePath("window.txt");
        m_form->Saver().SetFileNameSource([&](QWidget*, const QString&) { return path; });
        Command(1)->click(); // the window's seed function always answers 42
        ClickType(type);
        for (const QString& name : ticks) {
            Control<QCheckBox>(name)->click();
        }
        // Rumor is shown on choosing and View is disabled, so View is not pressed.
        if (type != "Rumor") {
            Command(2)->click();
        }
        // Save writes the shown result to path through the replaced dialog.
        Command(3)->click();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));

        QProcess cli;
        // --crlf and --seed 42 are passed so the program's output can match Save's bytes and the
        // window's seed.
        cli.start(MIRABOLT_CLI_PATH, QStringList{"--crlf", "--seed", "42"} + arguments);
        // Waits up to ten seconds for the program to finish; a timeout fails the row.
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        // Standard output must equal the saved file byte for byte.
        QCOMPARE(cli.readAllStandardOutput(), saved.readAll());
    }

    void longLinesScrollSideways() {
        Command(1)->click();
        ClickType("Animal");
        // With a terrain table shown, its lines must run wider than the box, which a horizontal
        // scroll range above zero shows.
        Control<QCheckBox>("Check23")->click();
        Command(2)->click();
        QCOMPARE(Text()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(Text()->horizontalScrollBar()->maximum() > 0);
        // Passes if the font asks for fixed pitch or the font actually matched is fixed-pitch, so
        // table columns line up.
        QCOMPARE(Text()->font().fixedPitch() || QFontInfo(Text()->font()).fixedPitch(), true);
    }

    void quitAndCloseEndTheEventLoop_data() {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("Quit button") << true;
        QTest::newRow("close button") << false;
    }

    void quitAndCloseEndTheEventLoop() {
        QFETCH(bool, byQuit);
        bool timedOut = false;
        // Runs once the event loop has started, so the Quit or the close has a loop to end.
        QTimer::singleShot(0, m_form.get(), [&] {
            if (byQuit) {
                QTest::mouseClick(Command(5), Qt::LeftButton);
            } else {
                m_form->close(); // what the window manager's close button does
            }
        });
        // A guard that ends the loop with code 1 after five seconds if closing the window did not
        // end it.
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        // exec returning 0 means the window's closing ended the loop before the guard fired.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
        QVERIFY(!m_form->isVisible());
    }
};

// Creates the application and runs every test slot; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this source file.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"

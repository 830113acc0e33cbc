// Random use of the real window: long random sequences of what a person can do with mouse and
// keyboard, whether the control is enabled or not, each step checked against a small model of the
// window's states written here from the enabled-box table, not taken from the session. A failure is
// shrunk to a short sequence that still fails and printed with the seed that found it.
//
//   random_use_tests [--steps N] [--seed S] [QtTest options]
//
// By default ten fixed seeds share 20,000 steps; --steps sets the total (a soak), --seed runs one seed.

#include "window/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <bitset>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace mirabolt {
namespace {

// ---- The model ----------------------------------------------------------------------------------

enum class Phase { Start, Choosing, Modifying, Shown };

using BoxSet = std::bitset<BoxCount + 1>; // indexed by check number 1..39

BoxSet Boxes(std::initializer_list<std::pair<int, int>> ranges) {
    BoxSet set;
    for (const auto& [first, last] : ranges) {
        for (int n = first; n <= last; ++n) {
            set.set(static_cast<std::size_t>(n));
        }
    }
    return set;
}

// Which group labels (Label3..Label7) and boxes each type enables while its modifiers are chosen.
struct TypeRow {
    QString type;
    std::bitset<8> labels; // indexed by label number
    BoxSet boxes;
};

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

const TypeRow* RowOf(const QString& type) {
    for (const TypeRow& row : TypeRows()) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

const QString StartText = QStringLiteral(" \n");
const QString ChooseText = QStringLiteral("Select type of encounter.");
const QString ModifyText =
    QStringLiteral("Select Encounter Modification variables. Select View Encounter when complete.");

// What the window must show. The result of View or of a rumour is not predicted: it is taken from the
// box when it appears and must then stay, with whatever is typed in front of it, until New Encounter.
struct Model {
    Phase phase = Phase::Start;
    QString type;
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
    QStringList ListItems() const {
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

    void Replace(const QString& text) {
        base = text;
        typed.clear();
    }
    void PressNew() {
        phase = Phase::Choosing;
        type.clear();
        ticked.reset();
        Replace(ChooseText);
    }
    void Choose(const QString& chosen) {
        if (phase != Phase::Choosing) {
            return;
        }
        type = chosen;
        if (chosen == QLatin1String("Rumor")) {
            phase = Phase::Shown;
            awaitingResult = true;
        } else {
            phase = Phase::Modifying;
            Replace(ModifyText);
        }
    }
    void PressView() {
        if (phase != Phase::Modifying) {
            return;
        }
        const bool keep = faultKeepsCheck17 && ticked.test(17);
        ticked.reset();
        ticked.set(17, keep);
        phase = Phase::Shown;
        awaitingResult = true;
    }
    void Tick(int number) {
        if (EnabledBoxes().test(static_cast<std::size_t>(number))) {
            ticked.flip(static_cast<std::size_t>(number));
        }
    }
};

// ---- Actions --------------------------------------------------------------------------------------

enum class Kind {
    Press,        // number: button 1..5, clicked with the mouse
    Close,        // the title bar's close button
    ListMouse,    // number: row 0..4 of the list, clicked
    ListKey,      // number: index into ListKeys, pressed in the list
    Tick,         // number: box 1..39; flag: by Space instead of the mouse
    Type,         // text: typed into the result box
    Tab,          // Tab to the focused control
    SpaceOnFocus, // Space to the focused control
};

struct ListKey {
    Qt::Key key;
    const char* name;
};
constexpr std::array<ListKey, 5> ListKeys{{{Qt::Key_Home, "Home"},
                                           {Qt::Key_End, "End"},
                                           {Qt::Key_Down, "Down"},
                                           {Qt::Key_Up, "Up"},
                                           {Qt::Key_Space, "Space"}}};

struct Action {
    Kind kind = Kind::Press;
    int number = 0;
    bool flag = false;
    QString text;
    // Should this action reach Save Encounter: the dialog is cancelled (-1) or names file 0..2.
    int saveChoice = -1;
};

const std::array<const char*, 5> ButtonCaptions{"New Encounter", "View Encounter", "Save Encounter",
                                                "Print Encounter", "Quit"};

QString Escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\t')) {
            out += QLatin1String("\\t");
        } else {
            out += c;
        }
    }
    return out;
}

QString SaveDialogText(int choice) {
    return choice < 0 ? QStringLiteral("the dialog would be cancelled")
                      : QStringLiteral("the dialog would name encounter%1.txt").arg(choice);
}

// The action in words; `seen` is what the window showed that the action depends on (the focused
// control, the list's current row), as noted when it was replayed.
QString Describe(const Action& a, const QString& seen) {
    switch (a.kind) {
    case Kind::Press:
        return QStringLiteral("click Command%1 (%2)")
                   .arg(a.number)
                   .arg(QLatin1String(ButtonCaptions[a.number - 1])) +
               (a.number == 3 ? QStringLiteral("; ") + SaveDialogText(a.saveChoice) : QString());
    case Kind::Close:
        return QStringLiteral("close the window with its close button");
    case Kind::ListMouse:
        return QStringLiteral("click row %1 of List1").arg(a.number + 1);
    case Kind::ListKey:
        return QStringLiteral("press %1 in List1 (%2)").arg(QLatin1String(ListKeys[a.number].name), seen);
    case Kind::Tick:
        return (a.flag ? QStringLiteral("press Space on Check%1") : QStringLiteral("click Check%1"))
            .arg(a.number);
    case Kind::Type:
        return QStringLiteral("type \"%1\" into Text1").arg(Escaped(a.text));
    case Kind::Tab:
        return QStringLiteral("press Tab on the focused control (%1)").arg(seen);
    case Kind::SpaceOnFocus:
        return QStringLiteral("press Space on the focused control (%1)").arg(seen) +
               (seen == QLatin1String("Command3") ? QStringLiteral("; ") + SaveDialogText(a.saveChoice)
                                                  : QString());
    }
    return {};
}

// Characters a person might type: ASCII, TAB, line breaks, Latin-1, beyond Latin-1 and beyond the BMP.
const QStringList TypedPieces{QStringLiteral("a"),         QStringLiteral("Z"),      QStringLiteral("7"),
                              QStringLiteral(" "),         QStringLiteral("\t"),     QStringLiteral("\n"),
                              QStringLiteral("\u00e9"),    QStringLiteral("\u2014"), QStringLiteral("\u20ac"),
                              QStringLiteral("\U0001F642")};

// The next act. Half the ticks go to boxes that are enabled, as a person's mostly would; the rest go
// anywhere.
Action RandomAction(std::mt19937_64& rng, const BoxSet& enabledBoxes) {
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    // Weights: ticks are the commonest act, quitting rare enough for encounters to get somewhere.
    struct Weighted {
        Kind kind;
        int weight;
    };
    static constexpr std::array<Weighted, 8> weights{{{Kind::Press, 48},
                                                      {Kind::Close, 1},
                                                      {Kind::ListMouse, 14},
                                                      {Kind::ListKey, 10},
                                                      {Kind::Tick, 60},
                                                      {Kind::Type, 12},
                                                      {Kind::Tab, 10},
                                                      {Kind::SpaceOnFocus, 10}}};
    int total = 0;
    for (const Weighted& w : weights) {
        total += w.weight;
    }
    int pick = below(total);
    Action a;
    for (const Weighted& w : weights) {
        if (pick < w.weight) {
            a.kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    a.saveChoice = below(4) - 1;
    switch (a.kind) {
    case Kind::Press: {
        // New, View, Save, Print as often as each other; Quit as often as the close button.
        const int p = below(49);
        a.number = p < 48 ? 1 + p / 12 : 5;
        break;
    }
    case Kind::ListMouse:
        a.number = below(5);
        break;
    case Kind::ListKey:
        a.number = below(static_cast<int>(ListKeys.size()));
        break;
    case Kind::Tick:
        a.number = 1 + below(BoxCount);
        if (enabledBoxes.any() && below(2) == 0) {
            for (int skip = below(static_cast<int>(enabledBoxes.count()));; ++a.number) {
                a.number = 1 + (a.number - 1) % BoxCount;
                if (enabledBoxes.test(static_cast<std::size_t>(a.number)) && skip-- == 0) {
                    break;
                }
            }
        }
        a.flag = below(4) == 0;
        break;
    case Kind::Type:
        for (int n = 1 + below(4); n > 0; --n) {
            a.text += TypedPieces[below(static_cast<int>(TypedPieces.size()))];
        }
        break;
    default:
        break;
    }
    return a;
}

// ---- Driving the window -----------------------------------------------------------------------------

std::uint64_t WindowSeed(std::uint64_t runSeed, int window) {
    return runSeed * 1'000'003u + static_cast<std::uint64_t>(window);
}

// One window at a time with its replaced dialogs, driven action by action and checked against the
// model after each. Quit and close end the window; the next one is made from the next window seed.
class Driver {
  public:
    // How often each kind of act took effect: a run that never reached a state tested nothing there.
    using Coverage = QMap<QString, int>;

    Driver(std::uint64_t runSeed, int window, bool faultKeepsCheck17, Coverage* coverage = nullptr)
        : m_runSeed(runSeed), m_window(window), m_faultKeepsCheck17(faultKeepsCheck17), m_coverage(coverage) {
        m_modalGuard.setInterval(20);
        QObject::connect(&m_modalGuard, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_modalSeen << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') +
                                   modal->windowTitle();
                modal->close();
            }
        });
        m_modalGuard.start();
        NewWindow();
    }

    int Window() const { return m_window; }
    // What the last action depended on that the window showed.
    const QString& Seen() const { return m_seen; }
    BoxSet EnabledBoxes() const { return m_model.EnabledBoxes(); }

    // Performs the action and checks the window; returns what went wrong, or an empty string.
    QString Do(const Action& a) {
        if (!m_error.isEmpty()) {
            return m_error;
        }
        const Model before = m_model;
        const int window = m_window;
        Perform(a);
        Count(a, before, window);
        if (m_error.isEmpty()) {
            m_error = Mismatch();
        }
        return m_error;
    }

  private:
    void Count(const Action& a, const Model& before, int window) {
        if (!m_coverage) {
            return;
        }
        const auto count = [this](const QString& what) { ++(*m_coverage)[what]; };
        if (window != m_window) {
            count(a.kind == Kind::Close ? QStringLiteral("closed") : QStringLiteral("quit"));
            return;
        }
        if (before.phase == Phase::Choosing && m_model.phase != Phase::Choosing) {
            count(QStringLiteral("chose ") + m_model.type);
            count(a.kind == Kind::ListMouse ? QStringLiteral("chose by mouse")
                                            : QStringLiteral("chose by keyboard"));
        }
        if (before.phase == Phase::Modifying && m_model.phase == Phase::Shown) {
            count(QStringLiteral("viewed ") + m_model.type);
        }
        if (before.ticked != m_model.ticked && m_model.phase == Phase::Modifying) {
            count(QStringLiteral("ticked or unticked"));
        }
        if (m_model.saveAsks > before.saveAsks) {
            count(a.saveChoice < 0 ? QStringLiteral("save cancelled") : QStringLiteral("saved"));
        }
        if (m_model.printWarnings > before.printWarnings) {
            count(QStringLiteral("print refused"));
        }
        if (m_model.typed.size() > before.typed.size() && m_model.phase == Phase::Shown) {
            count(QStringLiteral("typed into a result"));
        }
        if (a.kind == Kind::SpaceOnFocus && before.phase != m_model.phase) {
            count(QStringLiteral("moved on by Tab and Space"));
        }
    }

    template <typename T> T* Control(const QString& name) const {
        T* widget = m_form->findChild<T*>(name);
        if (!widget) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }
    QPushButton* Command(int n) const { return Control<QPushButton>(QStringLiteral("Command%1").arg(n)); }
    QCheckBox* Check(int n) const { return Control<QCheckBox>(QStringLiteral("Check%1").arg(n)); }
    QListWidget* List() const { return Control<QListWidget>(QStringLiteral("List1")); }
    QPlainTextEdit* Text() const { return Control<QPlainTextEdit>(QStringLiteral("Text1")); }

    void NewWindow() {
        m_form.reset();
        const std::uint64_t seed = WindowSeed(m_runSeed, m_window);
        m_source = std::make_unique<Xoshiro256Source>(seed);
        m_form = std::make_unique<Form1>(m_source.get(), [seed, n = std::uint64_t{0}]() mutable {
            return seed ^ (0x9e3779b97f4a7c15u * ++n);
        });
        m_form->Saver().SetFileNameSource([this](QWidget*, const QString& filter) {
            ++m_saveAsks;
            if (filter != QLatin1String("Text files (*.TXT)")) {
                Fail(QStringLiteral("save dialog: filter \"%1\"").arg(filter));
            }
            return m_saveChoice < 0 ? QString() : FilePath(m_saveChoice);
        });
        m_form->Saver().SetWarning([this](QWidget*, const QString& title, const QString& text) {
            Fail(QStringLiteral("warning: %1: %2").arg(title, text));
        });
        m_form->Printer().SetPrinterNameSource([] { return QString(); });
        m_form->Printer().SetWarning([this](QWidget*, const QString& title, const QString&) {
            if (title == QLatin1String("Print Encounter")) {
                ++m_printWarnings;
            } else {
                Fail(QStringLiteral("warning: %1").arg(title));
            }
        });
        m_saveAsks = 0;
        m_printWarnings = 0;
        m_model = Model{};
        m_model.faultKeepsCheck17 = m_faultKeepsCheck17;
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // Showing a tool window asks for it to be raised, which this platform cannot do.
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        }
        m_form->show();
        if (!QTest::qWaitForWindowActive(m_form.get())) {
            Fail(QStringLiteral("window: never became active"));
        }
    }

    QString FilePath(int choice) const {
        return m_folder.filePath(QStringLiteral("encounter%1.txt").arg(choice));
    }

    void Fail(const QString& what) {
        if (m_error.isEmpty()) {
            m_error = what;
        }
    }

    // The user's act on the window, and the model's expectation of it.
    void Perform(const Action& a) {
        m_saveChoice = a.saveChoice;
        m_seen.clear();
        if (a.kind == Kind::Tab || a.kind == Kind::SpaceOnFocus) {
            const QWidget* focus = m_form->focusWidget();
            m_seen = focus ? focus->objectName() : QStringLiteral("none");
        } else if (a.kind == Kind::ListKey) {
            const int row = List()->currentRow();
            m_seen =
                row < 0 ? QStringLiteral("no current row") : QStringLiteral("current row %1").arg(row + 1);
        }
        switch (a.kind) {
        case Kind::Press:
            PressButton(a.number, [&] { QTest::mouseClick(Command(a.number), Qt::LeftButton); });
            break;
        case Kind::Close:
            EndWindow([&] { m_form->close(); });
            break;
        case Kind::ListMouse: {
            QListWidget* list = List();
            const QRect first = list->count() > 0 ? list->visualItemRect(list->item(0)) : QRect(0, 0, 80, 13);
            const QPoint at = first.center() + QPoint(0, a.number * first.height());
            const QStringList items = m_model.ListItems();
            const bool reaches = m_model.phase == Phase::Choosing && a.number < items.size();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            if (reaches) {
                m_model.Choose(items[a.number]);
            }
            break;
        }
        case Kind::ListKey:
            KeyInList(ListKeys[a.number].key);
            break;
        case Kind::Tick:
            if (a.flag) {
                QTest::keyClick(Check(a.number), Qt::Key_Space);
            } else {
                QCheckBox* box = Check(a.number);
                QStyleOptionButton option;
                option.initFrom(box);
                const QRect indicator =
                    box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
                QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
            }
            m_model.Tick(a.number);
            break;
        case Kind::Type:
            Text()->setFocus(Qt::OtherFocusReason);
            TypeInto(Text(), a.text);
            m_model.typed += a.text;
            break;
        case Kind::Tab: {
            QWidget* focus = m_form->focusWidget();
            QTest::keyClick(focus ? focus : m_form.get(), Qt::Key_Tab);
            if (focus == Text()) { // the result box keeps TABs for itself
                m_model.typed += QLatin1Char('\t');
            }
            break;
        }
        case Kind::SpaceOnFocus: {
            QWidget* focus = m_form->focusWidget();
            const QString name = focus ? focus->objectName() : QString();
            if (name.startsWith(QLatin1String("Command"))) {
                const int n = name.mid(7).toInt();
                PressButton(n, [&] { QTest::keyClick(focus, Qt::Key_Space); });
            } else if (name == QLatin1String("List1")) {
                KeyInList(Qt::Key_Space);
            } else if (name.startsWith(QLatin1String("Check"))) {
                QTest::keyClick(focus, Qt::Key_Space);
                m_model.Tick(name.mid(5).toInt());
            } else {
                QTest::keyClick(focus ? focus : m_form.get(), Qt::Key_Space);
                if (focus == Text()) {
                    m_model.typed += QLatin1Char(' ');
                }
            }
            break;
        }
        }
        if (m_model.awaitingResult) {
            // The new result is whatever the box now holds; it must be a real one.
            m_model.awaitingResult = false;
            m_model.Replace(Text()->toPlainText());
            if (m_model.base.trimmed().isEmpty() || m_model.base == ModifyText) {
                Fail(QStringLiteral("result box: no result shown but \"%1\"").arg(m_model.base));
            }
            if (m_model.type == QLatin1String("Rumor") && m_model.base.contains(QLatin1Char('\n'))) {
                Fail(QStringLiteral("result box: a rumour of more than one line"));
            }
        }
    }

    // A press of button n by mouse or key: nothing if the model says it is disabled.
    template <typename Press> void PressButton(int n, Press press) {
        const bool enabled = n == 1 || n == 5 || (n == 2 && m_model.phase == Phase::Modifying) ||
                             ((n == 3 || n == 4) && m_model.phase == Phase::Shown);
        if (n == 5) {
            EndWindow(press);
            return;
        }
        const QString expected = m_model.typed + m_model.base; // what Save must write
        press();
        if (!enabled) {
            return;
        }
        switch (n) {
        case 1:
            m_model.PressNew();
            break;
        case 2:
            m_model.PressView();
            break;
        case 3:
            ++m_model.saveAsks;
            if (m_saveChoice >= 0) {
                CheckSaved(FilePath(m_saveChoice), expected);
            }
            break;
        case 4:
            ++m_model.printWarnings;
            break;
        }
    }

    // Keys in the list choose the row they move to (Home, End, Down, Up) or the current row (Space);
    // a move that stays where it is selects nothing. The current row (the focus frame) is there to be
    // seen, so the model may look at it.
    void KeyInList(Qt::Key key) {
        QListWidget* list = List();
        const int current = list->currentRow();
        const int last = list->count() - 1;
        int target = current;
        if (key != Qt::Key_Space && current < 0) {
            target = 0; // with no current row yet, every move lands on the first
        } else if (key == Qt::Key_Home) {
            target = 0;
        } else if (key == Qt::Key_End) {
            target = last;
        } else if (key == Qt::Key_Down) {
            target = std::min(current + 1, last);
        } else if (key == Qt::Key_Up) {
            target = std::max(current - 1, 0);
        }
        const QStringList items = m_model.ListItems();
        const bool chooses = m_model.phase == Phase::Choosing && target >= 0 && target < items.size() &&
                             (key == Qt::Key_Space || target != current);
        QTest::keyClick(list, key);
        if (chooses) {
            m_model.Choose(items[target]);
        }
    }

    static void TypeInto(QWidget* widget, const QString& text) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(widget, Qt::Key_Return);
            } else if (c == QLatin1Char('\t')) {
                QTest::keyClick(widget, Qt::Key_Tab);
            } else if (c.isHighSurrogate() && i + 1 < text.size()) {
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, 2), Qt::NoModifier);
                ++i;
            } else {
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    // Quit and the close button end the event loop and hide the window; then a fresh window starts.
    template <typename Act> void EndWindow(Act act) {
        bool timedOut = false;
        QTimer::singleShot(0, m_form.get(), act);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        const int code = QCoreApplication::exec();
        if (timedOut || code != 0) {
            Fail(QStringLiteral("quit: the event loop did not end"));
            return;
        }
        if (m_form->isVisible()) {
            Fail(QStringLiteral("quit: the window is still shown"));
            return;
        }
        ++m_window;
        NewWindow();
    }

    void CheckSaved(const QString& path, const QString& boxText) {
        QByteArray expected = boxText.toUtf8();
        expected.replace("\n", "\r\n");
        expected += "\r\n";
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Fail(QStringLiteral("saved file: %1 missing").arg(path));
            return;
        }
        const QByteArray saved = file.readAll();
        if (saved != expected) {
            Fail(QStringLiteral("saved file: %1 bytes differ from the %2 expected")
                     .arg(saved.size())
                     .arg(expected.size()));
        }
        const QStringList left = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left) {
            if (!name.startsWith(QLatin1String("encounter")) || !name.endsWith(QLatin1String(".txt"))) {
                Fail(QStringLiteral("saved file: %1 left behind").arg(name));
            }
        }
    }

    // Compares the window with the model; the text before the colon names what differs, and stays the
    // same while shrinking.
    QString Mismatch() const {
        const Model& m = m_model;
        if (!m_modalSeen.isEmpty()) {
            return QStringLiteral("modal window: ") + m_modalSeen.join(QLatin1String(", "));
        }
        if (QApplication::activeModalWidget()) {
            return QStringLiteral("modal window: still open");
        }

        QStringList shownEnabled;
        QStringList expectedEnabled;
        const auto compare = [&](const QString& name, bool expected) {
            if (Control<QWidget>(name)->isEnabled()) {
                shownEnabled << name;
            }
            if (expected) {
                expectedEnabled << name;
            }
        };
        for (int n = 1; n <= 5; ++n) {
            compare(QStringLiteral("Command%1").arg(n), n == 1 || n == 5 ||
                                                            (n == 2 && m.phase == Phase::Modifying) ||
                                                            (n >= 3 && n <= 4 && m.phase == Phase::Shown));
        }
        compare(QStringLiteral("List1"), m.phase == Phase::Choosing);
        compare(QStringLiteral("Label1"), m.phase == Phase::Choosing);
        compare(QStringLiteral("Label2"), true);
        for (int n = 3; n <= 7; ++n) {
            compare(QStringLiteral("Label%1").arg(n),
                    m.EnabledGroupLabels().test(static_cast<std::size_t>(n)));
        }
        for (int n = 1; n <= BoxCount; ++n) {
            compare(QStringLiteral("Check%1").arg(n), m.EnabledBoxes().test(static_cast<std::size_t>(n)));
        }
        compare(QStringLiteral("Text1"), true);
        if (shownEnabled != expectedEnabled) {
            return QStringLiteral("enabled controls: window %1, model %2")
                .arg(shownEnabled.join(QLatin1Char(' ')), expectedEnabled.join(QLatin1Char(' ')));
        }

        QStringList shownTicks;
        QStringList expectedTicks;
        for (int n = 1; n <= BoxCount; ++n) {
            if (Check(n)->isChecked()) {
                shownTicks << QStringLiteral("Check%1").arg(n);
            }
            if (m.ticked.test(static_cast<std::size_t>(n))) {
                expectedTicks << QStringLiteral("Check%1").arg(n);
            }
        }
        if (shownTicks != expectedTicks) {
            return QStringLiteral("ticks: window [%1], model [%2]")
                .arg(shownTicks.join(QLatin1Char(' ')), expectedTicks.join(QLatin1Char(' ')));
        }

        const bool pictureShown = !Control<QLabel>(QStringLiteral("Picture1"))->isHidden();
        if (pictureShown != (m.phase == Phase::Start)) {
            return QStringLiteral("picture: shown %1").arg(pictureShown);
        }
        const QString caption = Control<QLabel>(QStringLiteral("Label2"))->text();
        const QString expectedCaption =
            m.phase == Phase::Shown ? QStringLiteral("Encounter Details") : QStringLiteral("Instructions");
        if (caption != expectedCaption) {
            return QStringLiteral("Label2: \"%1\", model \"%2\"").arg(caption, expectedCaption);
        }
        QStringList items;
        for (int row = 0; row < List()->count(); ++row) {
            items << List()->item(row)->text();
        }
        if (items != m.ListItems()) {
            return QStringLiteral("list: [%1], model [%2]")
                .arg(items.join(QLatin1String(", ")), m.ListItems().join(QLatin1String(", ")));
        }
        const QString text = Text()->toPlainText();
        if (text != m.typed + m.base) {
            return QStringLiteral("result box: \"%1\", model \"%2\"")
                .arg(Escaped(text.left(120)), Escaped((m.typed + m.base).left(120)));
        }
        if (m_saveAsks != m.saveAsks) {
            return QStringLiteral("save dialog: shown %1 times, model %2").arg(m_saveAsks).arg(m.saveAsks);
        }
        if (m_printWarnings != m.printWarnings) {
            return QStringLiteral("print warnings: %1, model %2").arg(m_printWarnings).arg(m.printWarnings);
        }
        // The keyboard never rests on a control that cannot take it.
        if (const QWidget* focus = QApplication::focusWidget();
            focus && (!focus->isEnabled() || !focus->isVisible())) {
            return QStringLiteral("focus: on %1, which is disabled or hidden").arg(focus->objectName());
        }
        return {};
    }

    std::uint64_t m_runSeed;
    int m_window;
    bool m_faultKeepsCheck17;
    Coverage* m_coverage;
    QTemporaryDir m_folder;
    QTimer m_modalGuard;
    QStringList m_modalSeen;
    std::unique_ptr<Xoshiro256Source> m_source;
    std::unique_ptr<Form1> m_form;
    Model m_model;
    int m_saveChoice = -1;
    QString m_seen;
    int m_saveAsks = 0;
    int m_printWarnings = 0;
    QString m_error;
};

// ---- Running, replaying and shrinking ----------------------------------------------------------------

struct Failure {
    int step = -1;               // index of the failing action in the run
    QString what;                // the failed check
    int window = 0;              // the window the failing actions start from
    std::vector<Action> actions; // the actions on that window, up to and including the failing one
};

// The part of a failure message that names what differs.
QString Property(const QString& what) {
    return what.section(QLatin1Char(':'), 0, 0);
}

std::optional<Failure> Run(std::uint64_t seed, int steps, bool fault, Driver::Coverage* coverage = nullptr) {
    std::mt19937_64 rng(seed);
    Driver driver(seed, 0, fault, coverage);
    Failure f;
    for (int step = 0; step < steps; ++step) {
        const int window = driver.Window();
        if (window != f.window) { // quitting made a fresh window: what went before no longer matters
            f.window = window;
            f.actions.clear();
        }
        f.actions.push_back(RandomAction(rng, driver.EnabledBoxes()));
        f.what = driver.Do(f.actions.back());
        if (!f.what.isEmpty()) {
            f.step = step;
            return f;
        }
    }
    return std::nullopt;
}

// Replays the actions on a fresh window; the failure it ends in, or an empty string.
QString Replay(std::uint64_t seed, int window, const std::vector<Action>& actions, bool fault,
               QStringList* seen = nullptr) {
    Driver driver(seed, window, fault);
    for (const Action& a : actions) {
        const QString what = driver.Do(a);
        if (seen) {
            *seen << driver.Seen();
        }
        if (!what.isEmpty()) {
            return what;
        }
    }
    return {};
}

// Delta debugging: removes ever smaller chunks while the same check still fails, so that in the end no
// single action can be left out.
std::vector<Action> Shrink(std::uint64_t seed, const Failure& failure, bool fault) {
    std::vector<Action> actions = failure.actions;
    const QString property = Property(failure.what);
    const auto fails = [&](const std::vector<Action>& candidate) {
        return Property(Replay(seed, failure.window, candidate, fault)) == property;
    };
    QElapsedTimer budget;
    budget.start();
    std::size_t parts = 2;
    while (actions.size() >= 2 && budget.elapsed() < 120'000) {
        const std::size_t chunk = (actions.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < actions.size(); start += chunk) {
            std::vector<Action> candidate(actions.begin(),
                                          actions.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                             actions.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(start + chunk, actions.size())),
                             actions.end());
            if (fails(candidate)) {
                actions = std::move(candidate);
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (parts >= actions.size()) {
                break;
            }
            parts = std::min(parts * 2, actions.size());
        }
    }
    return actions;
}

QString Report(std::uint64_t seed, const Failure& failure, const std::vector<Action>& shortest, bool fault) {
    QStringList seen;
    Replay(seed, failure.window, shortest, fault, &seen);
    QString report =
        QStringLiteral("seed %1 failed at step %2: %3\nShortest sequence that fails the same way, "
                       "from window %4 of the seed (%5 actions, shrunk from %6):")
            .arg(seed)
            .arg(failure.step)
            .arg(failure.what)
            .arg(failure.window)
            .arg(shortest.size())
            .arg(failure.actions.size());
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        report +=
            QStringLiteral("\n  %1. %2").arg(i + 1).arg(Describe(shortest[i], seen.value(qsizetype(i))));
    }
    return report;
}

struct Options {
    int steps = 20'000;
    std::optional<std::uint64_t> seed;
};

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

  public:
    explicit RandomUseTest(Options options) : m_options(options) {}

  private:
    Options m_options;

  private slots:
    void randomUse_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("steps");
        if (m_options.seed) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(*m_options.seed)))
                << quint64(*m_options.seed) << m_options.steps;
            return;
        }
        constexpr int seeds = 10;
        for (int s = 1; s <= seeds; ++s) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s)))
                << quint64(s) << (m_options.steps / seeds + (s <= m_options.steps % seeds ? 1 : 0));
        }
    }

    void randomUse() {
        QFETCH(quint64, seed);
        QFETCH(int, steps);
        Driver::Coverage coverage;
        const std::optional<Failure> failure = Run(seed, steps, false, &coverage);
        if (failure) {
            QFAIL(qPrintable(Report(seed, *failure, Shrink(seed, *failure, false), false)));
        }
        QStringList reached;
        for (auto it = coverage.cbegin(); it != coverage.cend(); ++it) {
            reached << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        qInfo().noquote() << "took effect:" << reached.join(QLatin1String(", "));
        if (steps >= 1000) {
            for (const char* what :
                 {"chose Patron One", "chose Patron Two", "chose Random", "chose Rumor", "chose Animal",
                  "chose by mouse", "chose by keyboard", "viewed Patron One", "viewed Patron Two",
                  "viewed Random", "viewed Animal", "ticked or unticked", "saved", "save cancelled",
                  "print refused", "typed into a result", "quit", "closed"}) {
                QVERIFY2(coverage.value(QLatin1String(what)) > 0, what);
            }
        }
    }

    // The shrinker at work on a fault planted in the model (View leaving Check17 ticked): the random
    // run finds it after many steps, and the shrunk sequence is the few acts that show it, none of
    // which can be left out.
    void shrinkerFindsAShortSequence() {
        const std::uint64_t seed = 5;
        const std::optional<Failure> failure = Run(seed, 20'000, true);
        QVERIFY(failure);
        QVERIFY2(failure->what.startsWith(QLatin1String("ticks:")), qPrintable(failure->what));
        const std::vector<Action> shortest = Shrink(seed, *failure, true);
        const QString report = Report(seed, *failure, shortest, true);
        qInfo().noquote() << report;
        QVERIFY(shortest.size() < failure->actions.size());
        // New Encounter, a type that offers Check17, the tick, View Encounter: four acts at the least.
        QVERIFY2(shortest.size() >= 4 && shortest.size() <= 6, qPrintable(report));
        QVERIFY(Replay(seed, failure->window, shortest, true).startsWith(QLatin1String("ticks:")));
        QVERIFY(Replay(seed, failure->window, shortest, false).isEmpty());
        for (std::size_t i = 0; i < shortest.size(); ++i) {
            std::vector<Action> fewer = shortest;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            QVERIFY2(!Replay(seed, failure->window, fewer, true).startsWith(QLatin1String("ticks:")),
                     qPrintable(QStringLiteral("action %1 can be left out").arg(i + 1)));
        }
    }
};

} // namespace mirabolt

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    mirabolt::Options options;
    QStringList rest{QString::fromLocal8Bit(argv[0])};
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        bool ok = true;
        if (argument == QLatin1String("--steps") && i + 1 < arguments.size()) {
            options.steps = arguments[++i].toInt(&ok);
            ok = ok && options.steps > 0;
        } else if (argument == QLatin1String("--seed") && i + 1 < arguments.size()) {
            options.seed = arguments[++i].toULongLong(&ok);
        } else {
            rest << argument;
        }
        if (!ok) {
            qCritical("random_use_tests: bad value for %s", qPrintable(arguments[i - 1]));
            return 2;
        }
    }
    mirabolt::RandomUseTest test(options);
    return QTest::qExec(&test, rest);
}

#include "RandomUseTest.moc"

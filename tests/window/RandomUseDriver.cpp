/*
 * Turns random user acts into real mouse and key events on a Form1 window while a Model is kept in
 * step, so that after each act the window can be compared with what the model expects.
 * RandomAction draws a weighted act. Driver::Do runs Perform, then Count, then Mismatch, and keeps
 * the first failure in m_error, so every later call returns that same text without acting. Perform
 * sends the events and updates the model; the header's PressButton and EndWindow handle buttons
 * and ending a window, and ExpectFocus records where focus should land. NewWindow replaces the
 * form's dialogs with lambdas that count their calls and report anything unexpected through Fail.
 * Each window's seed comes from WindowSeed(run seed, window number).
 */
#include "RandomUseDriver.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStyleOptionButton>

namespace mirabolt::random_use {

// Only newline and TAB become backslash sequences; every other character, carriage returns and
// surrogates included, passes through as it is.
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

namespace {

// A negative choice matches Action::saveChoice's -1 for a cancelled dialog; 0..2 give the same
// encounterN.txt names that Driver::FilePath builds.
QString SaveDialogText(int choice) {
    return choice < 0 ? QStringLiteral("the dialog would be cancelled")
                      : QStringLiteral("the dialog would name encounter%1.txt").arg(choice);
}

} // namespace

// `seen` is inserted only for ListKey, Tab and SpaceOnFocus. Press indexes ButtonCaptions with
// number - 1, so it needs a number from 1 to 5. Space adds the save-dialog note only when the
// focused control was Command3, since only then does it press Save.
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
        return QStringLiteral("type \"%1\" into Text1").arg(Escaped(a.text)) +
               (a.text.contains(QLatin1Char('\t')) ? QStringLiteral(" (a TAB by paste)") : QString());
    case Kind::Tab:
        return QStringLiteral("press Tab on the focused control (%1)").arg(seen);
    case Kind::SpaceOnFocus:
        return QStringLiteral("press Space on the focused control (%1)").arg(seen) +
               (seen == QLatin1String("Command3") ? QStringLiteral("; ") + SaveDialogText(a.saveChoice)
                                                  : QString());
    }
    // Reached only by a kind value outside the enumerators handled above.
    return {};
}

namespace {

// Characters a person might type: ASCII, TAB, line breaks, Latin-1, beyond Latin-1 and beyond the BMP.
const QStringList TypedPieces{QStringLiteral("a"),         QStringLiteral("Z"),      QStringLiteral("7"),
                              QStringLiteral(" "),         QStringLiteral("\t"),     QStringLiteral("\n"),
                              QStringLiteral("\u00e9"),    QStringLiteral("\u2014"), QStringLiteral("\u20ac"),
                              QStringLiteral("\U0001F642")};

} // namespace

// The weights sum to 165, and the drawn number is walked down the table. For example, pick 60 is
// not below Press's 48, leaving 12; it is not below Close's 1, leaving 11; it is below ListMouse's
// 14, so the act is ListMouse.
Action RandomAction(std::mt19937_64& rng, const BoxSet& enabledBoxes) {
    // Reduces one 64-bit draw modulo n, so n must be positive.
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
    // Drawn for every act, whatever its kind: below(4) - 1 gives -1..2, so a quarter of the
    // dialogs are cancelled.
    a.saveChoice = below(4) - 1;
    switch (a.kind) {
    case Kind::Press: {
        // New, View, Save, Print as often as each other; Quit as often as the close button.
        const int p = below(49);
        // p in 0..47 maps by p / 12 to buttons 1..4, twelve values each; only p = 48 gives Quit.
        // For example, p = 30 gives button 3.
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
        // Starts at any box from 1 to CheckBoxes.
        a.number = 1 + below(CheckBoxes);
        if (enabledBoxes.any() && below(2) == 0) {
            // Walks forward from the start, wrapping after CheckBoxes, and stops at the skip-th
            // enabled box. With CheckBoxes 39, a start at 38, enabled {2, 5} and skip 1: 38, 39
            // and 1 are passed, 2 uses up the skip, and 5 is taken. This ends only if some enabled
            // bit lies in 1..CheckBoxes.
            for (int skip = below(static_cast<int>(enabledBoxes.count()));; ++a.number) {
                a.number = 1 + (a.number - 1) % CheckBoxes;
                if (enabledBoxes.test(static_cast<std::size_t>(a.number)) && skip-- == 0) {
                    break;
                }
            }
        }
        // A quarter of the ticks use Space instead of a mouse click.
        a.flag = below(4) == 0;
        break;
    case Kind::Type:
        // One to four pieces. The emoji is two UTF-16 units, which TypeInto sends as one key
        // event.
        for (int n = 1 + below(4); n > 0; --n) {
            a.text += TypedPieces[below(static_cast<int>(TypedPieces.size()))];
        }
        break;
    default:
        break;
    }
    return a;
}

// Unsigned arithmetic wraps modulo 2^64. For example, run seed 5 and window 2 give 5 × 1,000,003 +
// 2 = 5,000,017.
std::uint64_t WindowSeed(std::uint64_t runSeed, int window) {
    return runSeed * 1'000'003u + static_cast<std::uint64_t>(window);
}

// The guard polls every 20 ms and closes any modal widget that is active, naming it in m_modalSeen
// so that Mismatch reports it; a dialog the replaced sources did not catch cannot stall the run.
// NewWindow comes last because it reads the seed, the window number and the fault flag set above.
Driver::Driver(std::uint64_t runSeed, int window, bool faultKeepsCheck17, Coverage* coverage)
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

// `before` and `window` are taken before Perform because ending a window resets m_model and
// advances m_window. Comparing the window is skipped once Perform has already failed.
QString Driver::Do(const Action& a) {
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

// Several counters can rise from one act; each one compares the model before the act with the
// model after it.
void Driver::Count(const Action& a, const Model& before, int window) {
    if (!m_coverage) {
        return;
    }
    // A name not yet in the map starts at 0 before the increment.
    const auto count = [this](const QString& what) { ++(*m_coverage)[what]; };
    // The act ended the window, so m_model now belongs to the fresh window and the comparisons
    // below would mean nothing.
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
    if (before.highlight != m_model.highlight && m_model.phase == Phase::Choosing) {
        count(QStringLiteral("moved the highlight"));
    }
    if (before.ticked != m_model.ticked && m_model.phase == Phase::Modifying) {
        count(QStringLiteral("ticked or unticked"));
    }
    if (m_model.saveAsks > before.saveAsks) {
        // The act's own saveChoice tells whether the dialog it reached was cancelled.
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

// The old form is destroyed before m_source is replaced, because the form was given the source's
// raw pointer. The second constructor argument yields the seed XORed with 1, 2, 3, … times the
// constant, one value per call.
void Driver::NewWindow() {
    m_form.reset();
    const std::uint64_t seed = WindowSeed(m_runSeed, m_window);
    m_source = std::make_unique<Xoshiro256Source>(seed);
    m_form = std::make_unique<Form1>(m_source.get(), [seed, n = std::uint64_t{0}]() mutable {
        return seed ^ (0x9e3779b97f4a7c15u * ++n);
    });
    // Stands in for the save dialog. Each ask is counted, and any filter but the text one fails. A
    // negative m_saveChoice, which Perform sets before sending events, returns an empty name as a
    // cancel would.
    m_form->Saver().SetFileNameSource([this](QWidget*, const QString& filter) {
        ++m_saveAsks;
        if (filter != QLatin1String("Text files (*.TXT)")) {
            Fail(QStringLiteral("save dialog: filter \"%1\"").arg(filter));
        }
        return m_saveChoice < 0 ? QString() : FilePath(m_saveChoice);
    });
    // The saver is expected never to warn, so any warning fails.
    m_form->Saver().SetWarning([this](QWidget*, const QString& title, const QString& text) {
        Fail(QStringLiteral("warning: %1: %2").arg(title, text));
    });
    // With no printer name, Print should warn under the title "Print Encounter"; the model counts
    // one such warning per enabled Print press.
    m_form->Printer().SetPrinterNameSource([] { return QString(); });
    m_form->Printer().SetWarning([this](QWidget*, const QString& title, const QString&) {
        if (title == QLatin1String("Print Encounter")) {
            ++m_printWarnings;
        } else {
            Fail(QStringLiteral("warning: %1").arg(title));
        }
    });
    // The counters restart with the model, so Mismatch compares per-window counts.
    m_saveAsks = 0;
    m_printWarnings = 0;
    m_model = Model{};
    m_model.faultKeepsCheck17 = m_faultKeepsCheck17;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Showing a tool window asks for it to be raised, which this platform cannot do.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    }
    m_form->show();
    // A window that never becomes active is recorded as a failure, but the window stays in place.
    if (!QTest::qWaitForWindowActive(m_form.get())) {
        Fail(QStringLiteral("window: never became active"));
    }
}

// Only the first failure is kept, so the reported text names the earliest difference.
void Driver::Fail(const QString& what) {
    if (m_error.isEmpty()) {
        m_error = what;
    }
}

// m_seen and m_focusBefore are noted before any event, since Describe and ExpectFocus need the
// state the act depended on.
void Driver::Perform(const Action& a) {
    m_saveChoice = a.saveChoice;
    m_seen.clear();
    const QWidget* focusBefore = m_form->focusWidget();
    m_focusBefore = focusBefore ? focusBefore->objectName() : QStringLiteral("none");
    const int window = m_window;
    if (a.kind == Kind::Tab || a.kind == Kind::SpaceOnFocus) {
        m_seen = m_focusBefore;
    } else if (a.kind == Kind::ListKey) {
        const int row = List()->currentRow();
        m_seen = row < 0 ? QStringLiteral("nothing highlighted")
                         : QStringLiteral("row %1 highlighted").arg(row + 1);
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
        // With an empty list, an 80×13 row is assumed. Row n is clicked n row-heights below the
        // first row's centre; for example, with a height of 13, row 2 is clicked 26 pixels down.
        const QRect first = list->count() > 0 ? list->visualItemRect(list->item(0)) : QRect(0, 0, 80, 13);
        const QPoint at = first.center() + QPoint(0, a.number * first.height());
        const QStringList items = m_model.ListItems();
        // Decided from the model before the click: only a row that exists while choosing makes a
        // choice.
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
            // Clicks the indicator's centre so the click lands on the box itself.
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
        }
        m_model.Tick(a.number);
        break;
    case Kind::Type:
        // Focus is set first so the keys reach Text1; ExpectFocus then expects Text1.
        Text()->setFocus(Qt::OtherFocusReason);
        TypeInto(Text(), a.text);
        m_model.typed += a.text;
        break;
    case Kind::Tab: {
        // The result box hands Tab on like every other control.
        QWidget* focus = m_form->focusWidget();
        QTest::keyClick(focus ? focus : m_form.get(), Qt::Key_Tab);
        break;
    }
    case Kind::SpaceOnFocus: {
        QWidget* focus = m_form->focusWidget();
        const QString name = focus ? focus->objectName() : QString();
        if (name.startsWith(QLatin1String("Command"))) {
            // Takes the digits after "Command"; for example, "Command3" gives 3.
            const int n = name.mid(7).toInt();
            PressButton(n, [&] { QTest::keyClick(focus, Qt::Key_Space); });
        } else if (name == QLatin1String("List1")) {
            KeyInList(Qt::Key_Space);
        } else if (name.startsWith(QLatin1String("Check"))) {
            QTest::keyClick(focus, Qt::Key_Space);
            // Takes the digits after "Check"; for example, "Check17" gives 17.
            m_model.Tick(name.mid(5).toInt());
        } else {
            QTest::keyClick(focus ? focus : m_form.get(), Qt::Key_Space);
            // Space typed into the result box adds a space to what the model says was typed.
            if (focus == Text()) {
                m_model.typed += QLatin1Char(' ');
            }
        }
        break;
    }
    }
    ExpectFocus(a, window);
    // The model has asked for a new result. It takes whatever the box now shows, which must be
    // neither blank nor ModifyText.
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

// Space and Return choose the highlighted row; every other key only moves the highlight.
void Driver::KeyInList(Qt::Key key) {
    QTest::keyClick(List(), key);
    if (key == Qt::Key_Space || key == Qt::Key_Return) {
        m_model.ChooseHighlighted();
    } else {
        m_model.MoveHighlight(key);
    }
}

// A newline goes as Return. A TAB goes by clipboard and Ctrl+V, because the Tab key would move
// focus instead. A surrogate pair goes as one two-unit event so the widget gets the whole
// character; a lone high surrogate at the end goes alone.
void Driver::TypeInto(QWidget* widget, const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (c == QLatin1Char('\t')) {
            QGuiApplication::clipboard()->setText(QStringLiteral("\t"));
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        } else if (c.isHighSurrogate() && i + 1 < text.size()) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, 2), Qt::NoModifier);
            ++i;
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The expected bytes are UTF-8 with each \n turned into \r\n and a final \r\n; for example, "a\nb"
// becomes the 7 bytes "a\r\nb\r\n". Afterwards, any file in the folder, hidden ones included, that
// is not named encounter*.txt fails.
void Driver::CheckSaved(const QString& path, const QString& boxText) {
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

// An empty m_expectedFocus means the model says nothing, and Mismatch then skips the focus check.
void Driver::ExpectFocus(const Action& a, int window) {
    m_expectedFocus.clear();
    if (m_window != window) {
        // NewWindow has already shown the replacement window, whose focus is expected on Command1.
        m_expectedFocus = QStringLiteral("Command1"); // a fresh window
        return;
    }
    // Where the window's focus goes by itself; a control the action left unable to keep it hands it
    // to the next in the order that can take it once the action is done.
    const auto after = [this](const QString& focused) { return m_model.FocusAfter(focused); };
    switch (a.kind) {
    case Kind::Tab:
        m_expectedFocus = m_model.NextFocus(m_focusBefore);
        break;
    case Kind::SpaceOnFocus:
    case Kind::ListKey:
        m_expectedFocus = after(m_focusBefore);
        break;
    case Kind::Tick:
        if (a.flag) {
            m_expectedFocus = after(m_focusBefore); // Space goes to the box without focusing it
        }
        break;
    case Kind::Press:
        // A click focuses an enabled button; a disabled one takes nothing.
        m_expectedFocus =
            m_pressedEnabled ? after(QStringLiteral("Command%1").arg(a.number)) : after(m_focusBefore);
        break;
    case Kind::Type:
        m_expectedFocus = QStringLiteral("Text1");
        break;
    case Kind::Close:
    case Kind::ListMouse:
        break; // clicks in the list or on a box may land on the title card: not modelled
    }
    // Focus arriving in List1 from elsewhere is passed to the model through EnterList.
    if (m_expectedFocus == QLatin1String("List1") && m_focusBefore != m_expectedFocus) {
        m_model.EnterList();
    }
}

// The checks run in a fixed order and the first difference is returned.
QString Driver::Mismatch() const {
    const Model& m = m_model;
    if (!m_modalSeen.isEmpty()) {
        return QStringLiteral("modal window: ") + m_modalSeen.join(QLatin1String(", "));
    }
    if (QApplication::activeModalWidget()) {
        return QStringLiteral("modal window: still open");
    }

    // Both lists are filled in the same order, so comparing them as wholes finds any control whose
    // enabled state differs from the model.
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
        // Buttons 1 and 5 are always enabled, 2 only while modifying, and 3 and 4 only while a
        // result is shown.
        compare(QStringLiteral("Command%1").arg(n), n == 1 || n == 5 ||
                                                        (n == 2 && m.phase == Phase::Modifying) ||
                                                        (n >= 3 && n <= 4 && m.phase == Phase::Shown));
    }
    compare(QStringLiteral("List1"), m.phase == Phase::Choosing);
    compare(QStringLiteral("Label1"), m.phase == Phase::Choosing);
    compare(QStringLiteral("Label2"), true);
    for (int n = 3; n <= 7; ++n) {
        compare(QStringLiteral("Label%1").arg(n), m.EnabledGroupLabels().test(static_cast<std::size_t>(n)));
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
    // The picture is shown only in the Start phase.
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
    if (m.phase == Phase::Choosing) {
        // The highlight is where the model put it, and it is seen: the highlighted row is selected.
        const QListWidgetItem* current = List()->currentItem();
        const int row = List()->currentRow();
        // A current row that is not selected counts as a mismatch even when its row number matches
        // the model's highlight.
        if (row != m.highlight || (current && !current->isSelected())) {
            return QStringLiteral("highlight: row %1%2, model row %3")
                .arg(row + 1)
                .arg(current && !current->isSelected() ? QStringLiteral(" (not shown)") : QString())
                .arg(m.highlight + 1);
        }
    }
    const QString text = Text()->toPlainText();
    // The box must hold the typed text followed by the base result. Only the first 120 characters
    // go into the message.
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
    const QWidget* focus = m_form->focusWidget();
    const QString focused = focus ? focus->objectName() : QStringLiteral("none");
    // This check is skipped where ExpectFocus set no expectation.
    if (!m_expectedFocus.isEmpty() && focused != m_expectedFocus) {
        return QStringLiteral("focus: on %1, model %2").arg(focused, m_expectedFocus);
    }
    // The keyboard never rests on a control that cannot take it.
    if (const QWidget* focus = QApplication::focusWidget();
        focus && (!focus->isEnabled() || !focus->isVisible())) {
        return QStringLiteral("focus: on %1, which is disabled or hidden").arg(focus->objectName());
    }
    return {};
}

} // namespace mirabolt::random_use

// The random-use test's actions and its driver, which performs them on a real window and checks the
// window against the model after each.

#pragma once

#include "RandomUseModel.h"
#include "window/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

namespace mirabolt::random_use {

enum class Kind {
    Press,        // number: button 1..5, clicked with the mouse
    Close,        // the title bar's close button
    ListMouse,    // number: row 0..4 of the list, clicked
    ListKey,      // number: index into ListKeys, pressed in the list
    Tick,         // number: box 1..39; flag: by Space instead of the mouse
    Type,         // text: typed into the result box, a TAB by paste
    Tab,          // Tab to the focused control
    SpaceOnFocus, // Space to the focused control
};

struct ListKey {
    Qt::Key key;
    const char* name;
};
inline constexpr std::array<ListKey, 8> ListKeys{{{Qt::Key_Home, "Home"},
                                                  {Qt::Key_End, "End"},
                                                  {Qt::Key_Down, "Down"},
                                                  {Qt::Key_Up, "Up"},
                                                  {Qt::Key_PageUp, "Page Up"},
                                                  {Qt::Key_PageDown, "Page Down"},
                                                  {Qt::Key_Space, "Space"},
                                                  {Qt::Key_Return, "Enter"}}};

struct Action {
    Kind kind = Kind::Press;
    int number = 0;
    bool flag = false;
    QString text;
    // Should this action reach Save Encounter: the dialog is cancelled (-1) or names file 0..2.
    int saveChoice = -1;
};

inline const std::array<const char*, 5> ButtonCaptions{"New Encounter", "View Encounter", "Save Encounter",
                                                       "Print Encounter", "Quit"};

// The text with its line breaks and TABs made visible.
QString Escaped(const QString& text);

// The action in words; `seen` is what the window showed that the action depends on (the focused
// control, the list's current row), as noted when it was replayed.
QString Describe(const Action& a, const QString& seen);

// The next act. Half the ticks go to boxes that are enabled, as a person's mostly would; the rest go
// anywhere.
Action RandomAction(std::mt19937_64& rng, const BoxSet& enabledBoxes);

// The seed of the window-th window of a run.
std::uint64_t WindowSeed(std::uint64_t runSeed, int window);

// One window at a time with its replaced dialogs, driven action by action and checked against the
// model after each. Quit and close end the window; the next one is made from the next window seed.
class Driver {
  public:
    // How often each kind of act took effect: a run that never reached a state tested nothing there.
    using Coverage = QMap<QString, int>;

    Driver(std::uint64_t runSeed, int window, bool faultKeepsCheck17, Coverage* coverage = nullptr);

    int Window() const { return m_window; }
    // What the last action depended on that the window showed.
    const QString& Seen() const { return m_seen; }
    BoxSet EnabledBoxes() const { return m_model.EnabledBoxes(); }

    // Performs the action and checks the window; returns what went wrong, or an empty string.
    QString Do(const Action& a);

  private:
    void Count(const Action& a, const Model& before, int window);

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

    void NewWindow();

    QString FilePath(int choice) const {
        return m_folder.filePath(QStringLiteral("encounter%1.txt").arg(choice));
    }

    void Fail(const QString& what);

    // The user's act on the window, and the model's expectation of it.
    void Perform(const Action& a);

    // A press of button n by mouse or key: nothing if the model says it is disabled.
    template <typename Press> void PressButton(int n, Press press) {
        const bool enabled = m_model.ButtonEnabled(n);
        if (n == 5) {
            EndWindow(press);
            return;
        }
        const QString expected = m_model.typed + m_model.base; // what Save must write
        m_pressedEnabled = enabled;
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

    // A key pressed in the list: the model says where it moves the highlight or what it chooses.
    void KeyInList(Qt::Key key);

    // Types the text into the widget key by key; a TAB, which Tab would not type, arrives by paste.
    static void TypeInto(QWidget* widget, const QString& text);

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

    void CheckSaved(const QString& path, const QString& boxText);

    // Where the focus must be after the action, as far as the model says.
    void ExpectFocus(const Action& a, int window);

    // Compares the window with the model; the text before the colon names what differs, and stays the
    // same while shrinking.
    QString Mismatch() const;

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
    QString m_focusBefore;         // the focused control before the action
    QString m_expectedFocus;       // where the model says it is after it; empty where the model does not say
    bool m_pressedEnabled = false; // whether the last button pressed was enabled
    int m_saveAsks = 0;
    int m_printWarnings = 0;
    QString m_error;
};

} // namespace mirabolt::random_use

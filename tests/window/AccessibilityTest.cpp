#include "window/Form1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace mirabolt;

namespace {

// Every control of the window that keyboard focus, and so a screen reader, can land on.
QList<QWidget*> FocusableControls(const Form1& form) {
    QList<QWidget*> controls;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // A widget with a focus proxy hands its focus on; the proxy is the one announced.
        if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy()) {
            controls << widget;
        }
    }
    return controls;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private:
    Xoshiro256Source m_source{1};

    std::unique_ptr<Form1> NewForm() {
        return std::make_unique<Form1>(&m_source, [] { return std::uint64_t{42}; });
    }

  private slots:
    void controlsWithoutCaptionsAreFocusable() {
        // The controls whose names are set by hand must be among those the walk below checks.
        const auto form = NewForm();
        QStringList names;
        for (const QWidget* widget : FocusableControls(*form)) {
            names << widget->objectName();
        }
        for (const char* name : {"List1", "Text1", "Picture1"}) {
            QVERIFY2(names.contains(QLatin1String(name)), name);
        }
    }

    void focusableControlHasName_data() {
        QTest::addColumn<QString>("control");
        const auto form = NewForm();
        for (const QWidget* widget : FocusableControls(*form)) {
            const QString name = widget->objectName();
            QVERIFY2(!name.isEmpty(), widget->metaObject()->className());
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void focusableControlHasName() {
        QFETCH(QString, control);
        const auto form = NewForm();
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control + " has no accessible name"));
        // Buttons and check boxes are announced by the caption the user reads.
        if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(name, button->text());
        }
    }

    // A screen reader follows the type list's highlight: the list's focused child, and the one selected,
    // is the highlighted type, and nothing is chosen.
    void typeListReportsItsHighlight_data() {
        QTest::addColumn<QList<int>>("keys"); // pressed once the focus entered the list
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("entering") << QList<int>{} << "Patron One";
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "Patron Two";
        QTest::newRow("Down three times") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "Rumor";
        QTest::newRow("End, Up") << QList<int>{Qt::Key_End, Qt::Key_Up} << "Rumor";
    }

    void typeListReportsItsHighlight() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, highlighted);
        const auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->findChild<QPushButton*>("Command1")->click();
        auto* list = form->findChild<QListWidget*>("List1");
        list->setFocus(Qt::TabFocusReason);
        for (const int key : keys) {
            QTest::keyClick(list, Qt::Key(key));
        }
        QCOMPARE(form->Session().State(), SessionState::Choosing);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        QVERIFY(accessible);
        QStringList focused;
        QStringList selected;
        for (int i = 0; i < accessible->childCount(); ++i) {
            const QAccessibleInterface* item = accessible->child(i);
            if (item->state().focused) {
                focused << item->text(QAccessible::Name);
            }
            if (item->state().selected) {
                selected << item->text(QAccessible::Name);
            }
        }
        QCOMPARE(focused, QStringList{highlighted});
        QCOMPARE(selected, QStringList{highlighted});
    }

    // "Army" stands in two groups: each box is announced with its caption and its group's caption.
    void boxesAreAnnouncedWithTheirGroup_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::newRow("Army among the characters") << "Check1"
                                                   << "Army"
                                                   << "Characters";
        QTest::newRow("Army among the terms") << "Check8"
                                              << "Army"
                                              << "Terms 5+";
        QTest::newRow("a skill") << "Check7"
                                 << "Streetwise-1"
                                 << "Skills";
        QTest::newRow("the last of the world") << "Check17"
                                               << "Population 9+"
                                               << "UWP";
        QTest::newRow("a terrain") << "Check36"
                                   << "Sea Cave (Sea Cavern)"
                                   << "Terrain Types";
    }

    void boxesAreAnnouncedWithTheirGroup() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, group);
        const auto form = NewForm();
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(box));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), group);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

#include "window/Form1.h"

#include <QAbstractButton>
#include <QAccessible>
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

    void boxesOfTheSameCaptionAreToldApartByTheirGroup() {
        const auto form = NewForm();
        const auto description = [&](const char* name) {
            return QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(name))
                ->text(QAccessible::Description);
        };
        QCOMPARE(description("Check1"), QString("Characters"));
        QCOMPARE(description("Check8"), QString("Terms 5+"));
        QCOMPARE(description("Check17"), QString("UWP"));
        QCOMPARE(description("Check36"), QString("Terrain Types"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

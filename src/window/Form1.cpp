#include "window/Form1.h"

#include "formats/Markdown.h"
#include "layout/WindowLayout.h"
#include "window/JournalWindow.h"
#include "window/Pictures.h"
#include "window/WindowJournal.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMoveEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace mirabolt {
namespace {

// Posted when a roll has been kept in the journal, to make it durable once the window has painted it.
QEvent::Type SyncJournalEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Installed faces that stand in for the window's classic ones, at the classic sizes. Only installed
// families are named: asking for a missing one makes Qt build its whole alias table at start-up.
QFont SansFont(bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QFont SerifFont() {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(9.75);
    return font;
}

QFont FixedFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    return font;
}

// A plain text box whose making loads no font the window does not show. A text box lays its empty
// document out in the application's font as it is made, before it takes the font of its own; that
// font would be one more face to find and load at every start, for nothing, since every control of
// the window sets its own. The application's font is the box's own for that moment.
QPlainTextEdit* NewResultBox(QWidget* parent) {
    const QFont applicationFont = QApplication::font();
    QApplication::setFont(FixedFont());
    auto* box = new QPlainTextEdit(parent);
    QApplication::setFont(applicationFont);
    return box;
}

// The classic captions were set close to their boxes; the platform's usual gap between a check box
// and its caption would push the longest terrain names past their boxes' right edges.
class CompactCheckBoxStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing) {
            return 3;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* CheckBoxStyle() {
    // Shared by every window and owned by the application, so that it outlives the check boxes.
    static QPointer<QStyle> style;
    if (!style) {
        style = new CompactCheckBoxStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ToBoxText(const std::string& text) {
    // The engine writes CR LF; the box keeps one "\n" per line break.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QRect Pixels(const ControlLayout& control) {
    return {TwipsToPixels(control.Left), TwipsToPixels(control.Top), TwipsToPixels(control.Width),
            TwipsToPixels(control.Height)};
}

// The buttons' keys, in button order: the platform's standard sequence where it has one (not every
// platform binds Quit), else the usual one. A key acts only while its button is enabled and clicks it,
// so it runs the very handler a click runs.
QKeySequence ButtonShortcut(int number) {
    struct Keys {
        QKeySequence::StandardKey standard;
        QKeyCombination usual;
    };
    static constexpr std::array<Keys, 5> keys{{{QKeySequence::New, Qt::CTRL | Qt::Key_N},
                                               {QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_Return},
                                               {QKeySequence::Save, Qt::CTRL | Qt::Key_S},
                                               {QKeySequence::Print, Qt::CTRL | Qt::Key_P},
                                               {QKeySequence::Quit, Qt::CTRL | Qt::Key_Q}}};
    const Keys& button = keys.at(static_cast<std::size_t>(number - 1));
    const QKeySequence standard(button.standard);
    return standard.isEmpty() ? QKeySequence(button.usual) : standard;
}

// Whether Tab could land on the widget now: what Qt's own focus chain walk skips, this skips too.
bool TakesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
           widget->isVisibleTo(widget->window()) && !widget->focusProxy();
}

// The type list. The keys that move through a list (arrows, Home, End, Page Up and Down, a name's first
// letters) only move its highlight, the current item, so that a keyboard reaches every type without
// choosing the ones on the way; Enter or Space chooses the highlighted type, and a click chooses the
// clicked one at once. The highlight is the view's current item, which is also what the list reports
// to assistive tools as its focused child.
class TypeList : public QListWidget {
  public:
    TypeList(QWidget* parent, std::function<void()> choose)
        : QListWidget(parent), m_choose(std::move(choose)) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        connect(this, &QListWidget::itemClicked, this, [this] { m_choose(); });
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool choosingKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        if (choosingKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentItem()) {
            event->accept();
            m_choose();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        // Arriving by keyboard, the user sees at once which type Enter would choose. A click sets the
        // item itself.
        if (event->reason() != Qt::MouseFocusReason && !currentItem() && count() > 0) {
            setCurrentRow(0);
        }
        QListWidget::focusInEvent(event);
    }

  private:
    std::function<void()> m_choose;
};

} // namespace

Form1::Form1(RandomSource* source, SeedFunction seeds, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_ownSource(source ? nullptr : std::make_unique<Xoshiro256Source>()),
      m_session(source ? *source : *m_ownSource, std::move(seeds)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(WindowTitle));
    // The controls are made in the font most of them show, and the window takes its own font, which
    // no control shows, once they are made: making a control lays its text out in the font it finds,
    // and a face that nothing shows would be one more to find and load at every start.
    setFont(SansFont(false));
    setFixedSize(TwipsToPixels(FormWidthTwips), TwipsToPixels(FormHeightTwips));
    BuildControls();
    setFont(SerifFont());
    SetTabOrder();
    ShowSessionState();
    m_commands[0]->setFocus(Qt::OtherFocusReason);
    m_journalWarning = ShowWarningBox;
    // The journal's keys: its window, and this run's encounters one after another.
    auto* journalKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    connect(journalKey, &QShortcut::activated, this, &Form1::OpenJournal);
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, [this] { StepThroughJournal(-1); });
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forward, &QShortcut::activated, this, [this] { StepThroughJournal(+1); });
    // Until the window manager has framed the window only its inside is known; the window centres
    // its whole frame again once the frame is known (KeepCentredUntilPlaced).
    CentreOnScreen();
}

Form1::~Form1() = default;

void Form1::BuildControls() {
    for (const ControlLayout& control : WindowControls()) {
        QWidget* widget = nullptr;
        const std::size_t index = static_cast<std::size_t>(control.Number) - 1; // in its kind's array
        QString caption = control.Caption ? QString::fromLatin1(control.Caption) : QString();
        if (control.Kind == ControlKind::GroupLabel) {
            caption = FromView(GroupCaption(static_cast<Group>(control.Number - FirstGroupLabel)));
        }
        switch (control.Kind) {
        case ControlKind::Picture: {
            auto* picture = new QLabel(this);
            picture->setFrameStyle(QFrame::Box | QFrame::Plain);
            picture->setLineWidth(1);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setAutoFillBackground(true);
            picture->setBackgroundRole(QPalette::Base);
            picture->setForegroundRole(QPalette::Text);
            picture->setFocusPolicy(Qt::StrongFocus);
            picture->setAccessibleName(QStringLiteral("Title card: Quorvane Mirabolt"));
            m_picture = picture;
            widget = picture;
            break;
        }
        case ControlKind::Label:
        case ControlKind::GroupLabel:
        case ControlKind::CreditLabel: {
            auto* label = new QLabel(caption, this);
            const bool credit = control.Kind == ControlKind::CreditLabel;
            label->setFont(SansFont(!credit));
            label->setTextFormat(Qt::PlainText);
            const Qt::Alignment horizontal = control.Align == TextAlign::Centre  ? Qt::AlignHCenter
                                             : control.Align == TextAlign::Right ? Qt::AlignRight
                                                                                 : Qt::AlignLeft;
            label->setAlignment(horizontal | Qt::AlignTop);
            if (control.Kind == ControlKind::GroupLabel) {
                m_groupLabels[static_cast<std::size_t>(control.Number - FirstGroupLabel)] = label;
            } else if (control.Number == 1) {
                m_label1 = label;
            } else if (control.Number == 2) {
                m_label2 = label;
            }
            widget = label;
            break;
        }
        case ControlKind::List: {
            m_list = new TypeList(this, [this] { List1_Click(); });
            m_list->setFont(SansFont(false));
            m_list->setUniformItemSizes(true);
            m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_list->setAccessibleName(QStringLiteral("Encounter type"));
            widget = m_list;
            break;
        }
        case ControlKind::TextBox: {
            m_text = NewResultBox(this);
            m_text->setFont(FixedFont());
            m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
            m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Tab walks on to the terrain boxes like everywhere else in the window; TAB characters still
            // arrive by paste, and the results' own TABs are set with the text.
            m_text->setTabChangesFocus(true);
            // Tab stops every eight characters keep the animal tables' columns under their headings.
            m_text->setTabStopDistance(8 * QFontMetricsF(m_text->font()).horizontalAdvance(QLatin1Char(' ')));
            m_text->setAccessibleName(QStringLiteral("Encounter result"));
            m_text->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(m_text, &QWidget::customContextMenuRequested, this, &Form1::ShowResultBoxMenu);
            widget = m_text;
            break;
        }
        case ControlKind::CheckBox: {
            const Box modifier = BoxFromCheckNumber(control.Number);
            auto* box = new QCheckBox(FromView(BoxCaption(modifier)), this);
            box->setFont(SansFont(false));
            box->setStyle(CheckBoxStyle());
            // "Army" stands in two groups; the group tells a screen reader's user which is which.
            box->setAccessibleDescription(FromView(GroupCaption(GroupOf(modifier))));
            m_checks[index] = box;
            widget = box;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, this);
            button->setFont(SansFont(false));
            button->setAutoDefault(false);
            button->setDefault(false);
            const QKeySequence shortcut = ButtonShortcut(control.Number);
            button->setShortcut(shortcut);
            button->setToolTip(
                QStringLiteral("%1 (%2)").arg(caption, shortcut.toString(QKeySequence::NativeText)));
            m_commands[index] = button;
            widget = button;
            break;
        }
        }
        widget->setObjectName(QString::fromStdString(ObjectName(control)));
        widget->setGeometry(Pixels(control));
        widget->setEnabled(control.StartsEnabled);
    }

    connect(m_commands[0], &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_commands[1], &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_commands[2], &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(m_commands[3], &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(m_commands[4], &QPushButton::clicked, this, &Form1::Command5_Click);

    // The title card lies over every control inside its rectangle and takes the clicks there. Its
    // picture is taken last, so that a card decoded ahead has had the building of every other
    // control to get ready in. A sharper card on dense screens.
    m_picture->setPixmap(TitleCard(devicePixelRatioF()));
    m_picture->raise();
}

void Form1::SetTabOrder() {
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& control : WindowControls()) {
        const bool focusable = control.Kind != ControlKind::Label &&
                               control.Kind != ControlKind::GroupLabel &&
                               control.Kind != ControlKind::CreditLabel;
        if (focusable) {
            order.push_back(&control);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const ControlLayout* a, const ControlLayout* b) { return a->TabIndex < b->TabIndex; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(findChild<QWidget*>(QString::fromStdString(ObjectName(*order[i - 1]))),
                    findChild<QWidget*>(QString::fromStdString(ObjectName(*order[i]))));
    }
}

void Form1::ShowSessionState() {
    const WindowState& state = m_session.Window();
    m_picture->setVisible(state.PictureShown);
    m_label1->setEnabled(state.Label1Enabled);
    for (std::size_t i = 0; i < m_groupLabels.size(); ++i) {
        m_groupLabels[i]->setEnabled(state.GroupLabelEnabled[i]);
    }
    m_label2->setText(QString::fromStdString(state.Label2Caption));

    QStringList items;
    for (const std::string& item : state.ListItems) {
        items << QString::fromStdString(item);
    }
    QStringList shown;
    for (int row = 0; row < m_list->count(); ++row) {
        shown << m_list->item(row)->text();
    }
    if (items != shown) {
        m_list->clear();
        m_list->addItems(items);
    }
    m_list->setEnabled(state.ListEnabled);

    const ModifierPanel& panel = m_session.Panel();
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        const Box box = BoxFromCheckNumber(static_cast<int>(i) + 1);
        m_checks[i]->setChecked(panel.IsTicked(box));
        m_checks[i]->setEnabled(panel.IsEnabled(box));
    }

    m_commands[1]->setEnabled(state.ViewEnabled);
    m_commands[2]->setEnabled(state.SaveEnabled);
    m_commands[3]->setEnabled(state.PrintEnabled);

    // Only a new result replaces the box, so what the user typed survives everything else.
    if (state.ResultVersion != m_shownResultVersion || m_shownResultVersion == 0) {
        m_text->setPlainText(ToBoxText(state.ResultText));
        m_shownResultVersion = state.ResultVersion;
    }
}

void Form1::ReadTicksIntoPanel() {
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_session.Panel().SetTicked(BoxFromCheckNumber(static_cast<int>(i) + 1), m_checks[i]->isChecked());
    }
}

void Form1::KeepFocusAfter(QWidget* focused) {
    // Disabling the focused control hands the focus on at once, before the action has enabled what it
    // enables: View Encounter would pass it to Quit, where the next Space ends the program. Once the
    // whole action is shown, the focus goes to the next control that can take it now.
    if (!focused || focusWidget() == focused) {
        return;
    }
    if (TakesTabFocus(focused)) {
        focused->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* next = focused->nextInFocusChain(); next && next != focused;
         next = next->nextInFocusChain()) {
        if (next->window() == this && TakesTabFocus(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Form1::Command1_Click() {
    QWidget* const focused = focusWidget();
    KeepEditsInJournal();
    if (m_journal) {
        m_journal->Cleared();
    }
    m_session.NewEncounter();
    ShowSessionState();
    // The list holds the five types afresh: nothing is highlighted until the keyboard enters it.
    m_list->setCurrentRow(m_list->hasFocus() ? 0 : -1);
    KeepFocusAfter(focused);
}

void Form1::List1_Click() {
    // The highlighted item: the one clicked, or the one Enter or Space was pressed on.
    const QListWidgetItem* chosen = m_list->currentItem();
    if (!chosen) {
        return;
    }
    QWidget* const focused = focusWidget();
    m_session.ChooseType(chosen->text().toStdString());
    ShowSessionStateKeepingRoll();
    KeepFocusAfter(focused);
}

void Form1::Command2_Click() {
    QWidget* const focused = focusWidget();
    ReadTicksIntoPanel();
    m_session.ViewEncounter();
    ShowSessionStateKeepingRoll();
    KeepFocusAfter(focused);
}

void Form1::Command3_Click() {
    if (m_session.Window().SaveEnabled) {
        KeepEditsInJournal();
        m_saver.Save(this, ResultBoxText());
    }
}

void Form1::Command4_Click() {
    if (m_session.Window().PrintEnabled) {
        KeepEditsInJournal();
        m_printer.Print(this, ResultBoxText());
    }
}

void Form1::Command5_Click() {
    close();
}

QString Form1::ResultBoxText() const {
    // toPlainText() would turn no-break spaces into plain ones; the raw text keeps every character the
    // user typed and marks the box's line breaks as paragraph separators.
    return m_text->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void Form1::CopyEncounter() {
    QGuiApplication::clipboard()->setText(ResultBoxText());
}

void Form1::CopyAsMarkdown() {
    const QByteArray markdown = QByteArray::fromStdString(ToMarkdown(ResultBoxText().toStdString()));
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(markdown));
    // Editors that know Markdown take it as such; every other one takes the text.
    data->setData(QStringLiteral("text/markdown"), markdown);
    QGuiApplication::clipboard()->setMimeData(data);
}

void Form1::ShowResultBoxMenu(const QPoint& at) {
    // The box's own edit entries, and the whole encounter in one step.
    QMenu* menu = m_text->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction* copy = menu->addAction(QString::fromLatin1(CopyEncounterCaption));
    copy->setObjectName(QStringLiteral("copy-encounter"));
    connect(copy, &QAction::triggered, this, &Form1::CopyEncounter);
    QAction* markdown = menu->addAction(QString::fromUtf8(CopyAsMarkdownCaption));
    markdown->setObjectName(QStringLiteral("copy-as-markdown"));
    connect(markdown, &QAction::triggered, this, &Form1::CopyAsMarkdown);
    // For a referee without a printer: the printed pages as a file, while there is something to print.
    QAction* pdf = menu->addAction(QString::fromUtf8(SaveAsPdfCaption));
    pdf->setObjectName(QStringLiteral("save-as-pdf"));
    pdf->setEnabled(m_session.Window().PrintEnabled);
    connect(pdf, &QAction::triggered, this, [this] {
        KeepEditsInJournal();
        m_saver.SaveAsPdf(this, ResultBoxText());
    });
    // Every encounter shown, in a window of its own.
    QAction* journal = menu->addAction(QStringLiteral("Journal\u2026"));
    journal->setObjectName(QStringLiteral("journal"));
    journal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(journal, &QAction::triggered, this, &Form1::OpenJournal);
    menu->popup(m_text->viewport()->mapToGlobal(at));
}

QMargins Form1::FrameMargins() const {
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void Form1::CentreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // The window's fixed size, not what a move reports: while the window manager frames the window the
    // reported size may pass through others.
    QRect frame = QRect(QPoint(0, 0), maximumSize()).marginsAdded(FrameMargins());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft()); // a window's position is its frame's
}

void Form1::KeepCentredUntilPlaced() {
    // Window managers differ in the order of what they report: the frame's extents may come before or
    // after the first move, and a manager may place the window after the program did. So each report
    // (a move, the first show, a short series of later looks) checks the frame as it now is, and moves
    // it to the centre until it is seen there with its frame known. A bounded number of checks keeps
    // the window from ever fighting a manager that insists on its own place.
    constexpr int MostChecks = 40;
    if (!m_placing || !isVisible()) {
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const bool framed = !FrameMargins().isNull();
    if (framed && screen) {
        const QPoint offset = frameGeometry().center() - screen->availableGeometry().center();
        if (offset.manhattanLength() <= 2) {
            m_placing = false;
            return;
        }
    }
    if (++m_placingChecks > MostChecks) {
        m_placing = false;
        return;
    }
    CentreOnScreen();
    // Extents that arrive without a move report nothing to the widget: look again shortly.
    QTimer::singleShot(50, this, &Form1::KeepCentredUntilPlaced);
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepCentredUntilPlaced();
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (event->spontaneous()) {
        KeepCentredUntilPlaced();
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    KeepEditsInJournal();
    if (m_journalWindow) {
        m_journalWindow->close();
    }
    event->accept();
    // A window kept out of the taskbar does not count as the application's last window, so closing
    // it ends the program explicitly, as Quit does.
    QCoreApplication::quit();
}

namespace {

// The saved file's form of the box's text: CR LF after every line.
std::string SavedForm(const QString& boxText) {
    return EncounterSaver::FileContents(boxText).toStdString();
}

} // namespace

void Form1::SetJournal(const std::filesystem::path& path) {
    m_journal = std::make_unique<WindowJournal>(path);
}

void Form1::TellJournal(const std::optional<std::string>& failure) {
    if (!failure) {
        return;
    }
    m_journalWarning(
        this, QStringLiteral("Journal"),
        QStringLiteral("The journal \"%1\" cannot be written:\n%2\n\nEncounters are shown, saved and "
                       "printed as usual, but are not kept in the journal.")
            .arg(QString::fromStdString(m_journal->Path().string()), QString::fromStdString(*failure)));
}

void Form1::ShowSessionStateKeepingRoll() {
    // A new roll is written to the journal before the window shows any of it.
    const WindowState& state = m_session.Window();
    if (m_journal && m_session.State() == SessionState::Shown &&
        state.ResultVersion != m_shownResultVersion) {
        TellJournal(m_journal->KeepRoll(m_session.Encounter(), state.ResultText));
        // The line is in the file already; making it durable can wait until the result is on screen.
        // The window's repaint is queued at low priority, and events of one priority are handled in
        // the order they were posted, so this one comes after it.
        QCoreApplication::postEvent(this, new QEvent(SyncJournalEvent()), Qt::LowEventPriority);
    }
    ShowSessionState();
}

void Form1::customEvent(QEvent* event) {
    if (event->type() == SyncJournalEvent() && m_journal) {
        m_journal->SyncKept();
    }
}

void Form1::KeepEditsInJournal() {
    if (m_journal && m_session.State() == SessionState::Shown) {
        TellJournal(m_journal->Leave(SavedForm(ToBoxText(m_session.Window().ResultText)),
                                     SavedForm(ResultBoxText())));
    }
}

JournalWindow* Form1::OpenJournal() {
    if (!m_journalWindow) {
        // With the journal off for this run, its window still shows what earlier runs kept.
        if (!m_journal || !m_journal->File()) {
            m_readOnlyJournal = std::make_unique<journal::JournalFile>(
                m_journal && !m_journal->Path().empty()
                    ? m_journal->Path()
                    : journal::DefaultJournalPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
        }
        journal::JournalFile& file = m_journal && m_journal->File() ? *m_journal->File() : *m_readOnlyJournal;
        m_journalWindow = new JournalWindow(file, this);
        m_journalWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_journalWindow, &JournalWindow::ShowEntry, this, &Form1::ShowJournalEntry);
    }
    // What the box holds now is in the journal before the journal is read.
    KeepEditsInJournal();
    m_journalWindow->Reload();
    m_journalWindow->show();
    m_journalWindow->raise();
    m_journalWindow->activateWindow();
    return m_journalWindow;
}

void Form1::ShowJournalEntry(const QString& id, const QString& type, const QString& text) {
    const EncounterTypeEntry* entry = EncounterTypeNamed(type.toStdString());
    if (!entry) {
        return;
    }
    KeepEditsInJournal();
    const std::string saved = SavedForm(text);
    m_session.ShowKept(*entry, saved.substr(0, saved.size() - 2));
    if (m_journal) {
        m_journal->Showing(id.toStdString(), *entry, saved);
    }
    ShowSessionState();
}

void Form1::StepThroughJournal(int direction) {
    if (!m_journal) {
        return;
    }
    KeepEditsInJournal();
    const WindowJournal::RunEntry* entry = m_journal->Step(direction);
    if (!entry) {
        return;
    }
    m_session.ShowKept(*entry->Type, std::string_view(entry->Current).substr(0, entry->Current.size() - 2));
    ShowSessionState();
}

} // namespace mirabolt

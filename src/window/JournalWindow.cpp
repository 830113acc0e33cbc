#include "window/JournalWindow.h"

#include "formats/Markdown.h"
#include "session/EncounterTypes.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace mirabolt {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The entry's text as the result box holds it: line breaks alone, without CR, and without the line
// end that the saved file and the text format put after the last line.
QString BoxText(const journal::Entry& entry) {
    QString text = FromUtf8(entry.CurrentText);
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text;
}

// Local time of a journal time ("2026-12-13T10:00:00.000Z"), to the minute.
QString LocalTime(const std::string& time) {
    const QDateTime utc = QDateTime::fromString(FromUtf8(time), Qt::ISODateWithMs);
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : FromUtf8(time);
}

QString FirstLine(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            return line.trimmed();
        }
    }
    return {};
}

QString AskForJournalFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Journal"), QString(),
                                        QStringLiteral("Journal files (*.jsonl);;All files (*)"));
}

bool AskBeforeClearing(QWidget* parent) {
    return QMessageBox::question(parent, QStringLiteral("Clear Journal"),
                                 QStringLiteral("Clear the journal? Its entries are kept in journal.jsonl.1 "
                                                "until the journal is cleared again."),
                                 QMessageBox::Yes | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Yes;
}

constexpr auto SizeKey = "journal/size";

// The program's own settings file (~/.config/quorvane-mirabolt/quorvane-mirabolt.conf).
QSettings Settings() {
    return QSettings(QStringLiteral("quorvane-mirabolt"), QStringLiteral("quorvane-mirabolt"));
}

} // namespace

QString TypeCaptionOf(const std::string& name) {
    for (const EncounterTypeEntry& type : EncounterTypes) {
        if (type.Name == name) {
            return QString::fromLatin1(type.Caption.data(), static_cast<qsizetype>(type.Caption.size()));
        }
    }
    return FromUtf8(name);
}

// The list's rows: a view onto the entries that pass the search, made only for the rows on screen, so
// that a journal of thousands of entries opens as fast as a short one.
class JournalWindow::Model : public QAbstractTableModel {
  public:
    explicit Model(JournalWindow& window) : QAbstractTableModel(&window), m_window(window) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_window.m_listed.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || !m_window.m_contents ||
            index.row() >= static_cast<int>(m_window.m_listed.size())) {
            return {};
        }
        const std::size_t at = m_window.m_listed[static_cast<std::size_t>(index.row())];
        const journal::Entry& entry = m_window.m_contents->Entries[at];
        switch (index.column()) {
        case 0:
            return LocalTime(entry.Time);
        case 1:
            return TypeCaptionOf(entry.Type);
        default:
            return FirstLine(m_window.m_contents->Texts[at]);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        static const std::array<QString, 3> heads{QStringLiteral("Time"), QStringLiteral("Type"),
                                                  QStringLiteral("Encounter")};
        return heads.at(static_cast<std::size_t>(section));
    }
    // Changes what the rows show, telling the view before and after.
    template <typename Change> void Replace(Change change) {
        beginResetModel();
        change();
        endResetModel();
    }

  private:
    JournalWindow& m_window;
};

namespace {

// The entries of these lines, newest first by time (entries of the same time keep the file's order),
// with the text each is searched by.
std::shared_ptr<JournalWindow::Contents> Read(const journal::JournalLines& lines, bool complete) {
    auto contents = std::make_shared<JournalWindow::Contents>();
    journal::Entries read = journal::ReadEntries(lines);
    contents->Skipped = read.SkippedLines;
    contents->Complete = complete;
    contents->Entries = std::move(read.Kept);
    std::stable_sort(contents->Entries.begin(), contents->Entries.end(),
                     [](const journal::Entry& a, const journal::Entry& b) { return a.Time > b.Time; });
    contents->Texts.reserve(contents->Entries.size());
    for (const journal::Entry& entry : contents->Entries) {
        contents->Texts.push_back(BoxText(entry));
    }
    return contents;
}

// How many of the newest lines are read before the window is shown; the rest follow off the window's
// thread. Enough for more than a screenful of entries.
constexpr std::size_t FirstLines = 300;

// Lowers the calling thread to the lowest ordinary priority (nice 19). A reading of the whole journal
// is then not scheduled ahead of the window, which matters where the kernel puts a thread it wakes on
// the processor of the thread that woke it (as on a busy or a virtual machine); and it still gets its
// share of a busy machine, so that the window, which waits for it before it reads again or closes,
// never waits on a thread that only runs when nothing else does.
void LowerPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19); // on Linux, nice is per thread
#endif
}

} // namespace

JournalWindow::JournalWindow(journal::JournalFile& file, QWidget* parent)
    : QWidget(parent, Qt::Window), m_file(file), m_warning(ShowWarningBox), m_openFiles(AskForJournalFile),
      m_confirmClear(AskBeforeClearing) {
    setObjectName(QStringLiteral("Journal"));
    setWindowTitle(QStringLiteral("Journal \u2014 Quorvane Mirabolt"));
    m_saver.SetWarning(m_warning);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search (Ctrl+F)"));
    m_search->setAccessibleName(QStringLiteral("Search the journal"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &JournalWindow::Filter);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("entries"));
    m_list->setAccessibleName(QStringLiteral("Journal entries"));
    m_model = new Model(*this);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JournalWindow::ShowCurrent);
    connect(m_list, &QTreeView::activated, this, &JournalWindow::ShowSelectedInWindow);

    // The entry in the result box's face and tab stops, so that an animal table keeps its columns.
    m_detail = new QPlainTextEdit(this);
    m_detail->setObjectName(QStringLiteral("entry"));
    m_detail->setAccessibleName(QStringLiteral("Entry"));
    m_detail->setReadOnly(true);
    m_detail->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(9.75);
    m_detail->setFont(fixed);
    m_detail->setTabStopDistance(8 * QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_detail);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({360, 1000});

    const auto button = [this](const char* name, const QString& caption, void (JournalWindow::*action)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(name));
        if (action) {
            connect(pushButton, &QPushButton::clicked, this, action);
        }
        return pushButton;
    };
    QPushButton* show =
        button("show", QStringLiteral("Show in Window"), &JournalWindow::ShowSelectedInWindow);
    QPushButton* copy = button("copy", QStringLiteral("Copy"), &JournalWindow::CopySelected);
    QPushButton* exportButton = button("export", QStringLiteral("Export\u2026"), nullptr);
    auto* formats = new QMenu(exportButton);
    const std::pair<const char*, QString> exports[] = {
        {"export-text", QStringLiteral("Text File\u2026")},
        {"export-markdown", QStringLiteral("Markdown\u2026")},
        {"export-jsonl", QStringLiteral("JSON Lines\u2026")},
        {"export-pdf", QStringLiteral("PDF\u2026")},
    };
    for (int format = 0; format < 4; ++format) {
        QAction* action = formats->addAction(exports[format].second);
        action->setObjectName(QString::fromLatin1(exports[format].first));
        connect(action, &QAction::triggered, this, [this, format] { ExportSelected(format); });
    }
    exportButton->setMenu(formats);
    QPushButton* import = button("import", QStringLiteral("Import\u2026"), &JournalWindow::ImportFile);
    QPushButton* remove = button("delete", QStringLiteral("Delete"), &JournalWindow::DeleteSelected);
    QPushButton* clear = button("clear", QStringLiteral("Clear Journal\u2026"), &JournalWindow::ClearJournal);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {show, copy, exportButton, import, remove, clear}) {
        buttons->addWidget(each);
    }
    buttons->addStretch();
    buttons->addWidget(m_status);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    setTabOrder(m_search, m_list);
    // The list has the keyboard first: arrows move through the entries, Enter shows one; Ctrl+F or
    // Shift+Tab reaches the search.
    m_list->setFocus(Qt::OtherFocusReason);

    // Keys of their own while the journal window is active.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    auto* copyKey = new QShortcut(QKeySequence::Copy, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyKey, &QShortcut::activated, this, &JournalWindow::CopySelected);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &JournalWindow::DeleteSelected);
    auto* close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // Wide enough for a 22-terrain table beside the list, within the screen; then as the user left it.
    QSize size(1400, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    }
    resize(Settings().value(QString::fromLatin1(SizeKey), size).toSize());
}

JournalWindow::~JournalWindow() {
    if (m_reader.joinable()) {
        m_reader.join();
    }
    // The list outlives what its rows show (a QWidget closes its children after the members are gone).
    m_list->setModel(nullptr);
}

void JournalWindow::SetWarning(OutputWarning warning) {
    m_warning = warning;
    m_saver.SetWarning(std::move(warning));
}

void JournalWindow::closeEvent(QCloseEvent* event) {
    Settings().setValue(QString::fromLatin1(SizeKey), size());
    QWidget::closeEvent(event);
}

void JournalWindow::Tell(const QString& title, const QString& text) {
    m_warning(this, title, text);
}

void JournalWindow::Reload() {
    const std::uint64_t generation = ++m_generation;
    if (m_reader.joinable()) {
        m_reader.join();
    }
    // The newest lines first, read from the file's end (an entry's edits always follow it), so that a
    // long journal opens as fast as a short one; the whole of it follows off the window's thread.
    journal::JournalLines newest;
    bool complete = true;
    if (const auto failed = journal::ReadLastJournalLines(m_file.Path(), FirstLines, newest, complete)) {
        Tell(QStringLiteral("Journal"), QStringLiteral("The journal \"%1\" could not be read:\n%2")
                                            .arg(FromUtf8(m_file.Path().string()), FromUtf8(*failed)));
    }
    Apply(Read(newest, complete));
    if (complete) {
        return;
    }
    m_reader = std::thread([this, generation, path = m_file.Path()] {
        LowerPriority();
        journal::JournalLines all;
        journal::ReadJournalLines(path, all);
        std::shared_ptr<const Contents> contents = Read(all, true);
        // Posted to the window's thread; the window waits for this thread before it goes.
        QMetaObject::invokeMethod(
            this,
            [this, generation, contents] {
                if (generation == m_generation) {
                    Apply(contents);
                }
            },
            Qt::QueuedConnection);
    });
}

void JournalWindow::Apply(std::shared_ptr<const Contents> contents) {
    // Keep the highlighted entry highlighted when the rest of the journal arrives.
    const int row = CurrentRow();
    const std::string current =
        row >= 0 ? m_contents->Entries[m_listed[static_cast<std::size_t>(row)]].Id : "";
    m_model->Replace([&] {
        m_contents = std::move(contents);
        m_listed.clear();
    });
    Filter();
    if (!current.empty()) {
        for (std::size_t i = 0; i < m_listed.size(); ++i) {
            if (m_contents->Entries[m_listed[i]].Id == current) {
                Highlight(static_cast<int>(i));
                break;
            }
        }
    }
}

std::vector<const journal::Entry*> JournalWindow::Listed() const {
    std::vector<const journal::Entry*> listed;
    listed.reserve(m_listed.size());
    for (const std::size_t at : m_listed) {
        listed.push_back(&m_contents->Entries[at]);
    }
    return listed;
}

void JournalWindow::Filter() {
    const QString words = m_search->text().trimmed();
    const std::size_t count = m_contents ? m_contents->Entries.size() : 0;
    m_model->Replace([&] {
        m_listed.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (words.isEmpty() || m_contents->Texts[i].contains(words, Qt::CaseInsensitive) ||
                TypeCaptionOf(m_contents->Entries[i].Type).contains(words, Qt::CaseInsensitive)) {
                m_listed.push_back(i);
            }
        }
    });
    if (!m_listed.empty()) {
        Highlight(0);
    } else {
        m_detail->clear();
    }
    QString status = QStringLiteral("%1 of %2%3 entries")
                         .arg(m_listed.size())
                         .arg(count)
                         .arg(m_contents && !m_contents->Complete ? QStringLiteral(" newest") : QString());
    if (m_contents && m_contents->Skipped > 0) {
        status += QStringLiteral("; %1 unreadable lines left as they are").arg(m_contents->Skipped);
    }
    m_status->setText(status);
}

void JournalWindow::Highlight(int row) {
    // That entry alone, whatever was selected before.
    m_list->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                          QItemSelectionModel::Rows);
}

int JournalWindow::CurrentRow() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && current.row() < static_cast<int>(m_listed.size()) ? current.row() : -1;
}

void JournalWindow::ShowCurrent() {
    const int row = CurrentRow();
    if (row < 0) {
        m_detail->clear();
        return;
    }
    m_detail->setPlainText(m_contents->Texts[m_listed[static_cast<std::size_t>(row)]]);
}

std::vector<const journal::Entry*> JournalWindow::Selected() const {
    std::vector<const journal::Entry*> selected;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) {
        selected.push_back(&m_contents->Entries[m_listed[static_cast<std::size_t>(index.row())]]);
    }
    // In the list's order, newest first.
    std::sort(selected.begin(), selected.end(), [this](const journal::Entry* a, const journal::Entry* b) {
        return a - m_contents->Entries.data() < b - m_contents->Entries.data();
    });
    return selected;
}

void JournalWindow::ShowSelectedInWindow() {
    const int row = CurrentRow();
    if (row < 0) {
        return;
    }
    const std::size_t at = m_listed[static_cast<std::size_t>(row)];
    const journal::Entry& entry = m_contents->Entries[at];
    emit ShowEntry(FromUtf8(entry.Id), FromUtf8(entry.Type), m_contents->Texts[at]);
}

void JournalWindow::CopySelected() {
    const int row = CurrentRow();
    if (row >= 0) {
        QGuiApplication::clipboard()->setText(m_contents->Texts[m_listed[static_cast<std::size_t>(row)]]);
    }
}

void JournalWindow::ExportSelected(int format) {
    std::vector<const journal::Entry*> chosen = Selected();
    if (chosen.empty()) {
        chosen = Listed();
    }
    // Oldest first, as the command line prints them.
    std::reverse(chosen.begin(), chosen.end());
    QString texts;
    for (const journal::Entry* entry : chosen) {
        // An empty line between encounters, as the command line writes them.
        texts += (texts.isEmpty() ? QString() : QStringLiteral("\n\n")) + BoxText(*entry);
    }
    switch (format) {
    case ExportText:
        m_saver.SaveFile(this, EncounterSaver::Filter, QStringLiteral("Export Journal"),
                         [&](QString*) { return EncounterSaver::FileContents(texts); });
        break;
    case ExportMarkdown:
        m_saver.SaveFile(this, QStringLiteral("Markdown files (*.md)"), QStringLiteral("Export Journal"),
                         [&](QString*) {
                             std::string markdown;
                             for (const journal::Entry* entry : chosen) {
                                 if (!markdown.empty()) {
                                     AppendMarkdownRule(markdown);
                                 }
                                 AppendMarkdown(markdown, entry->CurrentText);
                             }
                             return QByteArray::fromStdString(markdown);
                         });
        break;
    case ExportJsonLines:
        // The journal's own lines: each entry's line and its edits, so that importing them elsewhere
        // gives the same entries.
        m_saver.SaveFile(this, QStringLiteral("Journal files (*.jsonl)"), QStringLiteral("Export Journal"),
                         [&](QString*) {
                             QByteArray lines;
                             for (const journal::Entry* entry : chosen) {
                                 lines += QByteArray::fromStdString(entry->Line) + '\n';
                                 for (const std::string& edit : entry->EditLines) {
                                     lines += QByteArray::fromStdString(edit) + '\n';
                                 }
                             }
                             return lines;
                         });
        break;
    case ExportPdf:
        m_saver.SavePdf(this, QStringLiteral("Export Journal"), texts);
        break;
    default:
        break;
    }
}

void JournalWindow::ImportFile() {
    const QString name = m_openFiles(this);
    if (name.isEmpty()) {
        return;
    }
    journal::JournalLines incoming;
    journal::JournalLines existing;
    std::optional<std::string> failed = journal::ReadJournalLines(name.toStdString(), incoming);
    if (!failed && incoming.Missing) {
        failed = "No such file or directory";
    }
    if (failed) {
        Tell(QStringLiteral("Import Journal"),
             QStringLiteral("\"%1\" could not be read:\n%2").arg(name, FromUtf8(*failed)));
        return;
    }
    if ((failed = journal::ReadJournalLines(m_file.Path(), existing))) {
        Tell(QStringLiteral("Import Journal"),
             QStringLiteral("The journal could not be read:\n%1").arg(FromUtf8(*failed)));
        return;
    }
    const journal::Import import = journal::ImportLines(existing, incoming);
    if (!import.Lines.empty()) {
        if ((failed = m_file.Append(import.Lines))) {
            Tell(QStringLiteral("Import Journal"),
                 QStringLiteral("The journal \"%1\" could not be written:\n%2")
                     .arg(FromUtf8(m_file.Path().string()), FromUtf8(*failed)));
            return;
        }
    }
    Reload();
    m_status->setText(QStringLiteral("Imported %1, skipped %2; ").arg(import.Imported).arg(import.Skipped) +
                      m_status->text());
}

void JournalWindow::DeleteSelected() {
    const std::vector<const journal::Entry*> chosen = Selected();
    if (chosen.empty()) {
        return;
    }
    std::vector<std::string> lines;
    lines.reserve(chosen.size());
    const std::string now = journal::JournalTime(std::chrono::system_clock::now());
    for (const journal::Entry* entry : chosen) {
        lines.push_back(journal::DeletedLine(entry->Id, now));
    }
    if (const auto failed = m_file.Append(lines)) {
        Tell(QStringLiteral("Delete"), QStringLiteral("The journal \"%1\" could not be written:\n%2")
                                           .arg(FromUtf8(m_file.Path().string()), FromUtf8(*failed)));
        return;
    }
    Reload();
}

void JournalWindow::ClearJournal() {
    if (!m_confirmClear(this)) {
        return;
    }
    if (const auto failed = m_file.Clear()) {
        Tell(QStringLiteral("Clear Journal"), QStringLiteral("The journal \"%1\" could not be cleared:\n%2")
                                                  .arg(FromUtf8(m_file.Path().string()), FromUtf8(*failed)));
        return;
    }
    Reload();
}

} // namespace mirabolt

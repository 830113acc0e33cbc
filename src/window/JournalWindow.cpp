#include "window/JournalWindow.h"

#include "formats/Markdown.h"
#include "session/EncounterTypes.h"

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
#include <QTreeWidget>
#include <QVBoxLayout>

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

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("entries"));
    m_list->setAccessibleName(QStringLiteral("Journal entries"));
    m_list->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Type"), QStringLiteral("Encounter")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &JournalWindow::ShowCurrent);
    connect(m_list, &QTreeWidget::itemActivated, this, &JournalWindow::ShowSelectedInWindow);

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

JournalWindow::~JournalWindow() = default;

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
    journal::JournalLines lines;
    if (const auto failed = journal::ReadJournalLines(m_file.Path(), lines)) {
        Tell(QStringLiteral("Journal"), QStringLiteral("The journal \"%1\" could not be read:\n%2")
                                            .arg(FromUtf8(m_file.Path().string()), FromUtf8(*failed)));
    }
    journal::Entries read = journal::ReadEntries(lines);
    m_entries = std::move(read.Kept);
    m_skipped = read.SkippedLines;
    // Newest first by time; entries of the same time keep the file's order among themselves.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const journal::Entry& a, const journal::Entry& b) { return a.Time < b.Time; });
    std::reverse(m_entries.begin(), m_entries.end());
    Filter();
}

void JournalWindow::Filter() {
    const QString words = m_search->text().trimmed();
    m_listed.clear();
    for (const journal::Entry& entry : m_entries) {
        if (words.isEmpty() || BoxText(entry).contains(words, Qt::CaseInsensitive) ||
            TypeCaptionOf(entry.Type).contains(words, Qt::CaseInsensitive)) {
            m_listed.push_back(entry);
        }
    }
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const journal::Entry& entry : m_listed) {
        items.append(new QTreeWidgetItem(
            QStringList{LocalTime(entry.Time), TypeCaptionOf(entry.Type), FirstLine(BoxText(entry))}));
    }
    m_list->addTopLevelItems(items);
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    if (!items.isEmpty()) {
        m_list->setCurrentItem(items.constFirst());
    } else {
        m_detail->clear();
    }
    QString status = QStringLiteral("%1 of %2 entries").arg(m_listed.size()).arg(m_entries.size());
    if (m_skipped > 0) {
        status += QStringLiteral("; %1 unreadable lines left as they are").arg(m_skipped);
    }
    m_status->setText(status);
}

void JournalWindow::ShowCurrent() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= static_cast<int>(m_listed.size())) {
        m_detail->clear();
        return;
    }
    m_detail->setPlainText(BoxText(m_listed[static_cast<std::size_t>(row)]));
}

std::vector<const journal::Entry*> JournalWindow::Selected() const {
    std::vector<const journal::Entry*> selected;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->isSelected()) {
            selected.push_back(&m_listed[static_cast<std::size_t>(row)]);
        }
    }
    return selected;
}

void JournalWindow::ShowSelectedInWindow() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0) {
        return;
    }
    const journal::Entry& entry = m_listed[static_cast<std::size_t>(row)];
    emit ShowEntry(FromUtf8(entry.Id), FromUtf8(entry.Type), BoxText(entry));
}

void JournalWindow::CopySelected() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row >= 0) {
        QGuiApplication::clipboard()->setText(BoxText(m_listed[static_cast<std::size_t>(row)]));
    }
}

void JournalWindow::ExportSelected(int format) {
    std::vector<const journal::Entry*> chosen = Selected();
    if (chosen.empty()) {
        for (const journal::Entry& entry : m_listed) {
            chosen.push_back(&entry);
        }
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

#include "output/EncounterSaver.h"

#include "output/ResultBoxLines.h"

#include "formats/LineEnds.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QRegularExpression>
#include <QSaveFile>

namespace mirabolt {

const QString EncounterSaver::Filter = QStringLiteral("Text files (*.TXT)");
const QString EncounterSaver::PdfFilter = QStringLiteral("PDF files (*.pdf)");

namespace {

// Writes until every byte is out or the device reports an error. A short write (a full disk) is
// retried, so that the next attempt surfaces the system's reason.
bool WriteFully(QIODevice& device, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// QSaveFile needs a temporary file beside the target. Where the folder refuses one but the file itself
// may be written, writing it in place is the only way to save, as any editor would; everywhere else
// the replace-on-commit stays, so that a failed save never costs the old file.
bool OnlyWritableInPlace(const QString& fileName) {
    const QFileInfo target(fileName);
    if (!target.exists() || !target.isFile() || !target.isWritable()) {
        return false;
    }
    return !QFileInfo(QFileInfo(target.canonicalFilePath()).absolutePath()).isWritable();
}

} // namespace

EncounterSaver::EncounterSaver()
    : m_fileNames(&EncounterSaver::AskForFileName), m_warning(&ShowWarningBox),
      m_printModule(&LoadPrintModule) {}

EncounterSaver::Outcome EncounterSaver::Save(QWidget* parent, const QString& boxText) const {
    return SaveFile(parent, Filter, QStringLiteral("Save Encounter"),
                    [&](QString* /*failure*/) { return FileContents(boxText); });
}

EncounterSaver::Outcome EncounterSaver::SaveAsPdf(QWidget* parent, const QString& boxText) const {
    return SavePdf(parent, QStringLiteral("Save as PDF"), boxText);
}

EncounterSaver::Outcome EncounterSaver::SavePdf(QWidget* parent, const QString& title,
                                                const QString& text) const {
    QString failure;
    PrintModule* const module = m_printModule(&failure);
    if (module == nullptr) {
        m_warning(
            parent, title,
            QStringLiteral("Printing could not be loaded, so no PDF file was written.\n%1").arg(failure));
        return Outcome::Failed;
    }
    return SaveFile(parent, PdfFilter, title,
                    [&](QString* pdfFailure) { return module->PdfDocument(text, UsualPaper(), pdfFailure); });
}

EncounterSaver::Outcome
EncounterSaver::SaveFile(QWidget* parent, const QString& filter, const QString& title,
                         const std::function<QByteArray(QString*)>& contentsOf) const {
    const QString chosen = m_fileNames(parent, filter);
    if (chosen.isEmpty()) {
        return Outcome::Cancelled;
    }
    const QString fileName = WithDefaultExtension(chosen, SuffixOf(filter));
    QString failure;
    const QByteArray contents = contentsOf(&failure);
    if (!failure.isEmpty()) {
        m_warning(parent, title,
                  QStringLiteral("The encounter could not be saved to \"%1\":\n%2")
                      .arg(QDir::toNativeSeparators(fileName), failure));
        return Outcome::Failed;
    }

    // QSaveFile writes beside the target and renames only on commit, so a failure at any step leaves
    // an existing file untouched and never a half-written one (except where only writing in place can
    // save at all, see OnlyWritableInPlace). Unbuffered, because QSaveFile commits
    // anyway when its own buffer cannot be flushed in full: every write must be checked here.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(OnlyWritableInPlace(fileName));
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    written = written && WriteFully(file, contents);
    written = written && file.commit();
    if (!written) {
        m_warning(parent, title,
                  QStringLiteral("The encounter could not be saved to \"%1\":\n%2")
                      .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return Outcome::Failed;
    }
    return Outcome::Saved;
}

// The box's lines, written as lines by the rule every text output follows, with CR LF line ends.
QByteArray EncounterSaver::FileContents(const QString& boxText) {
    const QByteArray text = ResultBoxLines(boxText).join(QLatin1String("\r\n")).toUtf8();
    std::string contents;
    AppendAsLines(contents, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                  LineEnds::CrLf);
    return QByteArray::fromStdString(contents);
}

QString EncounterSaver::WithDefaultExtension(const QString& fileName, const QString& suffix) {
    if (!QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    return fileName.endsWith(QLatin1Char('.')) ? fileName + suffix : fileName + QLatin1Char('.') + suffix;
}

QString EncounterSaver::SuffixOf(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1).toLower();
}

std::unique_ptr<QFileDialog> EncounterSaver::MakeDialog(QWidget* parent, const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    // Platform dialogs match the pattern with the case of the file system; Qt's own lets us choose.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    // Lets the dialog ask before overwriting "name.txt" when the user typed "name".
    dialog->setDefaultSuffix(SuffixOf(filter));
    return dialog;
}

QString EncounterSaver::AskForFileName(QWidget* parent, const QString& filter) {
    const auto dialog = MakeDialog(parent, filter);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

} // namespace mirabolt

#include "printing/PrintService.h"

#include "output/PrintModule.h"

#include <QSizeF>

#include <cups/cups.h>
#include <cups/pwg.h>

#include <memory>

namespace mirabolt::PrintService {

namespace {

// A program with a window has no terminal to ask for a password on; libcups would otherwise prompt
// on standard input. Refusing to answer lets an authorisation demand come back as a refusal.
const char* NoPassword(const char* /*prompt*/, http_t* /*http*/, const char* /*method*/,
                       const char* /*resource*/, void* /*data*/) {
    return nullptr;
}

void RefusePasswordPrompts() {
    static const bool once = [] {
        cupsSetPasswordCB2(&NoPassword, nullptr);
        return true;
    }();
    (void)once;
}

QString LastError() {
    const QString reason = QString::fromUtf8(cupsLastErrorString()).trimmed();
    return reason.isEmpty() ? QString::fromUtf8(ippErrorString(cupsLastError())) : reason;
}

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPointer = std::unique_ptr<cups_dest_t, DestFree>;

struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

QPageSize SizeOf(int widthHundredths, int lengthHundredths, const char* name) {
    // libcups gives sizes in hundredths of a millimetre; a size that is a known paper becomes it.
    return QPageSize(QSizeF(widthHundredths / 100.0, lengthHundredths / 100.0), QPageSize::Millimeter,
                     QString::fromUtf8(name), QPageSize::FuzzyMatch);
}

// The destination's default media: the one its queue names, else as the printer describes it, else
// the locale's usual paper.
QPageSize DefaultMedia(cups_dest_t* dest) {
    // A media the queue (or the user's options) names by default comes first; a queue without a
    // driver describes no media of its own.
    if (const char* media = cupsGetOption("media", dest->num_options, dest->options)) {
        const pwg_media_t* known = pwgMediaForPWG(media);
        known = known != nullptr ? known : pwgMediaForLegacy(media);
        known = known != nullptr ? known : pwgMediaForPPD(media);
        if (known != nullptr && known->width > 0 && known->length > 0) {
            return SizeOf(known->width, known->length, known->pwg);
        }
    }
    const std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
    cups_size_t size{};
    if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), 0, &size) && size.width > 0 &&
        size.length > 0) {
        return SizeOf(size.width, size.length, size.media);
    }
    return UsualPaper();
}

} // namespace

QPageSize UsualPaper() {
    return mirabolt::UsualPaper();
}

QString DefaultDestination() {
    RefusePasswordPrompts();
    const DestPointer dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    return dest ? QString::fromUtf8(dest->name) : QString();
}

bool Reachable() {
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (http == nullptr) {
        return false;
    }
    httpClose(http);
    return true;
}

Destination Look(const QString& name) {
    RefusePasswordPrompts();
    Destination found;
    const QByteArray utf8 = name.toUtf8();
    const DestPointer dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, utf8.constData(), nullptr));
    if (!dest) {
        found.Failure = LastError();
        return found;
    }
    found.Found = true;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    found.Stopped = state != nullptr && QByteArray(state) == QByteArray::number(IPP_PSTATE_STOPPED);
    found.PageSize = DefaultMedia(dest.get());
    return found;
}

QString Submit(const QString& name, const QString& title, const QByteArray& pdf) {
    RefusePasswordPrompts();
    const QByteArray queue = name.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0) {
        return LastError();
    }
    // A job that was created but whose document did not arrive whole is cancelled, so that nothing
    // half-sent prints later.
    const auto abandon = [&] {
        QString reason = LastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return reason;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE) {
        return abandon();
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) !=
        HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
        return abandon();
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) > IPP_STATUS_OK_CONFLICTING) {
        return abandon();
    }
    return {};
}

} // namespace mirabolt::PrintService

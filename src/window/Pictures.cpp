/*
 * Reads the program's built-in PNG pictures and lets the title card be decoded ahead of time.
 * PrepareTitleCard starts a decode on its own thread into one process-wide slot guarded by a
 * mutex. TitleCard takes that result if its density matches, and otherwise decodes at once. Taking
 * it with get() leaves the future invalid, so a later PrepareTitleCard can start another.
 */
#include "window/Pictures.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <future>
#include <mutex>
#include <utility>

namespace mirabolt {
namespace {

bool Dense(qreal devicePixelRatio) {
    return devicePixelRatio > 1.0;
}

QImage Decode(bool dense) {
    return BuiltInPng(dense ? QStringLiteral(":/window/title-card@2x.png")
                            : QStringLiteral(":/window/title-card.png"));
}

struct Prepared {
    std::mutex mutex;
    bool dense = false;
    std::future<QImage> image; // valid while a prepared card waits to be taken
};

Prepared& PreparedCard() {
    static Prepared prepared;
    return prepared;
}

} // namespace

QImage BuiltInPng(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon ProgramIcon() {
    return QIcon(QPixmap::fromImage(BuiltInPng(QStringLiteral(":/icons/org.quorvane.Mirabolt.png"))));
}

void PrepareTitleCard(qreal devicePixelRatio) {
    Prepared& prepared = PreparedCard();
    const std::lock_guard lock(prepared.mutex);
    // A decode already waiting is kept, even one of the other density, in which case TitleCard
    // decodes its own.
    if (prepared.image.valid()) {
        return;
    }
    prepared.dense = Dense(devicePixelRatio);
    prepared.image = std::async(std::launch::async, Decode, prepared.dense);
}

QPixmap TitleCard(qreal devicePixelRatio) {
    const bool dense = Dense(devicePixelRatio);
    QImage image;
    {
        Prepared& prepared = PreparedCard();
        const std::lock_guard lock(prepared.mutex);
        // get() blocks until the thread finishes. A card of the other density stays in the slot,
        // untaken.
        if (prepared.image.valid() && prepared.dense == dense) {
            image = prepared.image.get();
        }
    }
    if (image.isNull()) {
        image = Decode(dense);
    }
    QPixmap card = QPixmap::fromImage(std::move(image));
    card.setDevicePixelRatio(dense ? 2.0 : 1.0);
    return card;
}

} // namespace mirabolt

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mirabolt {

// The files mapped into this process, one per line of /proc/self/maps that names one.
inline QStringList MappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        qFatal("cannot read /proc/self/maps");
    }
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0) {
            files << QString::fromUtf8(line.mid(slash));
        }
    }
    files.removeDuplicates();
    return files;
}

// The mapped files whose name holds the text.
inline QStringList Mapped(const QString& name) {
    return MappedFiles().filter(name);
}

} // namespace mirabolt

/*
 * Normalises every line-break form to "\n", then splits the text on it.
 */
#include "output/ResultBoxLines.h"

namespace mirabolt {

QStringList ResultBoxLines(const QString& boxText) {
    QString text = boxText;
    // CR LF goes first, or its CR would become a second break and leave a spurious empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

} // namespace mirabolt

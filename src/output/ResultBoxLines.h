#pragma once

#include <QString>
#include <QStringList>

namespace mirabolt {

// The lines of the result box's contents. The box hands back its line breaks as "\n", but text pasted
// into it may bring CR LF, a lone CR or Unicode line and paragraph separators: each ends a line too.
// A text ending in a line break has an empty last line.
QStringList ResultBoxLines(const QString& boxText);

} // namespace mirabolt

#pragma once

#include <QString>
#include <QStringList>

namespace mirabolt::testing {

// Runs a command-line tool and gives its standard output; on failure, *error says why.
QString RunTool(const QString& program, const QStringList& arguments, QString* error);

// A printed PDF read back with poppler's tools.
struct PrintedPdf {
    QStringList Pages; // the text of each page as `pdftotext -layout` lays it out, a column a character
    QStringList Fonts; // the names `pdffonts` lists, subset prefix removed
    QString WordBoxes; // `pdftotext -bbox`: every word with its box, in points
    QString PageSize;  // the first page's width and height as `pdfinfo` gives them: "595 x 842"
    QString Error;     // why the PDF could not be read; empty when it was
};
// Columns are read at the given advance of the printed face, in points (0.6 em of 8 points).
PrintedPdf ReadPdf(const QString& path, double advancePoints = 4.8);

// The printed lines of one or more pages, empty lines left out, trailing blanks removed and the left
// margin taken off, so that column 0 is the leftmost printed character.
QStringList PrintedLines(const QStringList& pages);

// The non-empty lines of the result box as a fixed-pitch display with tab stops every eight characters
// shows them, trailing blanks removed: what the printed lines must be.
QStringList ShownLines(const QString& boxText);

// The result box's text for one animal table per name (as "\n"-separated lines): heading, empty line,
// column heading, six rows of realistic field texts, empty line.
QString AnimalTables(const QStringList& terrains);

} // namespace mirabolt::testing

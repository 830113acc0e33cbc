#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

namespace mirabolt {

// The system's print service, spoken to through libcups so that every refusal is seen: a queue that
// rejects jobs, a printer that is gone, a service that is not running, authorisation refused. Qt's
// own printing hands the document over and ignores such answers.
namespace PrintService {

// The user's default destination; empty when there is none or the service cannot be reached.
QString DefaultDestination();

// The locale's usual paper, for a destination that names none.
QPageSize UsualPaper();

// Whether the print service answers at all.
bool Reachable();

// What a destination is like just before a job goes to it.
struct Destination {
    bool Found = false;
    QString Failure;      // why it was not found, in the print service's words
    bool Stopped = false; // a stopped queue accepts jobs and holds them until it is resumed
    QPageSize PageSize;   // its default media, or the locale's usual paper when it names none
};
Destination Look(const QString& name);

// Submits a PDF document as one job. Returns the print service's reason when it refused; an empty
// string when the job was accepted.
QString Submit(const QString& name, const QString& title, const QByteArray& pdf);

} // namespace PrintService

} // namespace mirabolt

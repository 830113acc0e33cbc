/*
 * Supplies the default warning sink: a modal warning box over the parent.
 */
#include "output/OutputWarning.h"

#include <QMessageBox>

namespace mirabolt {

void ShowWarningBox(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

} // namespace mirabolt

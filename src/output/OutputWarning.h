#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace mirabolt {

// Where Save and Print report a failure. The window shows a message box; tests replace it to see the
// message without a modal dialog.
using OutputWarning = std::function<void(QWidget* parent, const QString& title, const QString& text)>;

// The default: a modal warning box over the parent.
void ShowWarningBox(QWidget* parent, const QString& title, const QString& text);

} // namespace mirabolt

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace mirabolt {

// A PNG picture the program carries in its resources, read as PNG: a reader left to guess the format
// loads every image plugin installed to ask each, which costs a start-up more than the picture does.
QImage BuiltInPng(const QString& resource);

// The icon of the program's windows, for the title bar and the task switcher.
QIcon ProgramIcon();

// The title card's picture, at 1x or, for a dense screen (device pixel ratio above 1), at 2x.
//
// Decoding it is a good part of what the window does before its first frame, and needs nothing of
// the window: PrepareTitleCard starts it on a thread of its own, so that it runs while the window
// builds its controls, and TitleCard then takes the result. Without a prepared one for the same
// density, TitleCard decodes it there and then.
void PrepareTitleCard(qreal devicePixelRatio);
QPixmap TitleCard(qreal devicePixelRatio);

} // namespace mirabolt

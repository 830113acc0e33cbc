#pragma once

#include <future>

namespace mirabolt {

// Reads the font configuration, and the cache of the installed fonts it points to, on a thread of its
// own. Qt reads them on the window's thread when the first control needs a font, and that is several
// milliseconds of every start, most of them parsing the configuration's files. Started before
// QApplication, the reading runs while the application connects to the display and loads its
// plugins, and is done by the time the controls are made.
//
// It is the process's one configuration, the one Qt then asks for; fontconfig makes it only once,
// whichever threads ask. The future holds its identity (null if it could not be read), so that a
// test can tell that Qt uses the one read ahead; the program only waits for it.
std::future<const void*> ReadFontConfigurationAhead();

} // namespace mirabolt

#pragma once

// Qt's accessibility, held shut until the first picture is on screen. Showing any widget asks Qt
// whether a screen reader listens, and the first such question brings up Qt's AT-SPI bridge, which
// connects to the session bus then and there (where there is none, libdbus launches one and waits
// for it): before the window is mapped, since the window's children are shown first. While shut,
// Qt's accessibility reports no screen reader and sends nothing; nothing can be listening yet, as
// no reader knows the program before the bridge has connected. Opening it brings the bridge up,
// and from then on Qt's accessibility answers as its own.
void openAccessibility();

// The options that the window's arguments may hold: Qt's own, checked before
// Qt sees them.

#include "qtoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WindowOptions, TheWindowTakesOnlyQtsOwnOptions)
{
    struct WindowCase {
        std::vector<std::string> arguments;
        std::string error;
    };
    const WindowCase cases[] = {
        {{}, ""},
        {{"-platform", "offscreen", "-style", "Fusion", "-reverse"}, ""},
        {{"--platform", "xcb", "-style=Fusion", "--stylesheet=a.qss", "-widgetcount"}, ""},
        {{"-display", ":1", "-geometry", "640x480", "-qwindowgeometry", "1x1", "-session", "s", "-graphicssystem", "raster"},
            ""},
        {{"radio.cfg", "-"}, ""},
        {{"--decod", "C623"}, "unknown option '--decod'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-reverse=1"}, "unknown option '-reverse=1'"},
        {{"-platform=offscreen"}, "unknown option '-platform=offscreen'"},
        {{"-qmljsdebugger=port:1234"}, ""},
        {{"-platform", "offscreen", "--decode"}, "unknown option '--decode'"},
        {{"-style"}, "the option '-style' needs a value"},
        {{"--", "-x"}, ""},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        EXPECT_EQ(windowArgumentError(c.arguments), c.error);
    }
}

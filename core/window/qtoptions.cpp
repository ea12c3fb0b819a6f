#include "qtoptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

std::string windowArgumentError(const std::vector<std::string>& arguments)
{
    // What QGuiApplication, QApplication and the X11 platform take in Qt 6;
    // the platform plug-ins ignore what is not theirs. Qt reads "--name" as
    // "-name", and takes "NAME=VALUE" only for the style, the style sheet
    // and the QML debugger.
    static const char* const kWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry",
        "title", "icon", "name", "visual", "graphicssystem"};
    static const char* const kWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};
    static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    const auto known = [](const auto& names, std::string_view name) {
        return std::any_of(std::begin(names), std::end(names), [&](const char* option) { return name == option; });
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        if (name.size() < 2 || name[0] != '-')
            continue; // not an option
        if (name == "--")
            break;
        name.remove_prefix(name[1] == '-' ? 2 : 1);
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            if (!known(kWithEquals, name.substr(0, equals)))
                return "unknown option '" + arguments[i] + "'";
        } else if (known(kWithValue, name)) {
            if (++i == arguments.size())
                return "the option '" + arguments.back() + "' needs a value";
        } else if (!known(kFlags, name)) {
            return "unknown option '" + arguments[i] + "'";
        }
    }
    return {};
}

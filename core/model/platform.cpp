#include "platform.h"

#include "textencoding.h"

std::string withPlatformLineEnds(const std::string& text)
{
    if constexpr (!kClipboardLinesEndInLF)
        return text;
    return withLfLineEnds(text);
}

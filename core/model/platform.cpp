#include "platform.h"

std::string withPlatformLineEnds(const std::string& text)
{
    if constexpr (!kClipboardLinesEndInLF)
        return text;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n", from)) {
        out.append(text, from, crlf - from);
        from = crlf + 1; // the LF
    }
    out.append(text, from, std::string::npos);
    return out;
}

#pragma once
// The first lines of the pages the program writes for the browser (the
// game's pages, the test questions): the document, its encoding and the
// style that takes every margin away, up to the body.

#include <QString>

namespace lumo {

inline QString GeneratedPageHead()
{
    return QStringLiteral("<html>\n"
                          "<head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2314\"/>\n"
                          "<style type =\"text/css\">*{margin:0; padding:0; }</style>\n"
                          "</head >\n");
}

} // namespace lumo

#pragma once
// Notices of the program's parts in lumo-tool: there is no notice bar, so
// they go to standard error.

#include "core/notice_sink.h"
#include "core/tool_registry.h"

namespace lumo {

class ToolErrorNotices final : public NoticeSink {
public:
    void showNotice(int, const QString& text, int) override { toolErr() << text << '\n'; }
};

} // namespace lumo

#pragma once
// The playing speed of recorded sentences and course media, chosen with the
// ribbon combo "语音速度".

#include "core/command_ids.h"
#include <QString>

namespace lumo {


// The rate of a speed text ("慢速播放5" is 0.5); any other text is 1.0.
float playbackRateForText(const QString& text);

inline const QString kSpeedNotFoundNotice = QStringLiteral("获取播放速度失败！");

} // namespace lumo

#pragma once
// The pupil's own course media ("用户课件") and their subtitle editor; the
// course-media feature offers them.

#include <QString>
#include <QStringList>

namespace lumo {

class UserCourses {
public:
    virtual ~UserCourses() = default;
    // The audio and video files of the course folder, full paths.
    virtual QStringList userCourseFiles() const = 0;
    // The subtitle editor in sight, with `media` opened when one is given.
    virtual void openScriptEditor(const QString& media) = 0;
};

} // namespace lumo

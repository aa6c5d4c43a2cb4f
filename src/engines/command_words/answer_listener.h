#pragma once
// Spoken answers: the learner says one of a few phrases, and an exercise
// asks now and then what was heard. The command words do the hearing: the
// phrases are written to a list file, the grammar is made from it and loaded
// on a worker.

#include "core/app_paths.h"

#include <QStringList>

namespace lumo {

class CommandListener;

// What an exercise needs of the command words.
class AnswerListener {
public:
    virtual ~AnswerListener() = default;
    // Starts listening for the phrases; false when listening cannot start
    // (the learner has been told why).
    virtual bool listen(const QStringList& phrases) = 0;
    virtual void stop() = 0;
    // The phrase heard since the last call (empty for none), and whether
    // speech that is none of the phrases was heard since then.
    virtual QString takePhrase() = 0;
    virtual bool takeFalseRecognition() = 0;
};

class GrammarAnswerListener final : public AnswerListener {
public:
    // `phraseList` names the file the phrases are written to.
    GrammarAnswerListener(CommandListener& words, AppPaths paths, PathId phraseList);
    bool listen(const QStringList& phrases) override;
    void stop() override;
    QString takePhrase() override;
    bool takeFalseRecognition() override;

private:
    CommandListener& words_;
    AppPaths paths_;
    PathId phraseList_;
};

} // namespace lumo

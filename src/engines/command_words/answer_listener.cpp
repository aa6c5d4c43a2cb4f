/*
 * Turns the phrases of an exercise into a grammar for the command listener and hands out what that
 * listener leaves in its public fields. Listening returns before the grammar is loaded, and a
 * result is cleared as it is taken, so it is reported once.
 */
#include "engines/command_words/answer_listener.h"

#include "core/atomic_file.h"
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_listener.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace lumo {

GrammarAnswerListener::GrammarAnswerListener(CommandListener& words, AppPaths paths, PathId phraseList)
    : words_(words), paths_(std::move(paths)), phraseList_(phraseList)
{
}

bool GrammarAnswerListener::listen(const QStringList& phrases)
{
    const QString list = paths_.at(phraseList_);
    QDir().mkpath(QFileInfo(list).path());
    // The list goes to disk first because the grammar is made by reading it back.
    if (!writeFileAtomically(list, phrases.join(QLatin1Char('\n')).toUtf8())
        || !WriteCommandGrammar(list, paths_.at(PathId::CommandGrammarFile)))
        return false;
    // Cleared so that an answer to the previous phrases is not taken for one to these.
    words_.recognisedPhrase.clear();
    words_.falseRecognition = false;
    words_.loadInBackground();
    return true;
}

void GrammarAnswerListener::stop()
{
    words_.release();
}

QString GrammarAnswerListener::takePhrase()
{
    return std::exchange(words_.recognisedPhrase, QString());
}

bool GrammarAnswerListener::takeFalseRecognition()
{
    return std::exchange(words_.falseRecognition, false);
}

} // namespace lumo

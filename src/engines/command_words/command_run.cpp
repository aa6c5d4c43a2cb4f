/*
 * Turns the grammar file into the two files the recogniser loads, and builds the command line that
 * names them. PrepareCommandModel has to return GrammarLoaded before a command from
 * CommandRunCommand is started: both take the same two paths from AppPaths, and building the
 * command checks nothing.
 */
#include "command_run.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "engines/command_words/command_grammar.h"

#include <QFile>

namespace lumo {

CommandGrammarResult PrepareCommandModel(const AppPaths& paths, const PronunciationDictionary& dictionary,
                                         const PinyinTable& readings, CommandModel* model)
{
    QFile grammar(paths.at(PathId::CommandGrammarFile));
    if (!grammar.open(QIODevice::ReadOnly))
        return GrammarNotRead;
    // Optional: without this file the model is built with no words of other speech.
    QStringList otherWords;
    QFile other(paths.at(PathId::CommandOtherWords));
    if (other.open(QIODevice::ReadOnly))
        otherWords = QString::fromUtf8(other.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    *model = BuildCommandModel(PhrasesOfCommandGrammar(grammar.readAll()), {dictionary, otherWords, readings});
    // True for an empty list too, as 0 phrases equal 0 unheard ones. The model is already filled,
    // so the caller can still read which phrases were left out.
    if (model->empty())
        return GrammarNotRead;
    if (!writeFileAtomically(paths.at(PathId::CommandFsgFile), model->fsg)
        || !writeFileAtomically(paths.at(PathId::CommandDictFile), model->dictionary))
        return GrammarNotWritten;
    return GrammarLoaded;
}

AsrCommand CommandRunCommand(const AppPaths& paths, const QString& recording, int endSilenceFrames)
{
    return {paths.at(PathId::AsrExe),
            AudioSourceArguments(recording, endSilenceFrames)
                + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-fsg"),
                              paths.at(PathId::CommandFsgFile), QStringLiteral("-dict"),
                              paths.at(PathId::CommandDictFile), QStringLiteral("-wip"),
                              QString::number(kCommandWordPenalty)}};
}

} // namespace lumo

/*
 * Turns a PathId into a full path. A compile-time table gives each id a relative path and one of
 * three roots. FindRoots asks the disk and the environment, ResolveRoots picks the roots from
 * those answers alone, and the AppPaths constructor joins roots and table into an array indexed by
 * id. The roots must therefore be settled before an AppPaths is built, since later lookups just
 * read that array. Nothing here creates a folder or checks that a listed file exists.
 */
#include "app_paths.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

namespace {

// Row n must describe the PathId with value n, so a new entry needs its enumerator and its row at
// the same position. The root matters as much as the relative path: under AppData/Common,
// MainText.data belongs to the program, StudyLog.data to the pupil and temp.data to the cache. A
// trailing "/" is kept in the finished path, so a file name can be appended to such an entry
// directly.
constexpr PathEntry kTable[] = {
    {PathId::WkhtmltopdfExe, "WkhtmltopdfExe", "AppData/Tools/wkhtmltopdf", Root::Program},
    {PathId::RecordWav, "RecordWav", "AppData/temp/record.wav", Root::Cache},
    {PathId::ReplayWav, "ReplayWav", "AppData/temp/replay.wav", Root::Cache},
    {PathId::CompareWav, "CompareWav", "AppData/temp/compare.wav", Root::Cache},
    {PathId::FfmpegExe, "FfmpegExe", "AppData/Tools/ffmpeg", Root::Program},
    {PathId::AsrGrammarText, "AsrGrammarText", "AppData/Common/ASRGramma.txt", Root::Program},
    {PathId::Mp3ResFolder, "Mp3ResFolder", "MP3Res/", Root::Program},
    {PathId::GifResFolder, "GifResFolder", "GIFRes/", Root::Program},
    {PathId::PinyinFont, "PinyinFont", "AppData/Resource/HYPY.ttf", Root::Program},
    {PathId::HanZiMp3Store, "HanZiMp3Store", "AppData/Common/HanZiMP3.data", Root::Program},
    {PathId::Mp3TempFolder, "Mp3TempFolder", "AppData/temp/MP3/", Root::Cache},
    {PathId::CurrentPronunciation, "CurrentPronunciation", "AppData/temp/MP3/HanZiTempNo.mp3", Root::Cache},
    {PathId::HanZiGifStore, "HanZiGifStore", "AppData/Common/HanZiGif.data", Root::Program},
    {PathId::HanZiGifFile, "HanZiGifFile", "AppData/temp/HanZi.gif", Root::Cache},
    {PathId::HanZiGifPage, "HanZiGifPage", "AppData/temp/HanZiGif.html", Root::Cache},
    {PathId::PinYinPngTemp, "PinYinPngTemp", "AppData/temp/png/PinYinTempNo.png", Root::Cache},
    {PathId::HanZiPngTemp, "HanZiPngTemp", "AppData/temp/png/HanZiTempNo.png", Root::Cache},
    {PathId::BiHuaPngTemp, "BiHuaPngTemp", "AppData/temp/png/BiHuaTempNo.png", Root::Cache},
    {PathId::CopybookPage, "CopybookPage", "AppData/temp/HanZiTie.html", Root::Cache},
    {PathId::UserCourseFolder, "UserCourseFolder", "用户课件/", Root::Pupil},
    {PathId::BlankScript, "BlankScript", "AppData/Common/BlankScript.lumosub", Root::Program},
    {PathId::AsrLumoDict, "AsrLumoDict", "AppData/WinApp/ASR/LumoAsr.dict", Root::Program},
    {PathId::AudioStore, "AudioStore", "AppData/Media/Audio.data", Root::Pupil},
    {PathId::DialogNextSentenceStore, "DialogNextSentenceStore", "Resource/EngDialogSenInfo.data", Root::Program},
    {PathId::DoneCharactersStore, "DoneCharactersStore", "AppData/UserData/UserDoneHanZi.data", Root::Pupil},
    {PathId::UnknownWordStore, "UnknownWordStore", "AppData/UserData/UserUnkownWord.data", Root::Pupil},
    {PathId::EngBaseDictStore, "EngBaseDictStore", "AppData/Common/EngBaseDict.data", Root::Program},
    {PathId::TempScratchStore, "TempScratchStore", "AppData/temp/Temp.data", Root::Cache},
    {PathId::AsrExe, "AsrExe", "AppData/Tools/lumoasr", Root::Program},
    {PathId::AsrModel, "AsrModel", "AppData/Tools/model", Root::Program},
    {PathId::AsrLanguageModel, "AsrLanguageModel", "AppData/Tools/lumosoft.lm", Root::Cache},
    {PathId::AsrLanguageDict, "AsrLanguageDict", "AppData/Tools/lumosoft.dict", Root::Cache},
    {PathId::AsrWordDict, "AsrWordDict", "AppData/Tools/word.dict", Root::Program},
    {PathId::AsrJsgfFile, "AsrJsgfFile", "AppData/Tools/JsgfFile.data", Root::Cache},
    {PathId::AsrPhonemesDict, "AsrPhonemesDict", "AppData/Tools/PhonemesDictFile.data", Root::Program},
    {PathId::AsrPhoneLoopModel, "AsrPhoneLoopModel", "AppData/Tools/PhoneLoop.lm", Root::Program},
    {PathId::AsrFeatureParams, "AsrFeatureParams", "AppData/Tools/feat.params", Root::Cache},
    {PathId::CommandGrammarFile, "CommandGrammarFile", "AppData/Tools/CmdCtrl.xml", Root::Cache},
    {PathId::CommandFsgFile, "CommandFsgFile", "AppData/Tools/CmdCtrl.fsg", Root::Cache},
    {PathId::CommandOtherWords, "CommandOtherWords", "AppData/Tools/OtherSpeech.txt", Root::Program},
    {PathId::CommandDictFile, "CommandDictFile", "AppData/Tools/CmdCtrl.dict", Root::Cache},
    {PathId::AsrResult, "AsrResult", "AppData/Tools/AsrRst.data", Root::Cache},
    {PathId::AsrEvaluation, "AsrEvaluation", "AppData/Tools/ProEvaluate.data", Root::Cache},
    {PathId::BlankPng, "BlankPng", "AppData/Common/png/blank.png", Root::Program},
    {PathId::HanZiGridPng, "HanZiGridPng", "AppData/Common/png/HanZiGrid.png", Root::Program},
    {PathId::HZQuestionPng, "HZQuestionPng", "AppData/Common/png/HZQuestion.png", Root::Program},
    {PathId::GrayBlankMiZiGePng, "GrayBlankMiZiGePng", "AppData/Common/png/GrayBlankMiZiGe.png", Root::Program},
    {PathId::SoftPYGreenQstPng, "SoftPYGreenQstPng", "AppData/Common/png/SoftPYGreenQst.png", Root::Program},
    {PathId::GrayBlankPng, "GrayBlankPng", "AppData/Common/png/GrayBlank.png", Root::Program},
    {PathId::PinYinGridPng, "PinYinGridPng", "AppData/Common/png/PinYinGrid.png", Root::Program},
    {PathId::GrayBlankPage, "GrayBlankPage", "AppData/Common/GrayBlank.html", Root::Program},
    {PathId::UiSettingsFile, "UiSettingsFile", "AppData/UserData/UI.data", Root::Pupil},
    {PathId::DictWordPage, "DictWordPage", "AppData/temp/dictword.html", Root::Cache},
    {PathId::CommonTempStore, "CommonTempStore", "AppData/Common/temp.data", Root::Cache},
    {PathId::InputPinYinText, "InputPinYinText", "AppData/temp/InputPinYin.txt", Root::Cache},
    {PathId::PinYinPngStore, "PinYinPngStore", "AppData/Common/PinYinPng.data", Root::Program},
    {PathId::HanZiWeakGrayPngStore, "HanZiWeakGrayPngStore", "AppData/Common/HanZiWeakGrayPng.data", Root::Program},
    {PathId::HanZiBiHuaPngStore, "HanZiBiHuaPngStore", "AppData/Common/HanZiBiHuaPng.data", Root::Program},
    {PathId::HZWeakBlackNoGridPngStore, "HZWeakBlackNoGridPngStore", "AppData/Common/HZWeakBlackNoGridPng.data", Root::Program},
    {PathId::HZGreenNoGridPngStore, "HZGreenNoGridPngStore", "AppData/Common/HZGreenNoGridPng.data", Root::Program},
    {PathId::HZBlueNoGridPngStore, "HZBlueNoGridPngStore", "AppData/Common/HZBlueNoGridPng.data", Root::Program},
    {PathId::HZOnePartFormGreenPngStore, "HZOnePartFormGreenPngStore", "AppData/Common/HZOnePartFormGreenPng.data", Root::Program},
    {PathId::HZEryPartFormPngStore, "HZEryPartFormPngStore", "AppData/Common/HZEryPartFormPng.data", Root::Program},
    {PathId::PinYinBlackShowPngStore, "PinYinBlackShowPngStore", "AppData/Common/PinYinBlackShowPng.data", Root::Program},
    {PathId::BookWeakBlackHanZiPngStore, "BookWeakBlackHanZiPngStore", "AppData/Common/BookWeakBlackHanZiPng.data", Root::Program},
    {PathId::BookWeakGrayHanZiPngStore, "BookWeakGrayHanZiPngStore", "AppData/Common/BookWeakGrayHanZiPng.data", Root::Program},
    {PathId::SwfStore, "SwfStore", "AppData/Common/SWF.data", Root::Program},
    {PathId::OutputFolder, "OutputFolder", "OutputFiles/", Root::Pupil},
    {PathId::SamePronoHanZiStore, "SamePronoHanZiStore", "AppData/Common/SamePronoHanZi.data", Root::Program},
    {PathId::TestPage, "TestPage", "AppData/Resource/Test/TestQstTempNo.html", Root::Cache},
    {PathId::TestPicture, "TestPicture", "AppData/Resource/Test/png/-TestNo--TestQst--TempPngNo-.png", Root::Cache},
    {PathId::GamePage, "GamePage", "AppData/Resource/Game/HanZiGame-TempNo.html", Root::Cache},
    {PathId::GamePicture, "GamePicture", "AppData/Resource/Game/png/GameNo-TempPngNo.png", Root::Cache},
    {PathId::MainTextStore, "MainTextStore", "AppData/Common/MainText.data", Root::Program},
    {PathId::SelectedTxtStore, "SelectedTxtStore", "AppData/Common/SelectedTxt.data", Root::Program},
    {PathId::UserTxtStore, "UserTxtStore", "AppData/UserData/UserTxtDbFile.data", Root::Pupil},
    {PathId::TempTopicStore, "TempTopicStore", "AppData/Common/TempTopic.data", Root::Program},
    {PathId::StudyLogStore, "StudyLogStore", "AppData/Common/StudyLog.data", Root::Pupil},
    {PathId::StudyRecordStore, "StudyRecordStore", "AppData/UserData/StudyRecord.db", Root::Pupil},
    {PathId::KeyPointStore, "KeyPointStore", "AppData/UserData/KeyPoint.data", Root::Pupil},
    {PathId::WordPhraseStore, "WordPhraseStore", "AppData/Common/WordPhaseWithContent.data", Root::Program},
    {PathId::HelpPdf, "HelpPdf", "Help.pdf", Root::Program},
    {PathId::TempPngFolder, "TempPngFolder", "AppData/temp/png/", Root::Cache},
    {PathId::TestPngFolder, "TestPngFolder", "AppData/Resource/Test/png/", Root::Cache},
    {PathId::GamePngFolder, "GamePngFolder", "AppData/Resource/Game/png/", Root::Cache},
    {PathId::SentenceTempMp3, "SentenceTempMp3", "AppData/temp/Temp.mp3", Root::Cache},
    {PathId::PlayerConfig, "PlayerConfig", "AppData/Common/Player.cfg", Root::Cache},
    {PathId::CardPhraseList, "CardPhraseList", "AppData/temp/CardPhrases.txt", Root::Cache},
    {PathId::CharacterTableFile, "CharacterTableFile", "AppData/Common/HanZiTable.txt", Root::Program},
    {PathId::WordPinyinFile, "WordPinyinFile", "AppData/Common/WordPinYin.txt", Root::Program},
    {PathId::PunctuationFile, "PunctuationFile", "AppData/Common/BiaoDian.txt", Root::Program},
    {PathId::StrokeTableFile, "StrokeTableFile", "AppData/Common/HanZiBiHua.txt", Root::Program},
    {PathId::ExampleWordFile, "ExampleWordFile", "AppData/Common/HanZiLiCi.txt", Root::Program},
    {PathId::PhraseListFile, "PhraseListFile", "AppData/Common/HanZiCiZu.txt", Root::Program},
    {PathId::ConfusablePinyinFile, "ConfusablePinyinFile", "AppData/Common/YiHunPinYin.txt", Root::Program},
    {PathId::LookAlikeFile, "LookAlikeFile", "AppData/Common/XingJinZi.txt", Root::Program},
    {PathId::ComponentFile, "ComponentFile", "AppData/Common/HanZiBuJian.txt", Root::Program},
    {PathId::SayingFile, "SayingFile", "AppData/Common/ChengYu.txt", Root::Program},
    {PathId::GameComponentFile, "GameComponentFile", "AppData/Common/HanZiZuHe.txt", Root::Program},
    {PathId::RelatedCharacterFile, "RelatedCharacterFile", "AppData/Common/XiangGuanZi.txt", Root::Program},
    {PathId::CharacterInfoFile, "CharacterInfoFile", "AppData/Common/HanZiXinXi.txt", Root::Program},
    {PathId::ExtractionPhraseFile, "ExtractionPhraseFile", "AppData/Common/TiQuCiZu.txt", Root::Program},
    {PathId::SentencePoolFile, "SentencePoolFile", "AppData/Common/JuZiKu.txt", Root::Program},
    {PathId::WordRelationFile, "WordRelationFile", "AppData/Common/CiYuGuanXi.txt", Root::Program},
    {PathId::HanziDataStamp, "HanziDataStamp", "AppData/Common/HanZiData.stamp", Root::Program},
    {PathId::HanziDataLicence, "HanziDataLicence", "AppData/Common/HanZiData-LICENSE.txt", Root::Program},
    // The cepstral mean the recogniser last learnt from the pupil's voice.
    {PathId::PupilVoiceMean, "PupilVoiceMean", "AppData/UserData/PupilVoice.txt", Root::Pupil},
};

// The array takes its size from the rows, so an enumerator added without a row stops the build
// here. Otherwise relative() could read past the end and values_ would keep an empty path for that
// id.
static_assert(std::size(kTable) == static_cast<std::size_t>(PathId::Count), "every PathId has one table row");

// Catches what the row count can't: rows swapped or an id listed twice. With the RecordWav and
// ReplayWav rows exchanged, i = 1 meets id 2 and the result is false. relative() would then answer
// with the wrong file, because it takes the id as the row number.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    return true;
}
static_assert(tableInOrder(), "table rows follow the PathId order");

} // namespace

// The span refers to a constant with static lifetime, so it stays valid for the whole run and
// callers need no copy.
std::span<const PathEntry> pathTable()
{
    return kTable;
}

namespace {
// Adds the slash only when it is missing, so a second call changes nothing: "/opt/lumo" and
// "/opt/lumo/" both give "/opt/lumo/". An empty path becomes "/".
QString folderOf(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

// All three roots get the same text, which is what makes split() false.
AppRoots AppRoots::single(const QString& folder)
{
    const QString f = folderOf(folder);
    return AppRoots{f, f, f};
}

// Returns a reference into this object, so it must not outlive the AppRoots it came from.
const QString& AppRoots::of(Root root) const
{
    switch (root) {
    case Root::Pupil:
        return pupil;
    case Root::Cache:
        return cache;
    // Program leaves the switch and shares the final return, which also covers a value outside the
    // enum. With no default label, a compiler can warn when a new Root has no case.
    case Root::Program:
        break;
    }
    return program;
}

// Works from its arguments alone and never touches the disk, so every layout can be tried by
// filling in a RootProbe. The pupil and cache folders are separated from the program's data unless
// that data lies beside the binary and is writable.
AppRoots ResolveRoots(const QString& binaryFolder, const RootProbe& probe, const QString& home,
                      const QString& dataHome, const QString& cacheHome)
{
    // A writable copy keeps everything with it: home and the XDG folders are ignored, even if
    // shared data exists as well.
    if (probe.dataBeside && probe.dataBesideWritable)
        return AppRoots::single(binaryFolder);
    AppRoots roots;
    // Data beside the binary wins over shared data even when it is read only. With neither present
    // the binary's folder is still chosen, so the paths are well formed although the files are
    // missing. With shared data only, "/usr/bin" becomes "/usr/bin/../share/lumohanzi" and, once
    // cleaned, "/usr/share/lumohanzi/".
    if (probe.dataBeside || !probe.sharedData)
        roots.program = folderOf(QDir::cleanPath(binaryFolder));
    else
        roots.program = folderOf(QDir::cleanPath(binaryFolder + QStringLiteral("/../share/lumohanzi")));
    // Picks the parent folder for the pupil's files or the cache. An empty or relative XDG value
    // falls back to the folder under home: "data" with home "/home/pupil" gives
    // "/home/pupil/.local/share". cleanPath also drops a trailing slash, so the name appended
    // below doesn't follow a double one.
    const auto base = [&home](const QString& xdg, const char* fallback) {
        if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
            return QDir::cleanPath(xdg);
        return QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(fallback));
    };
    // With no XDG values and home "/home/pupil", the results are
    // "/home/pupil/.local/share/LumoHanZi/" and "/home/pupil/.cache/LumoHanZi/".
    roots.pupil = folderOf(base(dataHome, ".local/share") + QStringLiteral("/LumoHanZi"));
    roots.cache = folderOf(base(cacheHome, ".cache") + QStringLiteral("/LumoHanZi"));
    return roots;
}

// Collects the facts and leaves the decision to ResolveRoots. The disk and the environment are
// read again on each call.
AppRoots FindRoots(const QString& binaryFolder)
{
    RootProbe probe;
    const QFileInfo beside(binaryFolder + QStringLiteral("/AppData"));
    // isDir() rather than exists(): a plain file named AppData doesn't count as data.
    probe.dataBeside = beside.isDir();
    // Tied to dataBeside, so the probe can't report a writable AppData that isn't a folder. The
    // question is put to AppData itself, not to the folder that holds it.
    probe.dataBesideWritable = probe.dataBeside && beside.isWritable();
    probe.sharedData = QFileInfo(binaryFolder + QStringLiteral("/../share/lumohanzi/AppData")).isDir();
    // An unset variable arrives as an empty string, which ResolveRoots answers with the folder
    // under home.
    return ResolveRoots(binaryFolder, probe, QDir::homePath(), qEnvironmentVariable("XDG_DATA_HOME"),
                        qEnvironmentVariable("XDG_CACHE_HOME"));
}

// Delegates to the constructor below, so both ways of building fill the paths by the same code.
AppPaths::AppPaths(const QString& programFolder) : AppPaths(AppRoots::single(programFolder))
{
}

// Computes every path once, so at() can hand out references without building strings. A
// default-constructed AppPaths skips this and returns empty paths.
AppPaths::AppPaths(const AppRoots& roots) : roots_(roots)
{
    // Callers may fill an AppRoots by hand without the closing slash. The join below adds no
    // separator, so "/data" would otherwise give "/dataAppData/temp/record.wav".
    roots_.program = folderOf(roots_.program);
    roots_.pupil = folderOf(roots_.pupil);
    roots_.cache = folderOf(roots_.cache);
    // Stored by the row's id, and read from roots_ because the parameter may lack the slashes. The
    // relative texts are UTF-8, which the Chinese folder name of UserCourseFolder needs.
    for (const PathEntry& e : kTable)
        values_[static_cast<std::size_t>(e.id)] = roots_.of(e.root) + QString::fromUtf8(e.relative);
}

// Reads the table, not values_, so the answer is the same for any roots and even for a
// default-constructed object. PathId::Count is not a valid argument: it is one past the last row.
QString AppPaths::relative(PathId id) const
{
    return QString::fromUtf8(kTable[static_cast<std::size_t>(id)].relative);
}

// The path is stored as given, with no root put in front, so it has to be complete. A reference
// obtained earlier from at() for this entry sees the new text, while relative() goes on returning
// the table's path.
void AppPaths::setCurrentPronunciation(const QString& path)
{
    values_[static_cast<std::size_t>(PathId::CurrentPronunciation)] = path;
}

} // namespace lumo

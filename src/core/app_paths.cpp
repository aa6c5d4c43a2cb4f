#include "app_paths.h"

namespace lumo {

namespace {

constexpr PathEntry kTable[] = {
    {PathId::WkhtmltopdfExe, "WkhtmltopdfExe", "AppData/Tools/wkhtmltopdf"},
    {PathId::RecordWav, "RecordWav", "AppData/temp/record.wav"},
    {PathId::ReplayWav, "ReplayWav", "AppData/temp/replay.wav"},
    {PathId::CompareWav, "CompareWav", "AppData/temp/compare.wav"},
    {PathId::FfmpegExe, "FfmpegExe", "AppData/Tools/ffmpeg"},
    {PathId::AsrGrammarText, "AsrGrammarText", "AppData/Common/ASRGramma.txt"},
    {PathId::Mp3ResFolder, "Mp3ResFolder", "MP3Res/"},
    {PathId::GifResFolder, "GifResFolder", "GIFRes/"},
    {PathId::PinyinFont, "PinyinFont", "AppData/Resource/HYPY.ttf"},
    {PathId::HanZiMp3Store, "HanZiMp3Store", "AppData/Common/HanZiMP3.data"},
    {PathId::Mp3TempFolder, "Mp3TempFolder", "AppData/temp/MP3/"},
    {PathId::CurrentPronunciation, "CurrentPronunciation", "AppData/temp/MP3/HanZiTempNo.mp3"},
    {PathId::HanZiGifStore, "HanZiGifStore", "AppData/Common/HanZiGif.data"},
    {PathId::HanZiGifFile, "HanZiGifFile", "AppData/temp/HanZi.gif"},
    {PathId::HanZiGifPage, "HanZiGifPage", "AppData/temp/HanZiGif.html"},
    {PathId::PinYinPngTemp, "PinYinPngTemp", "AppData/temp/png/PinYinTempNo.png"},
    {PathId::HanZiPngTemp, "HanZiPngTemp", "AppData/temp/png/HanZiTempNo.png"},
    {PathId::BiHuaPngTemp, "BiHuaPngTemp", "AppData/temp/png/BiHuaTempNo.png"},
    {PathId::CopybookPage, "CopybookPage", "AppData/temp/HanZiTie.html"},
    {PathId::UserCourseFolder, "UserCourseFolder", "用户课件/"},
    {PathId::BlankScript, "BlankScript", "AppData/Common/BlankScript.lumosub"},
    {PathId::AsrLumoDict, "AsrLumoDict", "AppData/WinApp/ASR/LumoAsr.dict"},
    {PathId::AudioStore, "AudioStore", "AppData/Media/Audio.data"},
    {PathId::DialogNextSentenceStore, "DialogNextSentenceStore", "Resource/EngDialogSenInfo.data"},
    {PathId::DoneCharactersStore, "DoneCharactersStore", "AppData/UserData/UserDoneHanZi.data"},
    {PathId::UnknownWordStore, "UnknownWordStore", "AppData/UserData/UserUnkownWord.data"},
    {PathId::EngBaseDictStore, "EngBaseDictStore", "AppData/Common/EngBaseDict.data"},
    {PathId::TempScratchStore, "TempScratchStore", "AppData/temp/Temp.data"},
    {PathId::AsrExe, "AsrExe", "AppData/Tools/lumoasr"},
    {PathId::AsrModel, "AsrModel", "AppData/Tools/model"},
    {PathId::AsrLanguageModel, "AsrLanguageModel", "AppData/Tools/lumosoft.lm"},
    {PathId::AsrLanguageDict, "AsrLanguageDict", "AppData/Tools/lumosoft.dict"},
    {PathId::AsrWordDict, "AsrWordDict", "AppData/Tools/word.dict"},
    {PathId::AsrJsgfFile, "AsrJsgfFile", "AppData/Tools/JsgfFile.data"},
    {PathId::AsrPhonemesDict, "AsrPhonemesDict", "AppData/Tools/PhonemesDictFile.data"},
    {PathId::AsrPhoneLoopModel, "AsrPhoneLoopModel", "AppData/Tools/PhoneLoop.lm"},
    {PathId::AsrFeatureParams, "AsrFeatureParams", "AppData/Tools/feat.params"},
    {PathId::CommandGrammarFile, "CommandGrammarFile", "AppData/Tools/CmdCtrl.xml"},
    {PathId::CommandFsgFile, "CommandFsgFile", "AppData/Tools/CmdCtrl.fsg"},
    {PathId::CommandOtherWords, "CommandOtherWords", "AppData/Tools/OtherSpeech.txt"},
    {PathId::CommandDictFile, "CommandDictFile", "AppData/Tools/CmdCtrl.dict"},
    {PathId::AsrResult, "AsrResult", "AppData/Tools/AsrRst.data"},
    {PathId::AsrEvaluation, "AsrEvaluation", "AppData/Tools/ProEvaluate.data"},
    {PathId::BlankPng, "BlankPng", "AppData/Common/png/blank.png"},
    {PathId::HanZiGridPng, "HanZiGridPng", "AppData/Common/png/HanZiGrid.png"},
    {PathId::HZQuestionPng, "HZQuestionPng", "AppData/Common/png/HZQuestion.png"},
    {PathId::GrayBlankMiZiGePng, "GrayBlankMiZiGePng", "AppData/Common/png/GrayBlankMiZiGe.png"},
    {PathId::SoftPYGreenQstPng, "SoftPYGreenQstPng", "AppData/Common/png/SoftPYGreenQst.png"},
    {PathId::GrayBlankPng, "GrayBlankPng", "AppData/Common/png/GrayBlank.png"},
    {PathId::PinYinGridPng, "PinYinGridPng", "AppData/Common/png/PinYinGrid.png"},
    {PathId::GrayBlankPage, "GrayBlankPage", "AppData/Common/GrayBlank.html"},
    {PathId::UiSettingsFile, "UiSettingsFile", "AppData/UserData/UI.data"},
    {PathId::DictWordPage, "DictWordPage", "AppData/temp/dictword.html"},
    {PathId::CommonTempStore, "CommonTempStore", "AppData/Common/temp.data"},
    {PathId::InputPinYinText, "InputPinYinText", "AppData/temp/InputPinYin.txt"},
    {PathId::PinYinPngStore, "PinYinPngStore", "AppData/Common/PinYinPng.data"},
    {PathId::HanZiWeakGrayPngStore, "HanZiWeakGrayPngStore", "AppData/Common/HanZiWeakGrayPng.data"},
    {PathId::HanZiBiHuaPngStore, "HanZiBiHuaPngStore", "AppData/Common/HanZiBiHuaPng.data"},
    {PathId::HZWeakBlackNoGridPngStore, "HZWeakBlackNoGridPngStore", "AppData/Common/HZWeakBlackNoGridPng.data"},
    {PathId::HZGreenNoGridPngStore, "HZGreenNoGridPngStore", "AppData/Common/HZGreenNoGridPng.data"},
    {PathId::HZBlueNoGridPngStore, "HZBlueNoGridPngStore", "AppData/Common/HZBlueNoGridPng.data"},
    {PathId::HZOnePartFormGreenPngStore, "HZOnePartFormGreenPngStore", "AppData/Common/HZOnePartFormGreenPng.data"},
    {PathId::HZEryPartFormPngStore, "HZEryPartFormPngStore", "AppData/Common/HZEryPartFormPng.data"},
    {PathId::PinYinBlackShowPngStore, "PinYinBlackShowPngStore", "AppData/Common/PinYinBlackShowPng.data"},
    {PathId::BookWeakBlackHanZiPngStore, "BookWeakBlackHanZiPngStore", "AppData/Common/BookWeakBlackHanZiPng.data"},
    {PathId::BookWeakGrayHanZiPngStore, "BookWeakGrayHanZiPngStore", "AppData/Common/BookWeakGrayHanZiPng.data"},
    {PathId::SwfStore, "SwfStore", "AppData/Common/SWF.data"},
    {PathId::OutputFolder, "OutputFolder", "OutputFiles/"},
    {PathId::SamePronoHanZiStore, "SamePronoHanZiStore", "AppData/Common/SamePronoHanZi.data"},
    {PathId::TestPage, "TestPage", "AppData/Resource/Test/TestQstTempNo.html"},
    {PathId::TestPicture, "TestPicture", "AppData/Resource/Test/png/-TestNo--TestQst--TempPngNo-.png"},
    {PathId::GamePage, "GamePage", "AppData/Resource/Game/HanZiGame-TempNo.html"},
    {PathId::GamePicture, "GamePicture", "AppData/Resource/Game/png/GameNo-TempPngNo.png"},
    {PathId::MainTextStore, "MainTextStore", "AppData/Common/MainText.data"},
    {PathId::SelectedTxtStore, "SelectedTxtStore", "AppData/Common/SelectedTxt.data"},
    {PathId::UserTxtStore, "UserTxtStore", "AppData/UserData/UserTxtDbFile.data"},
    {PathId::TempTopicStore, "TempTopicStore", "AppData/Common/TempTopic.data"},
    {PathId::StudyLogStore, "StudyLogStore", "AppData/Common/StudyLog.data"},
    {PathId::KeyPointStore, "KeyPointStore", "AppData/UserData/KeyPoint.data"},
    {PathId::WordPhraseStore, "WordPhraseStore", "AppData/Common/WordPhaseWithContent.data"},
    {PathId::HelpPdf, "HelpPdf", "Help.pdf"},
    {PathId::TempPngFolder, "TempPngFolder", "AppData/temp/png/"},
    {PathId::TestPngFolder, "TestPngFolder", "AppData/Resource/Test/png/"},
    {PathId::GamePngFolder, "GamePngFolder", "AppData/Resource/Game/png/"},
    {PathId::SentenceTempMp3, "SentenceTempMp3", "AppData/temp/Temp.mp3"},
    {PathId::PlayerConfig, "PlayerConfig", "AppData/Common/Player.cfg"},
    {PathId::CoursePhraseList, "CoursePhraseList", "AppData/temp/CoursePhrases.txt"},
    {PathId::CardPhraseList, "CardPhraseList", "AppData/temp/CardPhrases.txt"},
    {PathId::CharacterTableFile, "CharacterTableFile", "AppData/Common/HanZiTable.txt"},
    {PathId::WordPinyinFile, "WordPinyinFile", "AppData/Common/WordPinYin.txt"},
    {PathId::PunctuationFile, "PunctuationFile", "AppData/Common/BiaoDian.txt"},
    {PathId::StrokeTableFile, "StrokeTableFile", "AppData/Common/HanZiBiHua.txt"},
    {PathId::ExampleWordFile, "ExampleWordFile", "AppData/Common/HanZiLiCi.txt"},
    {PathId::PhraseListFile, "PhraseListFile", "AppData/Common/HanZiCiZu.txt"},
    {PathId::ConfusablePinyinFile, "ConfusablePinyinFile", "AppData/Common/YiHunPinYin.txt"},
    {PathId::LookAlikeFile, "LookAlikeFile", "AppData/Common/XingJinZi.txt"},
    {PathId::ComponentFile, "ComponentFile", "AppData/Common/HanZiBuJian.txt"},
    {PathId::SayingFile, "SayingFile", "AppData/Common/ChengYu.txt"},
    {PathId::GameComponentFile, "GameComponentFile", "AppData/Common/HanZiZuHe.txt"},
    {PathId::RelatedCharacterFile, "RelatedCharacterFile", "AppData/Common/XiangGuanZi.txt"},
    {PathId::CharacterInfoFile, "CharacterInfoFile", "AppData/Common/HanZiXinXi.txt"},
    {PathId::ExtractionPhraseFile, "ExtractionPhraseFile", "AppData/Common/TiQuCiZu.txt"},
    {PathId::SentencePoolFile, "SentencePoolFile", "AppData/Common/JuZiKu.txt"},
    {PathId::WordRelationFile, "WordRelationFile", "AppData/Common/CiYuGuanXi.txt"},
    {PathId::HanziDataStamp, "HanziDataStamp", "AppData/Common/HanZiData.stamp"},
    {PathId::HanziDataLicence, "HanziDataLicence", "AppData/Common/HanZiData-LICENSE.txt"},
};

static_assert(std::size(kTable) == static_cast<std::size_t>(PathId::Count), "every PathId has one table row");

constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    return true;
}
static_assert(tableInOrder(), "table rows follow the PathId order");

} // namespace

std::span<const PathEntry> pathTable()
{
    return kTable;
}

AppPaths::AppPaths(const QString& programFolder) : programFolder_(programFolder)
{
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
    for (const PathEntry& e : kTable)
        values_[static_cast<std::size_t>(e.id)] = programFolder_ + QString::fromUtf8(e.relative);
}

QString AppPaths::relative(PathId id) const
{
    return QString::fromUtf8(kTable[static_cast<std::size_t>(id)].relative);
}

void AppPaths::setCurrentPronunciation(const QString& path)
{
    values_[static_cast<std::size_t>(PathId::CurrentPronunciation)] = path;
}

} // namespace lumo

#pragma once
// The data paths of the program: each one the program folder followed by a
// fixed relative path. Assigned once at start-up; only the current
// pronunciation entry changes later (the pronunciation reader rotates it).

#include <QString>
#include <array>
#include <span>

namespace lumo {

enum class PathId {
    WkhtmltopdfExe,
    RecordWav,
    ReplayWav,
    CompareWav,
    FfmpegExe,
    AsrGrammarText,
    Mp3ResFolder,
    GifResFolder,
    PinyinFont,
    HanZiMp3Store,
    Mp3TempFolder,
    CurrentPronunciation,
    HanZiGifStore,
    HanZiGifFile,
    HanZiGifPage,
    PinYinPngTemp,
    HanZiPngTemp,
    BiHuaPngTemp,
    CopybookPage,
    UserCourseFolder,
    BlankScript,
    AsrLumoDict,
    AudioStore,
    DialogNextSentenceStore,
    DoneCharactersStore,
    UnknownWordStore,
    EngBaseDictStore,
    TempScratchStore,
    AsrExe,
    AsrModel,
    AsrLanguageModel,
    AsrLanguageDict,
    AsrWordDict,
    AsrJsgfFile,
    AsrPhonemesDict,
    AsrPhoneLoopModel,
    AsrFeatureParams,
    CommandGrammarFile,
    CommandFsgFile,
    CommandOtherWords,
    CommandDictFile,
    AsrResult,
    AsrEvaluation,
    BlankPng,
    HanZiGridPng,
    HZQuestionPng,
    GrayBlankMiZiGePng,
    SoftPYGreenQstPng,
    GrayBlankPng,
    PinYinGridPng,
    GrayBlankPage,
    UiSettingsFile,
    DictWordPage,
    CommonTempStore,
    InputPinYinText,
    PinYinPngStore,
    HanZiWeakGrayPngStore,
    HanZiBiHuaPngStore,
    HZWeakBlackNoGridPngStore,
    HZGreenNoGridPngStore,
    HZBlueNoGridPngStore,
    HZOnePartFormGreenPngStore,
    HZEryPartFormPngStore,
    PinYinBlackShowPngStore,
    BookWeakBlackHanZiPngStore,
    BookWeakGrayHanZiPngStore,
    SwfStore,
    OutputFolder,
    SamePronoHanZiStore,
    TestPage,
    TestPicture,
    GamePage,
    GamePicture,
    MainTextStore,
    SelectedTxtStore,
    UserTxtStore,
    TempTopicStore,
    StudyLogStore,
    KeyPointStore,
    WordPhraseStore,
    HelpPdf,
    TempPngFolder,
    TestPngFolder,
    GamePngFolder,
    SentenceTempMp3,
    PlayerConfig,
    CoursePhraseList,
    CardPhraseList,
    CharacterTableFile,
    WordPinyinFile,
    PunctuationFile,
    StrokeTableFile,
    ExampleWordFile,
    PhraseListFile,
    ConfusablePinyinFile,
    LookAlikeFile,
    ComponentFile,
    SayingFile,
    GameComponentFile,
    RelatedCharacterFile,
    CharacterInfoFile,
    ExtractionPhraseFile,
    SentencePoolFile,
    WordRelationFile,
    HanziDataStamp,
    HanziDataLicence,
    Count
};

struct PathEntry {
    PathId id;
    const char* name;     // the name `lumo-tool paths` prints
    const char* relative; // relative to the program folder, "/" separated
};

// Every entry in table order.
std::span<const PathEntry> pathTable();

class AppPaths {
public:
    AppPaths() = default;
    // `programFolder` is the folder of the executable; a trailing "/" is added.
    explicit AppPaths(const QString& programFolder);

    const QString& programFolder() const { return programFolder_; }
    const QString& at(PathId id) const { return values_[static_cast<std::size_t>(id)]; }
    QString relative(PathId id) const;

    void setCurrentPronunciation(const QString& path);

    // The desktop subtitles' mode at start: English and Chinese.
    static constexpr const char* kDesktopSubtitleMode = "EngChn";

private:
    QString programFolder_;
    std::array<QString, static_cast<std::size_t>(PathId::Count)> values_;
};

} // namespace lumo

#pragma once
// The data paths of the program: each one of three roots followed by a fixed
// relative path. The program's data is read only; the pupil's files (the
// library, settings, study log, documents) and the cache (pages, pictures,
// grammars made on the way) are the pupil's own. Run from a folder that holds
// its data and may be written (the build, a copy on a stick), the three roots
// are that folder. Assigned once at start-up; only the current pronunciation
// entry changes later (the pronunciation reader rotates it).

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
    StudyRecordStore,
    KeyPointStore,
    WordPhraseStore,
    HelpPdf,
    TempPngFolder,
    TestPngFolder,
    GamePngFolder,
    SentenceTempMp3,
    PlayerConfig,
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
    PupilVoiceMean,
    Count
};

enum class Root { Program, Pupil, Cache };

struct PathEntry {
    PathId id;
    const char* name;     // the name `lumo-tool paths` prints
    const char* relative; // relative to its root, "/" separated
    Root root;
};

// The three folders, each ending in "/".
struct AppRoots {
    QString program;
    QString pupil;
    QString cache;

    // One folder for everything.
    static AppRoots single(const QString& folder);
    // The pupil's files live apart from the program's data.
    bool split() const { return pupil != program; }
    const QString& of(Root root) const;
};

// What the file system says about the executable's folder.
struct RootProbe {
    bool dataBeside = false;         // <folder>/AppData exists
    bool dataBesideWritable = false; // and this user may write it
    bool sharedData = false;         // <folder>/../share/lumohanzi/AppData exists
};

// Where the data of a program in `binaryFolder` lives. `home`, `dataHome` and
// `cacheHome` are $HOME, $XDG_DATA_HOME and $XDG_CACHE_HOME (empty or relative
// ones are ignored, as the XDG rules say).
AppRoots ResolveRoots(const QString& binaryFolder, const RootProbe& probe, const QString& home,
                      const QString& dataHome, const QString& cacheHome);
// The same for this machine and this user.
AppRoots FindRoots(const QString& binaryFolder);

// Every entry in table order.
std::span<const PathEntry> pathTable();

class AppPaths {
public:
    AppPaths() = default;
    // Everything under one folder; a trailing "/" is added.
    explicit AppPaths(const QString& programFolder);
    explicit AppPaths(const AppRoots& roots);

    // The folder of the program's data.
    const QString& programFolder() const { return roots_.program; }
    const AppRoots& roots() const { return roots_; }
    const QString& at(PathId id) const { return values_[static_cast<std::size_t>(id)]; }
    QString relative(PathId id) const;

    void setCurrentPronunciation(const QString& path);

    // The desktop subtitles' mode at start: English and Chinese.
    static constexpr const char* kDesktopSubtitleMode = "EngChn";

private:
    AppRoots roots_;
    std::array<QString, static_cast<std::size_t>(PathId::Count)> values_;
};

} // namespace lumo

#pragma once
// The one table of command ids (ribbon elements, menu items, status-bar
// controls) and of pane ids. The ribbon definition refers to the same
// numbers; a handler registered twice for one id is an error.

namespace lumo {

namespace command {
// The application menu and the window.
constexpr int Exit = 57665;
constexpr int About = 57664;
constexpr int Help = 32861;
constexpr int Update = 32867;
constexpr int ToggleRibbon = 32876;
constexpr int OpenProgramFolder = 32839;
constexpr int ApplyVolume = 32850;
constexpr int VolumeSlider = 32844;
constexpr int RecognitionState = 32845; // the status-bar label "请大声说英语" / "准备中..."
constexpr int TextHomePage = 32911;
constexpr int LookFirst = 215;
constexpr int LookLast = 219;
constexpr int LookDefault = 216;

// Texts into and out of the three text areas.
constexpr int ImportSentenceArea = 32780;
constexpr int ImportCatalogueClipboard = 32936;
constexpr int ImportCatalogueFile = 32854;
constexpr int ImportDialogueArea = 32873;
constexpr int AppendToggle = 32922;
constexpr int ExportSentenceArea = 32982;
constexpr int ExportCatalogueArea = 32931;

// Sentence playback in "句法学习".
constexpr int PlaySentences = 32933;
constexpr int PauseModeCombo = 32944;
constexpr int RepeatCountCombo = 32945;
constexpr int PlayChinese = 32938;
constexpr int AutoPlay = 32946;

// The desktop subtitles (panel "桌面字幕" of "句法学习").
constexpr int DesktopSubtitles = 32832;
constexpr int SubtitlesBoth = 32833;
constexpr int SubtitlesEnglish = 32834;
constexpr int SubtitlesChinese = 32835;
constexpr int SubtitleFontSize = 32836;
constexpr int SubtitleColour = 32837;
constexpr int SubtitleDefaults = 32902;

// Dictation in "语音库".
constexpr int Dictate = 32774;
constexpr int DictationPause = 32957;
constexpr int SmartInterval = 32959;
constexpr int SmartIntervalFirst = 32960; // levels 1 to 5: 32960 to 32964
constexpr int SmartIntervalLast = 32964;
constexpr int DictationInterval = 32953;
constexpr int DictationRepeats = 32954;
constexpr int DictationHideText = 32775; // "隐藏原文": the text hidden until the dictation ends

// Speaking practice: dialogue training, selective conversation, reading aloud.
constexpr int StartDialogue = 32910;
constexpr int RoleA = 32939;
constexpr int RoleB = 32940;
constexpr int StartConversation = 32913;
constexpr int Keyword1 = 32901;
constexpr int Keyword2 = 32877;
constexpr int Keyword3 = 32808;
constexpr int SkipLine = 32951;
constexpr int ReadAloud = 32924;
constexpr int Demonstration = 32955;
// The pupil's recording of the last scored line, then the model reading.
constexpr int CompareLine = 33090;
// "复习": the study record's items due today, lines in "对话训练", characters
// in "汉字学习".
constexpr int ReviewLines = 33100;
constexpr int ReviewCharacters = 33101;
// "学习记录": the progress window.
constexpr int StudyProgress = 33102;

// "汉字学习": the character cards of the characters typed into the panel's
// box, or of the current text.
constexpr int StudyCharacters = 32994;
constexpr int CharactersToStudy = 32995;
// The handwriting pad and the size of the stroke window (小图, 普通, 大图).
constexpr int HandwritingPad = 32923;
constexpr int AnimationSmall = 32847;
constexpr int AnimationNormal = 32849;
constexpr int AnimationLarge = 32908;
// 汉字关联: the relations workspace in "会话目录", the characters, phrases
// and sentences of its text, and the character import.
constexpr int CharacterRelations = 32930;
constexpr int ExtractCharacters = 32937;
constexpr int ExtractPhrases = 32984;
constexpr int PickSentences = 32881;
constexpr int ImportCharacters = 32872;

// The conversation catalogue.
constexpr int SaveToLibrary = 32928;

// "字典窗口": open the dictionary window, and which web dictionary it uses.
constexpr int OpenDictionary = 32929;
constexpr int DictionaryBing = 32948;
constexpr int DictionaryYoudao = 32947;
constexpr int DictionaryBaidu = 32983;

// Voices, speed and recording.
constexpr int VoiceEngineA = 33007;
constexpr int VoiceEngineB = 33008;
constexpr int VoiceEngineChinese = 33009;
constexpr int VoiceSpeedA = 33010;
constexpr int VoiceSpeedB = 33011;
constexpr int VoiceSpeedChinese = 33012;
constexpr int VoiceVolumeA = 33013;
constexpr int VoiceVolumeB = 33014;
constexpr int VoiceVolumeChinese = 33015;
constexpr int VoiceSettingsFirst = 33007;
constexpr int VoiceSettingsLast = 33015;
constexpr int VoiceTestA = 32974;
constexpr int VoiceTestB = 32978;
constexpr int VoiceTestChinese = 32969;
constexpr int PlaybackSpeed = 32943;
constexpr int RecordVoice = 32771;
constexpr int StopRecording = 32772;
constexpr int PlayRecording = 32904;
} // namespace command

namespace command {
// The course text view (the main window's central view); no ribbon element,
// reached through the view's context menu.
constexpr int ViewFontSize = 32809;
constexpr int ViewTextColour = 32810;
constexpr int ViewBackgroundColour = 32811;
constexpr int ViewDefaults = 32812;
constexpr int ClickToRead = 32815;
constexpr int RepeatSelection = 32816;
constexpr int SkipBlank = 32900;
} // namespace command

namespace pane {
constexpr int Dialogue = 604;      // "学习拼音": the dialogue-training panel
constexpr int PinyinOverview = 605;
constexpr int Characters = 606;
constexpr int Game = 608;         // "汉字拼装": the character-assembly game
constexpr int Lessons = 607;       // "目录": the sentence-learning catalogue
constexpr int Voice = 610;
constexpr int Catalogue = 611;     // the conversation catalogue
constexpr int WordExercise = 612;
constexpr int SentenceExercise = 613;
constexpr int Script = 615;
} // namespace pane

} // namespace lumo

#pragma once
// Qt's own texts (the edit menus' 撤销/剪切/复制/粘贴, the buttons of file
// and message dialogs) in Chinese, from Debian's Qt translations.

namespace lumo {

// Installs the translation once; false when its file is missing.
bool installChineseQtTexts();

} // namespace lumo

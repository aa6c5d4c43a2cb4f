#pragma once
// What happens when the program closes: the interface settings are saved,
// the external programs it started are ended and the generated pictures go.

#include "core/app_paths.h"
#include "core/process_registry.h"
#include "core/ui_settings.h"

namespace lumo {

// Folders of pictures generated for copybooks, tests and games.
QStringList generatedPictureFolders(const AppPaths& paths);

// Returns whether the settings were written; `error` gets the reason when not.
bool cleanUpAtExit(const AppPaths& paths, const UiSettings& settings, ProcessRegistry& processes,
                   QString* error = nullptr);

// What the pupil is told when the settings could not be saved.
QString settingsNotSavedMessage(const QString& path, const QString& reason);

} // namespace lumo

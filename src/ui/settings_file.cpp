/*
 * Builds the settings file's path from the program's directory.
 */
#include "ui/settings_file.h"

#include "platform/text/program_directory.h"

HeapText SettingsFilePath() {
    return GetProgramDirectory() + "\\路径.ini";
}

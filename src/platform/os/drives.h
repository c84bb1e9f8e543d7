#pragma once

#include <QString>

namespace os {

// The Windows directory as the system reports it: the installation setting "system/windows_dir",
// "C:\WINDOWS" when it is not set.
QString windowsDirectory();

// Drive letters stand for real folders (installation section [drives], "C=/srv/terminal/c").
// Maps a Windows path ("C:\windows\system32\pdev.dat") to the real file. Each folder name is
// matched without regard to case, as Windows does; a drive without a folder maps to nothing
// (an empty text), so nothing outside the mapped folders can be reached.
QString mapPath(const QString& windowsPath);

// True when the Windows path names an existing file.
bool fileExists(const QString& windowsPath);

} // namespace os

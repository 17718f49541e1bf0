// -C DIR: a run behaves as if it had been started in DIR, so cron and
// systemd can start an installed program without a link in the board's
// directory. The directories are changed to before anything else is done.
#pragma once

#include <string>
#include <vector>

#include "os/file_system.h"

namespace os {

// Makes each directory in turn the working directory, a relative one taken
// from the one before. Empty when all went well; otherwise the line for
// standard error: the directory as a host path and the system's reason
// ("cannot change to the directory "/srv/nope" named by -C: No such file
// or directory; nothing was done"). The working directory is then the
// last one reached.
std::string ChangeToDirectories(FileSystem& fs, const std::vector<std::string>& directories);

}  // namespace os

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tnd {

// `tindralis save dump|export FILE|import FILE`, for players and testers.
// args are the words after "save" ("--data-dir DIR" may appear among them;
// dataDirOverride is the launcher's --data-dir, empty for the usual folder).
//  - dump: the record as the game would open it, as JSON; writes nothing.
//  - export FILE: the record as a save code (see SaveCode).
//  - import FILE: checks the code and writes it as the newest record of
//    both copies; the record it replaces is kept as tnd_import_backup.
// Export and import refuse to run while the game holds the data folder's
// lock. Returns the process exit status: 0 on success, 1 on a refusal or
// failure (the reason goes to err), 2 on a usage error.
int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride, std::ostream& out,
                   std::ostream& err);
int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride);

}  // namespace tnd

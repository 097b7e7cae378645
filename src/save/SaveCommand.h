#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tnd {

// `tindralis save dump|export FILE|import FILE`, for players and testers.
// args are the words after "save" ("--data-dir DIR" may appear among them;
// dataDirOverride is the launcher's --data-dir, empty for the usual folder).
//  - dump: the record as the game would open it, as JSON.
//  - export FILE: the record as a save code (see SaveCode), written whole
//    or not at all; never over the game's own files (tnd_*) in the folder.
//  - import FILE: a save code, or the JSON that dump prints (dump, edit,
//    import); the record is sanitised like any loaded record and written as
//    the newest record of both copies; the record it replaces is kept as
//    tnd_import_backup, unreadable copies are set aside, never overwritten.
// Dump and export only read: they create, lock and change nothing, so a
// save on a read-only medium can be rescued. Export and import refuse to
// run while the game holds the data folder's lock. Returns the process exit
// status: 0 on success, 1 on a refusal or failure (one line to err, and
// nothing on disk lost or overwritten), 2 on a usage error.
int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride, std::ostream& out,
                   std::ostream& err);
int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride);

}  // namespace tnd

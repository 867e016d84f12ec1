#pragma once
// The one way the program writes a file of the user's: plans, chart
// exports, anything it writes itself.
//
// At every moment the file holds either all of its old bytes or all of the
// new ones. The new text goes to a temporary file beside it; every write's
// byte count is checked and the file is synced before it is renamed over
// the old one, so a full disk, a file-size limit or a failing device is
// found while the old file is still untouched. A crash at any point leaves
// the old file whole (at worst a stray temporary file beside it, which a
// later save of the same file removes once it is a minute old).
//
// The new file takes the old one's name: other hard links to the old file
// keep the old bytes (a save never writes through them).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace expcalc {

// A file that was not written; the old file (if any) is as it was. what()
// is the reason in words, the system's own where it gave one ("No space
// left on device", "File too large").
class TFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the contents of Path with Bytes, or creates it. Only a regular
// file is replaced; a link to one is followed and the file it names is
// replaced (the link stays). A named pipe, a device, a socket or a
// directory is refused, also for root. A new file gets the usual mode
// (0666 less the umask); a replaced one keeps its mode (and, for root, its
// owner). Throws TFileWriteError.
//
// The file is saved once this returns. Unconfirmed holds the system's
// reason when the folder could not be synced after the rename, so that
// the new name may not yet be on the disk (a power cut could bring back
// the old file): the caller says so.
struct TSaveResult {
    std::string Unconfirmed;
};
TSaveResult WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Replaces the folder sync (fsync) for fault injection in tests; null
// restores it.
void SetFolderSyncForTesting(int (*sync)(int));

}  // namespace expcalc

#pragma once
// The one way the program writes a file of the user's: plans, chart
// exports, anything it writes itself.
//
// At every moment the file holds either all of its old bytes or all of the
// new ones. The new text goes to a temporary file beside it; every write's
// byte count is checked and the file is synced before it is renamed over
// the old one, so a full disk, a file-size limit or a failing device is
// found while the old file is still untouched. A crash at any point leaves
// the old file whole (at worst a stray temporary file beside it).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace expcalc {

// A file that was not written; the old file (if any) is as it was. what()
// is the reason in words, the system's own where it gave one ("No space
// left on device", "File too large").
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the contents of Path with Bytes, or creates it. Only a regular
// file is replaced; a link to one is followed and the file it names is
// replaced (the link stays). A named pipe, a device, a socket or a
// directory is refused, also for root. A new file gets the usual mode
// (0666 less the umask); a replaced one keeps its mode (and, for root, its
// owner). Throws FileWriteError.
void WriteFileSafely(const std::filesystem::path& Path, std::string_view Bytes);

}  // namespace expcalc

#pragma once
// The references of a parsed file that the parser would pass on silently.
// pugixml leaves an unknown entity ("&who;") as literal text, cuts a text
// short at "&#0;", and skips a DOCTYPE unread; each of these would show
// wrong text without an error.

#include <string_view>

namespace expcalc {

// Scans the UTF-8 text of a well-formed file (comments, CDATA sections and
// processing instructions are skipped) and throws TSourceFault, with the
// line, for the first of: a DOCTYPE with an internal subset (entity
// declarations, which are not read); a reference to an entity other than
// amp, lt, gt, quot and apos; a character reference that is malformed or
// names a character XML does not allow ("&#0;"). A lone "&" that starts no
// reference stays text.
void CheckReferences(std::string_view utf8);

}  // namespace expcalc

#pragma once
// A data file's bytes as checked UTF-8 text, whatever encoding they are in.

#include <string>
#include <string_view>

namespace expcalc {

// The encoding of a file, as the XML rules tell it: a byte order mark, else
// the pattern of the first bytes (UTF-16 and UTF-32 without a mark), else
// the XML declaration's encoding, else UTF-8.
struct TSourceEncoding {
    std::string Name;            // as declared or detected; "UTF-8" by default
    std::size_t MarkLength = 0;  // bytes of the byte order mark
    bool IsUtf8 = true;          // decoded by checking only
};

TSourceEncoding DetectEncoding(std::string_view bytes);

// Bytes as UTF-8 without a byte order mark: a view into Bytes when they
// are UTF-8 already (checked, never copied), else into Decoded, which
// receives them decoded (glibc's iconv does every encoding but UTF-8).
// Throws TSourceFault, with the line where decoding stopped, for an
// encoding that cannot be decoded (named in the message), bytes that are
// invalid in the encoding (invalid UTF-8 too), and characters XML 1.0 does
// not allow (controls other than tab and line breaks, U+FFFE, U+FFFF).
std::string_view DecodeSource(std::string_view bytes, std::string& decoded);

}  // namespace expcalc

#pragma once
// The one kind of error the data layer raises to its callers.

#include <stdexcept>

namespace expcalc {

// A fault in a data file. what() is the complete text shown to the user
// (UTF-8, every quoted text already bounded and made safe to display).
class TLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace expcalc
